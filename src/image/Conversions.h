#pragma once

#include <string>
#include <string_view>

#include "base/Notices.h"

namespace kestrava {

// Conversions between decimal numbers, hex text and bit text (most significant bit first).
// Each refusal is a message through notices and a neutral result.

// Base-2 digits of a whole number without leading zeros ("0" for 0); a fraction is refused.
std::string DecToBin(double value, Notices& notices);
// Four bit characters per hex digit; a character that is no hex digit gives "0000".
std::string HexToBin(std::string_view hex);
// Upper-case hex of a bit text, left-padded to whole nibbles.
std::string BinToHex(std::string_view bits, Notices& notices);
double HexToDec(std::string_view hex, Notices& notices);
// Exactly eight bits to two hex digits.
std::string ByteBinToHex(std::string_view bits, Notices& notices);
std::string ReverseText(std::string_view text);
// The bit text with the character at 1-based index set to the digit of |value|; empty on failure.
std::string SetBit(std::string_view bits, int index, int value, Notices& notices);

}  // namespace kestrava
