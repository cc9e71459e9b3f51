// The inline cases of the dispatch against a recording master: the tints, modifier bits
// and their values, quakes, spins, states and messages each id gives on given frames.
#include "tests/effect/effect_fixture.h"

#include <ostream>
#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

using namespace tol::test;

constexpr uint32_t kKeep = 0xFFFFFFFFu;  // do not check
constexpr int kTime = -1;                // the row's value is the frame count m_lookTime

struct InlineRow {
    int id;
    int frame;         // the tick checked (all ticks up to it run, the master drawn between)
    uint32_t flags;    // the master's modifier bits after that tick
    uint32_t rgb;      // the master's colour (kKeep: not checked)
    int counter;       // the drawing counter of the row's value (-1: not checked)
    int counterIndex;  // its byte counter, or kTime
    int quakes;        // quakes up to and including that tick
    float spun;        // degrees the master turned in all (-1: not checked)
};

void PrintTo(const InlineRow& row, std::ostream* out) { *out << "id " << row.id << " at frame " << row.frame; }

class InlineCases : public EffectTest, public ::testing::WithParamInterface<InlineRow> {};

TEST_P(InlineCases, Row) {
    const InlineRow& row = GetParam();
    m_master.m_color = 0xFF010203u;
    m_master.m_roty = 0;
    auto e = Make(row.id);
    e->m_duration = 100000;
    for (int f = 0; f <= row.frame; ++f) {
        m_master.m_lookFlagsFresh = 1;  // drawn between ticks
        e->OnProcess();
    }
    EXPECT_EQ(m_master.m_lookFlags, row.flags);
    if (row.rgb != kKeep) {
        EXPECT_EQ(m_master.m_color & 0xFFFFFFu, row.rgb);
    }
    EXPECT_EQ(m_master.m_color >> 24, 0xFFu) << "the alpha stays";
    if (row.counter >= 0) {
        EXPECT_EQ(row.counterIndex == kTime ? m_master.m_lookTime : m_master.m_lookCounter[row.counterIndex],
                  row.counter);
    }
    EXPECT_EQ(std::count(m_modeMsgs.begin(), m_modeMsgs.end(), static_cast<int>(MM_QUAKE)), row.quakes);
    if (row.spun >= 0) {
        EXPECT_FLOAT_EQ(m_master.m_roty, row.spun);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Rows, InlineCases,
    ::testing::Values(
        // 379 tints by the frame up to 200; the last tint then stays.
        InlineRow{379, 100, 0, 0x6969FF, -1, 0, 0, -1}, InlineRow{379, 230, 0, 0x0505FF, -1, 0, 0, -1},
        // 392 alternates every three frames in its first 30.
        InlineRow{392, 2, 0x8, 0x646464, -1, 0, 0, -1}, InlineRow{392, 3, 0x8, 0xFAFAFA, -1, 0, 0, -1},
        InlineRow{392, 30, 0, 0xFAFAFA, -1, 0, 0, -1},
        // 420 writes its value up to frame 45 only.
        InlineRow{420, 30, 0x10, kKeep, 30, LOOK_COUNTER_PULSE, 0, -1},
        InlineRow{420, 60, 0x10, kKeep, 45, LOOK_COUNTER_PULSE, 0, -1},
        // 488's strength rises to 200 and falls back.
        InlineRow{488, 250, 0x800, kKeep, 150, kTime, 0, -1}, InlineRow{488, 400, 0, kKeep, -1, 0, 0, -1},
        // 521 blinks red with 0x8 and 0x1 on even frames, white with 0x8 on odd ones.
        InlineRow{521, 10, 0x9, 0xFF0000, -1, 0, 0, -1}, InlineRow{521, 11, 0x8, 0xFFFFFF, -1, 0, 0, -1},
        InlineRow{521, 51, 0, 0xFF0000, -1, 0, 0, -1},
        // Quakes: 303 once at 44, 563 every fifth frame below 100, 804 at 0, 40 and 80.
        InlineRow{303, 43, 0x8, 0xFFFF96, -1, 0, 0, -1}, InlineRow{303, 150, 0, kKeep, -1, 0, 1, -1},
        InlineRow{563, 150, 0, kKeep, -1, 0, 20, -1}, InlineRow{804, 100, 0, kKeep, -1, 0, 3, -1},
        InlineRow{380, 30, 0x1, kKeep, -1, 0, 1, -1},
        // Spins: 387 turns 30 a tick from 30 to 54; 890 stops after frame 45.
        InlineRow{387, 40, 0x1, kKeep, -1, 0, 1, 330},
        InlineRow{890, 60, 0, kKeep, -1, 0, 0,
                  std::fmod(8 * 12.0f + 8 * 18 + 5 * 24 + 5 * 48 + 7 * 24 + 5 * 18 + 8 * 12, 360.0f)},
        // Plain bits and values.
        InlineRow{375, 0, 0x8, kKeep, -1, 0, 0, -1}, InlineRow{382, 5, 0x4, kKeep, -1, 0, 0, -1},
        InlineRow{414, 10, 0x40, kKeep, 20, kTime, 0, -1},
        InlineRow{544, 80, 0x40000, kKeep, 10, LOOK_COUNTER_GLOW, 0, -1},
        InlineRow{656, 10, 0x80000, kKeep, 150, LOOK_COUNTER_GREEN, 0, -1},
        InlineRow{823, 3, 0x100000, kKeep, -1, 0, 0, -1}, InlineRow{963, 0, 0, 0x696969, -1, 0, 0, -1},
        InlineRow{368, 0, 0x1, 0xFF6464, -1, 0, 0, -1}, InlineRow{886, 31, 0x1000, kKeep, 31, kTime, 0, -1},
        // The frame count is a short: past 255 it does not wrap.
        InlineRow{886, 280, 0x1000, kKeep, 280, kTime, 0, -1}, InlineRow{445, 300, 0x10000, kKeep, 265, kTime, 0, -1},
        // Each value in the byte of its bit: 0x20000, 0x4000 and 0x40000 share one; 0x8000
        // has its own; 0x80000 and 0x2 share the strength.
        InlineRow{446, 20, 0x20040, kKeep, 20, LOOK_COUNTER_GLOW, 0, -1},
        InlineRow{446, 20, 0x20040, kKeep, 31, kTime, 0, -1},
        InlineRow{626, 8, 0x40000, kKeep, 20, LOOK_COUNTER_GLOW, 0, -1},
        InlineRow{442, 300, 0x8000, kKeep, 300 & 0xFF, LOOK_COUNTER_TRAIL, 0, -1},
        InlineRow{667, 10, 0x2, kKeep, 80, LOOK_COUNTER_GREEN, 0, -1}));

TEST_F(EffectTest, ASecondEffectFindsTheBitSetAndWritesNothing) {
    auto a = Make(420), b = Make(420);
    a->m_duration = b->m_duration = 1000;
    a->m_frame = 10, b->m_frame = 20;
    m_master.m_lookFlagsFresh = 1;
    a->OnProcess();
    b->OnProcess();
    EXPECT_EQ(m_master.m_lookCounter[LOOK_COUNTER_PULSE], 10);
}

TEST_F(EffectTest, StateStepsMessagesAndStopsOfTheMaster) {
    // 457 sets state 27 at frame 5 and back to 2 at 35, unless it was changed meanwhile.
    for (const bool changed : {false, true}) {
        m_master.m_stateId = 0;
        auto e = Make(457);
        for (int f = 0; f <= 35; ++f) {
            if (f == 20 && changed) m_master.m_stateId = 9;
            e->OnProcess();
            if (f == 5) {
                EXPECT_EQ(m_master.m_stateId, 27);
            }
        }
        EXPECT_EQ(m_master.m_stateId, changed ? 9 : 2);
    }
    m_master.msgs.clear();
    Make(605)->OnProcess();
    ASSERT_FALSE(m_master.msgs.empty());
    EXPECT_EQ(m_master.msgs[0].msg, AM_END_EFFECT);
    EXPECT_EQ(m_master.msgs[0].a1, 604);
    m_master.msgs.clear();
    Make(654)->OnProcess();
    EXPECT_EQ(m_master.msgs[0].msg, AM_DAMAGE);
    EXPECT_EQ(m_master.msgs[0].a2, static_cast<intptr_t>(0xFFFF00FFu));
    EXPECT_EQ(m_master.msgs[0].a3, 114);
}

TEST_F(EffectTest, RandomTintsDrawBlueThenGreenThenRed) {
    std::srand(3);
    const int b = std::rand() % 255, g = std::rand() % 255, r = std::rand() % 255;
    std::srand(3);
    auto e = Make(403);
    e->OnProcess();
    EXPECT_EQ(m_master.m_color & 0xFFFFFFu, static_cast<uint32_t>(r << 16 | g << 8 | b));
}

}  // namespace
