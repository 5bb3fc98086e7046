#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "FixtureBuilder.h"
#include "RecordingNotices.h"
#include "base/Notices.h"
#include "record/Record.h"
#include "session/CharacterSession.h"

namespace kestrava::testing {

using fixtures::RecordingNotices;

// A record loaded the way the editor loads one, by a session.
inline Record LoadRecord(const std::vector<std::uint8_t>& bytes) {
  SilentNotices notices;
  CharacterSession session(notices);
  session.LoadBytes(bytes);
  return session.Current();
}

inline Record LoadRecord(const fixtures::FixtureSpec& spec) {
  return LoadRecord(fixtures::BuildFixture(spec));
}

// The bytes of a pattern-filled image of the given length.
inline std::vector<std::uint8_t> PatternBytes(int size) {
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
  for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = fixtures::PatternByte(i);
  return bytes;
}

// The byte at a 1-based position of a byte vector.
inline int At(const std::vector<std::uint8_t>& bytes, BytePos pos) {
  return bytes[static_cast<std::size_t>(pos - 1)];
}

}  // namespace kestrava::testing
