#include <gtest/gtest.h>

#include <string>

#include "record/Experience.h"

namespace kestrava {
namespace {

TEST(LevelExperience, GivesTheLeastExperienceOfTheLevel) {
  const std::pair<int, const char*> cases[] = {
      {1, "0"},       {2, "500"},         {3, "1500"}, {10, "57715"}, {20, "537513"},
      {21, "671891"}, {99, "3520485254"}, {0, ""},     {100, ""},     {-1, ""},
  };
  for (const auto& [level, text] : cases) EXPECT_EQ(LevelExperience(level), text) << level;
  EXPECT_EQ(LevelExperience(kMaxLevel), std::to_string(kMaxExperience));
}

TEST(LevelForExperience, IsTheLastLevelTheExperienceReaches) {
  const std::pair<double, int> cases[] = {
      {-5, 1},          {0, 1},           {499, 1},         {500, 2},         {1499, 2},
      {1500, 3},        {671890, 20},     {671891, 21},     {3520485253, 98}, {3520485254, 99},
      {3520485255, 99}, {4294967295, 99}, {4294967296, 99}, {1e12, 99},
  };
  for (const auto& [experience, level] : cases) {
    EXPECT_EQ(LevelForExperience(experience), level) << experience;
  }
}

TEST(LevelForExperience, InvertsLevelExperience) {
  double previous = -1;
  for (int level = 1; level <= kMaxLevel; ++level) {
    const double least = std::stod(LevelExperience(level));
    EXPECT_GT(least, previous) << level;
    EXPECT_EQ(LevelForExperience(least), level);
    if (level > 1) {
      EXPECT_EQ(LevelForExperience(least - 1), level - 1);
    }
    previous = least;
  }
}

}  // namespace
}  // namespace kestrava
