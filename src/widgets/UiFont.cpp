#include "widgets/UiFont.h"

#include <QApplication>
#include <QFontDatabase>

static void InitFontResources() { Q_INIT_RESOURCE(kestrava_fonts); }

namespace kestrava {
namespace {

constexpr char kSansFamily[] = "Liberation Sans";
constexpr char kFixedFamily[] = "Liberation Mono";
// The size every layout of the editor is drawn for.
constexpr qreal kPointSize = 9;

void AddFont(const char* file) {
  if (QFontDatabase::addApplicationFont(QString::fromLatin1(file)) < 0) {
    qWarning("kestrava: could not load the font %s; the system font stands in", file);
  }
}

}  // namespace

void InstallUiFont() {
  InitFontResources();
  AddFont(":/fonts/LiberationSans-Regular.ttf");
  AddFont(":/fonts/LiberationSans-Bold.ttf");
  QFont font(QString::fromLatin1(kSansFamily));
  font.setPointSizeF(kPointSize);
  font.setStyleHint(QFont::SansSerif);
  QApplication::setFont(font);
}

QFont FixedPitchFont() {
  // Only the debug window uses it, so it is registered when first asked for, not at start-up.
  static const bool kAdded = (AddFont(":/fonts/LiberationMono-Regular.ttf"), true);
  Q_UNUSED(kAdded);
  QFont font(QString::fromLatin1(kFixedFamily));
  font.setPointSizeF(kPointSize);
  font.setStyleHint(QFont::TypeWriter);
  font.setFixedPitch(true);
  return font;
}

}  // namespace kestrava
