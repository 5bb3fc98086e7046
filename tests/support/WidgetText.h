#pragma once

#include <QRect>
#include <QString>

class QWidget;

namespace kestrava::testing {

// Reaches the protected members the widgets use to draw themselves, so a check measures the very
// rectangle the style paints the text into.
template <typename Widget, typename Option>
struct StyleOptionOf : Widget {
  static Option Of(const Widget* widget) {
    Option option;
    (widget->*(&StyleOptionOf::initStyleOption))(&option);
    return option;
  }
};

// Whether widget is drawn in window itself (not in a window of its own) and shown there.
bool ShownIn(const QWidget* widget, const QWidget* window);

// The part of room (in widget's coordinates) that widget's parents leave in sight.
QRect InSight(const QWidget* widget, const QWidget* window, QRect room);

// The widget's class and object name, to name it in a fault.
QString Describe(const QWidget* widget);

}  // namespace kestrava::testing
