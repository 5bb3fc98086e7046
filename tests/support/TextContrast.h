#pragma once

#include <QRgb>
#include <QStringList>

class QWidget;

namespace kestrava::testing {

// The least contrast a text may have against what lies behind it (WCAG 2, level AA).
inline constexpr double kLeastContrast = 4.5;

// The contrast ratio of two colours from their relative luminance, as WCAG 2 defines it: 1 for
// equal colours up to 21 for black on white.
double ContrastRatio(QRgb one, QRgb other);

// Every text in window with less than kLeastContrast against its ground, measured in the pixels
// the window shows: each visible and enabled label, button, check box, option button, text box
// and tab. The ground is the colour most of the text's area has, the ink the pixel there that
// stands out most from it. A disabled control may be greyed, as WCAG allows. One line per fault,
// naming the widget.
QStringList LowContrastTexts(QWidget* window);

}  // namespace kestrava::testing
