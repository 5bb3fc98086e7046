// Draws one of our SVG pictures at build time, so that no rendered picture is kept in git: the
// editor's pictures at their own size as raw pixels (OUT.argb: premultiplied ARGB32 rows in the
// machine's byte order, which the editor copies into a QImage without decoding anything at
// start-up), and the application icon as PNG files at the sizes of the hicolor theme.
// Usage: kestrava-render-svg IN.svg OUT.argb|OUT.png [SIZE]   (SIZE: a square of that many pixels)
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <cstdio>

int main(int argc, char** argv) {
  if (argc != 3 && argc != 4) {
    std::fprintf(stderr, "usage: %s IN.svg OUT.argb|OUT.png [SIZE]\n", argv[0]);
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
  bool written = QDir().mkpath(QFileInfo(out).path());
  if (written && out.endsWith(QStringLiteral(".argb"))) {
    QFile file(out);
    const auto bytes = static_cast<qint64>(image.sizeInBytes());
    written = file.open(QIODevice::WriteOnly) &&
              file.write(reinterpret_cast<const char*>(image.constBits()), bytes) == bytes;
  } else if (written) {
    written = image.save(out);
  }
  if (!written) {
    std::fprintf(stderr, "%s: cannot write %s\n", argv[0], argv[2]);
    return 1;
  }
  return 0;
}
