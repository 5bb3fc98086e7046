#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "record/Attributes.h"
#include "record/CharacterClass.h"
#include "record/Difficulty.h"
#include "record/SkillTree.h"
#include "record/Status.h"
#include "session/AppearanceRules.h"

namespace kestrava {

// The edits of `kestrava-cli set`, each standing for one control of the editor and committed
// through the very rule that control commits with.

// A text box by its objectName, and how many characters the control holds.
struct EditBox {
  std::string_view control;
  int max_length;
};

// Typing into CHRName: nothing reaches the image until the save, which writes the new name.
struct NameEdit {
  std::string text;
};
// Double-clicking the class picture of that class.
struct ClassEdit {
  CharacterClass char_class;
};
// Clicking OpDiff(option).
struct DifficultyEdit {
  DifficultyOption option;
};
// Typing text into a box of the Attributes page and leaving it.
struct AttributeEdit {
  EditBox box;
  Attribute field;
  std::string text;
};
// Typing text into the skill box of tree 1..3, slot 1..10 and leaving it.
struct SkillEdit {
  SkillTree tree;
  int slot;
  std::string text;
};
// "Max all s&kills".
struct MaxSkillsEdit {};
// Ticking or clearing waypoint 1..30 with the difficulty shown, then leaving the box.
struct WaypointEdit {
  Difficulty difficulty;
  int number;
  bool ticked;
};
// CWDiff (act 0) or CWA1..CWA4 with the difficulty shown.
struct WaypointsEdit {
  Difficulty difficulty;
  int act;
};
// Typing text into ECMATxt(index), then "&OK".
struct AppearanceBoxEdit {
  int index;
  std::string text;
};
// A preset button of the appearance dialog, then "&OK".
struct AppearancePresetEdit {
  AppearancePreset preset;
};
// Ticking or clearing the Hardcore or Alive box of the Character page.
struct StatusFlagEdit {
  StatusFlag flag;
  bool checked;
};

using Edit = std::variant<NameEdit, ClassEdit, DifficultyEdit, AttributeEdit, SkillEdit,
                          MaxSkillsEdit, WaypointEdit, WaypointsEdit, AppearanceBoxEdit,
                          AppearancePresetEdit, StatusFlagEdit>;

struct ParsedEdit {
  std::optional<Edit> edit;
  std::string problem;  // why the text names no edit, when edit is empty
};

}  // namespace kestrava
