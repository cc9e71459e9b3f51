// The zero-run form of palette pixels, as sprite files hold them and the renderer
// decodes them: a non-zero pixel as itself, a run of zero pixels as 0 and its length
// (a count of 0 standing for one pixel); runs cross rows.
#pragma once

#include <cstddef>
#include <cstdint>

// Walks a zero-run stream run by run. It stops at the end of the coded bytes and once
// pixelLimit pixels (width x height) have come out; the last run is cut to the limit.
class ZeroRunReader {
public:
    ZeroRunReader(const uint8_t* coded, size_t length, size_t pixelLimit)
        : m_coded(coded), m_length(coded ? length : 0), m_left(pixelLimit) {}
    // The next run: index 0 with its count for zero pixels, else one pixel of index.
    bool Next(uint8_t& index, uint32_t& count);
    // The stream ran past the limit, or ended between a 0 and its count.
    bool Overran() const { return m_overran; }
    size_t PixelsLeft() const { return m_left; }

private:
    const uint8_t* m_coded;
    size_t m_length;
    size_t m_pos = 0;
    size_t m_left;
    bool m_overran = false;
};
