#include "UiTestSupport.h"

#include <QDir>
#include <QPixmap>
#include <QWidget>
#include <fstream>
#include <iterator>
#include <random>

#include "shell/Art.h"

namespace kestrava::testing {

TempFolder::TempFolder() {
  std::random_device random;
  path_ = std::filesystem::temp_directory_path() /
          ("kestrava-test-" + std::to_string(random()) + std::to_string(random()));
  std::filesystem::create_directories(path_);
}

TempFolder::~TempFolder() {
  std::error_code error;
  std::filesystem::permissions(path_, std::filesystem::perms::owner_all,
                               std::filesystem::perm_options::add, error);
  std::filesystem::remove_all(path_, error);
}

std::filesystem::path TempFolder::WriteFixture(const std::string& file_name,
                                               const fixtures::FixtureSpec& spec) const {
  return WriteBytes(file_name, fixtures::BuildFixture(spec));
}

std::filesystem::path TempFolder::WriteBytes(const std::string& file_name,
                                             const std::vector<std::uint8_t>& bytes) const {
  const auto path = path_ / std::filesystem::u8path(file_name);
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
  return path;
}

std::vector<std::uint8_t> ReadBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void SaveShot(QWidget* widget, const QString& name) {
  const QString folder = qEnvironmentVariable("KESTRAVA_SHOTS");
  if (folder.isEmpty()) return;
  QDir().mkpath(folder);
  widget->grab().save(folder + QLatin1Char('/') + name + QStringLiteral(".png"));
}

void InitTestArt() { InitArt(); }

}  // namespace kestrava::testing
