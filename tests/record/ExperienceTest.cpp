#include <gtest/gtest.h>

#include <cstdint>
#include <optional>

#include "record/Experience.h"

namespace kestrava {
namespace {

TEST(LevelExperience, GivesTheLeastExperienceOfTheLevel) {
  const std::pair<int, std::optional<std::uint32_t>> cases[] = {
      {1, 0},       {2, 500},         {3, 1500},         {10, 57715},         {20, 537513},
      {21, 671891}, {99, 3520485254}, {0, std::nullopt}, {100, std::nullopt}, {-1, std::nullopt},
  };
  for (const auto& [level, least] : cases) EXPECT_EQ(LevelExperience(level), least) << level;
  EXPECT_EQ(LevelExperience(kMaxLevel), kMaxExperience);
}

TEST(LevelForExperience, IsTheLastLevelTheExperienceReaches) {
  const std::pair<std::uint32_t, int> cases[] = {
      {0, 1},           {499, 1},         {500, 2},         {1499, 2},
      {1500, 3},        {671890, 20},     {671891, 21},     {3520485253, 98},
      {3520485254, 99}, {3520485255, 99}, {4294967295, 99},
  };
  for (const auto& [experience, level] : cases) {
    EXPECT_EQ(LevelForExperience(experience), level) << experience;
  }
}

TEST(LevelForExperience, InvertsLevelExperience) {
  std::optional<std::uint32_t> previous;
  for (int level = 1; level <= kMaxLevel; ++level) {
    const std::optional<std::uint32_t> least = LevelExperience(level);
    ASSERT_TRUE(least) << level;
    if (previous) {
      EXPECT_GT(*least, *previous) << level;
    }
    EXPECT_EQ(LevelForExperience(*least), level);
    if (level > 1) {
      EXPECT_EQ(LevelForExperience(*least - 1), level - 1);
    }
    previous = least;
  }
}

}  // namespace
}  // namespace kestrava
