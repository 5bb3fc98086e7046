#pragma once

#include "pages/Page.h"

namespace kestrava {

// The stash grid. Items are not edited by this program: nothing here reads or writes the save.
class StashPage final : public Page {
  Q_OBJECT

 public:
  explicit StashPage(CharacterSession& session, Notices& notices, QWidget* parent = nullptr);
};

}  // namespace kestrava
