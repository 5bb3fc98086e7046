#pragma once

#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "base/Notices.h"
#include "record/AppearanceRules.h"
#include "record/Attributes.h"
#include "session/CharacterSession.h"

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
  int char_class;
};
// Clicking OpDiff(option).
struct DifficultyEdit {
  int option;
};
// Typing text into a box of the Attributes page and leaving it.
struct AttributeEdit {
  EditBox box;
  Attribute field;
  std::string text;
};
// Typing text into the skill box of tree 1..3, slot 1..10 and leaving it.
struct SkillEdit {
  int tree;
  int slot;
  std::string text;
};
// "Max all s&kills".
struct MaxSkillsEdit {};
// Ticking or clearing waypoint 1..30 with difficulty 1..3 shown, then leaving the box.
struct WaypointEdit {
  int difficulty;
  int number;
  bool ticked;
};
// CWDiff (act 0) or CWA1..CWA4 with difficulty 1..3 shown.
struct WaypointsEdit {
  int difficulty;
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

using Edit =
    std::variant<NameEdit, ClassEdit, DifficultyEdit, AttributeEdit, SkillEdit, MaxSkillsEdit,
                 WaypointEdit, WaypointsEdit, AppearanceBoxEdit, AppearancePresetEdit>;

struct ParsedEdit {
  std::optional<Edit> edit;
  std::string problem;  // why the text names no edit, when edit is empty
};

// Reads KEY=VALUE. Unknown keys, indices outside their controls and values no control offers
// (a class, difficulty, waypoint state, act or preset that does not exist) are problems; a value
// typed into a box is the box's to judge, so it is taken as it is.
ParsedEdit ParseEdit(std::string_view text);

// Commits the edit through the session as its control would; a name edit goes into name_box,
// which the save takes as the new name. A box takes no more characters than the control holds,
// and the name box only characters with a Windows-1252 code. Whatever the editor would show for
// a refused edit, a message or a status text, went to notices. The record may have changed even
// when the edit was not accepted, so such an edit must never be saved.
EditOutcome ApplyEdit(const Edit& edit, CharacterSession& session, std::string& name_box,
                      Notices& notices);

// Every kind of text box that edits type into, by the objectName of one box of each kind.
std::vector<EditBox> EditBoxes();

// Every edit with what it acts as and an example, for --help.
void WriteEditHelp(std::ostream& out);

}  // namespace kestrava
