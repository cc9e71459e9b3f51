// The Adler-32 checksum of zlib streams, as zlib's adler32() computes it, with a
// vector path: archive entries are inflated raw and their trailer checked here.
#pragma once

#include <cstddef>
#include <cstdint>

// Continues the running checksum adler (1 to start) over n bytes.
uint32_t PakAdler32(uint32_t adler, const uint8_t* data, size_t n);
