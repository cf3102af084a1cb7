// The weight is always of what the box holds. While a file loads, nothing
// else changes the box (Clear, Calculate and another load are not taken, and
// an edit of the box meanwhile gives way to the file); once it is in, any
// change of the box by any path drops the sequence kept from the file.
#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QAccessibleEditableTextInterface>
#include <QMenu>
#include <QProgressDialog>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <functional>

#include "app/sequence_box.h"
#include "support/main_window_under_test.h"

namespace {

// 10^7 bases, acgt again and again, as a FASTA file of 60 columns: large
// enough to go in piece by piece.
const QByteArray kBases = QByteArray("acgt").repeated(2'500'000);

QByteArray Fasta(const QByteArray& bases) {
  QByteArray file = ">random\n";
  for (qsizetype start = 0; start < bases.size(); start += 60) file += bases.mid(start, 60) + "\n";
  return file;
}

void Press(QWidget* widget) {
  QAccessible::queryAccessibleInterface(widget)->actionInterface()->doAction(
      QAccessibleActionInterface::pressAction());
}

QAccessibleEditableTextInterface* EditableText(QWidget* widget) {
  return QAccessible::queryAccessibleInterface(widget)->editableTextInterface();
}

}  // namespace

class KeptSequenceTest : public QObject, public widget_test::MainWindowUnderTest {
  Q_OBJECT

  QTemporaryDir files;

  TSequenceBox* box() { return static_cast<TSequenceBox*>(edNucleotide()); }
  QString write(const QString& name, const QByteArray& bytes) {
    QFile file(files.filePath(name));
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) qFatal("cannot write a file");
    return file.fileName();
  }

  // Runs `work` and, once its progress dialog is up, does `meanwhile` and
  // lets the event loop run a fifth of a second, the work still going on.
  // False when no progress dialog showed.
  bool doWhile(const std::function<void()>& work, const std::function<void()>& meanwhile) {
    window->SetProgressDelay(0);
    bool done = false;
    QTimer poll;
    connect(&poll, &QTimer::timeout, this, [&] {
      auto* progress = window->findChild<QProgressDialog*>();
      if (done || progress == nullptr || !progress->isVisible()) return;
      done = true;
      meanwhile();
      QTest::qWait(200);
    });
    poll.start(0);
    work();
    return done;
  }
  bool loadWhile(const std::function<void()>& meanwhile) {
    return doWhile([this] { window->LoadFileIntoBox(box(), write("large.fasta", Fasta(kBases))); },
                   meanwhile);
  }
  // The large file loaded, then edited at its end: Calculate reads the box
  // back.
  void loadAndEditAtTheEnd(const char* typed) {
    window->LoadFileIntoBox(box(), write("large.fasta", Fasta(kBases)));
    box()->moveCursor(QTextCursor::End);
    QTest::keyClicks(box(), typed);
  }

  // What Calculate finds in a box that holds the whole file.
  void expectTheWholeFileWeighed() {
    QCOMPARE(box()->Text(), QString::fromLatin1(Fasta(kBases)));
    calculate();
    QVERIFY(takeMessages().empty());
    // 2,500,000 x 1,235.80 - 61.96
    QCOMPARE(edPonderon()->text(), QString("3,089,499,938.040"));
    QVERIFY(window->InputText == kBases.toStdString());
    QCOMPARE(window->Nucleotide.Count, 4);
    for (int i = 1; i <= 4; ++i) QCOMPARE(window->Nucleotide.Bases[i].Count, 2'500'000);
  }

private slots:
  void init() { QVERIFY(StartWindow()); }
  void cleanup() {
    const QString unexpected = StopWindow();
    QVERIFY2(unexpected.isEmpty(), qPrintable(unexpected));
  }

  void clearPressedWhileLoadingIsNotTaken() {
    edFormula()->setText("H2O");
    QVERIFY(loadWhile([this] { Press(child<QPushButton>("btClear")); }));
    QCOMPARE(edFormula()->text(), QString("H2O"));
    expectTheWholeFileWeighed();
  }

  void editOfTheBoxWhileLoadingGivesWayToTheFile() {
    box()->setPlainText("gg");
    QVERIFY(loadWhile([this] {
      EditableText(box())->insertText(0, "1");
      QTest::keyClicks(box(), "2");
    }));
    expectTheWholeFileWeighed();
  }

  void calculateAndAnotherLoadWhileLoadingAreNotTaken() {
    const QString other = write("other.txt", "cc");
    QVERIFY(loadWhile([&] {
      Press(child<QPushButton>("btCalc"));
      window->LoadFileIntoBox(box(), other);
    }));
    QVERIFY(edPonderon()->text().isEmpty());
    QVERIFY(takeMessages().empty());
    expectTheWholeFileWeighed();
  }

  void closingWhileLoadingStopsTheLoadAndThenCloses() {
    box()->setPlainText("gg");
    QVERIFY(loadWhile([this] { window->close(); }));
    QCOMPARE(box()->Text(), QString("gg"));
    QTRY_VERIFY(!window->isVisible());
  }

  // Reading back an edited box: a change meanwhile starts the reading over,
  // Clear is not taken, and Cancel weighs nothing.
  void changeWhileReadingBackIsRead() {
    loadAndEditAtTheEnd("c");
    QVERIFY(
        doWhile([this] { calculate(); },
                [this] { EditableText(box())->insertText(box()->document()->characterCount() - 1, "g"); }));
    QVERIFY(takeMessages().empty());
    QVERIFY(window->InputText == kBases.toStdString() + "cg");
  }

  void clearWhileReadingBackIsNotTaken() {
    loadAndEditAtTheEnd("c");
    QVERIFY(doWhile([this] { calculate(); }, [this] { Press(child<QPushButton>("btClear")); }));
    QVERIFY(takeMessages().empty());
    QVERIFY(window->InputText == kBases.toStdString() + "c");
  }

  void cancelWhileReadingBackWeighsNothing() {
    box()->setPlainText("acgt");
    calculate();
    QCOMPARE(edPonderon()->text(), QString("1,173.840"));
    loadAndEditAtTheEnd("c");
    QVERIFY(doWhile([this] { calculate(); }, [this] { window->findChild<QProgressDialog*>()->cancel(); }));
    QVERIFY(takeMessages().empty());
    QVERIFY(edPonderon()->text().isEmpty());
    QCOMPARE(window->ResultWeight, 1173.84);
    QCOMPARE(window->Nucleotide.Count, 4);
    QCOMPARE(window->Nucleotide.Bases[1].Count, 1);
  }

  // After the load, each way of changing the box: the next Calculate weighs
  // what the box then holds.
  void anyChangeAfterLoadingIsWeighed_data() {
    QTest::addColumn<QString>("how");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("weight");
    QTest::newRow("a key") << "key"
                           << "Invalid character \"1\" at position 1!"
                           << "";
    QTest::newRow("accessibility, editable text") << "accessible text"
                                                  << "Invalid character \"1\" at position 1!"
                                                  << "";
    QTest::newRow("accessibility, Clear pressed") << "accessible clear"
                                                  << "Please, enter a nucleotide or select a DNA/RNA file!"
                                                  << "";
    QTest::newRow("mouse, context menu Delete") << "mouse"
                                                << "Please, enter a nucleotide or select a DNA/RNA file!"
                                                << "";
    QTest::newRow("program, new text") << "program"
                                       << ""
                                       << "1,173.840";
    QTest::newRow("program, a cursor") << "cursor"
                                       << "Nucleotide contains invalid base x!"
                                       << "";
    QTest::newRow("undo after a key") << "undo"
                                      << ""
                                      << "2,409.640";
  }

  void anyChangeAfterLoadingIsWeighed() {
    QFETCH(QString, how);
    QFETCH(QString, message);
    QFETCH(QString, weight);
    // ssDNA acgt twice: 2 x 1,235.80 - 61.96.
    window->LoadFileIntoBox(box(), write("small.fasta", ">small\nacgt\nacgt\n"));
    calculate();
    QCOMPARE(edPonderon()->text(), QString("2,409.640"));
    QVERIFY(window->Calculated);

    box()->setFocus();
    box()->moveCursor(QTextCursor::Start);
    if (how == "key") QTest::keyClick(box(), Qt::Key_1);
    if (how == "accessible text") EditableText(box())->insertText(0, "1");
    if (how == "accessible clear") {
      Press(child<QPushButton>("btClear"));
      QTRY_VERIFY(box()->document()->isEmpty());
    }
    if (how == "mouse") {
      // Select All, then Delete, each from the box's context menu, which a
      // click of the right button opens.
      for (const QString item : {"Select All", "Delete"}) {
        const QPoint at(20, 10);
        QContextMenuEvent event(QContextMenuEvent::Mouse, at, box()->viewport()->mapToGlobal(at));
        QCoreApplication::sendEvent(box()->viewport(), &event);
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        QVERIFY(menu != nullptr);
        QAction* chosen = nullptr;
        for (QAction* action : menu->actions())
          if (action->text().remove('&').startsWith(item)) chosen = action;
        QVERIFY(chosen != nullptr);
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(chosen).center());
      }
      QVERIFY(box()->document()->isEmpty());
    }
    if (how == "program") box()->setPlainText("acgt");
    if (how == "cursor") {
      QTextCursor cursor(box()->document());
      cursor.movePosition(QTextCursor::End);
      cursor.insertText("x");
    }
    if (how == "undo") {
      QTest::keyClick(box(), Qt::Key_1);
      QTest::keyClick(box(), Qt::Key_Z, Qt::ControlModifier);
      QCOMPARE(box()->Text(), QString(">small\nacgt\nacgt\n\n"));
    }
    QVERIFY(!window->Calculated);

    calculate();
    const std::vector<ponderon::Message> messages = takeMessages();
    if (message.isEmpty()) {
      QVERIFY(messages.empty());
    } else {
      QCOMPARE(messages, std::vector<ponderon::Message>{widget_test::InvalidData(message.toStdString())});
    }
    QCOMPARE(edPonderon()->text(), weight);
  }
};

QTEST_MAIN(KeptSequenceTest)
#include "kept_sequence_qtest.moc"
