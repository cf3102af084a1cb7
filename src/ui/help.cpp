#include "ui/help.h"

#include <QFile>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShowEvent>
#include <string>

#include "common/line_breaks.h"
#include "common/text_input.h"
#include "ui/fonts.h"
#include "ui/keys.h"
#include "ui/utf8_text.h"
#include "ui/window_accessible.h"
#include "ui/window_fit.h"
#include "ui/window_layouts.h"

namespace {

QRect Rect(const ponderon::TBox& box) { return {box.left, box.top, box.width, box.height}; }

}  // namespace

TfHelp::TfHelp(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint) {
  AnnounceSecondaryWindows();
  setObjectName("fHelp");
  setWindowTitle("Molecular weight calculator");
  move(202, 148);

  memoHelp = new QPlainTextEdit(this);
  memoHelp->setObjectName("memoHelp");
  memoHelp->setAccessibleName("Help text");
  memoHelp->setReadOnly(true);
  memoHelp->setFont(MonospaceFont(15));
  memoHelp->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  memoHelp->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  memoHelp->setLineWrapMode(QPlainTextEdit::WidgetWidth);
  memoHelp->setFocusPolicy(Qt::ClickFocus);

  btClose = new QPushButton("Close", this);
  btClose->setObjectName("btClose");
  connect(btClose, &QPushButton::clicked, this, &TfHelp::btCloseClick);
  PressOnReturn(btClose);
  // The text box is no tab stop, so the keys that scroll it work from the
  // button.
  ScrollOnKeys(btClose, memoHelp);

  setTabOrder(memoHelp, btClose);
  Lay(QSize(ponderon::kHelpWidth, ponderon::kHelpHeight));
}

void TfHelp::TogglePage(const QString& fileName) {
  if (isVisible()) {
    hide();
    return;
  }
  memoHelp->clear();
  // Shown as it is: no plausibility check, line ends as a text file has them.
  std::string text = ponderon::ReadText(QFile::encodeName(fileName).toStdString(), {.refuseBinary = false});
  ponderon::NormaliseLineEnds(text);
  memoHelp->setPlainText(FromUtf8(text));
  show();
  raise();
  activateWindow();
}

void TfHelp::btCloseClick() { close(); }

void TfHelp::Lay(QSize size) {
  setFixedSize(size);
  const ponderon::THelpLayout layout = ponderon::HelpLayout(size.width(), size.height());
  memoHelp->setGeometry(Rect(layout.text));
  btClose->setGeometry(Rect(layout.closeButton));
}

void TfHelp::showEvent(QShowEvent* event) {
  if (!event->spontaneous()) {
    // Each opening starts from the design size at the window's place.
    const QRect place = FitOnScreen(this, QSize(ponderon::kHelpWidth, ponderon::kHelpHeight));
    Lay(place.size());
    move(place.topLeft());
  }
  QWidget::showEvent(event);
}

void TfHelp::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
    close();
    return;
  }
  QWidget::keyPressEvent(event);
}
