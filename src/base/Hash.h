#pragma once

#include <concepts>
#include <cstdint>
#include <span>
#include <type_traits>

namespace kestrava {

// FNV-1a over a run of bytes or characters: enough to tell two versions of a file or two names
// apart, and the same on every system. Not meant to resist anyone choosing inputs on purpose.
template <std::integral Unit>
constexpr std::uint64_t Fnv1a(std::span<const Unit> units) {
  std::uint64_t hash = 14695981039346656037ULL;
  for (const Unit unit : units) {
    hash = (hash ^ static_cast<std::uint64_t>(static_cast<std::make_unsigned_t<Unit>>(unit))) *
           1099511628211ULL;
  }
  return hash;
}

}  // namespace kestrava
