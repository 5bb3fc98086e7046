#include "UiTestSupport.h"

#include <QDir>
#include <QPixmap>
#include <QWidget>

#include "shell/Art.h"

namespace kestrava::testing {

void SaveShot(QWidget* widget, const QString& name) {
  const QString folder = qEnvironmentVariable("KESTRAVA_SHOTS");
  if (folder.isEmpty()) return;
  QDir().mkpath(folder);
  widget->grab().save(folder + QLatin1Char('/') + name + QStringLiteral(".png"));
}

void InitTestArt() { InitArt(); }

}  // namespace kestrava::testing
