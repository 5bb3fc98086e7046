#pragma once

#include <array>

#include "pages/Page.h"
#include "record/Difficulty.h"
#include "widgets/Art.h"

class QCheckBox;
class QComboBox;
class QFrame;
class QLayout;
class QLabel;
class QLineEdit;
class QRadioButton;

namespace kestrava {

class ClassPictureLabel;

// The first page: name, class and difficulty flag. A class or difficulty change is written at
// once; the name waits in its box until the file is saved.
class CharacterPage final : public Page {
  Q_OBJECT

 public:
  explicit CharacterPage(CharacterSession& session, Notices& notices, QWidget* parent = nullptr);

  void Load() override;
  QString NameText() const;

 signals:
  // The class changed; the Skills page relabels its trees.
  void ClassChanged();
  void AppearanceRequested();

 protected:
  void mouseMoveEvent(QMouseEvent* event) override;

 private:
  // The parts of the page, top down.
  QLayout* BuildHeading();
  QLayout* BuildNameRow();
  QLayout* BuildTypeRow();
  QFrame* BuildPictures();
  QLayout* BuildDifficulty();
  QLayout* BuildStartPosition();
  void ChangeClass(CharacterClass char_class);
  void ChangeDifficulty(DifficultyOption option);
  void HoverClass(CharacterClass char_class);
  // Every picture in its resting state: selected for the record's class, normal otherwise.
  void ShowRestingPictures();
  // Shows the option the difficulty flag holds; Normal for an unrecognised flag.
  void ShowDifficulty();

  QLineEdit* name_box_;
  QLabel* class_name_;
  std::array<ClassPictureLabel*, 5> pictures_{};
  std::array<QRadioButton*, 4> difficulty_{};
};

}  // namespace kestrava
