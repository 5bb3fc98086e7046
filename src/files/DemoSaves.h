#pragma once

#include <filesystem>
#include <string>

namespace kestrava {

// Copies into folder `to` (made when missing) every character file of `from` that `to` does not
// hold yet. A character already in `to` is the user's, perhaps edited, and is never replaced.
// Empty on success; otherwise the message saying what went wrong (files copied before the fault
// stay).
std::string CopyDemoSaves(const std::filesystem::path& from, const std::filesystem::path& to);

}  // namespace kestrava
