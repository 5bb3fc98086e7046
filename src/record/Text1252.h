#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace kestrava {

// The name bytes are Windows-1252; everything else in the program is UTF-8.
std::string Cp1252ToUtf8(std::string_view bytes);
// Empty when a character has no Windows-1252 code (or the text is not valid UTF-8).
std::optional<std::string> Utf8ToCp1252(std::string_view utf8);

}  // namespace kestrava
