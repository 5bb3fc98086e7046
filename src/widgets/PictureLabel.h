#pragma once

#include <QLabel>

namespace kestrava {

// One of our pictures at a fixed size, reporting clicks of the left button (or of the buttons it is
// given) as it goes down. The resource path it shows is kept as the property "art".
class PictureLabel : public QLabel {
  Q_OBJECT

 public:
  PictureLabel(const QString& name, const QString& path, QSize size, QWidget* parent = nullptr);

  // Shows another picture; the one it shows already is not drawn again.
  void SetArt(const QString& path);
  QString ArtPath() const;
  // The mouse buttons whose press is a click.
  void SetButtons(Qt::MouseButtons buttons) { buttons_ = buttons; }

 signals:
  void Clicked();

 protected:
  void mousePressEvent(QMouseEvent* event) override;

 private:
  Qt::MouseButtons buttons_ = Qt::LeftButton;
};

}  // namespace kestrava
