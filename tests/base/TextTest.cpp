#include "base/Text.h"

#include <gtest/gtest.h>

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

TEST(TextTest, HexDigitTakesTheLowFourBits) {
  const std::string digits = "0123456789ABCDEF";
  for (int nibble = 0; nibble < 16; ++nibble) {
    EXPECT_EQ(HexDigit(nibble), digits[nibble]);
    EXPECT_EQ(HexDigit(nibble + 0x30), digits[nibble]);
    EXPECT_EQ(HexDigitValue(HexDigit(nibble)), nibble);
  }
}

TEST(TextTest, AppendUtf8) {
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
    std::string out = "x";
    AppendUtf8(out, c.code);
    EXPECT_EQ(out, "x" + std::string(c.utf8)) << std::hex << static_cast<unsigned>(c.code);
  }
  std::string nul;
  AppendUtf8(nul, 0);
  EXPECT_EQ(nul, std::string(1, '\0'));
}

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
    EXPECT_EQ(IsC1ControlAt(c.text, c.at), c.control)
        << testing::PrintToString(c.text) << " at " << c.at;
  }
}

}  // namespace
}  // namespace kestrava
