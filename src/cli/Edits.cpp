/*
 * Takes the command line's edits from text to the record. ParseEdit turns KEY=VALUE into a typed
 * edit or a message, and ApplyEdit then commits that edit through the session as the matching
 * control would, refusing text its box could not hold. The name is the exception: it goes into the
 * caller's name box and not to the session. The attribute rows serve the parser, the help and the
 * list of boxes alike, while the other kinds are spelled out in each of these places and must be
 * changed in all of them together.
 */
#include "cli/Edits.h"

#include <array>

#include "record/AttributeRules.h"
#include "record/Header.h"
#include "record/SkillRules.h"
#include "record/Skills.h"
#include "record/Text1252.h"
#include "record/WaypointRules.h"
#include "record/Waypoints.h"

namespace kestrava {
namespace {

// The boxes of the Attributes page.
struct AttributeKey {
  // Compared exactly by ParseEdit, so an edit must write it in lower case as it stands here.
  std::string_view key;
  // Named in the message when a text is too long, and in the help.
  std::string_view control;
  Attribute field;
  // Ends the help sentence "... and leaves it: the ... .", hence the lower case and the missing
  // full stop.
  std::string_view what;
  // Holds the value only; the help adds the key and "=", as in "level=10".
  std::string_view example;
};

// A new row is enough for the attribute to be parsed, listed in the help and reported by
// EditBoxes. The count has to grow with it, since it is part of the array's type.
constexpr std::array<AttributeKey, 14> kAttributeKeys{{
    {"strength", "txtSTR", Attribute::kStrength, "strength", "50"},
    {"energy", "txtENR", Attribute::kEnergy, "energy", "35"},
    {"dexterity", "txtDEX", Attribute::kDexterity, "dexterity", "40"},
    {"vitality", "txtVIT", Attribute::kVitality, "vitality", "60"},
    {"life", "txtL1", Attribute::kLife, "current life", "120"},
    {"maxlife", "txtL2", Attribute::kMaxLife, "maximum life", "120"},
    {"mana", "txtM1", Attribute::kMana, "current mana", "80"},
    {"maxmana", "txtM2", Attribute::kMaxMana, "maximum mana", "80"},
    {"stamina", "txtS1", Attribute::kStamina, "current stamina", "150"},
    {"maxstamina", "txtS2", Attribute::kMaxStamina, "maximum stamina", "150"},
    {"newskills", "txtSK", Attribute::kNewSkills, "unspent skill points; empty drops the field",
     "3"},
    {"newstats", "txtST", Attribute::kNewStats, "unspent stat points; empty drops the field", "5"},
    {"level", "txtLVL", Attribute::kLevel,
     "level; the experience becomes the level's highest, level 0 drops it", "10"},
    {"experience", "txtXP", Attribute::kExperience,
     "experience; the level follows it, 0 drops the field", "72144"},
}};

// Shared by the length check on a name and by EditBoxes, so both go by one limit.
constexpr EditBox kNameBox{"CHRName", kNameLength};

struct PresetName {
  std::string_view name;
  AppearancePreset preset;
};
// A further preset also needs its name in ParseEdit's message and in the help text, which list the
// four by hand.
constexpr std::array<PresetName, 4> kPresets{{{"decapitated", AppearancePreset::kDecapitated},
                                              {"invisible", AppearancePreset::kInvisible},
                                              {"monk", AppearancePreset::kMonk},
                                              {"default", AppearancePreset::kDefault}}};

// The highest act that "waypoints.D=actN" accepts; the message in ParseIndexed names the acts by
// hand.
constexpr int kActButtons = 4;

// The missing edit marks the failure, and the message says why; successful parses return the edit
// with an empty message.
ParsedEdit Problem(std::string problem) { return {std::nullopt, std::move(problem)}; }

// A small index written in plain digits, or nothing.
std::optional<int> Index(std::string_view text) {
  // The limit of two characters bounds the result to 99 and rules out overflow. A sign or a space
  // fails the digit test below, and "03" is read as 3.
  if (text.empty() || text.size() > 2) return std::nullopt;
  int value = 0;
  for (const char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
  }
  return value;
}

std::optional<int> IndexIn(std::string_view text, int first, int last) {
  const std::optional<int> value = Index(text);
  // An unreadable text and a number out of range give the same empty result, so callers need one
  // test; first and last are both allowed.
  if (!value || *value < first || *value > last) return std::nullopt;
  return value;
}

bool SameLetters(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    // 32 is the distance between an ASCII capital and its small letter. Other bytes are left
    // alone, so the result does not depend on the locale.
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; };
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return true;
}

std::optional<int> ClassCode(std::string_view value) {
  // A number counts only if ClassName has a name for it; otherwise it is tried as a name below,
  // where it normally finds no match.
  if (const std::optional<int> code = Index(value); code && !ClassName(*code).empty()) return code;
  // The walk stops at the first code without a name, so the codes must run from 0 without a gap.
  // "sorceress" passes code 0, Amazon, and returns 1.
  for (int code = 0; !ClassName(code).empty(); ++code) {
    if (SameLetters(value, ClassName(code))) return code;
  }
  return std::nullopt;
}

// Splits "T.S" into its two indices.
std::optional<std::pair<int, int>> TwoIndices(std::string_view text, int first_max,
                                              int second_max) {
  // Splits at the first dot, so in "2.10" the parts are 2 and 10. Any later dot stays in the
  // second part and makes it fail as a non-digit.
  const std::size_t dot = text.find('.');
  if (dot == std::string_view::npos) return std::nullopt;
  // Both indices count from 1, as the user writes them; they are turned into positions from 0 only
  // when the edit is applied.
  const std::optional<int> first = IndexIn(text.substr(0, dot), 1, first_max);
  const std::optional<int> second = IndexIn(text.substr(dot + 1), 1, second_max);
  if (!first || !second) return std::nullopt;
  return std::make_pair(*first, *second);
}

// Expects a key with a dot, which ParseEdit tests before calling. The part before the first dot
// picks the family and the rest holds the indices: "skill.1.3" gives "skill" and "1.3".
ParsedEdit ParseIndexed(std::string_view key, std::string_view value) {
  const std::size_t dot = key.find('.');
  const std::string_view family = key.substr(0, dot);
  const std::string_view rest = key.substr(dot + 1);
  if (family == "skill") {
    const auto place = TwoIndices(rest, kSkillTrees, kSkillsPerTree);
    if (!place) return Problem("a skill is skill.T.S with tree T 1..3 and slot S 1..10");
    // The value is not looked at here: what may be typed is for the box and the session to decide
    // once the edit is applied.
    return {SkillEdit{place->first, place->second, std::string(value)}, {}};
  }
  if (family == "waypoint") {
    const auto place = TwoIndices(rest, 3, kWaypointCount);
    if (!place) return Problem("a waypoint is waypoint.D.N with difficulty D 1..3 and N 1..30");
    // Just these two spellings count; "01" or "yes" is refused, which lets the next line reduce
    // the value to a comparison with "1".
    if (value != "0" && value != "1") return Problem("a waypoint is set to 1 or cleared with 0");
    return {WaypointEdit{place->first, place->second, value == "1"}, {}};
  }
  if (family == "waypoints") {
    const std::optional<int> difficulty = IndexIn(rest, 1, 3);
    if (!difficulty) return Problem("waypoints.D takes a difficulty D 1..3");
    // Act 0 cannot be typed, since acts start at 1 below, so it is free to stand for all waypoints
    // in the Committer.
    if (value == "all") return {WaypointsEdit{*difficulty, 0}, {}};
    // The length leaves one digit after "act": "act2" gives 2, while "act5" passes this test but
    // fails the range and drops to the message.
    if (value.size() == 4 && value.substr(0, 3) == "act") {
      if (const std::optional<int> act = IndexIn(value.substr(3), 1, kActButtons)) {
        return {WaypointsEdit{*difficulty, *act}, {}};
      }
    }
    return Problem("waypoints.D is set to all, act1, act2, act3 or act4");
  }
  if (family == "appearance") {
    // Unlike trees, slots and waypoints, appearance boxes count from 0, so the index is used as it
    // is when the edit is applied.
    const std::optional<int> index = IndexIn(rest, 0, kAppearanceCount - 1);
    if (!index) return Problem("an appearance box is appearance.I with I 0..9");
    return {AppearanceBoxEdit{*index, std::string(value)}, {}};
  }
  return Problem("there is no such edit");
}

std::string Quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }

// How many characters a text box counts in text: one a character, two for those beyond the
// Basic Multilingual Plane, as the toolkit's boxes count them.
int BoxCharacters(std::string_view utf8) {
  int count = 0;
  for (const char c : utf8) {
    const auto byte = static_cast<unsigned char>(c);
    // Bytes of the form 10xxxxxx continue a character and are skipped. A lead byte of 0xF0 or more
    // opens a four-byte character and counts 2, so E2 82 AC counts as 1 and F0 9F 98 80 as 2.
    if ((byte & 0xC0) != 0x80) count += byte >= 0xF0 ? 2 : 1;
  }
  return count;
}

// The members are filled by position, with the verdict first, so a change to the order of
// EditOutcome's members has to be carried over here.
EditOutcome Refused() { return {Verdict::kRefused, {}, {}, {}, {}, {}}; }

// A box holds no more than max_length characters; a longer text could not have been typed.
bool FitsBox(std::string_view text, const EditBox& box, Notices& notices) {
  // A text of exactly max_length characters still fits. Nothing is cut short: a longer one is
  // reported and refused whole.
  if (BoxCharacters(text) <= box.max_length) return true;
  notices.Message(Quoted(text) + " does not fit the box " + std::string(box.control) +
                      ", which holds at most " + std::to_string(box.max_length) + " characters.",
                  kAppTitle, Icon::kWarning);
  return false;
}

// Commits one edit through the session, the way its control does.
class Committer {
 public:
  // Keeps references only, so the session, the name box and the notices must outlive it; ApplyEdit
  // makes one for the length of a single visit.
  Committer(CharacterSession& session, std::string& name_box, Notices& notices)
      : session_(session), name_box_(name_box), notices_(notices) {}

  EditOutcome operator()(const NameEdit& edit) {
    // The name box refuses as typed what could never be saved.
    if (!Utf8ToCp1252(edit.text)) {
      notices_.Message("The name " + Quoted(edit.text) +
                           " holds a character without a Windows-1252 code, which the name box "
                           "does not take.",
                       kAppTitle, Icon::kWarning);
      return Refused();
    }
    if (!FitsBox(edit.text, kNameBox, notices_)) return Refused();
    // Set only after both checks, so a refused name leaves the box as it was. The session is not
    // told; the caller has to use the new text when it saves.
    name_box_ = edit.text;
    return {};
  }

  EditOutcome operator()(const ClassEdit& edit) { return session_.ChangeClass(edit.char_class); }

  EditOutcome operator()(const DifficultyEdit& edit) { return session_.SetDifficulty(edit.option); }

  EditOutcome operator()(const AttributeEdit& edit) {
    // The box came with the edit from the parser, which took control and length from the
    // attribute's row.
    if (!FitsBox(edit.text, edit.box, notices_)) return Refused();
    return session_.CommitAttribute(edit.field, edit.text);
  }

  EditOutcome operator()(const SkillEdit& edit) {
    // The tree number goes in unchanged and the slot drops by one, so skill.2.10 is reported as
    // TxtSkill2(9).
    const std::string control =
        "TxtSkill" + std::to_string(edit.tree) + "(" + std::to_string(edit.slot - 1) + ")";
    if (!FitsBox(edit.text, {control, kSkillBoxLength}, notices_)) return Refused();
    return session_.CommitSkill(edit.tree, edit.slot, edit.text);
  }

  EditOutcome operator()(const MaxSkillsEdit&) { return session_.MaxAllSkills(); }

  EditOutcome operator()(const WaypointEdit& edit) {
    // The flags are stored as a full set for the difficulty, so this starts from those in the
    // image and changes one; a fresh set would wipe the rest.
    WaypointFlags flags = GetWaypoints(session_.Image(), edit.difficulty);
    // Waypoint numbers start at 1 and the flags at 0; the parser has kept the number within
    // 1..kWaypointCount, so the position is in range.
    flags[static_cast<std::size_t>(edit.number - 1)] = edit.ticked;
    return session_.StoreWaypoints(edit.difficulty, flags);
  }

  EditOutcome operator()(const WaypointsEdit& edit) {
    const WaypointFlags shown = GetWaypoints(session_.Image(), edit.difficulty);
    // Both helpers start from the flags now in the image; act 0 means the user wrote "all".
    return session_.StoreWaypoints(edit.difficulty,
                                   edit.act == 0 ? TickAll(shown) : TickAct(shown, edit.act));
  }

  EditOutcome operator()(const AppearanceBoxEdit& edit) {
    const std::string control = "ECMATxt(" + std::to_string(edit.index) + ")";
    if (!FitsBox(edit.text, {control, kAppearanceBoxLength}, notices_)) return Refused();
    // One box is edited but all are written, so the others are first read from the image and go
    // back with the text read there.
    AppearanceTexts boxes = ReadAppearance(session_.Image());
    boxes[static_cast<std::size_t>(edit.index)] = edit.text;
    return session_.WriteAppearance(boxes);
  }

  // No text was typed, so there is no box to check: the preset is applied to the texts read from
  // the image, and the result is written as a whole.
  EditOutcome operator()(const AppearancePresetEdit& edit) {
    return session_.WriteAppearance(
        ApplyAppearancePreset(ReadAppearance(session_.Image()), edit.preset));
  }

 private:
  CharacterSession& session_;
  std::string& name_box_;
  Notices& notices_;
};

constexpr std::string_view kHelpIndent = "      ";
constexpr std::size_t kHelpWidth = 92;

// Writes text indented, broken between words so that no line runs past kHelpWidth.
void WriteWrapped(std::string_view text, std::ostream& out) {
  // Counts the characters on the current line, indent included; 0 means that nothing has been
  // written on it yet.
  std::size_t column = 0;
  while (!text.empty()) {
    const std::size_t space = text.find(' ');
    const std::string_view word = text.substr(0, space);
    // The last word has no space after it, so the rest becomes empty and ends the loop.
    text = space == std::string_view::npos ? std::string_view() : text.substr(space + 1);
    // The 1 is the space before the word. At column 88 a word of three letters ends exactly at 92
    // and stays, while one of four would reach 93 and starts a new line. An empty line takes any
    // word, however long.
    if (column > 0 && column + 1 + word.size() > kHelpWidth) {
      out << "\n";
      column = 0;
    }
    if (column == 0) {
      out << kHelpIndent << word;
      column = kHelpIndent.size() + word.size();
    } else {
      out << ' ' << word;
      column += 1 + word.size();
    }
  }
  out << "\n";
}

}  // namespace

// The tests go from exact keys to dotted ones, and a key that fits none ends in the last message.
// Nothing is changed here, so a whole list of edits can be parsed before the first is applied.
ParsedEdit ParseEdit(std::string_view text) {
  const std::size_t equals = text.find('=');
  if (equals == std::string_view::npos) return Problem("an edit is written KEY=VALUE");
  const std::string_view key = text.substr(0, equals);
  // Everything after the first "=" is the value, further "=" signs included. It may be empty, as
  // in "newskills=", which is how that field is dropped.
  const std::string_view value = text.substr(equals + 1);

  if (key == "name") return {NameEdit{std::string(value)}, {}};
  if (key == "class") {
    const std::optional<int> code = ClassCode(value);
    if (!code) return Problem("class is 0..4 or a class name such as Sorceress");
    return {ClassEdit{*code}, {}};
  }
  if (key == "difficulty") {
    const std::optional<int> option = IndexIn(value, 0, 3);
    // IndexIn takes "00" to "03" as well, so the length is tested to leave only the single digits.
    if (!option || value.size() != 1) return Problem("difficulty is 0, 1, 2 or 3");
    return {DifficultyEdit{*option}, {}};
  }
  // The row supplies the control, its length and the field, so the edit can be applied without the
  // table. The value is passed on unread, even if it is empty or no number.
  for (const AttributeKey& attribute : kAttributeKeys) {
    if (key == attribute.key) {
      return {AttributeEdit{{attribute.control, AttributeBoxLength(attribute.field)},
                            attribute.field,
                            std::string(value)},
              {}};
    }
  }
  if (key == "skills") {
    if (value != "max") return Problem("skills takes only max");
    return {MaxSkillsEdit{}, {}};
  }
  if (key == "appearance") {
    // Preset names must match to the letter, unlike class names, where capitals do not matter.
    for (const PresetName& preset : kPresets) {
      if (value == preset.name) return {AppearancePresetEdit{preset.preset}, {}};
    }
    return Problem("appearance is decapitated, invisible, monk or default");
  }
  // "appearance.0" gets this far because the test above compares the whole key. The dot looked for
  // here is what ParseIndexed relies on.
  if (key.find('.') != std::string_view::npos) return ParseIndexed(key, value);
  return Problem("there is no such edit");
}

// The Committer picks its overload by the type the edit holds, so a type added to Edit needs an
// overload before this compiles. A new name comes back through name_box and not through the
// outcome.
EditOutcome ApplyEdit(const Edit& edit, CharacterSession& session, std::string& name_box,
                      Notices& notices) {
  return std::visit(Committer(session, name_box, notices), edit);
}

// Boxes that differ only in their index are stood for by the first of them, so skills and
// appearance add one entry each to the name and the 14 attributes, 17 in all.
std::vector<EditBox> EditBoxes() {
  std::vector<EditBox> boxes{kNameBox};
  for (const AttributeKey& key : kAttributeKeys)
    boxes.push_back({key.control, AttributeBoxLength(key.field)});
  boxes.push_back({"TxtSkill1(0)", kSkillBoxLength});
  boxes.push_back({"ECMATxt(0)", kAppearanceBoxLength});
  return boxes;
}

void WriteEditHelp(std::ostream& out) {
  // Gives each kind the same three parts: the syntax, the wrapped description and the example. The
  // stream is captured by reference, so the entries appear in the order of the calls below.
  const auto entry = [&out](std::string_view edit, std::string_view acts_as,
                            std::string_view example) {
    out << "  " << edit << "\n";
    WriteWrapped(acts_as, out);
    out << kHelpIndent << "e.g. " << example << "\n";
  };
  // The 15 is written out and does not follow kNameLength, so a change of the limit needs a change
  // of this text.
  entry("name=TEXT",
        "Types TEXT into CHRName (at most 15 Windows-1252 characters); the save then writes "
        "TEXT.d2s beside the file and leaves the file under the old name as it was.",
        "name=Beth");
  entry("class=N or class=NAME",
        "Double-clicks class picture N: 0 Amazon, 1 Sorceress, 2 Necromancer, 3 Paladin, "
        "4 Barbarian. Skill bytes stay; later skill edits use the new class's trees.",
        "class=Sorceress");
  entry("difficulty=K", "Clicks OpDiff(K), K 0..3: the difficulty flag becomes 00, 05, 09 or 0C.",
        "difficulty=1");
  // The attribute entries come from the rows the parser reads, and their lengths from
  // AttributeBoxLength, so these texts cannot drift from what is accepted.
  for (const AttributeKey& key : kAttributeKeys) {
    // An empty text means something in these two boxes, so the syntax shows TEXT where the others
    // show N: "newskills=TEXT" but "strength=N".
    const bool points = key.field == Attribute::kNewSkills || key.field == Attribute::kNewStats;
    const std::string value = points ? "TEXT" : "N";
    entry(std::string(key.key) + "=" + value,
          "Types into " + std::string(key.control) + " (at most " +
              std::to_string(AttributeBoxLength(key.field)) + " characters) and leaves it: the " +
              std::string(key.what) + ".",
          std::string(key.key) + "=" + std::string(key.example));
  }
  entry("skill.T.S=V",
        "Types V into the skill box of tree T (1..3, left to right), slot S (1..10, top down) "
        "and leaves it; above 20 counts as 20.",
        "skill.1.3=20");
  entry("skills=max", "Clicks \"Max all s&kills\": all 30 skills become 20.", "skills=max");
  // The text gives the shift between the number typed and the control's own: waypoint 1 is
  // A1Way(0) and waypoint 30 is A1Way(29).
  entry("waypoint.D.N=0 or =1",
        "Shows difficulty D (1 Normal, 2 Nightmare, 3 Hell), ticks (1) or clears (0) waypoint "
        "N (1..30, A1Way(N-1)) and leaves the box.",
        "waypoint.2.1=1");
  entry("waypoints.D=all or =act1..act4",
        "Shows difficulty D and clicks CWDiff (all 30) or CWA1..CWA4 (that act's waypoints).",
        "waypoints.3=act4");
  entry("appearance.I=HH",
        "Opens the appearance dialog, types HH (two hex digits; empty writes 00) into "
        "ECMATxt(I), I 0..9, and clicks \"&OK\".",
        "appearance.0=F1");
  entry("appearance=PRESET",
        "Opens the appearance dialog, clicks decapitated, invisible, monk or default and "
        "clicks \"&OK\".",
        "appearance=monk");
}

}  // namespace kestrava
