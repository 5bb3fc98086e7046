#pragma once

#include <filesystem>
#include <optional>

#include "record/Layout.h"

namespace kestrava {

// What may be known of a character file before loading or replacing it.

// The layout of a file from its first bytes alone (at most kLayoutMarkBytes are read), so that a
// folder's list can mark what cannot be edited without reading whole files. Empty when the file
// cannot be read.
std::optional<FileLayout> PeekFileLayout(const std::filesystem::path& file);

// Whether the file (or the file its links lead to) has no write permission for anyone: a save the
// user made read-only, which is replaced only when the user says so.
bool IsReadOnlyFile(const std::filesystem::path& file);

}  // namespace kestrava
