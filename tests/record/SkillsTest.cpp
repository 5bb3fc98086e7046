#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <string>
#include <utility>

#include "record/Attributes.h"
#include "record/Skills.h"

namespace kestrava {
namespace {

struct SkillCase {
  CharacterClass char_class;
  SkillTree tree;
  int slot;
  const char* name;
  int pos;
};

TEST(SkillTable, NamesAndPositionsAsTheGameLaysThemOut) {
  const SkillCase cases[] = {
      {CharacterClass::kAmazon, SkillTree::kFirst, 0, "Javelin and Spear Skills", 0},
      {CharacterClass::kAmazon, SkillTree::kFirst, 1, "Jab", 636},
      {CharacterClass::kAmazon, SkillTree::kSecond, 3, "Critical Stike", 635},
      {CharacterClass::kAmazon, SkillTree::kSecond, 4, "Slow missiles", 643},
      {CharacterClass::kAmazon, SkillTree::kThird, 1, "Magic Arrow", 632},
      {CharacterClass::kAmazon, SkillTree::kThird, 8, "Immolation Arrow", 653},
      {CharacterClass::kAmazon, SkillTree::kThird, 9, "Strafe", 652},
      {CharacterClass::kAmazon, SkillTree::kFirst, 10, "Lightning Fury", 661},
      {CharacterClass::kSorceress, SkillTree::kFirst, 0, "Cold Spells", 0},
      {CharacterClass::kSorceress, SkillTree::kSecond, 1, "Charged Bolt", 634},
      {CharacterClass::kSorceress, SkillTree::kThird, 2, "Warmth", 633},
      {CharacterClass::kSorceress, SkillTree::kThird, 1, "Fire Bolt", 632},
      {CharacterClass::kSorceress, SkillTree::kSecond, 2, "Telekinesis", 639},
      {CharacterClass::kSorceress, SkillTree::kThird, 10, "Hydra", 658},
      {CharacterClass::kNecromancer, SkillTree::kFirst, 5, "Skeltal Mage", 646},
      {CharacterClass::kNecromancer, SkillTree::kFirst, 2, "Skeleton Mastery", 635},
      {CharacterClass::kNecromancer, SkillTree::kSecond, 1, "Teeth", 633},
      {CharacterClass::kNecromancer, SkillTree::kThird, 9, "Decrepify", 653},
      {CharacterClass::kPaladin, SkillTree::kThird, 0, "Combat Skills", 0},
      {CharacterClass::kPaladin, SkillTree::kFirst, 5, "Defiance", 640},
      {CharacterClass::kPaladin, SkillTree::kThird, 3, "Smite", 633},
      {CharacterClass::kPaladin, SkillTree::kSecond, 10, "Conviction", 659},
      {CharacterClass::kBarbarian, SkillTree::kThird, 0, "Combat Skills", 0},
      {CharacterClass::kBarbarian, SkillTree::kThird, 6, "Leap Atack", 649},
      {CharacterClass::kBarbarian, SkillTree::kFirst, 2, "Find Health Potion", 637},
      {CharacterClass::kBarbarian, SkillTree::kFirst, 4, "Taunt", 643},
      {CharacterClass::kBarbarian, SkillTree::kSecond, 9, "Iron Skin", 651},
      {CharacterClass::kBarbarian, SkillTree::kThird, 10, "Berserk", 658},
  };
  for (const SkillCase& c : cases) {
    EXPECT_EQ(SkillName(c.char_class, c.tree, c.slot), c.name);
    EXPECT_EQ(SkillPos(c.char_class, c.tree, c.slot), c.pos) << c.name;
  }
}

TEST(SkillTable, OutsideTheTablesIsEmpty) {
  const struct {
    CharacterClass char_class;
    SkillTree tree;
    int slot;
  } cases[] = {{CharacterClass::kAmazon, SkillTree::kFirst, 11},
               {CharacterClass::kAmazon, SkillTree::kFirst, -1},
               {CharacterClass::kAmazon, static_cast<SkillTree>(3), 1},
               {CharacterClass::kAmazon, static_cast<SkillTree>(255), 1},
               {CharacterClass::kUnknown, SkillTree::kFirst, 1},
               {ClassOfCode(-1), SkillTree::kFirst, 1},
               {CharacterClass::kUnknown, SkillTree::kFirst, 0},
               {CharacterClass::kNecromancer, static_cast<SkillTree>(3), 0}};
  for (const auto& c : cases) {
    const std::string label = std::string(ClassName(c.char_class)) + " " +
                              std::to_string(static_cast<int>(c.tree)) + "." +
                              std::to_string(c.slot);
    EXPECT_TRUE(SkillName(c.char_class, c.tree, c.slot).empty()) << label;
    EXPECT_EQ(SkillPos(c.char_class, c.tree, c.slot), 0) << label;
  }
}

// The command line's numbers 1..3 name the trees left to right, and each tree's number reads back.
TEST(SkillTreeNumbered, OneToThreeLeftToRightAndNothingElse) {
  const std::pair<int, std::optional<SkillTree>> cases[] = {
      {1, SkillTree::kFirst}, {2, SkillTree::kSecond}, {3, SkillTree::kThird},
      {0, std::nullopt},      {4, std::nullopt},       {-1, std::nullopt}};
  for (const auto& [number, tree] : cases) {
    EXPECT_EQ(SkillTreeNumbered(number), tree) << number;
    if (tree) {
      EXPECT_EQ(SkillTreeNumber(*tree), number);
    }
  }
}

TEST(SkillTable, EachClassOwnsEveryByteOfTheBlockOnce) {
  for (const CharacterClass char_class : kClasses) {
    std::multiset<int> positions;
    std::set<std::string_view> names;
    for (const SkillTree tree : kSkillTrees) {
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
    SkillTree tree;
    int slot;
    BytePos pos;
  };
  const Case cases[] = {
      {{true, true, true, true, true}, CharacterClass::kAmazon, SkillTree::kThird, 1, 632},
      {{false, true, true, false, true}, CharacterClass::kAmazon, SkillTree::kThird, 1, 624},
      {{false, false, false, false, false}, CharacterClass::kAmazon, SkillTree::kThird, 1, 612},
      {{true, true, true, true, false}, CharacterClass::kBarbarian, SkillTree::kFirst, 10, 657},
      {{true, true, false, true, true}, CharacterClass::kSorceress, SkillTree::kSecond, 1, 630},
      {{true, true, true, true, true}, CharacterClass::kAmazon, SkillTree::kThird, 0, 0},
      {{false, false, false, false, false}, CharacterClass::kAmazon, SkillTree::kThird, 0, 0},
      {{true, true, true, true, true}, CharacterClass::kUnknown, SkillTree::kFirst, 1, 0},
      {{false, false, false, false, false}, CharacterClass::kUnknown, SkillTree::kFirst, 1, 0},
  };
  for (const Case& c : cases) {
    Record record;
    record.char_class = c.char_class;
    record.stat_presence = c.presence;
    EXPECT_EQ(SkillBytePos(record, c.tree, c.slot), c.pos)
        << ClassName(c.char_class) << " " << SkillTreeNumber(c.tree) << " " << c.slot;
  }
}

}  // namespace
}  // namespace kestrava
