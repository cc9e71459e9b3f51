// The movie header reader over fixtures of the movie writer, and the frame timing of
// an open movie on the fake clock.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/os/clock.h"
#include "platform/video/video.h"
#include "tests/platform/temp_dir.h"
#include "tools/movie_writer.h"
#include "tools/wave_writer.h"

using namespace tol;
using tools::MovieSpec;
using tools::PutU32;

namespace {

// The vector holds the whole movie file, so its length is passed for both size arguments.
std::optional<video::MovieHeader> Read(const std::vector<uint8_t>& b) {
    return video::ReadMovieHeader(b.data(), b.size(), b.size());
}

TEST(MovieHeaderTest, ReadsWhatTheWriterWrote) {
    MovieSpec spec;
    spec.width = 800;
    spec.height = 600;
    spec.rateDividend = 2997;
    spec.rateDivider = 100;
    spec.videoFlags = 0x1234;
    spec.audioTracks = {{4096, 22050, 0x6000, 0}, {2048, 44100, 0x2000, 1}};
    spec.frameSizes = {40, 8, 8, 30};
    spec.keyFrameEvery = 2;
    const auto bytes = tools::WriteMovie(spec);

    // The size is 44 fixed bytes, 12 for each audio track and 4 for each frame: 44 + 24 + 16 = 84.
    // The closing index entry is not counted, which is why the first frame starts 4 bytes later,
    // at 88.
    EXPECT_EQ(video::MovieHeaderSize(bytes.data(), bytes.size()), 44u + 2 * 12 + 4 * 4);
    auto h = Read(bytes);
    ASSERT_TRUE(h);
    EXPECT_EQ(std::string(h->signature, 3), "BIK");
    EXPECT_EQ(h->revision, 'i');
    EXPECT_EQ(h->fileSize, bytes.size());
    EXPECT_EQ(h->frameCount, 4u);
    EXPECT_EQ(h->largestFrameSize, 40u);
    EXPECT_EQ(h->width, 800u);
    EXPECT_EQ(h->height, 600u);
    EXPECT_EQ(h->rateDividend, 2997u);
    EXPECT_EQ(h->rateDivider, 100u);
    EXPECT_EQ(h->videoFlags, 0x1234u);
    ASSERT_EQ(h->audioTracks.size(), 2u);
    EXPECT_EQ(h->audioTracks[0].largestDecodedSize, 4096u);
    EXPECT_EQ(h->audioTracks[1].sampleRate, 44100);
    EXPECT_EQ(h->audioTracks[0].flags, 0x6000);
    EXPECT_EQ(h->audioTracks[1].id, 1u);
    // header, both track tables and five index entries (the closing one too)
    const uint32_t first = 44 + 2 * 12 + 5 * 4;
    // Each offset is the one before plus that frame's size. With 40, 8 and 8 bytes ahead of the
    // last frame this gives 88, 128, 136 and 144.
    EXPECT_EQ(h->frameOffsets, (std::vector<uint32_t>{first, first + 40, first + 48, first + 56}));
    // With a key frame every 2 frames, the flags fall on indexes 0 and 2, counted from zero.
    EXPECT_EQ(h->keyFrames, (std::vector<bool>{true, false, true, false}));
}

// Some signature and revision pairs carry 4 more header bytes ahead of the track tables. The pair
// decides, not the letter alone: 'i' has no extra field under BIK but has one under KB2.
TEST(MovieHeaderTest, RevisionsWithTheExtraField) {
    struct Case {
        const char* sig;
        char rev;
        bool extra;
    };
    const Case cases[] = {{"BIK", 'b', false}, {"BIK", 'i', false}, {"BIK", 'k', true}, {"KB2", 'a', false},
                          {"KB2", 'h', false}, {"KB2", 'i', true},  {"KB2", 'j', true}};
    for (const auto& c : cases) {
        MovieSpec spec;
        spec.signature = c.sig;
        spec.revision = c.rev;
        spec.audioTracks = {{1, 22050, 0, 7}};
        const auto bytes = tools::WriteMovie(spec);
        SCOPED_TRACE(std::string(c.sig) + c.rev);
        // One track and the three frames of a default spec give 44 + 12 + 12 = 68 bytes, or 72
        // with the extra field.
        EXPECT_EQ(video::MovieHeaderSize(bytes.data(), bytes.size()), 44u + (c.extra ? 4 : 0) + 12 + 3 * 4);
        auto h = Read(bytes);
        ASSERT_TRUE(h);
        // A reader that missed the extra field would look for the track tables 4 bytes too early,
        // so a correct id and sample rate show that the shift was applied.
        EXPECT_EQ(h->audioTracks[0].id, 7u);
        EXPECT_EQ(h->audioTracks[0].sampleRate, 22050);
    }
}

TEST(MovieHeaderTest, WithoutTheClosingIndexEntry) {
    MovieSpec spec;
    spec.closingEntry = false;
    EXPECT_TRUE(Read(tools::WriteMovie(spec)));
}

// Each case spoils one thing in a valid movie, so a refusal can be traced to a single check. The
// names are printed on failure, since the loop runs all cases through the same line.
TEST(MovieHeaderTest, RefusesBrokenHeaders) {
    const auto good = tools::WriteMovie(MovieSpec{});
    // With no track tables the index follows the fixed part directly. Three frames and the closing
    // entry take 16 bytes, so the first frame starts at 60. Writing 60 into the second entry
    // therefore makes two equal offsets, which do not count as rising.
    const uint32_t index = 44;  // no audio tracks
    struct Case {
        const char* name;
        std::function<void(std::vector<uint8_t>&)> spoil;
    };
    const Case cases[] = {
        {"not a movie", [](auto& b) { b[0] = 'X'; }},
        {"unknown revision", [](auto& b) { b[3] = 'z'; }},
        {"shorter than its fixed part", [](auto& b) { b.resize(43); }},
        {"index cut off", [](auto& b) { b.resize(50); }},
        {"no frames", [](auto& b) { PutU32(b, tools::kMovieFrameCountField, 0); }},
        {"too many frames", [](auto& b) { PutU32(b, tools::kMovieFrameCountField, video::kMaxMovieFrames + 1); }},
        {"more frames than the index holds", [](auto& b) { PutU32(b, tools::kMovieFrameCountField, 50); }},
        {"too many audio tracks", [](auto& b) { PutU32(b, tools::kMovieTrackCountField, 257); }},
        {"file shorter than its size field", [](auto& b) { b.pop_back(); }},
        {"largest frame beyond the file", [](auto& b) { PutU32(b, tools::kMovieLargestFrameField, 1 << 20); }},
        {"no width", [](auto& b) { PutU32(b, tools::kMovieWidthField, 0); }},
        {"no frame rate", [](auto& b) { PutU32(b, tools::kMovieRateDividendField, 0); }},
        {"no rate divider", [](auto& b) { PutU32(b, tools::kMovieRateDividerField, 0); }},
        {"frames of over ten seconds", [](auto& b) { PutU32(b, tools::kMovieRateDividerField, 301); }},
        {"first frame inside the header", [](auto& b) { PutU32(b, index, 40 | 1); }},
        {"offsets not rising", [](auto& b) { PutU32(b, index + 4, 60); }},
        {"frame beyond the file", [](auto& b) { PutU32(b, index + 8, 5000); }},
        {"size field beyond 4 GiB", [](auto& b) { PutU32(b, tools::kMovieSizeField, 0xFFFFFFFF); }},
    };
    // The unspoiled movie has to be accepted first, otherwise the refusals below would prove
    // nothing.
    ASSERT_TRUE(Read(good));
    for (const auto& c : cases) {
        // A fresh copy for each case keeps one case's damage out of the next.
        auto b = good;
        c.spoil(b);
        EXPECT_FALSE(Read(b)) << c.name;
    }
    // a file longer than its size field says keeps its movie
    auto longer = good;
    longer.resize(good.size() + 10);
    EXPECT_TRUE(Read(longer));
}

TEST(MovieHeaderTest, FrameDueTimes) {
    video::MovieHeader h;
    h.rateDividend = 2997;
    h.rateDivider = 100;
    // 100 / 2997 of a second is 33366.7 microseconds. Rounding down would call the frame due a
    // fraction too early.
    EXPECT_EQ(video::FrameDueMicroseconds(h, 1), 33367u);  // rounded up: due once its time has passed
    EXPECT_EQ(video::FrameDueMicroseconds(h, 2997), 100000000u);
    h.rateDividend = 1;
    h.rateDivider = 10;
    // At ten seconds a frame, the longest that the reader accepts, the highest frame number gives
    // 10^13 microseconds. That is far beyond 32 bits, so the calculation must be done in 64.
    EXPECT_EQ(video::FrameDueMicroseconds(h, video::kMaxMovieFrames), 10000000000000u);
}

// Runs movies against a clock that moves only when a test advances it, so due times can be checked
// to the millisecond without sleeping.
class MovieClockTest : public ::testing::Test {
protected:
    void SetUp() override { os::SetFakeClock(1000); }
    void TearDown() override { os::ClearFakeClock(); }

    // The caller owns the movie and must close it. A failed write is only recorded here, so
    // callers check the pointer before using it.
    video::Movie* OpenMovie(const MovieSpec& spec) {
        const std::string path = dir / "intro.bik";
        EXPECT_TRUE(tools::WriteBytesToFile(path, tools::WriteMovie(spec)));
        return video::Open(path, 0);
    }

    test::TempDir dir;
};

TEST_F(MovieClockTest, FirstFrameFallsDueAfterOneFrame) {
    MovieSpec spec;
    spec.rateDividend = 25;  // 40 ms a frame
    // The sound system is chosen before the movie is opened, and the open movie then reports that
    // choice.
    video::SetSoundSystem(video::SoundSystem::DirectSound, 0);
    video::Movie* m = OpenMovie(spec);
    ASSERT_TRUE(m);
    EXPECT_EQ(video::SoundSystemOf(m), video::SoundSystem::DirectSound);
    EXPECT_EQ(video::CurrentFrame(m), 1u);
    // Wait returns 1 while the current frame is not yet due and 0 once it is. The steps of 39 and
    // 1 ms pin the change to exactly 40 ms.
    EXPECT_EQ(video::Wait(m), 1);
    os::AdvanceFakeClock(39);
    EXPECT_EQ(video::Wait(m), 1);
    os::AdvanceFakeClock(1);
    EXPECT_EQ(video::Wait(m), 0);
    video::Close(m);
}

TEST_F(MovieClockTest, PauseHoldsTheClock) {
    MovieSpec spec;
    spec.rateDividend = 25;
    video::Movie* m = OpenMovie(spec);
    ASSERT_TRUE(m);
    os::AdvanceFakeClock(30);
    video::Pause(m, 1);
    EXPECT_TRUE(video::IsPaused(m));
    os::AdvanceFakeClock(1000);
    EXPECT_EQ(video::Wait(m), 1);  // paused: never due
    video::Pause(m, 1);            // twice changes nothing
    // One resume is enough after two pauses, so pausing is a state and not a counter.
    video::Pause(m, 0);
    EXPECT_EQ(video::Wait(m), 1);  // 30 of 40 ms have run
    // The 30 ms before the pause still count and the 1000 ms during it do not, so 10 more complete
    // the 40 ms frame.
    os::AdvanceFakeClock(10);
    EXPECT_EQ(video::Wait(m), 0);
    video::Close(m);
}

TEST_F(MovieClockTest, GotoMakesTheFrameDueAtOnce) {
    MovieSpec spec;
    spec.frameSizes.assign(2000, 4);
    video::Movie* m = OpenMovie(spec);
    ASSERT_TRUE(m);
    // The clock is not advanced after the jump, so the 0 from Wait below comes from the jump
    // itself.
    video::Goto(m, 1500, 1);
    EXPECT_EQ(video::CurrentFrame(m), 1500u);
    EXPECT_EQ(video::Wait(m), 0);
    video::Goto(m, 99999, 1);  // beyond the end: the last frame
    EXPECT_EQ(video::CurrentFrame(m), 2000u);
    // Frame numbers start at 1, so 0 is raised to the first frame.
    video::Goto(m, 0, 1);
    EXPECT_EQ(video::CurrentFrame(m), 1u);
    video::Close(m);
}

TEST_F(MovieClockTest, OpenFailures) {
    EXPECT_EQ(video::Open(dir / "missing.bik", 0), nullptr);
    dir.write("empty.bik", "");
    EXPECT_EQ(video::Open(dir / "empty.bik", 0), nullptr);
    dir.write("text.bik", std::string(100, 'a'));
    EXPECT_EQ(video::Open(dir / "text.bik", 0), nullptr);
    // Only the last byte is missing. The header is still whole, but its size field now claims one
    // byte more than the file has.
    auto cut = tools::WriteMovie(MovieSpec{});
    cut.resize(cut.size() - 1);
    ASSERT_TRUE(tools::WriteBytesToFile(dir / "cut.bik", cut));
    EXPECT_EQ(video::Open(dir / "cut.bik", 0), nullptr);
    // null handles are harmless
    EXPECT_EQ(video::Wait(nullptr), 1);
    // These three calls have no result to check; they only have to return.
    video::Pause(nullptr, 1);
    video::Goto(nullptr, 5, 1);
    video::Close(nullptr);
}

}  // namespace
