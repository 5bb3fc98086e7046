#pragma once

#include <cstddef>

namespace kestrava {

// The file layout and the windows count from 1: byte positions, waypoints, levels, acts, skill
// trees and slots. Vectors and tables count from 0; this is the one place that turns the first
// into the second. Callers check the number's range first.
constexpr std::size_t ZeroBased(int number) { return static_cast<std::size_t>(number - 1); }

}  // namespace kestrava
