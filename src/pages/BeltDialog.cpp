#include "pages/BeltDialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStatusBar>
#include <QVBoxLayout>
#include <array>

#include "widgets/Art.h"
#include "widgets/NotAvailable.h"
#include "widgets/Theme.h"

namespace kestrava {

BeltDialog::BeltDialog(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint) {
  setObjectName(QStringLiteral("frmBelt"));
  setWindowTitle(QStringLiteral("Belt Inventory"));
  setModal(true);

  auto* status = new QStatusBar(this);
  status->setObjectName(QStringLiteral("StatusBar1"));
  status->setSizeGripEnabled(false);
  status->setStyleSheet(DialogStatusStyle());

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addLayout(BuildContent());
  layout->addWidget(status);
  layout->setSizeConstraint(QLayout::SetFixedSize);
}

QLayout* BeltDialog::BuildContent() {
  auto* holder = new QLabel(this);
  holder->setObjectName(QStringLiteral("ItemHolder"));
  holder->setPixmap(Art(QStringLiteral(":/items/belt.svg"), QSize(116, 116)));
  holder->setFixedSize(116, 116);
  // Created before Exit, so the tab order runs through the cheats first.
  QLayout* cheats = BuildCheats();

  auto* exit = new QPushButton(QStringLiteral("&Exit"), this);
  exit->setObjectName(QStringLiteral("Command5"));
  exit->setAutoDefault(false);
  connect(exit, &QPushButton::clicked, this, &BeltDialog::reject);

  auto* upper = new QHBoxLayout;
  upper->setSpacing(16);
  upper->addWidget(holder, 0, Qt::AlignTop);
  upper->addLayout(cheats);

  auto* exit_row = new QHBoxLayout;
  exit_row->addStretch(1);
  exit_row->addWidget(exit);

  auto* content = new QVBoxLayout;
  content->setContentsMargins(10, 10, 10, 6);
  content->setSpacing(10);
  content->addLayout(upper);
  content->addLayout(exit_row);
  return content;
}

QLayout* BeltDialog::BuildCheats() {
  auto* cheats = new QLabel(QStringLiteral("Cheats:"), this);
  cheats->setObjectName(QStringLiteral("Label1"));
  SetTextStyle(cheats, TextStyle::kBold);
  auto* fill = new QLabel(QStringLiteral("fill belt with"), this);
  fill->setObjectName(QStringLiteral("Label2"));

  auto* column = new QVBoxLayout;
  column->setSpacing(4);
  column->addWidget(cheats);
  column->addWidget(fill);
  const std::array<const char*, 4> kFillCaptions = {"&Full Rejuvination", "Super &Healing",
                                                    "Super &Mana", "&3 Healing-1 Mana"};
  for (std::size_t i = 0; i < kFillCaptions.size(); ++i) {
    auto* button = new QPushButton(QString::fromLatin1(kFillCaptions[i]), this);
    button->setObjectName(QStringLiteral("Command%1").arg(i + 1));
    button->setAutoDefault(false);
    MarkNotAvailable(button);
    column->addWidget(button);
  }
  column->addStretch(1);
  return column;
}

}  // namespace kestrava
