#include "widgets/Art.h"

#include <QGuiApplication>
#include <QImage>
#include <QImageReader>
#include <QResource>
#include <array>
#include <cstring>

static void InitArtResources() {
  Q_INIT_RESOURCE(kestrava);
  Q_INIT_RESOURCE(kestrava_drawn);
}

namespace kestrava {

void InitArt() { InitArtResources(); }

QPixmap Art(const QString& path, QSize size) {
  const qreal ratio = qApp ? qApp->devicePixelRatio() : 1.0;
  // Each picture also comes drawn at build time at its own size, as raw pixels
  // (":/drawn/...svg.argb", see assets/RenderSvg.cpp): copying those costs a fraction of drawing
  // the SVG, and unlike a PNG needs none of Qt's image plugins, which counts at start-up.
  if (ratio == 1.0 && path.startsWith(QLatin1String(":/"))) {
    const QByteArray pixels =
        QResource(QStringLiteral(":/drawn/") + path.mid(2) + QStringLiteral(".argb"))
            .uncompressedData();
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    if (!image.isNull() && pixels.size() == image.sizeInBytes()) {
      std::memcpy(image.bits(), pixels.constData(), static_cast<std::size_t>(pixels.size()));
      return QPixmap::fromImage(std::move(image));
    }
  }
  QImage image = DrawSvg(path, size * ratio);
  if (image.isNull()) {
    // A picture that cannot be drawn is left blank at its size, so that nothing around it moves.
    image = QImage(size * ratio, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
  }
  QPixmap pixmap = QPixmap::fromImage(std::move(image));
  pixmap.setDevicePixelRatio(ratio);
  return pixmap;
}

QImage DrawSvg(const QString& path, QSize size) {
  QImageReader reader(path, "svg");
  reader.setScaledSize(size);
  return reader.read();
}

QPixmap ClassPicture(CharacterClass char_class, ClassPictureState state) {
  static constexpr std::array<const char*, 5> kNames = {"amazon", "sorceress", "necromancer",
                                                        "paladin", "barbarian"};
  static constexpr std::array<const char*, 3> kStates = {"normal", "hover", "selected"};
  if (char_class == CharacterClass::kUnknown) return {};
  const QString path = QStringLiteral(":/class/%1_%2.svg")
                           .arg(QLatin1String(kNames[static_cast<std::size_t>(char_class)]),
                                QLatin1String(kStates[static_cast<std::size_t>(state)]));
  return Art(path, QSize(kClassPictureWidth, kClassPictureHeight));
}

QString FromUtf8(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

std::string ToUtf8(const QString& text) { return text.toStdString(); }

}  // namespace kestrava
