#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace kestrava {

// The value of c as a digit of base (2 to 16, letters in either case), or -1 when it is none.
int DigitValue(char c, int base);
// The value of one hex digit (either case), or -1.
inline int HexDigitValue(char c) { return DigitValue(c, 16); }
// The upper-case hex digit of the low four bits of nibble.
char HexDigit(int nibble);

// Appends the UTF-8 bytes of code, a Unicode scalar value, to out.
void AppendUtf8(std::string& out, char32_t code);

// Whether utf8 holds a C1 control character (U+0080..U+009F) at byte index at.
bool IsC1ControlAt(std::string_view utf8, std::size_t at);

}  // namespace kestrava
