#include "files/FileLayout.h"

#include <array>
#include <fstream>

namespace kestrava {

std::optional<FileLayout> PeekFileLayout(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  std::array<std::uint8_t, kLayoutMarkBytes> start{};
  in.read(reinterpret_cast<char*>(start.data()), static_cast<std::streamsize>(start.size()));
  if (in.bad()) return std::nullopt;
  return ReadLayout(std::span(start.data(), static_cast<std::size_t>(in.gcount())));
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
