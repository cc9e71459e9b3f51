// The pulsing twin squares (161) that effect 831 launches beside its rings.
#include "tests/effect/band_kind_fixture.h"

namespace {

using namespace tol::test;

class PulsingSquaresTest : public BandFamilyTest {
protected:
    void SetUp() override {
        BandFamilyTest::SetUp();
        m_effect->m_pos = vector3d{0, 0, 200};
    }
};

// The two bands start 180 degrees apart and take the same step each tick, which is what keeps them
// in opposite phase.
TEST_F(PulsingSquaresTest, TwoBlueSquaresPulseInOppositePhaseAndFadeAtTheEnd) {
    CEffectPrim* p = Launch(161);
    p->m_duration = 100;
    p->m_scale = 18;
    for (int k = 0; k < 2; ++k) {
        EffectBand& b = p->m_band[k];
        b.m_on = 1, b.m_radius = 24, b.m_alpha = 200, b.m_seg[0] = -1;
        b.m_tilt = static_cast<int16_t>(k == 0 ? 0 : 180);
    }
    p->m_band[1].m_on = 0;  // stepped all the same
    struct Row {
        int ticks;  // total so far
        int16_t tilt0, tilt1;
        int16_t alpha;
    };
    // Tilt gains 3 a tick and wraps at 360: after 60 ticks band 1 is at 180 + 180 = 360, stored as
    // 0. With a duration of 100, alpha holds at 200 through tick 75 and then loses 8 a tick: 200 -
    // 15 * 8 = 80 at tick 90.
    const Row rows[] = {{1, 3, 183, 200}, {60, 180, 0, 200}, {75, 225, 45, 200}, {76, 228, 48, 192}, {90, 270, 90, 80}};
    int done = 0;
    for (const Row& row : rows) {
        Ticks(*p, row.ticks - done);
        done = row.ticks;
        EXPECT_EQ(p->m_band[0].m_tilt, row.tilt0) << row.ticks;
        EXPECT_EQ(p->m_band[1].m_tilt, row.tilt1) << row.ticks;
        EXPECT_EQ(p->m_band[0].m_alpha, row.alpha) << row.ticks;
        EXPECT_EQ(p->m_band[1].m_alpha, row.alpha) << row.ticks;
    }
    EXPECT_EQ(p->m_pos, m_effect->m_pos);
    // Band 1 goes back on before the draw, because the frame count expects one quad from each
    // square.
    p->m_band[1].m_on = 1;
    EXPECT_EQ(Frame(*p), 2);
    EXPECT_EQ(Rgb(*p, 0), 0x2323FFu);
    EXPECT_EQ(DestBlend(*p, 0), 2) << "additive";
}

}  // namespace
