#include "shell/FolderSettings.h"

#include <QSettings>

#include "files/PathText.h"
#include "widgets/QtText.h"

namespace kestrava {
namespace {

// Names given here rather than taken from the application object, which may not exist yet when
// the start-up looks the save folder up.
QSettings EditorSettings() {
  return QSettings(kSettingsFormat, QSettings::UserScope, QStringLiteral("Kestrava"),
                   QStringLiteral("Kestrava"));
}

constexpr char kFolderKey[] = "LoadPage/folder";

}  // namespace

std::filesystem::path RememberedFolder() {
  return PathFromUtf8(ToUtf8(EditorSettings().value(QLatin1String(kFolderKey)).toString()));
}

void RememberFolder(const std::filesystem::path& folder) {
  EditorSettings().setValue(QLatin1String(kFolderKey), FromUtf8(PathToUtf8(folder)));
}

}  // namespace kestrava
