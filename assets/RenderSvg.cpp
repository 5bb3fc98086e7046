// Draws one of our SVG pictures at build time, so that no rendered picture is kept in git and the
// editor needs no SVG reader where it has none (Windows): the editor's pictures as raw pixels
// (OUT.argb: premultiplied ARGB32 rows in the machine's byte order, which the editor copies into a
// QImage without decoding anything at start-up), PNG files (the installed icons, the style sheet's
// pictures) and a Windows icon holding several sizes.
// Usage: kestrava-render-svg [--font FILE.ttf]... IN.svg OUT SIZE [OUT SIZE]...
//   SIZE: WIDTHxHEIGHT, or N for a square; an .ico takes a comma-separated list of squares.
// Text is drawn with the fonts given by --font; the caller hides the machine's own (an empty
// fontconfig configuration), so the pictures come out the same on every machine.
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <cstdio>

namespace {

QSize ParseSize(const QString& text) {
  const QStringList parts = text.split(QLatin1Char('x'));
  bool width_ok = false;
  bool height_ok = parts.size() == 1;
  const int width = parts.first().toInt(&width_ok);
  const int height = parts.size() == 2 ? parts.last().toInt(&height_ok) : width;
  if (!width_ok || !height_ok || parts.size() > 2 || width <= 0 || height <= 0) return {};
  return {width, height};
}

QImage Draw(QSvgRenderer& renderer, QSize size) {
  QImage image(size, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  QPainter painter(&image);
  renderer.render(&painter);
  return image;
}

QByteArray Png(const QImage& image) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  return bytes;
}

void AppendLittleEndian(QByteArray& out, quint32 value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.append(static_cast<char>((value >> (8 * i)) & 0xFF));
}

// An .ico file with one PNG image per size, which every Windows since Vista reads.
QByteArray Icon(QSvgRenderer& renderer, const QStringList& sizes) {
  QList<QByteArray> images;
  for (const QString& text : sizes) {
    const QSize size = ParseSize(text);
    if (size.isEmpty() || size.width() != size.height() || size.width() > 256) return {};
    images.append(Png(Draw(renderer, size)));
  }
  QByteArray out;
  AppendLittleEndian(out, 0, 2);  // reserved
  AppendLittleEndian(out, 1, 2);  // an icon, not a cursor
  AppendLittleEndian(out, static_cast<quint32>(images.size()), 2);
  quint32 offset = 6 + 16 * static_cast<quint32>(images.size());
  for (qsizetype i = 0; i < images.size(); ++i) {
    const int side = sizes[i].toInt();
    out.append(static_cast<char>(side == 256 ? 0 : side));  // 0 stands for 256
    out.append(static_cast<char>(side == 256 ? 0 : side));
    AppendLittleEndian(out, 0, 2);   // no palette, reserved
    AppendLittleEndian(out, 1, 2);   // colour planes
    AppendLittleEndian(out, 32, 2);  // bits per pixel
    AppendLittleEndian(out, static_cast<quint32>(images[i].size()), 4);
    AppendLittleEndian(out, offset, 4);
    offset += static_cast<quint32>(images[i].size());
  }
  for (const QByteArray& image : images) out.append(image);
  return out;
}

// The file's bytes for OUT at SIZE; empty when SIZE does not suit OUT.
QByteArray Render(QSvgRenderer& renderer, const QString& out, const QString& size_text) {
  if (out.endsWith(QStringLiteral(".ico")))
    return Icon(renderer, size_text.split(QLatin1Char(',')));
  const QSize size = ParseSize(size_text);
  if (size.isEmpty()) return {};
  const QImage image = Draw(renderer, size);
  if (out.endsWith(QStringLiteral(".argb"))) {
    return {reinterpret_cast<const char*>(image.constBits()),
            static_cast<qsizetype>(image.sizeInBytes())};
  }
  return Png(image);
}

}  // namespace

int main(int argc, char** argv) {
  // Nothing is shown: no display is needed, on a build machine without one too.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  QStringList args = app.arguments().mid(1);
  while (args.size() >= 2 && args.first() == QStringLiteral("--font")) {
    if (QFontDatabase::addApplicationFont(args[1]) < 0) {
      std::fprintf(stderr, "%s: cannot read the font %s\n", argv[0], qPrintable(args[1]));
      return 1;
    }
    args = args.mid(2);
  }
  if (args.size() < 3 || args.size() % 2 == 0) {
    std::fprintf(stderr, "usage: %s [--font FILE.ttf]... IN.svg OUT SIZE [OUT SIZE]...\n", argv[0]);
    return 2;
  }
  QSvgRenderer renderer(args.first());
  if (!renderer.isValid()) {
    std::fprintf(stderr, "%s: cannot read %s\n", argv[0], qPrintable(args.first()));
    return 1;
  }
  for (qsizetype i = 1; i < args.size(); i += 2) {
    const QString& out = args[i];
    const QByteArray bytes = Render(renderer, out, args[i + 1]);
    if (bytes.isEmpty()) {
      std::fprintf(stderr, "%s: %s is no size for %s\n", argv[0], qPrintable(args[i + 1]),
                   qPrintable(out));
      return 2;
    }
    QFile file(out);
    if (!QDir().mkpath(QFileInfo(out).path()) || !file.open(QIODevice::WriteOnly) ||
        file.write(bytes) != bytes.size()) {
      std::fprintf(stderr, "%s: cannot write %s\n", argv[0], qPrintable(out));
      return 1;
    }
  }
  return 0;
}
