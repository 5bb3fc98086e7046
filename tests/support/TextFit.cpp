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

namespace kestrava::testing {
namespace {

// Reaches the protected members the widgets use to draw themselves, so the check measures the
// very rectangle the style paints the text into.
template <typename Widget, typename Option>
struct StyleOptionOf : Widget {
  static Option Of(const Widget* widget) {
    Option option;
    (widget->*(&StyleOptionOf::initStyleOption))(&option);
    return option;
  }
};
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

// The part of room (in widget's coordinates) that widget's parents leave in sight.
QRect InSight(const QWidget* widget, const QWidget* window, QRect room) {
  room &= widget->rect();
  for (const QWidget* w = widget; w != window && w->parentWidget() != nullptr;
       w = w->parentWidget()) {
    room = room.translated(w->pos()) & w->parentWidget()->rect();
  }
  return room;
}

QString Describe(const QWidget* widget) {
  QString name = widget->objectName();
  if (name.isEmpty()) name = QStringLiteral("(unnamed)");
  return QStringLiteral("%1 %2").arg(QString::fromLatin1(widget->metaObject()->className()), name);
}

}  // namespace

QStringList ClippedTexts(const QWidget* window) {
  QStringList faults;
  for (const QWidget* widget : window->findChildren<const QWidget*>()) {
    if (!widget->isVisibleTo(window) || widget->window() != window) continue;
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
