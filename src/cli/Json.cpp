#include "cli/Json.h"

namespace kestrava {

namespace {

// utf8 with its control characters (C0, DEL and C1) written as JSON escapes; with in_json also
// the quote and the backslash.
std::string Escaped(std::string_view utf8, bool in_json) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string text;
  const auto unicode_escape = [&text](unsigned code) {
    text += "\\u00";
    text += kDigits[code >> 4];
    text += kDigits[code & 0x0F];
  };
  for (std::size_t i = 0; i < utf8.size(); ++i) {
    const char c = utf8[i];
    const auto code = static_cast<unsigned char>(c);
    // U+0080..U+009F, the C1 controls, are 0xC2 0x80..0x9F in UTF-8.
    if (code == 0xC2 && i + 1 < utf8.size() &&
        (static_cast<unsigned char>(utf8[i + 1]) & 0xE0) == 0x80) {
      unicode_escape(static_cast<unsigned char>(utf8[++i]));
      continue;
    }
    switch (c) {
      case '"':
        text += in_json ? "\\\"" : "\"";
        break;
      case '\\':
        text += in_json ? "\\\\" : "\\";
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
        if (code < 0x20 || code == 0x7F) {
          unicode_escape(code);
        } else {
          text += c;
        }
    }
  }
  return text;
}

}  // namespace

std::string JsonString(std::string_view utf8) { return "\"" + Escaped(utf8, true) + "\""; }

std::string PlainText(std::string_view utf8) { return Escaped(utf8, false); }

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
