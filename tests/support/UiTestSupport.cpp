#include "UiTestSupport.h"

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QPalette>
#include <QPixmap>
#include <QStyle>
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

namespace {

QPalette DarkPalette() {
  const struct {
    QPalette::ColorRole role;
    QRgb normal;
    QRgb disabled;
  } kDark[] = {
      {QPalette::Window, 0xFF353535, 0xFF353535},
      {QPalette::WindowText, 0xFFFFFFFF, 0xFF7F7F7F},
      {QPalette::Base, 0xFF2A2A2A, 0xFF353535},
      {QPalette::AlternateBase, 0xFF424242, 0xFF424242},
      {QPalette::ToolTipBase, 0xFF202020, 0xFF202020},
      {QPalette::ToolTipText, 0xFFFFFFFF, 0xFF7F7F7F},
      {QPalette::PlaceholderText, 0xFF9F9F9F, 0xFF7F7F7F},
      {QPalette::Text, 0xFFFFFFFF, 0xFF7F7F7F},
      {QPalette::Button, 0xFF353535, 0xFF353535},
      {QPalette::ButtonText, 0xFFFFFFFF, 0xFF7F7F7F},
      {QPalette::BrightText, 0xFFFF5050, 0xFFFF5050},
      {QPalette::Light, 0xFF505050, 0xFF505050},
      {QPalette::Midlight, 0xFF404040, 0xFF404040},
      {QPalette::Mid, 0xFF303030, 0xFF303030},
      {QPalette::Dark, 0xFF232323, 0xFF232323},
      {QPalette::Shadow, 0xFF141414, 0xFF141414},
      {QPalette::Highlight, 0xFF2A82DA, 0xFF505050},
      {QPalette::HighlightedText, 0xFFFFFFFF, 0xFF7F7F7F},
      {QPalette::Link, 0xFF5AA0F0, 0xFF5AA0F0},
      {QPalette::LinkVisited, 0xFFB080F0, 0xFFB080F0},
  };
  QPalette palette;
  for (const auto& entry : kDark) {
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
      palette.setColor(group, entry.role, QColor(entry.normal));
    }
    palette.setColor(QPalette::Disabled, entry.role, QColor(entry.disabled));
  }
  return palette;
}

}  // namespace

void SimulateDesktop(Desktop desktop) {
  if (desktop == Desktop::kLight) {
    QApplication::setPalette(QApplication::style()->standardPalette());
    return;
  }
  // A style of the desktop's own, before its palette, as setting a style resets the palette.
  QApplication::setStyle(QStringLiteral("Windows"));
  const QPalette dark = DarkPalette();
  QApplication::setPalette(dark);
  for (const char* widget_class : {"QTabBar", "QLabel", "QLineEdit", "QAbstractButton"}) {
    QApplication::setPalette(dark, widget_class);
  }
  QFont font(QStringLiteral("DejaVu Serif"));
  font.setPointSizeF(11);
  QApplication::setFont(font);
  font.setPointSizeF(12);
  QApplication::setFont(font, "QTabBar");
}

void InitTestArt() {
  InitArt();
  ApplyTheme();
}

}  // namespace kestrava::testing
