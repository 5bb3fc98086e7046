// The Windows-1252 conversions both ways: every byte string survives a round trip through UTF-8,
// and every UTF-8 text that converts comes back as it was.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "FuzzInput.h"
#include "record/Text1252.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using kestrava::fuzz::Check;
  const std::string_view text(reinterpret_cast<const char*>(data), size);

  const std::string utf8 = kestrava::Cp1252ToUtf8(text);
  const std::optional<std::string> back = kestrava::Utf8ToCp1252(utf8);
  Check(back.has_value() && *back == text);

  if (const std::optional<std::string> bytes = kestrava::Utf8ToCp1252(text)) {
    Check(bytes->size() <= text.size());
    Check(kestrava::Cp1252ToUtf8(*bytes) == text);
  }
  return 0;
}
