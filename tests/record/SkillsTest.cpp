#include <gtest/gtest.h>

#include <set>
#include <string>

#include "record/Attributes.h"
#include "record/Skills.h"

namespace kestrava {
namespace {

struct SkillCase {
  int char_class;
  int tree;
  int slot;
  const char* name;
  int pos;
};

TEST(SkillTable, NamesAndPositionsAsTheGameLaysThemOut) {
  const SkillCase cases[] = {
      {0, 1, 0, "Javelin and Spear Skills", 0},
      {0, 1, 1, "Jab", 636},
      {0, 2, 3, "Critical Stike", 635},
      {0, 2, 4, "Slow missiles", 643},
      {0, 3, 1, "Magic Arrow", 632},
      {0, 3, 8, "Immolation Arrow", 653},
      {0, 3, 9, "Strafe", 652},
      {0, 1, 10, "Lightning Fury", 661},
      {1, 1, 0, "Cold Spells", 0},
      {1, 2, 1, "Charged Bolt", 634},
      {1, 3, 2, "Warmth", 633},
      {1, 3, 1, "Fire Bolt", 632},
      {1, 2, 2, "Telekinesis", 639},
      {1, 3, 10, "Hydra", 658},
      {2, 1, 5, "Skeltal Mage", 646},
      {2, 1, 2, "Skeleton Mastery", 635},
      {2, 2, 1, "Teeth", 633},
      {2, 3, 9, "Decrepify", 653},
      {3, 3, 0, "Combat Skills", 0},
      {3, 1, 5, "Defiance", 640},
      {3, 3, 3, "Smite", 633},
      {3, 2, 10, "Conviction", 659},
      {4, 3, 0, "Combat Skills", 0},
      {4, 3, 6, "Leap Atack", 649},
      {4, 1, 2, "Find Health Potion", 637},
      {4, 1, 4, "Taunt", 643},
      {4, 2, 9, "Iron Skin", 651},
      {4, 3, 10, "Berserk", 658},
  };
  for (const SkillCase& c : cases) {
    EXPECT_EQ(SkillName(c.char_class, c.tree, c.slot), c.name);
    EXPECT_EQ(SkillPos(c.char_class, c.tree, c.slot), c.pos) << c.name;
  }
}

TEST(SkillTable, OutsideTheTablesIsEmpty) {
  const int cases[][3] = {{0, 1, 11}, {0, 1, -1}, {0, 0, 1}, {0, 4, 1},
                          {5, 1, 1},  {-1, 1, 1}, {5, 1, 0}, {2, 0, 0}};
  for (const auto& c : cases) {
    EXPECT_TRUE(SkillName(c[0], c[1], c[2]).empty()) << c[0] << c[1] << c[2];
    EXPECT_EQ(SkillPos(c[0], c[1], c[2]), 0) << c[0] << c[1] << c[2];
  }
}

TEST(SkillTable, EachClassOwnsEveryByteOfTheBlockOnce) {
  for (int char_class = 0; char_class <= 4; ++char_class) {
    std::multiset<int> positions;
    std::set<std::string_view> names;
    for (int tree = 1; tree <= kSkillTrees; ++tree) {
      EXPECT_FALSE(SkillName(char_class, tree, 0).empty());
      EXPECT_EQ(SkillPos(char_class, tree, 0), 0);
      for (int slot = 1; slot <= kSkillsPerTree; ++slot) {
        positions.insert(SkillPos(char_class, tree, slot));
        names.insert(SkillName(char_class, tree, slot));
      }
    }
    std::multiset<int> block;
    for (int pos = 632; pos <= 661; ++pos) block.insert(pos);
    EXPECT_EQ(positions, block) << "class " << char_class;
    EXPECT_EQ(names.size(), 30u) << "class " << char_class;
    EXPECT_FALSE(names.contains("")) << "class " << char_class;
  }
}

TEST(SkillBytePos, ShiftsByEveryAbsentOptionalField) {
  struct Case {
    StatPresence presence;
    int char_class;
    int tree;
    int slot;
    BytePos pos;
  };
  const Case cases[] = {
      {{true, true, true, true, true}, 0, 3, 1, 632},
      {{false, true, true, false, true}, 0, 3, 1, 624},
      {{false, false, false, false, false}, 0, 3, 1, 612},
      {{true, true, true, true, false}, 4, 1, 10, 657},
      {{true, true, false, true, true}, 1, 2, 1, 630},
      {{true, true, true, true, true}, 0, 3, 0, 0},
      {{false, false, false, false, false}, 0, 3, 0, 0},
      {{true, true, true, true, true}, kNoClass, 1, 1, 0},
      {{false, false, false, false, false}, kNoClass, 1, 1, 0},
  };
  for (const Case& c : cases) {
    Record record;
    record.char_class = c.char_class;
    record.stat_presence = c.presence;
    EXPECT_EQ(SkillBytePos(record, c.tree, c.slot), c.pos)
        << c.char_class << " " << c.tree << " " << c.slot;
  }
}

}  // namespace
}  // namespace kestrava
