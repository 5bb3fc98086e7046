#pragma once

#include "pages/Page.h"

namespace kestrava {

// The Horadric Cube's grid; the cube picture does nothing when clicked. Items are not edited by
// this program: nothing here reads or writes the save.
class CubePage final : public Page {
  Q_OBJECT

 public:
  explicit CubePage(CharacterSession& session, Notices& notices, QWidget* parent = nullptr);
};

}  // namespace kestrava
