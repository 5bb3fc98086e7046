#include "pages/OnCharacterPage.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "pages/BeltDialog.h"
#include "pages/ItemPanels.h"
#include "widgets/NotAvailable.h"
#include "widgets/PictureLabel.h"

namespace kestrava {
namespace {

struct Slot {
  const char* name;
  const char* art;
  QSize size;
  int row;
  int column;
  int row_span;
  Qt::Alignment alignment;
};

// The places stand as on the game's character screen: weapons at the sides, rings beside the
// belt, gloves and boots at the bottom corners.
constexpr Slot kSlots[] = {
    {"Head", "head", {56, 56}, 0, 2, 1, Qt::AlignHCenter | Qt::AlignBottom},
    {"Amulet", "amulet", {28, 28}, 0, 3, 1, Qt::AlignLeft | Qt::AlignBottom},
    {"Weapon1", "weapon", {56, 112}, 1, 0, 2, Qt::AlignTop},
    {"Armor", "armor", {56, 84}, 1, 2, 1, Qt::AlignHCenter},
    {"Weapon2", "weapon", {56, 112}, 1, 4, 2, Qt::AlignTop},
    {"Ring1", "ring", {28, 28}, 2, 1, 1, Qt::AlignRight | Qt::AlignVCenter},
    {"Belt", "belt", {56, 28}, 2, 2, 1, Qt::AlignHCenter | Qt::AlignVCenter},
    {"Ring2", "ring", {28, 28}, 2, 3, 1, Qt::AlignLeft | Qt::AlignVCenter},
    {"Hands", "hands", {56, 56}, 3, 0, 1, Qt::AlignTop},
    {"Feet", "feet", {56, 56}, 3, 4, 1, Qt::AlignTop},
};

}  // namespace

OnCharacterPage::OnCharacterPage(CharacterSession& session, Notices& notices, QWidget* parent)
    : Page(5, session, notices, parent) {
  QFrame* plate = MakeItemPlate(this);
  auto* places = new QGridLayout(plate);
  places->setContentsMargins(14, 12, 14, 12);
  places->setSpacing(6);
  for (const Slot& slot : kSlots) {
    auto* picture = new PictureLabel(
        QString::fromLatin1(slot.name),
        QStringLiteral(":/items/slot_%1.svg").arg(QLatin1String(slot.art)), slot.size, plate);
    places->addWidget(picture, slot.row, slot.column, slot.row_span, 1, slot.alignment);
  }

  auto* on_character = new QRadioButton(QStringLiteral("On Character"), this);
  on_character->setObjectName(QStringLiteral("Option4"));
  on_character->setChecked(true);
  auto* dead_body = new QRadioButton(QStringLiteral("On Dead Body"), this);
  dead_body->setObjectName(QStringLiteral("Option5"));
  MarkNotAvailable(dead_body);

  auto* belt_caption = new QLabel(QStringLiteral("&Belt:"), this);
  auto* belt = new QPushButton(QStringLiteral("\\/"), this);
  belt->setObjectName(QStringLiteral("Command7"));
  belt->setToolTip(QStringLiteral("Edit Belt Inventory"));
  belt->setFixedWidth(belt->sizeHint().height() + 8);
  belt_caption->setBuddy(belt);
  auto* belt_row = new QHBoxLayout;
  belt_row->addWidget(belt_caption);
  belt_row->addWidget(belt);
  belt_row->addStretch(1);

  auto* side = new QVBoxLayout;
  side->setSpacing(4);
  side->addWidget(MakeItemHolder(this));
  side->addSpacing(6);
  side->addWidget(on_character);
  side->addWidget(dead_body);
  side->addSpacing(6);
  side->addLayout(belt_row);
  side->addStretch(1);

  LayOutItemPage(this,
                 MakePageHeading(QStringLiteral("On Character"), QStringLiteral("PageSection"),
                                 QStringLiteral("Inventory"), QStringLiteral("PageTitle"), this),
                 plate, side, true);

  connect(belt, &QPushButton::clicked, this, &OnCharacterPage::OpenBelt);
}

void OnCharacterPage::OpenBelt() {
  auto* dialog = new BeltDialog(this);
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  dialog->open();
}

}  // namespace kestrava
