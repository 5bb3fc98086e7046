#pragma once

#include <QLabel>

#include "widgets/Art.h"

namespace kestrava {

// A class portrait that knows which of its three pictures it shows, so that repeated mouse
// moves do not redraw it.
class ClassPictureLabel final : public QLabel {
  Q_OBJECT

 public:
  ClassPictureLabel(CharacterClass char_class, QWidget* parent);

  CharacterClass CharClass() const { return char_class_; }
  ClassPictureState State() const { return state_; }
  // Replaces the picture only when the state differs, unless forced.
  void SetState(ClassPictureState state, bool force = false);

 signals:
  void DoubleClicked(CharacterClass char_class);
  void Hovered(CharacterClass char_class);

 protected:
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;

 private:
  CharacterClass char_class_;
  ClassPictureState state_ = ClassPictureState::kNormal;
};

}  // namespace kestrava
