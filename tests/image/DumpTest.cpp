/*
 * Checks the hex dump of an image and the two lookups around it: from a byte position to its
 * digits in the text, and from a typed entry to a byte position. Images filled with counting
 * values make each expected digit known from its position. The table of entries runs against a
 * dump of 600 bytes.
 */
#include "image/Dump.h"

#include <gtest/gtest.h>

#include <numeric>

namespace kestrava {
namespace {

// The byte at position n holds n - 1, wrapping after 255, so position 257 holds 00 again.
SaveImage CountingImage(int size) {
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
  std::iota(bytes.begin(), bytes.end(), std::uint8_t{0});
  SaveImage image;
  EXPECT_TRUE(image.Assign(std::move(bytes)));
  return image;
}

TEST(DumpTest, EmptyImageGivesEmptyDump) { EXPECT_EQ(DumpText(SaveImage()), ""); }

TEST(DumpTest, TwentyBytesGiveAFullLineAndAnOpenOne) {
  EXPECT_EQ(DumpText(CountingImage(20)),
            " 00 01 02 03 04 05 06 07 08 09 0A 0B 0C 0D 0E 0F\r\n"
            " 10 11 12 13");
}

TEST(DumpTest, ThirtyTwoBytesEndEveryLineWithABreak) {
  const std::string dump = DumpText(CountingImage(32));
  // A line is 16 bytes of three characters each and a two-character break: 16 * 3 + 2 = 50.
  EXPECT_EQ(dump.size(), 2u * 50u);
  EXPECT_EQ(dump.substr(48, 2), "\r\n");
  EXPECT_EQ(dump.substr(50, 50), " 10 11 12 13 14 15 16 17 18 19 1A 1B 1C 1D 1E 1F\r\n");
}

// The index counts from 0 and points past the space before the digits. With two-character breaks
// byte 16 is at 15 * 3 + 1 = 46 and byte 17 at 50 + 1 = 51; with one-character breaks byte 17 is
// at 50.
TEST(DumpTest, DigitIndexPointsAtTheByteInBothLineBreakForms) {
  const SaveImage image = CountingImage(600);
  const std::string dump = DumpText(image);
  std::string folded;  // the dump as a text widget holds it, one character per line break
  for (char c : dump) {
    if (c != '\r') folded += c;
  }
  for (BytePos byte : {1, 16, 17, 32, 33, 255, 256, 257, 600}) {
    EXPECT_EQ(dump.substr(static_cast<std::size_t>(DumpDigitIndex(byte, 2)), 2),
              image.GetByteHex(byte))
        << byte;
    EXPECT_EQ(folded.substr(static_cast<std::size_t>(DumpDigitIndex(byte, 1)), 2),
              image.GetByteHex(byte))
        << byte;
  }
  EXPECT_EQ(DumpDigitIndex(1, 2), 1);
  EXPECT_EQ(DumpDigitIndex(16, 2), 46);
  EXPECT_EQ(DumpDigitIndex(17, 2), 51);
}

struct FindCase {
  const char* entry;
  bool hex;
  // When set, the entry counts from 0: hex 1A is 26 and finds byte 27, and 599 is the last entry
  // accepted for 600 bytes.
  bool first_is_zero;
  BytePos byte;  // 0 when refused
  std::string_view message;
  // Stays false for 1a read as decimal, unlike the other refusals in the table.
  bool focus_entry;
};

class FindByteTest : public ::testing::TestWithParam<FindCase> {};

TEST_P(FindByteTest, ReadsTheEntryAgainstASixHundredByteDump) {
  const FindCase& c = GetParam();
  const FindByteResult result = FindByte(c.entry, c.hex, c.first_is_zero, 600);
  EXPECT_EQ(result.byte, c.byte);
  EXPECT_EQ(result.message, c.message);
  EXPECT_EQ(result.Found(), c.message.empty());
  EXPECT_EQ(result.focus_entry, c.focus_entry);
}

// Two limits apply: an entry of 32768 or hex 8000 is no valid position at all, while 601 and 32767
// are valid positions that lie past the end of this dump.
INSTANTIATE_TEST_SUITE_P(
    Entries, FindByteTest,
    ::testing::Values(
        FindCase{"1", false, false, 1, "", false}, FindCase{"17", false, false, 17, "", false},
        FindCase{"16", false, false, 16, "", false}, FindCase{"10", true, false, 16, "", false},
        FindCase{"0", false, true, 1, "", false},
        FindCase{"1a", false, false, 0, kPleaseSelectHex, false},
        FindCase{"1a", true, false, 26, "", false}, FindCase{"1A", true, true, 27, "", false},
        FindCase{"0258", true, false, 600, "", false},
        FindCase{"600", false, false, 600, "", false},
        FindCase{"601", false, false, 0, kValueGreaterThanFile, true},
        FindCase{"599", false, true, 600, "", false},
        FindCase{"600", false, true, 0, kValueGreaterThanFile, true},
        FindCase{"12-4", false, false, 0, kNotAValidBytePosition, true},
        FindCase{"1.5", false, false, 0, kNotAValidBytePosition, true},
        FindCase{"1 ", false, false, 0, kNotAValidBytePosition, true},
        FindCase{"1g", true, false, 0, kNotAValidBytePosition, true},
        FindCase{"", false, false, 0, kNotAValidBytePosition, true},
        FindCase{"", true, true, 0, kNotAValidBytePosition, true},
        FindCase{"0", false, false, 0, kNotAValidBytePosition, true},
        FindCase{"8000", true, false, 0, kNotAValidBytePosition, true},
        FindCase{"FFFF", true, true, 0, kNotAValidBytePosition, true},
        FindCase{"10000", true, false, 0, kNotAValidBytePosition, true},
        FindCase{"32767", false, false, 0, kValueGreaterThanFile, true},
        FindCase{"32768", false, false, 0, kNotAValidBytePosition, true},
        FindCase{"99999999999999999999", false, false, 0, kNotAValidBytePosition, true},
        FindCase{"007", false, false, 7, "", false}));

TEST(FindByteTest, AnEmptyDumpHasNoByteToFind) {
  EXPECT_EQ(FindByte("1", false, false, 0).message, kValueGreaterThanFile);
}

}  // namespace
}  // namespace kestrava
