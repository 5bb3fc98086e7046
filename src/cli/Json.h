#pragma once

#include <cstdint>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace kestrava {

// A JSON string literal for UTF-8 text: quotes, backslashes and control characters (C0, DEL
// and C1) escaped, everything else as it is.
std::string JsonString(std::string_view utf8);

// UTF-8 text for a line of plain output: control characters escaped as in JSON (\n, \u001b),
// so that a name can neither break the line nor steer the terminal; everything else as it is.
std::string PlainText(std::string_view utf8);

// Writes one compact JSON value. Commas and colons come by themselves: call Key before every
// member of an object and nothing before an element of an array.
class JsonWriter {
 public:
  explicit JsonWriter(std::ostream& out) : out_(out) {}

  void BeginObject();
  void EndObject();
  void BeginArray();
  void EndArray();
  void Key(std::string_view key);
  void String(std::string_view utf8);
  void Number(std::uint64_t value);
  void Bool(bool value);
  void Null();

 private:
  // Puts the comma before every value but the first of its container; a member's value follows
  // its key directly.
  void BeforeValue();

  std::ostream& out_;
  std::vector<bool> has_members_;
  bool after_key_ = false;
};

}  // namespace kestrava
