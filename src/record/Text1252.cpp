#include "record/Text1252.h"

#include <array>
#include <cstdint>

#include "base/Text.h"

namespace kestrava {
namespace {

// Code points of the bytes 0x80..0x9F. The five codes Windows-1252 leaves undefined read as the
// C1 control of the same number, so that any name byte survives a round trip.
constexpr std::array<char32_t, 32> kHighControls{
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

char32_t ByteToCodePoint(std::uint8_t byte) {
  if (byte >= 0x80 && byte <= 0x9F) return kHighControls[byte - 0x80];
  return byte;  // ASCII and Latin-1 coincide with Unicode
}

// The byte of a code point, or -1 when Windows-1252 has none.
int CodePointToByte(char32_t code) {
  if (code < 0x80 || (code >= 0xA0 && code <= 0xFF)) return static_cast<int>(code);
  for (std::size_t i = 0; i < kHighControls.size(); ++i) {
    if (kHighControls[i] == code) return static_cast<int>(0x80 + i);
  }
  return -1;
}

// Decodes one code point from text at index, advancing index; -1 for truncated or overlong
// UTF-8. Surrogates and values past U+10FFFF need no test: Windows-1252 has no code for them.
long NextCodePoint(std::string_view text, std::size_t& index) {
  const auto lead = static_cast<std::uint8_t>(text[index++]);
  if (lead < 0x80) return lead;
  int extra = 0;
  long code = 0;
  long minimum = 0;
  if ((lead & 0xE0) == 0xC0) {
    extra = 1;
    code = lead & 0x1F;
    minimum = 0x80;
  } else if ((lead & 0xF0) == 0xE0) {
    extra = 2;
    code = lead & 0x0F;
    minimum = 0x800;
  } else if ((lead & 0xF8) == 0xF0) {
    extra = 3;
    code = lead & 0x07;
    minimum = 0x10000;
  } else {
    return -1;
  }
  for (int i = 0; i < extra; ++i) {
    if (index >= text.size()) return -1;
    const auto next = static_cast<std::uint8_t>(text[index++]);
    if ((next & 0xC0) != 0x80) return -1;
    code = (code << 6) | (next & 0x3F);
  }
  return code < minimum ? -1 : code;
}

}  // namespace

std::string Cp1252ToUtf8(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size() * 2);
  for (char byte : bytes) AppendUtf8(out, ByteToCodePoint(static_cast<std::uint8_t>(byte)));
  return out;
}

std::optional<std::string> Utf8ToCp1252(std::string_view utf8) {
  std::string out;
  std::size_t index = 0;
  while (index < utf8.size()) {
    const long code = NextCodePoint(utf8, index);
    const int byte = code < 0 ? -1 : CodePointToByte(static_cast<char32_t>(code));
    if (byte < 0) return std::nullopt;
    out += static_cast<char>(byte);
  }
  return out;
}

}  // namespace kestrava
