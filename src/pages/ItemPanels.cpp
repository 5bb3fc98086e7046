#include "pages/ItemPanels.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "widgets/PictureLabel.h"

namespace kestrava {

QWidget* MakeItemHolder(QWidget* parent) {
  auto* panel = new QWidget(parent);
  auto* caption = new QLabel(QStringLiteral("Item Holder:"), panel);
  QFont bold = caption->font();
  bold.setBold(true);
  caption->setFont(bold);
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
  note->setStyleSheet(QStringLiteral("color: #808080;"));
  QFont small = note->font();
  small.setPointSizeF(8);
  note->setFont(small);
  return note;
}

QFrame* MakeItemPlate(QWidget* parent) {
  auto* plate = new QFrame(parent);
  plate->setObjectName(QStringLiteral("ItemPlate"));
  plate->setStyleSheet(QStringLiteral(
      "QFrame#ItemPlate { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #31343c,"
      " stop:1 #1c1d22); border: 1px solid #4a4e5a; border-radius: 6px; }"));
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
