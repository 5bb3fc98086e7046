#pragma once

#include <string_view>

#include "cli/Edits.h"

namespace kestrava {

// Reads KEY=VALUE. Unknown keys (with the nearest known one suggested), indices outside their
// field and words the field does not offer (a class, difficulty, waypoint state, act or look
// that does not exist) are problems; a number or text is the field's rule to judge, so it is
// taken as it is.
ParsedEdit ParseEdit(std::string_view text);

}  // namespace kestrava
