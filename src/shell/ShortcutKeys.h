#pragma once

#include <QObject>

class QWidget;

namespace kestrava {

class Toolbar;

// Sees every key of the main window before its controls and turns F1 and Ctrl+H, N, O, V, S, P
// into toolbar presses: the pressed look on key down, the action on key up, the character never
// reaching the control. Releasing Ctrl first cancels.
class ShortcutKeys final : public QObject {
  Q_OBJECT

 public:
  ShortcutKeys(QWidget* window, Toolbar* toolbar);

  // The toolbar button a key drives, or -1.
  static int ButtonForKey(int key, Qt::KeyboardModifiers modifiers);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QWidget* window_;
  Toolbar* toolbar_;
  bool shortcut_key_down_ = false;
};

}  // namespace kestrava
