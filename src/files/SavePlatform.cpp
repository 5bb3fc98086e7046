#include "files/SavePlatform.h"

#include <algorithm>

namespace kestrava::save_platform {

namespace {

// A file name holds at most 255 bytes on the common file systems; the stem is cut (at a
// character boundary) so that "." + stem + "." + number + ".tmp" always fits.
constexpr std::size_t kMaxStemBytes = 255 - 16;

std::string FittingStem(const std::string& stem) {
  if (stem.size() <= kMaxStemBytes) return stem;
  std::size_t end = kMaxStemBytes;
  while (end > 0 && (static_cast<unsigned char>(stem[end]) & 0xC0) == 0x80) --end;
  return stem.substr(0, end);
}

}  // namespace

std::string TemporaryName(const std::string& stem, unsigned number) {
  return "." + FittingStem(stem) + "." + std::to_string(number) + ".tmp";
}

bool IsTemporaryName(const std::string& stem, const std::string& file_name) {
  const std::string prefix = "." + FittingStem(stem) + ".";
  constexpr std::string_view kSuffix = ".tmp";
  if (file_name.size() <= prefix.size() + kSuffix.size() || !file_name.starts_with(prefix) ||
      !file_name.ends_with(kSuffix)) {
    return false;
  }
  const auto digits_begin = file_name.begin() + static_cast<std::ptrdiff_t>(prefix.size());
  const auto digits_end = file_name.end() - static_cast<std::ptrdiff_t>(kSuffix.size());
  return std::all_of(digits_begin, digits_end, [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace kestrava::save_platform
