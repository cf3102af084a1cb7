// The real main window for a widget test: made and shown afresh for every
// test function, with its messages recorded instead of shown. A test class
// derives from QObject and from this, and calls StartWindow() in init() and
// StopWindow() in cleanup().
#pragma once

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <memory>
#include <utility>
#include <vector>

#include "app/main_window.h"
#include "support/widget_test_support.h"

namespace widget_test {

class MainWindowUnderTest {
protected:
  std::unique_ptr<TfPonderon> window;
  ponderon::RecordingSink sink;

  // True when the window is up and exposed.
  [[nodiscard]] bool StartWindow() {
    WatchDialogs();
    sink.messages.clear();
    window = std::make_unique<TfPonderon>();
    window->SetMessageSink(&sink);
    window->show();
    return QTest::qWaitForWindowExposed(window.get());
  }

  // Closes the window; the dialogs that showed up unasked, described, or an
  // empty text when there were none.
  [[nodiscard]] QString StopWindow() {
    window.reset();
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
  void calculate() { child<QPushButton>("btCalc")->click(); }
  std::vector<ponderon::Message> takeMessages() { return std::exchange(sink.messages, {}); }
};

}  // namespace widget_test
