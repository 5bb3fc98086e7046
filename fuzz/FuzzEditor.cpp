// Feeds an arbitrary file and an arbitrary sequence of edits through loading, every page's
// reads and every commit rule. Nothing may crash, and the record must stay consistent: the
// presence flags always match the presence bits, and the image never outgrows its positions.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "PageReads.h"
#include "image/Dump.h"
#include "record/AppearanceRules.h"
#include "record/AttributeRules.h"
#include "record/Attributes.h"
#include "record/Header.h"
#include "record/SkillRules.h"
#include "record/WaypointRules.h"

namespace {

using namespace kestrava;

// Reads the input front to back; past its end every read gives zeros.
class Input {
 public:
  Input(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
  bool Done() const { return pos_ >= size_; }
  int Byte() { return pos_ < size_ ? data_[pos_++] : 0; }
  int Word() { return Byte() | Byte() << 8; }
  std::string Text() {
    std::string text;
    for (int length = Byte() % 12; length > 0; --length) text += static_cast<char>(Byte());
    return text;
  }

 private:
  const std::uint8_t* data_;
  std::size_t size_;
  std::size_t pos_ = 0;
};

void Check(bool condition) {
  if (!condition) std::abort();
}

void CheckConsistent(const Record& record) {
  Check(record.image.Size() <= SaveImage::kMaxBytes);
  if (record.image.Size() < kPresencePos2) return;
  Record reread = record;
  ReadStatPresence(reread);
  Check(reread.stat_presence == record.stat_presence);
}

void ApplyEdit(Record& record, Input& input, Notices& notices) {
  switch (input.Byte() % 14) {
    case 0:
      CommitPlainAttribute(record, static_cast<Attribute>(input.Byte() % 14), input.Text(),
                           notices);
      break;
    case 1:
      CommitPoints(record, 1 + input.Byte() % 2, input.Text(), notices);
      break;
    case 2:
      CommitExperience(record, input.Text(), notices);
      break;
    case 3:
      CommitLevel(record, input.Text(), notices);
      break;
    case 4:
      CommitSkill(record, input.Byte() % 5, input.Byte() % 12, input.Text());
      break;
    case 5:
      SetSkillValue(record, input.Byte() % 5, input.Byte() % 12, input.Byte() % 25);
      break;
    case 6:
      MaxAllSkills(record);
      break;
    case 7: {
      WaypointFlags flags{};
      for (bool& flag : flags) flag = input.Byte() & 1;
      StoreWaypointFlags(record.image, input.Byte() % 5, TickAct(flags, input.Byte() % 6));
      break;
    }
    case 8: {
      AppearanceTexts boxes = ReadAppearance(record.image);
      boxes[static_cast<std::size_t>(input.Byte() % kAppearanceCount)] = input.Text();
      WriteAppearance(record.image, boxes);
      break;
    }
    case 9:
      SetCharacterName(record.image, input.Text());
      break;
    case 10:
      SetDifficultyOption(record.image, input.Byte() % 6);
      break;
    case 11: {
      const int code = input.Byte() % 7;
      if (SetClassCode(record.image, code)) record.char_class = code;
      break;
    }
    case 12:
      (void)FindByte(input.Text(), input.Byte() & 1, input.Byte() & 2, record.image.Size());
      break;
    default:
      fixtures::ReadAllPages(record);
      break;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Input input(data, size);
  const std::size_t file_size = std::min<std::size_t>(input.Word(), size);
  std::vector<std::uint8_t> file;
  for (std::size_t i = 0; i < file_size; ++i)
    file.push_back(static_cast<std::uint8_t>(input.Byte()));
  Record record;
  if (!record.image.Assign(std::move(file))) return 0;
  SilentNotices notices;
  fixtures::ReadAllPages(record);
  CheckConsistent(record);
  while (!input.Done()) {
    ApplyEdit(record, input, notices);
    CheckConsistent(record);
  }
  return 0;
}
