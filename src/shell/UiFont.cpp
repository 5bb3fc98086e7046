/*
 * Registers the fonts from the program's resources and makes the sans-serif one the application's
 * default; FixedPitchFont builds its fixed-width counterpart at the same size.
 */
#include "shell/UiFont.h"

#include <QApplication>
#include <QFontDatabase>

// Stands outside the namespace because Q_INIT_RESOURCE declares a function that must be found at
// global scope.
static void InitFontResources() { Q_INIT_RESOURCE(kestrava_fonts); }

namespace kestrava {
namespace {

constexpr char kSansFamily[] = "Liberation Sans";
constexpr char kFixedFamily[] = "Liberation Mono";
// The size every layout of the editor is drawn for.
constexpr qreal kPointSize = 9;

}  // namespace

void InstallUiFont() {
  InitFontResources();
  for (const char* file : {":/fonts/LiberationSans-Regular.ttf", ":/fonts/LiberationSans-Bold.ttf",
                           ":/fonts/LiberationMono-Regular.ttf"}) {
    // A negative id means the font was not loaded; the loop still tries the others, and the style
    // hint below guides the substitute.
    if (QFontDatabase::addApplicationFont(QString::fromLatin1(file)) < 0) {
      qWarning("kestrava: could not load the font %s; the system font stands in", file);
    }
  }
  QFont font(QString::fromLatin1(kSansFamily));
  font.setPointSizeF(kPointSize);
  font.setStyleHint(QFont::SansSerif);
  QApplication::setFont(font);
}

QFont FixedPitchFont() {
  QFont font(QString::fromLatin1(kFixedFamily));
  font.setPointSizeF(kPointSize);
  font.setStyleHint(QFont::TypeWriter);
  font.setFixedPitch(true);
  return font;
}

}  // namespace kestrava
