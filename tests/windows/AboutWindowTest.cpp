#include <QLabel>
#include <QPointer>
#include <QStyle>
#include <QTest>
#include <QTimer>

#include "UiTestSupport.h"
#include "Version.h"
#include "windows/AboutWindow.h"

namespace kestrava {

class AboutWindowTest : public QObject {
  Q_OBJECT

 private:
  static void FlushDeletes() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }

 private slots:
  void initTestCase() { testing::InitTestArt(); }
  void cleanup() {
    // Closes a window a test left open, so the next test starts without one.
    for (QWidget* widget : QApplication::topLevelWidgets()) {
      if (qobject_cast<AboutWindow*>(widget) != nullptr) widget->close();
    }
    FlushDeletes();
  }

  void PlaysTheSlideShowAndClosesAfterTheTwentySecondTick() {
    AboutWindow window;
    window.show();
    QCOMPARE(window.AboutTick(), 0);
    QCOMPARE(window.Background(), 1);
    QCOMPARE(window.Overlay(), 0);
    QCOMPARE(window.findChild<QLabel*>(QStringLiteral("lblVersion"))->text(),
             QStringLiteral("Version ") + QLatin1String(kVersion));
    testing::SaveShot(&window, QStringLiteral("frmAbout-1"));
    // What shows after each tick: background and overlay.
    const struct {
      int background;
      int overlay;
    } kAfterTick[] = {{2, 0}, {2, 1}, {2, 1}, {2, 1}, {2, 1}, {2, 1}, {2, 2},
                      {2, 2}, {2, 2}, {2, 2}, {2, 2}, {2, 3}, {2, 3}, {2, 3},
                      {2, 3}, {2, 3}, {2, 1}, {2, 1}, {2, 1}, {2, 1}, {2, 1}};
    int tick = 0;
    for (const auto& expected : kAfterTick) {
      window.Tick();
      ++tick;
      QCOMPARE(window.AboutTick(), tick);
      QCOMPARE(window.Background(), expected.background);
      QCOMPARE(window.Overlay(), expected.overlay);
      QVERIFY2(window.isVisible(), qPrintable(QString::number(tick)));
      if (tick == 2 || tick == 7 || tick == 12) {
        testing::SaveShot(&window, QStringLiteral("frmAbout-overlay%1").arg(expected.overlay));
      }
    }
    window.Tick();  // the 22nd
    QVERIFY(!window.isVisible());
  }

  // The version is written on the art (no box of its own) and its text keeps clear of the
  // window's edges.
  void TheVersionStandsOnTheArtClearOfTheEdges() {
    AboutWindow window;
    window.show();
    auto* version = window.findChild<QLabel*>(QStringLiteral("lblVersion"));
    QVERIFY(!version->autoFillBackground());
    const QRect text = QStyle::alignedRect(Qt::LeftToRight, version->alignment(),
                                           version->fontMetrics().size(0, version->text()),
                                           version->contentsRect());
    const QRect in_window(version->mapTo(&window, text.topLeft()), text.size());
    QVERIFY2(window.rect().adjusted(4, 4, -4, -4).contains(in_window),
             qPrintable(QStringLiteral("%1,%2 %3x%4")
                            .arg(in_window.x())
                            .arg(in_window.y())
                            .arg(in_window.width())
                            .arg(in_window.height())));
  }

  void TimerTicksEverySecondFromCreation() {
    AboutWindow window;
    auto* timer = window.findChild<QTimer*>(QStringLiteral("Timer1"));
    QVERIFY(timer != nullptr);
    QVERIFY(timer->isActive());
    QCOMPARE(timer->interval(), 1000);
    QCOMPARE(window.objectName(), QStringLiteral("frmAbout"));
    QCOMPARE(window.windowTitle(), QStringLiteral("About Kestrava"));
    QCOMPARE(window.size(), QSize(300, 225));
    QVERIFY(window.windowFlags().testFlag(Qt::FramelessWindowHint));
  }

  void OverlayWhiteLetsTheBackgroundShow() {
    AboutWindow window;
    window.show();
    window.Tick();
    const QImage plain = window.grab().toImage();
    window.Tick();  // overlay 1
    const QImage overlaid = window.grab().toImage();
    // The overlay's corner is white: the background shows there; its badge in the middle covers.
    QCOMPARE(overlaid.pixel(10, 10), plain.pixel(10, 10));
    QVERIFY(overlaid.pixel(150, 110) != plain.pixel(150, 110));
  }

  void ClickClosesAndTheNextOpeningStartsAgain() {
    QWidget main;
    QPointer<AboutWindow> first = AboutWindow::ShowAbout(&main);
    QVERIFY(first->isVisible());
    QVERIFY(first->testAttribute(Qt::WA_DeleteOnClose));
    for (int i = 0; i < 3; ++i) first->Tick();

    // Help again while it is open: the same window, its show going on.
    QCOMPARE(AboutWindow::ShowAbout(&main), first.data());
    QCOMPARE(first->AboutTick(), 3);
    QCOMPARE(first->Overlay(), 1);

    QTest::mouseClick(first, Qt::LeftButton, {}, QPoint(250, 200));
    FlushDeletes();
    QVERIFY(first.isNull());

    QPointer<AboutWindow> second = AboutWindow::ShowAbout(&main);
    QVERIFY(second->isVisible());
    QCOMPARE(second->AboutTick(), 0);
    QCOMPARE(second->Background(), 1);
    const QRect screen = main.screen()->availableGeometry();
    QVERIFY(qAbs(second->geometry().center().x() - screen.center().x()) <= 1);
    QVERIFY(qAbs(second->geometry().center().y() - screen.center().y()) <= 1);
  }

  void TheLastTickUnloadsTheWindow() {
    QPointer<AboutWindow> window = AboutWindow::ShowAbout(nullptr);
    for (int i = 0; i < 22; ++i) window->Tick();
    FlushDeletes();
    QVERIFY(window.isNull());
  }
};

}  // namespace kestrava

QTEST_MAIN(kestrava::AboutWindowTest)
#include "AboutWindowTest.moc"
