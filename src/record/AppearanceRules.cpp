#include "record/AppearanceRules.h"

#include <cstddef>

#include "record/Record.h"

namespace kestrava {

namespace {

constexpr std::array<std::string_view, kAppearanceCount> kLabels = {
    "Head :",      "Armor:",     "Feet:",         "Right Arm:",     "Left Arm:",
    "Right Hand:", "Left Hand:", "Shield Image:", "Right Sholder:", "Left Sholder:"};

}  // namespace

// The label without its colon and the spaces before it: "Head :" names the part "Head".
std::string_view AppearancePartName(int index) {
  std::string_view label = AppearanceLabel(index);
  while (!label.empty() && (label.back() == ':' || label.back() == ' ')) label.remove_suffix(1);
  return label;
}

std::string_view AppearanceLabel(int index) {
  if (index < 0 || index >= kAppearanceCount) return {};
  return kLabels[static_cast<std::size_t>(index)];
}

AppearanceTexts ReadAppearance(const SaveImage& image) {
  AppearanceTexts boxes;
  for (int i = 0; i < kAppearanceCount; ++i) {
    boxes[static_cast<std::size_t>(i)] = image.GetByteHex(kAppearancePos + i);
  }
  return boxes;
}

AppearanceTexts ApplyAppearancePreset(AppearanceTexts boxes, AppearancePreset preset) {
  switch (preset) {
    case AppearancePreset::kDecapitated:
      boxes[0] = "F1";
      break;
    case AppearancePreset::kInvisible:
      boxes.fill("F1");
      break;
    case AppearancePreset::kMonk:
      boxes.fill("FF");
      boxes[5] = "5F";
      boxes[6] = "5F";
      break;
    case AppearancePreset::kDefault:
      boxes.fill("FF");
      break;
  }
  return boxes;
}

AppearanceWrite WriteAppearance(SaveImage& image, const AppearanceTexts& boxes) {
  std::array<int, kAppearanceCount> values{};
  for (int i = 0; i < kAppearanceCount; ++i) {
    const std::string& box = boxes[static_cast<std::size_t>(i)];
    const int value = box.empty() ? 0 : ParseHexByte(box);
    if (value < 0) {
      return {false, i, std::string(AppearancePartName(i)) + ": needs two hex digits (00 to FF)."};
    }
    values[static_cast<std::size_t>(i)] = value;
  }
  if (!image.ContainsRun(kAppearancePos, kAppearanceCount - 1)) {
    return {false, -1, std::string(kFieldBeyondFile)};
  }
  for (int i = 0; i < kAppearanceCount; ++i) {
    image.SetByte(kAppearancePos + i, values[static_cast<std::size_t>(i)]);
  }
  return {true, -1, {}};
}

}  // namespace kestrava
