#pragma once

#include <string>
#include <string_view>

#include "image/SaveImage.h"

namespace kestrava {

// The debug dump of the image: for every byte a space and its two upper-case hex digits, and a
// line break (CR LF) after every 16th byte; nothing else.
inline constexpr int kDumpBytesPerLine = 16;
std::string DumpText(const SaveImage& image);

// 0-based index of the first hex digit of byte (1-based) in a dump whose line breaks are
// line_break_chars characters long: 2 in DumpText, 1 in a text widget that folds CR LF into one.
int DumpDigitIndex(BytePos byte, int line_break_chars);

// Messages of the Find Byte dialog; every one is titled kFindByteTitle.
inline constexpr std::string_view kFindByteTitle = "error";
inline constexpr std::string_view kNotAValidBytePosition = "Not a valid byte possition.";
inline constexpr std::string_view kPleaseSelectHex = "Please Select Hex Location";
inline constexpr std::string_view kValueGreaterThanFile = "Value greater than file";

struct FindByteResult {
  BytePos byte = 0;     // the byte found, 1..byte_count; 0 when refused
  std::string message;  // empty when found
  // Whether the entry takes the focus back after a refusal; otherwise the focus stays put.
  bool focus_entry = false;

  bool Found() const { return message.empty(); }
};

// Reads a byte position typed in decimal, or in hex (as a 16-bit two's complement number, so
// FFFF is -1), numbered from 0 when first_is_zero is set, and checks it against a dump of
// byte_count bytes. Empty entries, entries that do not fit 16 bits and positions below 1 are not
// valid positions.
FindByteResult FindByte(std::string_view entry, bool hex, bool first_is_zero, int byte_count);

}  // namespace kestrava
