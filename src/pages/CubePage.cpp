/*
 * Builds the whole page in its constructor: a cube picture above a grid picture on a shared plate,
 * which LayOutItemPage then sets under the heading.
 */
#include "pages/CubePage.h"

#include <QVBoxLayout>

#include "pages/ItemPanels.h"
#include "widgets/PictureLabel.h"

namespace kestrava {

// The index 8 goes to the base class, which names the page IH(8).
CubePage::CubePage(CharacterSession& session, Notices& notices, QWidget* parent)
    : Page(8, session, notices, parent) {
  QFrame* plate = MakeItemPlate(this);
  auto* places = new QVBoxLayout(plate);
  places->setContentsMargins(18, 14, 18, 14);
  places->setSpacing(10);
  places->addWidget(new PictureLabel(QStringLiteral("Image1"), QStringLiteral(":/items/cube.svg"),
                                     QSize(64, 64), plate),
                    0, Qt::AlignHCenter);
  places->addWidget(
      new PictureLabel(QStringLiteral("Grid"), QStringLiteral(":/items/grid_cube.svg"),
                       QSize(87, 116), plate),
      0, Qt::AlignHCenter);

  // The null side makes LayOutItemPage supply the item holder itself, and true adds the
  // right-click note.
  LayOutItemPage(this,
                 MakePageHeading(QStringLiteral("Horadric"), QStringLiteral("PageSection"),
                                 QStringLiteral("Cube"), QStringLiteral("PageTitle"), this),
                 plate, nullptr, true);
}

}  // namespace kestrava
