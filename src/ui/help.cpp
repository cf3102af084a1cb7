#include "ui/help.h"

#include <QFile>
#include <QFont>
#include <QPlainTextEdit>
#include <QPushButton>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include "common/file_error.h"

namespace {

// The whole file as bytes, read by its bare name from the working directory.
std::string ReadWholeFile(const QString& fileName) {
  const std::string name = fileName.toStdString();
  errno = 0;
  std::unique_ptr<std::FILE, decltype(&std::fclose)> file(
      std::fopen(QFile::encodeName(fileName).constData(), "rb"), &std::fclose);
  if (!file) throw ponderon::FileError(name, std::strerror(errno));

  std::string bytes;
  char buffer[16384];
  for (;;) {
    const std::size_t got = std::fread(buffer, 1, sizeof buffer, file.get());
    bytes.append(buffer, got);
    if (got < sizeof buffer) break;
  }
  // A folder of that name opens but cannot be read.
  if (std::ferror(file.get())) throw ponderon::FileError(name, std::strerror(errno != 0 ? errno : EIO));
  return bytes;
}

// Each of CR LF, LF and CR ends a line.
QString TextWithLineFeeds(const std::string& bytes) {
  QString text = QString::fromUtf8(bytes.data(), static_cast<qsizetype>(bytes.size()));
  text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  text.replace(QChar('\r'), QChar('\n'));
  return text;
}

}  // namespace

TfHelp::TfHelp(QWidget* parent) : QWidget(parent, Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint) {
  setObjectName("fHelp");
  setWindowTitle("Molecular weight calculator");
  setFixedSize(1245, 594);
  move(202, 148);

  memoHelp = new QPlainTextEdit(this);
  memoHelp->setObjectName("memoHelp");
  memoHelp->setAccessibleName("Help text");
  memoHelp->setGeometry(12, 10, 1220, 513);
  memoHelp->setReadOnly(true);
  QFont font("Consolas");
  font.setStyleHint(QFont::TypeWriter);
  font.setPixelSize(15);
  memoHelp->setFont(font);
  memoHelp->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  memoHelp->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  memoHelp->setLineWrapMode(QPlainTextEdit::WidgetWidth);
  memoHelp->setFocusPolicy(Qt::ClickFocus);

  btClose = new QPushButton("Close", this);
  btClose->setObjectName("btClose");
  btClose->setGeometry(1138, 552, 94, 31);
  connect(btClose, &QPushButton::clicked, this, &TfHelp::btCloseClick);

  setTabOrder(memoHelp, btClose);
}

void TfHelp::TogglePage(const QString& fileName) {
  if (isVisible()) {
    hide();
    return;
  }
  memoHelp->clear();
  memoHelp->setPlainText(TextWithLineFeeds(ReadWholeFile(fileName)));
  show();
  raise();
  activateWindow();
}

void TfHelp::btCloseClick() { close(); }
