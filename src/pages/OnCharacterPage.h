#pragma once

#include "pages/Page.h"

namespace kestrava {

// The equipped item places. Only the belt button acts: it opens the belt dialog.
class OnCharacterPage final : public Page {
  Q_OBJECT

 public:
  explicit OnCharacterPage(CharacterSession& session, Notices& notices, QWidget* parent = nullptr);

 private:
  void OpenBelt();
};

}  // namespace kestrava
