#pragma once

#include <QString>

class QFrame;
class QLabel;
class QWidget;

namespace kestrava {

// Pieces the four item pages share. Items are not edited by this program: these are pictures.

// "Item Holder:" over the item-holder picture.
QWidget* MakeItemHolder(QWidget* parent);
// The grey note under the item places.
QLabel* MakeRightClickNote(QWidget* parent);
// A dark plate the item places stand on, in the colours of the item art.
QFrame* MakeItemPlate(QWidget* parent);

}  // namespace kestrava
