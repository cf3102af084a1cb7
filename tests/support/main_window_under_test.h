// The real main window for a widget test: made and shown afresh for every
// test function, with every message it or the application reports recorded
// instead of shown. A test class derives from QObject and from this, and calls
// StartWindow() in init() (or in the test, for a working folder of its own)
// and StopWindow() in cleanup().
#pragma once

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "app/application.h"
#include "app/main_window.h"
#include "support/widget_test_support.h"

namespace widget_test {

class MainWindowUnderTest {
protected:
  std::unique_ptr<TfPonderon> window;
  ponderon::RecordingSink sink;

  // Makes and shows the window with `folder` as working directory until
  // StopWindow (the shipped share/ when empty). True when it is up and
  // exposed. A ponderon::FileError from the data files escapes, and no window
  // is left behind.
  [[nodiscard]] bool StartWindow(const QString& folder = {}) {
    WatchDialogs();
    sink.messages.clear();
    if (!folder.isEmpty()) folder_.emplace(folder);
    window = std::make_unique<TfPonderon>();
    window->SetMessageSink(&sink);
    if (auto* application = qobject_cast<TApplication*>(qApp)) application->SetMessageSink(&sink);
    window->show();
    return QTest::qWaitForWindowExposed(window.get());
  }

  // Closes the window and goes back to the test's working directory; the
  // dialogs that showed up unasked, described, or an empty text when there
  // were none.
  [[nodiscard]] QString StopWindow() {
    if (auto* application = qobject_cast<TApplication*>(qApp)) application->SetMessageSink(nullptr);
    window.reset();
    folder_.reset();
    return DescribeSeenDialogs();
  }

  template <typename T>
  T* child(const char* name) {
    T* found = window->findChild<T*>(QString::fromLatin1(name));
    if (found == nullptr) qFatal("no child %s", name);
    return found;
  }
  QLineEdit* edFormula() { return child<QLineEdit>("edFormula"); }
  QPlainTextEdit* edNucleotide() { return child<QPlainTextEdit>("edNucleotide"); }
  QPlainTextEdit* edProtein() { return child<QPlainTextEdit>("edProtein"); }
  QLineEdit* edPonderon() { return child<QLineEdit>("edPonderon"); }
  QComboBox* cobNucleotide() { return child<QComboBox>("cobNucleotide"); }
  QComboBox* cobProtein() { return child<QComboBox>("cobProtein"); }
  QRadioButton* radio(const char* name) { return child<QRadioButton>(name); }
  QAction* action(const char* name) { return child<QAction>(name); }
  void calculate() { child<QPushButton>("btCalc")->click(); }
  std::vector<ponderon::Message> takeMessages() { return std::exchange(sink.messages, {}); }

private:
  std::optional<ScopedWorkingDirectory> folder_;
};

// Messages as the window reports them.
inline ponderon::Message InvalidData(const std::string& text) {
  return {ponderon::MessageKind::Error, "Invalid data", text};
}
inline ponderon::Message Failure(const std::string& text) {
  return {ponderon::MessageKind::Error, "Error", text};
}

}  // namespace widget_test
