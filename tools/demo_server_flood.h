// The packets of a flood: random packets of the ids the client's zone dispatcher hands
// to a handler, each framed as its table frames it. The demo server's flood and the
// benchmarks of a burst share them, so both measure the same stream.
#pragma once

#include <cstddef>
#include <cstdint>
#include <random>
#include <span>
#include <string>
#include <vector>

namespace tol::tools {

// The actors a flood names, as a server names those in one busy view: the player and
// others ids drawn from the random state.
std::vector<uint32_t> FloodActors(std::minstd_rand& random, uint32_t player, size_t others = 96);

// The senders of a flood's whispers: a few names, as a few people whisper at once.
inline constexpr size_t kFloodWhisperers = 8;
std::string FloodWhisperer(size_t i);

// Appends packets to out until it holds at least until bytes; returns the bytes added.
// Every actor id field of a packet names one of actors, so entries, moves, hits and
// vanishes are about actors the client knows; a hit packet shows at most 16 hits; a
// whisper comes from a FloodWhisperer; all other bytes are random. The same
// random state gives the same packets. A hostile flood sends every handled id but
// those that end the map, the connection or the session (so also those whose boxes
// wait for a click), its variable packets up to 2 kB longer than their head.
size_t AppendFloodPackets(std::minstd_rand& random, std::span<const uint32_t> actors, std::vector<uint8_t>& out,
                          size_t until, bool hostile = false);
// The ids a flood sends, in the dispatch table's order.
std::vector<uint16_t> FloodedIds(bool hostile);

}  // namespace tol::tools
