// The wave wall (832, 943), water wall (821), spark orb (833) and orbit launcher (849,
// 931) scripts.
#include <cstdlib>

#include "tests/effect/prim_kind_fixture.h"
#include "tests/effect/script_harness.h"

namespace {

using namespace tol::test;
using Prims = std::vector<CEffectPrim*>;

// Runs the table below, one test per row. A row names the effect id, the number of frames to run,
// the expected launches as frame, primitive kind and count, an optional setup and an optional
// check of the launched primitives.
class WaterScripts : public ScriptTest {};
TEST_P(WaterScripts, Row) { RunRow(); }

// Shared by the 832 and 943 rows, so both ids are held to the same geometry and their own checks
// cover just the colour.
void WaveWallsFaceAwayFromTarget(const Prims& p, const CScriptedEffect&) {
    for (int k = 0; k < 4; ++k) {
        const EffectBand& b = p[0]->m_band[k];
        EXPECT_EQ(b.m_on, 1);
        // The walls start one after another: the ticks are 0, -8, -16 and -24, so the fourth lags
        // the first by 24 frames.
        EXPECT_EQ(b.m_tick, -8 * k);
        // An arc of 315 degrees leaves a gap of 45. Counted on from 195 it ends at 510, which is
        // 150, so the gap runs from 150 to 195 and lies roughly opposite 0.
        EXPECT_EQ(b.m_startAngle, 195) << "the gap turned away from a target along +x";
        EXPECT_EQ(b.m_arc, 315);
        EXPECT_EQ(b.m_tilt, 70 - 5 * k);
        // The radii are 3.0, 2.9, 2.8 and 2.7. A tenth has no exact float form, hence the tolerant
        // compare.
        EXPECT_FLOAT_EQ(b.m_radius, 3.0f - 0.1f * static_cast<float>(k));
        EXPECT_EQ(b.m_height, 30.0f);
    }
    EXPECT_EQ(p[0]->m_texCount, 13);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, WaterScripts,
    ::testing::Values(ScriptRow{"832 rolls four white walls toward its target",
                                832,
                                2,
                                {{0, 146, 1}},
                                [](CScriptedEffect& e) {
                                    // The z equals the master's 100, so the direction to the
                                    // target is purely +x and the start angle of 195 is a fixed
                                    // value.
                                    e.m_offset = vector3d{10, 0, 100};
                                },
                                [](const Prims& p, const CScriptedEffect& e) {
                                    WaveWallsFaceAwayFromTarget(p, e);
                                    // m_to.x is no position in this script. It is the value that
                                    // tells the two rows apart: 0 here, 7 for the green walls of
                                    // 943.
                                    for (const EffectBand& b : p[0]->m_band) EXPECT_EQ(b.m_to.x, 0.0f);
                                }},
                      ScriptRow{"943 paints the same walls green",
                                943,
                                2,
                                {{0, 146, 1}},
                                [](CScriptedEffect& e) {
                                    e.m_offset = vector3d{10, 0, 100};
                                },
                                [](const Prims& p, const CScriptedEffect& e) {
                                    WaveWallsFaceAwayFromTarget(p, e);
                                    for (const EffectBand& b : p[0]->m_band) EXPECT_EQ(b.m_to.x, 7.0f);
                                }},
                      ScriptRow{"821 without a colour raises a wall 40 wide along x",
                                821,
                                2,
                                {{0, 142, 1}},
                                nullptr,
                                [](const Prims& p, const CScriptedEffect&) {
                                    const EffectBand& b = p[0]->m_band[0];
                                    EXPECT_EQ(b.m_radius, 40.0f);
                                    EXPECT_EQ(b.m_startAngle, 0);
                                    EXPECT_EQ(b.m_alpha, 230);
                                    EXPECT_EQ(p[0]->m_band[1].m_on, 0);
                                    EXPECT_EQ(p[0]->m_texCount, 117);
                                }},
                      ScriptRow{"821 keeps 40 for a size below 20 and 0 for an angle past a turn",
                                821,
                                1,
                                {{0, 142, 1}},
                                [](CScriptedEffect& e) { e.m_color[0] = 15, e.m_color[1] = 400; },
                                [](const Prims& p, const CScriptedEffect&) {
                                    EXPECT_EQ(p[0]->m_band[0].m_radius, 40.0f);
                                    // 400 is not wrapped to 40. An angle beyond a full turn is
                                    // dropped and the wall faces 0.
                                    EXPECT_EQ(p[0]->m_band[0].m_startAngle, 0);
                                }},
                      ScriptRow{"821 takes its size and faces 0 for a negative angle",
                                821,
                                1,
                                {{0, 142, 1}},
                                [](CScriptedEffect& e) { e.m_color[0] = 25, e.m_color[1] = -30; },
                                [](const Prims& p, const CScriptedEffect&) {
                                    // 25 is not below the limit of 20, so it replaces the default
                                    // of 40.
                                    EXPECT_EQ(p[0]->m_band[0].m_radius, 25.0f);
                                    // -30 gives 0 as well, not the equivalent 330.
                                    EXPECT_EQ(p[0]->m_band[0].m_startAngle, 0);
                                }},
                      ScriptRow{"833 with offset 3 sets three orbs a third of a turn apart",
                                833,
                                2,
                                {{0, 145, 3}},
                                [](CScriptedEffect& e) { e.m_offset.x = 3; },
                                [](const Prims& p, const CScriptedEffect&) {
                                    // The spacing is 360 divided by the offset, here 360 / 3 = 120
                                    // degrees.
                                    const float orbit[3] = {0, 120, 240};
                                    for (int i = 0; i < 3; ++i) {
                                        EXPECT_FLOAT_EQ(p[i]->m_band[0].m_seg[6], orbit[i]);
                                        EXPECT_EQ(p[i]->m_band[0].m_seg[7], -15.0f);
                                        EXPECT_EQ(p[i]->m_texCount, 2);
                                        // Within an orb the four bands start 20 frames apart, at
                                        // ticks 0, -20, -40 and -60.
                                        for (int k = 0; k < 4; ++k) EXPECT_EQ(p[i]->m_band[k].m_tick, -20 * k);
                                    }
                                }},
                      ScriptRow{"833 with offset 8 stops at five orbs spaced by the offset",
                                833,
                                1,
                                {{0, 145, 5}},
                                [](CScriptedEffect& e) { e.m_offset.x = 8; },
                                [](const Prims& p, const CScriptedEffect&) {
                                    // The step comes from the offset as given, 360 / 8 = 45, and
                                    // not from the capped count, which would give 72. The five
                                    // orbs stand at 0, 45, 90, 135 and 180, leaving the rest of
                                    // the circle empty.
                                    for (int i = 0; i < 5; ++i) EXPECT_FLOAT_EQ(p[i]->m_band[0].m_seg[6], 45.0f * i);
                                }},
                      ScriptRow{
                          "833 with offset 0.5 sets none", 833, 2, {}, [](CScriptedEffect& e) { e.m_offset.x = 0.5f; }},
                      ScriptRow{"849 hands its launcher the actor id of the offset",
                                849,
                                2,
                                {{0, 151, 1}},
                                [](CScriptedEffect& e) { e.m_offset.y = 4242; },
                                [](const Prims& p, const CScriptedEffect&) {
                                    const EffectBand& b = p[0]->m_band[0];
                                    // The id travels as a float in m_offset.y and stays one in the
                                    // segment. Whole numbers this small are exact in a float, so
                                    // an exact compare holds.
                                    EXPECT_EQ(b.m_seg[10], 4242.0f);
                                    EXPECT_EQ(b.m_segDone[0], 0);
                                    EXPECT_EQ(b.m_from.x, 5.0f);
                                    EXPECT_EQ(b.m_radius, 2.5f);
                                    EXPECT_EQ(p[0]->m_texCount, 1);
                                }},
                      ScriptRow{"931 makes two launchers, code 2 before code 1",
                                931,
                                2,
                                {{0, 151, 2}},
                                nullptr,
                                [](const Prims& p, const CScriptedEffect&) {
                                    // The primitives come in launch order, so swapping the two
                                    // launches in the script would fail here although the count of
                                    // two still matched.
                                    EXPECT_EQ(p[0]->m_band[0].m_segDone[0], 2);
                                    EXPECT_EQ(p[1]->m_band[0].m_segDone[0], 1);
                                }}),
    NameFromLabel(&ScriptRow::what));

// Pins the order of the random draws, which the rows above cannot see because they check fixed
// values.
class OrbScriptReplay : public ScriptFixture {};

TEST_F(OrbScriptReplay, EachOrbDrawsItsAnglesThenItsSparks) {
    RandReplay replay(23);
    std::vector<LaunchRun> runs;
    // An offset of 2 asks for two orbs. The launch list stays empty because the size is asserted
    // below.
    const Prims p = Run(ScriptRow{"833", 833, 1, {}, [](CScriptedEffect& e) { e.m_offset.x = 2; }}, runs);
    ASSERT_EQ(p.size(), 2u);
    // Seeding again with 23 restarts the sequence, so the draws below repeat the ones the script
    // made. An added, dropped or moved draw in the script shifts the values after it.
    std::srand(23);
    for (const CEffectPrim* orb : p) {
        // The macro evaluates its arguments once, so one pass takes exactly one number from the
        // sequence.
        for (int s = 0; s < 6; ++s) EXPECT_EQ(orb->m_band[0].m_seg[s], float(std::rand() % 360)) << s;
        // Segments 6 and 7 are passed over because they hold the orbit angle and the fixed -15,
        // which take no draw.
        EXPECT_EQ(orb->m_band[0].m_seg[8], float(std::rand() % 360));
        for (const EffectBand& spark : orb->m_band) {
            // The arc is drawn before the start angle. Two separate statements keep that order;
            // inside one call the order of evaluation would be open.
            EXPECT_EQ(spark.m_arc, std::rand() % 360);
            EXPECT_EQ(spark.m_startAngle, std::rand() % 360);
        }
    }
}

}  // namespace
