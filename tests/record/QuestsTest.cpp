#include <gtest/gtest.h>

#include <set>
#include <string>

#include "RecordTestSupport.h"
#include "base/Index.h"
#include "record/Quests.h"

namespace kestrava {
namespace {

using testing::PatternBytes;

SaveImage PatternImage(int size) {
  SaveImage image;
  image.Assign(PatternBytes(size));
  return image;
}

TEST(QuestBlockPos, OneBlockPerDifficulty) {
  const std::pair<Difficulty, BytePos> cases[] = {{Difficulty::kNormal, 0x8C + 1},
                                                  {Difficulty::kNightmare, 0xEC + 1},
                                                  {Difficulty::kHell, 0x14C + 1},
                                                  {static_cast<Difficulty>(3), 0}};
  for (const auto& [difficulty, pos] : cases) EXPECT_EQ(QuestBlockPos(difficulty), pos);
}

// The quest log's order, each quest with the word the file keeps it in.
TEST(QuestLog, NamesEachQuestWithItsWord) {
  const struct {
    int act;
    int quest;
    int word;
    const char* name;
  } cases[] = {
      {1, 1, 1, "Den of Evil"},
      {1, 2, 2, "Sisters' Burial Grounds"},
      {1, 3, 4, "The Search for Cain"},
      {1, 4, 5, "The Forgotten Tower"},
      {1, 5, 3, "Tools of the Trade"},
      {1, 6, 6, "Sisters to the Slaughter"},
      {2, 1, 9, "Radament's Lair"},
      {2, 2, 10, "The Horadric Staff"},
      {2, 3, 11, "Tainted Sun"},
      {2, 4, 12, "Arcane Sanctuary"},
      {2, 5, 13, "The Summoner"},
      {2, 6, 14, "The Seven Tombs"},
      {3, 1, 20, "The Golden Bird"},
      {3, 2, 19, "Blade of the Old Religion"},
      {3, 3, 18, "Khalim's Will"},
      {3, 4, 17, "Lam Esen's Tome"},
      {3, 5, 21, "The Blackened Temple"},
      {3, 6, 22, "The Guardian"},
      {4, 1, 25, "The Fallen Angel"},
      {4, 2, 27, "Hell's Forge"},
      {4, 3, 26, "Terror's End"},
      // No such quests.
      {4, 4, -1, ""},
      {1, 0, -1, ""},
      {1, 7, -1, ""},
      {0, 1, -1, ""},
      {5, 1, -1, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.act) + "." + std::to_string(c.quest));
    EXPECT_EQ(QuestWord(c.act, c.quest), c.word);
    EXPECT_EQ(QuestName(c.act, c.quest), c.name);
  }
}

TEST(QuestLog, ActsHoldTheirQuestsAndTheirOwnWords) {
  const struct {
    int act;
    int quests;
    int intro;
    int open;
  } cases[] = {{0, 0, -1, -1}, {1, 6, 0, -1},  {2, 6, 8, 7},
               {3, 6, 16, 15}, {4, 3, 24, 23}, {5, 0, -1, -1}};
  std::set<int> words;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.act);
    EXPECT_EQ(QuestsInAct(c.act), c.quests);
    EXPECT_EQ(ActIntroWord(c.act), c.intro);
    EXPECT_EQ(ActOpenWord(c.act), c.open);
    // Each quest has a word of its own, between the act's introduction and the next act's open
    // word.
    for (int quest = 1; quest <= c.quests; ++quest) {
      const int word = QuestWord(c.act, quest);
      EXPECT_GT(word, c.intro);
      EXPECT_LE(word, c.intro + 6);
      EXPECT_TRUE(words.insert(word).second) << word;
    }
  }
}

TEST(QuestWords, LittleEndianInTheirDifficultysBlock) {
  SaveImage image = PatternImage(0x1AC);
  const std::vector<std::uint8_t> before = image.Bytes();
  ASSERT_TRUE(SetQuestWord(image, Difficulty::kNightmare, 5, 0xA1B2));
  std::vector<std::uint8_t> expected = before;
  expected[0xEC + 10] = 0xB2;
  expected[0xEC + 11] = 0xA1;
  EXPECT_EQ(image.Bytes(), expected);
  EXPECT_EQ(GetQuestWord(image, Difficulty::kNightmare, 5), 0xA1B2);
  EXPECT_EQ(GetQuestWord(image, Difficulty::kHell, 47),
            before[0x14C + 94] | before[0x14C + 95] << 8);
  // No word 48, no fourth difficulty: nothing read, nothing written.
  EXPECT_EQ(GetQuestWord(image, Difficulty::kNormal, 48), 0);
  EXPECT_FALSE(SetQuestWord(image, Difficulty::kNormal, 48, 1));
  EXPECT_FALSE(SetQuestWord(image, Difficulty::kNormal, -1, 1));
  EXPECT_FALSE(SetQuestWord(image, static_cast<Difficulty>(3), 0, 1));
  EXPECT_EQ(image.Bytes(), expected);
}

TEST(QuestWords, AFileEndingInsideAWordHasNoneOfIt) {
  // Hell's last word is file offsets 0x1AA and 0x1AB.
  const struct {
    int size;
    bool has;
  } cases[] = {{0x1AB, false}, {0x1AC, true}};
  for (const auto& [size, has] : cases) {
    SaveImage image = PatternImage(size);
    const std::vector<std::uint8_t> before = image.Bytes();
    EXPECT_EQ(HasQuestWord(image, Difficulty::kHell, 47), has) << size;
    EXPECT_EQ(GetQuestWord(image, Difficulty::kHell, 47) != 0, has) << size;
    EXPECT_EQ(SetQuestWord(image, Difficulty::kHell, 47, 0x1001), has) << size;
    if (!has) {
      EXPECT_EQ(image.Bytes(), before);
    }
  }
}

TEST(QuestState, FromTheLowBitsOfTheWord) {
  const std::pair<std::uint16_t, QuestState> cases[] = {
      {0x0000, QuestState::kNotStarted},    {0x0004, QuestState::kStarted},
      {0x01FC, QuestState::kStarted},       {0x0002, QuestState::kCollectReward},
      {0x0006, QuestState::kCollectReward}, {0x0001, QuestState::kCompleted},
      {0x1001, QuestState::kCompleted},     {0x0003, QuestState::kCompleted},
      {0x0008, QuestState::kNotStarted},    {0xF000, QuestState::kNotStarted},
  };
  for (const auto& [word, state] : cases) EXPECT_EQ(StateOfWord(word), state) << word;
  const std::pair<QuestState, const char*> names[] = {
      {QuestState::kCompleted, "completed"},
      {QuestState::kCollectReward, "collect reward"},
      {QuestState::kStarted, "started"},
      {QuestState::kNotStarted, "not started"}};
  for (const auto& [state, name] : names) EXPECT_EQ(QuestStateName(state), name);
}

TEST(QuestState, ReadsTheQuestInLogOrder) {
  fixtures::FixtureSpec spec;
  spec.quests[2][3] = 0x1001;  // Hell's Tools of the Trade
  spec.quests[2][4] = 0x0004;  // Hell's The Search for Cain
  spec.quests[1][3] = 0x0002;  // Nightmare's Tools of the Trade
  SaveImage image;
  ASSERT_TRUE(image.Assign(fixtures::BuildFixture(spec)));
  EXPECT_EQ(GetQuestState(image, Difficulty::kHell, 1, 5), QuestState::kCompleted);
  EXPECT_EQ(GetQuestState(image, Difficulty::kHell, 1, 3), QuestState::kStarted);
  EXPECT_EQ(GetQuestState(image, Difficulty::kNightmare, 1, 5), QuestState::kCollectReward);
  EXPECT_EQ(GetQuestState(image, Difficulty::kNormal, 1, 5), QuestState::kNotStarted);
  EXPECT_EQ(GetQuest(image, Difficulty::kHell, 1, 3), 0x0004);
  EXPECT_EQ(GetQuest(image, Difficulty::kHell, 1, 7), 0);
}

TEST(ActOpen, ActOneAlwaysTheOthersByBitZeroOfTheirWord) {
  const struct {
    int act;
    std::uint16_t open_word;
    bool open;
  } cases[] = {{1, 0, true}, {2, 0, false}, {2, 1, true},      {3, 1, true},
               {4, 1, true}, {4, 2, false}, {4, 0x8001, true}, {5, 1, false}};
  for (const auto& c : cases) {
    for (const Difficulty difficulty : kDifficulties) {
      // Every other difficulty has all its acts open.
      fixtures::FixtureSpec spec;
      spec.quests.fill(fixtures::QuestProgress(3));
      const auto d = Index(difficulty);
      spec.quests[d] = {};
      if (c.act >= 2 && c.act <= 4)
        spec.quests[d][7 + 8 * static_cast<std::size_t>(c.act - 2)] = c.open_word;
      SaveImage image;
      ASSERT_TRUE(image.Assign(fixtures::BuildFixture(spec)));
      EXPECT_EQ(ActOpen(image, difficulty, c.act), c.open)
          << DifficultyName(difficulty) << " act " << c.act << " word " << c.open_word;
    }
  }
}

}  // namespace
}  // namespace kestrava
