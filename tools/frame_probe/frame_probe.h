// What the frame probe writes to its descriptor: 8-byte CLOCK_MONOTONIC times in
// nanoseconds, one per presented frame, and one with kGameModeMark set when the game
// mode first updates on the map.
#pragma once

#include <cstdint>

namespace tol::tools {

inline constexpr uint64_t kGameModeMark = 1ull << 63;

}  // namespace tol::tools
