/*
 * Runs the reader of Wine's text registry files, and the mapping of Windows paths to Unix ones,
 * against prefixes built in a temporary folder. The parameterized test writes system.reg and
 * user.reg from strings, asks for one value and compares the folder before and after, so a lookup
 * that changes a file fails. The file texts are put together from shared pieces: a head with the
 * signature, a key line and a value line. The path tests need symbolic links and are built only
 * outside Windows.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <random>

#include "TempFolder.h"
#include "files/WineRegistry.h"

namespace kestrava {
namespace {

namespace fs = std::filesystem;
using fixtures::TempFolder;
using fixtures::WriteText;

constexpr const char* kKey = "Software\\Blizzard Entertainment\\Diablo II";
constexpr const char* kValue = "Save Path";
// The first lines Wine writes, and the key as it stands in the file, backslashes doubled.
const std::string kHead =
    "WINE REGISTRY Version 2\n;; All keys relative to \\\\Machine\n\n#arch=win32\n\n";
// The number after the bracket and the #time line stand between the key and its values, so the
// reader has to pass over both to reach a value.
const std::string kKeyLine =
    "[Software\\\\Blizzard Entertainment\\\\Diablo II] 1234567890\n#time=1d2b3c4d5e6f708\n";

struct RegistryCase {
  const char* label;
  std::string system_reg;  // not written when empty
  std::string user_reg;
  Hive hive;
  const char* value_name;
  // UTF-8 text whatever the type in the file: dword:0000001e is expected as "30".
  std::optional<std::string> expected;

  friend void PrintTo(const RegistryCase& c, std::ostream* os) { *os << c.label; }
};

class ReadWineRegistryValueTest : public ::testing::TestWithParam<RegistryCase> {};

TEST_P(ReadWineRegistryValueTest, FindsTheValueOrNothing) {
  const RegistryCase& c = GetParam();
  TempFolder prefix;
  if (!c.system_reg.empty()) WriteText(prefix / "system.reg", c.system_reg);
  if (!c.user_reg.empty()) WriteText(prefix / "user.reg", c.user_reg);
  // Taken after the files are written and before the lookup, so a difference afterwards comes from
  // the reader.
  const fixtures::FolderContents before = fixtures::ContentsOf(prefix.path());

  // In the machine hive the key is also looked for under Wow6432Node, but the direct key wins even
  // if it stands later in the file. The user hive has no such second place.
  EXPECT_EQ(ReadWineRegistryValue(prefix.path(), c.hive, kKey, c.value_name), c.expected);
  EXPECT_EQ(fixtures::ContentsOf(prefix.path()), before);
}

// Each backslash of the path is doubled in the file. The last pair stands right before the closing
// quote: save\\" is an escaped backslash and then the end of the string, not an escaped quote.
const std::string kSavePathLine =
    "\"Save Path\"=\"C:\\\\Program Files\\\\Diablo II\\\\save\\\\\"\n";
const std::string kSavePath = "C:\\Program Files\\Diablo II\\save\\";

// The shared strings are initialized in the order they stand, so they must stay above this table.
// Some results traced: dword:ffffffff is read as signed 32 bits and gives -1; \xd83d\xde00 is a
// surrogate pair for one character and gives F0 9F 98 80, while \xd83d alone gives the replacement
// character EF BF BD; \101 is octal for 65, the letter A. A \x escape takes at most four digits,
// so in \xd83db the b remains text.
const std::vector<RegistryCase> kRegistryCases = {
    {"machine", kHead + kKeyLine + "\"InstallPath\"=\"C:\\\\x\"\n" + kSavePathLine, "",
     Hive::kLocalMachine, kValue, kSavePath},
    {"names match without case",
     kHead + "[software\\\\BLIZZARD entertainment\\\\diablo ii] 1\n\"SAVE PATH\"=\"x\"\n", "",
     Hive::kLocalMachine, kValue, "x"},
    {"wow6432node",
     kHead + "[Software\\\\Wow6432Node\\\\Blizzard Entertainment\\\\Diablo II] 1\n" + kSavePathLine,
     "", Hive::kLocalMachine, kValue, kSavePath},
    {"direct key before wow6432node",
     kHead +
         "[Software\\\\Wow6432Node\\\\Blizzard Entertainment\\\\Diablo II] 1\n"
         "\"Save Path\"=\"wow\"\n" +
         kKeyLine + "\"Save Path\"=\"direct\"\n",
     "", Hive::kLocalMachine, kValue, "direct"},
    {"user hive", "", kHead + kKeyLine + kSavePathLine, Hive::kCurrentUser, kValue, kSavePath},
    {"machine hive ignores user.reg", "", kHead + kKeyLine + kSavePathLine, Hive::kLocalMachine,
     kValue, std::nullopt},
    {"user hive has no wow6432node", "",
     kHead + "[Software\\\\Wow6432Node\\\\Blizzard Entertainment\\\\Diablo II] 1\n" + kSavePathLine,
     Hive::kCurrentUser, kValue, std::nullopt},
    {"dword", kHead + kKeyLine + "\"Count\"=dword:0000001e\n", "", Hive::kLocalMachine, "Count",
     "30"},
    {"dword is signed", kHead + kKeyLine + "\"Count\"=dword:ffffffff\n", "", Hive::kLocalMachine,
     "Count", "-1"},
    {"malformed dword", kHead + kKeyLine + "\"Count\"=dword:12x4\n", "", Hive::kLocalMachine,
     "Count", std::nullopt},
    {"escapes", kHead + kKeyLine + "\"Esc\"=\"q\\\"b\\\\s\\xe9\\x263a\\xd83d\\xde00\\n\\101\\t\"\n",
     "", Hive::kLocalMachine, "Esc", "q\"b\\s\xC3\xA9\xE2\x98\xBA\xF0\x9F\x98\x80\nA\t"},
    {"lone surrogate", kHead + kKeyLine + "\"Esc\"=\"a\\xd83db\"\n", "", Hive::kLocalMachine, "Esc",
     "a\xEF\xBF\xBD"
     "b"},
    {"text ends at a zero", kHead + kKeyLine + "\"Esc\"=\"a\\0b\"\n", "", Hive::kLocalMachine,
     "Esc", "a"},
    {"escaped quote in the value name", kHead + kKeyLine + "\"a\\\"b\"=\"q\"\n", "",
     Hive::kLocalMachine, "a\"b", "q"},
    {"default value", kHead + kKeyLine + "@=\"def\"\n" + kSavePathLine, "", Hive::kLocalMachine, "",
     "def"},
    {"other types are not read",
     kHead + kKeyLine + "\"Save Path\"=hex:43,3a,5c,00\n\"Two\"=str(2):\"%x%\"\n", "",
     Hive::kLocalMachine, kValue, std::nullopt},
    {"continuation lines",
     kHead + kKeyLine + "\"Blob\"=hex:00,01,02,\\\n  03,04,\\\n  05\n" + kSavePathLine, "",
     Hive::kLocalMachine, kValue, kSavePath},
    {"spaces around the equals sign", kHead + kKeyLine + "\"Save Path\" = \"x\"\n", "",
     Hive::kLocalMachine, kValue, "x"},
    {"windows line ends", "WINE REGISTRY Version 2\r\n" + kKeyLine + "\"Save Path\"=\"x\"\r\n", "",
     Hive::kLocalMachine, kValue, "x"},
    {"value of another key", kHead + "[Software\\\\Other] 1\n" + kSavePathLine, "",
     Hive::kLocalMachine, kValue, std::nullopt},
    {"a key ends at the next key",
     kHead + kKeyLine + "\"InstallPath\"=\"x\"\n[Software\\\\Other] 1\n" + kSavePathLine, "",
     Hive::kLocalMachine, kValue, std::nullopt},
    {"a longer key is another key",
     kHead + "[Software\\\\Blizzard Entertainment\\\\Diablo II\\\\Sub] 1\n" + kSavePathLine, "",
     Hive::kLocalMachine, kValue, std::nullopt},
    {"a shorter key is another key",
     kHead + "[Software\\\\Blizzard Entertainment] 1\n" + kSavePathLine, "", Hive::kLocalMachine,
     kValue, std::nullopt},
    {"a key written with escapes",
     kHead + "[\\x53oftware\\\\Blizzard\\040Entertainment\\\\Diablo\\040II] 1\n" + kSavePathLine,
     "", Hive::kLocalMachine, kValue, kSavePath},
    {"escaped bracket in a key", kHead + kKeyLine + "[Software\\\\A\\]B] 1\n" + kSavePathLine, "",
     Hive::kLocalMachine, kValue, std::nullopt},
    {"no signature", kKeyLine + kSavePathLine, "", Hive::kLocalMachine, kValue, std::nullopt},
    {"unterminated string", kHead + kKeyLine + "\"Save Path\"=\"C:\\\\save\n", "",
     Hive::kLocalMachine, kValue, std::nullopt},
    {"unterminated key",
     kHead + "[Software\\\\Blizzard Entertainment\\\\Diablo II\n" + kSavePathLine, "",
     Hive::kLocalMachine, kValue, std::nullopt},
    {"overlong line before the key",
     kHead + std::string(200000, 'x') + "\n" + kKeyLine + kSavePathLine, "", Hive::kLocalMachine,
     kValue, kSavePath},
    // The values after an unreadable key line must not count for the key before it.
    {"overlong key line ends the key",
     kHead + kKeyLine + "[" + std::string(200000, 'A') + "] 1\n" + kSavePathLine, "",
     Hive::kLocalMachine, kValue, std::nullopt},
    // A value under Wow6432Node leaves the reader looking for the direct key to the end.
    {"overlong last line without end",
     kHead + "[Software\\\\Wow6432Node\\\\Blizzard Entertainment\\\\Diablo II] 1\n" +
         kSavePathLine + std::string(300000, '"'),
     "", Hive::kLocalMachine, kValue, kSavePath},
};

// Test names may hold only letters, digits and underscores, so "no signature" turns into
// no_signature. Labels must stay distinct after this, since googletest refuses duplicate names.
INSTANTIATE_TEST_SUITE_P(Files, ReadWineRegistryValueTest, ::testing::ValuesIn(kRegistryCases),
                         [](const auto& info) {
                           std::string name = info.param.label;
                           for (char& ch : name) {
                             if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                           }
                           return name;
                         });

// The table shows that such a key ends the one before it; here its own value is read. The file's
// \] stands for a plain bracket and does not close the key.
TEST(ReadWineRegistryValue, AKeyWithAnEscapedBracketMatches) {
  TempFolder prefix;
  WriteText(prefix / "system.reg", kHead + "[Software\\\\A\\]B] 1\n\"V\"=\"x\"\n");

  EXPECT_EQ(ReadWineRegistryValue(prefix.path(), Hive::kLocalMachine, "Software\\A]B", "V"), "x");
}

// Covers an empty prefix, one that does not exist, a folder in the file's place and an empty path.
// Each gives no value instead of an exception.
TEST(ReadWineRegistryValue, NoPrefixOrNoFileGivesNothing) {
  TempFolder prefix;
  EXPECT_EQ(ReadWineRegistryValue(prefix.path(), Hive::kLocalMachine, kKey, kValue), std::nullopt);
  EXPECT_EQ(ReadWineRegistryValue(prefix / "missing", Hive::kCurrentUser, kKey, kValue),
            std::nullopt);
  fs::create_directory(prefix / "system.reg");
  EXPECT_EQ(ReadWineRegistryValue(prefix.path(), Hive::kLocalMachine, kKey, kValue), std::nullopt);
  EXPECT_EQ(ReadWineRegistryValue({}, Hive::kLocalMachine, kKey, kValue), std::nullopt);
}

TEST(ReadWineRegistryValue, GarbageGivesNothingAndNeverStops) {
  TempFolder prefix;
  // A fixed seed gives the same bytes on each run, so the round number in a failure is enough to
  // find the input again.
  std::mt19937 random(7);
  for (int round = 0; round < 50; ++round) {
    std::string bytes(static_cast<std::size_t>(random() % 5000), '\0');
    // Bias towards the characters the parser cares about.
    const std::string special = "[]\"\\=@x0:\n\r";
    for (char& c : bytes) {
      c = random() % 2 ? special[random() % special.size()] : static_cast<char>(random());
    }
    // Odd rounds begin with a valid head, so the random bytes get past the signature check; even
    // rounds start with the garbage itself.
    WriteText(prefix / "system.reg", (round % 2 ? kHead : "") + bytes);
    const std::optional<std::string> value =
        ReadWineRegistryValue(prefix.path(), Hive::kLocalMachine, kKey, kValue);
    EXPECT_EQ(value, std::nullopt) << "round " << round;
  }
}

#ifndef _WIN32
// A prefix with drive C: (a relative link, as Wine makes it) holding the game's save folder,
// and drive Z: for the whole file system.
class WindowsPathToUnixTest : public ::testing::Test {
 protected:
  WindowsPathToUnixTest() {
    fs::create_directories(prefix_ / "drive_c" / "Program Files" / "Diablo II" / "Save");
    fs::create_directories(prefix_ / "dosdevices");
    // A relative link is resolved from the folder that holds it, so from dosdevices this leads to
    // the prefix's drive_c.
    fs::create_directory_symlink("../drive_c", prefix_ / "dosdevices" / "c:");
    // Clean-up removes the link itself: remove_all does not follow symbolic links, so the root it
    // points to is not touched.
    fs::create_directory_symlink("/", prefix_ / "dosdevices" / "z:");
    // Results are compared with resolved paths, and the temporary folder may itself lie behind a
    // link. canonical needs an existing folder, so it comes after the creation above.
    drive_c_ = fs::canonical(prefix_ / "drive_c");
  }

  TempFolder prefix_;
  fs::path drive_c_;
};

// A .. at the top of a drive stays at the top, a missing slash after the colon changes nothing,
// and a last part that does not exist keeps its spelling under the folder that was found. A Unix
// path comes back as it is. A drive without a link, a relative name, a network path and an empty
// text give an empty path.
TEST_F(WindowsPathToUnixTest, MapsThroughTheDriveAndIgnoresCase) {
  const fs::path save = drive_c_ / "Program Files" / "Diablo II" / "Save";
  const struct {
    const char* windows;
    fs::path unix_path;
  } kCases[] = {
      {"C:\\Program Files\\Diablo II\\save\\", save},
      {"c:/PROGRAM FILES/diablo ii/SAVE", save},
      {"C:\\..\\Program Files\\.\\Diablo II\\Save", save},
      {"C:Program Files\\Diablo II\\Save", save},
      {"C:\\Program Files\\Diablo II\\New Folder", save.parent_path() / "New Folder"},
      {"C:\\", drive_c_},
      {"Z:\\", fs::path("/")},
      {"/srv/games/save", fs::path("/srv/games/save")},
      {"D:\\Saves", fs::path()},
      {"Saves", fs::path()},
      {"\\\\server\\share\\save", fs::path()},
      {"", fs::path()},
  };
  for (const auto& c : kCases) {
    EXPECT_EQ(WindowsPathToUnix(prefix_.path(), c.windows), c.unix_path) << c.windows;
  }
}
#endif

}  // namespace
}  // namespace kestrava
