/*
 * Shows a toolbar picture in a frame and turns mouse events into signals that carry the button's
 * index. The mouse handlers leave the look alone; it changes only through SetLook.
 */
#include "shell/ToolbarButton.h"

#include <QMouseEvent>

#include "widgets/Art.h"

namespace kestrava {

ToolbarButton::ToolbarButton(int index, const QString& icon_path, const QString& tool_tip,
                             QWidget* parent)
    : QLabel(parent), index_(index) {
  setObjectName(QStringLiteral("tbi(%1)").arg(index));
  setToolTip(tool_tip);
  setPixmap(Art(icon_path, QSize(24, 24)));
  setAlignment(Qt::AlignCenter);
  setFixedSize(32, 30);
  setFocusPolicy(Qt::NoFocus);
  // Without tracking, moves arrive only while a mouse button is held, and Hovered, which requires
  // none held, would not be emitted.
  setMouseTracking(true);
  SetLook(Look::kNormal);
}

void ToolbarButton::SetLook(Look look) {
  look_ = look;
  switch (look) {
    case Look::kNormal:
      setFrameStyle(QFrame::NoFrame);
      break;
    case Look::kHover:
      setFrameStyle(QFrame::Box | QFrame::Plain);
      break;
    case Look::kPressed:
      setFrameStyle(QFrame::Panel | QFrame::Sunken);
      break;
  }
  setLineWidth(1);
}

void ToolbarButton::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) emit Pressed(index_);
}

void ToolbarButton::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  // Sent even when the mouse was let go outside the picture, and before Clicked, so that a
  // receiver's look for a click is set last.
  emit Released(index_);
  // A click is a press and release on the same picture.
  if (rect().contains(event->position().toPoint())) emit Clicked(index_);
}

void ToolbarButton::mouseMoveEvent(QMouseEvent* event) {
  if (event->buttons() == Qt::NoButton) emit Hovered(index_);
}

}  // namespace kestrava
