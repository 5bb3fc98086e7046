#include "WidgetText.h"

#include <QWidget>

namespace kestrava::testing {

bool ShownIn(const QWidget* widget, const QWidget* window) {
  return widget->isVisibleTo(window) && widget->window() == window;
}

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

}  // namespace kestrava::testing
