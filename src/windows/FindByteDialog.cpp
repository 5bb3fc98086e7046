#include "windows/FindByteDialog.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTextCursor>
#include <QVBoxLayout>

#include "image/Dump.h"
#include "widgets/Art.h"
#include "widgets/QtText.h"
#include "widgets/SunkenLine.h"

namespace kestrava {

FindByteDialog::FindByteDialog(QPlainTextEdit* dump, int byte_count, Notices& notices,
                               QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint),
      dump_(dump),
      byte_count_(byte_count),
      notices_(notices) {
  setObjectName(QStringLiteral("DBugFind"));
  setWindowTitle(QStringLiteral("Find Byte"));

  // Built in tab order: the box, the options, the buttons.
  QLayout* entry_row = BuildEntryRow();
  QFrame* line = SunkenLine(QFrame::HLine, this);

  auto* lower = new QHBoxLayout;
  lower->addLayout(BuildOptions(), 1);
  lower->addSpacing(12);
  lower->addLayout(BuildButtons());

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(10, 10, 10, 10);
  layout->addLayout(entry_row);
  layout->addWidget(line);
  layout->addLayout(lower);
  layout->setSizeConstraint(QLayout::SetFixedSize);
}

QLayout* FindByteDialog::BuildEntryRow() {
  auto* caption = new QLabel(QStringLiteral("Byte Pos&sition:"), this);
  caption->setObjectName(QStringLiteral("Label1"));
  entry_ = new QLineEdit(this);
  entry_->setObjectName(QStringLiteral("Text1"));
  caption->setBuddy(entry_);
  auto* entry_row = new QHBoxLayout;
  entry_row->addWidget(caption);
  entry_row->addWidget(entry_, 1);
  return entry_row;
}

QLayout* FindByteDialog::BuildOptions() {
  auto* decimal = new QRadioButton(QStringLiteral("&Integer Location"), this);
  decimal->setObjectName(QStringLiteral("Option1"));
  decimal->setChecked(true);
  hex_ = new QRadioButton(QStringLiteral("&Hex Location"), this);
  hex_->setObjectName(QStringLiteral("Option2"));
  first_is_zero_ = new QCheckBox(QStringLiteral("B&yte 1 = Byte 0"), this);
  first_is_zero_->setObjectName(QStringLiteral("Check1"));
  first_is_zero_->setToolTip(QStringLiteral("Makes Byte Number One Numbered As 0"));
  auto* options = new QVBoxLayout;
  options->setSpacing(2);
  options->addWidget(decimal);
  options->addWidget(hex_);
  options->addWidget(first_is_zero_);
  return options;
}

QLayout* FindByteDialog::BuildButtons() {
  auto* find = new QPushButton(QStringLiteral("&Find Byte"), this);
  find->setObjectName(QStringLiteral("Command1"));
  find->setIcon(Art(QStringLiteral(":/debug/find.svg"), QSize(16, 16)));
  find->setDefault(true);
  auto* cancel = new QPushButton(QStringLiteral("Can&cle"), this);
  cancel->setObjectName(QStringLiteral("Command2"));
  connect(find, &QPushButton::clicked, this, &FindByteDialog::Find);
  connect(cancel, &QPushButton::clicked, this, &FindByteDialog::reject);
  auto* buttons = new QVBoxLayout;
  buttons->addWidget(find);
  buttons->addWidget(cancel);
  buttons->addStretch(1);
  return buttons;
}

void FindByteDialog::Find() {
  const FindByteResult result =
      FindByte(ToUtf8(entry_->text()), hex_->isChecked(), first_is_zero_->isChecked(), byte_count_);
  if (!result.Found()) {
    notices_.Message(result.message, kFindByteTitle, Icon::kError);
    if (result.focus_entry) entry_->setFocus();
    return;
  }
  const int start = DumpDigitIndex(result.byte, 1);
  QTextCursor cursor(dump_->document());
  cursor.setPosition(start);
  cursor.setPosition(start + 2, QTextCursor::KeepAnchor);
  dump_->setTextCursor(cursor);
  dump_->setFocus();
  accept();
}

}  // namespace kestrava
