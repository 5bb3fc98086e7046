#include "shell/ShortcutKeys.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

#include "shell/Toolbar.h"

namespace kestrava {

ShortcutKeys::ShortcutKeys(QWidget* window, Toolbar* toolbar)
    : QObject(window), window_(window), toolbar_(toolbar) {
  qApp->installEventFilter(this);
}

int ShortcutKeys::ButtonForKey(int key, Qt::KeyboardModifiers modifiers) {
  if (key == Qt::Key_F1) return Toolbar::kHelp;
  if (!(modifiers & Qt::ControlModifier)) return -1;
  switch (key) {
    case Qt::Key_H:
      return Toolbar::kHelp;
    case Qt::Key_N:
      return Toolbar::kNew;
    case Qt::Key_O:
      return Toolbar::kOpen;
    case Qt::Key_V:
      return Toolbar::kRevert;
    case Qt::Key_S:
      return Toolbar::kSave;
    case Qt::Key_P:
      return Toolbar::kOptions;
    default:
      return -1;
  }
}

bool ShortcutKeys::eventFilter(QObject* watched, QEvent* event) {
  const QEvent::Type type = event->type();
  if (type != QEvent::KeyPress && type != QEvent::KeyRelease) return false;
  // Only keys sent to the main window or its controls; dialogs keep theirs.
  auto* widget = qobject_cast<QWidget*>(watched);
  if (widget == nullptr || widget->window() != window_) return false;
  auto* key_event = static_cast<QKeyEvent*>(event);
  const int button = ButtonForKey(key_event->key(), key_event->modifiers());

  if (type == QEvent::KeyPress) {
    if (toolbar_->Loaded()) {
      shortcut_key_down_ = button >= 0;
      if (shortcut_key_down_) toolbar_->Press(button);
    }
    // The character of a shortcut never reaches the control.
    return shortcut_key_down_;
  }
  if (!toolbar_->Loaded()) return false;
  shortcut_key_down_ = false;
  if (button < 0) return false;
  if (key_event->isAutoRepeat()) return true;
  toolbar_->Release(button);
  toolbar_->Click(button);
  return true;
}

}  // namespace kestrava
