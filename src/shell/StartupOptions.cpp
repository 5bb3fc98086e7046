#include "shell/StartupOptions.h"

#include "files/PathText.h"

namespace kestrava {

StartupOptions ParseStartupOptions(const QStringList& arguments) {
  StartupOptions options;
  // The switch counts anywhere on the command line, exactly as written.
  options.debug_mode = arguments.join(QLatin1Char(' ')).contains(QStringLiteral("-quillfern"));
  for (qsizetype i = 0; i < arguments.size(); ++i) {
    const QString& argument = arguments[i];
    if (argument.contains(QStringLiteral("-quillfern"))) continue;
    if (argument == QStringLiteral("--help") || argument == QStringLiteral("-h")) {
      options.help = true;
    } else if (argument == QStringLiteral("--save-dir") ||
               argument == QStringLiteral("--demo-dir")) {
      if (i + 1 >= arguments.size()) {
        options.error = argument.toStdString() + " needs a folder";
        break;
      }
      const std::filesystem::path folder = PathFromUtf8(arguments[++i].toStdString());
      (argument == QStringLiteral("--save-dir") ? options.save_dir : options.demo_dir) = folder;
    } else {
      options.error = "unknown option: " + argument.toStdString();
      break;
    }
  }
  return options;
}

std::string StartupUsage() {
  return "Usage: kestrava [--save-dir DIR] [--demo-dir DIR] [-quillfern]\n"
         "\n"
         "Kestrava edits Diablo II character save files (*.d2s).\n"
         "\n"
         "The file list shows the first of these folders that exists:\n"
         "  --save-dir DIR   this folder\n"
         "  the game's \"Save Path\" in the registry (on Linux: in the Wine prefix\n"
         "                   $WINEPREFIX, or ~/.wine)\n"
         "  --demo-dir DIR   this folder, when the game's save folder is not found\n"
         "\n"
         "  -quillfern       debug mode: shows the debug window's button\n"
         "  --help           this text\n";
}

}  // namespace kestrava
