#pragma once

#include <array>

#include "pages/Page.h"

class QCheckBox;
class QLabel;
class QLayout;
class QPushButton;

namespace kestrava {

class PictureLabel;

// Quest editing laid out for the four acts. Only the act selector and the "enable all" gesture
// act; nothing on this page reads or writes the save.
class QuestsPage final : public Page {
  Q_OBJECT

 public:
  explicit QuestsPage(CharacterSession& session, Notices& notices, QWidget* parent = nullptr);

  // A click on the picture of act (0..3): shows its quests if its box is ticked.
  void SelectAct(int act);
  // A double click on "Enabled:": ticks every act's box.
  void EnableAllActs();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QWidget* MakeActSelector();
  QWidget* MakeQuestGrid();
  // The three columns under the heading: the quest shown with its grid and legend; its status
  // and difficulty; its stages and the cheating buttons.
  QLayout* MakeQuestsColumn();
  QLayout* MakeStatusColumn();
  QLayout* MakeStageColumn();

  std::array<PictureLabel*, 4> acts_{};
  std::array<QCheckBox*, 4> act_enabled_{};
  std::array<QFrame*, 6> quest_frames_{};
  std::array<PictureLabel*, 6> quests_{};
  QLabel* enabled_caption_ = nullptr;
  QLabel* act_number_ = nullptr;
  QPushButton* complete_act_ = nullptr;
};

}  // namespace kestrava
