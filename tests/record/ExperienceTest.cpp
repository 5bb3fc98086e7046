#include <gtest/gtest.h>

#include <string>

#include "record/Experience.h"

namespace kestrava {
namespace {

TEST(LevelExperience, GivesTheTableValueInsideOneToNinetyNine) {
  const std::pair<int, const char*> cases[] = {
      {1, "500"},         {2, "1500"}, {10, "72144"}, {50, "51767302"}, {98, "3520485254"},
      {99, "3837739017"}, {0, ""},     {100, ""},     {-1, ""},
  };
  for (const auto& [level, text] : cases) EXPECT_EQ(LevelExperience(level), text) << level;
}

TEST(LevelForExperience, UsesTheTablesUpperBounds) {
  const std::pair<double, int> cases[] = {
      {-5, 1},          {0, 1},           {499, 1},         {500, 1},         {501, 2},
      {1500, 2},        {1501, 3},        {72144, 10},      {72145, 11},      {3520485254, 98},
      {3520485255, 99}, {3837739016, 99}, {3837739017, 99}, {4294967295, 99}, {1e12, 99},
  };
  for (const auto& [experience, level] : cases) {
    EXPECT_EQ(LevelForExperience(experience), level) << experience;
  }
}

TEST(LevelForExperience, InvertsLevelExperience) {
  double previous = 0;
  for (int level = 1; level <= kMaxLevel; ++level) {
    const double top = std::stod(LevelExperience(level));
    EXPECT_GT(top, previous) << level;
    EXPECT_EQ(LevelForExperience(top), level);
    if (level > 1) {
      EXPECT_EQ(LevelForExperience(previous + 1), level);
    }
    previous = top;
  }
}

}  // namespace
}  // namespace kestrava
