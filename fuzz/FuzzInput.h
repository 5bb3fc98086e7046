#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace kestrava::fuzz {

// Reads a fuzz input front to back; past its end every read gives zeros.
class Input {
 public:
  Input(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
  bool Done() const { return pos_ >= size_; }
  int Byte() { return pos_ < size_ ? data_[pos_++] : 0; }
  int Word() { return Byte() | Byte() << 8; }
  // A short text: a length byte (0..11) and that many bytes.
  std::string Text() {
    std::string text;
    for (int length = Byte() % 12; length > 0; --length) text += static_cast<char>(Byte());
    return text;
  }
  // A 16-bit length and that many bytes, as far as the input reaches.
  std::vector<std::uint8_t> Block() {
    const std::size_t length = std::min<std::size_t>(static_cast<std::size_t>(Word()), Left());
    std::vector<std::uint8_t> bytes(data_ + pos_, data_ + pos_ + length);
    pos_ += length;
    return bytes;
  }
  // The bytes up to the next zero byte (which is skipped), or to the end.
  std::string UpToZero() {
    std::string text;
    while (pos_ < size_ && data_[pos_] != 0) text += static_cast<char>(data_[pos_++]);
    if (pos_ < size_) ++pos_;
    return text;
  }
  // Everything not read yet.
  std::string Rest() {
    std::string text(reinterpret_cast<const char*>(data_ + pos_), Left());
    pos_ = size_;
    return text;
  }

 private:
  std::size_t Left() const { return pos_ < size_ ? size_ - pos_ : 0; }

  const std::uint8_t* data_;
  std::size_t size_;
  std::size_t pos_ = 0;
};

// A broken promise of the code under test: libFuzzer records the input that led here.
inline void Check(bool condition) {
  if (!condition) std::abort();
}

}  // namespace kestrava::fuzz
