#pragma once

#include <array>

#include "pages/Page.h"
#include "record/Waypoints.h"

class QCheckBox;
class QPushButton;
class QRadioButton;

namespace kestrava {

// The fourth page: the 30 waypoints of one difficulty at a time. A box stores the difficulty's
// flags when the focus leaves it; the buttons tick and store at once.
class WaypointsPage final : public Page {
  Q_OBJECT

 public:
  explicit WaypointsPage(Record& record, Notices& notices, QWidget* parent = nullptr);

  void Load() override;

 private:
  void ChooseDifficulty(int difficulty);
  // Shows the difficulty's flags; nothing is written.
  void ShowDifficulty(int difficulty);
  WaypointFlags Shown() const;
  void Show(const WaypointFlags& flags);
  void Store(const WaypointFlags& flags);

  std::array<QRadioButton*, 3> options_{};
  std::array<QCheckBox*, kWaypointCount> boxes_{};
  QPushButton* whole_difficulty_;
  // The difficulty whose flags the boxes show. It follows the options, but a box edit still
  // waiting for its store belongs to this one even while a new option is being chosen.
  int shown_difficulty_ = 1;
};

}  // namespace kestrava
