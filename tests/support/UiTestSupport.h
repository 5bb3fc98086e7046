#pragma once

#include <QString>
#include <filesystem>
#include <string>
#include <vector>

#include "FixtureBuilder.h"
#include "RecordingNotices.h"

class QWidget;

namespace kestrava::testing {

// A folder under the system's temporary folder, removed with everything in it.
class TempFolder {
 public:
  TempFolder();
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::filesystem::path& Path() const { return path_; }
  // Writes a fixture as NAME.d2s (NAME in UTF-8) and returns its path.
  std::filesystem::path WriteFixture(const std::string& file_name,
                                     const fixtures::FixtureSpec& spec) const;
  std::filesystem::path WriteBytes(const std::string& file_name,
                                   const std::vector<std::uint8_t>& bytes) const;

 private:
  std::filesystem::path path_;
};

std::vector<std::uint8_t> ReadBytes(const std::filesystem::path& path);

// Grabs widget offscreen into KESTRAVA_SHOTS/NAME.png (when that variable is set), so a person
// can look at what the window shows.
void SaveShot(QWidget* widget, const QString& name);

// Makes the compiled-in pictures available to a test executable.
void InitTestArt();

}  // namespace kestrava::testing
