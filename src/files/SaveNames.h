#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace kestrava {

// Why a character name cannot become a file name, or empty when it can. A name must not lead
// out of the folder or hold a character that file names may not hold: '/', '\', ':', '*', '?',
// '"', '<', '>', '|' and the control characters; nor may it be a Windows device name (CON, PRN,
// AUX, NUL, COM1-9, LPT1-9, in any case and with any extension), since saves move between
// systems. The empty name is allowed and gives ".d2s".
std::optional<std::string> NewNameProblem(std::string_view utf8_name);

// The file a character renamed to utf8_name is saved to: the folder of current_file, the name
// and ".d2s". Only meaningful for a name without a NewNameProblem.
std::filesystem::path RenamedSaveFile(const std::filesystem::path& current_file,
                                      std::string_view utf8_name);

}  // namespace kestrava
