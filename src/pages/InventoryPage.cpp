/*
 * Builds the whole page in its constructor: a grid picture above a bar on a shared plate, which
 * LayOutItemPage then sets under the heading.
 */
#include "pages/InventoryPage.h"

#include <QVBoxLayout>

#include "pages/ItemPanels.h"
#include "widgets/PictureLabel.h"

namespace kestrava {

InventoryPage::InventoryPage(CharacterSession& session, Notices& notices, QWidget* parent)
    : Page(6, session, notices, parent) {
  QFrame* plate = MakeItemPlate(this);
  auto* places = new QVBoxLayout(plate);
  places->setContentsMargins(12, 12, 12, 12);
  places->setSpacing(4);
  places->addWidget(new PictureLabel(QStringLiteral("Grid"),
                                     QStringLiteral(":/items/grid_inventory.svg"), QSize(290, 116),
                                     plate));
  // Uses the grid's width of 290, so both edges line up.
  places->addWidget(new PictureLabel(QStringLiteral("Bar"), QStringLiteral(":/items/bar.svg"),
                                     QSize(290, 16), plate));

  // Null asks for the default item holder beside the plate; false leaves out the right-click note.
  LayOutItemPage(this,
                 MakePageHeading(QStringLiteral("Character"), QStringLiteral("PageSection"),
                                 QStringLiteral("Inventory"), QStringLiteral("PageTitle"), this),
                 plate, nullptr, false);
}

}  // namespace kestrava
