// The weather, firework, light-column, waterfall, thrown-object, link, status icon and
// poison sparkle scripts: what each effect id launches on which frames, the key fields of
// its primitives, its sounds and its draws.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <iterator>
#include <string>
#include <utility>

#include "effect/scripts/script_run.h"
#include "game/game_types.h"
#include "tests/effect/script_harness.h"
#include "ui/window_mgr.h"

namespace {

using namespace tol::test;

using Prims = std::vector<CEffectPrim*>;

// The master stands at (0, 0, 100).
void Target30_40(CScriptedEffect& e) { e.m_offset = vector3d{30, -20, 140}; }
// Puts the target exactly on the master, so the distance between them is 0 and a step computed by
// dividing by it has no meaning.
void TargetAtMaster(CScriptedEffect& e) { e.m_offset = vector3d{0, 0, 100}; }
// 70 lies beyond the table of the 299 script, which the row below expects to be held at 50.
void Level70(CScriptedEffect& e) { e.m_level = 70; }
// 4000 does not fit a byte, so the icon number made from it has to be clamped to 255.
void ColourFar(CScriptedEffect& e) { e.m_color[0] = 4000.0f; }
// The fraction shows that the value is cut and not rounded: 7.9 has to arrive as 7, not 8.
void Colour7(CScriptedEffect& e) { e.m_color[0] = 7.9f; }

// Covers the ambient effects: fog, motes, fireworks, lights, columns and rings. A row runs a few
// frames past its last expected launch where the script must not launch again, such as 3 frames
// for a launch on frame 0.
class WeatherScripts : public ScriptTest {};
TEST_P(WeatherScripts, Row) { RunRow(); }

INSTANTIATE_TEST_SUITE_P(
    Rows, WeatherScripts,
    ::testing::Values(ScriptRow{"229 launches its forty fog motes on frame 0 only",
                                229,
                                3,
                                {{0, 33, 40}},
                                nullptr,
                                [](const Prims& p, const CScriptedEffect&) {
                                    for (const EffectBand& b : p[0]->m_band) {
                                        EXPECT_EQ(b.m_seg[7], 0.0f);
                                        EXPECT_EQ(b.m_arc, 45);
                                        // The start angle is random, so the check is a half-open
                                        // range of 200 values, 300 to 499.
                                        EXPECT_GE(b.m_startAngle, 300);
                                        EXPECT_LT(b.m_startAngle, 500);
                                    }
                                }},
                      ScriptRow{"698 launches eighty motes of type 8",
                                698,
                                2,
                                {{0, 33, 80}},
                                nullptr,
                                [](const Prims& p, const CScriptedEffect&) {
                                    // Looks at the last band of the last mote, so a launch that
                                    // fills in just the first motes or bands would fail.
                                    EXPECT_EQ(p[79]->m_band[3].m_segDone[2], 17);
                                    EXPECT_EQ(p[79]->m_texCount, 1);
                                }},
                      ScriptRow{"945 launches sixty-five star motes with six textures",
                                945,
                                2,
                                {{0, 33, 65}},
                                nullptr,
                                [](const Prims& p, const CScriptedEffect&) {
                                    EXPECT_EQ(p[0]->m_texCount, 6);
                                    EXPECT_EQ(p[0]->m_band[0].m_segDone[2], 23);
                                }},
                      ScriptRow{"574 throws eighty potion icons around the player",
                                574,
                                2,
                                {{0, 123, 80}},
                                [](CScriptedEffect& e) { e.m_duration = 300; },
                                [](const Prims& p, const CScriptedEffect&) {
                                    EXPECT_EQ(p[0]->m_band[2].m_segDone[2], 7);
                                    EXPECT_EQ(p[0]->m_band[2].m_startAngle, 250);
                                    EXPECT_GE(p[0]->m_band[2].m_radius, 3.0f);
                                    // The small slack covers float rounding, which can put a
                                    // radius built from fractional steps slightly above 4.
                                    EXPECT_LE(p[0]->m_band[2].m_radius, 4.0f + 1e-5f);
                                }},
                      ScriptRow{"297's rockets each wait 300 to 349 frames",
                                297,
                                1,
                                {{0, 52, 1}},
                                nullptr,
                                [](const Prims& p, const CScriptedEffect& e) {
                                    EXPECT_EQ(p[0]->m_texCount, 3);
                                    for (const EffectBand& b : p[0]->m_band) {
                                        // A negative tick is a wait that counts up to 0, so -349
                                        // to -300 means 300 to 349 frames. The bands are checked
                                        // separately because their waits may differ.
                                        EXPECT_LE(b.m_tick, -300);
                                        EXPECT_GE(b.m_tick, -349);
                                        // The rockets aim at the effect's own position.
                                        EXPECT_EQ(b.m_to, e.m_pos);
                                    }
                                }},
                      ScriptRow{"347 launches its fifty wedding lights on frame 0",
                                347,
                                3,
                                {{0, 78, 50}},
                                nullptr,
                                [](const Prims& p, const CScriptedEffect&) {
                                    // The bands are tilted by 0, 45, 90 and 135 degrees, checked
                                    // on the last of the fifty lights.
                                    for (int k = 0; k < 4; ++k) EXPECT_EQ(p[49]->m_band[k].m_tilt, 45 * k);
                                }},
                      ScriptRow{"231 raises four columns thirty frames apart",
                                231,
                                2,
                                {{0, 41, 1}},
                                nullptr,
                                [](const Prims& p, const CScriptedEffect&) {
                                    EXPECT_EQ(p[0]->m_scale, 4.0f);
                                    for (int i = 0; i < 4; ++i) {
                                        // The ticks are 0, 30, 60 and 90. They are positive here,
                                        // unlike the negative waits of the rockets.
                                        EXPECT_EQ(p[0]->m_band[i].m_tick, 30 * i);
                                        // The radii are 2, 2.5, 3 and 3.5. Halves are exact in a
                                        // float, so no tolerance is needed.
                                        EXPECT_EQ(p[0]->m_band[i].m_radius, 2.0f + 0.5f * static_cast<float>(i));
                                        EXPECT_EQ(p[0]->m_band[i].m_alpha, 50);
                                    }
                                }},
                      ScriptRow{"247 widens its columns to radius 11",
                                247,
                                1,
                                {{0, 41, 1}},
                                nullptr,
                                [](const Prims& p, const CScriptedEffect&) {
                                    // The 11 of the label belongs to the first column. With the
                                    // half-unit step of 231 the fourth one has 11 + 3 * 0.5 =
                                    // 12.5.
                                    EXPECT_EQ(p[0]->m_band[3].m_radius, 12.5f);
                                    EXPECT_EQ(p[0]->m_band[3].m_alpha, 70);
                                }},
                      ScriptRow{"259 and its scale of 7",
                                259,
                                1,
                                {{0, 41, 1}},
                                nullptr,
                                [](const Prims& p, const CScriptedEffect&) { EXPECT_EQ(p[0]->m_scale, 7.0f); }},
                      ScriptRow{"248 fills its four bands at frame 200",
                                248,
                                2,
                                {{0, 41, 1}},
                                nullptr,
                                [](const Prims& p, const CScriptedEffect&) {
                                    EXPECT_EQ(p[0]->m_scale, 5.0f);
                                    for (int i = 0; i < 4; ++i) {
                                        EXPECT_EQ(p[0]->m_band[i].m_on, 1);
                                        // The four bands share one tick, where 231 staggers them.
                                        EXPECT_EQ(p[0]->m_band[i].m_tick, 200);
                                        // The tilts fall from 83 to 80, one degree a band.
                                        EXPECT_EQ(p[0]->m_band[i].m_tilt, 83 - i);
                                    }
                                }},
                      ScriptRow{"337 launches its two rings on frame 5",
                                337,
                                8,
                                {{5, 75, 2}},
                                nullptr,
                                [](const Prims& p, const CScriptedEffect&) {
                                    EXPECT_EQ(p[0]->m_scale, 9.0f);
                                    for (int c = 0; c < 4; ++c) {
                                        // The four bands of the first ring start at 0, 90, 180 and
                                        // 270.
                                        EXPECT_EQ(p[0]->m_band[c].m_startAngle, 90 * c);
                                        // The second ring is turned by 45 degrees, so its bands
                                        // start at 45, 135, 225 and 315, midway between those of
                                        // the first.
                                        EXPECT_EQ(p[1]->m_band[c].m_startAngle, 45 + 90 * c);
                                    }
                                }},
                      ScriptRow{"834 is 337 again", 834, 6, {{5, 75, 2}}},
                      ScriptRow{
                          "590 launches its two rings on frame 15 only",
                          590,
                          20,
                          {{15, 75, 2}},
                          nullptr,
                          [](const Prims& p, const CScriptedEffect&) { EXPECT_EQ(p[1]->m_band[0].m_height, 1.5f); }},
                      ScriptRow{"444 lays its rings flat on frame 0",
                                444,
                                3,
                                {{0, 75, 2}},
                                nullptr,
                                [](const Prims& p, const CScriptedEffect&) {
                                    // A height of 0 is what makes the rings flat; the rings of
                                    // 590, of the same primitive kind, have a height of 1.5.
                                    EXPECT_EQ(p[0]->m_band[0].m_height, 0.0f);
                                    EXPECT_EQ(p[0]->m_band[0].m_segDone[0], 1);
                                }},
                      ScriptRow{"307 points its column 300 units above the master",
                                307,
                                2,
                                {{0, 66, 1}},
                                nullptr,
                                [](const Prims& p, const CScriptedEffect& e) {
                                    // The script itself writes the target point into m_offset. Up
                                    // is towards smaller y, so 300 units above the master is y -
                                    // 300, and the column also leans by 70 along x and z.
                                    EXPECT_EQ(e.m_offset, (vector3d{e.m_pos.x - 70, e.m_pos.y - 300, e.m_pos.z - 70}));
                                    EXPECT_EQ(p[0]->m_band[3].m_tick, 180);
                                    // The heights differ by band: 2 for the last one against 3 for
                                    // the second.
                                    EXPECT_EQ(p[0]->m_band[3].m_height, 2.0f);
                                    EXPECT_EQ(p[0]->m_band[1].m_height, 3.0f);
                                    // The band ends at the point the script has just stored, so
                                    // m_offset has to be set before the column is launched.
                                    EXPECT_EQ(p[0]->m_band[1].m_to, e.m_offset);
                                }},
                      ScriptRow{"324's kind 10 column is short and faint",
                                324,
                                1,
                                {{0, 66, 1}},
                                nullptr,
                                [](const Prims& p, const CScriptedEffect& e) {
                                    // The same construction as 307 with smaller numbers: 60 up and
                                    // 15 aside.
                                    EXPECT_EQ(e.m_offset, (vector3d{e.m_pos.x - 15, e.m_pos.y - 60, e.m_pos.z - 15}));
                                    EXPECT_EQ(p[0]->m_band[0].m_alpha, 25);
                                    // The kind of the label is the script's own column type, kept
                                    // in the segment. The primitive kind stays 66, the same as for
                                    // 307.
                                    EXPECT_EQ(p[0]->m_band[0].m_segDone[0], 10);
                                }},
                      ScriptRow{"825 adds its kind 13 column before the sphere",
                                825,
                                1,
                                {{0, 66, 1}, {0, 39, 1}, {0, 63, 1}},
                                nullptr,
                                [](const Prims& p, const CScriptedEffect&) {
                                    // The launches are listed in order, so p[0] is the column of
                                    // kind 66 and the two later primitives follow it.
                                    EXPECT_EQ(p[0]->m_band[2].m_height, 2.0f);
                                    EXPECT_EQ(p[0]->m_band[0].m_alpha, 30);
                                }},
                      ScriptRow{"703 adds its kind 129 funnel before the cloud",
                                703,
                                1,
                                {{0, 129, 1}, {0, 29, 1}},
                                nullptr,
                                [](const Prims& p, const CScriptedEffect& e) {
                                    // The funnel leaves its fourth band off, so a loop over the
                                    // bands has to respect m_on.
                                    EXPECT_EQ(p[0]->m_band[3].m_on, 0);
                                    EXPECT_EQ(p[0]->m_band[2].m_height, 4.0f);
                                    // The target point is straight above the master by 40, with no
                                    // lean.
                                    EXPECT_EQ(e.m_offset, (vector3d{e.m_pos.x, e.m_pos.y - 40, e.m_pos.z}));
                                }}),
    NameFromLabel(&ScriptRow::what));

// Covers the effects that pour, throw or raise something. Their setups supply a target, a level or
// a colour, because these scripts read such inputs from the effect.
class ThrownScripts : public ScriptTest {};
TEST_P(ThrownScripts, Row) { RunRow(); }

INSTANTIATE_TEST_SUITE_P(
    Rows, ThrownScripts,
    ::testing::Values(ScriptRow{"349 pours its water and forty splashes",
                                349,
                                2,
                                {{0, 79, 1}, {0, 80, 40}},
                                Colour7,
                                [](const Prims& p, const CScriptedEffect&) {
                                    for (int i = 0; i < 4; ++i) {
                                        // The radii run from 36 to 39, one unit a band.
                                        EXPECT_EQ(p[0]->m_band[i].m_radius, 36.0f + static_cast<float>(i));
                                        // The heights are 80, 67, 54 and 41, so a wider band is a
                                        // lower one.
                                        EXPECT_EQ(p[0]->m_band[i].m_height, 80.0f - 13.0f * static_cast<float>(i));
                                    }
                                    EXPECT_EQ(p[0]->m_band[0].m_seg[19], 760.0f);
                                    // The colour of 7.9 set up for this row arrives as 7.
                                    EXPECT_EQ(p[0]->m_band[0].m_segDone[2], 7);
                                    // p[0] is the waterfall, so p[1] is the first of the forty
                                    // splashes.
                                    EXPECT_EQ(p[1]->m_band[0].m_segDone[0], 2);
                                }},
                      ScriptRow{"356 is narrow, flipped and of the second set, with twenty splashes",
                                356,
                                2,
                                {{0, 79, 1}, {0, 80, 20}},
                                nullptr,
                                [](const Prims& p, const CScriptedEffect&) {
                                    // The same band of 349 has a radius of 38, which is what makes
                                    // this waterfall the narrow one.
                                    EXPECT_EQ(p[0]->m_band[2].m_radius, 20.0f);
                                    EXPECT_EQ(p[0]->m_band[0].m_segDone[0], 1);
                                    // The splashes carry their own flip and set markers, because
                                    // they are separate primitives and do not read those of the
                                    // waterfall.
                                    EXPECT_EQ(p[1]->m_band[0].m_segDone[11], 1);
                                    EXPECT_EQ(p[1]->m_band[0].m_segDone[12], 1);
                                }},
                      ScriptRow{
                          "a colour far past a byte gives the waterfall icon 255",
                          349,
                          1,
                          {{0, 79, 1}, {0, 80, 40}},
                          ColourFar,
                          [](const Prims& p, const CScriptedEffect&) { EXPECT_EQ(p[0]->m_band[0].m_segDone[2], 255); }},
                      ScriptRow{"558's waterfall is flipped and denser",
                                558,
                                2,
                                {{0, 79, 1}},
                                nullptr,
                                [](const Prims& p, const CScriptedEffect&) {
                                    EXPECT_EQ(p[0]->m_band[1].m_alpha, 120);
                                    EXPECT_EQ(p[0]->m_band[1].m_segDone[0], 1);
                                    EXPECT_EQ(p[0]->m_band[1].m_segDone[1], 1);
                                    EXPECT_EQ(p[0]->m_band[2].m_center.z, -0.5f);
                                }},
                      ScriptRow{"410 turns its quad against the camera",
                                410,
                                2,
                                {{0, 93, 1}},
                                nullptr,
                                [](const Prims& p, const CScriptedEffect&) {
                                    EXPECT_EQ(p[0]->m_band[0].m_tilt, 360);
                                    EXPECT_EQ(p[0]->m_band[0].m_radius, 50.0f);
                                    // One quad is enough for this effect, so the second band stays
                                    // off.
                                    EXPECT_EQ(p[0]->m_band[1].m_on, 0);
                                }},
                      ScriptRow{"348 adds eighty bursts to its sign",
                                348,
                                2,
                                {{0, 82, 1}, {0, 81, 80}},
                                nullptr,
                                [](const Prims& p, const CScriptedEffect&) {
                                    EXPECT_EQ(p[1]->m_texCount, 2);
                                    const float s0 = p[1]->m_band[0].m_seg[0];
                                    // The burst picks one of two variants at random, so the row
                                    // accepts either and then checks that the rest fits the pick.
                                    EXPECT_TRUE(s0 == 55.0f || s0 == 105.0f);
                                    // The values go together in pairs: 55 with 225 and 105 with
                                    // 255. A mixed pair would mean the variant was picked twice.
                                    EXPECT_EQ(p[1]->m_band[0].m_seg[2], s0 == 55.0f ? 225.0f : 255.0f);
                                }},
                      ScriptRow{"249 throws its shield over the 50 units to the target",
                                249,
                                2,
                                {{0, 42, 1}},
                                Target30_40,
                                [](const Prims& p, const CScriptedEffect& e) {
                                    // The target is 30 along x and 40 along z from the master, and
                                    // the root of 900 + 1600 is 50. The height difference of -20
                                    // is left out of this length.
                                    EXPECT_FLOAT_EQ(p[0]->m_band[0].m_height, 50.0f);
                                    // The shield covers 2 units a step, so it takes 25 steps over
                                    // 50 units. The height has to change by -20 in that time,
                                    // which is -0.8 a step.
                                    EXPECT_FLOAT_EQ(p[0]->m_band[0].m_seg[2], 2.0f / 50.0f * -20.0f);
                                    EXPECT_EQ(p[0]->m_offset, e.m_offset);
                                    EXPECT_EQ(p[0]->m_band[1].m_on, 1);
                                    // The second band is on but starts fully transparent, so m_on
                                    // alone does not tell whether something is to be seen.
                                    EXPECT_EQ(p[0]->m_band[1].m_alpha, 0);
                                }},
                      ScriptRow{"249 with the target on the master keeps its height step at 0",
                                249,
                                1,
                                {{0, 42, 1}},
                                TargetAtMaster,
                                [](const Prims& p, const CScriptedEffect&) {
                                    // The length is 0 here, so the formula of the row above would
                                    // divide by zero. The script has to leave the height step at
                                    // 0.
                                    EXPECT_EQ(p[0]->m_band[0].m_height, 0.0f);
                                    EXPECT_EQ(p[0]->m_band[0].m_seg[2], 0.0f);
                                }},
                      ScriptRow{"520 launches five shields three frames apart",
                                520,
                                16,
                                {{0, 116, 1}, {3, 116, 1}, {6, 116, 1}, {9, 116, 1}, {12, 116, 1}}},
                      ScriptRow{"365 raises its cross before the explosion",
                                365,
                                2,
                                {{0, 87, 1}, {0, 88, 1}},
                                nullptr,
                                [](const Prims& p, const CScriptedEffect&) {
                                    EXPECT_EQ(p[0]->m_band[0].m_radius, 12.0f);
                                    // The start shift is set by the variant: -115 here, -80 for
                                    // the potion of 498.
                                    EXPECT_EQ(p[0]->m_band[0].m_shift.y, -115.0f);
                                    EXPECT_EQ(p[0]->m_band[0].m_segDone[2], 7);
                                }},
                      ScriptRow{"498's potion rises from 80 below as variant 3",
                                498,
                                1,
                                {{0, 87, 1}, {0, 88, 1}},
                                nullptr,
                                [](const Prims& p, const CScriptedEffect&) {
                                    EXPECT_EQ(p[0]->m_band[0].m_shift.y, -80.0f);
                                    EXPECT_EQ(p[0]->m_band[0].m_segDone[2], 9);
                                    // The variant number has its own segment, apart from the value
                                    // of 9 beside it.
                                    EXPECT_EQ(p[0]->m_band[0].m_segDone[3], 3);
                                    EXPECT_EQ(p[0]->m_band[0].m_segDone[4], 2);
                                }},
                      ScriptRow{"930 raises three spears before the explosion",
                                930,
                                1,
                                {{0, 87, 3}, {0, 88, 1}},
                                nullptr,
                                [](const Prims& p, const CScriptedEffect&) {
                                    // The loop stops at three because p[3] is the explosion, which
                                    // is launched after the spears.
                                    for (int i = 0; i < 3; ++i) {
                                        EXPECT_EQ(p[i]->m_band[0].m_radius, 14.0f);
                                        // The shift varies from spear to spear, so it is checked
                                        // as a range from -170 to -115 with both ends allowed.
                                        EXPECT_LE(p[i]->m_band[0].m_shift.y, -115.0f);
                                        EXPECT_GE(p[i]->m_band[0].m_shift.y, -170.0f);
                                    }
                                }},
                      ScriptRow{"366 staggers five glow rings by 22 degrees",
                                366,
                                2,
                                {{0, 89, 5}},
                                nullptr,
                                [](const Prims& p, const CScriptedEffect&) {
                                    for (int i = 0; i < 5; ++i) {
                                        // The second band starts from 90, and the ring number adds
                                        // 22 a ring: 90, 112, 134, 156 and 178.
                                        EXPECT_EQ(p[i]->m_band[1].m_tilt, 90 + 22 * i);
                                        EXPECT_EQ(p[i]->m_band[1].m_tick, -24);
                                    }
                                }},
                      ScriptRow{"386 staggers twelve glow rings by 7 degrees, all at once",
                                386,
                                1,
                                {{0, 89, 12}},
                                nullptr,
                                [](const Prims& p, const CScriptedEffect&) {
                                    // The fourth band starts from 270 and the twelfth ring adds 11
                                    // * 7 = 77, which makes 347.
                                    EXPECT_EQ(p[11]->m_band[3].m_tilt, 270 + 77);
                                    // A tick of 0 means no wait, so the twelve rings start
                                    // together, where the bands of 366 begin at -24.
                                    EXPECT_EQ(p[11]->m_band[3].m_tick, 0);
                                }},
                      ScriptRow{"618 whirls a blossom each frame beside its two glow rings",
                                618,
                                3,
                                {{0, 124, 1}, {0, 89, 2}, {1, 124, 1}, {2, 124, 1}}},
                      ScriptRow{"309 sparkles once",
                                309,
                                3,
                                {{0, 58, 1}},
                                nullptr,
                                [](const Prims& p, const CScriptedEffect& e) {
                                    // The sparkle sits 12 units above the master, as smaller y is
                                    // higher.
                                    EXPECT_EQ(p[0]->m_band[0].m_center.y, e.m_pos.y - 12.0f);
                                    EXPECT_EQ(p[0]->m_band[1].m_on, 0);
                                }},
                      ScriptRow{"298 throws its bottle in 25 steps",
                                298,
                                2,
                                {{0, 53, 1}},
                                Target30_40,
                                [](const Prims& p, const CScriptedEffect&) {
                                    // The 50 units to the target divided by 25 steps give 2 units
                                    // a step.
                                    EXPECT_FLOAT_EQ(p[0]->m_band[0].m_seg[1], 2.0f);
                                    // The stored count is one more than the 25 steps. The 613 row
                                    // agrees: no distance gives no steps and a count of 1.
                                    EXPECT_EQ(p[0]->m_band[0].m_segDone[1], 26);
                                    EXPECT_EQ(p[0]->m_band[0].m_segDone[2], 8);
                                }},
                      ScriptRow{"299 with a level past the table keeps it at 50",
                                299,
                                1,
                                {{0, 53, 1}},
                                Level70,
                                [](const Prims& p, const CScriptedEffect&) {
                                    EXPECT_EQ(p[0]->m_band[0].m_segDone[2], 9);
                                    // A level of 70 is held at 50, the last value the table
                                    // allows, so the lookup cannot run past its end.
                                    EXPECT_EQ(p[0]->m_band[0].m_segDone[3], 50);
                                }},
                      ScriptRow{"613's star throws at its fixed step with no target",
                                613,
                                1,
                                {{0, 53, 1}},
                                TargetAtMaster,
                                [](const Prims& p, const CScriptedEffect&) {
                                    // With no distance there is nothing to divide by steps, so the
                                    // star shows the step of 3 that it is given in advance.
                                    EXPECT_EQ(p[0]->m_band[0].m_seg[1], 3.0f);
                                    EXPECT_EQ(p[0]->m_band[0].m_seg[2], 0.0f);
                                    EXPECT_EQ(p[0]->m_band[0].m_segDone[1], 1);
                                    EXPECT_EQ(p[0]->m_band[0].m_arc, 330);
                                }},
                      ScriptRow{"539 throws its two bottles on frames 5 and 10", 539, 12, {{5, 53, 1}, {10, 53, 1}}},
                      ScriptRow{"232 without an actor id leaves its beam dark",
                                232,
                                2,
                                {{0, 38, 1}},
                                nullptr,
                                [](const Prims& p, const CScriptedEffect&) {
                                    // The beam is launched even though it has no actor to reach.
                                    // Its band is off while the width is already set, so the
                                    // primitive exists but draws no beam.
                                    EXPECT_EQ(p[0]->m_band[0].m_on, 0);
                                    EXPECT_EQ(p[0]->m_band[0].m_height, 0.4f);
                                }},
                      ScriptRow{"395's beam is wider",
                                395,
                                1,
                                {{0, 38, 1}},
                                nullptr,
                                [](const Prims& p, const CScriptedEffect&) {
                                    // The beam of 232 has 0.4 in the same field.
                                    EXPECT_EQ(p[0]->m_band[0].m_height, 0.7f);
                                    EXPECT_EQ(p[0]->m_band[0].m_seg[4], 3.0f);
                                }},
                      ScriptRow{"493 sprays a poison particle every three frames",
                                493,
                                7,
                                {{0, 5, 1}, {3, 5, 1}, {6, 5, 1}},
                                nullptr,
                                [](const Prims& p, const CScriptedEffect&) {
                                    // The size is random from 0.2 up to but not including 0.4, so
                                    // it is checked as a range.
                                    EXPECT_GE(p[0]->m_scale, 0.2f);
                                    EXPECT_LT(p[0]->m_scale, 0.4f);
                                }}),
    NameFromLabel(&ScriptRow::what));

// The sounds the scripts play, caught at the scripts' sink.
class ScriptSoundsCaught : public ScriptFixture {
protected:
    // The base set-up comes first. The sink is shared by the whole program and the function put
    // there holds a pointer to this fixture, so the old one is saved before it is replaced;
    // otherwise a later test could call into a fixture that is gone.
    void SetUp() override {
        ScriptFixture::SetUp();
        m_restore.Save(effect::ScriptSoundSink());
        effect::ScriptSoundSink() = [this](const char* file, float, float, float) {
            // Notes the frame the effect is on at the moment of the call. A sound played while no
            // effect is held is noted as frame -1.
            m_played.emplace_back(m_effect ? m_effect->m_frame : -1, file);
        };
    }
    // Frame and file name of the sounds, in the order they were played.
    std::vector<std::pair<int, std::string>> m_played;
};

// Follows the firework sound over a long run to pin both the first delay and the period.
TEST_F(ScriptSoundsCaught, FireworksSoundOnFrame300AndEvery2002TicksAfter) {
    m_effect = Make(301);
    // Far longer than the 4400 calls below, so the effect does not run out before the third sound.
    m_effect->m_duration = 100000;
    std::vector<int> calls;
    for (int call = 0; call < 4400; ++call) {
        // The test notes the number of the call and not the effect's own frame, so the result does
        // not depend on how the script counts its frames.
        const size_t before = m_played.size();
        m_effect->OnProcess();
        if (m_played.size() != before) calls.push_back(call);
    }
    // 300 + 2002 = 2302 and 2302 + 2002 = 4304. The next sound would come at 6306, beyond the end
    // of the loop.
    EXPECT_EQ(calls, (std::vector<int>{300, 2302, 4304}));
    // This id makes sound only; no primitive may be left behind by the run.
    EXPECT_TRUE(m_effect->m_primList.empty());
}

TEST_F(ScriptSoundsCaught, PoisonSparkleSoundsOnItsSixFrames) {
    m_effect = Make(493);
    m_effect->m_duration = 100;
    // Fifty calls go past the last expected sound on frame 40, so an extra one shortly after it
    // would be caught.
    for (int f = 0; f < 50; ++f) m_effect->OnProcess();
    std::vector<int> frames;
    for (const auto& [frame, file] : m_played) {
        EXPECT_EQ(file, "effect\\assasin_enchantpoison.wav");
        frames.push_back(frame);
    }
    // The gaps are 5, 6, 7, 8 and 14 frames, so the frames come from a list and not from a fixed
    // period.
    EXPECT_EQ(frames, (std::vector<int>{0, 5, 11, 18, 26, 40}));
}

TEST_F(ScriptSoundsCaught, ShieldsSoundOnTheFirstThrowOnly) {
    m_effect = Make(520);
    m_effect->m_duration = 100;
    // Fourteen calls reach frame 13 and so take in the five throws on frames 0, 3, 6, 9 and 12.
    for (int f = 0; f < 14; ++f) m_effect->OnProcess();
    // Stops the test when nothing was played, as the next line reads the first entry.
    ASSERT_EQ(m_played.size(), 1u);
    EXPECT_EQ(m_played[0], (std::pair<int, std::string>{0, "effect\\cru_shield boomerang.wav"}));
}

// The fog of type 0 starts at once only where the player stands below its layer.
TEST_F(ScriptFixture, FogMotesWaitWhileThePlayerStandsAboveTheirLayer) {
    for (const auto& [playerY, tick] : {std::pair{-200.0f, 0}, std::pair{0.0f, 300}}) {
        // The height has to be set before the effect runs, since the tick is chosen when the motes
        // are launched.
        m_player.m_pos.y = playerY;
        m_effect = Make(229);
        m_effect->m_duration = 100;
        m_effect->OnProcess();
        // Guards the call of front() below, which is undefined on an empty list.
        ASSERT_EQ(m_effect->m_primList.size(), 40u);
        for (const EffectBand& b : m_effect->m_primList.front()->m_band) EXPECT_EQ(b.m_tick, tick) << playerY;
        // Drops the old effect before the next pass makes another, so the two never exist side by
        // side.
        m_effect.reset();
    }
}

TEST_F(ScriptFixture, TallRingOfType1LeavesItsBandsOff) {
    m_effect = Make(248);
    m_effect->m_duration = 100;
    // Calls the script function directly, because the type is its second argument and the run of
    // id 248 shows the other case, with the bands on. OnProcess is not called, so the one
    // primitive comes from this call.
    m_effect->ScriptEffect248("effect\\ring_yellow.tga", 1);
    ASSERT_EQ(m_effect->m_primList.size(), 1u);
    const CEffectPrim& p = *m_effect->m_primList.front();
    EXPECT_EQ(p.m_scale, 5.0f);
    EXPECT_EQ(p.m_texCount, 1);
    // Scale and texture are set as usual, but no band is switched on for type 1.
    for (const EffectBand& b : p.m_band) EXPECT_EQ(b.m_on, 0);
}

// The target of a link is given as an id in m_offset.y, and the player is found by the account id
// of the session.
TEST_F(ScriptFixture, LinkBeamReachesThePlayerByItsAccountId) {
    // The session is shared between tests, so its id is saved before it is changed.
    m_restore.Save(g_session.m_aid);
    g_session.m_aid = 7;
    m_player.m_pos = vector3d{5, -3, 9};
    m_effect = Make(384);
    m_effect->m_duration = 100;
    // Equal to the account id set above, so the link leads to the player and not to another actor.
    m_effect->m_offset.y = 7;
    m_effect->OnProcess();
    ASSERT_EQ(m_effect->m_primList.size(), 1u);
    const EffectBand& b = m_effect->m_primList.front()->m_band[0];
    EXPECT_EQ(b.m_on, 1);
    // The beam runs from the master to where the player stands, so m_offset is not used as a
    // position here.
    EXPECT_EQ(b.m_to, m_player.m_pos);
    EXPECT_EQ(b.m_from, m_master.m_pos);
    // The id is kept with the band as a float.
    EXPECT_EQ(b.m_seg[0], 7.0f);
}

TEST_F(ScriptFixture, LinkBeamToAnAbsentActorStaysDark) {
    m_restore.Save(g_session.m_aid);
    g_session.m_aid = 7;
    m_effect = Make(819);
    m_effect->m_duration = 100;
    // Matches neither the account id nor an actor set up by this test, so the lookup finds nobody.
    m_effect->m_offset.y = 12345;
    m_effect->OnProcess();
    ASSERT_EQ(m_effect->m_primList.size(), 1u);
    EXPECT_EQ(m_effect->m_primList.front()->m_band[0].m_on, 0);
    // The width value is filled in although the band is off: a missing actor darkens the beam but
    // does not stop the launch.
    EXPECT_EQ(m_effect->m_primList.front()->m_band[0].m_seg[4], 4.0f);
}

// The draws of the splash land in their order: the texture pick, then per record four
// drops of x, y, z and four angles each.
TEST_F(ScriptFixture, SplashDrawsItsTextureThenItsDrops) {
    // The expected values are drawn first, in the order the script has to use. Moving one of these
    // lines changes the values of those after it.
    std::srand(23);
    const int d = std::rand() % 10;
    // The ranges are -22 to 22 for x, 0 to 29 for y and -5 to 5 for z.
    const int x = std::rand() % 45 - 22;
    const int y = std::rand() % 30;
    const int z = std::rand() % 11 - 5;
    int angles[4];
    for (int& a : angles) a = std::rand() % 360;
    m_effect = Make(349);
    m_effect->m_duration = 100;
    // Seeds again after the effect is made, so that draws made while building it cannot shift the
    // sequence.
    std::srand(23);
    m_effect->ScriptEffect349Splash(0, 0);
    ASSERT_EQ(m_effect->m_primList.size(), 1u);
    const EffectBand& b = m_effect->m_primList.front()->m_band[0];
    // One texture pick in ten, the 0, gives the larger drop of radius 7; the other nine give 4.5.
    EXPECT_EQ(b.m_radius, d == 0 ? 7.0f : 4.5f);
    EXPECT_EQ(b.m_shift, (vector3d{static_cast<float>(x), static_cast<float>(y), static_cast<float>(z)}));
    for (int i = 0; i < 4; ++i) EXPECT_EQ(b.m_seg[i], static_cast<float>(angles[i]));
}

TEST_F(ScriptFixture, FlippedSplashSwapsItsDropsAcross) {
    std::srand(31);
    // This draw is the texture pick. Its value is not needed here, but it has to be taken to keep
    // in step with the script.
    std::rand();
    // The range is -11 to 11, about half the width of the plain splash.
    const int x = std::rand() % 23 - 11;
    // Stands for the height of the drop, drawn between x and z.
    std::rand();
    const int z = std::rand() % 11 - 5;
    m_effect = Make(352);
    m_effect->m_duration = 100;
    std::srand(31);
    m_effect->ScriptEffect349Splash(1, 1);
    ASSERT_EQ(m_effect->m_primList.size(), 1u);
    const EffectBand& b = m_effect->m_primList.front()->m_band[0];
    // The two draws trade places: the narrow one goes to x and the wide one to z, which turns the
    // splash by a quarter. The order of the draws themselves stays x, y, z.
    EXPECT_EQ(b.m_shift.x, static_cast<float>(z));
    EXPECT_EQ(b.m_shift.z, static_cast<float>(x));
}

// The status icon column, from the player's timed states.
class StatusIconColumn : public ScriptFixture {
protected:
    // Both the list of states and the icon order are shared by the program and are changed by
    // these tests, so both are saved.
    void SetUp() override {
        ScriptFixture::SetUp();
        m_restore.Save(g_windowMgr.m_statusEffectList, g_statusIconOrder);
    }
    // Replaces the whole list. The entries differ only in their id, and their order is the order
    // given, which matters where two states share an icon.
    void Show(std::vector<int> ids) {
        g_windowMgr.m_statusEffectList.clear();
        for (int id : ids) g_windowMgr.m_statusEffectList.push_back({id, 999999, 0});
    }
    // Sets the screen size before the first frame, because the icon positions are worked out from
    // it. The returned pointers belong to the effect's list, so they must not be used after
    // another Build or a refresh.
    std::vector<CEffectPrim*> Build(int height = 480) {
        m_renderer.SetSize(640, height);
        m_effect = Make(164);
        m_effect->OnProcess();
        return {m_effect->m_primList.begin(), m_effect->m_primList.end()};
    }
};

TEST_F(StatusIconColumn, NoTimedStatesNoIcons) {
    Show({});
    EXPECT_TRUE(Build().empty());
    // Slots without an icon hold -1, so with no states the whole table does.
    EXPECT_TRUE(std::all_of(std::begin(g_statusIconOrder), std::end(g_statusIconOrder), [](int v) { return v == -1; }));
}

TEST_F(StatusIconColumn, StatesSharingAnIconAndStatesWithoutOne) {
    // 42 and 12 share one icon; 9999 has none in any group; 250 is of group 0, 0 of group 1.
    Show({0, 42, 9999, 12, 250});
    const std::vector<CEffectPrim*> icons = Build();
    ASSERT_EQ(icons.size(), 3u);
    // The passes order the icons by group: 250 (group 0), 0 (group 1), 42 as 12 (group 3).
    EXPECT_EQ(icons[0]->TimerStateId(), 250);
    EXPECT_EQ(icons[1]->TimerStateId(), 0);
    // The icon keeps the id of the state that came first in the list, 42, while the order table
    // below notes the same icon as 12.
    EXPECT_EQ(icons[2]->TimerStateId(), 42);
    // The table is filled from the front and -1 marks the first free slot. 9999 leaves no gap in
    // it.
    EXPECT_EQ((std::vector<int>(g_statusIconOrder, g_statusIconOrder + 4)), (std::vector<int>{250, 0, 12, -1}));
    for (CEffectPrim* p : icons) {
        EXPECT_EQ(p->m_primId, 0);
        EXPECT_EQ(p->m_flags, 4u);
        EXPECT_EQ(p->UpdateMode(), 98);
        EXPECT_EQ(p->m_texCount, 2);
        // The column stands 32 pixels in from the right edge, at x = 608.
        EXPECT_EQ(p->m_masterOffset.x, 640.0f - 32.0f);
    }
    EXPECT_EQ(icons[0]->m_masterOffset.y, 185.0f);
    // The icons are 35 pixels apart: 185 + 2 * 35 = 255.
    EXPECT_EQ(icons[2]->m_masterOffset.y, 255.0f);
}

TEST_F(StatusIconColumn, ASixHundredPixelScreenHoldsTwelveIconsAColumn) {
    std::vector<int> ids;
    for (int id = 241; id <= 252; ++id) ids.push_back(id);  // twelve icons of group 0
    // The thirteenth state, one more than the column holds.
    ids.push_back(312);
    Show(ids);
    const std::vector<CEffectPrim*> icons = Build(600);
    ASSERT_EQ(icons.size(), 13u);
    // The twelfth icon stands at 185 + 11 * 35 = 570. Another one below it would be at 605, past
    // the 600 pixels of the screen.
    EXPECT_EQ(icons[11]->m_masterOffset.y, 570.0f);
    EXPECT_EQ(icons[11]->m_masterOffset.x, 608.0f);
    EXPECT_EQ(icons[12]->m_masterOffset.y, 185.0f);
    // The next column starts again at the top and 45 pixels further left, at x = 563.
    EXPECT_EQ(icons[12]->m_masterOffset.x, 608.0f - 45.0f);
}

TEST_F(StatusIconColumn, ARefreshRemovesTheIconsAndBuildsThemAgain) {
    Show({250});
    ASSERT_EQ(Build().size(), 1u);
    // Further frames without a refresh must not add the icon again.
    for (int f = 0; f < 5; ++f) m_effect->OnProcess();
    EXPECT_EQ(m_effect->m_primList.size(), 1u);
    Show({250, 251});
    // A level of 1 asks the script for a refresh. The script puts it back to 0, so one request
    // gives one rebuild.
    m_effect->m_level = 1;
    m_effect->OnProcess();
    EXPECT_EQ(m_effect->m_level, 0);
    // Two and not three: the old icon for 250 is taken away before the new pair is built.
    EXPECT_EQ(m_effect->m_primList.size(), 2u);
}

}  // namespace
