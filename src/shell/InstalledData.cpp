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
  std::vector<std::filesystem::path> places{
      PathOf(QCoreApplication::applicationDirPath()).parent_path() / "share" / part};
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
