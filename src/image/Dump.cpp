/*
 * Lays the image out as hex text and leads from a typed entry to a place in that text. FindByte
 * turns the entry into a 1-based byte position, and DumpDigitIndex turns such a position into a
 * character index, relying on the line layout that DumpText writes.
 */
#include "image/Dump.h"

#include <cstdint>

#include "base/Text.h"

namespace kestrava {

std::string DumpText(const SaveImage& image) {
  const auto& bytes = image.Bytes();
  std::string text;
  text.reserve(bytes.size() * 3 + bytes.size() / kDumpBytesPerLine * 2);
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    text += ' ';
    text += HexDigit(bytes[i] >> 4);
    text += HexDigit(bytes[i]);
    if ((i + 1) % kDumpBytesPerLine == 0) text += "\r\n";
  }
  return text;
}

int DumpDigitIndex(BytePos byte, int line_break_chars) {
  const int line = (byte - 1) / kDumpBytesPerLine;
  const int column = (byte - 1) % kDumpBytesPerLine;
  return line * (3 * kDumpBytesPerLine + line_break_chars) + 3 * column + 1;
}

namespace {

FindByteResult Refuse(std::string_view message, bool focus_entry) {
  return {0, std::string(message), focus_entry};
}

}  // namespace

FindByteResult FindByte(std::string_view entry, bool hex, bool first_is_zero, int byte_count) {
  if (entry.empty()) return Refuse(kNotAValidBytePosition, true);
  bool has_letters = false;
  for (char c : entry) {
    const int digit = HexDigitValue(c);
    if (digit < 0) return Refuse(kNotAValidBytePosition, true);
    if (digit > 9) has_letters = true;
  }
  // Reached only when the whole entry consists of hex digits, so "1G" gets the other message.
  if (has_letters && !hex) return Refuse(kPleaseSelectHex, false);

  // The entry must fit a signed 16-bit number; hex reads all 16 bits as two's complement.
  const std::uint32_t limit = hex ? 0xFFFF : 0x7FFF;
  const std::optional<std::uint32_t> number = ParseDigits(entry, hex ? 16 : 10);
  if (!number || *number > limit) return Refuse(kNotAValidBytePosition, true);
  auto value = static_cast<std::int32_t>(*number);
  // FFFF becomes -1, and counting from zero only lifts it to 0, so entries above 7FFF end as
  // refusals below.
  if (hex && value > 0x7FFF) value -= 0x10000;

  const BytePos byte = value + (first_is_zero ? 1 : 0);
  if (byte < 1) return Refuse(kNotAValidBytePosition, true);
  if (byte > byte_count) return Refuse(kValueGreaterThanFile, true);
  return {byte, {}, false};
}

}  // namespace kestrava
