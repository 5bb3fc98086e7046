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

}  // namespace kestrava
