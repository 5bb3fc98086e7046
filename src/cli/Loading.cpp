#include "cli/Loading.h"

#include "files/PathText.h"
#include "files/SaveFile.h"
#include "record/Attributes.h"
#include "record/Header.h"

namespace kestrava {

std::optional<LoadedCharacter> LoadCharacter(const std::filesystem::path& file, Notices& notices) {
  ReadResult read = ReadSaveFile(file);
  if (!read.ok()) {
    notices.Message(read.error, kAppTitle, Icon::kError);
    return std::nullopt;
  }
  if (read.bytes.empty()) {
    notices.Message(kInvalidFileMessage, kAppTitle, Icon::kNone);
    return std::nullopt;
  }
  LoadedCharacter character;
  Record& record = character.record;
  record.image.Assign(std::move(read.bytes));
  record.current_file = PathToUtf8(file);

  record.char_class = GetClassCode(record.image);
  character.loaded_name = GetCharacterName(record.image);
  character.name_box = character.loaded_name;
  const DifficultyReading difficulty = GetDifficultyOption(record.image);
  if (!difficulty.option) {
    notices.Message(UnrecognizedDifficultyMessage(difficulty.flag_hex), "Error", Icon::kError);
  }
  ReadStatPresence(record);
  return character;
}

}  // namespace kestrava
