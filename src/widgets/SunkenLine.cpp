#include "widgets/SunkenLine.h"

namespace kestrava {

QFrame* SunkenLine(QFrame::Shape shape, QWidget* parent, const QString& name) {
  auto* line = new QFrame(parent);
  if (!name.isEmpty()) line->setObjectName(name);
  line->setFrameShape(shape);
  line->setFrameShadow(QFrame::Sunken);
  return line;
}

}  // namespace kestrava
