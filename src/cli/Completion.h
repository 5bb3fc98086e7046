#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace kestrava {

// A bash script that completes kestrava-cli's commands (those given), options, file names and the
// fields of set with their words (class=sor gives class=sorceress), made from the table of edits,
// so that it knows every field set knows. Sourced by bash; the package installs it where
// bash-completion finds it.
void WriteBashCompletion(const std::vector<std::string>& commands, std::ostream& out);

}  // namespace kestrava
