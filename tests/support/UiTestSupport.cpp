#include "UiTestSupport.h"

#include <QDir>
#include <QLineEdit>
#include <QPixmap>
#include <QTest>
#include <QWidget>

#include "widgets/Art.h"
#include "widgets/Theme.h"

namespace kestrava::testing {

void SaveShot(QWidget* widget, const QString& name) {
  const QString folder = qEnvironmentVariable("KESTRAVA_SHOTS");
  if (folder.isEmpty()) return;
  QDir().mkpath(folder);
  widget->grab().save(folder + QLatin1Char('/') + name + QStringLiteral(".png"));
}

void TypeInto(QLineEdit* box, const QString& text) {
  box->setFocus(Qt::TabFocusReason);
  box->selectAll();
  if (text.isEmpty()) {
    QTest::keyClick(box, Qt::Key_Backspace);
  } else {
    QTest::keyClicks(box, text);
  }
}

void InitTestArt() {
  InitArt();
  InstallUiFont();
}

}  // namespace kestrava::testing
