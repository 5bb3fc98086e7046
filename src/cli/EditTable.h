#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cli/Edits.h"
#include "record/Attributes.h"

namespace kestrava {

// One kind of edit of `kestrava-cli set`: how it is written, the control of the editor it stands
// for and what it does. The parser, --help and the test that holds the command line to the
// editor all read this one table.
struct EditKind {
  // The key before "=": "strength"; for an indexed kind, the part before its first dot ("skill"
  // of skill.T.S). Two kinds may share a key when one is indexed and the other is not.
  std::string_view key;
  bool indexed = false;
  std::string syntax;              // as --help writes it: "strength=N", "skill.T.S=V"
  std::string control;             // the control's objectName (for indexed kinds, the first one's)
  int box_length = 0;              // characters the control's box takes; 0 for buttons and options
  std::optional<Attribute> field;  // the field of an attribute box
  std::string acts_as;             // what the edit does, as --help says it
  std::string example;
};

// In the order --help lists them.
const std::vector<EditKind>& EditKinds();

// The kind whose key the text before "=" names, or nullptr.
const EditKind* FindEditKind(std::string_view key);

// Every kind of text box that edits type into, by the objectName of one box of each kind.
std::vector<EditBox> EditBoxes();

}  // namespace kestrava
