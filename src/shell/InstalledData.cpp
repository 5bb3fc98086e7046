#include "shell/InstalledData.h"

#include <QCoreApplication>
#include <QStandardPaths>

#include "files/PathText.h"
#include "widgets/QtText.h"

namespace kestrava {
namespace {

std::filesystem::path PathOf(const QString& text) { return PathFromUtf8(ToUtf8(text)); }

}  // namespace

std::filesystem::path FindInstalled(std::string_view name) {
  const std::filesystem::path part = std::filesystem::path("kestrava") / PathFromUtf8(name);
  const std::filesystem::path program = PathOf(QCoreApplication::applicationDirPath());
  // An installation's prefix, then a folder that holds the program with its files, as the
  // Windows downloads do.
  std::vector<std::filesystem::path> places{program.parent_path() / "share" / part,
                                            program / PathFromUtf8(name)};
  const QString own = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
  for (const QString& folder :
       QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation)) {
    if (folder != own) places.push_back(PathOf(folder) / part);
  }
  std::error_code ec;
  for (const std::filesystem::path& place : places) {
    if (std::filesystem::exists(place, ec)) return place.lexically_normal();
  }
  return {};
}

std::filesystem::path UserDemoFolder() {
  const QString data = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
  if (data.isEmpty()) return {};
  return PathOf(data) / "kestrava" / "demo-saves";
}

}  // namespace kestrava
