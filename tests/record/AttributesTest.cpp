#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "RecordTestSupport.h"
#include "base/Index.h"
#include "record/Attributes.h"

namespace kestrava {
namespace {

using fixtures::BuildFixture;
using fixtures::FixtureSpec;
using testing::At;
using testing::LoadRecord;
using testing::PatternBytes;
using testing::RecordingNotices;

constexpr StatPresence kAllPresent{true, true, true, true, true};
constexpr StatPresence kNonePresent{};
constexpr StatPresence kNoNewSkills{false, true, true, true, true};
constexpr StatPresence kNoNewPoints{false, false, true, true, true};
constexpr StatPresence kNoExperience{true, true, false, true, true};
constexpr StatPresence kNoGold{true, true, true, false, false};

// A fixture whose optional fields are stored exactly where presence says so.
FixtureSpec SpecWith(const StatPresence& presence) {
  FixtureSpec spec;
  if (presence[OptionalField::kNewSkills]) spec.new_skills = 7;
  if (presence[OptionalField::kNewStats]) spec.new_stats = 11;
  if (presence[OptionalField::kExperience]) spec.experience = 123456;
  if (presence[OptionalField::kGold]) spec.gold = 0xA1A2A3A4;
  if (presence[OptionalField::kStashGold]) spec.stash_gold = 0xB1B2B3B4;
  return spec;
}

TEST(ReadStatPresence, ReadsOnlyTheFivePresenceBits) {
  struct Case {
    int byte563;
    int byte564;
    StatPresence expected;
  };
  const Case cases[] = {
      {0x00, 0x00, kNonePresent},
      {0xCF, 0x1F, kNonePresent},  // every other bit set
      {0x30, 0xE0, kAllPresent},
      {0x20, 0x00, {true, false, false, false, false}},
      {0x10, 0x00, {false, true, false, false, false}},
      {0x00, 0x20, {false, false, true, false, false}},
      {0x00, 0x40, {false, false, false, true, false}},
      {0x00, 0x80, {false, false, false, false, true}},
  };
  for (const Case& c : cases) {
    Record record;
    record.image.Assign(PatternBytes(700));
    record.image.SetByte(kPresencePos1, c.byte563);
    record.image.SetByte(kPresencePos2, c.byte564);
    ReadStatPresence(record);
    EXPECT_EQ(record.stat_presence, c.expected) << c.byte563 << " " << c.byte564;
  }
}

TEST(StatShift, CountsAbsentFieldsUpToK) {
  struct Case {
    StatPresence presence;
    std::array<int, 5> shifts;  // up to new skills, new stats, ..., stash gold
  };
  const Case cases[] = {
      {kAllPresent, {0, 0, 0, 0, 0}},       {kNonePresent, {-4, -8, -12, -16, -20}},
      {kNoNewSkills, {-4, -4, -4, -4, -4}}, {kNoNewPoints, {-4, -8, -8, -8, -8}},
      {kNoExperience, {0, 0, -4, -4, -4}},  {kNoGold, {0, 0, 0, -4, -8}},
  };
  for (const Case& c : cases) {
    for (const OptionalField k : kOptionalFields) {
      const auto index = Index(k);
      EXPECT_EQ(StatShift(c.presence, k), c.shifts[index]) << "k " << index + 1;
    }
  }
}

TEST(OptionalFieldPos, EachFieldStartsBehindTheStoredOnesBeforeIt) {
  const std::pair<StatPresence, std::array<BytePos, 5>> cases[] = {
      {kAllPresent, {582, 586, 618, 622, 626}},  {kNonePresent, {582, 582, 610, 610, 610}},
      {kNoNewSkills, {582, 582, 614, 618, 622}}, {kNoExperience, {582, 586, 618, 618, 622}},
      {kNoGold, {582, 586, 618, 622, 622}},
  };
  for (const auto& [presence, starts] : cases) {
    for (const OptionalField k : kOptionalFields) {
      EXPECT_EQ(OptionalFieldPos(presence, k), starts[Index(k)]) << "k " << static_cast<int>(k) + 1;
    }
  }
}

TEST(AttributePos, FollowsThePresenceFlags) {
  struct Case {
    StatPresence presence;
    Attribute field;
    BytePos pos;
  };
  const Case cases[] = {
      {kAllPresent, Attribute::kStrength, 566},
      {kAllPresent, Attribute::kEnergy, 570},
      {kAllPresent, Attribute::kDexterity, 574},
      {kAllPresent, Attribute::kVitality, 578},
      {kAllPresent, Attribute::kNewSkills, 582},
      {kAllPresent, Attribute::kNewStats, 586},
      {kAllPresent, Attribute::kMaxLife, 591},
      {kAllPresent, Attribute::kLife, 595},
      {kAllPresent, Attribute::kMaxMana, 599},
      {kAllPresent, Attribute::kMana, 603},
      {kAllPresent, Attribute::kMaxStamina, 607},
      {kAllPresent, Attribute::kStamina, 611},
      {kAllPresent, Attribute::kLevel, 614},
      {kAllPresent, Attribute::kExperience, 618},
      {kNoNewSkills, Attribute::kNewStats, 582},
      {kNoNewSkills, Attribute::kMaxLife, 587},
      {kNoNewSkills, Attribute::kLevel, 610},
      {kNoNewSkills, Attribute::kExperience, 614},
      {kNoNewPoints, Attribute::kMaxLife, 583},
      {kNoNewPoints, Attribute::kLevel, 606},
      {kNoNewPoints, Attribute::kExperience, 610},
      {kNoNewPoints, Attribute::kStrength, 566},
      {kNoExperience, Attribute::kLevel, 614},
      {kNoExperience, Attribute::kMaxStamina, 607},
      {kNonePresent, Attribute::kVitality, 578},
      {kNonePresent, Attribute::kStamina, 603},
      {kAllPresent, Attribute::kGold, 622},
      {kAllPresent, Attribute::kStashGold, 626},
      {kNoExperience, Attribute::kGold, 618},
      {kNoExperience, Attribute::kStashGold, 622},
      {kNoGold, Attribute::kGold, 622},
      {kNoGold, Attribute::kStashGold, 622},
      {kNonePresent, Attribute::kGold, 610},
      {kNonePresent, Attribute::kStashGold, 610},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(AttributePos(c.presence, c.field), c.pos) << static_cast<int>(c.field);
  }
}

TEST(AttributeWidth, LifeAndManaThreeStaminaTwoLevelOne) {
  const std::pair<Attribute, int> cases[] = {
      {Attribute::kStrength, 4}, {Attribute::kNewSkills, 4},  {Attribute::kExperience, 4},
      {Attribute::kMaxLife, 3},  {Attribute::kLife, 3},       {Attribute::kMaxMana, 3},
      {Attribute::kMana, 3},     {Attribute::kMaxStamina, 2}, {Attribute::kStamina, 2},
      {Attribute::kLevel, 1},    {Attribute::kGold, 4},       {Attribute::kStashGold, 4},
  };
  for (const auto& [field, width] : cases) {
    EXPECT_EQ(AttributeWidth(field), width) << static_cast<int>(field);
  }
}

// Every byte outside first..last equals the one before; positions are 1-based.
void ExpectOnlyChanged(const std::vector<std::uint8_t>& before, const SaveImage& after,
                       BytePos first, BytePos last, const std::string& label) {
  ASSERT_EQ(after.Size(), static_cast<int>(before.size())) << label;
  for (BytePos pos = 1; pos <= after.Size(); ++pos) {
    if (pos < first || pos > last) {
      EXPECT_EQ(after.GetByte(pos), At(before, pos)) << label << " @" << pos;
    }
  }
}

struct WriteCase {
  const char* label;
  StatPresence presence;
  Attribute field;
  std::uint32_t value;
  BytePos pos;             // where the written bytes start
  std::vector<int> bytes;  // what they become; empty when the write is refused
  std::vector<std::string> messages;
};

TEST(SetAttribute, WritesOnlyTheFieldsWindow) {
  const WriteCase cases[] = {
      {"strength", kAllPresent, Attribute::kStrength, 50, 566, {0x32, 0, 0, 0}, {}},
      {"vitality max",
       kNonePresent,
       Attribute::kVitality,
       4294967295,
       578,
       {0xFF, 0xFF, 0xFF, 0xFF},
       {}},
      {"max life 30", kAllPresent, Attribute::kMaxLife, 30, 591, {0x1E, 0, 0}, {}},
      {"max life shifted", kNoNewSkills, Attribute::kMaxLife, 300, 587, {0x2C, 0x01, 0}, {}},
      {"life widest", kAllPresent, Attribute::kLife, 16777215, 595, {0xFF, 0xFF, 0xFF}, {}},
      {"mana", kNoNewPoints, Attribute::kMana, 200, 595, {0xC8, 0, 0}, {}},
      {"max stamina 45", kAllPresent, Attribute::kMaxStamina, 45, 607, {0x2D, 0}, {}},
      {"stamina widest", kNoExperience, Attribute::kStamina, 65535, 611, {0xFF, 0xFF}, {}},
      {"level", kAllPresent, Attribute::kLevel, 42, 614, {42}, {}},
      {"level shifted", kNonePresent, Attribute::kLevel, 99, 606, {99}, {}},
      {"experience", kAllPresent, Attribute::kExperience, 72144, 618, {0xD0, 0x19, 0x01, 0}, {}},
      {"life too wide", kAllPresent, Attribute::kLife, 16777216, 595, {}, {"error in setlong()"}},
      {"stamina too wide",
       kAllPresent,
       Attribute::kStamina,
       65536,
       611,
       {},
       {"error in setlong()"}},
      {"level too wide", kAllPresent, Attribute::kLevel, 256, 614, {}, {"error in setlong()"}},
  };
  for (const WriteCase& c : cases) {
    FixtureSpec spec = SpecWith(c.presence);
    spec.low_byte = 0x80;
    Record record = LoadRecord(spec);
    const std::vector<std::uint8_t> before = record.image.Bytes();
    RecordingNotices notices;
    EXPECT_EQ(SetAttribute(record, c.field, c.value, notices), !c.bytes.empty()) << c.label;
    EXPECT_EQ(notices.MessageTexts(), c.messages) << c.label;
    const auto last = c.pos + static_cast<int>(c.bytes.size()) - 1;
    ExpectOnlyChanged(before, record.image, c.pos, last, c.label);
    for (std::size_t i = 0; i < c.bytes.size(); ++i) {
      EXPECT_EQ(record.image.GetByte(c.pos + static_cast<int>(i)), c.bytes[i]) << c.label;
    }
    if (!c.bytes.empty() && c.messages.empty()) {
      EXPECT_EQ(GetAttribute(record, c.field), c.value) << c.label;
    }
  }
}

TEST(SetAttribute, MaxLifeLeavesTheLowByteOfCurrentLife) {
  FixtureSpec spec = SpecWith(kAllPresent);
  spec.max_life = 70000;
  spec.life = 55;
  spec.low_byte = 0x80;
  Record record = LoadRecord(spec);
  RecordingNotices notices;
  ASSERT_TRUE(SetAttribute(record, Attribute::kMaxLife, 30, notices));
  EXPECT_EQ(record.image.GetByte(590), 0x80);  // max life's own low byte
  EXPECT_EQ(record.image.GetByte(594), 0x80);  // current life's low byte
  EXPECT_EQ(GetAttribute(record, Attribute::kMaxLife), 30);
  EXPECT_EQ(GetAttribute(record, Attribute::kLife), 55);
}

TEST(GetAttribute, LifeAndManaIgnoreTheNextField) {
  FixtureSpec spec = SpecWith(kAllPresent);
  spec.mana = 0x123456;
  spec.max_stamina = 92;
  spec.low_byte = 0x80;  // also the first byte of maximum stamina, right after current mana
  const Record record = LoadRecord(spec);
  EXPECT_EQ(record.image.GetByte(606), 0x80);
  EXPECT_EQ(GetAttribute(record, Attribute::kMana), 0x123456);
  EXPECT_EQ(GetAttribute(record, Attribute::kMaxStamina), 92);
}

TEST(LifeManaInconsistent, ComparesLifeAndManaOnly) {
  struct Case {
    std::uint32_t max_life, life, max_mana, mana, max_stamina, stamina;
    bool expected;
  };
  const Case cases[] = {
      {55, 55, 15, 15, 92, 92, false},         {50, 55, 15, 15, 92, 92, true},
      {55, 55, 10, 15, 92, 92, true},          {56, 55, 16, 15, 92, 92, false},
      {55, 55, 15, 15, 10, 92, false},         {0x10000, 0xFFFF, 0x10000, 0xFFFF, 1, 2, false},
      {0xFFFF, 0x10000, 15, 15, 92, 92, true},
  };
  for (const Case& c : cases) {
    for (const StatPresence& presence : {kAllPresent, kNonePresent}) {
      FixtureSpec spec = SpecWith(presence);
      spec.max_life = c.max_life;
      spec.life = c.life;
      spec.max_mana = c.max_mana;
      spec.mana = c.mana;
      spec.max_stamina = c.max_stamina;
      spec.stamina = c.stamina;
      spec.low_byte = 0xFF;
      EXPECT_EQ(LifeManaInconsistent(LoadRecord(spec)), c.expected)
          << c.max_life << " " << c.life << " " << c.max_mana << " " << c.mana;
    }
  }
}

struct OptionalCase {
  const char* label;
  StatPresence presence;  // before the add, after the drop
  OptionalField k;
  Attribute field;
  BytePos pos;
  BytePos presence_pos;
  int mask;
};

// Adding and dropping each optional field at the place the other flags put it.
const OptionalCase kOptionalCases[] = {
    {"new skills alone", kNonePresent, OptionalField::kNewSkills, Attribute::kNewSkills, 582, 563,
     0x20},
    {"new skills before stats",
     {false, true, true, true, true},
     OptionalField::kNewSkills,
     Attribute::kNewSkills,
     582,
     563,
     0x20},
    {"new stats, no skills", kNonePresent, OptionalField::kNewStats, Attribute::kNewStats, 582, 563,
     0x10},
    {"new stats after skills",
     {true, false, false, false, false},
     OptionalField::kNewStats,
     Attribute::kNewStats,
     586,
     563,
     0x10},
    {"experience, nothing else", kNonePresent, OptionalField::kExperience, Attribute::kExperience,
     610, 564, 0x20},
    {"experience, all else",
     {true, true, false, true, true},
     OptionalField::kExperience,
     Attribute::kExperience,
     618,
     564,
     0x20},
    {"experience, no skills",
     {false, true, false, false, true},
     OptionalField::kExperience,
     Attribute::kExperience,
     614,
     564,
     0x20},
    {"gold, nothing else", kNonePresent, OptionalField::kGold, Attribute::kGold, 610, 564, 0x40},
    {"gold between experience and stash",
     {true, true, true, false, true},
     OptionalField::kGold,
     Attribute::kGold,
     622,
     564,
     0x40},
    {"stash gold, nothing else", kNonePresent, OptionalField::kStashGold, Attribute::kStashGold,
     610, 564, 0x80},
    {"stash gold behind gold",
     {false, false, true, true, false},
     OptionalField::kStashGold,
     Attribute::kStashGold,
     618,
     564,
     0x80},
};

const std::vector<Attribute> kAlwaysStored{
    Attribute::kStrength,   Attribute::kEnergy,  Attribute::kDexterity, Attribute::kVitality,
    Attribute::kMaxLife,    Attribute::kLife,    Attribute::kMaxMana,   Attribute::kMana,
    Attribute::kMaxStamina, Attribute::kStamina, Attribute::kLevel};

TEST(AddOptionalField, InsertsTheFieldAndSetsOnlyItsBit) {
  for (const OptionalCase& c : kOptionalCases) {
    Record record = LoadRecord(SpecWith(c.presence));
    ASSERT_EQ(record.stat_presence, c.presence) << c.label;
    const Record before = record;
    RecordingNotices notices;
    ASSERT_TRUE(AddOptionalField(record, c.k, 5, notices)) << c.label;
    EXPECT_TRUE(notices.messages.empty());

    const std::vector<std::uint8_t>& old_bytes = before.image.Bytes();
    ASSERT_EQ(record.image.Size(), before.image.Size() + 4) << c.label;
    EXPECT_TRUE(record.stat_presence[c.k]) << c.label;
    EXPECT_EQ(record.image.GetByte(c.presence_pos), At(old_bytes, c.presence_pos) | c.mask);
    for (BytePos pos = 1; pos < c.pos; ++pos) {
      if (pos != c.presence_pos) {
        EXPECT_EQ(record.image.GetByte(pos), At(old_bytes, pos)) << c.label;
      }
    }
    const std::vector<int> field{5, 0, 0, 0};
    for (int i = 0; i < 4; ++i)
      EXPECT_EQ(record.image.GetByte(c.pos + i), field[static_cast<std::size_t>(i)]);
    for (BytePos pos = c.pos; pos <= before.image.Size(); ++pos) {
      EXPECT_EQ(record.image.GetByte(pos + 4), At(old_bytes, pos)) << c.label << " @" << pos;
    }
    // The presence byte read afresh agrees with the flags kept beside it.
    Record reread = record;
    ReadStatPresence(reread);
    EXPECT_EQ(reread.stat_presence, record.stat_presence) << c.label;
    EXPECT_EQ(AttributePos(record.stat_presence, c.field), c.pos) << c.label;
    EXPECT_EQ(GetAttribute(record, c.field), 5) << c.label;
    for (Attribute field : kAlwaysStored) {
      EXPECT_EQ(GetAttribute(record, field), GetAttribute(before, field)) << c.label;
    }
  }
}

TEST(DropOptionalField, UndoesTheAdd) {
  for (const OptionalCase& c : kOptionalCases) {
    Record record = LoadRecord(SpecWith(c.presence));
    const std::vector<std::uint8_t> original = record.image.Bytes();
    RecordingNotices notices;
    ASSERT_TRUE(AddOptionalField(record, c.k, 1234, notices)) << c.label;
    const Record added = record;
    ASSERT_TRUE(DropOptionalField(record, c.k)) << c.label;
    EXPECT_EQ(record.image.Bytes(), original) << c.label;
    EXPECT_EQ(record.stat_presence, c.presence) << c.label;
    for (Attribute field : kAlwaysStored) {
      EXPECT_EQ(GetAttribute(record, field), GetAttribute(added, field)) << c.label;
    }
  }
}

TEST(DropOptionalField, ExperienceLeavesTheLevelInPlace) {
  FixtureSpec spec = SpecWith(kAllPresent);
  spec.level = 37;
  Record record = LoadRecord(spec);
  const std::vector<std::uint8_t> before = record.image.Bytes();
  ASSERT_TRUE(DropOptionalField(record, OptionalField::kExperience));
  EXPECT_EQ(record.image.GetByte(564), At(before, 564) & ~0x20);
  EXPECT_EQ(record.image.GetByte(563), At(before, 563));
  EXPECT_EQ(record.image.GetByte(614), 37);
  EXPECT_EQ(AttributePos(record.stat_presence, Attribute::kLevel), 614);
  ASSERT_EQ(record.image.Size(), static_cast<int>(before.size()) - 4);
  for (BytePos pos = 618; pos <= record.image.Size(); ++pos) {
    EXPECT_EQ(record.image.GetByte(pos), At(before, pos + 4)) << pos;
  }
}

TEST(OptionalField, RefusalsChangeNothing) {
  struct Case {
    const char* label;
    std::vector<std::uint8_t> bytes;
    bool add;
    OptionalField k;
    std::uint32_t value;
    std::vector<std::string> messages;
  };
  FixtureSpec full = SpecWith(kNonePresent);
  full.tail_bytes = 0;
  full.tail_bytes = SaveImage::kMaxBytes - static_cast<int>(BuildFixture(full).size());
  FixtureSpec nearly_full = full;
  nearly_full.tail_bytes -= 3;
  const Case cases[] = {
      {"add present", BuildFixture(SpecWith(kAllPresent)), true, OptionalField::kNewSkills, 3, {}},
      {"drop absent",
       BuildFixture(SpecWith(kNonePresent)),
       false,
       OptionalField::kExperience,
       0,
       {}},
      {"add gold present", BuildFixture(SpecWith(kAllPresent)), true, OptionalField::kGold, 3, {}},
      {"drop stash gold absent",
       BuildFixture(SpecWith(kNonePresent)),
       false,
       OptionalField::kStashGold,
       0,
       {}},
      {"add a value outside the five",
       BuildFixture(SpecWith(kNonePresent)),
       true,
       static_cast<OptionalField>(5),
       3,
       {}},
      {"add to a full image", BuildFixture(full), true, OptionalField::kNewSkills, 3, {}},
      {"add with three bytes free",
       BuildFixture(nearly_full),
       true,
       OptionalField::kExperience,
       3,
       {}},
  };
  for (const Case& c : cases) {
    Record record = LoadRecord(c.bytes);
    const Record before = record;
    RecordingNotices notices;
    const bool done =
        c.add ? AddOptionalField(record, c.k, c.value, notices) : DropOptionalField(record, c.k);
    EXPECT_FALSE(done) << c.label;
    EXPECT_EQ(record.image.Bytes(), before.image.Bytes()) << c.label;
    EXPECT_EQ(record.stat_presence, before.stat_presence) << c.label;
    EXPECT_EQ(notices.MessageTexts(), c.messages) << c.label;
  }
}

TEST(OptionalField, AddFillsAnImageToTheLastByte) {
  FixtureSpec spec = SpecWith(kNonePresent);
  spec.tail_bytes = 0;
  spec.tail_bytes = SaveImage::kMaxBytes - 4 - static_cast<int>(BuildFixture(spec).size());
  Record record = LoadRecord(spec);
  RecordingNotices notices;
  ASSERT_TRUE(AddOptionalField(record, OptionalField::kNewStats, 9, notices));
  EXPECT_EQ(record.image.Size(), SaveImage::kMaxBytes);
  EXPECT_EQ(GetAttribute(record, Attribute::kNewStats), 9);
}

// Images that end before or inside the attribute block: reads give 0, writes change nothing.
TEST(Attributes, ShortImagesNeverChange) {
  for (int size : {0, 40, 500, 564, 570, 592, 600}) {
    Record record;
    record.image.Assign(PatternBytes(size));
    record.image.SetByte(kPresencePos1, 0x30);
    record.image.SetByte(kPresencePos2, 0xE0);
    ReadStatPresence(record);
    EXPECT_EQ(record.stat_presence, size >= kPresencePos2 ? kAllPresent : kNonePresent) << size;
    const std::vector<std::uint8_t> before = record.image.Bytes();
    for (int f = 0; f <= static_cast<int>(Attribute::kStashGold); ++f) {
      const auto field = static_cast<Attribute>(f);
      const BytePos pos = AttributePos(record.stat_presence, field);
      const bool fits = pos + AttributeWidth(field) - 1 <= size;
      RecordingNotices notices;
      if (!fits) {
        EXPECT_EQ(GetAttribute(record, field), 0) << size << " field " << f;
      }
      EXPECT_EQ(SetAttribute(record, field, 1, notices), fits) << size << " field " << f;
      if (!fits) {
        EXPECT_EQ(record.image.Bytes(), before) << size << " field " << f;
      }
      record.image.Assign(before);
    }
    for (const OptionalField k : kOptionalFields) {
      RecordingNotices notices;
      Record absent = record;
      absent.stat_presence[k] = false;
      const BytePos pos = OptionalFieldPos(absent.stat_presence, k);
      const bool room = pos <= size + 1;
      EXPECT_EQ(AddOptionalField(absent, k, 1, notices), room)
          << size << " k " << static_cast<int>(k);
      if (!room) {
        EXPECT_EQ(absent.image.Bytes(), before) << size << " k " << static_cast<int>(k);
        EXPECT_FALSE(absent.stat_presence[k]);
      }
      Record present = record;
      present.stat_presence[k] = true;
      const std::vector<std::uint8_t> present_before = present.image.Bytes();
      if (pos + 3 > size) {
        EXPECT_FALSE(DropOptionalField(present, k)) << size << " k " << static_cast<int>(k);
        EXPECT_EQ(present.image.Bytes(), present_before);
        EXPECT_TRUE(present.stat_presence[k]);
      }
    }
    EXPECT_FALSE(LifeManaInconsistent(record));
  }
}

}  // namespace
}  // namespace kestrava
