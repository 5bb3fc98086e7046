#include "record/Record.h"

#include "record/Attributes.h"
#include "record/Header.h"

namespace kestrava {

void ReadRecordState(Record& record) {
  record.char_class = GetCharacterClass(record.image);
  ReadStatPresence(record);
}

void ResetRecordState(Record& record) {
  record.current_file.clear();
  record.char_class = CharacterClass::kUnknown;
  record.stat_presence = {};
}

}  // namespace kestrava
