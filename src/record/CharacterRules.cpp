/*
 * Changes class or difficulty through the Header setters, testing the byte's position first so
 * that a file too short gets its own refusal text.
 */
#include "record/CharacterRules.h"

#include "record/Header.h"

namespace kestrava {

std::optional<std::string> CommitClass(Record& record, CharacterClass char_class) {
  if (!record.image.Contains(kClassPos)) return std::string(kFieldBeyondFile);
  if (!SetCharacterClass(record.image, char_class)) return "The class is unknown.";
  // Set only after the byte is written, so a refusal leaves the record's class as it was.
  record.char_class = char_class;
  return std::nullopt;
}

std::optional<std::string> CommitDifficulty(Record& record, DifficultyOption option) {
  if (!record.image.Contains(kDifficultyPos)) return std::string(kFieldBeyondFile);
  if (!SetDifficultyOption(record.image, option)) {
    return "There is no difficulty option " + std::to_string(static_cast<int>(option)) + ".";
  }
  return std::nullopt;
}

}  // namespace kestrava
