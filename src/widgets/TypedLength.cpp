#include "widgets/TypedLength.h"

#include <QKeyEvent>
#include <QLineEdit>

namespace kestrava {

TypedLength::TypedLength(int length, QLineEdit* box) : QValidator(box), box_(box), length_(length) {
  box->installEventFilter(this);
}

QValidator::State TypedLength::validate(QString& input, int&) const {
  return input.size() <= length_ ? Acceptable : Invalid;
}

bool TypedLength::eventFilter(QObject* watched, QEvent* event) {
  if (watched != box_ || event->type() != QEvent::KeyPress) return false;
  const QString typed = static_cast<QKeyEvent*>(event)->text();
  if (typed.isEmpty() || !typed.at(0).isPrint()) return false;
  const qsizetype now = box_->text().size();
  const qsizetype after = now - box_->selectedText().size() + typed.size();
  return after > length_ && after > now;
}

void TypedLength::Limit(QLineEdit* box, int length) {
  box->setValidator(new TypedLength(length, box));
}

int TypedLength::Of(const QLineEdit* box) {
  const auto* limit = qobject_cast<const TypedLength*>(box->validator());
  return limit != nullptr ? limit->Length() : -1;
}

}  // namespace kestrava
