#pragma once

#include <QString>

class QBoxLayout;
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

// Lays out an item page: the heading over the plate of item places with side beside it (the
// item holder alone when side is null), and the note at the foot when with_note is set.
void LayOutItemPage(QWidget* page, QWidget* heading, QFrame* plate, QBoxLayout* side,
                    bool with_note);

}  // namespace kestrava
