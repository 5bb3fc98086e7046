#pragma once

#include "base/Notices.h"
#include "record/Record.h"

namespace kestrava {

inline constexpr BytePos kPresencePos1 = 563;
inline constexpr BytePos kPresencePos2 = 564;

enum class Attribute {
  kStrength,
  kEnergy,
  kDexterity,
  kVitality,
  kNewSkills,
  kNewStats,
  kMaxLife,
  kLife,
  kMaxMana,
  kMana,
  kMaxStamina,
  kStamina,
  kLevel,
  kExperience,
};

// The optional fields the editor adds and drops, numbered k as the presence table numbers them.
inline constexpr int kNewSkillsField = 1;
inline constexpr int kNewStatsField = 2;
inline constexpr int kExperienceField = 3;

// The presence bit of optional field k = 1..5; {0, 0} for any other k.
struct PresenceBit {
  BytePos pos;
  int mask;
};
PresenceBit OptionalFieldBit(int k);

void ReadStatPresence(Record& record);
// 0 or a negative multiple of 4: four bytes for each absent optional field among 1..k.
int StatShift(const StatPresence& presence, int k);
// First byte of the field's window at the current shift.
BytePos AttributePos(const StatPresence& presence, Attribute field);
// Bytes in the field's window: 4, 3 for life and mana (the field's bytes 2-4), 2 for stamina, 1
// for the level.
int AttributeWidth(Attribute field);
double GetAttribute(const Record& record, Attribute field);
bool SetAttribute(Record& record, Attribute field, double value, Notices& notices);
// k = 1..3; called only while field k is absent.
bool AddOptionalField(Record& record, int k, double value, Notices& notices);
// k = 1..3; called only while field k is present.
bool DropOptionalField(Record& record, int k);
bool LifeManaInconsistent(const Record& record);

}  // namespace kestrava
