#include <QApplication>
#include <QFontInfo>
#include <QStyle>
#include <QTest>
#include <QToolTip>

#include "UiTestSupport.h"
#include "widgets/Theme.h"

namespace kestrava {

// Whatever the desktop set up before, the theme leaves the editor's own looks: its style, one
// complete palette for every widget class and the tool tips, and one font for every class.
class ThemeTest : public QObject {
  Q_OBJECT

 private slots:
  void ADesktopsLooksAreReplacedWhole();
};

namespace {

struct Looks {
  QString style;
  QPalette palette;
  QFont font;
};

Looks LooksAfter(testing::Desktop desktop) {
  testing::SimulateDesktop(desktop);
  testing::InitTestArt();
  return {QApplication::style()->name(), QApplication::palette(), QApplication::font()};
}

}  // namespace

void ThemeTest::ADesktopsLooksAreReplacedWhole() {
  const Looks light = LooksAfter(testing::Desktop::kLight);
  const Looks dark = LooksAfter(testing::Desktop::kDark);
  QCOMPARE(dark.style, QStringLiteral("fusion"));
  QCOMPARE(QFontInfo(dark.font).family(), QStringLiteral("Liberation Sans"));
  QCOMPARE(dark.font, light.font);
  // Every colour of every group is the editor's, for the application, the classes a desktop may
  // give palettes of their own, and the tool tips.
  for (const char* widget_class : {"QTabBar", "QLabel", "QLineEdit", "QAbstractButton"}) {
    QCOMPARE(QApplication::font(widget_class), light.font);
    const QPalette palette = QApplication::palette(widget_class);
    for (const QPalette& seen : {palette, QToolTip::palette(), dark.palette}) {
      for (int group = 0; group < QPalette::NColorGroups; ++group) {
        for (int role = 0; role < QPalette::NColorRoles; ++role) {
          if (role == QPalette::NoRole) continue;
          const auto g = static_cast<QPalette::ColorGroup>(group);
          const auto r = static_cast<QPalette::ColorRole>(role);
          QVERIFY2(seen.color(g, r) == light.palette.color(g, r),
                   qPrintable(QStringLiteral("%1: group %2, role %3 is %4")
                                  .arg(QLatin1String(widget_class))
                                  .arg(group)
                                  .arg(role)
                                  .arg(seen.color(g, r).name())));
        }
      }
    }
  }
  // A dark desktop's window colour is nowhere to be seen.
  QVERIFY(dark.palette.color(QPalette::Window).lightness() > 200);
}

}  // namespace kestrava

QTEST_MAIN(kestrava::ThemeTest)
#include "ThemeTest.moc"
