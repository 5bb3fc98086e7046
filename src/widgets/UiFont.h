#pragma once

#include <QFont>

namespace kestrava {

// Registers the fonts compiled into the editor and makes the shipped sans-serif face the
// application font, so every window lays out the same on every machine. Call once after the
// application object exists and before any window is built. The system's fonts stay as the
// fallback for characters the shipped face lacks.
void InstallUiFont();

// The shipped fixed-pitch face, at the application font's size.
QFont FixedPitchFont();

}  // namespace kestrava
