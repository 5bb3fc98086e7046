#pragma once

#include <filesystem>
#include <string_view>

namespace kestrava {

// What is installed beside the editor, under share/kestrava: the demo characters
// ("demo-saves") and the manual ("help/index.html"). Looked for under the program's own prefix
// first (bin/../share/kestrava), so an installation anywhere finds its own files, then beside the
// program (the Windows downloads hold help/ and demo-saves/ there), then in the system's data
// folders. The user's own data folder is no installation and is passed over. Empty
// when not found. Needs the application object.
std::filesystem::path FindInstalled(std::string_view name);

// The user's folder that the demo characters are copied to, the one scripts/run uses:
// $XDG_DATA_HOME/kestrava/demo-saves (~/.local/share/...), %LOCALAPPDATA%\kestrava\demo-saves.
std::filesystem::path UserDemoFolder();

}  // namespace kestrava
