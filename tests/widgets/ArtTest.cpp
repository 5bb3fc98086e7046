#include <QDirIterator>
#include <QImageReader>
#include <QTest>

#include "UiTestSupport.h"
#include "widgets/Art.h"

namespace kestrava::testing {

class ArtTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { InitArt(); }
  void PicturesDrawnAtBuildTimeMatchTheirSvg();
  void SizesWithoutADrawnPictureComeFromTheSvg();
};

// Art() copies the pictures drawn at build time and draws every other size from the SVG at run
// time; both ways must give the same pixels, or a picture would change with the screen.
void ArtTest::PicturesDrawnAtBuildTimeMatchTheirSvg() {
  int compared = 0;
  QDirIterator drawn(QStringLiteral(":/drawn"), QDir::Files, QDirIterator::Subdirectories);
  while (drawn.hasNext()) {
    const QString raw = drawn.next();
    QString svg = raw;
    svg.remove(QStringLiteral("/drawn")).chop(static_cast<int>(qstrlen(".argb")));
    const QSize size = QImageReader(svg).size();
    QVERIFY2(!size.isEmpty(), qPrintable(svg));
    const QImage copied = Art(svg, size).toImage();
    const QImage from_svg = DrawSvg(svg, size);
    QVERIFY2(!from_svg.isNull(), qPrintable(svg + QStringLiteral(": the SVG plugin drew nothing")));
    QVERIFY2(copied.convertToFormat(QImage::Format_ARGB32_Premultiplied) ==
                 from_svg.convertToFormat(QImage::Format_ARGB32_Premultiplied),
             qPrintable(svg));
    ++compared;
  }
  QVERIFY2(compared > 0, "no picture drawn at build time was found");
}

void ArtTest::SizesWithoutADrawnPictureComeFromTheSvg() {
  const QImage icon = Art(QStringLiteral(":/app/icon.svg"), QSize(48, 48)).toImage();
  QCOMPARE(icon.size(), QSize(48, 48));
  QVERIFY(icon.pixelColor(24, 24).alpha() > 0);
  QVERIFY(DrawSvg(QStringLiteral(":/app/no-such-picture.svg"), QSize(48, 48)).isNull());
  const QImage blank = Art(QStringLiteral(":/app/no-such-picture.svg"), QSize(48, 40)).toImage();
  QCOMPARE(blank.size(), QSize(48, 40));
  QCOMPARE(blank.pixelColor(24, 20).alpha(), 0);
}

}  // namespace kestrava::testing

QTEST_MAIN(kestrava::testing::ArtTest)
#include "ArtTest.moc"
