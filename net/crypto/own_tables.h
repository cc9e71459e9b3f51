// The tables of the cipher and digest set that are of its own (not the published
// designs' values): fixed data drawn at compile time from a fixed-seed generator, one
// seed a table, so that their sizes and shapes are the published ones and their
// values plainly are not. Private to net/crypto.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace tol::crypto::detail {

// SplitMix64.
constexpr uint64_t NextRandom(uint64_t& state) {
    state += 0x9E3779B97F4A7C15ull;
    uint64_t z = state;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

template <typename T, size_t N>
constexpr std::array<T, N> RandomTable(uint64_t seed) {
    std::array<T, N> out{};
    for (T& v : out) v = static_cast<T>(NextRandom(seed));
    return out;
}

// A permutation of 0 .. N - 1 (Fisher-Yates).
template <typename T, size_t N>
constexpr std::array<T, N> RandomPermutation(uint64_t seed) {
    std::array<T, N> out{};
    for (size_t i = 0; i < N; ++i) out[i] = static_cast<T>(i);
    for (size_t i = N - 1; i > 0; --i) {
        const size_t j = static_cast<size_t>(NextRandom(seed) % (i + 1));
        const T t = out[i];
        out[i] = out[j];
        out[j] = t;
    }
    return out;
}

constexpr uint32_t Rotl32(uint32_t x, int n) { return n == 0 ? x : (x << n) | (x >> (32 - n)); }
constexpr uint32_t Rotr32(uint32_t x, int n) { return n == 0 ? x : (x >> n) | (x << (32 - n)); }

}  // namespace tol::crypto::detail
