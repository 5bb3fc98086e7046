#pragma once

#include <array>

#include "pages/Page.h"
#include "record/Waypoints.h"

class QCheckBox;
class QLayout;
class QPushButton;
class QRadioButton;

namespace kestrava {

// The fourth page: the 30 waypoints of one difficulty at a time. A box stores the difficulty's
// flags when the focus leaves it; the buttons tick and store at once.
class WaypointsPage final : public Page {
  Q_OBJECT

 public:
  explicit WaypointsPage(CharacterSession& session, Notices& notices, QWidget* parent = nullptr);

  void ShowRecord() override;

 private:
  // The title and difficulty options; the four act columns of boxes; the buttons.
  QLayout* BuildHeader();
  QLayout* BuildActs();
  QLayout* BuildButtons();
  // 1 Normal, 2 Nightmare or 3 Hell, as the options stand.
  Difficulty ShownDifficulty() const;
  // Shows the difficulty's flags; nothing is written.
  void ShowDifficulty(Difficulty difficulty);
  WaypointFlags Shown() const;
  void Show(const WaypointFlags& flags);
  void Store(const WaypointFlags& flags);

  std::array<QRadioButton*, 3> options_{};
  std::array<QCheckBox*, kWaypointCount> boxes_{};
  QPushButton* whole_difficulty_;
};

}  // namespace kestrava
