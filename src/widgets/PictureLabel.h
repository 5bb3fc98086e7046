#pragma once

#include <QLabel>

namespace kestrava {

// One of our pictures at a fixed size, reporting clicks of the left button as it goes down. The
// resource path it shows is kept as the property "art".
class PictureLabel : public QLabel {
  Q_OBJECT

 public:
  PictureLabel(const QString& name, const QString& path, QSize size, QWidget* parent = nullptr);

  // Shows another picture; the one it shows already is not drawn again.
  void SetArt(const QString& path);
  QString ArtPath() const;

 signals:
  void Clicked();

 protected:
  void mousePressEvent(QMouseEvent* event) override;
};

}  // namespace kestrava
