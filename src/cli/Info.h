#pragma once

#include <ostream>

#include "session/CharacterSession.h"

namespace kestrava {

// What the pages show after loading, for a person: name, class, difficulty, the Hardcore and
// Alive boxes (empty past the end of a short file: "not in this file", in JSON null), the attribute
// boxes, the three skill trees, the waypoints of each difficulty and the appearance bytes.
void WriteInfoText(const CharacterSession& character, std::ostream& out);

// The same as one JSON object followed by a line break. An optional field that is not stored
// is null; a class without skill trees has an empty "skills" list.
void WriteInfoJson(const CharacterSession& character, std::ostream& out);

}  // namespace kestrava
