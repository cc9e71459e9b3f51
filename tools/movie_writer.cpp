/*
 * Builds a movie file with a full header and frame index but zero bytes as frame data. WriteMovie
 * works out the sizes first, because the header states the file length and the index needs the
 * offset of the first frame. PutU32 overwrites one word in bytes already built.
 */
#include "tools/movie_writer.h"

#include <algorithm>

#include "platform/base/byte_io.h"

namespace tol::tools {

namespace {

bool HasExtraField(const MovieSpec& s) {
    if (s.signature == "BIK") return s.revision == 'k';
    return s.revision >= 'i';
}

}  // namespace

// Little-endian and in place; at() throws std::out_of_range instead of growing the vector.
void PutU32(std::vector<uint8_t>& bytes, size_t offset, uint32_t value) {
    for (int i = 0; i < 4; ++i) bytes.at(offset + i) = static_cast<uint8_t>(value >> (8 * i));
}

std::vector<uint8_t> WriteMovie(const MovieSpec& spec) {
    const uint32_t frames = static_cast<uint32_t>(spec.frameSizes.size());
    const uint32_t tracks = static_cast<uint32_t>(spec.audioTracks.size());
    const size_t indexEntries = frames + (spec.closingEntry ? 1 : 0);
    // Has to match the writes below: a track takes 12 bytes, 4 for its size, 4 for rate and flags,
    // 4 for its id.
    const size_t headerSize =
        video::kMovieFixedHeaderSize + (HasExtraField(spec) ? 4 : 0) + tracks * 12 + indexEntries * 4;
    size_t total = headerSize;
    for (uint32_t s : spec.frameSizes) total += s;
    const uint32_t largest =
        spec.frameSizes.empty() ? 0 : *std::max_element(spec.frameSizes.begin(), spec.frameSizes.end());

    ByteWriter w;
    std::string sig = spec.signature;
    sig.resize(3, ' ');
    w.bytes(sig.data(), 3);
    w.u8(static_cast<uint8_t>(spec.revision));
    w.u32(static_cast<uint32_t>(total - 8));
    w.u32(frames);
    w.u32(largest);
    w.u32(frames);
    w.u32(spec.width);
    w.u32(spec.height);
    w.u32(spec.rateDividend);
    w.u32(spec.rateDivider);
    w.u32(spec.videoFlags);
    w.u32(tracks);
    if (HasExtraField(spec)) w.u32(0);
    for (const auto& t : spec.audioTracks) w.u32(t.largestDecodedSize);
    for (const auto& t : spec.audioTracks) {
        w.u16(t.sampleRate);
        w.u16(t.flags);
    }
    for (const auto& t : spec.audioTracks) w.u32(t.id);
    uint32_t offset = static_cast<uint32_t>(headerSize);
    for (uint32_t i = 0; i < frames; ++i) {
        // Bit 0 of an entry marks a key frame: a spacing of 3 marks frames 0, 3 and 6, and 0 marks
        // none.
        const bool key = spec.keyFrameEvery != 0 && i % spec.keyFrameEvery == 0;
        w.u32(offset | (key ? 1u : 0u));
        offset += spec.frameSizes[i];
    }
    if (spec.closingEntry) w.u32(offset);
    std::vector<uint8_t> out = w.data();
    out.resize(total, 0);
    return out;
}

}  // namespace tol::tools
