#include "files/FilePeek.h"

#include <fstream>

namespace kestrava {

std::optional<std::vector<std::uint8_t>> ReadFileStart(const std::filesystem::path& file,
                                                       std::size_t count) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  std::vector<std::uint8_t> start(count);
  in.read(reinterpret_cast<char*>(start.data()), static_cast<std::streamsize>(start.size()));
  if (in.bad()) return std::nullopt;
  start.resize(static_cast<std::size_t>(in.gcount()));
  return start;
}

bool IsReadOnlyFile(const std::filesystem::path& file) {
  namespace fs = std::filesystem;
  std::error_code ec;
  const fs::file_status status = fs::status(file, ec);
  if (ec || !fs::is_regular_file(status)) return false;
  const fs::perms write = fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write;
  return (status.permissions() & write) == fs::perms::none;
}

}  // namespace kestrava
