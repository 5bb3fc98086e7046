// Draws one of our SVG pictures as a PNG at build time, so that no rendered picture is kept in
// git: the editor's pictures at their own size (loaded at start-up without drawing them) and the
// application icon at the sizes of the hicolor theme.
// Usage: kestrava-render-svg IN.svg OUT.png [SIZE]   (SIZE: a square of that many pixels)
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <cstdio>

int main(int argc, char** argv) {
  if (argc != 3 && argc != 4) {
    std::fprintf(stderr, "usage: %s IN.svg OUT.png [SIZE]\n", argv[0]);
    return 2;
  }
  QSvgRenderer renderer(QString::fromLocal8Bit(argv[1]));
  if (!renderer.isValid()) {
    std::fprintf(stderr, "%s: cannot read %s\n", argv[0], argv[1]);
    return 1;
  }
  const int side = argc == 4 ? QString::fromLatin1(argv[3]).toInt() : 0;
  const QSize size = argc == 4 ? QSize(side, side) : renderer.defaultSize();
  if (size.isEmpty()) {
    std::fprintf(stderr, "%s: no size for %s\n", argv[0], argv[1]);
    return 2;
  }
  QImage image(size, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  QPainter painter(&image);
  renderer.render(&painter);
  painter.end();
  const QString out = QString::fromLocal8Bit(argv[2]);
  if (!QDir().mkpath(QFileInfo(out).path()) || !image.save(out)) {
    std::fprintf(stderr, "%s: cannot write %s\n", argv[0], argv[2]);
    return 1;
  }
  return 0;
}
