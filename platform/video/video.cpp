/*
 * Reads and checks a movie file's header and keeps the clock that tells when the current frame
 * falls due. Open sizes the header from its fixed part, reads just the rest of it, has
 * ReadMovieHeader check it and returns a heap object that Close deletes. Wait, Pause and Goto then
 * work on that object's clock, a base time plus the milliseconds run since. The sound system is a
 * file-wide setting copied in at Open, so a later change leaves open movies alone.
 */
#include "platform/video/video.h"

#include <cstdio>
#include <cstring>
#include <memory>

#include "platform/base/byte_io.h"
#include "platform/os/clock.h"

namespace tol::video {

struct Movie {
    MovieHeader header;
    SoundSystem soundSystem = SoundSystem::None;
    uint32_t frame = 1;
    // Movie time is clockUs at lastMs, running on from there unless paused.
    int64_t clockUs = 0;
    uint32_t lastMs = 0;
    bool paused = false;
};

namespace {

SoundSystem g_soundSystem = SoundSystem::None;

// Reads four bytes, so the size must be checked first, as MovieHeaderSize does.
bool KnownSignature(const uint8_t* p) {
    if (std::memcmp(p, "BIK", 3) == 0) return p[3] >= 'b' && p[3] <= 'k';
    if (std::memcmp(p, "KB2", 3) == 0) return p[3] >= 'a' && p[3] <= 'k';
    return false;
}

// The later revisions put one more field behind the audio track count.
bool HasExtraField(const uint8_t* p) {
    if (std::memcmp(p, "BIK", 3) == 0) return p[3] == 'k';
    return p[3] >= 'i';
}

// With clockUs 500000 and 20 ms gone since lastMs the result is 520000; while paused lastMs plays
// no part.
int64_t MovieTimeUs(const Movie& m, uint32_t nowMs) {
    if (m.paused) return m.clockUs;
    return m.clockUs + static_cast<int64_t>(os::TimeDiff(nowMs, m.lastMs)) * 1000;
}

// Lets the early returns in Open close the file; unique_ptr skips the deleter for a null pointer.
struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};

}  // namespace

size_t MovieHeaderSize(const uint8_t* data, size_t size) {
    if (!data || size < kMovieFixedHeaderSize || !KnownSignature(data)) return 0;
    ByteReader r(data, size);
    r.skip(8);
    const uint32_t frames = r.u32();
    r.seek(40);
    const uint32_t tracks = r.u32();
    if (frames == 0 || frames > kMaxMovieFrames || tracks > kMaxAudioTracks) return 0;
    // Both counts are bounded by now, so the sum is at most 44 + 4 + 3072 + 4000000 bytes. One
    // track and 100 frames in a "BIK" revision 'i' file need 44 + 12 + 400 = 456.
    return kMovieFixedHeaderSize + (HasExtraField(data) ? 4 : 0) + size_t{tracks} * 12 + size_t{frames} * 4;
}

std::optional<MovieHeader> ReadMovieHeader(const uint8_t* data, size_t size, uint64_t fileLength) {
    const size_t headerSize = MovieHeaderSize(data, size);
    if (headerSize == 0 || size < headerSize) return std::nullopt;

    ByteReader r(data, size);
    MovieHeader h;
    std::memcpy(h.signature, data, 3);
    h.revision = static_cast<char>(data[3]);
    r.skip(4);
    // Widened before adding 8, so a size field near 2^32 cannot wrap round to a small length.
    const uint64_t fileSize = uint64_t{r.u32()} + 8;
    h.frameCount = r.u32();
    h.largestFrameSize = r.u32();
    r.skip(4);
    h.width = r.u32();
    h.height = r.u32();
    h.rateDividend = r.u32();
    h.rateDivider = r.u32();
    h.videoFlags = r.u32();
    const uint32_t tracks = r.u32();
    if (HasExtraField(data)) r.skip(4);

    if (fileSize > fileLength || fileSize < headerSize || fileSize > UINT32_MAX) return std::nullopt;
    h.fileSize = static_cast<uint32_t>(fileSize);
    if (h.largestFrameSize > h.fileSize || h.width == 0 || h.height == 0) return std::nullopt;
    if (h.rateDividend == 0 || h.rateDivider == 0) return std::nullopt;
    // Cross-multiplied in 64 bits to avoid a division: dividend 1 with divider 10 passes, with 11
    // it is refused.
    if (uint64_t{h.rateDivider} > uint64_t{h.rateDividend} * kMaxFrameSeconds) return std::nullopt;

    h.audioTracks.resize(tracks);
    // The track fields lie in the file as three arrays one after another, so the loops cannot be
    // merged.
    for (auto& t : h.audioTracks) t.largestDecodedSize = r.u32();
    for (auto& t : h.audioTracks) {
        t.sampleRate = r.u16();
        t.flags = r.u16();
    }
    for (auto& t : h.audioTracks) t.id = r.u32();

    h.frameOffsets.resize(h.frameCount);
    h.keyFrames.resize(h.frameCount);
    uint32_t previous = 0;
    for (uint32_t i = 0; i < h.frameCount; ++i) {
        const uint32_t entry = r.u32();
        const uint32_t offset = entry & ~1u;
        // With a 456-byte header, a first entry of 457 is a key frame at 456 and passes; a second
        // entry of 456 or 457 does not rise and is refused.
        if (offset < (i == 0 ? headerSize : size_t{previous} + 1) || offset >= h.fileSize) return std::nullopt;
        h.frameOffsets[i] = offset;
        h.keyFrames[i] = (entry & 1) != 0;
        previous = offset;
    }
    if (!r.ok()) return std::nullopt;
    return h;
}

uint64_t FrameDueMicroseconds(const MovieHeader& header, uint32_t frame) {
    if (header.rateDividend == 0) return 0;
    // frame <= 10^6 and divider < 2^32: the product stays below 2^64
    const uint64_t n = uint64_t{frame} * 1000000u * header.rateDivider;
    // Rounds up, so a frame is not due early: at 30 / 1, frame 1 falls due at 33334 and frame 3 at
    // 100000.
    return (n + header.rateDividend - 1) / header.rateDividend;
}

void SetSoundSystem(SoundSystem system, uintptr_t) { g_soundSystem = system; }

Movie* Open(const std::string& hostPath, uint32_t) {
    std::unique_ptr<std::FILE, FileCloser> f(std::fopen(hostPath.c_str(), "rb"));
    if (!f) return nullptr;
    if (std::fseek(f.get(), 0, SEEK_END) != 0) return nullptr;
    const long length = std::ftell(f.get());
    if (length < 0 || std::fseek(f.get(), 0, SEEK_SET) != 0) return nullptr;

    std::vector<uint8_t> bytes(kMovieFixedHeaderSize);
    if (std::fread(bytes.data(), 1, bytes.size(), f.get()) != bytes.size()) return nullptr;
    const size_t need = MovieHeaderSize(bytes.data(), bytes.size());
    // Checked before the resize, so a short file that claims a million frames costs no large
    // allocation.
    if (need == 0 || need > static_cast<unsigned long>(length)) return nullptr;
    bytes.resize(need);
    const size_t rest = need - kMovieFixedHeaderSize;
    if (std::fread(bytes.data() + kMovieFixedHeaderSize, 1, rest, f.get()) != rest) return nullptr;

    auto header = ReadMovieHeader(bytes.data(), bytes.size(), static_cast<uint64_t>(length));
    if (!header) return nullptr;
    auto* m = new Movie;
    m->header = std::move(*header);
    m->soundSystem = g_soundSystem;
    // Taken after the file work, so loading time does not count towards the first frame.
    m->lastMs = os::timeGetTime();
    return m;
}

int Wait(Movie* movie) {
    if (!movie || movie->paused) return 1;
    const int64_t now = MovieTimeUs(*movie, os::timeGetTime());
    return now >= static_cast<int64_t>(FrameDueMicroseconds(movie->header, movie->frame)) ? 0 : 1;
}

void Pause(Movie* movie, int on) {
    if (!movie || (on != 0) == movie->paused) return;
    const uint32_t now = os::timeGetTime();
    // MovieTimeUs reads lastMs and paused, so both change only afterwards. On resuming it returns
    // clockUs unchanged, and the new lastMs leaves the paused span out.
    movie->clockUs = MovieTimeUs(*movie, now);
    movie->lastMs = now;
    movie->paused = on != 0;
}

void Goto(Movie* movie, uint32_t frame, int) {
    if (!movie) return;
    if (frame < 1) frame = 1;
    if (frame > movie->header.frameCount) frame = movie->header.frameCount;
    movie->frame = frame;
    // Puts the clock exactly at the frame's due time, so Wait returns 0 next unless the movie is
    // paused; a pause stays in force.
    movie->clockUs = static_cast<int64_t>(FrameDueMicroseconds(movie->header, frame));
    movie->lastMs = os::timeGetTime();
}

void Close(Movie* movie) { delete movie; }

// Unlike the calls above, these four readers need a non-null movie.
const MovieHeader& HeaderOf(const Movie* movie) { return movie->header; }
uint32_t CurrentFrame(const Movie* movie) { return movie->frame; }
bool IsPaused(const Movie* movie) { return movie->paused; }
SoundSystem SoundSystemOf(const Movie* movie) { return movie->soundSystem; }

}  // namespace tol::video
