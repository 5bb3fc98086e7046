#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "RecordTestSupport.h"
#include "record/Header.h"
#include "record/Text1252.h"

namespace kestrava {
namespace {

using testing::At;
using testing::PatternBytes;

// An image long enough for the header, with the 15 name bytes given.
SaveImage ImageWithNameBytes(const std::array<std::uint8_t, 15>& name) {
  std::vector<std::uint8_t> bytes = PatternBytes(64);
  for (std::size_t i = 0; i < name.size(); ++i) bytes[kNamePos - 1 + i] = name[i];
  SaveImage image;
  image.Assign(bytes);
  return image;
}

struct NameReadCase {
  const char* label;
  std::array<std::uint8_t, 15> bytes;
  std::string expected;
};

TEST(GetCharacterName, ReadsTheFieldDroppingZerosAndOuterSpaces) {
  const NameReadCase cases[] = {
      {"stray zero inside", {'B', 'o', 0, 'b'}, "Bob"},
      {"leading space", {' ', 'A', 'n', 'n'}, "Ann"},
      {"trailing spaces", {'A', 'l', ' ', ' '}, "Al"},
      {"inner space kept", {'A', ' ', 'B'}, "A B"},
      {"all zeros", {}, ""},
      {"only spaces", {' ', ' ', ' '}, ""},
      {"fifteen letters",
       {'A', 'b', 'c', 'd', 'e', 'f', 'g', 'h', 'i', 'j', 'k', 'l', 'm', 'n', 'o'},
       "Abcdefghijklmno"},
      {"latin-1 letter", {'R', 0xE9, 'a'}, "R\u00E9a"},
      {"euro sign from 0x80", {0x80, '1'}, "\u20AC1"},
      {"undefined code reads as C1 control", {0x81}, "\u0081"},
  };
  for (const NameReadCase& c : cases) {
    EXPECT_EQ(GetCharacterName(ImageWithNameBytes(c.bytes)), c.expected) << c.label;
  }
}

struct NameWriteCase {
  std::string name;
  std::array<std::uint8_t, 15> expected;
};

TEST(SetCharacterName, WritesAllFifteenBytesAndNeverByte24) {
  const NameWriteCase cases[] = {
      {"Bob", {'B', 'o', 'b'}},
      {"Abcdefghijklmno",
       {'A', 'b', 'c', 'd', 'e', 'f', 'g', 'h', 'i', 'j', 'k', 'l', 'm', 'n', 'o'}},
      {" Ann", {' ', 'A', 'n', 'n'}},
      {"R\u00E9a", {'R', 0xE9, 'a'}},
      {"\u20AC\u0178\u0081", {0x80, 0x9F, 0x81}},
      {"", {}},
  };
  for (const NameWriteCase& c : cases) {
    SaveImage image = ImageWithNameBytes(
        {'B', 'l', 'a', 'c', 'k', 'w', 'o', 'o', 'd', 'x', 'x', 'x', 'x', 'x', 'x'});
    const std::vector<std::uint8_t> before = image.Bytes();
    ASSERT_TRUE(SetCharacterName(image, c.name)) << c.name;
    for (int i = 0; i < kNameLength; ++i) {
      EXPECT_EQ(image.GetByte(kNamePos + i), c.expected[static_cast<std::size_t>(i)])
          << c.name << " byte " << kNamePos + i;
    }
    for (BytePos pos = 1; pos <= image.Size(); ++pos) {
      if (pos < kNamePos || pos >= kNamePos + kNameLength) {
        EXPECT_EQ(image.GetByte(pos), At(before, pos)) << c.name << " byte " << pos;
      }
    }
  }
}

TEST(SetCharacterName, BobOverBlackwoodReadsBob) {
  SaveImage image = ImageWithNameBytes({'B', 'l', 'a', 'c', 'k', 'w', 'o', 'o', 'd'});
  ASSERT_TRUE(SetCharacterName(image, "Bob"));
  EXPECT_EQ(GetCharacterName(image), "Bob");
}

TEST(SetCharacterName, NamesRoundTrip) {
  for (const std::string name : {"Amy", "Zo\u00EB", "\u00C6thelfl\u00E6d", "\u20ACuro\u2122",
                                 "\u0081\u008D\u008F\u0090\u009D",
                                 "\u00FF\u00E9\u00E9\u00E9\u00E9"
                                 "\u00E9\u00E9\u00E9\u00E9\u00E9\u00E9\u00E9\u00E9\u00E9\u00E9"}) {
    SaveImage image = ImageWithNameBytes({});
    ASSERT_TRUE(SetCharacterName(image, name)) << name;
    EXPECT_EQ(GetCharacterName(image), name);
  }
}

TEST(SetCharacterName, RefusesWithoutWriting) {
  const std::string refused[] = {
      "Abcdefghijklmnop",  // 16 characters
      "\u00E9\u00E9\u00E9\u00E9\u00E9\u00E9\u00E9\u00E9\u00E9\u00E9\u00E9\u00E9\u00E9\u00E9\u00E9"
      "\u00E9",      // 16 characters of two UTF-8 bytes each
      "\u03A9mega",  // Greek capital omega has no Windows-1252 code
      "A\u0080",     // a C1 control that Windows-1252 gives a printable character
      "Jos\xC3",     // truncated UTF-8
      "\xC0\xA0",    // overlong space
      "\U0001F600",  // outside the Basic Multilingual Plane
  };
  for (const std::string& name : refused) {
    SaveImage image = ImageWithNameBytes({'K', 'e', 'e', 'p'});
    const std::vector<std::uint8_t> before = image.Bytes();
    EXPECT_FALSE(SetCharacterName(image, name)) << name;
    EXPECT_EQ(image.Bytes(), before) << name;
  }
}

TEST(Text1252, EveryByteRoundTripsThroughUtf8) {
  for (int byte = 1; byte <= 0xFF; ++byte) {
    const std::string one(1, static_cast<char>(byte));
    EXPECT_EQ(Utf8ToCp1252(Cp1252ToUtf8(one)), one) << "byte " << byte;
  }
}

TEST(Text1252, HighControlsMapToTheirCharacters) {
  const std::pair<std::uint8_t, const char*> cases[] = {
      {0x80, "\u20AC"}, {0x82, "\u201A"}, {0x8A, "\u0160"}, {0x8C, "\u0152"},
      {0x8E, "\u017D"}, {0x91, "\u2018"}, {0x96, "\u2013"}, {0x99, "\u2122"},
      {0x9F, "\u0178"}, {0x8D, "\u008D"}, {0xA0, "\u00A0"}, {0xFF, "\u00FF"},
  };
  for (const auto& [byte, utf8] : cases) {
    EXPECT_EQ(Cp1252ToUtf8(std::string(1, static_cast<char>(byte))), utf8) << int{byte};
  }
}

TEST(ClassName, NamesTheFiveClassesOnly) {
  const std::pair<int, const char*> cases[] = {
      {-1, ""},       {0, "Amazon"},    {1, "Sorceress"}, {2, "Necromancer"},
      {3, "Paladin"}, {4, "Barbarian"}, {5, ""},          {255, ""},
  };
  for (const auto& [code, name] : cases) EXPECT_EQ(ClassName(ClassOfCode(code)), name) << code;
}

TEST(ClassCode, ReadsAndWritesByte35) {
  SaveImage image;
  image.Assign(PatternBytes(64));
  image.SetByte(kClassPos, 2);
  EXPECT_EQ(GetClassCode(image), 2);
  const std::vector<std::uint8_t> before = image.Bytes();
  ASSERT_TRUE(SetCharacterClass(image, CharacterClass::kBarbarian));
  EXPECT_EQ(GetClassCode(image), 4);
  for (BytePos pos = 1; pos <= image.Size(); ++pos) {
    if (pos != kClassPos) {
      EXPECT_EQ(image.GetByte(pos), At(before, pos)) << pos;
    }
  }
  EXPECT_EQ(GetCharacterClass(image), CharacterClass::kBarbarian);
  EXPECT_FALSE(SetCharacterClass(image, ClassOfCode(5)));
  EXPECT_FALSE(SetCharacterClass(image, ClassOfCode(-1)));
  EXPECT_EQ(GetClassCode(image), 4);
}

struct DifficultyCase {
  int flag;
  std::optional<DifficultyOption> option;
  const char* hex;
};

TEST(GetDifficultyOption, MapsEachFlag) {
  const DifficultyCase cases[] = {
      {0x00, DifficultyOption::kNormal, "00"},
      {0x04, DifficultyOption::kNightmare, "04"},
      {0x05, DifficultyOption::kNightmare, "05"},
      {0x08, DifficultyOption::kHellLord, "08"},
      {0x09, DifficultyOption::kHellLord, "09"},
      {0x0D, DifficultyOption::kHellBaron, "0D"},
      {0x0C, DifficultyOption::kHellBaron, "0C"},
      {0x01, std::nullopt, "01"},
      {0x0E, std::nullopt, "0E"},
      {0xFF, std::nullopt, "FF"},
  };
  for (const DifficultyCase& c : cases) {
    SaveImage image;
    image.Assign(PatternBytes(64));
    image.SetByte(kDifficultyPos, c.flag);
    const DifficultyReading reading = GetDifficultyOption(image);
    EXPECT_EQ(reading.option, c.option) << c.hex;
    EXPECT_EQ(reading.flag_hex, c.hex);
  }
}

TEST(SetDifficultyOption, WritesOneCodePerOptionAndNothingElse) {
  const std::pair<DifficultyOption, int> written[] = {{DifficultyOption::kNormal, 0x00},
                                                      {DifficultyOption::kNightmare, 0x05},
                                                      {DifficultyOption::kHellLord, 0x09},
                                                      {DifficultyOption::kHellBaron, 0x0C}};
  for (const auto& [option, code] : written) {
    SaveImage image;
    image.Assign(PatternBytes(64));
    const std::vector<std::uint8_t> before = image.Bytes();
    ASSERT_TRUE(SetDifficultyOption(image, option));
    EXPECT_EQ(image.GetByte(kDifficultyPos), code) << static_cast<int>(option);
    EXPECT_EQ(GetDifficultyOption(image).option, option);
    for (BytePos pos = 1; pos <= image.Size(); ++pos) {
      if (pos != kDifficultyPos) {
        EXPECT_EQ(image.GetByte(pos), At(before, pos)) << pos;
      }
    }
  }
  for (const auto option : {static_cast<DifficultyOption>(4), static_cast<DifficultyOption>(255)}) {
    SaveImage image;
    image.Assign(PatternBytes(64));
    const std::vector<std::uint8_t> before = image.Bytes();
    EXPECT_FALSE(SetDifficultyOption(image, option));
    EXPECT_EQ(image.Bytes(), before);
  }
}

TEST(SetDifficultyOption, RewritesTheReadFlagAsItsOwnCode) {
  for (const auto& [read, stored] :
       std::vector<std::pair<int, int>>{{0x0D, 0x0C}, {0x04, 0x05}, {0x08, 0x09}}) {
    SaveImage image;
    image.Assign(PatternBytes(64));
    image.SetByte(kDifficultyPos, read);
    ASSERT_TRUE(SetDifficultyOption(image, *GetDifficultyOption(image).option));
    EXPECT_EQ(image.GetByte(kDifficultyPos), stored);
  }
}

TEST(UnrecognizedDifficultyMessage, QuotesTheFlag) {
  SaveImage image;
  image.Assign(PatternBytes(64));
  image.SetByte(kDifficultyPos, 0x01);
  EXPECT_EQ(UnrecognizedDifficultyMessage(GetDifficultyOption(image).flag_hex),
            "Unrecognized Difficulty Flag : '01'.");
}

TEST(Header, ShortImagesReadNeutralAndRefuseWrites) {
  for (int size : {0, 1, 20, 23, 25, 34}) {
    SaveImage image;
    image.Assign(PatternBytes(size));
    const std::vector<std::uint8_t> before = image.Bytes();
    // Bytes past the end read as 0, and a name drops zeros.
    std::vector<std::uint8_t> padded = before;
    padded.resize(64, 0);
    SaveImage padded_image;
    padded_image.Assign(padded);
    EXPECT_EQ(GetCharacterName(image), GetCharacterName(padded_image)) << size;

    EXPECT_EQ(SetCharacterName(image, "Bob"), size >= kNamePos + kNameLength - 1) << size;
    if (size < kNamePos + kNameLength - 1) {
      EXPECT_EQ(image.Bytes(), before) << size;
    }
    if (size < kDifficultyPos) {
      EXPECT_EQ(GetDifficultyOption(image).option, DifficultyOption::kNormal) << size;
      EXPECT_FALSE(SetDifficultyOption(image, DifficultyOption::kNightmare)) << size;
    }
    EXPECT_EQ(GetClassCode(image), 0) << size;
    const std::vector<std::uint8_t> before_class = image.Bytes();
    EXPECT_FALSE(SetCharacterClass(image, CharacterClass::kPaladin)) << size;
    EXPECT_EQ(image.Bytes(), before_class) << size;
  }
  SaveImage image;
  image.Assign(PatternBytes(kNamePos + kNameLength - 1));
  ASSERT_TRUE(SetCharacterName(image, "Abcdefghijklmno"));
  EXPECT_EQ(GetCharacterName(image), "Abcdefghijklmno");
}

}  // namespace
}  // namespace kestrava
