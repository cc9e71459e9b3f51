// The basic, sprite and panel kinds: rows from their own rules and edge cases (the
// countdown gauge, the screen ring's segments, the copies' fading, the act frame step,
// homing, texture scroll, colour cycling and the screen-facing panel's size).
#include <memory>

#include "platform/os/clock.h"
#include "resource/act_res.h"
#include "resource/spr_res.h"
#include "tests/effect/prim_kind_fixture.h"
#include "ui/window_mgr.h"

namespace {

using namespace tol::test;

// Fixes the time for as long as the object lives. The destructor clears it however the test leaves
// its scope, so the fixed time does not reach later tests.
struct FakeClock {
    explicit FakeClock(uint32_t now) { tol::os::SetFakeClock(now); }
    ~FakeClock() { tol::os::ClearFakeClock(); }
};

class BasicKindTest : public PrimKindTest {
protected:
    void SetUp() override {
        PrimKindTest::SetUp();
        // The gauge test clears and refills this global list, so its content is saved before each
        // test.
        m_restore.Save(g_windowMgr.m_statusEffectList);
    }
    // The result of OnProcess is dropped, so ticks go on even after a primitive reports its end.
    // Tests that care about the end call OnProcess themselves.
    static void Run(CEffectPrim* p, int ticks) {
        for (int i = 0; i < ticks; ++i) p->OnProcess();
    }
};

struct GaugeRow {
    int32_t endTime;  // of state 77; -1: no such state
    // Milliseconds left divided by 1000 and cut: 300500 gives 300 and 999 gives 0. The value is
    // 999 when the state is absent or its end time has passed.
    int32_t seconds;
    // Six while the state runs, even with 0 whole seconds left, and two when it does not.
    int triangles;
    // Grows as time runs out: 1 at 300 seconds, 5 at 100 and 30 at 0.
    float fill;  // the gauge fill's top below the panel's top
};

TEST_F(BasicKindTest, CountdownGaugeFillsBySecondsLeft) {
    FakeClock clock(1000000);
    const GaugeRow rows[] = {
        {1000000 + 300500, 300, 6, 1}, {1000000 + 999, 0, 6, 30}, {1000000 + 100000, 100, 6, 5},
        {999999, 999, 2, 0},           {-1, 999, 2, 0},           {500, 999, 2, 0},
    };
    for (const GaugeRow& row : rows) {
        g_windowMgr.m_statusEffectList.clear();
        if (row.endTime >= 0) g_windowMgr.m_statusEffectList.push_back({77, row.endTime, 0});
        CEffectPrim* p = Launch(0);
        // Mode 98 makes the gauge look up the state whose id is in TimerStateId, so both are set
        // before the tick that fills TimerSeconds.
        p->UpdateMode() = 98;
        p->TimerStateId() = 77;
        p->m_width = 10, p->m_height = 10, p->m_frameDelay = 1000;
        p->OnProcess();
        EXPECT_EQ(p->TimerSeconds(), row.seconds) << row.endTime;
        p->Render(g_identityMatrix);
        EXPECT_EQ(TakeTriangles(), row.triangles) << row.endTime;
        if (row.triangles == 6) {
            const float top = p->m_polygons[1].verts[2].y;  // the panel's top-right corner
            // Polygon 4 opens the third pair of triangles, which is the fill; the panel's own pair
            // comes first.
            EXPECT_FLOAT_EQ(p->m_polygons[4].verts[0].y - top, row.fill) << row.seconds;
            EXPECT_EQ(p->m_argb, 0x99FFFFFFu);
        }
    }
}

TEST_F(BasicKindTest, ScreenPanelStandsOnItsPointWithFlag1) {
    // m_height is half the height. With flag 1 the panel spans from 20 above the point to the
    // point itself; without it the panel is centred, 10 either way.
    const std::tuple<uint32_t, float, float> rows[] = {{1, -20, 0}, {0, -10, 10}};
    for (const auto& [flags, top, bottom] : rows) {
        CEffectPrim* p = Launch(0);
        p->m_flags = flags | 4;  // 4: an absolute screen point
        p->m_masterOffset = vector3d{100, 100, 0};
        p->m_width = 5, p->m_height = 10;
        p->OnProcess();
        p->Render(g_identityMatrix);
        TakeTriangles();
        // The drawn corners sit half a pixel up from the computed ones, so a top of -20 on the
        // point at 100 is drawn at 79.5.
        EXPECT_FLOAT_EQ(p->m_polygons[0].verts[1].y, 100 + top - 0.5f) << flags;
        EXPECT_FLOAT_EQ(p->m_polygons[0].verts[0].y, 100 + bottom - 0.5f) << flags;
    }
}

// Each channel has its own limit rule: red at 250 + 10 wraps to 0, green at 250 + 10 stops at 255,
// and blue at 5 - 10 stops at 0. The second tick shows that green stays there.
TEST_F(BasicKindTest, ScreenPanelColourLimits) {
    CEffectPrim* p = Launch(2);
    p->m_red = 250, p->m_redSpeed = 10, p->m_green = 250, p->m_greenSpeed = 10, p->m_blue = 5, p->m_blueSpeed = -10;
    p->OnProcess();
    EXPECT_EQ(p->m_red, 0);
    EXPECT_EQ(p->m_green, 255);
    EXPECT_EQ(p->m_blue, 0);
    p->OnProcess();
    EXPECT_EQ(p->m_green, 255);
}

TEST_F(BasicKindTest, ScreenPanelTurnsAtRandom) {
    CEffectPrim* p = Launch(0);
    // An interval of 1 runs out on the first tick, so the turn happens at once.
    p->m_flags = 8, p->m_interval = 1, p->m_angle = 100;
    RandReplay replay(21);
    // The turn is drawn before the new interval, and the order matters because both use the same
    // sequence. The turn lies in -8 to 7 and the interval in 10 to 19.
    const int turn = std::rand() % 16 - 8, interval = std::rand() % 10 + 10;
    std::srand(21);
    p->OnProcess();
    EXPECT_FLOAT_EQ(p->m_angle, 100 + turn);
    EXPECT_EQ(p->m_interval, interval);
}

TEST_F(BasicKindTest, ScreenRingSegmentsAndTheirU) {
    // There is one segment of two triangles for each m_halfAngle in the circle: 360 / 36 = 10
    // segments, so 20 triangles. Zero and negative angles draw nothing, and an angle of 1 stops at
    // the slot limit.
    const std::tuple<float, int> rows[] = {{36, 20}, {90, 8}, {0, 0}, {-5, 0}, {1, CEffectPrim::kSlotLimit}};
    for (const auto& [half, triangles] : rows) {
        CEffectPrim* p = Launch(4);
        p->m_halfAngle = half, p->m_size = 20, p->m_limit = 5;
        p->OnProcess();
        p->Render(g_identityMatrix);
        EXPECT_EQ(TakeTriangles(), triangles) << half;
        if (half == 36) {
            // The texture repeats every four segments, so u returns to 0 at the fifth. The index 2
            // * k below steps over the two triangles of a segment.
            const float u[] = {0, 0.25f, 0.5f, 0.75f, 0, 0.25f};
            for (int k = 0; k < 6; ++k) EXPECT_FLOAT_EQ(p->m_polygons[2 * k].verts[0].u, u[k]) << k;
            EXPECT_FLOAT_EQ(p->m_scale, 5) << "the thickness is held to the limit";
        }
    }
}

TEST_F(BasicKindTest, CopiesFadeAndShrinkBehindTheSprite) {
    CEffectPrim* p = Launch(46);
    p->m_copyCount = 4, p->m_alpha = 200, p->m_scale = 1.0f, p->m_alphaMax = 254;
    p->InitSpriteRecords();
    p->ShiftSpriteRecords();
    // Each copy loses a quarter of the sprite's alpha (200 / 4 = 50) but only half of a quarter of
    // its scale (0.125), so the last copy is still at 0.625.
    const float alpha[] = {200, 150, 100, 50}, scale[] = {1, 0.875f, 0.75f, 0.625f};
    for (int i = 0; i < 4; ++i) {
        EXPECT_FLOAT_EQ(p->m_spriteRec[i].m_alpha, alpha[i]) << i;
        EXPECT_FLOAT_EQ(p->m_spriteRec[i].m_scale, scale[i]) << i;
        EXPECT_EQ(p->m_spriteRec[i].m_argb >> 24, static_cast<uint32_t>(alpha[i])) << i;
    }
    // Lowering the count does not clear the records behind it: copy 1 keeps the 150 from the first
    // shift.
    p->m_copyCount = 1;
    p->m_pos = vector3d{1, 2, 3};
    p->ShiftSpriteRecords();
    EXPECT_EQ(p->m_spriteRec[0].m_pos, (vector3d{1, 2, 3}));
    EXPECT_FLOAT_EQ(p->m_spriteRec[1].m_alpha, 150) << "one copy: only copy 0 is refreshed";
}

// The longest trails (12 copies) span runs of records: each copy still fades and
// shrinks by its place behind the sprite, and only the runs reached are made.
TEST_F(BasicKindTest, CopiesFadeAcrossRunsOfRecords) {
    constexpr int kRun = decltype(CEffectPrim::m_spriteRec)::kRun;
    // The counts sit just below, at and just above a run's length, where a slip in indexing would
    // show.
    for (const int copies : {kRun - 1, kRun, kRun + 1, 12}) {
        CEffectPrim* p = Launch(46);
        p->m_copyCount = copies, p->m_alpha = 240, p->m_scale = 2.0f, p->m_pos = vector3d{4, 5, 6};
        p->InitSpriteRecords();
        p->m_pos = vector3d{7, 8, 9};
        p->ShiftSpriteRecords();
        const float n = static_cast<float>(copies);
        for (int i = 0; i < copies; ++i) {
            const CEffectPrim& view = *p;
            const SpriteCopy& c = view.m_spriteRec[static_cast<size_t>(i)];
            // With 12 copies the step is 240 / 12 = 20, so the last copy has an alpha of 20.
            EXPECT_FLOAT_EQ(c.m_alpha, 240 - 240 / n * static_cast<float>(i)) << copies << " copy " << i;
            EXPECT_FLOAT_EQ(c.m_scale, 2.0f - static_cast<float>(i) * (2.0f / n) * 0.5f) << copies << " copy " << i;
            // After a single shift only copy 0 has the new position; the others still hold the one
            // recorded by InitSpriteRecords.
            EXPECT_EQ(c.m_pos, i == 0 ? (vector3d{7, 8, 9}) : (vector3d{4, 5, 6})) << copies << " copy " << i;
        }
        // The count rounds up to whole runs: kRun copies make one run, kRun + 1 make two.
        EXPECT_EQ(p->m_spriteRec.MadeCount(), (copies + kRun - 1) / kRun * kRun) << copies;
    }
}

// A primitive holds sprite copies only once a kind that keeps them runs.
TEST_F(BasicKindTest, OnlySpriteKindsHoldCopies) {
    const std::tuple<int, bool> rows[] = {{46, true}, {5, true}, {20, false}, {23, false}, {4, false}, {26, false}};
    for (const auto& [kind, made] : rows) {
        CEffectPrim* p = Launch(kind);
        EXPECT_FALSE(p->m_spriteRec.Made()) << kind;
        Run(p, 3);
        p->Render(g_identityMatrix);
        TakeTriangles();
        EXPECT_EQ(p->m_spriteRec.Made(), made) << kind;
    }
    // The whole primitive is smaller than a full set of copies, so the records cannot be stored
    // inside it.
    EXPECT_LT(sizeof(CEffectPrim), sizeof(SpriteCopy) * CEffectPrim::kMaxSpriteCopies);
}

TEST_F(BasicKindTest, ANonLoopingActEndsOrHoldsItsLastFrame) {
    CActRes act;
    act.SetActionCount(1);
    // Five motions, numbered 0 to 4.
    act.m_actions[0].resize(5);
    for (int id : {5, 6, 7, 21}) {
        for (uint32_t hold : {0u, 0x800u}) {
            CEffectPrim* p = Launch(id);
            p->m_act = &act;
            p->m_loop = 0, p->m_frameDelay = 4, p->m_flags = hold;
            // Counts only the ticks that return true. Without hold the 17th call returns false,
            // leaving 16, hence the + 1 below. With hold the loop stops at its own bound of 100,
            // which gives 101.
            int ticks = 0;
            while (ticks < 100 && p->OnProcess()) ++ticks;
            // Steps at frames 0, 4, 8, 12 and 16: the fifth passes the last frame.
            EXPECT_EQ(ticks + 1, hold ? 101 : 17) << id << " hold " << hold;
            // Holding stays on the last motion, 4, while ending leaves the index one past it.
            EXPECT_EQ(p->m_curMotion, hold ? 4 : 5) << id;
            // The act is local to this test, so the pointer is dropped before it can dangle.
            p->m_act = nullptr;
        }
    }
}

TEST_F(BasicKindTest, DriftingSpriteDrawsItsDriftInOrder) {
    CEffectPrim* p = Launch(5);
    p->m_flags = 2 | 1, p->m_interval = 1;
    RandReplay replay(8);
    // Three draws must come in this order: the next interval (12 to 19), the size of the drift
    // (0.05 to 0.09) and its sign, where an even number means negative.
    const int interval = std::rand() % 8 + 12;
    float drift = float(std::rand() % 5 + 5) / 100;
    if (std::rand() % 2 == 0) drift = -drift;
    std::srand(8);
    p->OnProcess();
    EXPECT_EQ(p->m_interval, interval);
    EXPECT_FLOAT_EQ(p->m_drift.x, drift);
    // The new drift is applied in the same tick that draws it.
    EXPECT_FLOAT_EQ(p->m_offset.x, drift);
}

// A fireball (kind 5 with flag 0x100) ends once it is itself within 3 of the point its
// effect aims at, wherever the effect stands; kind 21 has no such end.
TEST_F(BasicKindTest, AFlaggedDriftingSpriteEndsNearTheAimedPoint) {
    struct Row {
        int kind;
        float targetX;  // the effect's aimed point, at z 100 like the effect
        float ownX;     // the sprite's own offset from the effect
        bool lives;
    };
    const Row rows[] = {
        {5, 20, 18, false},    // the sprite 2 from the point, the effect 20 from it
        {5, 20, 17, false},    // exactly 3
        {5, 2, -20, true},     // the effect 2 from the point, the sprite 22 from it
        {5, 20, 16.5f, true},  // 3.5 from the point
        {21, 20, 18, true},    // the fixed-anchor form
    };
    for (const Row& row : rows) {
        m_effect->m_offset = vector3d{row.targetX, 0, 100};
        CEffectPrim* p = Launch(row.kind);
        p->m_flags = 0x100;
        p->m_offset = vector3d{row.ownX, 0, 0};
        EXPECT_EQ(p->OnProcess(), row.lives) << "kind " << row.kind << ", own offset " << row.ownX;
    }
}

// Without its first record a circling sprite does not circle: it stands at its own
// offset, as it does at the end of every tick with the record on.
TEST_F(BasicKindTest, CirclingSpriteWithoutItsRecordStandsAtItsOffset) {
    CEffectPrim* p = Launch(84);
    p->m_offset = vector3d{7, -8, 9};
    p->OnProcess();
    EXPECT_EQ(p->m_pos, (vector3d{7, -8, 9}));
    // The band's own counter does not advance while the record is off.
    EXPECT_EQ(p->m_band[0].m_tick, 0);
}

TEST_F(BasicKindTest, ConeWallTurnsTwicePerTick) {
    CEffectPrim* p = Launch(13);
    p->m_angleSpeed = 5;
    p->OnProcess();
    EXPECT_FLOAT_EQ(p->m_angle, 10);
    // Kind 18 is the contrast: the same angle speed of 5 is applied once, not twice.
    CEffectPrim* q = Launch(18);
    q->m_angleSpeed = 5, q->m_heightSpeed = 2;
    q->OnProcess();
    EXPECT_FLOAT_EQ(q->m_angle, 5);
    EXPECT_FLOAT_EQ(q->m_height, 2);
    q->Render(g_identityMatrix);
    EXPECT_EQ(TakeTriangles(), 0) << "kind 18 is never drawn";
}

TEST_F(BasicKindTest, PyramidWithFlag2KeepsItsAlphaAndSwitchesLate) {
    CEffectPrim* p = Launch(9);
    p->m_flags = 2, p->m_duration = 40, p->m_alpha = 100, p->m_alphaSpeed = 5;
    p->m_velocity2 = vector3d{0, 3, 0}, p->m_accelVec2 = vector3d{0, 0.5f, 0};
    Run(p, 12);
    // Twelve steps of 5 would have added 60, so the alpha speed is ignored under this flag.
    EXPECT_FLOAT_EQ(p->m_alpha, 100);
    EXPECT_FLOAT_EQ(p->m_speed, 3.5f) << "frame 10 is 30 before the end: the y members, then one accel step";
    p->Render(g_identityMatrix);
    EXPECT_EQ(TakeTriangles(), 4);
}

TEST_F(BasicKindTest, SphereCellsOfTheDefaultStep) {
    CEffectPrim* p = Launch(14);
    p->m_size = 5;
    p->OnProcess();
    p->Render(g_identityMatrix);
    // Two triangles for each cell of a 5 by 10 grid, 100 in all, with no step set by the test.
    EXPECT_EQ(TakeTriangles(), 2 * 5 * 10);
}

TEST_F(BasicKindTest, HomingPanelsArriveNearTheirTarget) {
    for (int id : {22, 15}) {
        // The target is 2.5 from the effect, near enough to arrive on the first tick. Both kinds
        // mark the arrival, but kind 22 ends there and kind 15 lives on.
        m_effect->m_offset = vector3d{2.5f, 0, 100};
        CEffectPrim* p = Launch(id);
        p->m_flags = 0x400, p->m_alpha = 100, p->m_alphaSpeed = 5;
        const bool lives = p->OnProcess();
        EXPECT_EQ(lives, id == 15) << id;
        EXPECT_EQ(p->m_arrived, 1);
        EXPECT_FLOAT_EQ(p->m_alpha, 100) << "no alpha step once arrived";
    }
}

TEST_F(BasicKindTest, PanelScrollsItsTextureAndCyclesItsColour) {
    CEffectPrim* p = Launch(15);
    p->m_flags = 2;
    // The first tick leaves V at 0 and each later one adds 0.1, so the eleventh is needed to see
    // it wrap from 0.9 to 0.
    for (int i = 0; i < 11; ++i) {
        p->OnProcess();
        EXPECT_FLOAT_EQ(p->m_texV0, float(i % 10) / 10) << i;
        EXPECT_FLOAT_EQ(p->m_texV1, p->m_texV0 + 1) << i;
    }
    CEffectPrim* q = Launch(16);
    q->m_flags = 0x800, q->m_red = 250, q->m_redSpeed = 10, q->m_green = 0, q->m_blue = 0;
    q->OnProcess();
    EXPECT_EQ(q->m_red, 0);
    // With its speed at 0, red stays at 254. A hold of 3 keeps green still for two ticks, and the
    // third moves it to 11.
    q->m_red = 254, q->m_green = 10, q->m_greenSpeed = 1, q->m_colorHold = 3, q->m_redSpeed = 0;
    Run(q, 2);
    EXPECT_EQ(q->m_green, 10) << "a channel at 254 holds the colour";
    Run(q, 1);
    EXPECT_EQ(q->m_green, 11);
}

TEST_F(BasicKindTest, FacingPanelKeepsItsSizeInProportion) {
    std::vector<float> widths;
    for (float z : {100.0f, 200.0f}) {
        m_effect->m_pos = vector3d{0, 0, z};
        CEffectPrim* p = Launch(22);
        p->m_width = 10, p->m_height = 10;
        p->Render(g_identityMatrix);
        TakeTriangles();
        widths.push_back(p->m_polygons[0].verts[1].x - p->m_polygons[0].verts[0].x);
    }
    // Twice the depth gives half the width on screen.
    EXPECT_NEAR(widths[1], widths[0] / 2, 1e-3);
}

TEST_F(BasicKindTest, FallingStreakDrawsOneTriangleBelowItsTop) {
    CEffectPrim* p = Launch(20);
    p->OnProcess();
    EXPECT_FLOAT_EQ(p->m_pos.y, 5);
    p->Render(g_identityMatrix);
    EXPECT_EQ(TakeTriangles(), 1);
    EXPECT_EQ(p->m_polygons[0].verts[0].diffuse, 0x9CFFFFFFu);
    EXPECT_FLOAT_EQ(p->m_polygons[0].verts[1].x, p->m_polygons[0].verts[0].x + 1);
    EXPECT_EQ(p->m_polygons[0].destAlphaMode, 6);
}

TEST_F(BasicKindTest, SpriteClipsOfImagesTheSpriteDoesNotHoldAreSkipped) {
    CActRes act;
    act.SetActionCount(1);
    act.m_actions[0].resize(1);
    // This reference stays valid because m_actions is not resized after it is taken.
    CMotion& motion = act.m_actions[0][0];
    // Each pair fails in one way: an index past the end, a negative index, and a type too high or
    // too low. The sprite below is empty as well.
    for (const auto& [type, index] : {std::pair{1, 9}, {0, -1}, {7, 0}, {-1, 0}}) {
        CSprClip clip;
        clip.clipType = type, clip.sprIndex = index;
        motion.sprClips.push_back(clip);
    }
    CSprRes spr;
    CEffectPrim* p = Launch(46);
    p->m_act = &act;
    p->m_spr = &spr;
    p->m_copyCount = 3;
    // The copies are made before drawing, so a count of zero comes from the clips and not from a
    // lack of copies.
    p->InitSpriteRecords();
    p->Render(g_identityMatrix);
    EXPECT_EQ(TakeTriangles(), 0);
    p->m_act = nullptr;
    p->m_spr = nullptr;
}

}  // namespace
