#pragma once

#include <QSettings>
#include <filesystem>

namespace kestrava {

// Where the editor keeps its settings: Qt's own file on Linux (~/.config/Kestrava/Kestrava.conf);
// on Windows an INI file in the roaming application data rather than the registry, so that
// nothing of the editor stays behind in a hive and tests can keep their settings in a folder.
#ifdef _WIN32
inline constexpr QSettings::Format kSettingsFormat = QSettings::IniFormat;
#else
inline constexpr QSettings::Format kSettingsFormat = QSettings::NativeFormat;
#endif

// The folder the user last chose with the load page's folder button, kept in the editor's
// settings (QSettings, organisation and application "Kestrava") for the next start. Empty when
// none was chosen yet.
std::filesystem::path RememberedFolder();
void RememberFolder(const std::filesystem::path& folder);

}  // namespace kestrava
