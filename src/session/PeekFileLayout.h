#pragma once

#include <filesystem>
#include <optional>

#include "record/Layout.h"

namespace kestrava {

// The layout of a file from its first bytes alone (at most kLayoutMarkBytes are read), so that a
// folder's list can mark what cannot be edited without reading whole files. Empty when the file
// cannot be read.
std::optional<FileLayout> PeekFileLayout(const std::filesystem::path& file);

}  // namespace kestrava
