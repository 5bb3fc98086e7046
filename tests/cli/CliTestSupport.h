#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "CliProcess.h"
#include "FixtureBuilder.h"
#include "TempFolder.h"

namespace kestrava::clitest {

using fixtures::ContentsOf;
using fixtures::FolderContents;
using fixtures::TempFolder;
using fixtures::WriteFixture;
using Bytes = std::vector<std::uint8_t>;

inline bool Contains(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

}  // namespace kestrava::clitest
