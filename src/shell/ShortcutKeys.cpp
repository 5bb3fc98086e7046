#include "shell/ShortcutKeys.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QWidget>

#include "shell/Toolbar.h"
#include "widgets/CommitOnFocusLoss.h"

namespace kestrava {

namespace {

// Whether the focused box takes the key itself: it holds typing not yet committed, and for
// undo, typing it can still take back.
bool BoxTakesKey(HistoryKey key) {
  auto* box = qobject_cast<QLineEdit*>(QApplication::focusWidget());
  const CommitOnFocusLoss* helper = CommitOnFocusLoss::Of(box);
  if (helper == nullptr || !helper->Changed()) return false;
  return key == HistoryKey::kRedo || box->isUndoAvailable();
}

// Whether the focus is in a box the user types into, where Ctrl+V pastes as in every program.
bool TextBoxFocused() {
  const auto* box = qobject_cast<const QLineEdit*>(QApplication::focusWidget());
  return box != nullptr && !box->isReadOnly();
}

}  // namespace

ShortcutKeys::ShortcutKeys(QWidget* window, Toolbar* toolbar,
                           std::function<void(HistoryKey)> on_history)
    : QObject(window), window_(window), toolbar_(toolbar), on_history_(std::move(on_history)) {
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

HistoryKey ShortcutKeys::HistoryKeyFor(int key, Qt::KeyboardModifiers modifiers) {
  if (!(modifiers & Qt::ControlModifier)) return HistoryKey::kNone;
  if (key == Qt::Key_Y) return HistoryKey::kRedo;
  if (key != Qt::Key_Z) return HistoryKey::kNone;
  return modifiers & Qt::ShiftModifier ? HistoryKey::kRedo : HistoryKey::kUndo;
}

bool ShortcutKeys::eventFilter(QObject* watched, QEvent* event) {
  const QEvent::Type type = event->type();
  if (type != QEvent::KeyPress && type != QEvent::KeyRelease) return false;
  // Only keys sent to the main window or its controls; dialogs keep theirs.
  auto* widget = qobject_cast<QWidget*>(watched);
  if (widget == nullptr || widget->window() != window_) return false;
  auto* key_event = static_cast<QKeyEvent*>(event);
  int button = ButtonForKey(key_event->key(), key_event->modifiers());
  if (button == Toolbar::kRevert && TextBoxFocused()) button = -1;
  // A button without an action takes no key either.
  if (button >= 0 && !toolbar_->ButtonAt(button)->isEnabled()) button = -1;
  const HistoryKey history = HistoryKeyFor(key_event->key(), key_event->modifiers());

  if (history != HistoryKey::kNone && toolbar_->Loaded()) {
    if (BoxTakesKey(history)) return false;
    if (type == QEvent::KeyPress) on_history_(history);
    return true;
  }
  if (type == QEvent::KeyPress) {
    if (toolbar_->Loaded()) {
      shortcut_key_down_ = button >= 0;
      if (shortcut_key_down_) {
        held_key_ = key_event->key();
        held_button_ = button;
        toolbar_->Press(button);
      }
    }
    // The character of a shortcut never reaches the control.
    return shortcut_key_down_;
  }
  if (!toolbar_->Loaded()) return false;
  shortcut_key_down_ = false;
  // The letter of a shortcut acts when it is let go, also after Ctrl was: a quick hand lets go of
  // both at once in either order, and a save that silently did not happen would be trusted.
  const int released = button >= 0 ? button : key_event->key() == held_key_ ? held_button_ : -1;
  if (released < 0) return false;
  if (key_event->isAutoRepeat()) return true;
  held_key_ = 0;
  held_button_ = -1;
  toolbar_->Release(released);
  toolbar_->Click(released);
  return true;
}

}  // namespace kestrava
