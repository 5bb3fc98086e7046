/*
 * Turns whole numbers into bit text, bit text into hex and hex back into either, most significant
 * digit first. Bit text is the middle form: a number reaches hex through DecToBin and then
 * BinToHex. A refused input raises a message and comes back as empty text, "00" or 0, so chained
 * calls can show two messages for one bad number.
 */
#include "image/Conversions.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "base/OneBased.h"
#include "base/Text.h"

namespace kestrava {

std::string DecToBin(double value, Notices& notices) {
  if (!std::isfinite(value) || value != std::floor(value)) {
    notices.Message("Only Whole Numbers can be converted", kAppTitle, Icon::kError);
    return {};
  }
  // Negative numbers have no meaningful bit text; their sign is left to the callers to refuse.
  double rest = std::fabs(value);
  // Halving yields the lowest bit first, so 6 collects "011" and the reversal at the end gives
  // "110". The loop tests after its body, which is what makes 0 come out as "0" instead of empty
  // text.
  std::string bits;
  do {
    const double half = std::floor(rest / 2);
    bits += rest - 2 * half != 0 ? '1' : '0';
    rest = half;
  } while (rest >= 1);
  return ReverseText(bits);
}

std::string HexToBin(std::string_view hex) {
  std::string bits;
  bits.reserve(hex.size() * 4);
  for (char c : hex) {
    const int nibble = std::max(HexDigitValue(c), 0);
    for (int bit = 3; bit >= 0; --bit) bits += (nibble >> bit) & 1 ? '1' : '0';
  }
  return bits;
}

std::string BinToHex(std::string_view bits, Notices& notices) {
  if (std::any_of(bits.begin(), bits.end(), [](char c) { return c != '0' && c != '1'; })) {
    notices.Message("NOT A BINARY NUMBER", kAppTitle, Icon::kError);
    return {};
  }
  if (bits.empty()) {
    notices.Message("Nothing Given..", kAppTitle, Icon::kError);
    return {};
  }
  // The outer % 4 keeps a length already divisible by four from gaining four more zeros. "10110"
  // has five bits, gets three zeros, becomes "00010110" and reads as "16".
  const std::string padded = std::string((4 - bits.size() % 4) % 4, '0') + std::string(bits);
  std::string hex;
  for (std::size_t i = 0; i < padded.size(); i += 4) {
    int nibble = 0;
    for (std::size_t j = 0; j < 4; ++j) nibble = nibble * 2 + (padded[i + j] - '0');
    hex += HexDigit(nibble);
  }
  return hex;
}

double HexToDec(std::string_view hex, Notices& notices) {
  double value = 0;
  for (char c : hex) {
    const int nibble = HexDigitValue(c);
    if (nibble < 0) {
      notices.Message("Number given is not in Hex format", kAppTitle, Icon::kError);
      return 0;
    }
    value = value * 16 + nibble;
  }
  return value;
}

std::string ByteBinToHex(std::string_view bits, Notices& notices) {
  if (bits.size() != 8) {
    notices.Message("error in Bin Conv (2)", kAppTitle, Icon::kNone);
    return {};
  }
  std::string hex = BinToHex(bits, notices);
  // A wrong character has already been reported by BinToHex; the caller still gets two digits.
  return hex.empty() ? "00" : hex;
}

std::string ReverseText(std::string_view text) { return {text.rbegin(), text.rend()}; }

std::string SetBit(std::string_view bits, int index, int value, Notices& notices) {
  if (index < 1 || static_cast<std::size_t>(index) > bits.size()) {
    notices.Message("error in SetBit()", kAppTitle, Icon::kNone);
    return {};
  }
  std::string result(bits);
  const std::string digits = std::to_string(std::abs(value));
  result.replace(ZeroBased(index), 1, digits);
  return result;
}

}  // namespace kestrava
