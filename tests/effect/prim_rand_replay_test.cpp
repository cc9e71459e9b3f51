// Each kind that draws rand draws in its own order: a row seeds rand, works out from
// the same sequence what the kind must make of it, seeds again and runs the kind.
#include <functional>

#include "tests/effect/prim_kind_fixture.h"

namespace {

using namespace tol::test;

class RandReplayTest : public PrimKindTest {};

struct ReplayRow {
    const char* name;
    int id;
    std::function<void(CEffectPrim&)> setUp;
    // From the replayed sequence: what the kind's state must be after one tick (and one
    // frame drawn).
    std::function<void(CEffectPrim&)> check;
};

TEST_F(RandReplayTest, KindsDrawInTheirOrder) {
    const ReplayRow rows[] = {
        {"scatter sprite: its direction", 45,
         [](CEffectPrim& p) {
             p.m_band[0].m_on = 1;
             p.m_offset = p.m_pos + vector3d{10, 0, 0};  // direction 0
         },
         [](CEffectPrim& p) {
             const int spread = std::rand() % 60 - 30;
             EXPECT_EQ(p.m_band[0].m_startAngle, (spread + 360) % 360);
         }},
        {"burst sprite: its direction", 59, [](CEffectPrim& p) { p.m_band[0].m_on = 1; },
         [](CEffectPrim& p) { EXPECT_EQ(p.m_band[0].m_startAngle, std::rand() % 360); }},
        {"orbit glow: its pulse", 32, [](CEffectPrim& p) { p.m_band[0].m_on = 1; },
         [](CEffectPrim& p) {
             // the three wandering angles (all at 0, going down) draw nothing
             EXPECT_FLOAT_EQ(p.m_band[0].m_seg[8], float(std::rand() % 5 + 5));
         }},
        {"falling motes: a new place", 29,
         [](CEffectPrim& p) {
             EffectBand& b = p.m_band[0];
             b.m_on = 1, b.m_segDone[0] = 16, b.m_height = 1;
             for (vector3d* q : {&b.m_shift, &b.m_center, &b.m_to, &b.m_from}) *q = vector3d{0, 1, 0};
         },
         [](CEffectPrim& p) {
             const EffectBand& b = p.m_band[0];
             for (const vector3d* q : {&b.m_shift, &b.m_center, &b.m_to, &b.m_from})
                 EXPECT_TRUE(Near(*q, vector3d{float(std::rand() % 35 - 17), -39, 0}));
         }},
        {"rising motes of mode 11: x, then z, then the depth", 29,
         [](CEffectPrim& p) {
             EffectBand& b = p.m_band[0];
             b.m_on = 1, b.m_segDone[0] = 11, b.m_height = 1;
             for (vector3d* q : {&b.m_shift, &b.m_center, &b.m_to, &b.m_from}) *q = vector3d{0, 5, 0};
             b.m_shift.y = -60;
         },
         [](CEffectPrim& p) {
             const float x = float(std::rand() % 15 - 8), z = float(std::rand() % 15 - 8);
             const float y = float(std::rand() % 100) - 1;
             EXPECT_TRUE(Near(p.m_band[0].m_shift, vector3d{x, y, z}));
         }},
        {"wandering light: a place away on either side", 33,
         [](CEffectPrim& p) {
             EffectBand& b = p.m_band[0];
             b.m_on = 1, b.m_seg[7] = 1, b.m_startAngle = -5, b.m_alpha = -3;  // fades below 1 at once
         },
         [](CEffectPrim& p) {
             float x = float(std::rand() % 200 + 25);
             if (std::rand() % 2 == 0) x = -x;
             float z = float(std::rand() % 200 + 25);
             if (std::rand() % 2 == 0) z = -z;
             // then the drift of the wandering angles (still 0: sine 0)
             EXPECT_NEAR(p.m_band[0].m_center.x, p.m_pos.x + x, 1e-3);
             EXPECT_NEAR(p.m_band[0].m_center.z, p.m_pos.z + z, 1e-3);
             EXPECT_EQ(p.m_band[0].m_tick, 0);
         }},
        {"snowflake: starts again within a square above its master", 40,
         [](CEffectPrim& p) {
             EffectBand& b = p.m_band[0];
             b.m_on = 1, b.m_height = 1, b.m_seg[1] = 0, b.m_seg[3] = 0;
             b.m_shift = p.m_pos;  // one step down takes it below its master
         },
         [](CEffectPrim& p) {
             const float x = float(std::rand() % 300 - 150), z = float(std::rand() % 300 - 150);
             EXPECT_TRUE(Near(p.m_band[0].m_shift, p.m_master->m_pos + vector3d{x, -200, z}));
         }},
        {"pyramid in draw mode 3: red before green", 9, [](CEffectPrim& p) { p.m_band[0].m_segDone[0] = 3; },
         [](CEffectPrim& p) {
             const uint32_t red = 40 + std::rand() % 11, green = 40 + std::rand() % 11;
             EXPECT_EQ(p.m_argb, 0xFF0000FFu | red << 16 | green << 8);
             EXPECT_EQ(p.m_polygons[0].destAlphaMode, 2);
         }},
    };
    for (const ReplayRow& row : rows) {
        SCOPED_TRACE(row.name);
        CEffectPrim* p = Launch(row.id);
        row.setUp(*p);
        RandReplay replay(17);
        p->OnProcess();
        p->Render(g_identityMatrix);
        TakeTriangles();
        std::srand(17);
        row.check(*p);
    }
}

}  // namespace
