#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "image/Notices.h"
#include "record/Record.h"

namespace kestrava {

// A character as the editor holds it once loaded: the record, the name the toolbar shows
// (`cname`) and the text of the name box (`CHRName`); saving compares the two.
struct LoadedCharacter {
  Record record;
  std::string loaded_name;
  std::string name_box;
};

// The editor's Load action and the record steps of its page loaders, in their order: the class
// code, the name, the difficulty flag (an unrecognised one is reported and loading goes on) and
// the presence of the optional attribute fields. A file that cannot be read or is empty is
// reported and gives nothing.
std::optional<LoadedCharacter> LoadCharacter(const std::filesystem::path& file, Notices& notices);

}  // namespace kestrava
