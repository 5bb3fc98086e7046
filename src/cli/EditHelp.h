#pragma once

#include <ostream>
#include <string_view>

namespace kestrava {

// Every field of set with what it does and an example, for --help, from the table of edits.
void WriteEditHelp(std::ostream& out);

// The same for the field key names ("maxLife", "maxlife", "skill.1.2", "skill", "appearance" with
// both its kinds); false, and nothing written, when it names none.
bool WriteFieldHelp(std::string_view key, std::ostream& out);

// Writes text indented under a line of --help, broken between words to keep lines short.
void WriteWrapped(std::string_view text, std::ostream& out);

}  // namespace kestrava
