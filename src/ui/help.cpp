#include "ui/help.h"

#include <QFile>
#include <QFont>
#include <QPlainTextEdit>
#include <QPushButton>
#include <string>

#include "common/text_file.h"

TfHelp::TfHelp(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint) {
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
  const std::string text = ponderon::ReadTextFile(QFile::encodeName(fileName).toStdString());
  memoHelp->setPlainText(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
  show();
  raise();
  activateWindow();
}

void TfHelp::btCloseClick() { close(); }
