// Writer of intro-movie fixtures in the layout platform/video reads: the header, the
// audio track tables, the frame index and zero-filled frames (no picture data; the
// client decodes none).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/video/video.h"

namespace tol::tools {

struct MovieSpec {
    std::string signature = "BIK";
    char revision = 'i';
    uint32_t width = 640;
    uint32_t height = 480;
    uint32_t rateDividend = 30;
    uint32_t rateDivider = 1;
    uint32_t videoFlags = 0;
    std::vector<video::AudioTrack> audioTracks;
    // One size per frame; every frame is a key frame when keyFrameEvery is 1.
    std::vector<uint32_t> frameSizes = std::vector<uint32_t>(3, 16);
    uint32_t keyFrameEvery = 1;
    // The closing index entry (the end of the last frame) that the format carries.
    bool closingEntry = true;
};

std::vector<uint8_t> WriteMovie(const MovieSpec& spec);

// Byte offsets of the fields, for tests that spoil one.
constexpr size_t kMovieSizeField = 4;
constexpr size_t kMovieFrameCountField = 8;
constexpr size_t kMovieLargestFrameField = 12;
constexpr size_t kMovieWidthField = 20;
constexpr size_t kMovieRateDividendField = 28;
constexpr size_t kMovieRateDividerField = 32;
constexpr size_t kMovieTrackCountField = 40;

void PutU32(std::vector<uint8_t>& bytes, size_t offset, uint32_t value);

}  // namespace tol::tools
