/*
 * Checks the text helpers against tables of cases: the value of a digit, runs of digits in several
 * bases, hex digits, the writing of UTF-8 and the search for C1 controls. The tables dwell on the
 * edges, where one more digit, byte or code point changes the answer. A failing table row prints
 * its input, and the tests share no state.
 */
#include "base/Text.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace kestrava {
namespace {

TEST(TextTest, DigitValue) {
  struct Case {
    char c;
    int base;
    int value;
  };
  // The rows pair the last digit of a base with the first character past it, such as '7' and '8'
  // in base 8. '\xB9' is negative where char is signed, so it must not be used as a table index
  // unconverted.
  const Case cases[] = {
      {'0', 16, 0},  {'9', 16, 9},  {'a', 16, 10}, {'F', 16, 15},  {'f', 16, 15},
      {'g', 16, -1}, {'G', 16, -1}, {' ', 16, -1}, {'-', 16, -1},  {'+', 16, -1},
      {'x', 16, -1}, {'7', 8, 7},   {'8', 8, -1},  {'a', 8, -1},   {'9', 10, 9},
      {'a', 10, -1}, {'1', 2, 1},   {'2', 2, -1},  {'\0', 16, -1}, {'\xB9', 16, -1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(DigitValue(c.c, c.base), c.value) << "'" << c.c << "' base " << c.base;
  }
  EXPECT_EQ(HexDigitValue('C'), 12);
  EXPECT_EQ(HexDigitValue('z'), -1);
}

// One table serves both functions. ReadDigits takes the digits at the front and ParseDigits wants
// nothing else in the text: "12x" in base 10 reads as 12 with length 2 but does not parse. A
// number past 32 bits reads as length 0, not as a shortened value.
TEST(TextTest, ReadAndParseDigits) {
  const struct {
    std::string_view text;
    int base;
    std::uint32_t value;
    std::size_t length;  // what ReadDigits takes; ParseDigits answers only when it is all
  } cases[] = {
      {"0", 10, 0, 1},
      {"7FFF", 16, 0x7FFF, 4},
      {"7fff", 16, 0x7FFF, 4},
      {"FFFFFFFF", 16, 0xFFFFFFFF, 8},
      {"00000000000000000001", 10, 1, 20},  // leading zeros are no overflow
      {"4294967295", 10, 4294967295U, 10},
      {"4294967296", 10, 0, 0},  // past 32 bits
      {"100000000", 16, 0, 0},
      {"12x", 10, 12, 2},
      {"1A", 10, 1, 1},
      {"777", 8, 0777, 3},
      {"789", 8, 07, 1},
      {"0x1F", 16, 0, 1},  // no prefix
      {"", 16, 0, 0},
      {"-1", 10, 0, 0},  // no sign
      {"+1", 10, 0, 0},
      {" 1", 10, 0, 0},
  };
  for (const auto& c : cases) {
    const DigitsRead read = ReadDigits(c.text, c.base);
    EXPECT_EQ(read.length, c.length) << c.text;
    // Length 0 means that nothing was read, so the value is not looked at.
    if (read.length > 0) {
      EXPECT_EQ(read.value, c.value) << c.text;
    }
    const std::optional<std::uint32_t> parsed = ParseDigits(c.text, c.base);
    // The second condition is for the empty text, whose length 0 equals its size and which still
    // must not parse.
    if (c.length == c.text.size() && c.length > 0) {
      EXPECT_EQ(parsed, c.value) << c.text;
    } else {
      EXPECT_EQ(parsed, std::nullopt) << c.text;
    }
  }
}

TEST(TextTest, HexDigitTakesTheLowFourBits) {
  const std::string digits = "0123456789ABCDEF";
  for (int nibble = 0; nibble < 16; ++nibble) {
    EXPECT_EQ(HexDigit(nibble), digits[nibble]);
    // Adding 0x30 sets only bits above the low four: 10 becomes 0x3A and still gives 'A'.
    EXPECT_EQ(HexDigit(nibble + 0x30), digits[nibble]);
    EXPECT_EQ(HexDigitValue(HexDigit(nibble)), nibble);
  }
}

TEST(TextTest, AppendUtf8) {
  // The rows sit on both sides of each change in length: 0x7F and 0x80, 0x7FF and 0x800, then
  // 0x10000 as the first code of four bytes and 0x10FFFF as the last there is.
  const struct {
    char32_t code;
    std::string_view utf8;
  } cases[] = {
      {U'A', "A"},
      {0x7F, "\x7F"},
      {0x80, "\xC2\x80"},
      {0xE9, "\xC3\xA9"},
      {0x7FF, "\xDF\xBF"},
      {0x800, "\xE0\xA0\x80"},
      {0x20AC, "\xE2\x82\xAC"},
      {0xFFFD, "\xEF\xBF\xBD"},
      {0x10000, "\xF0\x90\x80\x80"},
      {0x1F600, "\xF0\x9F\x98\x80"},
      {0x10FFFF, "\xF4\x8F\xBF\xBF"},
  };
  for (const auto& c : cases) {
    // The string starts with a letter to show that the function appends and does not overwrite.
    std::string out = "x";
    AppendUtf8(out, c.code);
    EXPECT_EQ(out, "x" + std::string(c.utf8)) << std::hex << static_cast<unsigned>(c.code);
  }
  // Tested apart from the table, because a string_view made from "\0" would be empty.
  std::string nul;
  AppendUtf8(nul, 0);
  EXPECT_EQ(nul, std::string(1, '\0'));
}

// In UTF-8 the C1 controls are the byte C2 followed by 80 to 9F. The position must be that of the
// C2 byte, and one past the end is answered with false.
TEST(TextTest, IsC1ControlAt) {
  const struct {
    std::string_view text;
    std::size_t at;
    bool control;
  } cases[] = {
      {"\xC2\x80", 0, true},     // U+0080
      {"\xC2\x9F", 0, true},     // U+009F
      {"a\xC2\x85z", 1, true},   // U+0085 inside a name
      {"a\xC2\x85z", 0, false},  // looked for at the wrong byte
      {"a\xC2\x85z", 2, false},
      {"\xC2\xA0", 0, false},  // U+00A0, the no-break space, is no control
      {"\xC2\xB9", 0, false},
      {"\xC2", 0, false},      // cut short
      {"\xC2\x41", 0, false},  // no continuation byte
      {"\xC3\x80", 0, false},  // U+00C0
      {"\x85", 0, false},      // a stray continuation byte
      {"\x1B", 0, false},      // C0 controls are not C1
      {"", 0, false},
      {"ab", 5, false},
  };
  for (const auto& c : cases) {
    // The raw text could hold control bytes, so it is printed escaped.
    EXPECT_EQ(IsC1ControlAt(c.text, c.at), c.control)
        << testing::PrintToString(c.text) << " at " << c.at;
  }
}

}  // namespace
}  // namespace kestrava
