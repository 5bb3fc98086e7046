#pragma once

#include <optional>
#include <string>

#include "record/Difficulty.h"
#include "record/Record.h"

namespace kestrava {

// The rules by which the Character page's class pictures and difficulty options change the
// record. Each gives the status text of a refusal, or nothing when it wrote.

// A known class into the class byte, and the record's class with it. A file that ends before
// the class byte keeps its class.
std::optional<std::string> CommitClass(Record& record, CharacterClass char_class);

// A difficulty option into the difficulty flag.
std::optional<std::string> CommitDifficulty(Record& record, DifficultyOption option);

}  // namespace kestrava
