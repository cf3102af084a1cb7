// The help window: one read-only text box showing a help file.
#pragma once

#include <QWidget>

namespace ponderon {

// The files of the two help pages, read from the working directory.
inline constexpr const char* kNucleotideHelpFile = "oligo.txt";
inline constexpr const char* kProgramHelpFile = "help.txt";

}  // namespace ponderon

class QPlainTextEdit;
class QPushButton;

class TfHelp : public QWidget {
  Q_OBJECT
public:
  explicit TfHelp(QWidget* parent = nullptr);

  // Visible: hides the window, whatever page it shows. Hidden: empties the
  // text box, loads `fileName` from the working directory and shows the
  // window in front. Throws ponderon::FileError when the file cannot be read
  // (the window then stays hidden and empty).
  void TogglePage(const QString& fileName);

private:
  void btCloseClick();

  QPlainTextEdit* memoHelp = nullptr;
  QPushButton* btClose = nullptr;
};
