#pragma once

#include <stdlib.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace kestrava::fuzz {

// A folder of the fuzzing process's own under the system's temporary folder, made on first use
// and removed when the process ends; Fresh() empties it for the next input.
class ScratchFolder {
 public:
  static const std::filesystem::path& Fresh() {
    static ScratchFolder folder;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(folder.path_, ec)) {
      std::filesystem::remove_all(entry.path(), ec);
    }
    return folder.path_;
  }

 private:
  ScratchFolder() {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "kestrava-fuzz-XXXXXX").string();
    path_ = ::mkdtemp(pattern.data());
  }
  ~ScratchFolder() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }

  std::filesystem::path path_;
};

inline void WriteFile(const std::filesystem::path& file, const std::vector<std::uint8_t>& bytes) {
  std::ofstream out(file, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
}

inline std::vector<std::uint8_t> ReadFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// Every entry under folder by its path relative to it, with the content of regular files (and
// the target of links): what a target compares to see that nothing else was touched.
inline std::vector<std::pair<std::string, std::vector<std::uint8_t>>> Snapshot(
    const std::filesystem::path& folder) {
  std::vector<std::pair<std::string, std::vector<std::uint8_t>>> entries;
  std::error_code ec;
  for (std::filesystem::recursive_directory_iterator it(folder, ec), end; !ec && it != end;
       it.increment(ec)) {
    const std::string name = std::filesystem::relative(it->path(), folder, ec).string();
    if (it->is_symlink(ec)) {
      const std::string target = std::filesystem::read_symlink(it->path(), ec).string();
      entries.emplace_back(name + " -> " + target, std::vector<std::uint8_t>{});
    } else if (it->is_regular_file(ec)) {
      entries.emplace_back(name, ReadFile(it->path()));
    } else {
      entries.emplace_back(name + "/", std::vector<std::uint8_t>{});
    }
  }
  std::sort(entries.begin(), entries.end());
  return entries;
}

}  // namespace kestrava::fuzz
