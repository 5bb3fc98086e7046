#pragma once

#include <QFrame>

namespace kestrava {

// The sunken line between the parts of a page or window: QFrame::HLine across, QFrame::VLine
// down; name, when given, is its object name.
QFrame* SunkenLine(QFrame::Shape shape, QWidget* parent, const QString& name = QString());

}  // namespace kestrava
