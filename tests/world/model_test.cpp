// Placed models: binding, key tracks, boxes, animation, volume boxes, lighting and the
// records a draw submits.
#include "tests/world/world_fixture.h"

#include "render/texture.h"
#include "world/ground.h"
#include "world/model.h"

namespace {

using namespace tol::test;
using tol::tools::MakeFace;

C3dFace Face(uint16_t a, uint16_t b, uint16_t c, uint16_t slot = 0, int32_t twoSide = 0) {
    return MakeFace({a, b, c}, {0, 1, 2}, slot, 0, twoSide);
}

matrix Mul(const matrix& a, const matrix& b) {
    matrix out;
    MatrixMultiply(&out, &a, &b);
    return out;
}

bool MatrixNear(const matrix& a, const matrix& b) {
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 3; ++c)
            if (std::fabs(a.m[r][c] - b.m[r][c]) > 1e-4f) return false;
    return true;
}

class ModelTest : public WorldTest {
protected:
    // A placed instance of a model, bound and lit (no ground).
    std::unique_ptr<C3dModelInstance> Place(const C3dModelRes& model, const vector3d& pos,
                                            const vector3d& scale = {1, 1, 1}, const vector3d& rot = {}) {
        auto inst = std::make_unique<C3dModelInstance>();
        inst->CopyModelRecords(&model);
        inst->SetPosition(pos);
        inst->SetRotation(rot);
        inst->SetScale(scale);
        inst->AssignModel(&model);
        inst->UpdateLighting(vector3d{0, 1, 0}, vector3d{1, 1, 1}, vector3d{0, 0, 0}, nullptr);
        return inst;
    }
};

TEST_F(ModelTest, NodeWithoutKeysShowsItsRestTransformAtEveryFrame) {
    tol::tools::RsmNode node = MeshNode("n", {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {Face(0, 1, 2)});
    node.pos = {1, 2, 3};
    node.rotAxis = {0, 0, 1};
    node.rotAngle = kPi / 2;
    node.scale = {2, 3, 4};
    auto model = ReadModel(OneNodeModel(node));
    ASSERT_TRUE(model);
    C3dModelInstance inst;
    inst.AssignModel(model.get());
    ASSERT_TRUE(inst.m_root);
    EXPECT_EQ(inst.m_root->m_scaleTrack.Keys().size(), 1u);
    matrix s, r, t;
    s.MakeScale(2, 3, 4);
    r.MakeRotationAxis({0, 0, 1}, kPi / 2);
    t.MakeTranslation(1, 2, 3);
    const matrix rest = Mul(Mul(s, r), t);
    for (int frame : {0, 50, 1000}) {
        inst.SetFrame(frame);
        EXPECT_TRUE(MatrixNear(inst.m_root->m_matrix, rest)) << frame;
    }
}

TEST_F(ModelTest, BoundsCentreTheModelAndPutItsBaseAtThePosition) {
    // x from -4 to 6, y from 2 to 10, z from -1 to 3.
    auto model = ReadModel(OneNodeModel(MeshNode("n", {{-4, 2, -1}, {6, 10, 3}, {0, 5, 0}}, {Face(0, 1, 2)})));
    ASSERT_TRUE(model);
    auto inst = Place(*model, {100, 50, -20}, {2, -1, 1});
    EXPECT_TRUE(Near(inst->m_centerOffset, {-1, -10, -1}));
    // The base (largest y) lands at the instance's y; the mirrored y scale turns the box over.
    EXPECT_FLOAT_EQ(inst->m_worldMin.y, 50.0f);
    EXPECT_FLOAT_EQ(inst->m_worldMax.y, 58.0f);
    EXPECT_FLOAT_EQ(inst->m_worldMin.x, 90.0f);
    EXPECT_FLOAT_EQ(inst->m_worldMax.x, 110.0f);
    EXPECT_FLOAT_EQ(inst->m_obb.extent[0], 10.0f);
    EXPECT_FLOAT_EQ(inst->m_obb.extent[1], 4.0f);
    EXPECT_FLOAT_EQ(inst->m_obb.extent[2], 2.0f);
    EXPECT_TRUE(Near(inst->m_obb.center, {100, 54, -20}));
    EXPECT_TRUE(Near(inst->m_obb.axis[1], {0, -1, 0}));
    // Corner 7 is the model box's maximum corner.
    EXPECT_TRUE(Near(inst->m_corners[7], {110, 50, -18}));
}

struct AnimCase {
    const char* label;
    int32_t type;
    int32_t length;
    float speedValue;  // given to SetAnimSpeed
    int32_t startFrame;
    std::vector<int32_t> frames;  // after each step
};

void PrintTo(const AnimCase& c, std::ostream* os) { *os << c.label; }

class AnimationTest : public ModelTest, public ::testing::WithParamInterface<AnimCase> {};

TEST_P(AnimationTest, StepsAsItsTypeSays) {
    const AnimCase& c = GetParam();
    tol::tools::RsmFile file = OneNodeModel(MeshNode("n", {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {Face(0, 1, 2)}));
    file.animLen = c.length;
    auto model = ReadModel(file);
    ASSERT_TRUE(model);
    C3dModelInstance inst;
    inst.AssignModel(model.get());
    inst.m_animType = c.type;
    inst.SetAnimSpeed(c.speedValue);
    inst.m_frame = c.startFrame;
    for (int32_t expected : c.frames) {
        inst.m_dirty = 0;
        inst.AdvanceAnimation();
        EXPECT_EQ(inst.m_frame, expected);
    }
}

INSTANTIATE_TEST_SUITE_P(Types, AnimationTest,
                         ::testing::Values(AnimCase{"LoopWraps", 2, 120, 1.5f, 0, {50, 100, 30, 80}},
                                           AnimCase{"OnceHoldsBelowTheLength", 1, 120, 1.5f, 10, {60, 110, 110, 110}},
                                           AnimCase{"LoopOfLengthZeroStaysAtZero", 2, 0, 1.5f, 0, {0, 0}},
                                           AnimCase{"OtherTypeDoesNothing", 0, 100, 1.5f, 7, {7, 7}}),
                         [](const ::testing::TestParamInfo<AnimCase>& i) { return std::string(i.param.label); });

TEST_F(ModelTest, SettersMarkTheMatrixAndDivideTheSpeed) {
    C3dModelInstance inst;
    inst.m_dirty = 0;
    inst.SetPosition({1, 2, 3});
    EXPECT_EQ(inst.m_dirty, 1);
    inst.m_dirty = 0;
    inst.SetRotation({0, 90, 0});
    EXPECT_EQ(inst.m_dirty, 1);
    inst.m_dirty = 0;
    inst.SetScale({1, 1, 2});
    EXPECT_EQ(inst.m_dirty, 1);
    inst.SetAnimSpeed(1.5f);
    EXPECT_FLOAT_EQ(inst.m_animSpeed, 0.5f);
    inst.SetAnimSpeed(0.0f);
    EXPECT_EQ(inst.m_animSpeed, 0.0f);
}

// ---- Volume boxes ----------------------------------------------------------------

class VolumeTest : public ModelTest {
protected:
    // A model whose base sits at y 0: its vertices span y -10..0, x and z -10..10.
    std::unique_ptr<C3dModelInstance> BoxModel(int32_t flag, const vector3d& scale = {1, 1, 1},
                                               const vector3d& size = {4, 2, 3}) {
        tol::tools::RsmFile file =
            OneNodeModel(MeshNode("n", {{-10, -10, -10}, {10, 0, 10}, {0, -5, 0}}, {Face(0, 1, 2)}));
        C3dVolumeBox box;
        box.m_size = size;
        box.m_pos = {2, -5, 0};
        box.m_flag = flag;
        file.volumeBoxes = {box};
        m_model = ReadModel(file);
        return Place(*m_model, {0, 0, 0}, scale);
    }
    // Before the textures the model holds go with the device.
    void TearDown() override {
        m_model.reset();
        ModelTest::TearDown();
    }
    std::unique_ptr<C3dModelRes> m_model;
};

TEST_F(VolumeTest, PointOnAFaceIsInside) {
    auto inst = BoxModel(1);
    EXPECT_TRUE(inst->IsInsideVolume({6, -5, 0}));  // x face at 2 + 4
    EXPECT_TRUE(inst->IsInsideVolume({2, -7, 3}));  // a corner
    EXPECT_FALSE(inst->IsInsideVolume({6.01f, -5, 0}));
}

// A box far wider than any integer: the point still leaves by the nearer side.
TEST_F(VolumeTest, PushOutOfABoxWiderThanAnyInteger) {
    auto wide = BoxModel(0, {1, 1, 1}, {1e35f, 2, 3});
    vector3d p{2, -5, 0};  // 6 from the z faces, 1e35 from the x faces
    wide->PushOutOfVolume(p);
    EXPECT_TRUE(Near(p, {2, -5, 6.5f})) << p.x << ", " << p.y << ", " << p.z;
}

TEST_F(VolumeTest, PushOutGoesThroughTheNearerSideOrOntoTheTop) {
    // A box without the top flag is read 3 wider in x and z: 7 x 2 x 6.
    auto side = BoxModel(0);
    vector3d p{2 + 6.7f, -5, 0};  // 0.3 from the +x face, 6 from the z faces
    side->PushOutOfVolume(p);
    EXPECT_TRUE(Near(p, {2 + 7.5f, -5, 0}));
    vector3d outside{50, 0, 50};
    side->PushOutOfVolume(outside);
    EXPECT_TRUE(Near(outside, {50, 0, 50}));

    auto top = BoxModel(1);
    vector3d q{3, -5.5f, 1};
    top->PushOutOfVolume(q);
    EXPECT_TRUE(Near(q, {3, -7.5f, 1}));  // 0.5 above the top at -7, x and z kept
}

TEST_F(VolumeTest, HeightTakesATopNoMoreThanOneAbove) {
    auto inst = BoxModel(1);  // top at y -7
    float h = 100.0f;
    inst->GetVolumeHeight({3, -6.2f, 0.5f}, h);
    EXPECT_FLOAT_EQ(h, -7.0f);
    h = 100.0f;
    inst->GetVolumeHeight({3, -5.5f, 0.5f}, h);
    EXPECT_FLOAT_EQ(h, 100.0f);  // 1.5 above
    h = 100.0f;
    inst->GetVolumeHeight({20, -6.2f, 0}, h);
    EXPECT_FLOAT_EQ(h, 100.0f);  // off the box

    auto mirrored = BoxModel(1, {-1, 1, 1});
    h = 100.0f;
    mirrored->GetVolumeHeight({-3, -6.2f, 0.5f}, h);
    EXPECT_FLOAT_EQ(h, -7.0f);
}

// ---- Lighting and drawing -----------------------------------------------------------

TEST_F(ModelTest, LightingColoursByShadeType) {
    tol::tools::RsmNode node = MeshNode("n", {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {Face(0, 1, 2)});
    node.tvertices[1].color = 0xFFFFFFFFu;  // corner 1 lights at half strength
    for (int shade : {0, 1}) {
        auto model = ReadModel(OneNodeModel(node, shade));
        ASSERT_TRUE(model);
        C3dModelInstance inst;
        inst.AssignModel(model.get());
        // The face lies in the xy plane: a light along x is perpendicular to its normal,
        // so the flat face takes the ambient alone.
        inst.UpdateLighting(vector3d{1, 0, 0}, vector3d{1, 1, 1}, vector3d{0.2f, 0.4f, 0.6f}, nullptr);
        const ModelFaceRecord& rec = inst.m_root->m_faceRecords[0];
        if (shade == 0) {
            for (uint32_t c : rec.color) EXPECT_EQ(c, 0xFFFFFFFFu);
            continue;
        }
        EXPECT_EQ(rec.color[0], 0xFF336699u);  // 255 x (0.2, 0.4, 0.6)
        EXPECT_EQ(rec.color[1], 0xFF19334Cu);  // 128 x the same
    }
}

TEST_F(ModelTest, GroundColourSumsStopAt255) {
    // A ground of one cell whose lightmap centre is 50, 20, 0: cell colour 100, 40, 0.
    tol::tools::GndFile g;
    g.width = g.height = 1;
    g.textures = {"t.bmp"};
    tol::tools::Lightmap lm{};
    lm[64 + 3 * 36] = 50;
    lm[64 + 3 * 36 + 1] = 20;
    g.lightmaps = {lm};
    GndSurface s;
    s.textureIndex = 0;
    g.surfaces = {s};
    GndCell cell;
    cell.topSurface = 0;
    g.cells = {cell};
    std::vector<uint8_t> bytes;
    auto gnd = ReadGround(g, bytes);
    ASSERT_TRUE(gnd);
    g_useLightmap = 1;
    C3dGround15 ground;
    ground.Build(*gnd, {0, 1, 0}, {1, 1, 1}, {0, 0, 0});

    auto model = ReadModel(OneNodeModel(MeshNode("n", {{-1, 0, -1}, {1, 0, -1}, {0, 0, 1}}, {Face(0, 1, 2)}), 1));
    C3dModelInstance inst;
    inst.SetPosition({5, 0, 5});  // over the one cell, 0..10 in x and z
    inst.AssignModel(model.get());
    // Light from the side: the ambient 0.8, 0.4, 0.2 alone makes 204, 102, 51.
    inst.UpdateLighting(vector3d{1, 0, 0}, vector3d{0, 0, 0}, vector3d{0.8f, 0.4f, 0.2f}, &ground);
    const std::vector<int32_t>& g3 = inst.m_root->m_groundColors;
    ASSERT_EQ(g3.size(), 9u);
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(g3[k * 3 + 0], 255) << k;  // 204 + 100
        EXPECT_EQ(g3[k * 3 + 1], 142) << k;  // 102 + 40
        EXPECT_EQ(g3[k * 3 + 2], 51) << k;
    }
}

class ModelDrawTest : public ModelTest {
protected:
    static constexpr float kDepth = 100.0f;
    // The identity view looks along +z from the origin.
    void Draw(C3dModelInstance& inst, int clip = 0) { inst.Render(g_identityMatrix, clip); }
};

TEST_F(ModelDrawTest, OneRecordPerRunOfTextureSlots) {
    // Slots 0, 0, 1, 1, 0: three runs. Every face faces the camera.
    const std::vector<vector3d> v = {{0, 0, 0}, {0, 1, 0}, {1, 0, 0}};
    const std::vector<C3dFace> faces = {Face(0, 1, 2, 0), Face(0, 1, 2, 0), Face(0, 1, 2, 1), Face(0, 1, 2, 1),
                                        Face(0, 1, 2, 0)};
    auto model = ReadModel(OneNodeModel(MeshNode("n", v, faces, {0, 1})));
    ASSERT_TRUE(model);
    // The reader orders faces by slot; put them back in the order above.
    C3dMesh& mesh = *model->m_objectList[0]->m_mesh;
    mesh.m_face = faces;
    auto inst = Place(*model, {0, 0, kDepth});
    Draw(*inst);
    const Frame f = Capture();
    ASSERT_EQ(f.opaque.size(), 3u);
    EXPECT_EQ(f.opaque[0]->numVerts, 6);
    EXPECT_EQ(f.opaque[1]->numVerts, 6);
    EXPECT_EQ(f.opaque[2]->numVerts, 3);
    EXPECT_EQ(f.opaque[0]->tex, inst->m_root->m_textures[0]);
    EXPECT_EQ(f.opaque[1]->tex, inst->m_root->m_textures[1]);
    EXPECT_EQ(f.opaque[2]->primType, PRIM_TRIANGLELIST);
    // The runs' vertices follow each other in the frame's buffer.
    EXPECT_EQ(f.opaque[1]->verts, f.opaque[0]->verts + 6);
}

TEST_F(ModelDrawTest, MirroredInstanceDrawsWhatThePlainOneCulls) {
    // One face in the model's yz plane, and a two-sided one beside it. Turned 90 degrees
    // about y the plane faces the camera; a mirror in x leaves the face where it is but
    // turns its winding round.
    const std::vector<vector3d> v = {{0, 0, 0}, {0, 1, 0}, {0, 0, 1}, {0, 2, 0}, {0, 2, 1}};
    const std::vector<C3dFace> faces = {Face(0, 1, 2, 0), Face(1, 3, 4, 0, 1)};
    auto model = ReadModel(OneNodeModel(MeshNode("n", v, faces)));
    ASSERT_TRUE(model);
    int drawn[2] = {0, 0};
    for (int mirrored = 0; mirrored < 2; ++mirrored) {
        auto inst = Place(*model, {0, 0, kDepth}, {mirrored ? -1.0f : 1.0f, 1, 1}, {0, 90, 0});
        Draw(*inst);
        for (const RPFace* rp : Capture().opaque) drawn[mirrored] += rp->numVerts / 3;
        g_renderer->EndFrame();
    }
    EXPECT_EQ(drawn[0] + drawn[1], 3) << "the one-sided face in exactly one of them, the two-sided in both";
    EXPECT_GE(drawn[0], 1);
    EXPECT_GE(drawn[1], 1);
}

TEST_F(ModelDrawTest, ClipFlagLeavesOutFacesOffTheScreen) {
    const std::vector<vector3d> v = {{0, 0, 0}, {0, 1, 0}, {1, 0, 0}};
    auto model = ReadModel(OneNodeModel(MeshNode("n", v, {Face(0, 1, 2)})));
    auto inst = Place(*model, {-500, 0, kDepth});
    Draw(*inst, 0);
    EXPECT_EQ(Capture().opaque.size(), 1u);
    g_renderer->EndFrame();
    Draw(*inst, 1);
    EXPECT_TRUE(Capture().opaque.empty());
}

TEST_F(ModelDrawTest, TransparencyComesFromTheInstanceAlphaAndTheTextureFormat) {
    auto model = ReadModel(OneNodeModel(MeshNode("n", {{0, 0, 0}, {0, 1, 0}, {1, 0, 0}}, {Face(0, 1, 2)})));
    auto inst = Place(*model, {0, 0, kDepth});
    // A see-through request draws alpha 0x80 but stays in the opaque lists.
    inst->m_root->m_seeThrough = 1;
    Draw(*inst);
    Frame f = Capture();
    ASSERT_EQ(f.opaque.size(), 1u);
    EXPECT_EQ(f.opaque[0]->verts[0].diffuse >> 24, 0x80u);
    EXPECT_EQ(inst->m_root->m_seeThrough, 0);
    g_renderer->EndFrame();

    CTexture alphaTexture(16, 16, TF_ARGB4444);
    inst->m_root->m_textures[0] = &alphaTexture;
    Draw(*inst);
    f = Capture();
    EXPECT_TRUE(f.opaque.empty());
    EXPECT_EQ(f.alpha.size(), 1u);
    g_renderer->EndFrame();

    CTexture plain(16, 16, TF_ARGB1555);
    inst->m_root->m_textures[0] = &plain;
    inst->m_alpha = 200;
    Draw(*inst);
    f = Capture();
    EXPECT_TRUE(f.opaque.empty());
    ASSERT_EQ(f.alpha.size(), 1u);
    EXPECT_EQ(f.alpha[0]->verts[0].diffuse >> 24, 200u);
    g_renderer->EndFrame();
}

TEST_F(ModelDrawTest, LightFlagTakesTheGroundColoursTimesTheLight) {
    auto model = ReadModel(OneNodeModel(MeshNode("n", {{0, 0, 0}, {0, 1, 0}, {1, 0, 0}}, {Face(0, 1, 2)}), 0));
    auto inst = Place(*model, {0, 0, kDepth});
    g_weather.m_light = {0.5f, 1.0f, 0.25f};
    g_weather.m_lightFlag = 1;
    Draw(*inst);
    EXPECT_EQ(Capture().opaque[0]->verts[0].diffuse, 0xFF7FFF3Fu);
    g_renderer->EndFrame();
    g_isPlayerInDark = 1;
    g_weather.m_base = {0.5f, 0.5f, 0.5f};
    Draw(*inst);
    EXPECT_EQ(Capture().opaque[0]->verts[0].diffuse, 0xFF7F7F7Fu);
}

TEST_F(ModelDrawTest, MeshLargerThanTheVertexCacheDraws) {
    // 6000 vertices in 2000 separate faces, more than the 5000 the cache starts with.
    std::vector<vector3d> v;
    std::vector<C3dFace> faces;
    for (int i = 0; i < 2000; ++i) {
        const float x = static_cast<float>(i % 50) - 25.0f, y = static_cast<float>(i / 50) - 20.0f;
        v.insert(v.end(), {{x, y, 0}, {x, y + 0.5f, 0}, {x + 0.5f, y, 0}});
        faces.push_back(
            Face(static_cast<uint16_t>(3 * i), static_cast<uint16_t>(3 * i + 1), static_cast<uint16_t>(3 * i + 2)));
    }
    auto model = ReadModel(OneNodeModel(MeshNode("n", v, faces)));
    ASSERT_TRUE(model);
    auto inst = Place(*model, {0, 0, kDepth});
    Draw(*inst);
    const Frame f = Capture();
    ASSERT_EQ(f.opaque.size(), 1u);
    EXPECT_EQ(f.opaque[0]->numVerts, 6000);
    // The last face's corners are its own vertices, projected.
    tlvertex3d expect;
    g_renderer->ProjectVertex(inst->m_worldMatrix.TransformPoint(v[5999]), g_identityMatrix, &expect);
    EXPECT_NEAR(f.opaque[0]->verts[5999].x, expect.x, 0.01f);
    EXPECT_NEAR(f.opaque[0]->verts[5999].y, expect.y, 0.01f);
}

TEST_F(ModelDrawTest, NodeWithoutTexturesDrawsUntextured) {
    auto model = ReadModel(OneNodeModel(MeshNode("n", {{0, 0, 0}, {0, 1, 0}, {1, 0, 0}}, {Face(0, 1, 2, 3)}, {})));
    ASSERT_TRUE(model);
    auto inst = Place(*model, {0, 0, kDepth});
    Draw(*inst);
    const Frame f = Capture();
    ASSERT_EQ(f.opaque.size(), 1u);
    EXPECT_EQ(f.opaque[0]->tex, nullptr);
}

}  // namespace
