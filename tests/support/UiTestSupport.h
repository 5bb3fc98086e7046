#pragma once

#include <QMetaType>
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

// The desktop the editor starts on.
enum class Desktop { kLight, kDark };
// Does to the application what a desktop's platform theme does before the editor applies its own
// looks: kDark sets a style of its own, a dark palette (for the application and, as some themes
// do, for some widget classes) and larger fonts of another face, as qt6ct with a dark colour
// scheme and a font of its own does; kLight leaves Qt's own palette and font. Call before
// InitTestArt or EditorHarness.
void SimulateDesktop(Desktop desktop);

// Makes the compiled-in pictures and the shipped UI font available to a test executable, as the
// editor's start-up does.
void InitTestArt();

}  // namespace kestrava::testing

// A column of data-driven tests.
Q_DECLARE_METATYPE(kestrava::testing::Desktop)
