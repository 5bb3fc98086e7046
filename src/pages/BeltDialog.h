#pragma once

#include <QDialog>

class QLayout;

namespace kestrava {

// The belt's item places with its fill buttons. Items are not edited by this program, so the
// only button that acts is "&Exit" (and Esc).
class BeltDialog final : public QDialog {
  Q_OBJECT

 public:
  explicit BeltDialog(QWidget* parent = nullptr);

 private:
  // The belt picture beside the cheat buttons, above the Exit button.
  QLayout* BuildContent();
  QLayout* BuildCheats();
};

}  // namespace kestrava
