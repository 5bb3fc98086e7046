#pragma once

#include "pages/Page.h"

namespace kestrava {

// The inventory grid of the character. Items are not edited by this program: nothing here reads or
// writes the save.
class InventoryPage final : public Page {
  Q_OBJECT

 public:
  explicit InventoryPage(CharacterSession& session, Notices& notices, QWidget* parent = nullptr);
};

}  // namespace kestrava
