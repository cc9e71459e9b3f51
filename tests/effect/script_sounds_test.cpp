// The sounds the scripts play and the C library draws they make: each sound on its frame
// (seen as the missing-file report of the sound's name, since no sound file exists here),
// and a replayed rand sequence landing in the fields that draw it.
#include <cctype>
#include <cstdlib>
#include <string>
#include <utility>

#include "app/file/res_mgr.h"
#include "render/sound_mgr.h"
#include "resource/wave.h"
#include "actor/pc.h"
#include "tests/effect/script_harness.h"

namespace {

using namespace tol::test;

// One effect and all the sounds it is expected to play, in playing order. Several sounds may share
// a frame, as the first two of 804 do, and then their order within the frame counts too.
struct SoundRow {
    const char* what;
    int id;
    int frames;
    std::vector<std::pair<int, std::string>> sounds;  // (frame, file)
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// SoundRow. Without it a failure would print the raw bytes of the row instead of its label.
void PrintTo(const SoundRow& row, std::ostream* out) { *out << row.what; }

// Sound names are looked up without regard to case.
std::string Lower(std::string s) {
    // The cast to unsigned char is required: std::tolower has undefined behaviour for a negative
    // char other than EOF.
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

class ScriptSounds : public ScriptFixture, public ::testing::WithParamInterface<SoundRow> {
protected:
    void SetUp() override {
        ScriptFixture::SetUp();
        // The saving must precede the three assignments below, or it would record the test's own
        // settings in place of those in force before it.
        m_restore.Save(g_soundMode, g_isSoundOn, g_buttonSoundOnly);
        g_soundMode = 1;
        g_isSoundOn = 1;
        g_buttonSoundOnly = 0;
    }
};

TEST_P(ScriptSounds, PlayOnTheirFrames) {
    const SoundRow& row = GetParam();
    m_effect = Make(row.id);
    // Far longer than the longest row, which runs 100 frames, so no effect reaches its end while
    // it is being observed.
    m_effect->m_duration = 100000;
    // This must match the start of the report character for character, with a single backslash
    // after the escape. If the wording changes, no box matches and each row ends with an empty
    // list.
    const std::string missing = "Error: Wave :: Cannot find File : wav\\";
    std::vector<std::pair<int, std::string>> played;
    for (int f = 0; f < row.frames; ++f) {
        // Emptied before each run, so whatever is found afterwards belongs to frame f.
        m_boxes.boxes.clear();
        m_effect->OnProcess();
        // Each look-up place reports the file; the manager forgets it for the next frame.
        GetResMgr()->UnloadAll();
        for (const std::string& box : m_boxes.boxes) {
            // Called with position 0, rfind can match only at the very start, which makes this a
            // prefix test. Reports about anything other than a missing wave are skipped.
            if (box.rfind(missing, 0) != 0) continue;
            const std::pair<int, std::string> sound{f, Lower(box.substr(missing.size()))};
            // Several reports of one sound in a row collapse into one entry, so a sound played
            // twice in succession within a frame counts once. The frame is part of the pair, which
            // keeps repeats on later frames, such as 0, 14 and 28 for 316, apart.
            if (played.empty() || played.back() != sound) played.push_back(sound);
        }
    }
    std::vector<std::pair<int, std::string>> expected;
    for (const auto& [frame, file] : row.sounds) expected.emplace_back(frame, Lower(file));
    // Comparing whole lists also catches extra sounds, wrong frames and a changed order.
    EXPECT_EQ(played, expected);
}

// Each row runs beyond its last expected sound, so the remaining frames have to stay silent. For
// 316, 30 frames cover 0 to 29, which includes the call on 28 but not a next one 14 frames later.
INSTANTIATE_TEST_SUITE_P(
    Rows, ScriptSounds,
    ::testing::Values(SoundRow{"342 begins its spell on frame 0", 342, 5, {{0, "effect\\EF_BeginSpell.wav"}}},
                      SoundRow{"804 strikes on frame 0 and whirls on frames 10, 20, 50 and 80",
                               804,
                               100,
                               {{0, "effect\\wizard_meteo.wav"},
                                {0, "effect\\hunter_blastmine.wav"},
                                {10, "effect\\wl_tetravortex.wav"},
                                {20, "effect\\wl_tetravortex.wav"},
                                {50, "effect\\wl_tetravortex.wav"},
                                {80, "effect\\wl_tetravortex.wav"}}},
                      SoundRow{"329 hits on frames 10, 20 and 30",
                               329,
                               40,
                               {{10, "effect\\EF_hit2.wav"}, {20, "effect\\EF_hit4.wav"}, {30, "effect\\EF_hit2.wav"}}},
                      SoundRow{"339 plays its two sounds on frames 20 and 30",
                               339,
                               40,
                               {{20, "permeter_attack.wav"}, {30, "effect\\EF_MagnumBreak.wav"}}},
                      SoundRow{"316 calls the portal every 14 frames",
                               316,
                               30,
                               {{0, "effect\\EF_ReadyPortal.wav"},
                                {14, "effect\\EF_ReadyPortal.wav"},
                                {28, "effect\\EF_ReadyPortal.wav"}}},
                      SoundRow{"754 rings its glass wall on frame 30", 754, 40, {{30, "effect\\EF_GlassWall.wav"}}},
                      SoundRow{"363 plays its heart once", 363, 5, {{0, "effect\\vallentine.wav"}}}),
    NameFromLabel(&SoundRow::what));

// The draws land where the tables put them, in the order the tables name them.
TEST_F(ScriptFixture, Effect239DrawsItsAngleThenItsAlpha) {
    // The same seed replays the same sequence, so the expected values are drawn here first and
    // need no fixed numbers, which would differ between C libraries.
    std::srand(11);
    const int angle = std::rand() % 360;
    const int alpha = std::rand() % 100;
    m_effect = Make(239);
    m_effect->m_duration = 100;
    // Seeded again directly before the run, so that a draw made while creating the effect could
    // not shift the sequence.
    std::srand(11);
    m_effect->OnProcess();
    // An ASSERT rather than an EXPECT, because front() on an empty list is undefined.
    ASSERT_EQ(m_effect->m_primList.size(), 1u);
    const EffectBand& b = m_effect->m_primList.front()->m_band[0];
    EXPECT_EQ(b.m_startAngle, angle);
    EXPECT_EQ(b.m_alpha, alpha);
}

TEST_F(ScriptFixture, Effect409DrawsOneDelayPerDart) {
    std::srand(5);
    std::vector<int> delays;
    for (int call = 0; call < 8; ++call) {
        delays.push_back(std::rand() % 6);
        // The values are thrown away, but the draws keep the sequence in step. Each dart takes
        // five, one delay and four heights, so the second delay is the sixth draw.
        for (int band = 0; band < 4; ++band) std::rand();  // the band's height draw
    }
    m_effect = Make(409);
    m_effect->m_duration = 100;
    std::srand(5);
    m_effect->OnProcess();
    ASSERT_EQ(m_effect->m_primList.size(), 8u);
    int call = 0;
    for (const CEffectPrim* p : m_effect->m_primList) {
        // With a delay of 2 the bands get -30, -29, -28 and -27. Over the possible delays 0 to 5
        // the ticks stay between -33 and -25.
        for (int band = 0; band < 4; ++band) EXPECT_EQ(p->m_band[band].m_tick, band - delays[call] - 28);
        ++call;
    }
}

}  // namespace

namespace {

using namespace tol::test;

struct TintRow {
    const char* what;
    int id;
    int duration;
    int copies;
    uint32_t rgb;  // the master's colour after the last run
    uint32_t alpha;
};

void PrintTo(const TintRow& row, std::ostream* out) { *out << row.what; }

class TintScripts : public ScriptFixture, public ::testing::WithParamInterface<TintRow> {};

TEST_P(TintScripts, TintTheMasterAndLeaveCopies) {
    const TintRow& row = GetParam();
    CPc pc;
    // An opaque colour that differs from the result of each row, so a script that leaves its
    // master untouched fails.
    pc.m_color = 0xFF102030u;
    m_effect = std::make_unique<CScriptedEffect>();
    m_effect->Init(&pc, row.id, vector3d{});
    m_effect->m_duration = row.duration;
    // Runs until the effect reports its end, so the row's duration decides how many copies are
    // left.
    while (m_effect->OnProcess()) {}
    int copies = 0;
    for (CGameObject* o : m_world.m_gameObjectList) copies += dynamic_cast<CBlurPC*>(o) != nullptr;
    EXPECT_EQ(copies, row.copies);
    // The low 24 bits hold the colour and the top byte the alpha, so 809 ends at 0x32000000: black
    // with alpha 50.
    EXPECT_EQ(pc.m_color & 0xFFFFFFu, row.rgb);
    EXPECT_EQ(pc.m_color >> 24, row.alpha);
    // The effect was given the address of pc, a local, while m_effect belongs to the fixture and
    // would outlive it. It is therefore destroyed while pc still exists.
    m_effect.reset();
}

// A copy script whose frame counter wraps at 9998 starts over there: the wrapped run is
// a frame 0 and leaves its copy.
struct WrapRow {
    const char* what;
    int id;
    int copies;  // left by the runs at frames 9998 (wrapped to 0) and 1
};

void PrintTo(const WrapRow& row, std::ostream* out) { *out << row.what; }

class CopyWrap : public ScriptFixture, public ::testing::WithParamInterface<WrapRow> {};

TEST_P(CopyWrap, WrappedFrameLeavesACopy) {
    const WrapRow& row = GetParam();
    CPc pc;
    m_effect = std::make_unique<CScriptedEffect>();
    m_effect->Init(&pc, row.id, vector3d{});
    m_effect->m_duration = 100000;
    m_effect->m_pos = vector3d{200, 100, 50};
    // Starting right on the wrap frame spares the test thousands of runs.
    m_effect->m_frame = 9998;
    m_effect->OnProcess();
    m_effect->OnProcess();
    // The first run wraps to 0 and advances to 1, the second advances to 2. Without the wrap the
    // counter would be at 10000.
    EXPECT_EQ(m_effect->m_frame, 2);
    int copies = 0;
    // The cast accepts CPc and whatever derives from it, so one count serves rows whose copies may
    // be of different classes.
    for (CGameObject* o : m_world.m_gameObjectList) copies += dynamic_cast<CPc*>(o) != nullptr;
    EXPECT_EQ(copies, row.copies);
    m_effect.reset();
}

INSTANTIATE_TEST_SUITE_P(Rows, CopyWrap,
                         ::testing::Values(WrapRow{"after-images of 166", 166, 1},
                                           WrapRow{"hallucination of 792", 792, 1},
                                           WrapRow{"red copies of 925", 925, 1},
                                           WrapRow{"the one copy of 824", 824, 1}),
                         NameFromLabel(&WrapRow::what));

// The counts follow from the durations, with frame 0 included: 752 leaves copies on frames 0, 10,
// 20 and 30 of 35, and 617 on 0, 20 and 40 of 45.
INSTANTIATE_TEST_SUITE_P(Rows, TintScripts,
                         ::testing::Values(TintRow{"752 leaves a copy every 10 frames", 752, 35, 4, 0xE1E1FF, 0xFF},
                                           TintRow{"617 leaves a copy every 20 frames", 617, 45, 3, 0x9B9BFF, 0xFF},
                                           TintRow{"809 darkens its master to a faint shadow", 809, 5, 0, 0, 50}),
                         NameFromLabel(&TintRow::what));

}  // namespace
