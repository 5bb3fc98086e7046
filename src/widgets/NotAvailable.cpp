#include "widgets/NotAvailable.h"

#include <QAction>
#include <QWidget>

namespace kestrava {
namespace {

QString NotAvailableTip(const QString& tip) {
  if (tip.isEmpty()) return QStringLiteral("Not available yet");
  return tip + QStringLiteral(" (not available yet)");
}

}  // namespace

void MarkNotAvailable(QWidget* control) {
  control->setEnabled(false);
  control->setToolTip(NotAvailableTip(control->toolTip()));
}

void MarkNotAvailable(QAction* action) {
  action->setEnabled(false);
  // An action's tip is its text unless it has one of its own, and a menu shows the text already.
  action->setToolTip(NotAvailableTip(QString()));
}

}  // namespace kestrava
