#include "record/Attributes.h"

#include <array>

namespace kestrava {
namespace {

// Where a field's window starts when every optional field is stored, and which StatShift moves
// it (0: none).
struct FieldLayout {
  BytePos base;
  int shift_k;
  int width;
};

// In the order of the Attribute enumeration. Life and mana keep the field's low byte out of
// reach and stop at the field's own last byte; stamina reaches only the middle two bytes.
constexpr std::array<FieldLayout, 14> kLayout{{
    {566, 0, 4},  // strength
    {570, 0, 4},  // energy
    {574, 0, 4},  // dexterity
    {578, 0, 4},  // vitality
    {582, 0, 4},  // new skills
    {586, 1, 4},  // new stats
    {591, 2, 3},  // max life
    {595, 2, 3},  // life
    {599, 2, 3},  // max mana
    {603, 2, 3},  // mana
    {607, 2, 2},  // max stamina
    {611, 2, 2},  // stamina
    {614, 2, 1},  // level
    {618, 2, 4},  // experience
}};

const FieldLayout& Layout(Attribute field) { return kLayout[static_cast<std::size_t>(field)]; }

constexpr std::array<PresenceBit, 5> kPresenceBits{{{kPresencePos1, 0x20},
                                                    {kPresencePos1, 0x10},
                                                    {kPresencePos2, 0x20},
                                                    {kPresencePos2, 0x40},
                                                    {kPresencePos2, 0x80}}};

constexpr std::array<Attribute, 3> kOptionalFields{Attribute::kNewSkills, Attribute::kNewStats,
                                                   Attribute::kExperience};

bool EditableOptional(int k) { return k >= 1 && k <= static_cast<int>(kOptionalFields.size()); }

// The first byte of optional field k; the field's own flag does not move it.
BytePos OptionalFieldPos(const StatPresence& presence, int k) {
  return AttributePos(presence, kOptionalFields[static_cast<std::size_t>(k - 1)]);
}

void WritePresenceBit(SaveImage& image, int k, bool present) {
  const PresenceBit& bit = kPresenceBits[static_cast<std::size_t>(k - 1)];
  const int old_byte = image.GetByte(bit.pos);
  image.SetByte(bit.pos, present ? (old_byte | bit.mask) : (old_byte & ~bit.mask));
}

}  // namespace

void ReadStatPresence(Record& record) {
  for (std::size_t i = 0; i < kPresenceBits.size(); ++i) {
    record.stat_presence[i] =
        (record.image.GetByte(kPresenceBits[i].pos) & kPresenceBits[i].mask) != 0;
  }
}

PresenceBit OptionalFieldBit(int k) {
  if (k < 1 || k > static_cast<int>(kPresenceBits.size())) return {0, 0};
  return kPresenceBits[static_cast<std::size_t>(k - 1)];
}

int StatShift(const StatPresence& presence, int k) {
  if (k < 1 || k > static_cast<int>(presence.size())) return 0;
  int shift = 0;
  for (int i = 0; i < k; ++i) {
    if (!presence[static_cast<std::size_t>(i)]) shift -= 4;
  }
  return shift;
}

BytePos AttributePos(const StatPresence& presence, Attribute field) {
  return Layout(field).base + StatShift(presence, Layout(field).shift_k);
}

int AttributeWidth(Attribute field) { return Layout(field).width; }

double GetAttribute(const Record& record, Attribute field) {
  return record.image.GetNumber(AttributePos(record.stat_presence, field),
                                AttributeWidth(field) - 1);
}

bool SetAttribute(Record& record, Attribute field, double value, Notices& notices) {
  return record.image.setlong(AttributePos(record.stat_presence, field), AttributeWidth(field),
                              value, false, notices);
}

bool AddOptionalField(Record& record, int k, double value, Notices& notices) {
  if (!EditableOptional(k) || record.stat_presence[static_cast<std::size_t>(k - 1)]) return false;
  // The insert comes first: it refuses as a whole, and the presence bytes lie before the field,
  // so once it is in, the bit can be set.
  if (!record.image.setlong(OptionalFieldPos(record.stat_presence, k), 4, value, true, notices)) {
    return false;
  }
  WritePresenceBit(record.image, k, true);
  record.stat_presence[static_cast<std::size_t>(k - 1)] = true;
  return true;
}

bool DropOptionalField(Record& record, int k) {
  if (!EditableOptional(k) || !record.stat_presence[static_cast<std::size_t>(k - 1)]) return false;
  const BytePos pos = OptionalFieldPos(record.stat_presence, k);
  if (!record.image.ContainsRun(pos, 3)) return false;
  for (int i = 0; i < 4; ++i) record.image.DeleteByte(pos);
  WritePresenceBit(record.image, k, false);
  record.stat_presence[static_cast<std::size_t>(k - 1)] = false;
  return true;
}

bool LifeManaInconsistent(const Record& record) {
  return GetAttribute(record, Attribute::kMaxLife) < GetAttribute(record, Attribute::kLife) ||
         GetAttribute(record, Attribute::kMaxMana) < GetAttribute(record, Attribute::kMana);
}

}  // namespace kestrava
