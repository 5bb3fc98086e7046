#include <QLabel>
#include <QTest>

#include "widgets/WrappedLabel.h"

namespace kestrava {

class WrappedLabelTest : public QObject {
  Q_OBJECT

 private slots:
  void HeightsFollowEveryChangeOfTextFontAndMargins();
};

namespace {

constexpr std::array kWidths = {40, 120, 277, 40, 500, 120, 277, 31, 40};

// Asks both labels for every width, twice over, so that remembered heights are asked too.
void ExpectSameHeights(const WrappedLabel& wrapped, const QLabel& plain, const char* step) {
  for (int round = 0; round < 2; ++round) {
    for (const int width : kWidths) {
      QVERIFY2(wrapped.heightForWidth(width) == plain.heightForWidth(width),
               qPrintable(QStringLiteral("%1, width %2: %3 against %4")
                              .arg(QLatin1String(step))
                              .arg(width)
                              .arg(wrapped.heightForWidth(width))
                              .arg(plain.heightForWidth(width))));
    }
  }
}

}  // namespace

void WrappedLabelTest::HeightsFollowEveryChangeOfTextFontAndMargins() {
  const QString text = QStringLiteral(
      "A paragraph long enough to wrap onto several lines at most of "
      "the widths the layouts ask about.");
  WrappedLabel wrapped(text, nullptr);
  QLabel plain(text);
  plain.setWordWrap(true);
  ExpectSameHeights(wrapped, plain, "as made");

  for (QLabel* label : {static_cast<QLabel*>(&wrapped), &plain}) {
    label->setText(text + text + text);
  }
  ExpectSameHeights(wrapped, plain, "longer text");

  QFont larger = plain.font();
  larger.setPointSizeF(larger.pointSizeF() * 2);
  for (QLabel* label : {static_cast<QLabel*>(&wrapped), &plain}) label->setFont(larger);
  ExpectSameHeights(wrapped, plain, "larger font");

  for (QLabel* label : {static_cast<QLabel*>(&wrapped), &plain}) {
    label->setContentsMargins(12, 6, 12, 6);
    label->setIndent(20);
  }
  ExpectSameHeights(wrapped, plain, "margins and indent");

  for (QLabel* label : {static_cast<QLabel*>(&wrapped), &plain}) label->setWordWrap(false);
  ExpectSameHeights(wrapped, plain, "no longer wrapped");
}

}  // namespace kestrava

QTEST_MAIN(kestrava::WrappedLabelTest)
#include "WrappedLabelTest.moc"
