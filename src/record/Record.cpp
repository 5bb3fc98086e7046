#include "record/Record.h"

namespace kestrava {

void ResetRecordState(Record& record) {
  record.current_file.clear();
  record.char_class = CharacterClass::kUnknown;
  record.stat_presence = {};
}

}  // namespace kestrava
