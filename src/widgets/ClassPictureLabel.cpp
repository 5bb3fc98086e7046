#include "widgets/ClassPictureLabel.h"

#include <QMouseEvent>

#include "widgets/QtText.h"

namespace kestrava {

ClassPictureLabel::ClassPictureLabel(CharacterClass char_class, QWidget* parent)
    : QLabel(parent), char_class_(char_class) {
  setObjectName(QStringLiteral("Chacterz(%1)").arg(ClassCode(char_class)));
  setToolTip(FromUtf8(ClassName(char_class)));
  setMouseTracking(true);
  setFixedSize(kClassPictureWidth, kClassPictureHeight);
  SetState(ClassPictureState::kNormal, true);
}

void ClassPictureLabel::SetState(ClassPictureState state, bool force) {
  if (state == state_ && !force) return;
  state_ = state;
  setPixmap(ClassPicture(char_class_, state));
}

void ClassPictureLabel::mouseDoubleClickEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) emit DoubleClicked(char_class_);
}

void ClassPictureLabel::mouseMoveEvent(QMouseEvent* event) {
  emit Hovered(char_class_);
  event->accept();
}

}  // namespace kestrava
