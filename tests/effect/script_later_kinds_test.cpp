// The scripts of the lightning spokes, square helix, light pillars, pulsing rings and
// sticks: what each effect id launches of these kinds on which frames (beside what the
// other scripts of its case launch), and the fields they set.
#include <cmath>
#include <set>

#include "tests/effect/script_harness.h"

namespace {

using namespace tol::test;

using Prims = std::vector<CEffectPrim*>;

// Runs an effect id tick by tick and checks the launches of a single primitive kind, leaving out
// what the other scripts of the same case launch. A row goes through the fixture's Run, which
// ticks the effect and gathers its launches; the test then keeps the runs and primitives whose
// kind is primId, compares the runs and hands the kept primitives to the row's check. Two closing
// tests call the pillar scripts directly instead, to pin the order of their random draws and their
// first-frame rule.
struct KindRow {
    const char* what;
    int id;
    int frames;
    int primId;                   // only the launches of this kind are compared
    std::vector<LaunchRun> runs;  // of that kind
    // Runs after Run has set m_duration to 100000 and before the first tick, so a duration set
    // here wins.
    void (*setup)(CScriptedEffect&) = nullptr;
    // Gets the kept primitives alone: p[0] is the first launch of primId, not the first launch of
    // the effect.
    void (*check)(const Prims&, const CScriptedEffect&) = nullptr;
};

// gtest finds this by argument lookup and prints the label in a failure instead of the struct's
// raw bytes.
void PrintTo(const KindRow& row, std::ostream* out) { *out << row.what; }

class LaterKindScripts : public ScriptFixture, public ::testing::WithParamInterface<KindRow> {};

TEST_P(LaterKindScripts, Row) {
    const KindRow& row = GetParam();
    std::vector<LaunchRun> all;
    // The runs and the check stay empty because Run reads neither; both are applied below, after
    // the filtering.
    const Prims prims = Run(ScriptRow{row.what, row.id, row.frames, {}, row.setup, nullptr}, all);
    std::vector<LaunchRun> runs;
    // Run has already merged neighbouring launches, and the filter does not merge again. An
    // expected {0, 137, 3} therefore needs its three launches back to back: another kind launched
    // between them would leave two entries here.
    for (const LaunchRun& r : all)
        if (r.primId == row.primId) runs.push_back(r);
    EXPECT_EQ(runs, row.runs);
    Prims mine;
    for (CEffectPrim* p : prims)
        if (p->m_primId == row.primId) mine.push_back(p);
    if (row.check) row.check(mine, *m_effect);
}

// Horizontal length: y is left out, so a height offset does not count towards a pillar's distance.
float Distance(const vector3d& v) { return std::sqrt(v.x * v.x + v.z * v.z); }

// The spokes of 794 turn from the facing less 90: 30 - 90 is -60, which wraps to the tilt of 300
// its check expects.
void Facing30(CScriptedEffect& e) { e.MasterObject()->m_roty = 30; }
// Short enough that 805 raises it to 56 and 830 to 100.
void Duration40(CScriptedEffect& e) { e.m_duration = 40; }
void Duration100(CScriptedEffect& e) { e.m_duration = 100; }
// Sets m_offset as a point in the world, not a distance. The strikes of 804 are checked against
// that point, its pillars against the difference from m_pos, {50, 0, 0}.
void Target50East(CScriptedEffect& e) {
    e.m_duration = 100;
    e.m_offset = vector3d{e.m_pos.x + 50, e.m_pos.y, e.m_pos.z};
}
// The first colour value becomes the strike radius of 804; without this setup the radius is 30.
void Colour12(CScriptedEffect& e) {
    e.m_duration = 100;
    e.m_color[0] = 12.5f;
}

// Four pillars with the kind's alpha, heights, first ticks, distances and preset.
struct PillarKind {
    int alpha;
    // Band k stands height0 + k * heightStep high: 30 and 30 give 30, 60, 90 and 120, and a step
    // of 0 makes the four equal.
    float height0, heightStep;
    // A half-open range: 60 and 40 allow first ticks from 60 to 99.
    int firstTick, tickSpan;
    float maxDistance;
    // Presets are matched as a set, so which launch got which preset is not checked.
    std::set<float> presets;
};

// Does not check how many primitives there are, and an empty list passes; the row's runs hold the
// count. Centres are measured from the origin because the pillar scripts store them as offsets,
// and to is the shift to the target, zero for the scripts without one.
void CheckPillars(const Prims& p, const PillarKind& kind, const vector3d& to) {
    for (CEffectPrim* q : p) {
        EXPECT_TRUE(kind.presets.count(q->m_scale)) << q->m_scale;
        for (int k = 0; k < 4; ++k) {
            const EffectBand& b = q->m_band[k];
            EXPECT_EQ(b.m_on, 1);
            EXPECT_EQ(b.m_alpha, kind.alpha);
            EXPECT_EQ(b.m_height, kind.height0 + kind.heightStep * static_cast<float>(k));
            EXPECT_GE(b.m_tick, kind.firstTick);
            EXPECT_LT(b.m_tick, kind.firstTick + kind.tickSpan);
            // The small margin covers rounding, since a centre is a distance multiplied by a table
            // cosine and sine.
            EXPECT_LE(Distance(b.m_center), kind.maxDistance + 1e-3f);
            EXPECT_EQ(b.m_startAngle, 90 * k);
            EXPECT_EQ(b.m_tilt, 90);
            EXPECT_GE(b.m_radius, 0.15f);
            EXPECT_LE(b.m_radius, 0.3f + 1e-6f);
            EXPECT_EQ(b.m_to, to);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Rows, LaterKindScripts,
    ::testing::Values(
        KindRow{"794 launches two spoke primitives turning opposite ways from the facing less 90",
                794,
                3,
                135,
                {{0, 135, 2}},
                Facing30,
                [](const Prims& p, const CScriptedEffect& e) {
                    // A mismatch in the runs does not end the test, so this assertion leaves the
                    // check before p[1] is read.
                    ASSERT_EQ(p.size(), 2u);
                    const int alphas[4] = {250, 110, 80, 50};
                    for (int i = 0; i < 2; ++i)
                        for (int k = 0; k < 4; ++k) {
                            const EffectBand& b = p[i]->m_band[k];
                            // The two primitives share their other checked values; m_yaw, 0 or 1,
                            // tells the turning directions apart.
                            EXPECT_EQ(b.m_yaw, i);
                            EXPECT_EQ(b.m_alpha, alphas[k]);
                            EXPECT_EQ(b.m_tilt, 300);
                            EXPECT_GE(b.m_from.x, 0);
                            EXPECT_LE(b.m_from.x, 0.1f + 1e-6f);
                            EXPECT_EQ(b.m_radius, 20);
                            EXPECT_EQ(b.m_from.y, 20);
                            EXPECT_FLOAT_EQ(b.m_height, 0.1f);
                            EXPECT_EQ(b.m_center.y, e.m_pos.y - 10);
                        }
                    EXPECT_TRUE(!p[0]->m_textures.empty() && p[0]->m_texCount == 1);
                }},
        KindRow{"796 launches one helix band fading in",
                796,
                2,
                136,
                {{0, 136, 1}},
                nullptr,
                [](const Prims& p, const CScriptedEffect& e) {
                    const EffectBand& b = p[0]->m_band[0];
                    EXPECT_EQ(b.m_on, 1);
                    EXPECT_EQ(b.m_arc, 45);
                    EXPECT_EQ(b.m_alpha, 0);
                    EXPECT_EQ(b.m_radius, 1);
                    EXPECT_EQ(b.m_center, e.m_pos);
                    for (int k = 1; k < 4; ++k) EXPECT_EQ(p[0]->m_band[k].m_on, 0);
                }},
        KindRow{"800 raises three sets of red pillars 5 units out",
                800,
                2,
                137,
                {{0, 137, 3}},
                nullptr,
                [](const Prims& p, const CScriptedEffect&) {
                    CheckPillars(p, {150, 120, 0, 60, 40, 5, {6.0f}}, vector3d{});
                    EXPECT_NEAR(Distance(p[0]->m_band[0].m_center), 5, 1e-3f);
                }},
        KindRow{"899 raises six sets of blue pillars in the presets 4, 40 and 41",
                899,
                1,
                137,
                {{0, 137, 6}},
                nullptr,
                [](const Prims& p, const CScriptedEffect&) {
                    CheckPillars(p, {130, 30, 30, 50, 50, 16, {4.0f, 40.0f, 41.0f}}, vector3d{});
                }},
        KindRow{"718 raises three sets of faint white pillars beside its cylinders",
                718,
                1,
                137,
                {{0, 137, 3}},
                nullptr,
                [](const Prims& p, const CScriptedEffect&) {
                    CheckPillars(p, {50, 60, 20, 60, 40, 9, {5.0f}}, vector3d{});
                    // CheckPillars bounds the distance from above at 9; this adds the lower bound,
                    // so the pillars stand in a ring 6 to 9 units out.
                    for (const CEffectPrim* q : p)
                        for (const EffectBand& b : q->m_band) EXPECT_GE(Distance(b.m_center), 6 - 1e-3f);
                }},
        KindRow{"804 stands seven sets of pillars around the target point",
                804,
                1,
                137,
                {{0, 137, 7}},
                Target50East,
                [](const Prims& p, const CScriptedEffect&) {
                    CheckPillars(p, {150, 120, 0, 0, 100, 40, {4.0f, 5.0f, 6.0f, 7.0f, 8.0f}}, vector3d{50, 0, 0});
                }},
        KindRow{"804 with duration 100 strikes at frames 0, 25, 50 and 75",
                804,
                100,
                140,
                {{0, 140, 1}, {25, 140, 1}, {50, 140, 1}, {75, 140, 1}},
                Target50East,
                [](const Prims& p, const CScriptedEffect& e) {
                    for (CEffectPrim* q : p) {
                        const EffectBand& b = q->m_band[0];
                        EXPECT_EQ(q->m_texCount, 8);
                        EXPECT_EQ(b.m_radius, 30) << "no colour message";
                        // The centre is taken from the target's height and the shift below from
                        // the effect's own. Target50East gives both the same y.
                        EXPECT_EQ(b.m_center, (vector3d{e.m_offset.x, e.m_offset.y - 45, e.m_offset.z}));
                        EXPECT_GE(b.m_segDone[2], 17);
                        EXPECT_LE(b.m_segDone[2], 20);
                        EXPECT_EQ(b.m_segDone[4], 4);
                        EXPECT_EQ(b.m_seg[10], 1);
                        EXPECT_EQ(b.m_shift.y, e.m_pos.y - 10);
                        EXPECT_EQ(q->m_band[1].m_on, 0);
                    }
                }},
        KindRow{"804 sizes its strike by the colour message",
                804,
                1,
                140,
                {{0, 140, 1}},
                Colour12,
                [](const Prims& p, const CScriptedEffect&) { EXPECT_EQ(p[0]->m_band[0].m_radius, 12.5f); }},
        KindRow{"805 with duration 40 is raised to 56 and brings its bands in one by one",
                805,
                1,
                139,
                {{0, 139, 2}},
                Duration40,
                [](const Prims& p, const CScriptedEffect& e) {
                    // The raised duration is written back to the effect as well as to both
                    // primitives.
                    EXPECT_EQ(e.m_duration, 56);
                    for (const CEffectPrim* q : p) {
                        EXPECT_EQ(q->m_duration, 56);
                        EXPECT_EQ(q->m_scale, 4);
                        for (int k = 0; k < 4; ++k) {
                            EXPECT_EQ(q->m_band[k].m_alpha, 0);
                            // First ticks 0, -5, -10 and -15: a band with a negative tick starts
                            // that many ticks late.
                            EXPECT_EQ(q->m_band[k].m_tick, -5 * k);
                        }
                    }
                }},
        KindRow{"805 with a long duration starts its bands together at the two alpha bases",
                805,
                1,
                139,
                {{0, 139, 2}},
                Duration100,
                [](const Prims& p, const CScriptedEffect&) {
                    for (int k = 0; k < 4; ++k) {
                        EXPECT_EQ(p[0]->m_band[k].m_height, 20.0f - static_cast<float>(k));
                        // Gives 180, 270, 0 and 90: the wrap brings bands 2 and 3 back under 360.
                        EXPECT_EQ(p[0]->m_band[k].m_startAngle, (180 + 90 * k) % 360);
                    }
                    // Band 0 of the first primitive has its base 25 plus 135, so 160; band 3 of
                    // the second shows the other base, 45, with nothing added.
                    EXPECT_EQ(p[0]->m_band[0].m_alpha, 25 + 135);
                    EXPECT_EQ(p[1]->m_band[3].m_alpha, 45);
                }},
        KindRow{"830 launches two bubble rings, preset 4 for type 1 and none for type 0",
                830,
                1,
                144,
                {{0, 144, 2}},
                Duration40,
                [](const Prims& p, const CScriptedEffect& e) {
                    EXPECT_EQ(e.m_duration, 100);
                    EXPECT_EQ(p[0]->m_texCount, 27);
                    EXPECT_EQ(p[0]->m_scale, 4);
                    EXPECT_EQ(p[1]->m_scale, 0);
                    // m_yaw carries the type, and type 1 is launched first.
                    EXPECT_EQ(p[0]->m_band[0].m_yaw, 1);
                    EXPECT_EQ(p[1]->m_band[0].m_yaw, 0);
                    EXPECT_EQ(p[0]->m_band[1].m_height, 29);
                    EXPECT_FLOAT_EQ(p[0]->m_band[0].m_radius, 4.1f);
                }},
        KindRow{"880 launches two small sunk bubble rings, both of type 1",
                880,
                1,
                158,
                {{0, 158, 2}},
                nullptr,
                [](const Prims& p, const CScriptedEffect&) {
                    for (const CEffectPrim* q : p) {
                        EXPECT_EQ(q->m_scale, 4);
                        EXPECT_EQ(q->m_texCount, 27);
                        EXPECT_FLOAT_EQ(q->m_band[0].m_radius, 3.5f);
                        EXPECT_EQ(q->m_band[3].m_height, 27);
                    }
                }},
        KindRow{"811 stacks four frost sticks, each starting 10 ticks later",
                811,
                2,
                141,
                {{0, 141, 1}},
                nullptr,
                [](const Prims& p, const CScriptedEffect& e) {
                    for (int k = 0; k < 4; ++k) {
                        const EffectBand& b = p[0]->m_band[k];
                        EXPECT_EQ(b.m_tick, -10 * k);
                        EXPECT_EQ(b.m_radius, 20);
                        EXPECT_EQ(b.m_arc, 215);
                        EXPECT_EQ(b.m_alpha, 255);
                        // The sticks climb in steps of 10, from 30 below the effect up to its own
                        // height.
                        EXPECT_EQ(b.m_shift.y, e.m_pos.y - 30 + 10 * static_cast<float>(k));
                        EXPECT_EQ(b.m_startAngle, 0);
                        EXPECT_EQ(b.m_center.x, e.m_pos.x);
                    }
                }}),
    NameFromLabel(&KindRow::what));

TEST_F(ScriptFixture, PillarScriptsDrawInTheirStatedOrder) {
    // 800: per band the radius, first tick and angle; kind 3 has a fixed distance.
    std::srand(7);
    std::vector<int> draws;
    // Four bands with three draws each make twelve.
    for (int i = 0; i < 12; ++i) draws.push_back(std::rand());
    // Seeding again replays the recorded draws. Make comes after this, so the test also relies on
    // nothing drawing before the script does.
    std::srand(7);
    // The effect is just a host: the script is called directly and OnProcess is not, so the case
    // of id 968 does not run.
    m_effect = Make(968);
    m_effect->m_duration = 100;
    m_effect->ScriptEffect800("effect\\ring_red.tga", 3);
    // Seed 1 is the state rand starts in when nobody seeds it, so later tests do not inherit this
    // sequence.
    std::srand(1);
    ASSERT_EQ(m_effect->m_primList.size(), 1u);
    const CEffectPrim* p = m_effect->m_primList.front();
    for (int k = 0; k < 4; ++k) {
        const EffectBand& b = p->m_band[k];
        // Band k uses draws 3k, 3k + 1 and 3k + 2, so band 1 reads 3, 4 and 5. A draw added,
        // dropped or swapped in the script shifts what follows. The remainder 0 to 10 spans radii
        // from 0.15 to 0.3.
        EXPECT_FLOAT_EQ(b.m_radius, 0.15f + 0.015f * static_cast<float>(draws[3 * k] % 11)) << k;
        EXPECT_EQ(b.m_tick, 60 + draws[3 * k + 1] % 40) << k;
        EXPECT_FLOAT_EQ(b.m_center.x, 5 * g_cosTable[draws[3 * k + 2] % 360]) << k;
    }
}

TEST_F(ScriptFixture, PillarScriptsLaunchOnlyOnTheFirstFrame) {
    m_effect = Make(968);
    m_effect->m_duration = 100;
    // Set by hand because no tick runs here; the same call of ScriptEffect800 without this line
    // launches one primitive in the test above.
    m_effect->m_frame = 1;
    m_effect->ScriptEffect800("effect\\ring_red.tga", 3);
    m_effect->ScriptEffect804Pillars("effect\\ring_red.tga", 10);
    EXPECT_TRUE(m_effect->m_primList.empty());
}

}  // namespace
