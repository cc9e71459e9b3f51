// The glow-and-core kinds (154 to 157) and their scripts (854 to 863, 944).
#include <cmath>

#include "effect/dispatch/effect_dispatch.h"
#include "tests/effect/band_kind_fixture.h"
#include "tests/effect/script_harness.h"

namespace {

using namespace tol::test;

// Places the effect at depth 200, so the bands are projected from a known distance. The tests
// write band fields by hand and then either advance them with Ticks or draw one Frame, whose
// return value is the number of quads drawn.
class GlowCoreTest : public BandFamilyTest {
protected:
    void SetUp() override {
        BandFamilyTest::SetUp();
        m_effect->m_pos = vector3d{0, 0, 200};
    }
    // Gives the primitive the effect's position by hand, since several tests draw without running
    // a tick first. Only band 0 is switched on, so the quad counts below are those of a single
    // band.
    CEffectPrim* Band0(int kind) {
        CEffectPrim* p = Launch(kind);
        p->m_pos = m_effect->m_pos;
        p->m_band[0].m_on = 1;
        return p;
    }
    vector3d Relative(const CEffectPrim& p, int quad, int vertex) const {
        const tlvertex3d& v = p.m_polygons[2 * quad].verts[vertex];
        const float z = 1.0f / v.rhw;
        return vector3d{(v.x - m_renderer.m_halfWidthF) * z / m_renderer.m_projectionX - p.m_pos.x,
                        (v.y - m_renderer.m_halfHeightF) * z / m_renderer.m_projectionY - p.m_pos.y, z - p.m_pos.z};
    }
};

// The rays reach alpha 195 by tick 15 and keep it to tick 20. From 21 on they lose 3 a tick: 195 /
// 3 = 65 ticks, which gives 0 at tick 85. The band is still on in that tick and goes off in the
// next.
TEST_F(GlowCoreTest, TwinRaysRiseHoldFallAndGoOff) {
    CEffectPrim* p = Band0(154);
    struct Row {
        int ticks;
        int alpha;
        uint8_t on;
    };
    const Row rows[] = {{15, 195, 1}, {20, 195, 1}, {21, 192, 1}, {85, 0, 1}, {86, 0, 0}};
    int done = 0;
    for (const Row& row : rows) {
        // Ticks takes a number of ticks to advance, not a tick to reach, so the rows must be in
        // ascending order and the difference is passed.
        Ticks(*p, row.ticks - done);
        done = row.ticks;
        EXPECT_EQ(p->m_band[0].m_alpha, row.alpha) << row.ticks;
        EXPECT_EQ(p->m_band[0].m_on, row.on) << row.ticks;
    }
}

TEST_F(GlowCoreTest, TwinRaysPoint25DegreesEitherSideOfTheTarget) {
    struct Row {
        uint8_t code;
        uint32_t glow, core;
    };
    // Code 9 is not one of the special colours and draws with the same glow and core as code 0.
    const Row rows[] = {
        {0, 0xFFFFFF, 0x1919FF}, {1, 0xFF59B6, 0xFF1919}, {2, 0xFFFFFF, 0xFFFFFF}, {9, 0xFFFFFF, 0x1919FF}};
    for (const Row& row : rows) {
        CEffectPrim* p = Band0(154);
        EffectBand& b = p->m_band[0];
        // No tick runs between these assignments and Frame, so the drawn alphas follow directly
        // from 200: the glow gets 200 / 4 = 50 and the core the full 200.
        b.m_alpha = 200, b.m_tilt = 10, b.m_seg[0] = 50, b.m_height = 5, b.m_segDone[0] = row.code;
        // An ASSERT, because the checks below read quads by index and mean nothing if fewer were
        // drawn.
        ASSERT_EQ(Frame(*p), 4);
        EXPECT_EQ(Rgb(*p, 0), row.glow);
        EXPECT_EQ(Alpha(*p, 0), 50) << "a quarter";
        EXPECT_EQ(DestBlend(*p, 0), 6);
        EXPECT_EQ(Rgb(*p, 1), row.core);
        EXPECT_EQ(Alpha(*p, 1), 200);
        EXPECT_EQ(DestBlend(*p, 1), 2);
        EXPECT_TRUE(Front(*p, 1));
    }
    // The tips of the two rays, at 345 and 35 degrees: drawn in front of the scene, they
    // keep their projected screen point.
    CEffectPrim* p = Band0(154);
    EffectBand& b = p->m_band[0];
    b.m_alpha = 200, b.m_tilt = 10, b.m_seg[0] = 50, b.m_height = 5;
    Frame(*p);
    // A tilt of 10 less 25 is -15, written as 345 so that it can index the tables; 10 plus 25 is
    // 35.
    const int dirs[2] = {345, 35};
    for (int i = 0; i < 2; ++i) {
        // A quad is two triangles and a ray is two quads, glow then core, so the glow of ray i
        // starts at triangle 4 * i.
        const tlvertex3d& tip = p->m_polygons[4 * i].verts[2];
        // The rays lie flat: the cosine of the angle goes into x and the sine into depth. With a
        // length of 50 the tip at 345 degrees is nearer than the centre, about 187, and the tip at
        // 35 degrees is farther, about 229. Dividing x by the centre's depth of 200 would give the
        // wrong screen point for both.
        const float depth = p->m_pos.z + 50 * g_sinTable[dirs[i]];
        EXPECT_NEAR(tip.x, m_renderer.m_halfWidthF + 50 * g_cosTable[dirs[i]] / depth * m_renderer.m_projectionX, 1e-2f)
            << dirs[i];
    }
}

TEST_F(GlowCoreTest, SteeringComparesUnwrappedAndDrawsOnReaching) {
    struct Row {
        float target, current;
        float nextTarget, nextCurrent;
    };
    // Target 10, current 350: the current goes up to 352, meets the target and a new one
    // (base 100 - 45 + 7) is drawn; target 400 is compared as 400 and wrapped after.
    const Row rows[] = {{10, 350, 62, 352}, {400, 350, 40, 352}, {100, 150, 100, 148}};
    for (const Row& row : rows) {
        // All the scripted values are 7, so the new target does not depend on which of these draws
        // picks it.
        Script(std::vector<int>(8, 7));
        CEffectPrim* p = Band0(155);
        EffectBand& b = p->m_band[0];
        // Slot 0 is the base a new target is drawn around, slot 1 the target and slot 2 the
        // current angle. The other slots only get plain starting values; nothing below checks
        // them.
        b.m_seg[0] = 100, b.m_seg[1] = row.target, b.m_seg[2] = row.current;
        b.m_seg[3] = b.m_seg[4] = b.m_seg[8] = b.m_seg[9] = 180;
        b.m_seg[5] = b.m_seg[6] = b.m_seg[7] = 100;
        Ticks(*p, 1);
        EXPECT_FLOAT_EQ(b.m_seg[1], row.nextTarget) << row.target;
        EXPECT_FLOAT_EQ(b.m_seg[2], row.nextCurrent) << row.target;
    }
}

// Each of the two notes keeps its own alpha, in slots 12 and 13, and both follow the same course
// here: 225 by tick 9, held to tick 20, then 3 less a tick. 225 / 3 = 75 ticks puts the zero at
// tick 95, and the band goes off one tick later.
TEST_F(GlowCoreTest, NotePairAlphasAndLifetime) {
    Script({});
    CEffectPrim* p = Band0(155);
    struct Row {
        int ticks;
        float alpha;
        uint8_t on;
    };
    const Row rows[] = {{9, 225, 1}, {20, 225, 1}, {21, 222, 1}, {95, 0, 1}, {96, 0, 0}};
    int done = 0;
    for (const Row& row : rows) {
        Ticks(*p, row.ticks - done);
        done = row.ticks;
        EXPECT_FLOAT_EQ(p->m_band[0].m_seg[12], row.alpha) << row.ticks;
        EXPECT_FLOAT_EQ(p->m_band[0].m_seg[13], row.alpha) << row.ticks;
        EXPECT_EQ(p->m_band[0].m_on, row.on) << row.ticks;
    }
}

TEST_F(GlowCoreTest, NotesDrawAGlowAndACoreEach) {
    CEffectPrim* p = Band0(155);
    EffectBand& b = p->m_band[0];
    // The two alphas differ on purpose, so that the quads show which note they belong to. The
    // first note's glow is drawn at a third of its alpha, 90 / 3 = 30, where the twin rays use a
    // quarter.
    b.m_radius = 3, b.m_seg[12] = 90, b.m_seg[13] = -20, b.m_segDone[0] = 1;
    ASSERT_EQ(Frame(*p), 4);
    EXPECT_EQ(Alpha(*p, 0), 30);
    EXPECT_EQ(Rgb(*p, 0), 0xFFFFFFu);
    EXPECT_EQ(Rgb(*p, 1), 0xFF3232u);
    // Quad 3 is the core of the second note, whose alpha is -20. It must be clamped, since a
    // negative number put into an alpha byte would come out as a large one.
    EXPECT_EQ(Alpha(*p, 3), 0) << "a negative alpha draws at 0";
}

TEST_F(GlowCoreTest, HaloNoteDrawsFourHalosAroundAWhiteNote) {
    struct Row {
        uint8_t code;
        uint32_t halo;
    };
    // The colour code of this kind is in m_segDone[1], not in m_segDone[0] as for the rays and the
    // note pair. It colours only the halos: the note in quad 0 stays white in each row, and code 7
    // gives white halos like code 0.
    for (const Row row : {Row{0, 0xFFFFFF}, Row{1, 0x0505FF}, Row{7, 0xFFFFFF}}) {
        Script({0, 5, 15});
        CEffectPrim* p = Band0(156);
        EffectBand& b = p->m_band[0];
        b.m_alpha = 120, b.m_radius = 6, b.m_arc = 45, b.m_segDone[1] = row.code;
        // The centre is set by hand because it is a tick that works it out, and none runs here.
        b.m_center = vector3d{0, -6, 200};
        ASSERT_EQ(Frame(*p), 5);
        EXPECT_EQ(Drawn(), 3u) << "three corner angles a frame";
        EXPECT_EQ(Alpha(*p, 0), 120);
        EXPECT_EQ(Rgb(*p, 0), 0xFFFFFFu);
        EXPECT_EQ(DestBlend(*p, 0), 6);
        // The halos are drawn at half the note's alpha, 120 / 2 = 60, and with a different
        // destination blend.
        for (int q = 1; q <= 4; ++q) {
            EXPECT_EQ(Alpha(*p, q), 60);
            EXPECT_EQ(Rgb(*p, q), row.halo);
            EXPECT_EQ(DestBlend(*p, q), 2);
        }
    }
}

TEST_F(GlowCoreTest, HaloNoteBobsAboveItsMaster) {
    CEffectPrim* p = Band0(156);
    EffectBand& b = p->m_band[0];
    // Starting at 89 makes one tick land on 90, where the sine is 1 and the bob shows its full 3
    // units. Slot 8 moves by 5, so 355 reaches 360 and must come back as 0.
    b.m_startAngle = 89;
    b.m_seg[8] = 355;
    Ticks(*p, 1);
    EXPECT_EQ(b.m_startAngle, 90);
    EXPECT_FLOAT_EQ(b.m_seg[8], 0);
    EXPECT_FLOAT_EQ(b.m_center.y, m_effect->m_pos.y - 6 + 3);
}

TEST_F(GlowCoreTest, FlakesLandAndFade) {
    struct Row {
        float start, speed;
        int lands;  // ticks until it reaches the ground
    };
    // Height is negative above the ground at 0, and the speed is added each tick: 80 / 2.5 = 32
    // ticks and 60 / 3 = 20. The tick before landing is checked too, so a flake that lands early
    // also fails.
    for (const Row row : {Row{-80, 2.5f, 32}, Row{-60, 3.0f, 20}}) {
        CEffectPrim* p = Band0(157);
        EffectBand& b = p->m_band[0];
        b.m_center.y = row.start, b.m_height = row.speed;
        Ticks(*p, row.lands - 1);
        EXPECT_LT(b.m_center.y, 0) << row.start;
        Ticks(*p, 1);
        EXPECT_GE(b.m_center.y, 0) << row.start;
        // The alpha is read after the landing tick, so the loss of 15 is that of the first full
        // tick on the ground.
        const int alpha = b.m_alpha;
        Ticks(*p, 1);
        EXPECT_EQ(b.m_alpha, alpha - 15) << "fading on the ground";
    }
}

TEST_F(GlowCoreTest, FlakeVariantsAndTheirRedRim) {
    struct Row {
        uint8_t variant;
        int quads;
        uint32_t first;
    };
    // Variants 0 to 2 draw a body and then the red rim. Variant 3 and the far larger 200 draw the
    // rim alone, so the first quad is also the last.
    const Row rows[] = {{0, 2, 0xFFFFFF}, {1, 2, 0xFFA0A0}, {2, 2, 0xFF5A5A}, {3, 1, 0xFF0101}, {200, 1, 0xFF0101}};
    for (const Row& row : rows) {
        CEffectPrim* p = Band0(157);
        EffectBand& b = p->m_band[0];
        b.m_alpha = 100, b.m_radius = 7, b.m_segDone[0] = row.variant;
        ASSERT_EQ(Frame(*p), row.quads) << int(row.variant);
        EXPECT_EQ(Rgb(*p, 0), row.first);
        EXPECT_EQ(Rgb(*p, row.quads - 1), 0xFF0101u);
        EXPECT_TRUE(Front(*p, 0));
    }
}

class GlowCoreScripts : public ScriptTest {};
TEST_P(GlowCoreScripts, Row) { RunRow(); }

using Prims = std::vector<CEffectPrim*>;

// Set-up function for the rows that need a target. The 854 row expects it to give a tilt of 0 and
// a ray length of 50.
void TargetEast(CScriptedEffect& e) { e.m_offset = vector3d{100, 0, 100}; }

// A row gives its label, the script, how many frames to run, the expected launches as frame, kind
// and count, and optionally a set-up function and a check on the launched primitives.
INSTANTIATE_TEST_SUITE_P(
    Rows, GlowCoreScripts,
    ::testing::Values(ScriptRow{"854 aims twin rays and sends notes on frames 0, 10 and 20",
                                854,
                                25,
                                {{0, 154, 1}, {0, 155, 2}, {10, 155, 2}, {20, 155, 2}},
                                TargetEast,
                                [](const Prims& p, const CScriptedEffect&) {
                                    EXPECT_EQ(p[0]->m_band[0].m_tilt, 0);
                                    EXPECT_EQ(p[0]->m_band[0].m_seg[0], 50.0f);
                                    EXPECT_EQ(p[1]->m_band[0].m_shift, (vector3d{0, -5, 0}));
                                    EXPECT_EQ(p[1]->m_band[0].m_seg[3], 180.0f);
                                    EXPECT_EQ(p[1]->m_band[0].m_segDone[0], 0);
                                    for (const CEffectPrim* q : p)
                                        for (float s : q->m_band[0].m_seg) EXPECT_GE(s, 0.0f);
                                }},
                      ScriptRow{"858 is 854 in colour code 1",
                                858,
                                1,
                                {{0, 154, 1}, {0, 155, 2}},
                                TargetEast,
                                [](const Prims& p, const CScriptedEffect&) {
                                    // The rays and the notes read their colour from the same slot,
                                    // so one check covers both kinds.
                                    for (const CEffectPrim* q : p) EXPECT_EQ(q->m_band[0].m_segDone[0], 1);
                                }},
                      ScriptRow{"863 aims white rays only", 863, 11, {{0, 154, 1}}},
                      ScriptRow{"860 sets the blue halo",
                                860,
                                3,
                                {{0, 156, 1}},
                                nullptr,
                                [](const Prims& p, const CScriptedEffect& e) {
                                    EXPECT_EQ(p[0]->m_band[0].m_segDone[1], 1);
                                    EXPECT_EQ(p[0]->m_band[0].m_radius, 6.0f);
                                    EXPECT_EQ(p[0]->m_band[0].m_shift.y, e.m_pos.y - 6);
                                }},
                      ScriptRow{"857 drops four flakes every tenth frame",
                                857,
                                31,
                                {{0, 157, 1}, {10, 157, 1}, {20, 157, 1}, {30, 157, 1}},
                                nullptr,
                                [](const Prims& p, const CScriptedEffect&) {
                                    // The four flakes are bands of one primitive, which is why the
                                    // row expects a single launch every tenth frame. The start
                                    // heights of -80 to -60 are those the landing test uses as its
                                    // extremes.
                                    for (const EffectBand& b : p[0]->m_band) {
                                        EXPECT_EQ(b.m_on, 1);
                                        EXPECT_GE(b.m_center.y, -80.0f);
                                        EXPECT_LE(b.m_center.y, -60.0f);
                                        EXPECT_LT(b.m_segDone[0], 3);
                                    }
                                }},
                      ScriptRow{"857 stops at frame 1000", 857, 11, {}, [](CScriptedEffect& e) { e.m_frame = 1000; }},
                      ScriptRow{"944 drops stone flakes", 944, 11, {{0, 157, 1}, {10, 157, 1}}}),
    NameFromLabel(&ScriptRow::what));

}  // namespace
