#pragma once

#include <QString>
#include <filesystem>
#include <string>
#include <vector>

#include "FixtureBuilder.h"
#include "RecordingNotices.h"
#include "TempFolder.h"

class QLineEdit;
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

// Gives box the focus and replaces its whole text by typing, as a person does.
void TypeInto(QLineEdit* box, const QString& text);

// Makes the compiled-in pictures and the shipped UI font available to a test executable, as the
// editor's start-up does.
void InitTestArt();

}  // namespace kestrava::testing
