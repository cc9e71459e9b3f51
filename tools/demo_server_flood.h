// The packets of a flood: random packets of the ids the client's zone dispatcher hands
// to a handler, each framed as its table frames it. The demo server's flood and the
// benchmarks of a burst share them, so both measure the same stream.
#pragma once

#include <cstddef>
#include <cstdint>
#include <random>
#include <vector>

namespace tol::tools {

// Appends packets to out until it holds at least until bytes; returns the bytes added.
// The same random state gives the same packets.
size_t AppendFloodPackets(std::minstd_rand& random, std::vector<uint8_t>& out, size_t until);

}  // namespace tol::tools
