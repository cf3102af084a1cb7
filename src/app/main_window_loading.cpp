// Moving sequence text between files, the sequence boxes and Calculate.
//
// A file goes into a document of its own, piece by piece under a progress
// dialog that can cancel, and the box takes that document only once the whole
// file is in: until then the box keeps its text, and nothing that changes the
// box meanwhile can mix with the file. The joined sequence of a loaded file is
// kept, so that Calculate does not read millions of characters back as long
// as nothing but Calculate's own empty lines has changed the box.
#include <QCoreApplication>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QFontMetrics>
#include <QPlainTextDocumentLayout>
#include <QPointer>
#include <QProgressDialog>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTimer>
#include <chrono>
#include <memory>

#include "app/input_guard.h"
#include "app/main_window.h"
#include "app/sequence_box.h"
#include "app/sequence_box_text.h"
#include "app/sequence_file_loader.h"
#include "app/sequence_file_text.h"
#include "app/wait_cursor.h"
#include "common/memory_return.h"
#include "common/text_input.h"
#include "ui/progress_steps.h"

namespace {

// The window's thread puts a loaded file into its document for this long at
// a time, and answers its events in between.
constexpr std::chrono::milliseconds kInsertSlice{40};
// What a title bar takes besides the title: an icon and three buttons.
constexpr int kTitleBarRoom = 160;
// How often a load that waits for its input looks again.
constexpr std::chrono::milliseconds kWaitLook{10};

// A new document for `box`, set up as its current one.
std::unique_ptr<QTextDocument> NewDocumentLike(const QPlainTextEdit* box) {
  const QTextDocument* current = box->document();
  auto document = std::make_unique<QTextDocument>();
  auto* layout = new QPlainTextDocumentLayout(document.get());
  if (const auto* currentLayout = qobject_cast<const QPlainTextDocumentLayout*>(current->documentLayout()))
    layout->setCursorWidth(currentLayout->cursorWidth());
  document->setDocumentLayout(layout);
  document->setDefaultFont(current->defaultFont());
  document->setDefaultTextOption(current->defaultTextOption());
  document->setDocumentMargin(current->documentMargin());
  document->setIndentWidth(current->indentWidth());
  document->setUseDesignMetrics(current->useDesignMetrics());
  document->setDefaultCursorMoveStyle(current->defaultCursorMoveStyle());
  document->setMaximumBlockCount(current->maximumBlockCount());
  return document;
}

}  // namespace

// Marks the window busy while a file loads or a box is read with the event
// loop running, so that no command changes a box meanwhile: what the user
// clicks or types in the window is dropped (see TInputGuard), and a close
// asked for meanwhile cancels the work and comes once it is over.
class TfPonderon::TBusy {
public:
  // `progress`: the work may take long enough to show a progress dialog,
  // after the window's progress delay, and to be cancelled.
  TBusy(TfPonderon& window, const QString& label, bool progress)
      : window_(window), waitCursor_(progress), guard_(&window) {
    window_.busy_ = true;
    if (!progress) return;
    progress_ = std::make_unique<QProgressDialog>(label, QStringLiteral("Cancel"), 0,
                                                  ponderon::kProgressSteps, &window);
    progress_->setWindowTitle(QStringLiteral("Molecular Weight Calculator"));
    // Wide enough for a window manager to show the title whole beside its
    // icon and buttons, whatever the label.
    QFont titleFont = progress_->font();
    titleFont.setBold(true);
    progress_->setMinimumWidth(QFontMetrics(titleFont).horizontalAdvance(progress_->windowTitle()) +
                               kTitleBarRoom);
    progress_->setWindowModality(Qt::WindowModal);
    progress_->setMinimumDuration(window.progressDelay_);
    progress_->setAutoReset(false);
    progress_->setAutoClose(false);
    progress_->setValue(0);
    window_.progress_ = progress_.get();
  }
  ~TBusy() {
    if (progress_) window_.progress_ = nullptr;
    window_.busy_ = false;
    if (window_.closePending_) {
      window_.closePending_ = false;
      QTimer::singleShot(0, &window_, &QWidget::close);
    }
  }
  TBusy(const TBusy&) = delete;
  TBusy& operator=(const TBusy&) = delete;

  QProgressDialog* Dialog() const { return progress_.get(); }

  // Shows how far the work has got: `done` of `total`, or, when the total is
  // not known, a moving bar and `label`.
  void Show(std::uint64_t done, std::uint64_t total, const QString& label = {}) {
    if (!progress_) return;
    if (total == 0) {
      progress_->setRange(0, 0);
      if (!label.isEmpty()) progress_->setLabelText(label);
      return;
    }
    // The bar is full only once the work is done.
    progress_->setValue(std::min(ponderon::ProgressStep(done, total), ponderon::kProgressSteps - 1));
  }

  // Shows the progress and lets the window repaint and its dialog answer.
  // False once the user cancelled.
  bool Step(std::uint64_t done, std::uint64_t total) {
    if (!progress_) return true;
    Show(done, total);
    QCoreApplication::processEvents();
    return !progress_->wasCanceled();
  }

private:
  TfPonderon& window_;
  TWaitCursor waitCursor_;
  TInputGuard guard_;
  std::unique_ptr<QProgressDialog> progress_;
};

TfPonderon::TSequenceCache& TfPonderon::CacheOf(const TSequenceBox* box) {
  return box == edNucleotide ? nucleotideCache_ : proteinCache_;
}

TSequenceBox* TfPonderon::SequenceBoxOf(const QPlainTextEdit* box) const {
  if (box == edNucleotide) return edNucleotide;
  if (box == edProtein) return edProtein;
  return nullptr;
}

void TfPonderon::SetBoxTextLimit(std::uint64_t bytes) {
  boxTextLimit_ = bytes;
  edNucleotide->SetTextLimit(bytes);
  edProtein->SetTextLimit(bytes);
}

void TfPonderon::WatchSequenceBox(TSequenceBox* box) {
  box->SetTextLimit(boxTextLimit_);
  connect(box, &TSequenceBox::textRefused, this, [this](std::uint64_t characters) {
    Sink().Failure(ponderon::PasteTooLargeMessage(characters, boxTextLimit_));
  });
  // Any change but our own (typing, pasting, Clear, undo, an accessibility
  // client, a program) makes the kept sequence stale, whichever document the
  // box holds.
  TSequenceCache* cache = &CacheOf(box);
  connect(box, &QPlainTextEdit::textChanged, this, [this, cache] {
    if (ownEdit_) return;
    cache->valid = false;
    std::string().swap(cache->joined);  // its memory, too: a genome's worth
    boxChangedWhileBusy_ = true;
  });
}

void TfPonderon::LoadFileIntoBox(QPlainTextEdit* target, const QString& path) {
  TSequenceBox* box = SequenceBoxOf(target);
  if (box == nullptr || busy_) return;
  const QString name = QFileInfo(path).fileName();
  // A file larger than a box holds is refused before anything is read.
  if (const auto size = ponderon::FileSize(QFile::encodeName(path).toStdString());
      size && *size > boxTextLimit_) {
    Sink().Failure(ponderon::BoxTooLargeMessage(name.toStdString(), size, boxTextLimit_));
    return;
  }
  std::unique_ptr<QTextDocument> document = NewDocumentLike(box);
  document->setUndoRedoEnabled(false);
  TBusy busy(*this, QStringLiteral("Loading %1 …").arg(name), true);
  TSequenceFileLoader loader(path, document.get(), boxTextLimit_);
  // The pieces go into the document at a timer's turn, which comes after the
  // window's painting and input; while the reading waits for a pipe the
  // timer looks now and then. Cancel, or a close of the window, cancels the
  // dialog.
  QEventLoop loop;
  QTimer pump;
  bool over = false, cancelled = false;
  connect(&pump, &QTimer::timeout, &loop, [&] {
    if (busy.Dialog()->wasCanceled()) {
      cancelled = true;
      loader.Cancel();
      loop.quit();
      return;
    }
    const TSequenceFileLoader::TInserted inserted = loader.InsertReady(kInsertSlice);
    if (inserted == TSequenceFileLoader::TInserted::Ended) {
      over = true;
      loop.quit();
      return;
    }
    busy.Show(loader.BytesRead(), loader.FileSize().value_or(0),
              QStringLiteral("Loading %1 …\n%2 so far")
                  .arg(name, QString::fromStdString(ponderon::SizeText(loader.TextBytes()))));
    pump.setInterval(inserted == TSequenceFileLoader::TInserted::Waiting ? kWaitLook
                                                                         : std::chrono::milliseconds(0));
  });
  pump.start(0);
  // The loop also ends when the program quits.
  loop.exec();
  pump.stop();
  const TSequenceFileLoader::TEnd end =
      cancelled || !over ? TSequenceFileLoader::TEnd::Cancelled : loader.End();
  if (end != TSequenceFileLoader::TEnd::Whole) {
    // The box keeps its text, and the memory of what was read goes back.
    loader.Cancel();
    const std::optional<ponderon::FileError> error = loader.Error();
    document.reset();
    ponderon::GiveBackFreeMemory();
    if (end == TSequenceFileLoader::TEnd::TooLarge)
      Sink().Failure(ponderon::BoxTooLargeMessage(name.toStdString(), std::nullopt, boxTextLimit_));
    if (end == TSequenceFileLoader::TEnd::Failed && error) throw *error;
    return;
  }
  // Undo starts afresh: the loaded text is not an edit.
  document->setUndoRedoEnabled(true);
  std::string joined = loader.TakeJoined();

  TSequenceCache& cache = CacheOf(box);
  if (TSequenceBox::SameText(box->document(), document.get())) {
    // Loading the same text again changes nothing; its sequence is known now.
    if (!cache.valid || cache.document != box->document()) cache = {true, box->document(), std::move(joined)};
    return;
  }
  ReplaceDocument(box, document.release());
  cache = {true, box->document(), std::move(joined)};
  ponderon::GiveBackFreeMemory();
}

void TfPonderon::ReplaceDocument(TSequenceBox* box, QTextDocument* document) {
  // The box deletes a document its text control made; one this window made
  // is deleted here.
  const QPointer<QTextDocument> previous = box->document();
  document->setParent(box);
  ownEdit_ = true;
  box->setDocument(document);
  ownEdit_ = false;
  // Taking the document is the box's one change, for the whole file: its
  // change handling has run.
  if (previous && previous->parent() == box) delete previous.data();
}

void TfPonderon::AppendEmptyLine(TSequenceBox* box) {
  QTextCursor cursor(box->document());
  cursor.movePosition(QTextCursor::End);
  const std::string breaks = ponderon::AppendedLineBreaks(box->EndsWithLineBreak() ? "\n" : "");
  cursor.beginEditBlock();
  for (std::size_t i = 0; i < breaks.size(); ++i) cursor.insertBlock(QTextBlockFormat());
  cursor.endEditBlock();
}

std::optional<std::string> TfPonderon::ReadSequenceBox(TSequenceBox* box, bool twice) {
  TSequenceCache& cache = CacheOf(box);
  const bool kept = cache.valid && cache.document == box->document();
  // The empty lines appended change nothing of the joined sequence.
  ownEdit_ = kept;
  AppendEmptyLine(box);
  ownEdit_ = false;
  if (!kept) return ReadBack(box, twice);
  // The branch replaces InputText with what this returns: its buffer, as
  // large as the last sequence, takes the copy without a new allocation.
  std::string joined = std::move(InputText);
  joined.clear();
  joined.reserve(cache.joined.size() * (twice ? 2 : 1));
  joined.assign(cache.joined);
  return joined;
}

std::optional<std::string> TfPonderon::ReadBack(TSequenceBox* box, bool twice) {
  const bool large = static_cast<std::size_t>(box->document()->characterCount()) > ponderon::kLargeBoxChars;
  TBusy busy(*this, QStringLiteral("Reading the sequence …"), large);
  constexpr int kBlocksPerStep = 1 << 10;
  // The branch replaces InputText with what this returns, so its memory is
  // what the sequence is joined into.
  ponderon::SequenceJoiner joiner;
  joiner.StartIn(std::move(InputText));
  bool again = true;
  while (again) {
    // A change of the box while it is read (the window takes no command
    // meanwhile, but a program or an accessibility client may still edit it)
    // starts the reading over.
    again = false;
    boxChangedWhileBusy_ = false;
    const QTextDocument* document = box->document();
    joiner.StartIn(joiner.Take());
    joiner.Reserve(static_cast<std::size_t>(document->characterCount()) * (twice ? 2 : 1));
    int index = 0;
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next(), ++index) {
      if (index > 0 && !TSequenceBox::StartsWithSoftBreak(block)) joiner.EndLine();
      const QByteArray utf8 = TSequenceBox::BlockText(block).toUtf8();
      joiner.AddText(std::string_view(utf8.constData(), static_cast<std::size_t>(utf8.size())));
      if (index % kBlocksPerStep != kBlocksPerStep - 1) continue;
      if (!busy.Step(static_cast<std::uint64_t>(index), static_cast<std::uint64_t>(document->blockCount())))
        return std::nullopt;
      if (boxChangedWhileBusy_) {
        again = true;
        break;
      }
    }
  }
  return joiner.Take();
}
