#include "widgets/PictureLabel.h"

#include <QMouseEvent>

#include "widgets/Art.h"

namespace kestrava {

PictureLabel::PictureLabel(const QString& name, const QString& path, QSize size, QWidget* parent)
    : QLabel(parent) {
  setObjectName(name);
  setFixedSize(size);
  SetArt(path);
}

void PictureLabel::SetArt(const QString& path) {
  if (!pixmap().isNull() && path == ArtPath()) return;
  setProperty("art", path);
  setPixmap(Art(path, size()));
}

QString PictureLabel::ArtPath() const { return property("art").toString(); }

void PictureLabel::mousePressEvent(QMouseEvent* event) {
  if (buttons_.testFlag(event->button())) emit Clicked();
  QLabel::mousePressEvent(event);
}

}  // namespace kestrava
