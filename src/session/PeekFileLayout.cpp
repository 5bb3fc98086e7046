/*
 * Judges a file's layout by handing its first bytes to ReadLayout; a failed read gives no layout.
 */
#include "session/PeekFileLayout.h"

#include "files/FilePeek.h"

namespace kestrava {

std::optional<FileLayout> PeekFileLayout(const std::filesystem::path& file) {
  const std::optional<std::vector<std::uint8_t>> start = ReadFileStart(file, kLayoutMarkBytes);
  if (!start) return std::nullopt;
  return ReadLayout(*start);
}

}  // namespace kestrava
