#pragma once

#include <cstdint>
#include <optional>

namespace kestrava {

inline constexpr int kMaxLevel = 99;
// The game's most experience: the least of level 99, beyond which it never counts.
inline constexpr std::uint32_t kMaxExperience = 3520485254;

// The least experience of a level (level 1: 0, level 2: 500, ...); none outside 1..99.
std::optional<std::uint32_t> LevelExperience(int level);
// The level an experience value belongs to, 1..99: the greatest level whose least experience it
// reaches (499 is level 1, 500 level 2).
int LevelForExperience(std::uint32_t experience);

}  // namespace kestrava
