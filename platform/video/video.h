// The intro movie layer: the movie file's header and its frame timing. No frame is
// decoded or shown and no sound is played; the client only opens the movie, asks
// whether its next frame is due, pauses, seeks and closes it.
//
// Movie file layout (little-endian), as read here:
//    0  4 bytes  signature "BIK" or "KB2" and a revision letter
//    4  u32      file size less 8
//    8  u32      frame count (1 to 1000000)
//   12  u32      largest frame size in bytes
//   16  u32      frame count again (not read)
//   20  u32      width
//   24  u32      height
//   28  u32      frame rate dividend
//   32  u32      frame rate divider: a frame lasts divider / dividend seconds
//   36  u32      video flags
//   40  u32      audio track count (at most 256)
//   44  u32      one more field, only in "BIK" revision 'k' and "KB2" 'i' to 'k'
//       per audio track: u32 largest decoded audio size
//       per audio track: u16 sample rate, u16 flags
//       per audio track: u32 track id
//       frame index: per frame a u32 file offset, bit 0 set on key frames; offsets
//       rise, and the last frame ends at the end of the file (an entry that closes
//       the index may follow; it is not read)
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tol::video {

constexpr size_t kMovieFixedHeaderSize = 44;
constexpr uint32_t kMaxMovieFrames = 1000000;
constexpr uint32_t kMaxAudioTracks = 256;
// A movie whose frames last longer than this is refused: the first frame would keep
// start-up waiting.
constexpr uint32_t kMaxFrameSeconds = 10;

struct AudioTrack {
    uint32_t largestDecodedSize = 0;
    uint16_t sampleRate = 0;
    uint16_t flags = 0;
    uint32_t id = 0;
};

struct MovieHeader {
    char signature[3] = {};  // "BIK" or "KB2"
    char revision = 0;
    uint32_t fileSize = 0;  // the size field + 8
    uint32_t frameCount = 0;
    uint32_t largestFrameSize = 0;
    uint32_t width = 0;
    uint32_t height = 0;
    uint32_t rateDividend = 0;
    uint32_t rateDivider = 0;
    uint32_t videoFlags = 0;
    std::vector<AudioTrack> audioTracks;
    std::vector<uint32_t> frameOffsets;  // key-frame bit cleared
    std::vector<bool> keyFrames;
};

// Bytes from the start of the file needed to read the whole header with its frame
// index, judged from its first kMovieFixedHeaderSize bytes; 0 when those already
// show the file is no movie.
size_t MovieHeaderSize(const uint8_t* data, size_t size);

// Reads the header from the first bytes of a movie file whose real length is
// fileLength. nullopt for anything truncated or inconsistent.
std::optional<MovieHeader> ReadMovieHeader(const uint8_t* data, size_t size, uint64_t fileLength);

// Microseconds from the movie clock's start until the given frame (1 is the first)
// falls due: one frame lasts divider / dividend seconds, and a frame falls due when
// its time has passed.
uint64_t FrameDueMicroseconds(const MovieHeader& header, uint32_t frame);

// The sound system movies would play their sound through; kept for the movies
// opened after it is set.
enum class SoundSystem { None, DirectSound };
void SetSoundSystem(SoundSystem system, uintptr_t parameter);

struct Movie;

// Opens a movie file (host path) and starts its clock at frame 1 (the clock of
// platform/os/clock.h, fake in tests). Null when the file is missing or no movie.
Movie* Open(const std::string& hostPath, uint32_t flags);
// 1 while the current frame is not yet due (and always while paused), 0 once it is.
int Wait(Movie* movie);
// Stops (on != 0) or resumes the movie clock.
void Pause(Movie* movie, int on);
// Makes the frame current (clamped to the movie) and due at once.
void Goto(Movie* movie, uint32_t frame, int flags);
void Close(Movie* movie);

const MovieHeader& HeaderOf(const Movie* movie);
uint32_t CurrentFrame(const Movie* movie);
bool IsPaused(const Movie* movie);
SoundSystem SoundSystemOf(const Movie* movie);

}  // namespace tol::video
