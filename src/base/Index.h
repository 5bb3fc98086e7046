#pragma once

#include <cstddef>
#include <type_traits>

namespace kestrava {

// The position of an enumerator in the tables that list one entry per enumerator, in
// declaration order. Every such enum numbers its enumerators from 0 without gaps.
template <typename E>
requires std::is_enum_v<E>
constexpr std::size_t Index(E e) { return static_cast<std::size_t>(e); }

}  // namespace kestrava
