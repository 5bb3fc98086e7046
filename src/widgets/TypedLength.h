#pragma once

#include <QValidator>

class QLineEdit;

namespace kestrava {

// Limits what a person can type into a box to a number of characters, while a value the page
// puts there stays whole: a file may hold a longer number than the box lets anyone type, and
// showing it cut short would show (and then save) a value the file does not hold.
class TypedLength final : public QValidator {
  Q_OBJECT

 public:
  TypedLength(int length, QLineEdit* box);

  int Length() const { return length_; }
  State validate(QString& input, int& position) const override;

  // Installs the limit on box.
  static void Limit(QLineEdit* box, int length);
  // The limit of box, or -1 when it has none.
  static int Of(const QLineEdit* box);

 protected:
  // The validator holds back typing while the box shows what it could take; once it shows a
  // wider value, Qt no longer consults it for edits, so keys that would lengthen that value
  // are held back here.
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QLineEdit* box_;
  int length_;
};

}  // namespace kestrava
