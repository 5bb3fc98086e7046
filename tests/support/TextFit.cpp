#include "TextFit.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTabBar>
#include <QToolButton>

#include "WidgetText.h"

namespace kestrava::testing {
namespace {

struct TabBarHint : QTabBar {
  static QSize Of(const QTabBar* bar, int index) {
    return (bar->*(&TabBarHint::tabSizeHint))(index);
  }
};

// What one widget's text needs and the rectangle (in the widget's coordinates) it may use.
struct TextArea {
  QString text;
  QSize need;
  QRect room;
};

QSize TextSize(const QWidget* widget, const QString& text) {
  return widget->fontMetrics().size(Qt::TextShowMnemonic, text);
}

// The button's icon stands before its text, with the style's usual gap.
QSize WithIcon(QSize need, const QAbstractButton* button) {
  if (!button->icon().isNull()) need.rwidth() += button->iconSize().width() + 4;
  return need;
}

template <typename Button, QStyle::SubElement kContents>
TextArea ButtonArea(const Button* button) {
  const QStyleOptionButton option = StyleOptionOf<Button, QStyleOptionButton>::Of(button);
  return {button->text(), WithIcon(TextSize(button, button->text()), button),
          button->style()->subElementRect(kContents, &option, button)};
}

std::vector<TextArea> Areas(const QWidget* widget) {
  if (const auto* label = qobject_cast<const QLabel*>(widget)) {
    if (label->text().isEmpty() || !label->pixmap().isNull()) return {};
    const int margin = label->margin();
    const QRect room = label->contentsRect().adjusted(margin, margin, -margin, -margin);
    if (label->wordWrap()) {
      return {{label->text(), QSize(0, label->heightForWidth(label->width())), label->rect()}};
    }
    return {{label->text(), TextSize(label, label->text()), room}};
  }
  if (const auto* button = qobject_cast<const QPushButton*>(widget)) {
    if (button->text().isEmpty()) return {};
    return {ButtonArea<QPushButton, QStyle::SE_PushButtonContents>(button)};
  }
  if (const auto* box = qobject_cast<const QCheckBox*>(widget)) {
    if (box->text().isEmpty()) return {};
    return {ButtonArea<QCheckBox, QStyle::SE_CheckBoxContents>(box)};
  }
  if (const auto* option = qobject_cast<const QRadioButton*>(widget)) {
    if (option->text().isEmpty()) return {};
    return {ButtonArea<QRadioButton, QStyle::SE_RadioButtonContents>(option)};
  }
  if (const auto* button = qobject_cast<const QToolButton*>(widget)) {
    if (button->text().isEmpty() || button->toolButtonStyle() == Qt::ToolButtonIconOnly) return {};
    return {{button->text(), button->sizeHint(), button->rect()}};
  }
  if (const auto* bar = qobject_cast<const QTabBar*>(widget)) {
    std::vector<TextArea> tabs;
    for (int i = 0; i < bar->count(); ++i) {
      if (!bar->isTabVisible(i)) continue;
      tabs.push_back({bar->tabText(i), TabBarHint::Of(bar, i), bar->tabRect(i)});
    }
    return tabs;
  }
  return {};
}

}  // namespace

QStringList ClippedTexts(const QWidget* window) {
  QStringList faults;
  for (const QWidget* widget : window->findChildren<const QWidget*>()) {
    if (!ShownIn(widget, window)) continue;
    for (const TextArea& area : Areas(widget)) {
      const QRect seen = InSight(widget, window, area.room);
      const QSize has = seen.isValid() ? seen.size() : QSize(0, 0);
      if (area.need.width() <= has.width() && area.need.height() <= has.height()) continue;
      faults << QStringLiteral("%1 \"%2\" needs %3x%4, has %5x%6 in sight")
                    .arg(Describe(widget), area.text)
                    .arg(area.need.width())
                    .arg(area.need.height())
                    .arg(has.width())
                    .arg(has.height());
    }
  }
  return faults;
}

}  // namespace kestrava::testing
