// Draws our SVG application icon as the PNG sizes of the hicolor icon theme, at build time, so no
// rendered picture is kept in git. Usage: kestrava-render-icon ICON.svg OUT_FOLDER SIZE...
#include <QDir>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <cstdio>

int main(int argc, char** argv) {
  if (argc < 4) {
    std::fprintf(stderr, "usage: %s ICON.svg OUT_FOLDER SIZE...\n", argv[0]);
    return 2;
  }
  QSvgRenderer renderer(QString::fromLocal8Bit(argv[1]));
  if (!renderer.isValid()) {
    std::fprintf(stderr, "%s: cannot read %s\n", argv[0], argv[1]);
    return 1;
  }
  const QDir out(QString::fromLocal8Bit(argv[2]));
  for (int i = 3; i < argc; ++i) {
    const int size = QString::fromLatin1(argv[i]).toInt();
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    renderer.render(&painter);
    painter.end();
    const QString folder = QStringLiteral("%1x%1/apps").arg(size);
    const QString file = out.filePath(folder + QStringLiteral("/org.kestrava.Kestrava.png"));
    if (size <= 0 || !out.mkpath(folder) || !image.save(file)) {
      std::fprintf(stderr, "%s: cannot write the %s pixel icon\n", argv[0], argv[i]);
      return 1;
    }
  }
  return 0;
}
