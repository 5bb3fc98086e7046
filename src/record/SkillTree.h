#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "base/OneBased.h"

namespace kestrava {

// A class's three skill trees, in the order of the Skills page's columns, left to right.
enum class SkillTree : std::uint8_t { kFirst, kSecond, kThird };

inline constexpr std::array<SkillTree, 3> kSkillTrees{SkillTree::kFirst, SkillTree::kSecond,
                                                      SkillTree::kThird};

// The command line and the boxes' names count the trees 1 (left) to 3; nothing for another number.
constexpr std::optional<SkillTree> SkillTreeNumbered(int number) {
  if (number < 1 || number > static_cast<int>(kSkillTrees.size())) return std::nullopt;
  return kSkillTrees[ZeroBased(number)];
}

// The tree's number as SkillTreeNumbered reads it.
constexpr int SkillTreeNumber(SkillTree tree) { return static_cast<int>(tree) + 1; }

}  // namespace kestrava
