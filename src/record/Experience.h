#pragma once

#include <string>

namespace kestrava {

inline constexpr int kMaxLevel = 99;

// The highest experience of a level as decimal text; empty outside 1..99.
std::string LevelExperience(int level);
// The level an experience value belongs to, 1..99.
int LevelForExperience(double experience);

}  // namespace kestrava
