#include "pages/ItemPanels.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "widgets/Colours.h"
#include "widgets/PictureLabel.h"
#include "widgets/Theme.h"

namespace kestrava {

QWidget* MakeItemHolder(QWidget* parent) {
  auto* panel = new QWidget(parent);
  auto* caption = new QLabel(QStringLiteral("Item Holder:"), panel);
  SetTextStyle(caption, TextStyle::kBold);
  auto* holder = new PictureLabel(QStringLiteral("ItemHolder"),
                                  QStringLiteral(":/items/holder.svg"), QSize(120, 160), panel);
  auto* layout = new QVBoxLayout(panel);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(3);
  layout->addWidget(caption);
  layout->addWidget(holder);
  return panel;
}

QLabel* MakeRightClickNote(QWidget* parent) {
  auto* note = new QLabel(
      QStringLiteral("note: you can right click on a inventory square for more options"), parent);
  SetTextColour(note, colour::kNote);
  SetTextStyle(note, TextStyle::kSmall);
  // No square answers a right click yet, so the note stays out of sight.
  note->hide();
  return note;
}

QFrame* MakeItemPlate(QWidget* parent) {
  auto* plate = new QFrame(parent);
  plate->setObjectName(QStringLiteral("ItemPlate"));
  plate->setStyleSheet(ItemPlateStyle());
  return plate;
}

void LayOutItemPage(QWidget* page, QWidget* heading, QFrame* plate, QBoxLayout* side,
                    bool with_note) {
  if (side == nullptr) {
    side = new QVBoxLayout;
    side->addWidget(MakeItemHolder(page));
    side->addStretch(1);
  }
  auto* body = new QHBoxLayout;
  body->setSpacing(16);
  body->addStretch(1);
  body->addWidget(plate, 0, Qt::AlignTop);
  body->addLayout(side);
  body->addStretch(1);

  auto* layout = new QVBoxLayout(page);
  layout->setContentsMargins(8, 6, 8, 6);
  layout->setSpacing(6);
  layout->addWidget(heading);
  layout->addLayout(body, 1);
  if (with_note) layout->addWidget(MakeRightClickNote(page));
}

}  // namespace kestrava
