#include "shell/StartupOptions.h"

#include <QRegularExpression>

#include "files/PathText.h"
#include "widgets/QtText.h"

namespace kestrava {
namespace {

// The options QApplication reads itself (with one dash or two), each between spaces.
constexpr char kQtOptionsWithValue[] =
    " platform platformpluginpath platformtheme plugin qwindowgeometry qwindowicon qwindowtitle"
    " session style stylesheet display geometry name title visual ncols cmap font fn bg fg ";
constexpr char kQtSwitches[] = " reverse widgetcount nograb dograb sync qmljsdebugger ";

// How many arguments from arguments[i] on are one of Qt's options: 0 when it is none.
qsizetype QtOptionLength(const QStringList& arguments, qsizetype i) {
  QString name = arguments[i];
  if (!name.startsWith(QLatin1Char('-'))) return 0;
  name.remove(0, name.startsWith(QStringLiteral("--")) ? 2 : 1);
  const qsizetype equals = name.indexOf(QLatin1Char('='));
  const bool value_attached = equals >= 0;
  if (value_attached) name.truncate(equals);
  const QString word = QLatin1Char(' ') + name + QLatin1Char(' ');
  if (name.isEmpty() || word.count(QLatin1Char(' ')) != 2) return 0;
  if (QLatin1String(kQtOptionsWithValue).contains(word)) {
    if (value_attached) return 1;
    return i + 1 < arguments.size() ? 2 : 0;
  }
  return QLatin1String(kQtSwitches).contains(word) ? 1 : 0;
}

}  // namespace

StartupOptions ParseStartupOptions(const QStringList& arguments) {
  StartupOptions options;
  // The switch counts anywhere on the command line, exactly as written.
  options.debug_mode = arguments.join(QLatin1Char(' ')).contains(QStringLiteral("-quillfern"));
  for (qsizetype i = 0; i < arguments.size(); ++i) {
    const QString& argument = arguments[i];
    if (argument.contains(QStringLiteral("-quillfern"))) continue;
    if (argument == QStringLiteral("--help") || argument == QStringLiteral("-h")) {
      options.help = true;
    } else if (argument == QStringLiteral("--version")) {
      options.version = true;
    } else if (const qsizetype length = QtOptionLength(arguments, i); length > 0) {
      options.style_named =
          options.style_named ||
          QRegularExpression(QStringLiteral("^--?style(=|$)")).match(argument).hasMatch();
      i += length - 1;
    } else if (argument == QStringLiteral("--save-dir") ||
               argument == QStringLiteral("--demo-dir")) {
      if (i + 1 >= arguments.size()) {
        options.error = ToUtf8(argument) + " needs a folder";
        break;
      }
      const std::filesystem::path folder = PathFromUtf8(ToUtf8(arguments[++i]));
      (argument == QStringLiteral("--save-dir") ? options.save_dir : options.demo_dir) = folder;
    } else if (!argument.startsWith(QLatin1Char('-')) && options.file.empty()) {
      options.file = PathFromUtf8(ToUtf8(argument));
    } else {
      options.error = argument.startsWith(QLatin1Char('-'))
                          ? "unknown option: " + ToUtf8(argument)
                          : "one character file at a time: " + ToUtf8(argument);
      break;
    }
  }
  return options;
}

std::string StartupUsage() {
  return "Usage: kestrava [--save-dir DIR] [--demo-dir DIR] [-quillfern] [--version] [--help]\n"
         "                [FILE.d2s]\n"
         "\n"
         "Kestrava edits Diablo II character save files (*.d2s). Given a FILE, it opens\n"
         "that character at once and lists the folder it is in.\n"
         "\n"
         "The file list shows the first of these folders that exists:\n"
         "  --save-dir DIR   this folder\n"
         "  the game's \"Save Path\" in the registry (on Linux: in the Wine prefix\n"
         "                   $WINEPREFIX, or ~/.wine)\n"
         "  --demo-dir DIR   this folder, when the game's save folder is not found\n"
         "\n"
         "The manual: Kestrava Help in the editor's Options menu shows it in the web\n"
         "browser; it is installed as share/kestrava/help/index.html.\n"
         "\n"
         "  -quillfern       debug mode: shows the debug window's button\n"
         "  --version        the version number\n"
         "  --help           this text\n"
         "\n"
         "Qt's own options (-platform NAME, -style NAME, ...) are accepted too; the\n"
         "editor draws with its own style and palette unless -style names another.\n";
}

}  // namespace kestrava
