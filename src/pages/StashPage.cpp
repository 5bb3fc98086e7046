#include "pages/StashPage.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "pages/ItemPanels.h"
#include "widgets/PictureLabel.h"

namespace kestrava {

StashPage::StashPage(CharacterSession& session, Notices& notices, QWidget* parent)
    : Page(7, session, notices, parent) {
  constexpr int kGridWidth = 174;
  QFrame* plate = MakeItemPlate(this);
  auto* places = new QVBoxLayout(plate);
  places->setContentsMargins(12, 10, 12, 12);
  places->setSpacing(2);
  for (int bar = 1; bar <= 2; ++bar) {
    places->addWidget(new PictureLabel(QStringLiteral("Bar%1").arg(bar),
                                       QStringLiteral(":/items/bar.svg"), QSize(kGridWidth, 16),
                                       plate));
  }
  places->addSpacing(2);
  places->addWidget(new PictureLabel(QStringLiteral("Grid"),
                                     QStringLiteral(":/items/grid_stash.svg"),
                                     QSize(kGridWidth, 232), plate));

  // The stash is tall, so the title stands beside it rather than above.
  auto* body = new QHBoxLayout;
  body->setSpacing(16);
  body->addWidget(MakePageHeading(QString(), QStringLiteral("PageSection"), QStringLiteral("Stash"),
                                  QStringLiteral("PageTitle"), this),
                  0, Qt::AlignTop);
  body->addStretch(1);
  body->addWidget(plate, 0, Qt::AlignTop);
  body->addWidget(MakeItemHolder(this), 0, Qt::AlignTop);
  body->addStretch(2);

  auto* page = new QVBoxLayout(this);
  page->setContentsMargins(8, 6, 8, 6);
  page->setSpacing(6);
  page->addLayout(body, 1);
  page->addWidget(MakeRightClickNote(this));
}

}  // namespace kestrava
