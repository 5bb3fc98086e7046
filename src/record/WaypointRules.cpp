#include "record/WaypointRules.h"

#include "base/OneBased.h"
#include "record/Record.h"

namespace kestrava {

bool StoreWaypointFlags(SaveImage& image, Difficulty difficulty, const WaypointFlags& flags) {
  return StoreWaypoints(image, difficulty, flags);
}

std::optional<std::string> CommitWaypoints(SaveImage& image, Difficulty difficulty,
                                           const WaypointFlags& flags) {
  if (StoreWaypointFlags(image, difficulty, flags)) return std::nullopt;
  return std::string(kFieldBeyondFile);
}

WaypointFlags TickAll(const WaypointFlags& flags) {
  WaypointFlags ticked = flags;
  ticked.fill(true);
  return ticked;
}

WaypointFlags TickAct(const WaypointFlags& flags, int act) {
  WaypointFlags ticked = flags;
  if (act < 1 || act > static_cast<int>(kWaypointActs.size())) return ticked;
  const WaypointAct& range = kWaypointActs[ZeroBased(act)];
  for (int number = range.first; number <= range.last; ++number) {
    ticked[ZeroBased(number)] = true;
  }
  return ticked;
}

}  // namespace kestrava
