// The result box and the note beside it. ShowResult is the one place that
// writes a weight; the note says how many uncertain codes that weight leaves
// out and what the whole molecule can weigh. Both are greyed, with a word to
// calculate again, while the molecule differs from the one weighed: its box
// edited, another kind selected, or a strand type, code kind or option that
// the weighed kind reads changed. Going back to what was weighed makes the
// weight current again, since it is again what Calculate would show.
#include <QLabel>
#include <QLineEdit>

#include "app/main_window.h"
#include "app/main_window_geometry.h"
#include "app/note_label.h"
#include "app/result_box_rules.h"
#include "ui/utf8_text.h"

namespace {

// The note's place: right of the "Molecular weight" caption, between the
// protein box and the buttons, out to the right edge of the controls.
constexpr int kNoteTop = 493;
constexpr int kNoteHeight = 47;
constexpr int kNoteGap = 18;
// The note's font: a little smaller than the captions', and no smaller than
// any text of the window is made to fit.
constexpr int kNotePixels = 13;

// Greys the text of `widget` in the colour of disabled text, or gives it
// back the colours it inherits.
void Grey(QWidget* widget, QPalette::ColorRole role, bool grey) {
  if (!grey) {
    widget->setPalette(QPalette());
    return;
  }
  QPalette palette = widget->parentWidget()->palette();
  const QColor disabled = palette.color(QPalette::Disabled, role);
  palette.setColor(QPalette::Active, role, disabled);
  palette.setColor(QPalette::Inactive, role, disabled);
  widget->setPalette(palette);
}

}  // namespace

void TfPonderon::CreateLeftOutNote(QWidget* client) {
  stLeftOut = new TNoteLabel(kNotePixels, kSmallestPixels, client);
  stLeftOut->setObjectName("stLeftOut");
  stLeftOut->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  stLeftOut->hide();
}

void TfPonderon::FitLeftOutNote() {
  // Out to the right edge of the controls; a note of weights too wide for
  // its font takes a smaller one.
  const int left = Label2->geometry().right() + 1 + kNoteGap;
  stLeftOut->setGeometry(left, kNoteTop, kRightmostEdge - left, kNoteHeight);
  stLeftOut->Refit();
}

void TfPonderon::ShowResult() {
  edPonderon->setText(
      QString::fromStdString(ponderon::FormatWeight(ResultWeight, resultExact_, separators_)));
  Calculated = true;
}

void TfPonderon::ClearResult() {
  edPonderon->clear();
  stLeftOut->clear();
  stLeftOut->hide();
  weighed_.reset();
  weighedBoxChanged_ = false;
  ShowStale(false);
}

void TfPonderon::ShowWeighed(const ponderon::TWeighingRequest& request, const ponderon::TWeighing& weighing) {
  weighed_ = request;
  weighedBoxChanged_ = false;
  const std::string note =
      ponderon::LeftOutText(weighing.uncertain, weighing.minWeight, weighing.maxWeight, separators_);
  stLeftOut->ShowNote(FromUtf8(note));
  stLeftOut->setVisible(!note.empty());
  ShowStale(false);
}

void TfPonderon::UpdateResultState() {
  ShowStale(weighed_.has_value() &&
            (weighedBoxChanged_ || ponderon::ChoiceChangesWeight(*weighed_, CurrentRequest())));
}

void TfPonderon::ShowStale(bool stale) {
  const QString why = stale ? FromUtf8(ponderon::kStaleWeightText) : QString();
  Grey(edPonderon, QPalette::Text, stale);
  Grey(stLeftOut, QPalette::WindowText, stale);
  for (QWidget* widget : {static_cast<QWidget*>(edPonderon), static_cast<QWidget*>(stLeftOut)}) {
    widget->setToolTip(why);
    widget->setAccessibleDescription(why);
  }
}
