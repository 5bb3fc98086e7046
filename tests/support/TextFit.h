#pragma once

#include <QStringList>

class QWidget;

namespace kestrava::testing {

// Every text in window that does not fit the space it was given: each visible label, button,
// check box, option button and tab whose text is wider or taller than its widget's text area,
// or than the part of that area its parents leave in sight. One line per fault, naming the widget.
QStringList ClippedTexts(const QWidget* window);

}  // namespace kestrava::testing
