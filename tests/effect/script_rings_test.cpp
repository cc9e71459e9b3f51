// The ring, circle and sign scripts: what each effect id launches on which frames, and
// the key fields of its primitives.
#include "tests/effect/script_harness.h"

namespace {

using namespace tol::test;

using Prims = std::vector<CEffectPrim*>;

// Setup for the first of the two 441 rows. The 40 set here is the input that the row's check
// expects to find changed to 56.
void Duration40(CScriptedEffect& e) { e.m_duration = 40; }
// Setup for the second 441 row. Only the duration differs between the two rows, so the differences
// in alpha and tick they expect come from this value alone.
void Duration100(CScriptedEffect& e) { e.m_duration = 100; }

// GoogleTest ties rows to test bodies through this class name, so the TEST_P and the
// INSTANTIATE_TEST_SUITE_P below must both name it. The class adds nothing to ScriptTest; it
// exists to give these rows a suite of their own, and the work is in the shared RunRow.
class RingScripts : public ScriptTest {};
TEST_P(RingScripts, Row) { RunRow(); }

// A row holds its label, the effect id to run, the number of frames, the expected launches as
// {frame, primitive type, count}, an optional setup for the effect and a check on the result. In
// the checks p follows launch order, across types as well as within one. Test names are built from
// the labels, and GoogleTest needs them to be unique within a suite, so a new label must not
// reduce to the same name as another.
INSTANTIATE_TEST_SUITE_P(
    Rows, RingScripts,
    ::testing::Values(ScriptRow{"343 launches twenty rings on frame 0 and none later",
                                343,
                                5,
                                {{0, 110, 20}},
                                nullptr,
                                [](const Prims& p, const CScriptedEffect&) {
                                    // The stored value is expected to be this very float, so an
                                    // exact comparison is enough. EXPECT_FLOAT_EQ, used further
                                    // down, tolerates a difference of up to 4 units in the last
                                    // place.
                                    EXPECT_EQ(p[1]->m_band[0].m_center.x, -3.51f);
                                    EXPECT_EQ(p[1]->m_band[0].m_center.y, 1234.5f);
                                    EXPECT_EQ(p[1]->m_band[0].m_segDone[20], 33);
                                    // A band is switched off through m_on, so a script that uses
                                    // fewer bands must leave the others at 0.
                                    EXPECT_EQ(p[0]->m_band[2].m_on, 0);
                                }},
                      ScriptRow{"a duration 40 aura ring is raised to 56 and starts its bands in turn",
                                441,
                                3,
                                {{0, 30, 2}},
                                Duration40,
                                [](const Prims& p, const CScriptedEffect& e) {
                                    // The raised length has to reach both the effect and its
                                    // primitive. A script that lengthened only one of them would
                                    // fail one of these two lines.
                                    EXPECT_EQ(e.m_duration, 56);
                                    EXPECT_EQ(p[0]->m_duration, 56);
                                    for (int k = 0; k < 4; ++k) {
                                        // In the staggered case the bands begin fully transparent,
                                        // whereas the duration 100 row below expects them to have
                                        // their alpha from the start.
                                        EXPECT_EQ(p[0]->m_band[k].m_alpha, 0);
                                        // A negative tick is a delay that counts up to the band's
                                        // start. The four bands get 0, -5, -10 and -15, so the
                                        // last one starts 15 ticks after the first.
                                        EXPECT_EQ(p[0]->m_band[k].m_tick, -5 * k);
                                    }
                                    EXPECT_EQ(p[0]->m_scale, 4.0f);  // type 5
                                }},
                      ScriptRow{"a duration 100 aura ring starts its bands together",
                                441,
                                1,
                                {{0, 30, 2}},
                                Duration100,
                                [](const Prims& p, const CScriptedEffect&) {
                                    for (int k = 0; k < 4; ++k) {
                                        // The alpha falls by 45 from band to band: k = 0 to 3
                                        // gives 180, 135, 90 and 45.
                                        EXPECT_EQ(p[0]->m_band[k].m_alpha, 45 + 45 * (3 - k));
                                        // Same steps with a lower base: 160, 115, 70 and 25.
                                        // Checking both rings shows that they do not share one set
                                        // of alphas.
                                        EXPECT_EQ(p[1]->m_band[k].m_alpha, 25 + 45 * (3 - k))
                                            << "the second ring 20 lower";
                                        // No band is delayed here, unlike the -5 * k of the row
                                        // above.
                                        EXPECT_EQ(p[0]->m_band[k].m_tick, 0);
                                        // The heights are 20, 19, 18 and 17. Small whole numbers
                                        // are exact in a float, so EXPECT_EQ is reliable here.
                                        EXPECT_EQ(p[0]->m_band[k].m_height, 20.0f - static_cast<float>(k));
                                    }
                                }},
                      ScriptRow{"223 with type 3 takes preset 17 and heights 25",
                                886,
                                1,
                                {{0, 31, 1}},
                                nullptr,
                                [](const Prims& p, const CScriptedEffect&) {
                                    // For these rings m_scale carries the preset number rather
                                    // than a size, so 17.0f means preset 17. Note also that the
                                    // row runs id 886; the 223 in its label is only text, so look
                                    // rows up by their second field.
                                    EXPECT_EQ(p[0]->m_scale, 17.0f);
                                    // Band 3 is the last of the four bands, so these three lines
                                    // also show that the script fills the bands through to the
                                    // end.
                                    EXPECT_EQ(p[0]->m_band[3].m_height, 25.0f);
                                    EXPECT_EQ(p[0]->m_band[3].m_tilt, 80);
                                    EXPECT_EQ(p[0]->m_band[3].m_radius, 4.0f);
                                }},
                      ScriptRow{"679 gives the flagged rings preset 7",
                                679,
                                2,
                                {{0, 23, 1}},
                                nullptr,
                                [](const Prims& p, const CScriptedEffect&) {
                                    EXPECT_EQ(p[0]->m_scale, 7.0f);
                                    // This ring uses three bands: the last is off, and band 2 is
                                    // the outermost index whose radius still matters.
                                    EXPECT_EQ(p[0]->m_band[3].m_on, 0);
                                    EXPECT_FLOAT_EQ(p[0]->m_band[2].m_radius, 4.3f);
                                }},
                      ScriptRow{"679 restarts endlessly at frame 99999998",
                                679,
                                1,
                                {{0, 23, 1}},
                                [](CScriptedEffect& e) { e.m_frame = 99999998; },
                                [](const Prims&, const CScriptedEffect& e) {
                                    // The setup puts the counter on the restart frame. The single
                                    // run sets it back to 0, launches the ring as a fresh start
                                    // would, and then advances it to 1.
                                    EXPECT_EQ(e.m_frame, 1);
                                    // The duration lies one above the restart frame, so the
                                    // counter goes back to 0 before it can reach the end, and the
                                    // effect does not expire by itself.
                                    EXPECT_EQ(e.m_duration, 99999999);
                                }},
                      ScriptRow{"939 widens four primitives over frames 0 to 3",
                                939,
                                6,
                                {{0, 169, 1}, {1, 169, 1}, {2, 169, 1}, {3, 169, 1}},
                                nullptr,
                                [](const Prims& p, const CScriptedEffect&) {
                                    // One primitive is launched per frame, so index f is also the
                                    // frame number. The expected values are 0.5, 2.5, 4.5 and 6.5,
                                    // all exact in a float. The row runs six frames, which leaves
                                    // frames 4 and 5 to show that the launches stop.
                                    for (int f = 0; f < 4; ++f) EXPECT_EQ(p[f]->m_band[0].m_from.x, 2.0f * f + 0.5f);
                                }},
                      ScriptRow{"650 launches two circles, a flash and rings in this order",
                                650,
                                3,
                                {{0, 26, 2}, {0, 28, 1}, {0, 23, 1}},
                                nullptr,
                                [](const Prims& p, const CScriptedEffect&) {
                                    // The indices follow the launch list: the two circles are p[0]
                                    // and p[1], the flash is p[2] and the ring is p[3]. Reordering
                                    // the launches in the script would make these lines read the
                                    // wrong primitive.
                                    EXPECT_EQ(p[1]->m_band[0].m_startAngle, 358);
                                    EXPECT_EQ(p[2]->m_band[1].m_tilt, 180);
                                    EXPECT_FLOAT_EQ(p[3]->m_band[0].m_radius, 12.9f);
                                }},
                      ScriptRow{"304 lifts its walls by v and copies their heights into the flags",
                                304,
                                1,
                                {{0, 57, 1}},
                                nullptr,
                                [](const Prims& p, const CScriptedEffect&) {
                                    // The heights drop by 30, 30 and then 25, so they come from a
                                    // table and not from a formula. They are kept as int because
                                    // the same number is compared once as a float and once as an
                                    // integer.
                                    constexpr int kHeights[4] = {100, 70, 40, 15};
                                    for (int k = 0; k < 4; ++k) {
                                        EXPECT_EQ(p[0]->m_band[k].m_height, static_cast<float>(kHeights[k]));
                                        // The height is stored a second time in m_segDone[1]. Both
                                        // copies are checked against the same table entry, so a
                                        // change to one without the other fails here.
                                        EXPECT_EQ(p[0]->m_band[k].m_segDone[1], kHeights[k]);
                                    }
                                }},
                      ScriptRow{"620 passes its value on as the ring preset",
                                620,
                                1,
                                {{0, 36, 1}},
                                nullptr,
                                [](const Prims& p, const CScriptedEffect&) { EXPECT_EQ(p[0]->m_scale, 14.0f); }},
                      ScriptRow{"450 draws the black cross and glow",
                                450,
                                1,
                                {{0, 34, 1}, {0, 37, 1}},
                                nullptr,
                                [](const Prims& p, const CScriptedEffect&) {
                                    // All three checks look at p[0], the type 34 primitive
                                    // launched first. The type 37 one after it is covered by its
                                    // entry in the launch list alone.
                                    EXPECT_EQ(p[0]->m_scale, 12.0f);
                                    // The cast reads the stored byte as signed. The bit pattern
                                    // 0xE9 is 233 as an unsigned byte and 233 - 256 = -23 as a
                                    // signed one, so comparing without the cast would depend on
                                    // the signedness of the element.
                                    EXPECT_EQ(static_cast<int8_t>(p[0]->m_band[1].m_segDone[1]), -23);
                                    EXPECT_EQ(p[0]->m_band[0].m_segDone[4], 1);
                                }},
                      ScriptRow{"318 kind 1 takes its own height, alpha and yaw",
                                319,
                                1,
                                {{0, 64, 1}},
                                nullptr,
                                [](const Prims& p, const CScriptedEffect&) {
                                    // The row runs id 319, which its label describes as kind 1 of
                                    // 318.
                                    EXPECT_EQ(p[0]->m_band[0].m_height, 16.0f);
                                    // The yaw is compared as stored. Code that folded it into a
                                    // smaller range would break this line even if the direction
                                    // stayed the same.
                                    EXPECT_EQ(p[0]->m_band[0].m_yaw, 1880);
                                    EXPECT_EQ(p[0]->m_band[0].m_seg[3], 1.0f);
                                }}),
    NameFromLabel(&ScriptRow::what));

// A separate suite for the circles. Labels have to be unique only within their own suite, and a
// filter on the suite name runs these rows alone.
class CircleScripts : public ScriptTest {};
TEST_P(CircleScripts, Row) { RunRow(); }

INSTANTIATE_TEST_SUITE_P(
    Rows, CircleScripts,
    ::testing::Values(ScriptRow{"687's middle circle takes preset 111 and radius 40 without a colour value",
                                687,
                                2,
                                {{0, 26, 3}},
                                nullptr,
                                [](const Prims& p, const CScriptedEffect&) {
                                    // The row launches three circles of type 26, so the middle one
                                    // is p[1].
                                    EXPECT_EQ(p[1]->m_scale, 111.0f);
                                    EXPECT_EQ(p[1]->m_band[0].m_alpha, 250);
                                    // With no setup the script falls back to a radius of 40. The
                                    // next row puts 25 into m_color[0] and expects 25 in this same
                                    // field, so the two rows together cover both branches of the
                                    // choice.
                                    EXPECT_EQ(p[1]->m_band[0].m_radius, 40.0f);
                                    EXPECT_EQ(p[1]->m_band[0].m_seg[4], 14.0f);
                                }},
                      ScriptRow{
                          "687 reads the radius from the colour value once set",
                          687,
                          1,
                          {{0, 26, 3}},
                          [](CScriptedEffect& e) { e.m_color[0] = 25; },
                          [](const Prims& p, const CScriptedEffect&) { EXPECT_EQ(p[1]->m_band[0].m_radius, 25.0f); }},
                      ScriptRow{"497 waits 16 ticks with preset 101",
                                497,
                                1,
                                {{0, 87, 1}, {0, 88, 1}},
                                nullptr,
                                [](const Prims& p, const CScriptedEffect&) {
                                    // The circle is the second launch, p[1], and its band counts
                                    // up from -16, which gives the 16 ticks of waiting.
                                    EXPECT_EQ(p[1]->m_band[0].m_tick, -16);
                                    EXPECT_EQ(p[1]->m_band[0].m_radius, 15.0f);
                                    EXPECT_EQ(p[1]->m_scale, 101.0f);
                                }},
                      ScriptRow{"326 turns its footprint by the offset's x",
                                326,
                                1,
                                {{0, 67, 1}},
                                [](CScriptedEffect& e) { e.m_offset.x = 270.0f; },
                                [](const Prims& p, const CScriptedEffect&) {
                                    // The effect's offset doubles as an angle here: the float
                                    // 270.0 put into x by the setup arrives as the integer start
                                    // angle 270.
                                    EXPECT_EQ(p[0]->m_band[0].m_startAngle, 270);
                                    EXPECT_EQ(p[0]->m_renderFlags, 1);
                                    EXPECT_EQ(p[0]->m_band[0].m_alpha, 150);
                                }},
                      ScriptRow{"881 calls its flash twice, the second wider",
                                881,
                                2,
                                {{0, 28, 2}},
                                nullptr,
                                [](const Prims& p, const CScriptedEffect&) {
                                    // Both flashes have the same type and frame, so only their
                                    // order tells them apart: p[0] has preset 17 and p[1] has
                                    // preset 18 with the wider radius.
                                    EXPECT_EQ(p[0]->m_scale, 17.0f);
                                    EXPECT_EQ(p[1]->m_scale, 18.0f);
                                    EXPECT_EQ(p[1]->m_band[1].m_radius, 24.0f);
                                }}),
    NameFromLabel(&ScriptRow::what));

// The suite for the signs and marks, driven by RunRow like the two above.
class SignScripts : public ScriptTest {};
TEST_P(SignScripts, Row) { RunRow(); }

INSTANTIATE_TEST_SUITE_P(Rows, SignScripts,
                         ::testing::Values(ScriptRow{"681 launches four marks whose radii come from the fallbacks",
                                                     681,
                                                     2,
                                                     {{0, 82, 4}},
                                                     nullptr,
                                                     [](const Prims& p, const CScriptedEffect&) {
                                                         // The entry at index i belongs to the mark launched
                                                         // as number i. The first three radii differ, so
                                                         // marks launched in another order would be noticed;
                                                         // the last two share 70.
                                                         constexpr float kRadius[4] = {120, 300, 70, 70};
                                                         for (int i = 0; i < 4; ++i)
                                                             EXPECT_FLOAT_EQ(p[i]->m_band[0].m_radius, kRadius[i]);
                                                         EXPECT_EQ(p[0]->m_band[0].m_segDone[4], 12);
                                                     }},
                                           ScriptRow{"690 loads thirteen torch textures and radius 20",
                                                     690,
                                                     1,
                                                     {{0, 128, 1}},
                                                     nullptr,
                                                     [](const Prims& p, const CScriptedEffect&) {
                                                         // The texture count belongs to the primitive as a
                                                         // whole, whereas radius and alpha are set per band.
                                                         EXPECT_EQ(p[0]->m_texCount, 13);
                                                         EXPECT_EQ(p[0]->m_band[0].m_radius, 20.0f);
                                                         EXPECT_EQ(p[0]->m_band[0].m_alpha, 130);
                                                     }},
                                           ScriptRow{"710 launches three marks and the particle cloud",
                                                     710,
                                                     1,
                                                     {{0, 82, 3}, {0, 29, 1}},
                                                     nullptr,
                                                     [](const Prims& p, const CScriptedEffect&) {
                                                         // The three marks take p[0] to p[2], so the particle
                                                         // cloud launched after them is p[3].
                                                         EXPECT_EQ(p[3]->m_band[0].m_segDone[0], 15);
                                                         EXPECT_EQ(p[3]->m_band[0].m_segDone[5], 5);
                                                     }},
                                           ScriptRow{"277 kind 4 switches only bands 0 and 1 on",
                                                     294,
                                                     1,
                                                     {{0, 48, 1}},
                                                     nullptr,
                                                     [](const Prims& p, const CScriptedEffect&) {
                                                         // Band 1 on and band 2 off pins the boundary between
                                                         // the used and the unused bands. The id that runs is
                                                         // 294, not the 277 of the label.
                                                         EXPECT_EQ(p[0]->m_band[1].m_on, 1);
                                                         EXPECT_EQ(p[0]->m_band[2].m_on, 0);
                                                         EXPECT_EQ(p[0]->m_band[0].m_shift.x, 6.0f);
                                                     }},
                                           ScriptRow{"348 holds its sign 30 units over the effect for kind 1",
                                                     523,
                                                     1,
                                                     {{0, 82, 1}},
                                                     nullptr,
                                                     [](const Prims& p, const CScriptedEffect& e) {
                                                         // Height above the effect is a smaller y, hence the
                                                         // minus. The expectation is relative to the effect's
                                                         // own position, so it does not depend on where the
                                                         // harness places it.
                                                         EXPECT_EQ(p[0]->m_band[0].m_shift.y, e.m_pos.y - 30);
                                                         EXPECT_EQ(p[0]->m_band[0].m_arc, 120);
                                                     }}),
                         NameFromLabel(&ScriptRow::what));

}  // namespace
