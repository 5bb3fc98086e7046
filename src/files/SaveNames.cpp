/*
 * Decides whether a character name can serve as a file name and builds the path it would be saved
 * under. The Windows rules are applied on every system. SaveUnderNewName asks NewNameProblem first
 * and calls RenamedSaveFile only when it reports nothing, because a slash in the name would
 * otherwise lead into another folder.
 */
#include "files/SaveNames.h"

#include "base/Text.h"
#include "files/AsciiCase.h"
#include "files/PathText.h"

namespace kestrava {
namespace {

constexpr std::string_view kForbiddenInNames = "/\\:*?\"<>|";
constexpr std::string_view kDeviceNames[] = {"CON", "PRN", "AUX", "NUL"};
constexpr std::string_view kNumberedDevices[] = {"COM", "LPT"};

// Windows device names open a device instead of a file, whatever follows the first dot.
bool IsDeviceName(std::string_view utf8_name) {
  // Without a dot, find gives npos and substr keeps the whole name. "con.txt" is judged as "con".
  std::string_view base = utf8_name.substr(0, utf8_name.find('.'));
  while (!base.empty() && base.back() == ' ') base.remove_suffix(1);
  for (const std::string_view device : kDeviceNames) {
    if (EqualsIgnoreCase(base, device)) return true;
  }
  for (const std::string_view device : kNumberedDevices) {
    if (base.size() < device.size() || !EqualsIgnoreCase(base.substr(0, device.size()), device)) {
      continue;
    }
    // "COM1" leaves "1" and matches; "COM" leaves nothing and "COM10" leaves two digits, so both
    // pass. The superscripts take two bytes each in UTF-8, hence the comparison as strings.
    const std::string_view digit = base.substr(device.size());
    // "0" to "9", and the superscripts one, two and three that Windows takes for digits too.
    if ((digit.size() == 1 && digit[0] >= '0' && digit[0] <= '9') || digit == "\xC2\xB9" ||
        digit == "\xC2\xB2" || digit == "\xC2\xB3") {
      return true;
    }
  }
  return false;
}

}  // namespace

std::optional<std::string> NewNameProblem(std::string_view utf8_name) {
  const std::string prefix = "The name cannot be used for a file: it holds ";
  for (std::size_t i = 0; i < utf8_name.size(); ++i) {
    const char c = utf8_name[i];
    // Where char is signed, UTF-8 bytes from 0x80 up are negative and would count as below 0x20
    // without this cast.
    const auto code = static_cast<unsigned char>(c);
    if (code < 0x20 || code == 0x7F || IsC1ControlAt(utf8_name, i)) {
      return prefix + "a control character.";
    }
    if (kForbiddenInNames.find(c) != std::string_view::npos) {
      return prefix + "the character " + std::string(1, c) + ".";
    }
  }
  if (IsDeviceName(utf8_name)) {
    return "The name cannot be used for a file: " +
           std::string(utf8_name.substr(0, utf8_name.find('.'))) +
           " is the name of a device on Windows.";
  }
  return std::nullopt;
}

std::filesystem::path RenamedSaveFile(const std::filesystem::path& current_file,
                                      std::string_view utf8_name) {
  return current_file.parent_path() / PathFromUtf8(std::string(utf8_name) + ".d2s");
}

}  // namespace kestrava
