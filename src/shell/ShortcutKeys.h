#pragma once

#include <QObject>
#include <functional>

class QWidget;

namespace kestrava {

class Toolbar;

// Ctrl+Z; Ctrl+Y and Ctrl+Shift+Z.
enum class HistoryKey { kNone, kUndo, kRedo };

// Sees every key of the main window before its controls and turns F1 and Ctrl+H, N, O, V, S, P
// into toolbar presses: the pressed look on key down, the action when the letter is let go, before
// or after Ctrl, the character never reaching the control. Ctrl+V in a text box is the box's
// paste, not Revert. The undo and redo keys go to on_history,
// except while the focused box holds typing not yet committed: that box undoes and redoes its
// own typing, as any text box does.
class ShortcutKeys final : public QObject {
  Q_OBJECT

 public:
  ShortcutKeys(QWidget* window, Toolbar* toolbar, std::function<void(HistoryKey)> on_history);

  // The toolbar button a key drives, or -1.
  static int ButtonForKey(int key, Qt::KeyboardModifiers modifiers);
  static HistoryKey HistoryKeyFor(int key, Qt::KeyboardModifiers modifiers);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QWidget* window_;
  Toolbar* toolbar_;
  std::function<void(HistoryKey)> on_history_;
  bool shortcut_key_down_ = false;
  int held_key_ = 0;      // the key of the shortcut pressed last, until it is let go
  int held_button_ = -1;  // the button it drives
};

}  // namespace kestrava
