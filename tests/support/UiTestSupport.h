#pragma once

#include <QString>
#include <filesystem>
#include <string>
#include <vector>

#include "FixtureBuilder.h"
#include "RecordingNotices.h"
#include "TempFolder.h"

class QWidget;

namespace kestrava::testing {

using fixtures::ContentsOf;
using fixtures::ReadBytes;
using fixtures::TempFolder;
using fixtures::WriteBytes;
using fixtures::WriteFixture;

// Grabs widget offscreen into KESTRAVA_SHOTS/NAME.png (when that variable is set), so a person
// can look at what the window shows.
void SaveShot(QWidget* widget, const QString& name);

// Makes the compiled-in pictures available to a test executable.
void InitTestArt();

}  // namespace kestrava::testing
