#include <gtest/gtest.h>

#include <set>
#include <string>

#include "record/Attributes.h"
#include "record/Skills.h"

namespace kestrava {
namespace {

struct SkillCase {
  CharacterClass char_class;
  int tree;
  int slot;
  const char* name;
  int pos;
};

TEST(SkillTable, NamesAndPositionsAsTheGameLaysThemOut) {
  const SkillCase cases[] = {
      {CharacterClass::kAmazon, 1, 0, "Javelin and Spear Skills", 0},
      {CharacterClass::kAmazon, 1, 1, "Jab", 636},
      {CharacterClass::kAmazon, 2, 3, "Critical Stike", 635},
      {CharacterClass::kAmazon, 2, 4, "Slow missiles", 643},
      {CharacterClass::kAmazon, 3, 1, "Magic Arrow", 632},
      {CharacterClass::kAmazon, 3, 8, "Immolation Arrow", 653},
      {CharacterClass::kAmazon, 3, 9, "Strafe", 652},
      {CharacterClass::kAmazon, 1, 10, "Lightning Fury", 661},
      {CharacterClass::kSorceress, 1, 0, "Cold Spells", 0},
      {CharacterClass::kSorceress, 2, 1, "Charged Bolt", 634},
      {CharacterClass::kSorceress, 3, 2, "Warmth", 633},
      {CharacterClass::kSorceress, 3, 1, "Fire Bolt", 632},
      {CharacterClass::kSorceress, 2, 2, "Telekinesis", 639},
      {CharacterClass::kSorceress, 3, 10, "Hydra", 658},
      {CharacterClass::kNecromancer, 1, 5, "Skeltal Mage", 646},
      {CharacterClass::kNecromancer, 1, 2, "Skeleton Mastery", 635},
      {CharacterClass::kNecromancer, 2, 1, "Teeth", 633},
      {CharacterClass::kNecromancer, 3, 9, "Decrepify", 653},
      {CharacterClass::kPaladin, 3, 0, "Combat Skills", 0},
      {CharacterClass::kPaladin, 1, 5, "Defiance", 640},
      {CharacterClass::kPaladin, 3, 3, "Smite", 633},
      {CharacterClass::kPaladin, 2, 10, "Conviction", 659},
      {CharacterClass::kBarbarian, 3, 0, "Combat Skills", 0},
      {CharacterClass::kBarbarian, 3, 6, "Leap Atack", 649},
      {CharacterClass::kBarbarian, 1, 2, "Find Health Potion", 637},
      {CharacterClass::kBarbarian, 1, 4, "Taunt", 643},
      {CharacterClass::kBarbarian, 2, 9, "Iron Skin", 651},
      {CharacterClass::kBarbarian, 3, 10, "Berserk", 658},
  };
  for (const SkillCase& c : cases) {
    EXPECT_EQ(SkillName(c.char_class, c.tree, c.slot), c.name);
    EXPECT_EQ(SkillPos(c.char_class, c.tree, c.slot), c.pos) << c.name;
  }
}

TEST(SkillTable, OutsideTheTablesIsEmpty) {
  const struct {
    CharacterClass char_class;
    int tree;
    int slot;
  } cases[] = {{CharacterClass::kAmazon, 1, 11}, {CharacterClass::kAmazon, 1, -1},
               {CharacterClass::kAmazon, 0, 1},  {CharacterClass::kAmazon, 4, 1},
               {CharacterClass::kUnknown, 1, 1}, {ClassOfCode(-1), 1, 1},
               {CharacterClass::kUnknown, 1, 0}, {CharacterClass::kNecromancer, 0, 0}};
  for (const auto& c : cases) {
    const std::string label = std::string(ClassName(c.char_class)) + " " + std::to_string(c.tree) +
                              "." + std::to_string(c.slot);
    EXPECT_TRUE(SkillName(c.char_class, c.tree, c.slot).empty()) << label;
    EXPECT_EQ(SkillPos(c.char_class, c.tree, c.slot), 0) << label;
  }
}

TEST(SkillTable, EachClassOwnsEveryByteOfTheBlockOnce) {
  for (const CharacterClass char_class : kClasses) {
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
    EXPECT_EQ(positions, block) << ClassName(char_class);
    EXPECT_EQ(names.size(), 30u) << ClassName(char_class);
    EXPECT_FALSE(names.contains("")) << ClassName(char_class);
  }
}

TEST(SkillBytePos, ShiftsByEveryAbsentOptionalField) {
  struct Case {
    StatPresence presence;
    CharacterClass char_class;
    int tree;
    int slot;
    BytePos pos;
  };
  const Case cases[] = {
      {{true, true, true, true, true}, CharacterClass::kAmazon, 3, 1, 632},
      {{false, true, true, false, true}, CharacterClass::kAmazon, 3, 1, 624},
      {{false, false, false, false, false}, CharacterClass::kAmazon, 3, 1, 612},
      {{true, true, true, true, false}, CharacterClass::kBarbarian, 1, 10, 657},
      {{true, true, false, true, true}, CharacterClass::kSorceress, 2, 1, 630},
      {{true, true, true, true, true}, CharacterClass::kAmazon, 3, 0, 0},
      {{false, false, false, false, false}, CharacterClass::kAmazon, 3, 0, 0},
      {{true, true, true, true, true}, CharacterClass::kUnknown, 1, 1, 0},
      {{false, false, false, false, false}, CharacterClass::kUnknown, 1, 1, 0},
  };
  for (const Case& c : cases) {
    Record record;
    record.char_class = c.char_class;
    record.stat_presence = c.presence;
    EXPECT_EQ(SkillBytePos(record, c.tree, c.slot), c.pos)
        << ClassName(c.char_class) << " " << c.tree << " " << c.slot;
  }
}

}  // namespace
}  // namespace kestrava
