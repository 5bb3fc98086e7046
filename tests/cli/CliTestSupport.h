#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "CliProcess.h"
#include "FixtureBuilder.h"
#include "files/TempFolder.h"

namespace kestrava::clitest {

using filetest::ContentsOf;
using filetest::FolderContents;
using filetest::TempFolder;
using Bytes = std::vector<std::uint8_t>;

inline std::filesystem::path WriteFixture(const TempFolder& folder, const std::string& file_name,
                                          const fixtures::FixtureSpec& spec) {
  const std::filesystem::path file = folder / file_name;
  filetest::WriteBytes(file, fixtures::BuildFixture(spec));
  return file;
}

inline bool Contains(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

}  // namespace kestrava::clitest
