// Skinned-model resources (.gr2) and the animation cache, over model files the fixture
// writer makes, through the resource manager and the headless device.
#include "resource/granny_res.h"

#include "app/file/res_mgr.h"
#include "app/startup.h"
#include "platform/os/clock.h"
#include "resource/resource_seams.h"
#include "tests/app/file/game_folder.h"
#include "tests/render/null_device.h"
#include "tests/support/restore_guard.h"
#include "tools/granny_writer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <optional>
#include <string>
#include <vector>

namespace {

namespace model = tol::model;
namespace os = tol::os;
using tol::tools::BendAnimation;
using tol::tools::ModelFile;
using tol::tools::TwoBoneModel;
using tol::tools::WriteModelFile;
using Bytes = std::vector<uint8_t>;

constexpr float kEps = 1e-4f;
const float kHalf = std::sqrt(0.5f);

ModelFile WithBend(float duration) {
    ModelFile f = TwoBoneModel();
    f.animations.push_back(BendAnimation(duration));
    return f;
}

void ExpectPoint(const vector3d& p, float x, float y, float z) {
    EXPECT_NEAR(p.x, x, kEps);
    EXPECT_NEAR(p.y, y, kEps);
    EXPECT_NEAR(p.z, z, kEps);
}
void ExpectPoint(const float* p, float x, float y, float z) { ExpectPoint(vector3d(p[0], p[1], p[2]), x, y, z); }

std::string ResourceError(const std::string& name) { return "Error: ResourceError : Can't find file " + name + "\n"; }

class GrannyTest : public tol::test::NullDeviceTest {
protected:
    void SetUp() override {
        restore.Save(GetResourceSessionSeam());
        OpenDevice();
        ClearBoxes();
    }
    void TearDown() override {
        // Resources own their textures, which must go while the device is there.
        GetResMgr()->UnloadAll();
        g_grannyAnimCache.Release();
        NullDeviceTest::TearDown();
    }

    // A model under "model\3dmob\", fetched by name.
    C3dGrannyModelRes* Load(const std::string& name, const Bytes& bytes) {
        game.write("data/model/3dmob/" + name, bytes);
        return dynamic_cast<C3dGrannyModelRes*>(GetResMgr()->Get(name.c_str()));
    }
    C3dGrannyModelRes* Load(const std::string& name, const ModelFile& f) { return Load(name, WriteModelFile(f)); }

    tol::test::GameFolder game;
    tol::test::RestoreGuard restore;
};

TEST_F(GrannyTest, AWrittenModelLoadsWithItsMeshesAndTextures) {
    C3dGrannyModelRes* res = Load("flag_3.gr2", TwoBoneModel());
    ASSERT_TRUE(res);
    EXPECT_EQ(Boxes(), std::vector<std::string>{});
    EXPECT_STREQ(res->GetName(), "model\\3dmob\\flag_3.gr2");
    EXPECT_EQ(res->GetPath(), "model\\3dmob\\flag_3.gr2");
    EXPECT_EQ(res->GetAnimSetIndex(), 3);
    ASSERT_TRUE(res->GetModel());
    EXPECT_EQ(res->GetSkeleton(), res->GetModel()->skeleton);
    ASSERT_EQ(res->GetMeshCount(), 2);
    EXPECT_EQ(res->GetTriangleCount(0), 2);
    EXPECT_EQ(res->GetTriangleCount(1), 1);
    EXPECT_EQ(res->GetTriangleCount(2), 0);
    EXPECT_EQ(res->GetTriangleCount(-1), 0);
    EXPECT_EQ(res->GetRigidVertices(0), nullptr) << "deformable";
    ASSERT_TRUE(res->GetRigidVertices(1));
    ExpectPoint(res->GetRigidVertices(1)[1].position, 1, 0, 0);
    EXPECT_EQ(res->GetDeformSize(), 4 * 32);
    EXPECT_EQ(res->GetDeformFlag(), 4);
    EXPECT_EQ(res->m_nearRadius, 10.0f);
    EXPECT_EQ(res->m_farRadius, 10.0f);

    // The file's RGBA bytes become 0xAARRGGBB, alpha kept: ARGB4444 texels.
    ASSERT_EQ(res->GetTextures().size(), 1u);
    EXPECT_EQ(res->GetTextures()[0].fileName, "skin.bmp");
    const CTexture* t = res->GetTextures()[0].texture;
    ASSERT_TRUE(t);
    EXPECT_EQ(t->m_formatType, TF_ARGB4444);
    const std::vector<uint16_t> texels = Texels(*t);
    ASSERT_GE(texels.size(), 2u);
    EXPECT_EQ(texels[0], 0x4123);
    EXPECT_EQ(texels[1], 0xFABC);
    GrannyInstanceRec* rec = res->GetInstanceRec();
    ASSERT_TRUE(rec);
    ASSERT_EQ(rec->meshes[0].materials.size(), 1u);
    EXPECT_EQ(rec->meshes[0].materials[0], &res->GetTextures()[0]);
}

TEST_F(GrannyTest, OpaqueTexturesAndModelsWithNothingToDeform) {
    ModelFile f = TwoBoneModel();
    f.textures[0].encoding = static_cast<uint32_t>(model::TextureEncoding::RGB888);
    f.textures[0].images = {{{0x10, 0x20, 0x30, 0xA0, 0xB0, 0xC0}}};
    f.models[0].meshes = {1};  // the rigid mesh alone
    C3dGrannyModelRes* res = Load("rigid_1.gr2", f);
    ASSERT_TRUE(res);
    EXPECT_EQ(res->GetDeformSize(), 0);
    EXPECT_EQ(res->GetDeformFlag(), 0);
    const CTexture* t = res->GetTextures()[0].texture;
    ASSERT_TRUE(t);
    EXPECT_EQ(t->m_formatType, TF_ARGB1555);
    const std::vector<uint16_t> texels = Texels(*t);
    ASSERT_GE(texels.size(), 2u);
    EXPECT_EQ(texels[0], 0x8000 | (0x10 >> 3) << 10 | (0x20 >> 3) << 5 | (0x30 >> 3)) << "alpha set to 255";
}

TEST_F(GrannyTest, TheAnimationSetComesFromTheName) {
    struct Case {
        const char* path;
        bool ok;
        int set;
    };
    const Case cases[] = {
        {"model\\3dmob\\1002_7.gr2", true, 7},
        {"abc_12345.gr2", true, 1234},
        {"abc.gr2", false, 0},
        {"model\\3dmob\\guildflag90_1.gr2", true, 1},
        {"a_b.gr2", true, 0},
        {"a_12.x_5.gr2", true, 12},
        {"tail_", true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        int set = -1;
        EXPECT_EQ(C3dGrannyModelRes::ParseAnimSetIndex(c.path, set), c.ok);
        if (c.ok) {
            EXPECT_EQ(set, c.set);
        }
    }
}

TEST_F(GrannyTest, FilesThatDoNotLoadSayWhy) {
    const Bytes good = WriteModelFile(TwoBoneModel());
    const std::string unreadable = "Error: Unable to load file .gr2 (C3dGrannyModelRes :: Load)";
    struct Case {
        const char* name;
        std::optional<Bytes> bytes;  // none: no file
        std::string box;             // the reader's own, shown once
    };
    const std::vector<Case> cases = {
        {"missing_1.gr2", std::nullopt, "Error: Cannot find File : model\\3dmob\\missing_1.gr2"},
        {"nounderscore.gr2", good, ""},
        {"empty_1.gr2", Bytes{}, unreadable},
        {"cut_1.gr2", Bytes(good.begin(), good.end() - 1), unreadable},
        {"header_1.gr2", Bytes(good.begin(), good.begin() + 20), unreadable},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ClearBoxes();
        if (c.bytes) game.write(std::string("data/model/3dmob/") + c.name, *c.bytes);
        EXPECT_EQ(GetResMgr()->Get(c.name), nullptr);
        std::vector<std::string> expected;
        if (!c.box.empty()) expected = {c.box};
        expected.push_back(ResourceError(c.name));
        EXPECT_EQ(Boxes(), expected);
    }
}

TEST_F(GrannyTest, WhatOnlyWarnsStillLoads) {
    ModelFile cube = TwoBoneModel();
    cube.textures[0].type = static_cast<uint32_t>(model::TextureType::CubeMap);
    ModelFile twoImages = TwoBoneModel();
    twoImages.textures[0].images.push_back(twoImages.textures[0].images[0]);
    ModelFile noUV = TwoBoneModel();
    noUV.meshes[0].type = static_cast<uint32_t>(model::VertexType::PWN343);
    for (const auto& v : noUV.meshes[0].skinned) {
        model::PWN343Vertex w;
        std::copy(v.position, v.position + 3, w.position);
        std::copy(v.boneWeights, v.boneWeights + 4, w.boneWeights);
        std::copy(v.boneIndices, v.boneIndices + 4, w.boneIndices);
        noUV.meshes[0].skinnedNoUV.push_back(w);
    }
    ModelFile big = TwoBoneModel();
    big.meshes[1].indices.clear();
    for (int i = 0; i < 10001; ++i) big.meshes[1].indices.insert(big.meshes[1].indices.end(), {0, 1, 2});
    big.meshes[1].groups[0].triCount = 10001;
    ModelFile justLimit = big;
    justLimit.meshes[1].indices.resize(3 * 10000);
    justLimit.meshes[1].groups[0].triCount = 10000;

    const std::string single = "Error: This sample only works with single-image : ColorMapTextureType textures";
    const std::string deformer = "Error: Granny didn't find a matching deformer for the vertex format used by mesh";
    struct Case {
        const char* name;
        const ModelFile& file;
        std::vector<std::string> boxes;
        bool texture;
    };
    const Case cases[] = {
        {"cube_1.gr2", cube, {single}, false},  {"images_1.gr2", twoImages, {single}, false},
        {"nouv_1.gr2", noUV, {deformer}, true}, {"big_1.gr2", big, {"Error: too many vertex granny model!"}, true},
        {"limit_1.gr2", justLimit, {}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ClearBoxes();
        C3dGrannyModelRes* res = Load(c.name, c.file);
        ASSERT_TRUE(res);
        EXPECT_EQ(Boxes(), c.boxes);
        EXPECT_EQ(res->GetTextures()[0].texture != nullptr, c.texture);
        EXPECT_EQ(res->GetTextures()[0].fileName, "skin.bmp");
    }
    // A mesh left without a deformer has nothing to draw.
    C3dGrannyModelRes* res = dynamic_cast<C3dGrannyModelRes*>(GetResMgr()->Get("nouv_1.gr2"));
    ASSERT_TRUE(res);
    std::vector<GrannyVertex> buffer(16);
    res->SetDeformBuffer(buffer.data(), buffer.size());
    ASSERT_TRUE(res->BuildWorldPose(0, res->GetInstanceRec()->instance.get()));
    CTexture* texture = nullptr;
    const uint16_t* indices = nullptr;
    int triangles = 0;
    matrix m;
    EXPECT_EQ(res->GetMeshData(0, &texture, &indices, &triangles, &m), nullptr);
    EXPECT_NE(res->GetMeshData(1, &texture, &indices, &triangles, &m), nullptr);
}

// The actor's way with the model: an instance, an animation from the cache, the clock
// stepped on the millisecond clock at twice the authored speed.
class GrannyActorTest : public GrannyTest {
protected:
    void SetUp() override {
        GrannyTest::SetUp();
        game.write("data/model/3dmob_bone/3_move.gr2", WriteModelFile(WithBend(2)));
        res = Load("body_3.gr2", TwoBoneModel());
        ASSERT_TRUE(res);
        instance = res->Instantiate();
        ASSERT_TRUE(instance);
        os::SetFakeClock(5000);
        model::GetSystemSeconds(&last);
    }
    void TearDown() override {
        model::FreeModelInstance(instance);
        os::ClearFakeClock();
        GrannyTest::TearDown();
    }
    model::WorldPose* Step(uint32_t ms) {
        os::AdvanceFakeClock(ms);
        model::SystemClock now;
        model::GetSystemSeconds(&now);
        animTime += 2 * model::GetSecondsElapsed(last, now);
        last = now;
        return res->BuildWorldPose(animTime, instance);
    }

    C3dGrannyModelRes* res = nullptr;
    model::ModelInstance* instance = nullptr;
    model::SystemClock last;
    float animTime = 0;
    CTexture* texture = nullptr;
    const uint16_t* indices = nullptr;
    int triangles = 0;
    matrix m;
};

TEST_F(GrannyActorTest, ASkinDeformsAtTheSampledTimeAndRigidMeshesFollowTheirBone) {
    model::Control* c = res->PlayAnimation(1, instance, nullptr, 1);
    ASSERT_TRUE(c);
    ASSERT_TRUE(Step(500));  // one second of animation: 45 degrees

    std::vector<GrannyVertex> buffer(4);
    res->SetDeformBuffer(buffer.data(), buffer.size());
    const GrannyVertex* v = res->GetMeshData(0, &texture, &indices, &triangles, &m);
    ASSERT_EQ(v, buffer.data());
    ExpectPoint(v[0].position, 1, 0, 0);
    ExpectPoint(v[2].position, -kHalf, 1 + kHalf, 0);
    EXPECT_EQ(texture, res->GetTextures()[0].texture);
    EXPECT_EQ(triangles, 2);
    EXPECT_EQ(indices[5], 3);
    EXPECT_TRUE(m.IsIdentity());

    // The rigid mesh is drawn through its bone's matrix, which the hair pivot receives.
    GrannyHairPivot pivot;
    EXPECT_FALSE(res->FindHairPivot()) << "no pivot record yet";
    res->SetHairPivot(&pivot);
    ASSERT_TRUE(res->FindHairPivot());
    EXPECT_EQ(pivot.meshIndex, 1);
    v = res->GetMeshData(1, &texture, &indices, &triangles, &m);
    EXPECT_EQ(v, res->GetRigidVertices(1));
    EXPECT_EQ(triangles, 1);
    ExpectPoint(m.TransformPoint(vector3d(0, 1, 0)), 0, 1, 0);
    ExpectPoint(m.TransformPoint(vector3d(1, 0, 0)), std::sqrt(2.0f), 1, 0);
    EXPECT_EQ(std::memcmp(&pivot.pivot, &m, sizeof m), 0);

    // One loop: past its end the pose holds and no time is left.
    ASSERT_TRUE(Step(1000));
    EXPECT_EQ(model::GetControlDurationLeft(c), 0.0f);
    v = res->GetMeshData(0, &texture, &indices, &triangles, &m);
    ExpectPoint(v[2].position, -1, 1, 0);
    res->FreeControl(c);
}

TEST_F(GrannyActorTest, ControlsArePlayedAgainFreedAndLoopedAsAsked) {
    model::Control* c = res->PlayAnimation(1, instance, nullptr, 0);
    ASSERT_TRUE(c);
    model::SetControlActive(c, false);
    EXPECT_EQ(res->PlayAnimation(1, instance, c, 1), c) << "a given control is only made active";
    Step(1500);  // three seconds: the endless loop is one second into its second pass
    EXPECT_EQ(model::GetControlDurationLeft(c), std::numeric_limits<float>::infinity());
    std::vector<GrannyVertex> buffer(4);
    res->SetDeformBuffer(buffer.data(), buffer.size());
    ExpectPoint(res->GetMeshData(0, &texture, &indices, &triangles, &m)[2].position, -kHalf, 1 + kHalf, 0);
    res->FreeControl(c);
    res->FreeControl(nullptr);

    EXPECT_EQ(res->PlayAnimation(2, instance, nullptr, 1), nullptr) << "no 3_attack.gr2";
    EXPECT_EQ(res->PlayAnimation(11, instance, nullptr, 1), nullptr) << "past the cache's actions";
    EXPECT_EQ(res->PlayAnimation(1, nullptr, nullptr, 1), nullptr);
    EXPECT_EQ(res->BuildWorldPose(1, nullptr), nullptr);
}

TEST_F(GrannyActorTest, AShortOrMissingDeformBufferIsRefused) {
    Step(0);
    EXPECT_EQ(res->GetMeshData(0, &texture, &indices, &triangles, &m), nullptr);
    std::vector<GrannyVertex> buffer(3);
    res->SetDeformBuffer(buffer.data(), buffer.size());
    EXPECT_EQ(res->GetMeshData(0, &texture, &indices, &triangles, &m), nullptr);
    EXPECT_EQ(res->GetMeshData(2, &texture, &indices, &triangles, &m), nullptr);
    EXPECT_EQ(res->GetMeshRenderData(nullptr, 0, &texture, &indices, &triangles, &m), nullptr);
}

TEST_F(GrannyActorTest, AnAnimationOutlivesTheCacheWhileItPlays) {
    model::Control* c = res->PlayAnimation(1, instance, nullptr, 0);
    ASSERT_TRUE(c);
    g_grannyAnimCache.Release();
    ASSERT_TRUE(Step(500));
    std::vector<GrannyVertex> buffer(4);
    res->SetDeformBuffer(buffer.data(), buffer.size());
    ExpectPoint(res->GetMeshData(0, &texture, &indices, &triangles, &m)[2].position, -kHalf, 1 + kHalf, 0);
    res->FreeControl(c);
}

TEST_F(GrannyActorTest, BoundMeshesFollowTheOtherSkeleton) {
    // A hat on a one-bone skeleton whose only bone has the name of the body's second.
    ModelFile head = TwoBoneModel();
    head.skeletons[0].bones = {{"arm", -1, {}}};
    head.skeletons[0].bones[0].transform.position[1] = 1;
    head.meshes.erase(head.meshes.begin());
    head.models[0].meshes = {0};
    C3dGrannyModelRes* hat = Load("hat_3.gr2", head);
    ASSERT_TRUE(hat);
    model::Control* c = res->PlayAnimation(1, instance, nullptr, 1);
    model::WorldPose* pose = Step(500);
    ASSERT_TRUE(pose);
    matrix body;
    ASSERT_TRUE(res->GetMeshData(1, &texture, &indices, &triangles, &body));

    ASSERT_TRUE(hat->GetMeshRenderData(hat->GetInstanceRec(), 0, &texture, &indices, &triangles, &m, pose));
    EXPECT_TRUE(m.IsIdentity()) << "bound to its own skeleton it names the body's root";
    hat->BindMeshes(*res);
    ASSERT_TRUE(hat->GetMeshRenderData(hat->GetInstanceRec(), 0, &texture, &indices, &triangles, &m, pose));
    EXPECT_EQ(std::memcmp(&m, &body, sizeof m), 0);
    res->FreeControl(c);
}

TEST_F(GrannyTest, BoundsAreOnScreenUnlessAllFourEdgesAreOff) {
    C3dGrannyModelRes* res = Load("bounds_1.gr2", TwoBoneModel());
    ASSERT_TRUE(res);
    res->SetBoundRadii(10, 20);
    const float projX = g_renderer->m_projectionX, projY = g_renderer->m_projectionY;
    struct Case {
        const char* what;
        vector3d camera;
        vector3d viewShift;
        float nearR, farR;
        float halfX, halfY;  // expected half sizes; 0: not checked
        bool visible;
    };
    const Case cases[] = {
        {"a vertical view takes the near radius both ways",
         {0, 50, 0},
         {0, 0, 100},
         10,
         20,
         std::sqrt(50.0f),
         std::sqrt(50.0f),
         true},
        {"a horizontal one the far radius vertically",
         {50, 0, 0},
         {0, 0, 100},
         10,
         20,
         std::sqrt(50.0f),
         std::sqrt(200.0f),
         true},
        {"halfway up", {30, 30, 0}, {0, 0, 100}, 10, 20, std::sqrt(50.0f), 0, true},
        {"past both edges both ways", {0, 50, 0}, {0, 0, 100}, 5000, 5000, 0, 0, false},
        {"right of the screen only", {0, 50, 0}, {1000, 0, 100}, 10, 20, 0, 0, true},
        {"right of and below the screen", {0, 50, 0}, {1000, 1000, 100}, 10, 20, 0, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        res->SetBoundRadii(c.nearR, c.farR);
        matrix view;
        view.MakeTranslation(c.viewShift.x, c.viewShift.y, c.viewShift.z);
        float rect[5] = {};
        EXPECT_EQ(res->ProjectBounds(rect, view, g_identityMatrix, c.camera), c.visible);
        EXPECT_FLOAT_EQ(rect[4], 1.0f / c.viewShift.z);
        if (c.halfX > 0) {
            EXPECT_NEAR(rect[2] - rect[0], 2 * c.halfX * projX / 100, 1e-3f);
            EXPECT_NEAR((rect[0] + rect[2]) / 2, g_renderer->m_halfWidthF, 1e-3f);
        }
        if (c.halfY > 0) {
            EXPECT_NEAR(rect[3] - rect[1], 2 * c.halfY * projY / 100, 1e-3f);
        }
    }
}

// ---- The animation cache ------------------------------------------------------------

TEST_F(GrannyTest, TheCacheNamesItsFilesFromTheJobNames) {
    EXPECT_EQ(CGrannyAnimCache::AnimationPath(0, 0), "") << "no job names yet";
    std::vector<int> asked;
    GetResourceSessionSeam().getJobName = [&](int job) {
        asked.push_back(job);
        return "job" + std::to_string(job) + ".gr2";
    };
    const int jobs[] = {1288, 722, 1324, 1000, 1000, 1000, 1000, 1286, 1285, 1287};
    for (int s = 0; s < 10; ++s)
        EXPECT_EQ(CGrannyAnimCache::AnimationPath(s, 0), "model\\3dmob\\job" + std::to_string(jobs[s]) + ".gr2");
    EXPECT_EQ(asked, std::vector<int>(std::begin(jobs), std::end(jobs)));
    EXPECT_EQ(CGrannyAnimCache::AnimationPath(2, 1), "model\\3dmob_bone\\2_move.gr2");
    EXPECT_EQ(CGrannyAnimCache::AnimationPath(3, 2), "model\\3dmob_bone\\3_attack.gr2");
    EXPECT_EQ(CGrannyAnimCache::AnimationPath(4, 3), "model\\3dmob_bone\\4_dead.gr2");
    EXPECT_EQ(CGrannyAnimCache::AnimationPath(9, 4), "model\\3dmob_bone\\9_damage.gr2");
    EXPECT_EQ(CGrannyAnimCache::AnimationPath(10, 1), "");
    EXPECT_EQ(CGrannyAnimCache::AnimationPath(1, 5), "");

    // Action 0 loads the job's file; a job without a name has none.
    game.write("data/model/3dmob/job1288.gr2", WriteModelFile(WithBend(1)));
    const model::Animation* a = g_grannyAnimCache.GetAnimation(0, 0);
    ASSERT_TRUE(a);
    EXPECT_EQ(a->name, "bend");
    EXPECT_EQ(g_grannyAnimCache.State().path, "model\\3dmob\\job1288.gr2");
    GetResourceSessionSeam().getJobName = [](int) { return std::string(); };
    EXPECT_EQ(g_grannyAnimCache.GetAnimation(2, 0), nullptr);
    EXPECT_EQ(g_grannyAnimCache.GetAnimation(0, 0), a) << "a filled slot needs no name";
}

TEST_F(GrannyTest, TheCacheLoadsEachSlotOnceAndNeverSetOne) {
    game.write("data/model/3dmob_bone/9_damage.gr2", WriteModelFile(WithBend(1)));
    game.write("data/model/3dmob_bone/1_attack.gr2", WriteModelFile(WithBend(1)));
    const std::string before = g_grannyAnimCache.State().path;
    EXPECT_EQ(g_grannyAnimCache.GetAnimation(10, 1), nullptr);
    EXPECT_EQ(g_grannyAnimCache.GetAnimation(-1, 1), nullptr);
    EXPECT_EQ(g_grannyAnimCache.GetAnimation(9, 5), nullptr);
    EXPECT_EQ(g_grannyAnimCache.GetAnimation(1, 2), nullptr) << "set 1 is never loaded here";
    EXPECT_EQ(g_grannyAnimCache.State().path, before) << "nothing was read";
    EXPECT_EQ(g_grannyAnimCache.GetAnimation(8, 4), nullptr) << "no such file";
    const model::Animation* a = g_grannyAnimCache.GetAnimation(9, 4);
    ASSERT_TRUE(a);
    EXPECT_EQ(g_grannyAnimCache.State().path, "model\\3dmob_bone\\9_damage.gr2");
    game.write("data/model/3dmob_bone/9_damage.gr2", Bytes{1, 2, 3});
    EXPECT_EQ(g_grannyAnimCache.GetAnimation(9, 4), a) << "not read again";
    EXPECT_EQ(Boxes(), std::vector<std::string>{});
    g_grannyAnimCache.Release();
    EXPECT_EQ(g_grannyAnimCache.GetAnimation(9, 4), nullptr) << "released, and the file is bad now";
    EXPECT_EQ(Boxes(), std::vector<std::string>{"Error: Unable to access file data .gr2"});
}

TEST_F(GrannyTest, StartUpLoadsTheGuildFlagIntoItsSlot) {
    game.write("data/model/3dmob/guildflag90_1.gr2", WriteModelFile(WithBend(3)));
    ASSERT_TRUE(g_grannyAnimCache.LoadFile(kGuildFlagModel, 5, 0));
    EXPECT_EQ(Boxes(), std::vector<std::string>{});
    const GrannyFileState& s = g_grannyAnimCache.State();
    EXPECT_EQ(s.path, kGuildFlagModel);
    EXPECT_EQ(s.modelCount, 1);
    EXPECT_EQ(s.largestBoneCount, 2);
    EXPECT_EQ(s.deformFlag, 4);
    ASSERT_TRUE(s.localPose);
    EXPECT_EQ(model::GetLocalPoseBoneCount(s.localPose.get()), 2);
    EXPECT_EQ(g_grannyAnimCache.GetMeshCount(), 2);
    EXPECT_EQ(g_grannyAnimCache.GetSkeleton(), &s.info->skeletons[0]);
    ASSERT_TRUE(s.instance);
    EXPECT_TRUE(s.instance->meshes[0].deformer);
    EXPECT_EQ(s.instance->meshes[1].rigidVertices.size(), 3u);
    // The copied sections are gone from the file; the skinned vertices stay.
    std::vector<GrannyVertex> copy(3);
    EXPECT_FALSE(model::CopyMeshVertices(s.instance->meshes[1].mesh, model::VertexType::PNT332, copy.data()));
    EXPECT_FALSE(model::GetMeshVertices(s.instance->meshes[0].mesh).empty());

    const model::Animation* flag = g_grannyAnimCache.GetAnimation(5, 0);
    ASSERT_TRUE(flag) << "filled without any job name";
    EXPECT_EQ(flag->duration, 3.0f);
}

TEST_F(GrannyTest, CacheFilesThatDoNotLoad) {
    ModelFile two = WithBend(1);
    two.animations.push_back(BendAnimation(2));
    ModelFile noModel = WithBend(1);
    noModel.models.clear();
    game.write("data/a/two.gr2", WriteModelFile(two));
    game.write("data/a/nomodel.gr2", WriteModelFile(noModel));
    game.write("data/a/still.gr2", WriteModelFile(TwoBoneModel()));
    game.write("data/a/bad.gr2", Bytes{'T', 'M', 'O', 'D'});
    const std::string single = "Error: This sample only supports single-animation files";
    struct Case {
        const char* path;
        bool ok;
        std::vector<std::string> boxes;
    };
    const Case cases[] = {
        {"a\\missing.gr2", false, {}},   {"a\\bad.gr2", false, {"Error: Unable to access file data .gr2"}},
        {"a\\two.gr2", false, {single}}, {"a\\nomodel.gr2", false, {single}},
        {"a\\still.gr2", true, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        ClearBoxes();
        EXPECT_EQ(g_grannyAnimCache.LoadFile(c.path, 4, 2), c.ok);
        EXPECT_EQ(Boxes(), c.boxes);
    }
    EXPECT_EQ(g_grannyAnimCache.GetAnimation(4, 2), nullptr) << "a file without animations fills nothing";
    EXPECT_FALSE(g_grannyAnimCache.LoadFile("a\\still.gr2", 100, 0));
    EXPECT_FALSE(g_grannyAnimCache.LoadFile("a\\still.gr2", 0, 20));

    ClearBoxes();
    EXPECT_FALSE(g_grannyAnimCache.ReadFile("a\\", "nothing"));
    EXPECT_EQ(Boxes(), std::vector<std::string>{"Error: Cannot find File : a\\nothing.gr2"});
    EXPECT_TRUE(g_grannyAnimCache.ReadFile("a\\", "still"));
}

}  // namespace
