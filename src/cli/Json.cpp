#include "cli/Json.h"

namespace kestrava {

std::string JsonString(std::string_view utf8) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string text = "\"";
  for (const char c : utf8) {
    const auto code = static_cast<unsigned char>(c);
    switch (c) {
      case '"':
        text += "\\\"";
        break;
      case '\\':
        text += "\\\\";
        break;
      case '\b':
        text += "\\b";
        break;
      case '\f':
        text += "\\f";
        break;
      case '\n':
        text += "\\n";
        break;
      case '\r':
        text += "\\r";
        break;
      case '\t':
        text += "\\t";
        break;
      default:
        if (code < 0x20) {
          text += "\\u00";
          text += kDigits[code >> 4];
          text += kDigits[code & 0x0F];
        } else {
          text += c;
        }
    }
  }
  text += '"';
  return text;
}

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
