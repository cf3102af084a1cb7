// The help window: one read-only text box showing a help file, and a Close
// button from which the keyboard scrolls the text.
#pragma once

#include <QWidget>

namespace ponderon {

// The files of the two help pages, read from the working directory.
inline constexpr const char* kNucleotideHelpFile = "oligo.txt";
inline constexpr const char* kProgramHelpFile = "help.txt";

}  // namespace ponderon

class QPlainTextEdit;
class QPushButton;
class QSize;

class TfHelp : public QWidget {
  Q_OBJECT
public:
  explicit TfHelp(QWidget* parent = nullptr);

  // Visible: hides the window, whatever page it shows. Hidden: empties the
  // text box, loads `fileName` from the working directory and shows the
  // window in front. Throws ponderon::FileError when the file cannot be read
  // (the window then stays hidden and empty).
  void TogglePage(const QString& fileName);

protected:
  // Each opening puts the window where it fits its screen.
  void showEvent(QShowEvent* event) override;
  // Escape closes the window.
  void keyPressEvent(QKeyEvent* event) override;

private:
  void btCloseClick();
  // Sizes the window's client area and lays out the controls in it.
  void Lay(QSize size);

  QPlainTextEdit* memoHelp = nullptr;
  QPushButton* btClose = nullptr;
};
