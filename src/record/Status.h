#pragma once

#include <optional>
#include <string>

#include "image/SaveImage.h"

namespace kestrava {

// The character's status byte, right after the name. Of its bits the editor knows two; every
// other bit is carried through as it is.
inline constexpr BytePos kStatusPos = 25;
inline constexpr int kHardcoreBit = 0x04;
inline constexpr int kDiedBit = 0x08;

// The Character page's two check boxes. Alive is shown checked while the died bit is clear.
enum class StatusFlag { kHardcore, kAlive };

// Whether the flag's box is checked; empty when the file ends before the status byte.
std::optional<bool> ReadStatusFlag(const SaveImage& image, StatusFlag flag);

struct FlagCommit {
  bool written = false;
  bool checked = false;  // what the box shows afterwards: the flag as the file now holds it
  std::string status;    // for the status line: the "ends before" text when not written, else ""
};

// Sets or clears the flag's bit, keeping every other bit of the status byte. A file that ends
// before the status byte takes nothing: the commit says so with the "ends before" text.
FlagCommit CommitStatusFlag(SaveImage& image, StatusFlag flag, bool checked);

}  // namespace kestrava
