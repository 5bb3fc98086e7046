#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "image/SaveImage.h"

namespace kestrava {

// A field's value in one file: absent (an optional field not stored, a skill the file's class
// does not have, or a field past the end of the file), a number, a yes/no flag or a text.
using FieldValue = std::variant<std::monostate, std::uint64_t, bool, std::string>;

enum class FieldGroup {
  kName,        // the name as the name box shows it
  kClass,       // the class code
  kDifficulty,  // the difficulty flag as two hex digits
  kHardcore,
  kAlive,
  kAttribute,   // each box of the Attributes page, by its label
  kSkill,       // each skill by name, as the class of each file names its skill bytes
  kWaypoint,    // each waypoint by difficulty and name
  kAppearance,  // each appearance byte as two hex digits, by body part
};

struct FieldDifference {
  FieldGroup group;
  // Which field of the group: "Strength", "Jab", "Nightmare: Lut Gholein", "Head"; for a group
  // of one field its name ("Name", "Class", ...).
  std::string field;
  FieldValue first;
  FieldValue second;
};

struct ImageDifferences {
  // In the order the editor's pages show the fields.
  std::vector<FieldDifference> fields;
  // Bytes that differ where no field above accounts for them: bytes no field covers (the rest
  // of the status byte, the low byte of life and mana, unknown optional fields, the rest of the
  // file), covered bytes whose field reads the same (a name padded with spaces instead of
  // zeros), and bytes that only one file has.
  int other_bytes = 0;

  bool Equal() const { return fields.empty() && other_bytes == 0; }
};

// Compares two character files field by field, as each file's own class and optional fields
// place them, so that a field stored in only one file shifts nothing. The two files may have any
// length, even none.
ImageDifferences CompareImages(const SaveImage& first, const SaveImage& second);

// "name", "class", "difficulty", "hardcore", "alive", "attribute", "skill", "waypoint",
// "appearance": a key for machine-readable output.
std::string_view FieldGroupKey(FieldGroup group);

}  // namespace kestrava
