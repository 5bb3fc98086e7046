#include "record/CharacterRules.h"

#include "record/Header.h"

namespace kestrava {

std::optional<std::string> CommitClass(Record& record, int code) {
  if (!record.image.Contains(kClassPos)) return std::string(kFieldBeyondFile);
  if (!SetClassCode(record.image, code)) return "There is no class " + std::to_string(code) + ".";
  record.char_class = code;
  return std::nullopt;
}

std::optional<std::string> CommitDifficulty(Record& record, int option) {
  if (!record.image.Contains(kDifficultyPos)) return std::string(kFieldBeyondFile);
  if (!SetDifficultyOption(record.image, option)) {
    return "There is no difficulty option " + std::to_string(option) + ".";
  }
  return std::nullopt;
}

}  // namespace kestrava
