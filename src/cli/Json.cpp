/*
 * Writes JSON straight to a stream, keeping only what it needs to place commas; callers must pair
 * each Begin with its End and follow each Key with one value.
 */
#include "cli/Json.h"

#include "files/PathText.h"

namespace kestrava {

std::string JsonString(std::string_view utf8) { return "\"" + EscapedText(utf8, true) + "\""; }

std::string PlainText(std::string_view utf8) { return EscapedText(utf8, false); }

// A value right after its key takes no comma. Otherwise one is written if the innermost container
// has a member already: 1 then 2 gives [1,2].
void JsonWriter::BeforeValue() {
  if (after_key_) {
    after_key_ = false;
    return;
  }
  if (!has_members_.empty()) {
    if (has_members_.back()) out_ << ',';
    has_members_.back() = true;
  }
}

void JsonWriter::BeginObject() {
  BeforeValue();
  out_ << '{';
  // False means no members yet; the matching End removes it.
  has_members_.push_back(false);
}

void JsonWriter::EndObject() {
  has_members_.pop_back();
  out_ << '}';
}

void JsonWriter::BeginArray() {
  BeforeValue();
  out_ << '[';
  has_members_.push_back(false);
}

void JsonWriter::EndArray() {
  has_members_.pop_back();
  out_ << ']';
}

void JsonWriter::Key(std::string_view key) {
  BeforeValue();
  out_ << JsonString(key) << ':';
  after_key_ = true;
}

void JsonWriter::String(std::string_view utf8) {
  BeforeValue();
  out_ << JsonString(utf8);
}

void JsonWriter::Number(std::uint64_t value) {
  BeforeValue();
  out_ << value;
}

void JsonWriter::Bool(bool value) {
  BeforeValue();
  out_ << (value ? "true" : "false");
}

void JsonWriter::Null() {
  BeforeValue();
  out_ << "null";
}

}  // namespace kestrava
