#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <random>
#include <string>
#include <string_view>
#include <vector>

namespace kestrava::filetest {

// A fresh folder under the system's temporary folder, removed with all it holds at the end.
class TempFolder {
 public:
  TempFolder() {
    std::random_device random;
    std::error_code ec;
    do {
      path_ = std::filesystem::temp_directory_path() /
              ("kestrava-files-" + std::to_string(random()) + std::to_string(random()));
    } while (!std::filesystem::create_directory(path_, ec));
  }
  ~TempFolder() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::filesystem::path& path() const { return path_; }
  std::filesystem::path operator/(std::string_view name) const { return path_ / name; }

 private:
  std::filesystem::path path_;
};

inline void WriteBytes(const std::filesystem::path& file, const std::vector<std::uint8_t>& bytes) {
  std::ofstream out(file, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
}

inline void WriteText(const std::filesystem::path& file, std::string_view text) {
  std::ofstream out(file, std::ios::binary);
  out << text;
}

inline std::vector<std::uint8_t> ReadBytes(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), {});
}

// Every entry of a folder by name with its content (empty for a folder): what a test compares
// to prove that nothing was written, renamed or removed.
using FolderContents = std::map<std::string, std::vector<std::uint8_t>>;

inline FolderContents ContentsOf(const std::filesystem::path& folder) {
  FolderContents contents;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    contents[entry.path().filename().string()] =
        entry.is_regular_file() ? ReadBytes(entry.path()) : std::vector<std::uint8_t>{};
  }
  return contents;
}

}  // namespace kestrava::filetest
