#include "files/WineRegistry.h"

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <limits>
#include <vector>

#include "base/Text.h"
#include "files/AsciiCase.h"
#include "files/PathText.h"

namespace kestrava {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kSignature = "WINE REGISTRY Version 2";
constexpr std::string_view kSoftware = "Software\\";
constexpr std::string_view kWow64Software = "Software\\Wow6432Node\\";
constexpr std::string_view kDwordPrefix = "dword:";
// Far above any line Wine writes for a path; a longer line is skipped, never held.
constexpr std::size_t kMaxLineBytes = 64 * 1024;

// Splits a stream into lines without their line ends, holding at most kMaxLineBytes of one.
class LineReader {
 public:
  explicit LineReader(std::istream& in) : in_(in), buffer_(kMaxLineBytes + 1) {}

  // The next line into `line`; false at the end. A line too long to hold comes back as
  // `overlong` with an empty text.
  bool Next(std::string& line, bool& overlong) {
    line.clear();
    overlong = false;
    if (!in_.good()) return false;
    in_.getline(buffer_.data(), static_cast<std::streamsize>(buffer_.size()));
    const auto count = static_cast<std::size_t>(in_.gcount());
    if (in_.bad()) return false;
    if (in_.fail() && !in_.eof()) {
      in_.clear();
      in_.ignore(std::numeric_limits<std::streamsize>::max(), '\n');
      overlong = true;
      return true;
    }
    if (in_.eof() && count == 0) return false;
    // Without an end of file the count includes the newline, which getline does not store.
    line.assign(buffer_.data(), in_.eof() ? count : count - 1);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return true;
  }

 private:
  std::istream& in_;
  std::vector<char> buffer_;
};

// Builds UTF-8 from the file's raw bytes and from its escapes, which stand for UTF-16 code units
// (a character outside the basic plane comes as two of them).
class Utf8Builder {
 public:
  void Byte(char c) {
    FlushSurrogate();
    text_.push_back(c);
  }

  void CodeUnit(std::uint32_t unit) {
    if (unit >= 0xDC00 && unit <= 0xDFFF && high_surrogate_ != 0) {
      CodePoint(0x10000 + ((high_surrogate_ - 0xD800) << 10) + (unit - 0xDC00));
      high_surrogate_ = 0;
      return;
    }
    FlushSurrogate();
    if (unit >= 0xD800 && unit <= 0xDBFF) {
      high_surrogate_ = unit;
    } else {
      CodePoint(unit >= 0xDC00 && unit <= 0xDFFF ? kReplacement : unit);
    }
  }

  std::string Finish() {
    FlushSurrogate();
    return std::move(text_);
  }

 private:
  static constexpr std::uint32_t kReplacement = 0xFFFD;

  void FlushSurrogate() {
    if (high_surrogate_ == 0) return;
    high_surrogate_ = 0;
    CodePoint(kReplacement);
  }

  void CodePoint(std::uint32_t code) { AppendUtf8(text_, static_cast<char32_t>(code)); }

  std::string text_;
  std::uint32_t high_surrogate_ = 0;
};

// Reads up to max_digits digits of base from text at pos.
std::uint32_t TakeDigits(std::string_view text, std::size_t& pos, int base,
                         std::size_t max_digits) {
  const DigitsRead read = ReadDigits(text.substr(pos, max_digits), base);
  pos += read.length;
  return read.value;
}

// The escaped text from pos up to the unescaped `terminator`, in UTF-8; pos ends behind the
// terminator. Empty when the terminator is missing. The escapes are Wine's: \a \b \e \f \n \r
// \t \v, \x with up to four hex digits, up to three octal digits, and a backslash before any
// other character for that character itself (\\, \", \[, \]).
std::optional<std::string> ParseEscaped(std::string_view text, std::size_t& pos, char terminator) {
  static constexpr std::string_view kLetters = "abefnrtv";
  static constexpr std::string_view kControls = "\a\b\x1B\f\n\r\t\v";
  Utf8Builder out;
  while (pos < text.size()) {
    const char c = text[pos++];
    if (c == terminator) return out.Finish();
    if (c != '\\') {
      out.Byte(c);
      continue;
    }
    if (pos == text.size()) break;
    const char escape = text[pos];
    if (const std::size_t letter = kLetters.find(escape); letter != std::string_view::npos) {
      ++pos;
      out.Byte(kControls[letter]);
    } else if (escape == 'x' && pos + 1 < text.size() && DigitValue(text[pos + 1], 16) >= 0) {
      ++pos;
      out.CodeUnit(TakeDigits(text, pos, 16, 4));
    } else if (DigitValue(escape, 8) >= 0) {
      out.CodeUnit(TakeDigits(text, pos, 8, 3));
    } else {
      ++pos;
      out.Byte(escape);
    }
  }
  return std::nullopt;
}

std::string_view TrimSpaces(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  return text;
}

// The data of a value line: a string's text up to its first zero, a dword's signed decimal text;
// empty for other types (hex, str(n), ...) and malformed data.
std::optional<std::string> ParseData(std::string_view data) {
  if (data.starts_with('"')) {
    std::size_t pos = 1;
    std::optional<std::string> text = ParseEscaped(data, pos, '"');
    if (!text || !TrimSpaces(data.substr(pos)).empty()) return std::nullopt;
    return text->substr(0, text->find('\0'));
  }
  if (data.starts_with(kDwordPrefix)) {
    const std::string_view digits = TrimSpaces(data.substr(kDwordPrefix.size()));
    const std::optional<std::uint32_t> number =
        digits.size() <= 8 ? ParseDigits(digits, 16) : std::nullopt;
    if (!number) return std::nullopt;
    return std::to_string(static_cast<std::int32_t>(*number));
  }
  return std::nullopt;
}

// False when the key text raw (what follows a key line's '[') cannot unescape to a name equal
// to wanted as EqualsIgnoreCase compares; true when it may. Plain bytes and doubled backslashes
// are compared as they come, and any other escape leaves the answer to the full parse. A
// system.reg runs to megabytes of keys, and this turns nearly all of them away at their first
// few characters.
bool MayNameKey(std::string_view raw, std::string_view wanted) {
  std::size_t matched = 0;
  for (std::size_t i = 0; i < raw.size(); ++i) {
    if (raw[i] == ']') return matched == wanted.size();
    if (raw[i] == '\\') {
      if (i + 1 == raw.size() || raw[i + 1] != '\\') return true;
      ++i;
    }
    if (matched == wanted.size() || ToLowerAscii(raw[i]) != ToLowerAscii(wanted[matched])) {
      return false;
    }
    ++matched;
  }
  return true;
}

// Scans a registry file for value_name under the keys, the first of which is preferred. Lines
// that are neither key nor value lines (comments, "#time=" and "#arch=" lines, the indented
// continuation lines of hex data) are passed over.
std::optional<std::string> FindValue(std::istream& in, const std::vector<std::string>& keys,
                                     std::string_view value_name) {
  LineReader lines(in);
  std::string line;
  bool overlong = false;
  if (!lines.Next(line, overlong) || !line.starts_with(kSignature)) return std::nullopt;

  std::optional<std::string> found;
  std::size_t found_key = keys.size();
  std::size_t current_key = keys.size();  // the key the lines belong to; keys.size() for none
  while (lines.Next(line, overlong)) {
    const std::string_view text = line;
    if (overlong || text.starts_with('[')) {
      // An unreadable key line must not leave its values to the key before it.
      current_key = keys.size();
      const bool may_match = !overlong && std::any_of(keys.begin(), keys.end(), [&](const auto& k) {
        return MayNameKey(text.substr(1), k);
      });
      std::size_t pos = 1;
      const std::optional<std::string> key =
          may_match ? ParseEscaped(text, pos, ']') : std::nullopt;
      for (std::size_t k = 0; key && k < keys.size(); ++k) {
        if (EqualsIgnoreCase(*key, keys[k])) current_key = k;
      }
      continue;
    }
    if (current_key >= found_key) continue;
    std::optional<std::string> name;
    std::size_t pos = 1;
    if (text.starts_with('@')) {
      name = "";
    } else if (text.starts_with('"')) {
      name = ParseEscaped(text, pos, '"');
    }
    if (!name || !EqualsIgnoreCase(*name, value_name)) continue;
    const std::string_view rest = TrimSpaces(text.substr(pos));
    if (!rest.starts_with('=')) continue;
    found = ParseData(TrimSpaces(rest.substr(1)));
    if (!found) continue;
    found_key = current_key;
    if (found_key == 0) break;
  }
  return found;
}

// The folder entry of `folder` that matches name without regard to case; name itself when the
// exact name exists or nothing matches.
fs::path MatchComponent(const fs::path& folder, std::string_view name) {
  const fs::path exact = PathFromUtf8(name);
  std::error_code ec;
  if (fs::exists(folder / exact, ec)) return exact;
  for (fs::directory_iterator entry(folder, ec), end; !ec && entry != end; entry.increment(ec)) {
    fs::path entry_name = entry->path().filename();
    if (EqualsIgnoreCase(PathToUtf8(entry_name), name)) return entry_name;
  }
  return exact;
}

bool IsAsciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

}  // namespace

std::optional<std::string> ReadWineRegistryValue(const fs::path& prefix, Hive hive,
                                                 std::string_view key_path,
                                                 std::string_view value_name) {
  if (prefix.empty()) return std::nullopt;
  const fs::path file = prefix / (hive == Hive::kLocalMachine ? "system.reg" : "user.reg");
  std::error_code ec;
  if (!fs::is_regular_file(file, ec)) return std::nullopt;
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;

  std::vector<std::string> keys{std::string(key_path)};
  const bool under_software = key_path.size() > kSoftware.size() &&
                              EqualsIgnoreCase(key_path.substr(0, kSoftware.size()), kSoftware);
  if (hive == Hive::kLocalMachine && under_software) {
    keys.push_back(std::string(kWow64Software) + std::string(key_path.substr(kSoftware.size())));
  }
  return FindValue(in, keys, value_name);
}

fs::path WindowsPathToUnix(const fs::path& prefix, std::string_view windows_path) {
  if (windows_path.starts_with('/')) return PathFromUtf8(windows_path);
  if (prefix.empty() || windows_path.size() < 2 || !IsAsciiLetter(windows_path[0]) ||
      windows_path[1] != ':') {
    return {};
  }
  const std::string drive{ToLowerAscii(windows_path[0]), ':'};
  std::error_code ec;
  const fs::path root = fs::canonical(prefix / "dosdevices" / drive, ec);
  if (ec) return {};

  fs::path resolved = root;
  std::string_view rest = windows_path.substr(2);
  while (!rest.empty()) {
    const std::size_t end = rest.find_first_of("\\/");
    const std::string_view component = rest.substr(0, end);
    rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
    if (component.empty() || component == ".") continue;
    if (component == "..") {
      // As on Windows, ".." at the drive's root stays there.
      if (resolved != root) resolved = resolved.parent_path();
      continue;
    }
    resolved /= MatchComponent(resolved, component);
  }
  return resolved;
}

}  // namespace kestrava
