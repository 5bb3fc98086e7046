#include "pages/InventoryPage.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "pages/ItemPanels.h"
#include "pages/PictureLabel.h"

namespace kestrava {

InventoryPage::InventoryPage(Record& record, Notices& notices, QWidget* parent)
    : Page(6, record, notices, parent) {
  QFrame* plate = MakeItemPlate(this);
  auto* places = new QVBoxLayout(plate);
  places->setContentsMargins(12, 12, 12, 12);
  places->setSpacing(4);
  places->addWidget(new PictureLabel(QStringLiteral("Grid"),
                                     QStringLiteral(":/items/grid_inventory.svg"), QSize(290, 116),
                                     plate));
  places->addWidget(new PictureLabel(QStringLiteral("Bar"), QStringLiteral(":/items/bar.svg"),
                                     QSize(290, 16), plate));

  auto* body = new QHBoxLayout;
  body->setSpacing(16);
  body->addStretch(1);
  body->addWidget(plate, 0, Qt::AlignTop);
  body->addWidget(MakeItemHolder(this), 0, Qt::AlignTop);
  body->addStretch(1);

  auto* page = new QVBoxLayout(this);
  page->setContentsMargins(8, 6, 8, 6);
  page->setSpacing(6);
  page->addWidget(MakePageHeading(QStringLiteral("Character"), QStringLiteral("PageSection"),
                                  QStringLiteral("Inventory"), QStringLiteral("PageTitle"), this));
  page->addLayout(body);
  page->addStretch(1);
}

}  // namespace kestrava
