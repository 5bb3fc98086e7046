#pragma once

#include <QDialog>
#include <array>

#include "base/Notices.h"
#include "session/AppearanceRules.h"
#include "session/CharacterSession.h"

class QLabel;
class QLayout;
class QLineEdit;

namespace kestrava {

// Edits the ten bytes that decide how the character is drawn on the game's character-select
// screen. The boxes are read when the dialog opens and written only by OK.
class AppearanceDialog final : public QDialog {
  Q_OBJECT

 public:
  explicit AppearanceDialog(CharacterSession& session, QWidget* parent = nullptr);

 protected:
  // The thin lines from each body part's box to the picture.
  void paintEvent(QPaintEvent* event) override;

 private:
  // The parts of the dialog: the boxes around the picture, the hint and level above them, the
  // preset buttons, the notes, OK and Cancel.
  QLayout* BuildBody();
  QLayout* BuildTop();
  QLayout* BuildPresets();
  QLayout* BuildNotes();
  QLayout* BuildConfirm();
  AppearanceTexts BoxTexts() const;
  void ShowTexts(const AppearanceTexts& texts);
  void ApplyPreset(AppearancePreset preset);
  void WriteAndClose();

  CharacterSession& session_;
  std::array<QLineEdit*, kAppearanceCount> boxes_{};
  QLabel* picture_;
};

}  // namespace kestrava
