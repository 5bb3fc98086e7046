/*
 * Checks conversions between decimal, binary and hex text, which raise a notice on bad input
 * instead of throwing. The recorder keeps the messages in order, so a test first runs valid input
 * and expects an empty list, then runs bad input and compares what has gathered.
 */
#include "image/Conversions.h"

#include <gtest/gtest.h>

#include "RecordingNotices.h"

namespace kestrava {
namespace {

using fixtures::RecordingNotices;

TEST(ConversionsTest, DecToBin) {
  RecordingNotices notices;
  const std::pair<double, std::string> cases[] = {{0, "0"},
                                                  {1, "1"},
                                                  {2, "10"},
                                                  {5, "101"},
                                                  {255, "11111111"},
                                                  {256, "100000000"},
                                                  {1000, "1111101000"},
                                                  {4294967295.0, std::string(32, '1')}};
  for (const auto& [value, bits] : cases) EXPECT_EQ(DecToBin(value, notices), bits) << value;
  EXPECT_TRUE(notices.messages.empty());
  EXPECT_EQ(DecToBin(2.5, notices), "");
  // Stops the test here if the notice did not come, since the lines below read messages[0].
  ASSERT_EQ(notices.messages.size(), 1u);
  EXPECT_EQ(notices.messages[0].text, "Only Whole Numbers can be converted");
  EXPECT_EQ(notices.messages[0].title, "Kestrava");
  EXPECT_EQ(notices.messages[0].icon, Icon::kError);
}

// The digits are taken in groups of four from the right, the leftmost group is filled up with
// zeros, and leading zeros are kept: 00000 counts as 00000000 and gives 00, and 100000000 counts
// as 000100000000 and gives 100.
TEST(ConversionsTest, BinToHex) {
  RecordingNotices notices;
  const std::pair<std::string, std::string> cases[] = {{"11111111", "FF"}, {"100000000", "100"},
                                                       {"111", "7"},       {"00001111", "0F"},
                                                       {"1", "1"},         {"00000", "00"}};
  for (const auto& [bits, hex] : cases) EXPECT_EQ(BinToHex(bits, notices), hex) << bits;
  EXPECT_TRUE(notices.messages.empty());
  EXPECT_EQ(BinToHex("10201", notices), "");
  EXPECT_EQ(BinToHex("", notices), "");
  EXPECT_EQ(notices.MessageTexts(),
            (std::vector<std::string>{"NOT A BINARY NUMBER", "Nothing Given.."}));
}

TEST(ConversionsTest, HexToDecAndHexToBin) {
  RecordingNotices notices;
  EXPECT_EQ(HexToDec("FF", notices), 255);
  EXPECT_EQ(HexToDec("ff", notices), 255);
  EXPECT_EQ(HexToDec("0000012C", notices), 300);
  EXPECT_EQ(HexToDec("FFFFFFFF", notices), 4294967295.0);
  // Empty text gives 0 without a notice, while 1G below gives 0 with one, so the number alone does
  // not tell a failure.
  EXPECT_EQ(HexToDec("", notices), 0);
  EXPECT_TRUE(notices.messages.empty());
  EXPECT_EQ(HexToDec("1G", notices), 0);
  EXPECT_EQ(notices.MessageTexts(), std::vector<std::string>{"Number given is not in Hex format"});
  EXPECT_EQ(HexToBin("3D"), "00111101");
  EXPECT_EQ(HexToBin("f"), "1111");
  EXPECT_EQ(HexToBin("A5"), "10100101");
  EXPECT_EQ(HexToBin(""), "");
}

TEST(ConversionsTest, ByteBinToHexAndReverseText) {
  RecordingNotices notices;
  EXPECT_EQ(ByteBinToHex("00101000", notices), "28");
  EXPECT_EQ(ByteBinToHex("00000000", notices), "00");
  EXPECT_TRUE(notices.messages.empty());
  EXPECT_EQ(ByteBinToHex("0010", notices), "");
  // Eight characters with a wrong digit give 00, where a wrong length gives empty text.
  EXPECT_EQ(ByteBinToHex("0010a000", notices), "00");
  EXPECT_EQ(notices.MessageTexts(),
            (std::vector<std::string>{"error in Bin Conv (2)", "NOT A BINARY NUMBER"}));
  EXPECT_EQ(notices.messages[0].icon, Icon::kNone);
  EXPECT_EQ(ReverseText("0011"), "1100");
  EXPECT_EQ(ReverseText(""), "");
}

// Bits count from 1 at the left, so clearing bit 3 of 00101000 gives 00001000. A value of -1 sets
// the bit just as 1 would: bit 8 becomes 1.
TEST(ConversionsTest, SetBit) {
  RecordingNotices notices;
  EXPECT_EQ(SetBit("00101000", 3, 0, notices), "00001000");
  EXPECT_EQ(SetBit("00101000", 8, -1, notices), "00101001");
  EXPECT_TRUE(notices.messages.empty());
  EXPECT_EQ(SetBit("0010", 5, 1, notices), "");
  EXPECT_EQ(SetBit("0010", 0, 1, notices), "");
  EXPECT_EQ(notices.MessageTexts(),
            (std::vector<std::string>{"error in SetBit()", "error in SetBit()"}));
}

}  // namespace
}  // namespace kestrava
