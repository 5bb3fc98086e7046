#pragma once

#include <array>
#include <string>
#include <string_view>

#include "image/SaveImage.h"

namespace kestrava {

// The ten bytes that tell the game how to draw the character on its character-select screen,
// one per body part, from kAppearancePos on.
inline constexpr BytePos kAppearancePos = 39;
inline constexpr int kAppearanceCount = 10;
// Characters an appearance box takes: one byte as two hex digits.
inline constexpr int kAppearanceBoxLength = 2;

// The label beside box i ("Head :", "Armor:", ... "Left Sholder:").
std::string_view AppearanceLabel(int index);
// The part box i stands for: its label without the colon ("Head", "Armor", ...).
std::string_view AppearancePartName(int index);

// The text of the ten boxes, two hex digits each when read from the image.
using AppearanceTexts = std::array<std::string, kAppearanceCount>;
AppearanceTexts ReadAppearance(const SaveImage& image);

enum class AppearancePreset { kDecapitated, kInvisible, kMonk, kDefault };
// The boxes after a preset button; the image is not touched.
AppearanceTexts ApplyAppearancePreset(AppearanceTexts boxes, AppearancePreset preset);

struct AppearanceWrite {
  bool written = false;
  int refused_box = -1;  // the first box refused, or -1
  std::string message;   // names the body part of the refused box
};

// Writes box i (upper-cased; an empty box as 00) to byte kAppearancePos+i. A box that is not
// empty and not exactly two hex digits is refused, and then nothing at all is written; so is an
// image too short to hold the block, whose message is then the status text kFieldBeyondFile.
AppearanceWrite WriteAppearance(SaveImage& image, const AppearanceTexts& boxes);

}  // namespace kestrava
