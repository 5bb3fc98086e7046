#pragma once

#include <QDialog>

#include "base/Notices.h"

class QCheckBox;
class QLayout;
class QLineEdit;
class QPlainTextEdit;
class QRadioButton;

namespace kestrava {

// Takes a byte position, decimal or hex, numbered from 1 or from 0, and selects that byte's two
// hex digits in the debug dump. It changes nothing but the dump's selection.
class FindByteDialog final : public QDialog {
  Q_OBJECT

 public:
  // dump shows byte_count bytes in the debug window's format.
  FindByteDialog(QPlainTextEdit* dump, int byte_count, Notices& notices, QWidget* parent);

 private:
  // The parts of the dialog: the position box, the numbering options, Find and Cancel.
  QLayout* BuildEntryRow();
  QLayout* BuildOptions();
  QLayout* BuildButtons();
  void Find();

  QPlainTextEdit* dump_;
  int byte_count_;
  Notices& notices_;

  QLineEdit* entry_;
  QRadioButton* hex_;
  QCheckBox* first_is_zero_;
};

}  // namespace kestrava
