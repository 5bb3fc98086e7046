#include "widgets/ClassPictureLabel.h"

#include <QKeyEvent>
#include <QMouseEvent>

#include "widgets/QtText.h"
#include "widgets/Theme.h"

namespace kestrava {

ClassPictureLabel::ClassPictureLabel(CharacterClass char_class, QWidget* parent)
    : PictureLabel(QStringLiteral("Chacterz(%1)").arg(ClassCode(char_class)),
                   ClassPicturePath(char_class, ClassPictureState::kNormal),
                   QSize(kClassPictureWidth, kClassPictureHeight), parent),
      char_class_(char_class) {
  setToolTip(FromUtf8(ClassName(char_class)));
  setMouseTracking(true);
  setFocusPolicy(Qt::StrongFocus);
}

void ClassPictureLabel::SetState(ClassPictureState state) {
  state_ = state;
  SetArt(ClassPicturePath(char_class_, state));
}

void ClassPictureLabel::mouseDoubleClickEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) emit DoubleClicked(char_class_);
}

void ClassPictureLabel::mouseMoveEvent(QMouseEvent* event) {
  emit Hovered(char_class_);
  event->accept();
}

void ClassPictureLabel::keyPressEvent(QKeyEvent* event) {
  switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
      emit ChosenByKey(char_class_);
      return;
    case Qt::Key_Left:
    case Qt::Key_Up:
      emit StepRequested(-1);
      return;
    case Qt::Key_Right:
    case Qt::Key_Down:
      emit StepRequested(1);
      return;
    default:
      PictureLabel::keyPressEvent(event);
  }
}

void ClassPictureLabel::focusInEvent(QFocusEvent* event) {
  PictureLabel::focusInEvent(event);
  update();
}

void ClassPictureLabel::focusOutEvent(QFocusEvent* event) {
  PictureLabel::focusOutEvent(event);
  update();
}

void ClassPictureLabel::paintEvent(QPaintEvent* event) {
  PictureLabel::paintEvent(event);
  if (hasFocus()) DrawFocusFrame(this);
}

}  // namespace kestrava
