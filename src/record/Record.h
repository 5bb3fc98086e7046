#pragma once

#include <array>
#include <string>
#include <string_view>

#include "image/SaveImage.h"
#include "record/CharacterClass.h"

namespace kestrava {

// Said (in the status line) when the file ends before the bytes an edit would write; the edit
// then writes nothing at all.
inline constexpr std::string_view kFieldBeyondFile =
    "This file ends before this field, so nothing was written.";

// Which of the five optional attribute fields are stored; entry k-1 is field k.
using StatPresence = std::array<bool, 5>;

// The one document of the editor: the image and the record state beside it. The main window
// owns it and hands it to pages by reference; the command line owns its own.
struct Record {
  SaveImage image;
  std::string current_file;  // full path of the loaded file
  CharacterClass char_class = CharacterClass::kUnknown;
  StatPresence stat_presence{};
};

// Clears the record state; the image is left as it is.
void ResetRecordState(Record& record);

}  // namespace kestrava
