#pragma once

#include <QStringList>
#include <filesystem>
#include <string>

namespace kestrava {

// What the editor's command line asks for.
struct StartupOptions {
  std::filesystem::path save_dir;  // --save-dir DIR: the folder to list, before any registry
  std::filesystem::path demo_dir;  // --demo-dir DIR: the folder to list when no other is found
  std::filesystem::path file;      // FILE: a character to open at once, as from a file manager
  bool debug_mode = false;         // "-quillfern" anywhere, also inside a longer word
  bool style_named = false;        // Qt's -style NAME: that style, not the editor's own
  bool help = false;
  bool version = false;
  std::string error;  // a usage error, empty when the command line is fine
};

// arguments without the program name. It runs before the application object exists, so that
// --help, --version and usage errors need no display; Qt's own options (-platform NAME,
// -style=NAME, ...) pass, and the application object takes them later.
StartupOptions ParseStartupOptions(const QStringList& arguments);
std::string StartupUsage();

}  // namespace kestrava
