/*
 * Reads a ground file image in a single forward pass and serves its records on demand. Read checks
 * the header, copies the texture names and keeps bare pointers to the lightmap, surface and cell
 * sections; the accessors later decode one record at a time from those pointers. The sizes are
 * checked in Read, so an accessor has just its index and the section pointer to test. Load must
 * keep m_file open, because the pointers lead into its buffer.
 */
#include "resource/gnd_res.h"

#include "platform/base/byte_io.h"

#include <algorithm>
#include <cstring>

namespace {

// 1.7 is both the oldest minor version accepted and the last to store whole lightmap records; from
// 1.8 on they are built from shared blocks.
constexpr uint8_t kMinMinorVersion = 7;

bool HasLightmapBlocks(uint8_t minor) { return minor > kMinMinorVersion; }

// A count read from the file, refused when negative or when its records cannot fit in
// the bytes that are left.
bool ReadCount(tol::ByteReader& in, size_t recordSize, int32_t& count) {
    if (!in.i32(count) || count < 0) return false;
    // Dividing what is left avoids a product that could overflow: with 100 bytes left and 40-byte
    // records, a count of 2 passes and 3 does not.
    return static_cast<uint64_t>(count) <= in.remaining() / recordSize;
}

// The start of count records of recordSize bytes, skipped over.
bool TakeSection(tol::ByteReader& in, uint64_t count, size_t recordSize, const uint8_t*& start) {
    // Once this holds, count * recordSize is at most the bytes remaining, so neither the product
    // nor the cast to size_t can lose anything.
    if (count > in.remaining() / recordSize) return false;
    return in.view(static_cast<size_t>(count * recordSize), start);
}

}  // namespace

bool CGndRes::Load(const char* path) {
    if (!m_file.Open(path, 0)) return false;
    return Read(m_file.GetBuf(), m_file.GetLength());
}

// The counts and the version keep their old values. The accessors stay correct because they also
// test the section pointers or the size of the name table.
void CGndRes::Reset() {
    m_texNameTable.clear();
    m_lightmaps = nullptr;
    m_lightmapIndices = nullptr;
    m_lightmapBlocks = nullptr;
    m_surfaces = nullptr;
    m_cells = nullptr;
}

bool CGndRes::Read(const uint8_t* data, size_t size) {
    // Nothing of an earlier image may be left pointing into memory that is gone.
    Reset();
    tol::ByteReader in(data, size);
    uint8_t magic[4] = {};
    if (!in.bytes(magic, 4) || std::memcmp(magic, "QXGN", 4) != 0) return false;
    m_loaded = 1;
    if (!in.u8(m_verMajor) || !in.u8(m_verMinor)) return false;
    if (m_verMajor != 1 || m_verMinor < kMinMinorVersion) return false;

    int32_t slotLength = 0;
    if (!in.i32(m_width) || !in.i32(m_height) || !in.f32(m_zoom) || !in.i32(m_numTexture) || !in.i32(slotLength))
        return false;
    if (m_width < 0 || m_height < 0 || m_numTexture < 0 || slotLength < 0) return false;
    // Each name holds at least its terminator, so no empty slot can be counted.
    if (m_numTexture > 0 && slotLength == 0) return false;
    // Two non-negative 32-bit values cannot overflow a 64-bit product. The check comes before the
    // resize, so a huge count in a short file is refused before memory is taken for it.
    if (static_cast<uint64_t>(m_numTexture) * static_cast<uint64_t>(slotLength) > in.remaining()) return false;
    m_texNameTable.resize(m_numTexture);
    for (std::string& name : m_texNameTable) in.fixedString(slotLength, name);

    // Version 1.7 has no block count to read, so a value from an earlier image would otherwise
    // remain.
    m_numLightmapBlock = 0;
    if (!in.i32(m_numLightmap) || m_numLightmap < 0 || !in.skip(12)) return false;
    if (!HasLightmapBlocks(m_verMinor)) {
        if (!TakeSection(in, static_cast<uint64_t>(m_numLightmap), kLightmapSize, m_lightmaps)) return false;
    } else {
        if (!TakeSection(in, static_cast<uint64_t>(m_numLightmap), kIndexRecordSize, m_lightmapIndices)) return false;
        if (!ReadCount(in, kBlockSize, m_numLightmapBlock)) return false;
        if (!TakeSection(in, static_cast<uint64_t>(m_numLightmapBlock), kBlockSize, m_lightmapBlocks)) return false;
    }

    if (!ReadCount(in, kSurfaceSize, m_numSurface)) return false;
    if (!TakeSection(in, static_cast<uint64_t>(m_numSurface), kSurfaceSize, m_surfaces)) return false;

    // Rows without columns (or the reverse) would have the ground walk a grid of nothing.
    if ((m_width == 0) != (m_height == 0)) return false;
    // The ground walks width x height cells, so all of them must be there.
    const uint64_t cells = static_cast<uint64_t>(m_width) * static_cast<uint64_t>(m_height);
    if (!TakeSection(in, cells, kCellSize, m_cells)) return false;
    return true;
}

// 64 samples of 5 bits fill the 40 bytes exactly, so samples straddle bytes: sample 1 covers bits
// 5 to 9, the low three bits of byte 0 and the top two of byte 1. Results run from 0 to 248 in
// steps of 8.
void CGndRes::UnpackLightmapBlock(const uint8_t block[kBlockSize], uint8_t samples[64]) {
    for (int i = 0; i < 64; ++i) {
        int value = 0;
        for (int b = 0; b < 5; ++b) {
            const int bit = 5 * i + b;
            value = value << 1 | (block[bit >> 3] >> (7 - (bit & 7)) & 1);
        }
        samples[i] = static_cast<uint8_t>(value << 3);
    }
}

void CGndRes::PackLightmapBlock(const uint8_t samples[64], uint8_t block[kBlockSize]) {
    // The loop below can only set bits, so the block has to start out as zeros.
    std::fill(block, block + kBlockSize, uint8_t{0});
    for (int i = 0; i < 64; ++i) {
        const int value = samples[i] >> 3;
        for (int b = 0; b < 5; ++b) {
            const int bit = 5 * i + b;
            if (value >> (4 - b) & 1) block[bit >> 3] |= static_cast<uint8_t>(0x80 >> (bit & 7));
        }
    }
}

bool CGndRes::GetLightmap(int index, uint8_t out[kLightmapSize]) const {
    std::fill(out, out + kLightmapSize, uint8_t{0});
    if (index < 0 || index >= m_numLightmap) return false;
    if (!HasLightmapBlocks(m_verMinor)) {
        if (!m_lightmaps) return false;
        std::memcpy(out, m_lightmaps + static_cast<size_t>(index) * kLightmapSize, kLightmapSize);
        return true;
    }
    if (!m_lightmapIndices || !m_lightmapBlocks) return false;
    tol::ByteReader record(m_lightmapIndices + static_cast<size_t>(index) * kIndexRecordSize, kIndexRecordSize);
    bool whole = true;
    for (int part = 0; part < 4; ++part) {
        const int32_t block = record.i32();
        if (block < 0 || block >= m_numLightmapBlock) {
            // A bad index costs just this part: its zeros stay, the remaining parts are still
            // filled in, and the result turns false.
            whole = false;
            continue;
        }
        uint8_t samples[64];
        UnpackLightmapBlock(m_lightmapBlocks + static_cast<size_t>(block) * kBlockSize, samples);
        // Blocks are stored column by column.
        for (int i = 0; i < 64; ++i) {
            // i / 8 is the column and i % 8 the row: sample 1 goes to texel 8, just below texel 0,
            // and sample 8 to texel 1.
            const int texel = i / 8 + (i % 8) * 8;
            // Part 0 holds the intensities; parts 1 to 3 hold red, green and blue, interleaved
            // after them. Green (part 2) of texel 8 lands at 64 + 24 + 1 = 89.
            if (part == 0)
                out[texel] = samples[i];
            else
                out[64 + 3 * texel + (part - 1)] = samples[i];
        }
    }
    return whole;
}

bool CGndRes::GetSurface(int index, GndSurface& out) const {
    if (!m_surfaces || index < 0 || index >= m_numSurface) return false;
    // The reader spans one record, and the reads below follow the file's field order: 16 + 16 + 2
    // + 2 + 4 = 40 bytes.
    tol::ByteReader in(m_surfaces + static_cast<size_t>(index) * kSurfaceSize, kSurfaceSize);
    for (float& u : out.u) in.f32(u);
    for (float& v : out.v) in.f32(v);
    in.i16(out.textureIndex);
    in.u16(out.lightmapIndex);
    in.u32(out.color);
    return in.ok();
}

bool CGndRes::GetCell(int x, int y, GndCell& out) const {
    if (!m_cells || x < 0 || y < 0 || x >= m_width || y >= m_height) return false;
    // Cells are stored row by row: in a grid 100 wide, cell (3, 2) is record 203.
    const size_t index = static_cast<size_t>(y) * static_cast<size_t>(m_width) + static_cast<size_t>(x);
    tol::ByteReader in(m_cells + index * kCellSize, kCellSize);
    for (float& h : out.height) in.f32(h);
    in.i32(out.topSurface);
    in.i32(out.frontSurface);
    in.i32(out.rightSurface);
    return in.ok();
}

// The pointer belongs to the name table and is good until the next Reset or Read.
const char* CGndRes::GetTextureName(int index) const {
    if (index < 0 || static_cast<size_t>(index) >= m_texNameTable.size()) return "";
    return m_texNameTable[index].c_str();
}
