#pragma once

#include <string_view>

#include "cli/Edits.h"

namespace kestrava {

// Reads KEY=VALUE. Unknown keys, indices outside their controls and values no control offers
// (a class, difficulty, waypoint state, act or preset that does not exist) are problems; a value
// typed into a box is the box's to judge, so it is taken as it is.
ParsedEdit ParseEdit(std::string_view text);

}  // namespace kestrava
