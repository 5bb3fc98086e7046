#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace kestrava {

// Text in the program is UTF-8; these convert at the edge to the file system, whose native
// encoding differs between platforms.
std::filesystem::path PathFromUtf8(std::string_view utf8);
std::string PathToUtf8(const std::filesystem::path& path);

}  // namespace kestrava
