// Starting the program in a folder without its data files: the dialog that
// ends start-up names the absolute folder it searched and, for an installed
// program, its data folder and menu entry.
#include <QDir>
#include <QFileInfo>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTest>

#include "app/application.h"
#include "app/startup.h"
#include "support/widget_test_support.h"

class StartupMessageTest : public QObject {
  Q_OBJECT

  QTemporaryDir root;

  QString folder(const QString& relative) {
    QDir().mkpath(root.filePath(relative));
    return QFileInfo(root.filePath(relative)).canonicalFilePath();
  }

  QString failureFrom(const QString& workingFolder, const QString& programFolder) {
    widget_test::ScopedWorkingDirectory here(workingFolder);
    auto* app = static_cast<TApplication*>(QCoreApplication::instance());
    const std::unique_ptr<TfPonderon> window = CreateMainWindow(app->Sink(), programFolder);
    if (window) return "the window was created";
    if (widget_test::SeenDialogs().size() != 1) return "not one dialog";
    const widget_test::SeenDialog dialog = widget_test::SeenDialogs().first();
    if (dialog.caption != "Error" || dialog.icon != QMessageBox::Critical) return "not an error dialog";
    return dialog.text;
  }

private slots:
  void init() { widget_test::WatchDialogs(); }

  void notInstalled() {
    const QString home = folder("home");
    QCOMPARE(failureFrom(home, folder("build/src/app")),
             "Cannot read the data file \"elements.txt\": No such file or directory.\n\n"
             "Ponderon reads its data files elements.txt, dna.txt, rna.txt and aa.txt from the folder it is "
             "started in, here \"" +
                 home + "\". Start it in the folder that holds these files.");
  }

  void installed() {
    const QString home = folder("home");
    const QString data = folder("usr/share/ponderon");
    QCOMPARE(failureFrom(home, folder("usr/bin")),
             "Cannot read the data file \"elements.txt\": No such file or directory.\n\n"
             "Ponderon reads its data files elements.txt, dna.txt, rna.txt and aa.txt from the folder it is "
             "started in, here \"" +
                 home + "\". The data files of this installation are in \"" + data +
                 "\": start Ponderon from its menu entry, which starts it there, or from a terminal in that "
                 "folder.");
  }
};

int main(int argc, char** argv) {
  TApplication app(argc, argv);
  StartupMessageTest test;
  return QTest::qExec(&test, argc, argv);
}
#include "startup_message_qtest.moc"
