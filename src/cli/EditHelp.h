#pragma once

#include <ostream>

namespace kestrava {

// Every kind of edit with what it acts as and an example, for --help, from the table of edits.
void WriteEditHelp(std::ostream& out);

}  // namespace kestrava
