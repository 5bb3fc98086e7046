#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "base/Index.h"
#include "base/OneBased.h"

namespace kestrava {

// The game's three difficulties; each keeps waypoints of its own.
enum class Difficulty : std::uint8_t { kNormal, kNightmare, kHell };

inline constexpr std::array<Difficulty, 3> kDifficulties{Difficulty::kNormal,
                                                         Difficulty::kNightmare, Difficulty::kHell};

// "Normal", "Nightmare", "Hell".
constexpr std::string_view DifficultyName(Difficulty difficulty) {
  constexpr std::array<std::string_view, 3> kNames{"Normal", "Nightmare", "Hell"};
  // Empty for a value no enumerator has, which only a cast can make.
  return Index(difficulty) < kNames.size() ? kNames[Index(difficulty)] : std::string_view();
}

// The command line counts the difficulties 1 (Normal) to 3 (Hell); nothing for another number.
constexpr std::optional<Difficulty> DifficultyNumbered(int number) {
  if (number < 1 || number > static_cast<int>(kDifficulties.size())) return std::nullopt;
  return kDifficulties[ZeroBased(number)];
}

// What the difficulty flag allows, as the Character page's four options show it: Normal only,
// up to Nightmare, or Hell with one of its two sets of titles.
enum class DifficultyOption : std::uint8_t { kNormal, kNightmare, kHellLord, kHellBaron };

inline constexpr std::array<DifficultyOption, 4> kDifficultyOptions{
    DifficultyOption::kNormal, DifficultyOption::kNightmare, DifficultyOption::kHellLord,
    DifficultyOption::kHellBaron};

}  // namespace kestrava
