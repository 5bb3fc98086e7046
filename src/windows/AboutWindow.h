#pragma once

#include <QImage>
#include <QPixmap>
#include <QWidget>
#include <array>

class QTimer;

namespace kestrava {

// A borderless picture window that plays a short slide show and then closes by itself; a click
// anywhere closes it at once.
class AboutWindow final : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kWidth = 300;
  static constexpr int kHeight = 225;

  explicit AboutWindow(QWidget* parent = nullptr);

  // Brings an open About window to the front, its show going on; otherwise opens a new one,
  // centred on the screen of main. Returns the window shown.
  static AboutWindow* ShowAbout(QWidget* main);

  // One second of the show, by the ticks counted so far: background 2 after the first, an
  // overlay every five seconds from the second, and closing after the 22nd.
  void Tick();

  int AboutTick() const { return about_tick_; }
  // 1 or 2.
  int Background() const { return background_; }
  // 1..3, or 0 while none is drawn.
  int Overlay() const { return overlay_; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;

 private:
  void DrawOverlay(int overlay);

  QTimer* timer_;
  int about_tick_ = 0;
  int background_ = 1;
  int overlay_ = 0;
  std::array<QPixmap, 2> backgrounds_;
  std::array<QImage, 3> overlays_;
};

}  // namespace kestrava
