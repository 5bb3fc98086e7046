#pragma once

#include <ostream>

#include "record/Diff.h"

namespace kestrava {

// One line for each differing field ("Strength: 30 -> 50"), then the count of other differing
// bytes; "The files are the same." when nothing differs.
void WriteDiffText(const ImageDifferences& differences, std::ostream& out);

// The same as one JSON object: {"equal":..,"fields":[{"group":..,"field":..,"first":..,
// "second":..}],"otherBytes":..}. An absent value is null.
void WriteDiffJson(const ImageDifferences& differences, std::ostream& out);

}  // namespace kestrava
