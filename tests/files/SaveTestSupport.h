#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "FixtureBuilder.h"

namespace kestrava::fixtures {

// A whole sample character; strength tells its versions apart.
inline std::vector<std::uint8_t> Character(const std::string& name, std::uint32_t strength = 30) {
  FixtureSpec spec;
  spec.name = name;
  spec.strength = strength;
  return BuildFixture(spec);
}

inline bool Contains(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

}  // namespace kestrava::fixtures
