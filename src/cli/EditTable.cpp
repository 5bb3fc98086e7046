#include "cli/EditTable.h"

#include <array>

#include "record/Header.h"
#include "session/AppearanceRules.h"
#include "session/AttributeRules.h"
#include "session/SkillRules.h"

namespace kestrava {
namespace {

// The boxes of the Attributes page.
struct AttributeKey {
  std::string_view key;
  std::string_view control;
  Attribute field;
  std::string_view what;
  std::string_view example;
};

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

EditKind AttributeKind(const AttributeKey& key) {
  const bool points = key.field == Attribute::kNewSkills || key.field == Attribute::kNewStats;
  const int length = AttributeBoxLength(key.field);
  return {key.key,
          false,
          std::string(key.key) + (points ? "=TEXT" : "=N"),
          std::string(key.control),
          length,
          key.field,
          "Types into " + std::string(key.control) + " (at most " + std::to_string(length) +
              " characters) and leaves it: the " + std::string(key.what) + ".",
          std::string(key.key) + "=" + std::string(key.example)};
}

std::vector<EditKind> BuildKinds() {
  std::vector<EditKind> kinds;
  kinds.push_back({"name", false, "name=TEXT", "CHRName", kNameLength, std::nullopt,
                   "Types TEXT into CHRName (at most 15 Windows-1252 characters); the save then "
                   "writes TEXT.d2s beside the file and leaves the file under the old name as it "
                   "was.",
                   "name=Beth"});
  kinds.push_back({"class", false, "class=N or class=NAME", "Chacterz(0)", 0, std::nullopt,
                   "Double-clicks class picture N: 0 Amazon, 1 Sorceress, 2 Necromancer, "
                   "3 Paladin, 4 Barbarian. Skill bytes stay; later skill edits use the new "
                   "class's trees.",
                   "class=Sorceress"});
  kinds.push_back({"difficulty", false, "difficulty=K", "OpDiff(0)", 0, std::nullopt,
                   "Clicks OpDiff(K), K 0..3: the difficulty flag becomes 00, 05, 09 or 0C.",
                   "difficulty=1"});
  kinds.push_back({"hardcore", false, "hardcore=0 or =1", "Check1", 0, std::nullopt,
                   "Ticks (1) or clears (0) the Hardcore box: bit 0x04 of byte 25, the status "
                   "byte; its other bits stay.",
                   "hardcore=1"});
  kinds.push_back({"alive", false, "alive=0 or =1", "Check2", 0, std::nullopt,
                   "Ticks (1) or clears (0) the Alive box: 1 clears bit 0x08 of byte 25 (has "
                   "died), 0 sets it; the other bits stay.",
                   "alive=1"});
  for (const AttributeKey& key : kAttributeKeys) kinds.push_back(AttributeKind(key));
  kinds.push_back({"skill", true, "skill.T.S=V", "TxtSkill1(0)", kSkillBoxLength, std::nullopt,
                   "Types V into the skill box of tree T (1..3, left to right), slot S (1..10, "
                   "top down) and leaves it; above 20 counts as 20.",
                   "skill.1.3=20"});
  kinds.push_back({"skills", false, "skills=max", "Command2", 0, std::nullopt,
                   "Clicks \"Max all s&kills\": all 30 skills become 20.", "skills=max"});
  kinds.push_back({"waypoint", true, "waypoint.D.N=0 or =1", "A1Way(0)", 0, std::nullopt,
                   "Shows difficulty D (1 Normal, 2 Nightmare, 3 Hell), ticks (1) or clears (0) "
                   "waypoint N (1..30, A1Way(N-1)) and leaves the box.",
                   "waypoint.2.1=1"});
  kinds.push_back({"waypoints", true, "waypoints.D=all or =act1..act4", "CWDiff", 0, std::nullopt,
                   "Shows difficulty D and clicks CWDiff (all 30) or CWA1..CWA4 (that act's "
                   "waypoints).",
                   "waypoints.3=act4"});
  kinds.push_back({"appearance", true, "appearance.I=HH", "ECMATxt(0)", kAppearanceBoxLength,
                   std::nullopt,
                   "Opens the appearance dialog, types HH (two hex digits; empty writes 00) into "
                   "ECMATxt(I), I 0..9, and clicks \"&OK\".",
                   "appearance.0=F1"});
  kinds.push_back({"appearance", false, "appearance=PRESET", "Command4", 0, std::nullopt,
                   "Opens the appearance dialog, clicks decapitated, invisible, monk or default "
                   "and clicks \"&OK\".",
                   "appearance=monk"});
  return kinds;
}

}  // namespace

const std::vector<EditKind>& EditKinds() {
  static const std::vector<EditKind> kinds = BuildKinds();
  return kinds;
}

const EditKind* FindEditKind(std::string_view key) {
  const std::size_t dot = key.find('.');
  const bool indexed = dot != std::string_view::npos;
  const std::string_view family = key.substr(0, dot);
  for (const EditKind& kind : EditKinds()) {
    if (kind.indexed == indexed && kind.key == family) return &kind;
  }
  return nullptr;
}

std::vector<EditBox> EditBoxes() {
  std::vector<EditBox> boxes;
  for (const EditKind& kind : EditKinds()) {
    if (kind.box_length > 0) boxes.push_back({kind.control, kind.box_length});
  }
  return boxes;
}

}  // namespace kestrava
