#include <gtest/gtest.h>

#include <vector>

#include "RecordTestSupport.h"
#include "record/Waypoints.h"

namespace kestrava {
namespace {

using testing::At;
using testing::PatternBytes;

SaveImage PatternImage(int size) {
  SaveImage image;
  image.Assign(PatternBytes(size));
  return image;
}

WaypointFlags Only(std::initializer_list<int> numbers) {
  WaypointFlags flags{};
  for (int n : numbers) flags[static_cast<std::size_t>(n - 1)] = true;
  return flags;
}

TEST(WaypointBlockPos, OneBlockPerDifficulty) {
  const std::pair<Difficulty, BytePos> cases[] = {{Difficulty::kNormal, 439},
                                                  {Difficulty::kNightmare, 463},
                                                  {Difficulty::kHell, 487},
                                                  {static_cast<Difficulty>(3), 0}};
  for (const auto& [difficulty, pos] : cases) EXPECT_EQ(WaypointBlockPos(difficulty), pos);
}

TEST(WaypointName, NamesInFileOrder) {
  const std::pair<int, const char*> cases[] = {
      {0, ""},
      {1, "Rogue Encampment"},
      {9, "Catacombs"},
      {10, "Lut Gholein"},
      {18, "Canyon of the Magi"},
      {19, "Kurast Docks"},
      {27, "Durance of Hate"},
      {28, "Pandemonium Fortress"},
      {30, "River of Flame"},
      {31, ""},
  };
  for (const auto& [number, name] : cases) EXPECT_EQ(WaypointName(number), name) << number;
}

TEST(WaypointActs, CoverTheThirtyWaypointsInOrder) {
  int next = 1;
  for (const WaypointAct& act : kWaypointActs) {
    EXPECT_EQ(act.first, next);
    EXPECT_GE(act.last, act.first);
    next = act.last + 1;
  }
  EXPECT_EQ(next, kWaypointCount + 1);
}

struct StoreCase {
  const char* label;
  WaypointFlags flags;
  std::array<int, 4> bytes;
};

TEST(StoreWaypoints, WritesTheFourBytesOfTheBlockOnly) {
  WaypointFlags all{};
  all.fill(true);
  const StoreCase cases[] = {
      {"all", all, {0xFF, 0xFF, 0xFF, 0x3F}},
      {"none", {}, {0, 0, 0, 0}},
      {"rogue encampment", Only({1}), {0x01, 0, 0, 0}},
      {"catacombs", Only({9}), {0, 0x01, 0, 0}},
      {"river of flame", Only({30}), {0, 0, 0, 0x20}},
      {"inner cloister, arcane sanctuary", Only({8, 17}), {0x80, 0, 0x01, 0}},
  };
  for (const StoreCase& c : cases) {
    for (const Difficulty difficulty : kDifficulties) {
      SaveImage image = PatternImage(600);
      const std::vector<std::uint8_t> before = image.Bytes();
      const BytePos block = WaypointBlockPos(difficulty);
      ASSERT_TRUE(StoreWaypoints(image, difficulty, c.flags)) << c.label;
      for (BytePos pos = 1; pos <= image.Size(); ++pos) {
        const bool inside = pos >= block && pos < block + 4;
        const int expected =
            inside ? c.bytes[static_cast<std::size_t>(pos - block)] : At(before, pos);
        EXPECT_EQ(image.GetByte(pos), expected)
            << c.label << " " << DifficultyName(difficulty) << " @" << pos;
      }
      EXPECT_EQ(GetWaypoints(image, difficulty), c.flags) << c.label;
    }
  }
}

TEST(GetWaypoint, ReadsBitNMinusOneOfTheBlock) {
  SaveImage image = PatternImage(600);
  for (int k = 0; k < 4; ++k) image.SetByte(439 + k, std::array{0x01, 0x00, 0x00, 0x80}[k]);
  EXPECT_TRUE(GetWaypoint(image, Difficulty::kNormal, 1));
  for (int n = 2; n <= kWaypointCount; ++n) {
    EXPECT_FALSE(GetWaypoint(image, Difficulty::kNormal, n)) << n;
  }
  // The spare top bit belongs to no waypoint: storing the flags back clears it.
  ASSERT_TRUE(StoreWaypoints(image, Difficulty::kNormal, GetWaypoints(image, Difficulty::kNormal)));
  EXPECT_EQ(image.GetRunHex(439, 3), "00000001");
}

TEST(GetWaypoint, SeesWhatWasJustStored) {
  WaypointFlags flags{};
  for (std::size_t i = 0; i < flags.size(); ++i) flags[i] = (i * 7 + 3) % 5 < 2;
  SaveImage image = PatternImage(600);
  ASSERT_TRUE(StoreWaypoints(image, Difficulty::kNightmare, flags));
  for (int n = 1; n <= kWaypointCount; ++n) {
    EXPECT_EQ(GetWaypoint(image, Difficulty::kNightmare, n), flags[static_cast<std::size_t>(n - 1)])
        << n;
  }
}

TEST(Waypoints, OutOfRangeArgumentsAndShortImages) {
  SaveImage image = PatternImage(600);
  const std::vector<std::uint8_t> before = image.Bytes();
  for (const auto difficulty : {static_cast<Difficulty>(3), static_cast<Difficulty>(255)}) {
    EXPECT_FALSE(StoreWaypoints(image, difficulty, Only({1})));
    EXPECT_FALSE(GetWaypoint(image, difficulty, 1));
  }
  image.SetByte(439, 0xFF);
  image.SetByte(442, 0xFF);
  EXPECT_FALSE(GetWaypoint(image, Difficulty::kNormal, 0));
  EXPECT_FALSE(GetWaypoint(image, Difficulty::kNormal, 31));  // a spare top bit, set in the block
  EXPECT_FALSE(GetWaypoint(image, Difficulty::kNormal, 32));

  // A block that does not fit: nothing read, nothing written.
  const std::pair<int, Difficulty> short_images[] = {{40, Difficulty::kNormal},
                                                     {441, Difficulty::kNormal},
                                                     {465, Difficulty::kNightmare},
                                                     {489, Difficulty::kHell}};
  for (const auto& [size, difficulty] : short_images) {
    SaveImage short_image = PatternImage(size);
    const std::vector<std::uint8_t> short_before = short_image.Bytes();
    EXPECT_FALSE(StoreWaypoints(short_image, difficulty, Only({1, 30}))) << size;
    EXPECT_EQ(short_image.Bytes(), short_before) << size;
    EXPECT_FALSE(GetWaypoint(short_image, difficulty, 30)) << size;
  }
  SaveImage exact = PatternImage(490);
  EXPECT_TRUE(StoreWaypoints(exact, Difficulty::kHell, Only({30})));
  EXPECT_TRUE(GetWaypoint(exact, Difficulty::kHell, 30));
}

}  // namespace
// Step names and messages name the difficulty; a value only a cast can make names none.
TEST(DifficultyNameTest, NamesTheThreeAndNothingElse) {
  EXPECT_EQ(DifficultyName(Difficulty::kNormal), "Normal");
  EXPECT_EQ(DifficultyName(Difficulty::kNightmare), "Nightmare");
  EXPECT_EQ(DifficultyName(Difficulty::kHell), "Hell");
  EXPECT_EQ(DifficultyName(static_cast<Difficulty>(3)), "");
}

}  // namespace kestrava
