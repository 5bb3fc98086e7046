#include "windows/AboutWindow.h"

#include <QGuiApplication>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QScreen>
#include <QTimer>

#include "Version.h"
#include "base/OneBased.h"
#include "widgets/Art.h"
#include "widgets/Colours.h"
#include "widgets/Theme.h"

namespace kestrava {
namespace {

constexpr QSize kOverlaySize(296, 221);
// The overlays lie a pixel or two inside the background on every side.
constexpr QPoint kOverlayOffset(2, 2);
// Between the version and the window's lower edge.
constexpr int kVersionMargin = 5;

// Our overlays are drawn on white, which stands for "let the background show".
QImage OverlayImage(const QString& path) {
  // The format gives 32 bits a pixel laid out as QRgb, which the cast of the scan line below
  // relies on, and an alpha channel to clear.
  QImage image = Art(path, kOverlaySize).toImage().convertToFormat(QImage::Format_ARGB32);
  for (int y = 0; y < image.height(); ++y) {
    auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < image.width(); ++x) {
      // Only pure, opaque white is cleared; a pixel of 254, 255, 255 stays as drawn.
      if (line[x] == qRgba(255, 255, 255, 255)) line[x] = qRgba(0, 0, 0, 0);
    }
  }
  return image;
}

}  // namespace

AboutWindow::AboutWindow(QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint), timer_(new QTimer(this)) {
  setObjectName(QStringLiteral("frmAbout"));
  setWindowTitle(QStringLiteral("About Kestrava"));
  setFixedSize(kWidth, kHeight);
  setCursor(Qt::PointingHandCursor);
  backgrounds_ = {Art(QStringLiteral(":/about/background1.svg"), size()),
                  Art(QStringLiteral(":/about/background2.svg"), size())};
  for (std::size_t i = 0; i < overlays_.size(); ++i) {
    overlays_[i] = OverlayImage(QStringLiteral(":/about/overlay%1.svg").arg(i + 1));
  }
  // The version stands over every slide, in the dark strip below the caption plate, written on
  // the art itself and clear of its edges.
  auto* version = new QLabel(QStringLiteral("Version %1").arg(QLatin1String(kVersion)), this);
  version->setObjectName(QStringLiteral("lblVersion"));
  version->setAlignment(Qt::AlignCenter);
  SetTextStyle(version, TextStyle::kSmall);
  SetTextColour(version, colour::kAboutVersion);
  const int height = version->sizeHint().height();
  version->setGeometry(0, kHeight - height - kVersionMargin, kWidth, height);
  timer_->setObjectName(QStringLiteral("Timer1"));
  timer_->setInterval(1000);
  connect(timer_, &QTimer::timeout, this, &AboutWindow::Tick);
  timer_->start();
}

AboutWindow* AboutWindow::ShowAbout(QWidget* main) {
  // The pointer turns null by itself when the window is deleted, which WA_DeleteOnClose brings
  // about on closing. The next call then builds a new window whose show starts from the first
  // slide.
  static QPointer<AboutWindow> open_window;
  if (open_window == nullptr) {
    open_window = new AboutWindow(main);
    open_window->setAttribute(Qt::WA_DeleteOnClose);
    const QScreen* screen = main != nullptr ? main->screen() : QGuiApplication::primaryScreen();
    open_window->move(screen->availableGeometry().center() - open_window->rect().center());
  }
  open_window->show();
  open_window->raise();
  open_window->activateWindow();
  return open_window;
}

void AboutWindow::Tick() {
  switch (about_tick_) {
    case 0:
      background_ = 2;
      update();
      break;
    case 1:
    case 16:
      DrawOverlay(1);
      break;
    case 6:
      DrawOverlay(2);
      break;
    case 11:
      DrawOverlay(3);
      break;
    case 21:
      // Closing deletes the window only later, from the event loop, so the count below can still
      // be raised.
      timer_->stop();
      close();
      break;
    default:
      break;
  }
  ++about_tick_;
}

void AboutWindow::DrawOverlay(int overlay) {
  overlay_ = overlay;
  // Shown at once, not at the next idle moment.
  repaint();
}

void AboutWindow::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.drawPixmap(0, 0, backgrounds_[ZeroBased(background_)]);
  // 0 stands for no overlay and has no place in the array.
  if (overlay_ > 0) {
    painter.drawImage(kOverlayOffset, overlays_[ZeroBased(overlay_)]);
  }
}

void AboutWindow::mousePressEvent(QMouseEvent*) { close(); }

}  // namespace kestrava
