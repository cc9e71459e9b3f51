// The effect primitive: its life beside its effect, the tick gate, and the helpers the
// kinds share (alpha keys and fades, the quad emitters and their slot limit, corners
// and angles).
#include "tests/effect/effect_fixture.h"

#include <cmath>

namespace {

using namespace tol::test;

// Launches primitives from a live effect and drives them by hand through OnProcess, UpdateAlpha,
// Render or the emitters, then reads the results from their fields and from the recording world
// and renderer. Setting m_due to 0 or 1 shuts or opens the tick gate, so a test decides which
// calls count as ticks. A test that deletes a primitive itself takes it off the world's list
// first, because the teardown deals with whatever is still listed. The last two tests need no
// effect and check the angle and corner helpers alone.
class PrimTest : public EffectTest {
protected:
    void SetUp() override {
        EffectTest::SetUp();
        m_effect = Make(968);  // no script: only the primitives act
    }
    void TearDown() override {
        EffectTest::TearDown();  // the world's primitives first, then their effect
        m_effect.reset();
    }
    CEffectPrim* Launch(int id) { return m_effect->LaunchEffectPrim(id, 1, 2, 3); }
    // Gives the number of the call, counted from 1, on which OnProcess first returns false, or -1
    // if the primitive outlives limit calls.
    static int Lifetime(CEffectPrim& p, int limit) {
        for (int n = 1; n <= limit; ++n)
            if (!p.OnProcess()) return n;
        return -1;
    }
    std::unique_ptr<CScriptedEffect> m_effect;
};

TEST_F(PrimTest, LaunchListsItWithTheEffectAndTheWorld) {
    // The position is set before the launch because the launch copies it. The three launch
    // arguments land in m_offset and are not added to m_pos.
    m_effect->m_pos = vector3d{5, 6, 7};
    CEffectPrim* p = Launch(17);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(m_effect->m_primList.back(), p);
    EXPECT_EQ(m_world.m_gameObjectList.back(), p);
    EXPECT_EQ(p->m_pos, (vector3d{5, 6, 7}));
    EXPECT_EQ(p->m_offset, (vector3d{1, 2, 3}));
    EXPECT_EQ(p->m_duration, 100);
    EXPECT_FLOAT_EQ(p->m_alpha, 254);
    EXPECT_EQ(p->m_renderFlags, 1);
}

struct PrimLifeRow {
    int id;
    int duration;
    int calls;
};

// A primitive ends on the first tick whose count exceeds its duration, so a duration of 0 still
// takes one call and 100 takes 101. The limit of 500 lies above every row, so a result of -1 would
// mean the primitive failed to end.
TEST_F(PrimTest, LivesItsDurationPlusOneTick) {
    const PrimLifeRow rows[] = {{17, 0, 1}, {17, 100, 101}, {5, 3, 4}, {20, 2, 3}};
    for (const PrimLifeRow& row : rows) {
        CEffectPrim* p = Launch(row.id);
        p->m_duration = row.duration;
        EXPECT_EQ(Lifetime(*p, 500), row.calls) << row.id;
    }
}

TEST_F(PrimTest, BetweenTicksNothingAgesAndOnlyFollowersAndEveryFramePanelsMove) {
    m_due = 0;
    // In modes 98 and 99, id 0 takes the screen point plus the x and y of its offset: (40 + 1, 50
    // + 2, 0). Id 16 in mode 99 takes the effect's position plus the whole offset, (10, 11, 12),
    // while ids 23 and 161 take the bare position.
    struct Row {
        int id;
        uint8_t updateMode;
        vector3d posAfter;
    };
    // Launched at the origin with the offset (1, 2, 3); the effect then stands at (9, 9, 9)
    // and its screen point at (40, 50).
    const Row rows[] = {{5, 0, {0, 0, 0}}, {23, 0, {9, 9, 9}},     {0, 98, {41, 52, 0}}, {0, 99, {41, 52, 0}},
                        {0, 0, {0, 0, 0}}, {16, 99, {10, 11, 12}}, {16, 98, {0, 0, 0}},  {161, 0, {9, 9, 9}}};
    for (const Row& row : rows) {
        m_effect->m_pos = vector3d{};
        m_effect->m_strScreenPos[0] = m_effect->m_strScreenPos[1] = 0;
        CEffectPrim* p = Launch(row.id);
        p->UpdateMode() = row.updateMode;
        // The effect moves only after the launch, so a changed m_pos can come only from OnProcess
        // and not from the copy made at launch.
        m_effect->m_pos = vector3d{9, 9, 9};
        m_effect->m_strScreenPos[0] = 40, m_effect->m_strScreenPos[1] = 50;
        EXPECT_TRUE(p->OnProcess());
        EXPECT_EQ(p->m_frame, 0) << row.id << " mode " << int(row.updateMode);
        EXPECT_EQ(p->m_pos, row.posAfter) << row.id << " mode " << int(row.updateMode);
    }
}

TEST_F(PrimTest, EveryFramePanelsAgeOncePerTick) {
    for (const auto& [id, mode] : {std::pair{0, 98}, std::pair{0, 99}, std::pair{16, 99}}) {
        CEffectPrim* p = Launch(id);
        p->UpdateMode() = static_cast<uint8_t>(mode);
        p->m_duration = 2;
        p->m_speed = 1;
        for (int tick = 1; tick <= 2; ++tick) {
            m_due = 1;
            EXPECT_TRUE(p->OnProcess());
            m_due = 0;
            // These calls come with the gate shut: the panel stays alive, but m_frame must not
            // advance.
            for (int frame = 0; frame < 5; ++frame) EXPECT_TRUE(p->OnProcess());
            EXPECT_EQ(p->m_frame, tick) << id << " mode " << mode;
        }
        m_due = 1;
        EXPECT_FALSE(p->OnProcess()) << id << ": its third tick passes its duration of 2";
    }
}

TEST_F(PrimTest, TheEffectAndItsPrimitiveTellEachOtherTheirEnd) {
    CEffectPrim* p = Launch(17);
    // Ending by itself: the effect drops it, once.
    m_world.m_gameObjectList.remove(p);
    // Destroying the primitive is what takes it out of m_primList. It has already left the world's
    // list, so the teardown meets no dead pointer.
    delete p;
    EXPECT_TRUE(m_effect->m_primList.empty());
    // The effect going first: the primitive ends at its next pass and says nothing.
    CEffectPrim* q = Launch(17);
    m_world.m_gameObjectList.remove(q);
    // The dying effect clears m_master in its primitive, and a null master makes OnProcess return
    // false. The teardown's later reset then finds an empty pointer and does nothing.
    m_effect.reset();
    EXPECT_EQ(q->m_master, nullptr);
    EXPECT_FALSE(q->OnProcess());
    delete q;
}

// Two ticks give two boxes and bring m_frame to 2, so an illegal id still ages. Render adds
// neither a box nor a triangle.
TEST_F(PrimTest, AnIllegalIdIsReportedOnEveryTickAndDrawsNothing) {
    for (int id : {83, 170}) {
        m_boxes.boxes.clear();
        CEffectPrim* p = Launch(id);
        p->OnProcess();
        p->OnProcess();
        p->Render(g_identityMatrix);
        const std::string box = "Error: Illegal Effect PrimitiveId " + std::to_string(id);
        EXPECT_EQ(m_boxes.boxes, (std::vector<std::string>{box, box}));
        EXPECT_EQ(p->m_frame, 2);
        EXPECT_TRUE(m_renderer.m_alphaList.empty() && m_renderer.m_addList.empty());
    }
}

struct PresetRow {
    float scale;
    int16_t alpha;
    uint32_t colour;
    int32_t destBlend;
    // The expected v of the first vertex; 0 stands for the usual 1.0.
    float innerV = 0.0f;
};

// The scale picks the preset. Most rows carry the given alpha in the top byte, 200 being 0xC8, but
// scale 3.7 puts 0x50 there whatever was passed. Only the low byte of the alpha survives: 300 -
// 256 = 44, which is 0x2C.
TEST_F(PrimTest, BandQuadColourPresets) {
    const PresetRow rows[] = {
        {1.0f, 200, 0xC8FFAFAF, 2}, {5.0f, 200, 0xC8FFFFFF, 2},         {24.0f, 200, 0xC8FFFFFF, 2},
        {3.7f, 200, 0x50FFFFFF, 6}, {100.0f, 200, 0xC8FAFAFF, 6, 0.9f}, {-1.0f, 200, 0xC8FFFFFF, 2},
        {0.0f, 300, 0x2CFFFFFF, 6},
    };
    CEffectPrim* p = Launch(23);
    for (const PresetRow& row : rows) {
        p->m_scale = row.scale;
        // EmitQuad advances slot by its two triangles, so it goes back to 0 for each row to keep
        // the quad in m_polygons[0] and [1].
        int slot = 0;
        p->EmitQuad(slot, 0, row.alpha, {0, 0, 10}, {1, 0, 10}, {1, 1, 10}, {0, 1, 10}, g_identityMatrix, 0);
        EXPECT_EQ(slot, 2);
        for (int t = 0; t < 2; ++t) {
            EXPECT_EQ(p->m_polygons[t].verts[0].diffuse, row.colour) << row.scale;
            EXPECT_EQ(p->m_polygons[t].destAlphaMode, row.destBlend) << row.scale;
            EXPECT_EQ(p->m_polygons[t].srcAlphaMode, 5);
            EXPECT_EQ(p->m_polygons[t].verts[0].specular, 0xFF000000u);
        }
        EXPECT_FLOAT_EQ(p->m_polygons[0].verts[0].v, row.innerV == 0 ? 1.0f : row.innerV);
    }
}

// Segments 0 and 19 take one of 21 equal strips, from s / 21 to (s + 1) / 21. Segments 100, 101
// and 150 take fixed strips 0.1 wide instead.
TEST_F(PrimTest, BandQuadStripOfTheSegment) {
    const std::tuple<int, float, float> rows[] = {
        {0, 0, 1.0f / 21}, {19, 19.0f / 21, 20.0f / 21}, {100, 0.35f, 0.45f}, {101, 0.45f, 0.55f}, {150, 0.55f, 0.65f}};
    CEffectPrim* p = Launch(23);
    for (const auto& [segment, u0, u1] : rows) {
        int slot = 0;
        p->EmitQuad(slot, segment, 100, {0, 0, 10}, {1, 0, 10}, {1, 1, 10}, {0, 1, 10}, g_identityMatrix, 0);
        EXPECT_FLOAT_EQ(p->m_polygons[0].verts[0].u, u0) << segment;
        EXPECT_FLOAT_EQ(p->m_polygons[0].verts[1].u, u1) << segment;
    }
}

TEST_F(PrimTest, EmittersStopAtTheSlotLimit) {
    CEffectPrim* p = Launch(23);
    int slot = 0;
    // At two triangles a quad, 300 quads ask for 600 slots, more than the limit grants. Further
    // quads must leave slot and the draw list as they are, and the other two emitters below obey
    // the same limit.
    for (int n = 0; n < 300; ++n)
        p->EmitColorQuad(slot, 255, {0, 0, 10}, {1, 0, 10}, {1, 1, 10}, {0, 1, 10}, g_identityMatrix, 1, 0, 0, 255, 255,
                         255, 1, 0, 0, 1, 0);
    EXPECT_EQ(slot, CEffectPrim::kSlotLimit);
    EXPECT_EQ(m_renderer.m_alphaList.size(), static_cast<size_t>(CEffectPrim::kSlotLimit));
    p->EmitQuad(slot, 0, 1, {}, {}, {}, {}, g_identityMatrix, 0);
    p->EmitQuadAlongV(slot, 0, 1, {}, {}, {}, {}, g_identityMatrix, 0, 1, 1, 1);
    EXPECT_EQ(slot, CEffectPrim::kSlotLimit);
}

TEST_F(PrimTest, AlphaKeysJumpAndBoundTheAlpha) {
    CEffectPrim* p = Launch(23);
    // The long effect keeps the fade towards the effect's end from interfering with the keys.
    m_effect->m_duration = 100000;
    p->m_duration = 200;
    p->m_alphaKeys = 1;
    p->m_keyFrames = {40, 100};
    p->m_keyValues = {120, 0};
    p->m_keyValues2 = {200, 80};
    p->m_alphaSpeed = 1;
    std::vector<float> seen;
    // m_frame itself is the loop variable, so seen[n] is the alpha after frame n. The key at 40
    // sets 120 and each frame adds 1: 121 at frame 40, then 120 + 60 = 180 at frame 99, still
    // under that key's bound of 200. The key at 100 drops it to 0, plus 1.
    for (p->m_frame = 0; p->m_frame <= 101; ++p->m_frame) {
        p->UpdateAlpha();
        seen.push_back(p->m_alpha);
    }
    EXPECT_FLOAT_EQ(seen[39], 254) << "at the bound until the first key";
    EXPECT_FLOAT_EQ(seen[40], 121) << "the key's alpha, then this tick's step";
    EXPECT_FLOAT_EQ(seen[99], 180);
    EXPECT_FLOAT_EQ(seen[100], 1);
    EXPECT_FLOAT_EQ(seen[101], 2);
}

TEST_F(PrimTest, FadesToTheEndOfItsEffectOrOverItsLastFrames) {
    CEffectPrim* p = Launch(23);
    // The effect ends before the primitive does, so the full alpha of 254 is spread over the
    // effect's 50 frames.
    m_effect->m_duration = 50;
    p->m_duration = 100;
    p->UpdateAlpha();
    EXPECT_EQ(p->m_masterFade, 1);
    EXPECT_FLOAT_EQ(p->m_alphaSpeed, -254.0f / 50);
    const float speed = p->m_alphaSpeed;
    p->m_frame = 1;
    p->UpdateAlpha();
    EXPECT_FLOAT_EQ(p->m_alphaSpeed, speed) << "the fade starts once";

    CEffectPrim* q = Launch(23);
    // Now the effect outlasts the primitive, so the primitive's own m_fadeStart drives the fade.
    m_effect->m_duration = 1000;
    q->m_duration = 40;
    q->m_fadeStart = 30;
    for (q->m_frame = 0; q->m_frame <= 40; ++q->m_frame) q->UpdateAlpha();
    EXPECT_NEAR(q->m_alpha, 0, 1e-3);
    EXPECT_EQ(q->m_argb >> 24, 0u);
}

TEST(VectorToAngleTest, WholeDegreesFromPlusX) {
    InitTrigTables();
    // The expected angles are exact and mirror each other about 180: 91 + 269 = 360. A zero vector
    // has no direction and gives 180.
    const std::tuple<float, float, int16_t> rows[] = {{1, 0, 0}, {-1, 0, 180}, {0, 1, 91}, {0, -1, 269}, {0, 0, 180}};
    for (const auto& [x, y, angle] : rows) {
        int16_t out = -1;
        VectorToAngle(x, y, &out);
        EXPECT_EQ(out, angle) << x << "," << y;
    }
}

TEST(RotateCornersTest, AboutXThenY) {
    InitTrigTables();
    vector3d a{1, 0, 0}, b{0, 1, 0}, c{0, 0, 1}, d{};
    // The corners are changed in place. The first angle turns about the y axis: a goes from +x to
    // +z and c from +z to -x.
    CEffectPrim::RotateCorners(a, b, c, d, 90, 0);
    EXPECT_NEAR(a.x, 0, 1e-5);
    EXPECT_NEAR(a.z, 1, 1e-5);
    EXPECT_NEAR(c.x, -1, 1e-5);
    // The second angle turns about the x axis. b lay along y, so the first call left it at (0, 1,
    // 0), and it now goes to -z.
    CEffectPrim::RotateCorners(a, b, c, d, 0, 90);
    EXPECT_NEAR(b.z, -1, 1e-5);
    EXPECT_NEAR(b.y, 0, 1e-5);
}

}  // namespace
