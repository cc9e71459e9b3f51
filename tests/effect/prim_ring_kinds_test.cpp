// The ring kinds' band steps: fades, spins, restarts, edge shapes and the camera-facing
// centre shift, each row from a kind's own rule.
#include "effect/primitives/prim_ring.h"

#include "tests/effect/prim_kind_fixture.h"
#include "world/view.h"

namespace {

using namespace tol::test;

// Steps rings and reads back the state of their bands. Nothing is drawn, so the checks rest on
// OnProcess alone.
class RingKindTest : public PrimKindTest {
protected:
    // The bands all get the same closed, upright wall, so a difference between them comes from the
    // kind's own rule. Alpha is left as launched, and the fade rows count up from 0.
    CEffectPrim* Ring(int id) {
        CEffectPrim* p = Launch(id);
        for (EffectBand& b : p->m_band) {
            b.m_on = 1, b.m_arc = 360, b.m_tilt = 90, b.m_radius = 5, b.m_height = 10;
        }
        return p;
    }
    static void Run(CEffectPrim* p, int ticks) {
        for (int i = 0; i < ticks; ++i) p->OnProcess();
    }
};

struct FadeRow {
    int id;
    int16_t yaw;  // every band's
    float scale;
    int ticks;
    int16_t alpha[4];
};

TEST_F(RingKindTest, FadeInsAndOuts) {
    // Kind 23 adds 10 a tick up to 180 on bands 0 to 2, and 8 a tick up to 60 on band 3: 3 ticks
    // give 30 and 24, and 30 ticks reach both caps. At tick 3, m_yaw 1 keeps all four bands at 0,
    // while a scale of 3 holds back only the first three. Kind 118 comes down again: 50 after 10
    // ticks, 0 after 45.
    const FadeRow rows[] = {
        {23, 0, 1, 3, {30, 30, 30, 24}},       {23, 0, 1, 30, {180, 180, 180, 60}},  {23, 1, 1, 3, {0, 0, 0, 0}},
        {23, 0, 3, 3, {0, 0, 0, 24}},          {25, 1, 1, 30, {180, 180, 180, 100}}, {24, 0, 1, 150, {80, 80, 80, 80}},
        {113, 0, 1, 40, {160, 160, 160, 160}}, {118, 0, 1, 10, {50, 50, 50, 50}},    {118, 0, 1, 45, {0, 0, 0, 0}},
        {108, 0, 1, 50, {95, 95, 95, 95}},
    };
    for (const FadeRow& row : rows) {
        CEffectPrim* p = Ring(row.id);
        p->m_scale = row.scale;
        for (EffectBand& b : p->m_band) b.m_yaw = row.yaw;
        Run(p, row.ticks);
        for (int k = 0; k < 4; ++k) EXPECT_EQ(p->m_band[k].m_alpha, row.alpha[k]) << row.id << " band " << k;
    }
}

TEST_F(RingKindTest, FadeOutNearTheEnd) {
    CEffectPrim* p = Ring(23);
    p->m_duration = 45;
    for (EffectBand& b : p->m_band) b.m_alpha = 100;
    Run(p, 6);  // ticks 5 and 6 are within 40 of the end
    // Four ticks add 10 each and the last two take 5 each: 130. Band 3 starts above its cap of 60,
    // is cut to it by the fade in, and then loses 2 on each of the last two ticks: 56.
    EXPECT_EQ(p->m_band[0].m_alpha, 100 + 40 - 10);
    EXPECT_EQ(p->m_band[3].m_alpha, 60 - 4);
}

struct SpinRow {
    int id;
    int ticks;
    int16_t angle[4];
};

TEST_F(RingKindTest, Spins) {
    // Kind 23 turns its bands by 3, 4, 5 and 0 degrees a tick. Kind 41 turns by 1, so its 400
    // ticks pass a full circle and wrap to 40.
    const SpinRow rows[] = {
        {23, 2, {6, 8, 10, 0}},  {24, 2, {2, 4, 2, 4}},  {41, 400, {40, 40, 40, 40}},
        {113, 90, {0, 0, 0, 0}}, {57, 2, {10, 8, 6, 4}},
    };
    for (const SpinRow& row : rows) {
        CEffectPrim* p = Ring(row.id);
        Run(p, row.ticks);
        for (int k = 0; k < 4; ++k) EXPECT_EQ(p->m_band[k].m_startAngle, row.angle[k]) << row.id << " band " << k;
    }
}

TEST_F(RingKindTest, RandomSpinDrawsOncePerBand) {
    CEffectPrim* p = Ring(118);
    // The ring is launched before the seeding, so nothing drawn at launch can use up part of the
    // sequence. The bands must then draw in index order, once each, or the later ones get other
    // numbers.
    RandReplay replay(5);
    int expect[4];
    for (int k = 0; k < 4; ++k) expect[k] = k < 3 ? 4 + std::rand() % 3 : 2 + std::rand() % 2;
    std::srand(5);
    Run(p, 1);
    for (int k = 0; k < 4; ++k) EXPECT_EQ(p->m_band[k].m_startAngle, expect[k]) << k;
}

TEST_F(RingKindTest, Kind25PulsesBand3AfterItsRise) {
    CEffectPrim* p = Ring(25);
    Run(p, 91);  // tick 91: every open edge is marked done, its value kept
    const float kept = p->m_band[3].m_seg[10];
    EXPECT_EQ(p->m_band[3].m_segDone[5], 1);
    Run(p, 1);  // tick 92
    EXPECT_NEAR(kept, 10.0f, 1e-3);
    // The pulse swings between 0.1 and 1 times the height and takes over near its top: sin(92) is
    // about 0.9994, which gives 9.997, so the edge does not jump from the 10 it had risen to.
    EXPECT_NEAR(p->m_band[3].m_seg[10], 10 * (0.55f + 0.45f * g_sinTable[92]), 1e-4);
}

struct RestartRow {
    int id;
    int16_t yaw;
    float accel;
    int16_t tiltAfter;  // at the first restart
    float radiusAfter;
};

TEST_F(RingKindTest, WideningRingsStartAgain) {
    const RestartRow rows[] = {
        {30, 22, 0, 64, 3.37f},
        {30, 0, 0, 74, 3.37f},
        {36, 0, 0, 74, 2.14f},
        {169, 0, 0, 74, 2.14f},
    };
    for (const RestartRow& row : rows) {
        CEffectPrim* p = Ring(row.id);
        for (EffectBand& b : p->m_band) b.m_yaw = row.yaw, b.m_radius = 2.14f, b.m_tilt = 74, b.m_from.x = 2.14f;
        float last = p->m_band[0].m_radius;
        bool restarted = false;
        for (int i = 0; i < 400 && !restarted; ++i) {
            p->OnProcess();
            // A restart shows as a radius smaller than the tick before. The limit of 400 ticks
            // makes a ring that does not restart fail the assert below instead of looping forever.
            restarted = p->m_band[0].m_radius < last;
            last = p->m_band[0].m_radius;
        }
        ASSERT_TRUE(restarted) << row.id;
        EXPECT_EQ(p->m_band[0].m_tilt, row.tiltAfter) << row.id;
        EXPECT_FLOAT_EQ(p->m_band[0].m_radius, row.radiusAfter) << row.id;
    }
}

TEST_F(RingKindTest, SlowAndQuickKind31) {
    // An m_accel of 99 selects the slow form and 0 the quick one. The tilt sinks from the 90 set
    // by Ring and must rest at its floor after 101 ticks.
    const std::tuple<float, int16_t, float, int16_t> rows[] = {{99.0f, 3, 0.1f, 40}, {0.0f, 5, 0.3f, 30}};
    for (const auto& [accel, spin, grow, floor] : rows) {
        CEffectPrim* p = Ring(31);
        p->m_accel = accel;
        Run(p, 1);
        EXPECT_EQ(p->m_band[0].m_startAngle, spin);
        EXPECT_NEAR(p->m_band[0].m_radius, 5 + grow, 1e-5);
        Run(p, 100);
        EXPECT_EQ(p->m_band[0].m_tilt, floor);
    }
}

TEST_F(RingKindTest, Kind57SwellsOnceThenFades) {
    CEffectPrim* p = Ring(57);
    // The peak height comes from m_segDone[1], here 20, and not from the height of 10 that Ring
    // gives. It is reached at tick 45 and is gone at tick 90, when m_segDone[0] marks the swell as
    // done.
    for (EffectBand& b : p->m_band) b.m_segDone[1] = 20, b.m_alpha = 200;
    Run(p, 45);
    EXPECT_NEAR(p->m_band[0].m_height, 20, 1e-4);
    Run(p, 45);
    EXPECT_NEAR(p->m_band[0].m_height, 0, 1e-4);
    EXPECT_EQ(p->m_band[0].m_segDone[0], 1);
    const int16_t alpha = p->m_band[0].m_alpha;
    Run(p, 1);
    EXPECT_EQ(p->m_band[0].m_alpha, alpha - 10);
}

TEST_F(RingKindTest, Kind63StopsAfterItsTotal) {
    const std::pair<int16_t, int> rows[] = {{1, 121}, {4, 121}, {2, 1401}, {3, 1401}};
    for (const auto& [variant, total] : rows) {
        CEffectPrim* p = Ring(63);
        // Band 3 acts as the control: its m_yaw picks the total and its m_tick counts towards it,
        // although the band itself is off.
        p->m_band[3].m_yaw = variant;
        p->m_band[3].m_on = 0;
        int ticks = 0;
        while (p->m_band[0].m_on == 1 && ticks < 5000) {
            p->OnProcess();
            ++ticks;
        }
        EXPECT_EQ(p->m_band[0].m_on, 0) << variant;
        EXPECT_GE(p->m_band[3].m_tick, total) << variant;
        EXPECT_LT(p->m_band[3].m_tick, total + 120) << variant << ": at the end of its current fade";
    }
}

TEST_F(RingKindTest, ProfileEdgesAndFades) {
    CEffectPrim* p = Ring(60);
    for (EffectBand& b : p->m_band) {
        // Here m_segDone holds an edge mode, not the done flag that RiseStep keeps in it. In mode
        // 2 the edge follows a sine at 4 degrees a tick: 10 * sin(40), about 6.43, at tick 10, and
        // 180 degrees at tick 45.
        for (uint8_t& m : b.m_segDone) m = 2;
        b.m_yaw = -1;
        b.m_alpha = 100;
    }
    Run(p, 10);
    EXPECT_NEAR(p->m_band[0].m_seg[3], 10 * g_sinTable[40], 1e-4);
    Run(p, 35);
    EXPECT_NEAR(p->m_band[0].m_seg[3], 10 * g_sinTable[180], 1e-4) << "back at 0 at tick 45";
    Run(p, 1);
    EXPECT_EQ(p->m_band[0].m_seg[3], 0);
    EXPECT_EQ(p->m_band[0].m_alpha, 145) << "m_yaw -1 never fades out";

    CEffectPrim* q = Ring(110);
    for (EffectBand& b : q->m_band) b.m_yaw = 0, b.m_alpha = 100;
    Run(q, 1);
    EXPECT_EQ(q->m_band[0].m_alpha, 98) << "m_yaw 0 fades from the first tick";
}

TEST_F(RingKindTest, ProfileRingFacesTheCamera) {
    CView view;
    view.m_yaw = 30.7f;
    // The seam hands out a pointer to the local view, so the new m_yaw set further down reaches
    // the next tick without installing it again.
    GetActorGameSeam().view = [&view] { return &view; };
    CEffectPrim* p = Ring(110);
    p->m_band[0].m_segDone[0] = 33;
    Run(p, 1);
    // The yaw loses its fraction before it is negated: 360 - 30 = 330, while cutting 360 - 30.7
    // afterwards would give 329.
    EXPECT_EQ(p->m_band[2].m_yaw, 330);
    p->m_band[0].m_segDone[0] = 0;
    view.m_yaw = 90;
    Run(p, 1);
    EXPECT_NE(p->m_band[2].m_yaw, 270) << "only mode 33 in band 0 turns it";
}

TEST_F(RingKindTest, RingsFollowTheirMasterButKind57StaysPut) {
    for (int id : {23, 57}) {
        m_effect->m_pos = vector3d{0, 0, 100};
        CEffectPrim* p = Ring(id);
        const vector3d start = p->m_pos;
        // The effect moves only after the launch, so a ring still at its start position has not
        // followed it.
        m_effect->m_pos = vector3d{7, 0, 120};
        Run(p, 1);
        EXPECT_EQ(p->m_pos == m_effect->m_pos, id != 57) << id;
        EXPECT_EQ(p->m_pos == start, id == 57) << id;
    }
}

}  // namespace
