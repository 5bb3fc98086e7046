#pragma once

#include <filesystem>

namespace kestrava {

// The folder the user last chose with the load page's folder button, kept in the editor's
// settings (QSettings, organisation and application "Kestrava") for the next start. Empty when
// none was chosen yet.
std::filesystem::path RememberedFolder();
void RememberFolder(const std::filesystem::path& folder);

}  // namespace kestrava
