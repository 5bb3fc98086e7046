#pragma once

#include "record/CharacterClass.h"
#include "widgets/Art.h"
#include "widgets/PictureLabel.h"

namespace kestrava {

// A class portrait: the picture of its class in one of three states (normal, hover, selected),
// chosen with a double click or from the keyboard. It takes the focus by click, or by Tab when
// its page lets it, and shows the theme's focus frame while it has it; Enter, Return and Space
// choose it, the arrow keys ask its page to move the focus to a neighbour.
class ClassPictureLabel final : public PictureLabel {
  Q_OBJECT

 public:
  ClassPictureLabel(CharacterClass char_class, QWidget* parent);

  CharacterClass CharClass() const { return char_class_; }
  ClassPictureState State() const { return state_; }
  void SetState(ClassPictureState state);

 signals:
  void DoubleClicked(CharacterClass char_class);
  void ChosenByKey(CharacterClass char_class);
  void Hovered(CharacterClass char_class);
  // -1 for the left and up arrows, +1 for the right and down arrows.
  void StepRequested(int step);

 protected:
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  CharacterClass char_class_;
  ClassPictureState state_ = ClassPictureState::kNormal;
};

}  // namespace kestrava
