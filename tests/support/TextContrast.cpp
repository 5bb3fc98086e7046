#include "TextContrast.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QHash>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionFrame>
#include <QTabBar>
#include <cmath>
#include <vector>

#include "WidgetText.h"

namespace kestrava::testing {
namespace {

double Luminance(QRgb colour) {
  const auto linear = [](int channel) {
    const double c = channel / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * linear(qRed(colour)) + 0.7152 * linear(qGreen(colour)) +
         0.0722 * linear(qBlue(colour));
}

// A text and the rectangle (in its widget's coordinates) it is drawn in.
struct TextPlace {
  QString text;
  QRect rect;
};

template <typename Button>
QRect ButtonContents(const Button* button, QStyle::SubElement contents) {
  const QStyleOptionButton option = StyleOptionOf<Button, QStyleOptionButton>::Of(button);
  return button->style()->subElementRect(contents, &option, button);
}

QRect ButtonTextRect(const QAbstractButton* button) {
  if (const auto* push = qobject_cast<const QPushButton*>(button)) {
    return ButtonContents(push, QStyle::SE_PushButtonContents);
  }
  if (const auto* box = qobject_cast<const QCheckBox*>(button)) {
    return ButtonContents(box, QStyle::SE_CheckBoxContents);
  }
  if (const auto* option = qobject_cast<const QRadioButton*>(button)) {
    return ButtonContents(option, QStyle::SE_RadioButtonContents);
  }
  return button->rect();
}

std::vector<TextPlace> Places(const QWidget* widget) {
  if (const auto* label = qobject_cast<const QLabel*>(widget)) {
    if (!label->pixmap().isNull()) return {};
    const int margin = label->margin();
    return {{label->text(), label->contentsRect().adjusted(margin, margin, -margin, -margin)}};
  }
  if (const auto* button = qobject_cast<const QAbstractButton*>(widget)) {
    return {{button->text(), ButtonTextRect(button)}};
  }
  if (const auto* box = qobject_cast<const QLineEdit*>(widget)) {
    const QStyleOptionFrame option = StyleOptionOf<QLineEdit, QStyleOptionFrame>::Of(box);
    return {{box->text(), box->style()->subElementRect(QStyle::SE_LineEditContents, &option, box)}};
  }
  if (const auto* bar = qobject_cast<const QTabBar*>(widget)) {
    std::vector<TextPlace> tabs;
    for (int i = 0; i < bar->count(); ++i) {
      // Inside the tab's frame, which is no text.
      if (bar->isTabVisible(i))
        tabs.push_back({bar->tabText(i), bar->tabRect(i).adjusted(3, 3, -3, -2)});
    }
    return tabs;
  }
  return {};
}

struct Measure {
  QRgb ink;
  QRgb ground;
  double ratio;
};

Measure MeasureText(const QImage& shot, const QRect& area) {
  QHash<QRgb, int> counts;
  for (int y = area.top(); y <= area.bottom(); ++y) {
    for (int x = area.left(); x <= area.right(); ++x) ++counts[shot.pixel(x, y) | 0xFF000000];
  }
  QRgb ground = 0;
  int most = -1;
  for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
    if (it.value() > most) {
      most = it.value();
      ground = it.key();
    }
  }
  Measure measure{ground, ground, 1.0};
  for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
    const double ratio = ContrastRatio(it.key(), ground);
    if (ratio > measure.ratio) measure = {it.key(), ground, ratio};
  }
  return measure;
}

}  // namespace

double ContrastRatio(QRgb one, QRgb other) {
  const double a = Luminance(one);
  const double b = Luminance(other);
  return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

QStringList LowContrastTexts(QWidget* window) {
  const QImage shot = window->grab().toImage().convertToFormat(QImage::Format_RGB32);
  QStringList faults;
  for (const QWidget* widget : window->findChildren<const QWidget*>()) {
    if (!ShownIn(widget, window) || !widget->isEnabled()) continue;
    for (const TextPlace& place : Places(widget)) {
      if (place.text.trimmed().isEmpty()) continue;
      // In the window's coordinates, as the shot has them.
      const QRect area = InSight(widget, window, place.rect) & shot.rect();
      if (area.isEmpty()) continue;
      const Measure measure = MeasureText(shot, area);
      if (measure.ratio >= kLeastContrast) continue;
      faults << QStringLiteral("%1 \"%2\" has contrast %3:1, %4 on %5")
                    .arg(Describe(widget), place.text)
                    .arg(measure.ratio, 0, 'f', 2)
                    .arg(QColor(measure.ink).name(), QColor(measure.ground).name());
    }
  }
  return faults;
}

}  // namespace kestrava::testing
