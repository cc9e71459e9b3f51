// The skinned-model runtime over files the fixture writer makes: reading and refusing,
// poses, skinning, controlled animations with loop counts, and handle lifetimes.
#include "platform/model/model.h"
#include "platform/os/clock.h"
#include "tools/granny_writer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <vector>

namespace {

namespace model = tol::model;
namespace os = tol::os;
using tol::tools::BendAnimation;
using tol::tools::ModelFile;
using tol::tools::TwoBoneModel;
using tol::tools::WriteModelFile;

constexpr float kEps = 1e-4f;
// Both the sine and the cosine of 45 degrees, about 0.7071, used for points turned by half of the
// bend.
const float kHalf = std::sqrt(0.5f);

// unique_ptr skips the deleter for a null pointer, so a refused read needs no special care.
struct FileDeleter {
    void operator()(model::File* f) const { model::FreeFile(f); }
};
using FilePtr = std::unique_ptr<model::File, FileDeleter>;

// Null when the file is refused. The bytes are destroyed on return, so the loaded file must not
// depend on the caller's buffer.
FilePtr Read(const ModelFile& f) {
    const std::vector<uint8_t> bytes = WriteModelFile(f);
    return FilePtr(model::ReadEntireFileFromMemory(bytes.size(), bytes.data()));
}

// The arm of the two-bone model turns evenly from 0 to 90 degrees over the duration: with a
// duration of 2 it stands at 45 after one second.
ModelFile WithBend(float duration) {
    ModelFile f = TwoBoneModel();
    f.animations.push_back(BendAnimation(duration));
    return f;
}

// An instance of the file's first model posed through its controls.
struct Posed {
    // The file must hold at least one model and must outlive this object, because At and Skin read
    // through the model pointer.
    explicit Posed(const model::FileInfo& info) : model(&info.models[0]) {
        instance = model::InstantiateModel(model);
        local = model::NewLocalPose(2);
        world = model::NewWorldPose(2);
    }
    // The three handles are owned here, so a copy of this object would free them twice; the tests
    // keep it as a local and never copy it.
    ~Posed() {
        model::FreeWorldPose(world);
        model::FreeLocalPose(local);
        model::FreeModelInstance(instance);
    }
    // The order matters: sampling reads the clock just set, and building the world pose reads the
    // local pose just sampled. Until this is called again, a change to a control or to the clock
    // does not show in the pose.
    void At(float seconds) {
        model::SetModelClock(instance, seconds);
        model::SampleModelAnimations(instance, 0, 2, local);
        model::BuildWorldPose(model->skeleton, 0, 2, local, nullptr, world);
    }
    // The skin mesh deformed through the current pose.
    std::vector<model::PNT332Vertex> Skin() {
        // The first binding is the skinned mesh; the second is the rigid one, which this helper
        // leaves alone.
        const model::Mesh* mesh = model->meshBindings[0];
        // Source and target are the same skeleton, so each mesh bone finds itself by name.
        model::MeshBinding* binding = model::NewMeshBinding(mesh, model->skeleton, model->skeleton);
        model::MeshDeformer* deformer =
            model::NewMeshDeformer(mesh->vertexType, model::VertexType::PNT332, model::DeformationType::PositionNormal);
        std::vector<model::PNT332Vertex> out(mesh->vertexCount);
        EXPECT_TRUE(model::DeformVertices(deformer, model::GetMeshBindingToBoneIndices(binding),
                                          model::GetWorldPoseComposite4x4Array(world), model::GetMeshVertexCount(mesh),
                                          model::GetMeshVertices(mesh), out));
        model::FreeMeshDeformer(deformer);
        model::FreeMeshBinding(binding);
        return out;
    }
    // The bend of the arm, degrees: where the skin's tip (on the arm alone) has turned.
    float ArmAngle() {
        // At rest vertex 2 is at (0, 2) and the arm's pivot at (0, 1), so the offset is (0, 1) and
        // the angle is 0. Turned by 90 degrees the offset is (-1, 0), and atan2(1, 0) gives 90. A
        // turn from y towards negative x counts as positive, hence the minus sign.
        const model::PNT332Vertex tip = Skin()[2];
        return std::atan2(-tip.position[0], tip.position[1] - 1) * 180.0f / 3.14159265f;
    }

    // Points into the loaded file and is not freed here.
    const model::Model* model;
    model::ModelInstance* instance;
    model::LocalPose* local;
    model::WorldPose* world;
};

void ExpectPoint(const float* p, float x, float y, float z) {
    EXPECT_NEAR(p[0], x, kEps);
    EXPECT_NEAR(p[1], y, kEps);
    EXPECT_NEAR(p[2], z, kEps);
}

TEST(ModelFile, AWrittenModelLoadsWithItsSkeletonMeshesAndMaterials) {
    FilePtr file = Read(WithBend(2));
    ASSERT_TRUE(file);
    const model::FileInfo& info = *model::GetFileInfo(file.get());
    ASSERT_EQ(info.skeletons.size(), 1u);
    const model::Skeleton& sk = info.skeletons[0];
    ASSERT_EQ(sk.bones.size(), 2u);
    EXPECT_EQ(sk.bones[0].name, "root");
    EXPECT_EQ(sk.bones[1].name, "arm");
    EXPECT_EQ(sk.bones[1].parentIndex, 0);
    // The rest pose inverse takes the arm's pivot back to the origin.
    EXPECT_NEAR(sk.bones[1].inverseWorld.m[3][1], -1, kEps);

    ASSERT_EQ(info.models.size(), 1u);
    const model::Model& m = info.models[0];
    // The model refers to the very skeleton in the file's list, not to an equal copy.
    EXPECT_EQ(m.skeleton, &sk);
    ASSERT_EQ(m.meshBindings.size(), 2u);
    const model::Mesh* skin = m.meshBindings[0];
    EXPECT_EQ(skin->name, "skin");
    EXPECT_FALSE(model::MeshIsRigid(skin));
    EXPECT_TRUE(model::MeshIsRigid(m.meshBindings[1]));
    EXPECT_EQ(model::GetMeshVertexCount(skin), 4);
    EXPECT_EQ(model::GetMeshIndexCount(skin), 6);
    uint16_t indices[6] = {};
    // The 2 is the size of one index in bytes and has to match the element type of the buffer.
    ASSERT_TRUE(model::CopyMeshIndices(skin, 2, indices));
    EXPECT_EQ(std::vector<uint16_t>(indices, indices + 6), (std::vector<uint16_t>{0, 1, 2, 0, 2, 3}));
    ASSERT_EQ(model::GetMeshTriangleGroups(skin).size(), 1u);
    EXPECT_EQ(model::GetMeshTriangleGroups(skin)[0].triCount, 2u);

    ASSERT_EQ(skin->materialBindings.size(), 1u);
    const model::Texture* t =
        model::GetMaterialTextureByType(skin->materialBindings[0], model::MaterialTextureType::DiffuseColor);
    ASSERT_TRUE(t);
    EXPECT_EQ(t->fromFileName, "skin.bmp");
    EXPECT_FALSE(model::GetMaterialTextureByType(skin->materialBindings[0], model::MaterialTextureType::Bump));
    ASSERT_EQ(info.animations.size(), 1u);
    EXPECT_EQ(info.animations[0].duration, 2.0f);

    // The rigid copy drops nothing a PNT332 vertex has.
    std::vector<model::PNT332Vertex> rigid(3);
    // Three vertices are the whole rigid mesh; the caller has to size the buffer, since the call
    // takes no length.
    ASSERT_TRUE(model::CopyMeshVertices(m.meshBindings[1], model::VertexType::PNT332, rigid.data()));
    ExpectPoint(rigid[1].position, 1, 0, 0);
    ExpectPoint(rigid[2].normal, 0, 0, 1);
}

TEST(ModelFile, TexturesCopyAsRgbaBytes) {
    ModelFile f = TwoBoneModel();
    tol::tools::ModelTexture rgb;
    rgb.fromFileName = "rgb.bmp";
    rgb.encoding = static_cast<uint32_t>(model::TextureEncoding::RGB888);
    rgb.width = 1;
    rgb.height = 1;
    // The nesting is images, then levels, then bytes: here one image with one level of one
    // three-byte pixel.
    rgb.images = {{{1, 2, 3}}};
    f.textures.push_back(rgb);
    FilePtr file = Read(f);
    ASSERT_TRUE(file);
    const model::FileInfo& info = *model::GetFileInfo(file.get());

    uint8_t px[8] = {};
    EXPECT_TRUE(model::TextureHasAlpha(&info.textures[0]));
    // The copy is for a level two pixels wide and one high, and 8 is the length of that row in
    // bytes at four bytes a pixel.
    ASSERT_TRUE(model::CopyTextureImage(&info.textures[0], 0, 0, model::PixelFormat::RGBA8888, 2, 1, 8, px));
    EXPECT_EQ(std::vector<uint8_t>(px, px + 8), (std::vector<uint8_t>{0x10, 0x20, 0x30, 0x40, 0xA0, 0xB0, 0xC0, 0xFF}));
    EXPECT_FALSE(model::TextureHasAlpha(&info.textures[1]));
    ASSERT_TRUE(model::CopyTextureImage(&info.textures[1], 0, 0, model::PixelFormat::RGBA8888, 1, 1, 4, px));
    // The source has no alpha, so the fourth byte is filled with 255, which is opaque.
    EXPECT_EQ(std::vector<uint8_t>(px, px + 4), (std::vector<uint8_t>{1, 2, 3, 255}));

    EXPECT_FALSE(model::CopyTextureImage(&info.textures[0], 0, 0, model::PixelFormat::RGBA8888, 1, 1, 4, px))
        << "a size that is not the level's";
    // Index 1 is past what the texture has in either of the two places, so both calls are refused.
    EXPECT_FALSE(model::CopyTextureImage(&info.textures[0], 1, 0, model::PixelFormat::RGBA8888, 2, 1, 8, px));
    EXPECT_FALSE(model::CopyTextureImage(&info.textures[0], 0, 1, model::PixelFormat::RGBA8888, 2, 1, 8, px));
    // Only the pixel data goes: the texture's entry in info can still be passed in, and the copy
    // reports failure.
    model::FreeFileSection(file.get(), model::kSectionTextures);
    EXPECT_FALSE(model::CopyTextureImage(&info.textures[0], 0, 0, model::PixelFormat::RGBA8888, 2, 1, 8, px));
}

TEST(ModelFile, FreedSectionsReadAsMissingAndTheRestStays) {
    FilePtr file = Read(TwoBoneModel());
    ASSERT_TRUE(file);
    const model::Model& m = model::GetFileInfo(file.get())->models[0];
    // With these four sections gone, the indices of both meshes and the rigid vertices are
    // missing, while the mesh records themselves can still be used.
    for (int s : {1, 2, 4, 5}) model::FreeFileSection(file.get(), s);
    uint16_t indices[6];
    std::vector<model::PNT332Vertex> rigid(3);
    EXPECT_FALSE(model::CopyMeshIndices(m.meshBindings[0], 2, indices));
    EXPECT_FALSE(model::CopyMeshIndices(m.meshBindings[1], 2, indices));
    EXPECT_FALSE(model::CopyMeshVertices(m.meshBindings[1], model::VertexType::PNT332, rigid.data()));
    // Skinning still reads the deformable vertices.
    EXPECT_EQ(model::GetMeshVertices(m.meshBindings[0]).size(), 4u * 40u);
    // The skinned vertices have a section of their own, so freeing it is what finally empties
    // them; the span is then empty rather than pointing at freed memory.
    model::FreeFileSection(file.get(), model::kSectionDeformableVertices);
    EXPECT_TRUE(model::GetMeshVertices(m.meshBindings[0]).empty());
}

TEST(ModelPose, TheRestPoseLeavesTheSkinWhereItIs) {
    FilePtr file = Read(TwoBoneModel());
    ASSERT_TRUE(file);
    Posed p(*model::GetFileInfo(file.get()));
    p.At(0);
    // A composite first undoes the bone's rest transform and then applies its current one, so in
    // the rest pose the two cancel and each composite is the identity.
    for (int b = 0; b < 2; ++b)
        for (int r = 0; r < 4; ++r)
            for (int c = 0; c < 4; ++c)
                EXPECT_NEAR(model::GetWorldPoseComposite4x4(p.world, b)->m[r][c], r == c ? 1.0f : 0.0f, kEps);
    const std::vector<model::PNT332Vertex> skin = p.Skin();
    ExpectPoint(skin[2].position, 0, 2, 0);
    ExpectPoint(skin[3].position, 1, 1, 0);
    // Unlike the composite, the plain world matrix keeps the bone's place; the translation is in
    // row 3, so [3][1] is the pivot's height.
    EXPECT_NEAR(model::GetWorldPose4x4(p.world, 1)->m[3][1], 1, kEps) << "the arm's pivot";
    // Bone 2 is one past the last, and asking for it gives null instead of reading beyond the
    // pose.
    EXPECT_EQ(model::GetWorldPoseComposite4x4(p.world, 2), nullptr);
}

TEST(ModelPose, ATwoBoneSkinDeformsAsItsWeightsSayAtTheSampledTime) {
    FilePtr file = Read(WithBend(2));
    ASSERT_TRUE(file);
    const model::FileInfo& info = *model::GetFileInfo(file.get());
    Posed p(info);
    // The first argument is the start time on the model's clock, so with 0 the clock reading is
    // also the time into the animation.
    model::Control* c = model::PlayControlledAnimation(0, &info.animations[0], p.instance);
    ASSERT_TRUE(c);

    // Half the animation on the millisecond clock: the arm has turned 45 degrees.
    os::SetFakeClock(0xFFFFFC00u);  // the reading wraps in between
    model::SystemClock start, now;
    model::GetSystemSeconds(&start);
    os::AdvanceFakeClock(1000);
    model::GetSystemSeconds(&now);
    // Both readings are already stored, so the real clock can return before they are compared.
    os::ClearFakeClock();
    EXPECT_FLOAT_EQ(model::GetSecondsElapsed(start, now), 1.0f);
    p.At(model::GetSecondsElapsed(start, now));

    const std::vector<model::PNT332Vertex> skin = p.Skin();
    ExpectPoint(skin[0].position, 1, 0, 0);  // root alone
    ExpectPoint(skin[1].position, -1, 0, 0);
    ExpectPoint(skin[2].position, -kHalf, 1 + kHalf, 0);  // arm alone: one unit from its pivot
    // 128 parts root, 127 parts arm.
    const float w = 127.0f / 255.0f;
    // At rest the vertex is at (1, 1, 0). The arm turns its offset (1, 0) from the pivot to
    // (0.7071, 0.7071), which puts the arm's share at (0.7071, 1.7071). With w about 0.498 the
    // blend is roughly (0.854, 1.352).
    ExpectPoint(skin[3].position, (1 - w) * 1 + w * kHalf, (1 - w) * 1 + w * (1 + kHalf), 0);
    // The normal lies along the axis of the turn, so it must come out unchanged.
    ExpectPoint(skin[2].normal, 0, 0, 1);
    EXPECT_NEAR(skin[3].uv[0], 1, kEps);
    EXPECT_NEAR(skin[3].uv[1], 1, kEps);
    model::FreeControl(c);
}

struct LoopCase {
    // One or more plays that many times and then holds the last pose; zero and the negative count
    // tried here loop for ever.
    int loopCount;
    float time;
    float angle;         // of the arm
    // Stays within 0 and the full playing time: one second before the start it is 2 and not 3, and
    // long after the end it is 0.
    float durationLeft;  // infinity for a control that loops for ever
};

TEST(ModelControl, LoopCountsEndTheAnimationOrWrapIt) {
    FilePtr file = Read(WithBend(2));
    ASSERT_TRUE(file);
    const model::FileInfo& info = *model::GetFileInfo(file.get());
    const float inf = std::numeric_limits<float>::infinity();
    // The animation lasts 2 seconds. A count of 0 at time 4 has wrapped to the start, so the angle
    // is 0; a count of 2 at the same time has just ended, so the angle stays at 90 with nothing
    // left. At time 3 both are one second into the second round, at 45 degrees.
    const LoopCase cases[] = {
        {1, 0, 0, 2},   {1, 1, 45, 1}, {1, 2, 90, 0}, {1, 3, 90, 0}, {1, 50, 90, 0},   {0, 1, 45, inf}, {0, 3, 45, inf},
        {0, 4, 0, inf}, {2, 3, 45, 1}, {2, 4, 90, 0}, {2, 9, 90, 0}, {-3, 5, 45, inf}, {1, -1, 0, 2},
    };
    for (const LoopCase& lc : cases) {
        SCOPED_TRACE(testing::Message() << "loops " << lc.loopCount << " at " << lc.time);
        // A new instance for each case, so no control from an earlier one is blended in.
        Posed p(info);
        model::Control* c = model::PlayControlledAnimation(0, &info.animations[0], p.instance);
        model::SetControlLoopCount(c, lc.loopCount);
        p.At(lc.time);
        EXPECT_NEAR(p.ArmAngle(), lc.angle, 0.01f);
        // Compared exactly because a tolerance check would subtract infinity from infinity, which
        // is not a number and would fail.
        EXPECT_EQ(model::GetControlDurationLeft(c), lc.durationLeft);
        model::FreeCompletedModelControls(p.instance);  // loops running out complete nothing
        EXPECT_EQ(model::GetControlDurationLeft(c), lc.durationLeft);
        model::FreeControl(c);
    }
}

TEST(ModelControl, ActivityStartTimesBlendingAndCompletion) {
    FilePtr file = Read(WithBend(2));
    ASSERT_TRUE(file);
    const model::FileInfo& info = *model::GetFileInfo(file.get());
    const model::Animation* bend = &info.animations[0];
    Posed p(info);

    // Started at 1, so the model clock has to reach 2 before the arm stands at 45 degrees.
    model::Control* a = model::PlayControlledAnimation(1, bend, p.instance);
    p.At(2);
    EXPECT_NEAR(p.ArmAngle(), 45, 0.01f) << "a control started at 1 is one second in";
    p.At(0.5f);
    EXPECT_NEAR(p.ArmAngle(), 0, 0.01f) << "before its start it holds the first pose";

    // Switching a control off keeps the handle and its start time, so it can be switched on again
    // below and carry on by the clock.
    model::SetControlActive(a, false);
    p.At(2);
    EXPECT_NEAR(p.ArmAngle(), 0, 0.01f) << "an idle control leaves the rest pose";
    model::SetControlActive(a, true);

    // Two controls weigh the same: 90 and 0 degrees meet at 45.
    model::Control* b = model::PlayControlledAnimation(3, bend, p.instance);
    // Control a started at 1 and is at its end, 90 degrees; b starts just now, at 0. The mean is
    // 45.
    p.At(3);
    EXPECT_NEAR(p.ArmAngle(), 45, 0.01f);

    // The time is on the model clock, so the sweep at 3.5 comes before it is due and the one at 4
    // frees the control.
    model::CompleteControlAt(a, 4);
    p.At(3.5f);
    model::FreeCompletedModelControls(p.instance);
    p.At(4);
    model::FreeCompletedModelControls(p.instance);  // a goes
    // The sweep frees the handle, so a must not be used from here on. The pose is made again
    // because removing a control does not change one already built.
    p.At(4);
    // If a still took part, its held 90 degrees and the 45 of b would average to 67.5.
    EXPECT_NEAR(p.ArmAngle(), 45, 0.01f) << "b alone, one second in";
    model::FreeControl(b);
    // With no control left, the same clock time gives the rest pose.
    p.At(4);
    EXPECT_NEAR(p.ArmAngle(), 0, 0.01f);
}

TEST(ModelControl, HandlesSurviveTheirOwnersGoingFirst) {
    FilePtr file = Read(WithBend(2));
    ASSERT_TRUE(file);
    const model::Model* m = &model::GetFileInfo(file.get())->models[0];
    const model::Animation* bend = &model::GetFileInfo(file.get())->animations[0];
    model::ModelInstance* instance = model::InstantiateModel(m);
    model::Control* c = model::PlayControlledAnimation(0, bend, instance);
    model::Control* d = model::PlayControlledAnimation(0, bend, instance);
    // Freed while its instance is alive, so the instance must have let go of it before it samples
    // below.
    model::FreeControl(d);
    // From here on m and bend point into a file the test no longer holds, so the test does not use
    // them again.
    file.reset();  // the instance and the control keep what they use
    model::LocalPose* local = model::NewLocalPose(2);
    model::SetModelClock(instance, 1);
    model::SampleModelAnimations(instance, 0, 2, local);
    // The orientation is a quaternion, whose z part for a turn about z is the sine of half the
    // angle: 45 degrees gives sin(pi / 8), about 0.3827.
    EXPECT_NEAR(model::GetLocalPoseTransform(local, 1)->orientation[2], std::sin(3.14159265f / 8), kEps);
    model::FreeModelInstance(instance);
    // An idle control of a freed instance can still be asked and freed.
    EXPECT_EQ(model::GetControlDurationLeft(c), 1.0f);
    model::SetControlActive(c, false);
    model::FreeControl(c);
    model::FreeLocalPose(local);
    // The free calls accept null and do nothing, and the two creating calls pass a null input on
    // as a null result.
    model::FreeControl(nullptr);
    model::FreeModelInstance(nullptr);
    EXPECT_EQ(model::PlayControlledAnimation(0, nullptr, nullptr), nullptr);
    EXPECT_EQ(model::InstantiateModel(nullptr), nullptr);
}

TEST(ModelPose, PoseRangesAreCutToWhatExists) {
    FilePtr file = Read(WithBend(2));
    ASSERT_TRUE(file);
    const model::FileInfo& info = *model::GetFileInfo(file.get());
    model::ModelInstance* instance = model::InstantiateModel(&info.models[0]);
    model::Control* c = model::PlayControlledAnimation(0, &info.animations[0], instance);
    model::SetModelClock(instance, 2);
    // A local pose smaller than the skeleton, asked for more bones than either has.
    model::LocalPose* small = model::NewLocalPose(1);
    model::WorldPose* world = model::NewWorldPose(1);
    // The start below 0 and the count past the end are both cut, so only bone 0 is written to the
    // one-bone pose.
    model::SampleModelAnimations(instance, -5, 1000, small);
    model::BuildWorldPose(info.models[0].skeleton, 0, 1000, small, nullptr, world);
    // The pose keeps the size it was created with, whatever count was asked for.
    EXPECT_EQ(model::GetWorldPoseComposite4x4Array(world).size(), 1u);
    EXPECT_EQ(model::GetLocalPoseTransform(small, 1), nullptr);
    model::FreeWorldPose(world);
    model::FreeLocalPose(small);
    // A negative count gives an empty pose, not null, so it still has to be freed.
    model::LocalPose* none = model::NewLocalPose(-1);
    EXPECT_EQ(model::GetLocalPoseBoneCount(none), 0);
    model::FreeLocalPose(none);
    model::FreeControl(c);
    model::FreeModelInstance(instance);
}

TEST(ModelBinding, BonesAreFoundByNameAndDeformersByType) {
    FilePtr file = Read(TwoBoneModel());
    ASSERT_TRUE(file);
    const model::FileInfo& info = *model::GetFileInfo(file.get());
    // Built by hand with the bones in another order and other letter case, so neither position nor
    // exact spelling can produce the right match.
    model::Skeleton other;
    other.bones.resize(3);
    other.bones[0].name = "hip";
    other.bones[1].name = "ARM";
    other.bones[2].name = "Root";
    model::MeshBinding* b = model::NewMeshBinding(&info.meshes[0], info.models[0].skeleton, &other);
    const std::span<const int32_t> bones = model::GetMeshBindingToBoneIndices(b);
    // The mesh binds root and then arm. "Root" is bone 2 and "ARM" is bone 1 of the other
    // skeleton, which gives {2, 1}: names are matched without regard to case.
    EXPECT_EQ(std::vector<int32_t>(bones.begin(), bones.end()), (std::vector<int32_t>{2, 1}));
    model::FreeMeshBinding(b);
    other.bones.clear();
    // With no source skeleton and no bones left to bind to, no binding is made, so there is
    // nothing to free.
    EXPECT_EQ(model::NewMeshBinding(&info.meshes[0], nullptr, &other), nullptr);

    using model::DeformationType;
    using model::VertexType;
    // Of the four pairs of types tried here only PWNT3432 to PNT332 has a deformer; the others
    // give null.
    EXPECT_EQ(model::NewMeshDeformer(VertexType::PNT332, VertexType::PNT332, DeformationType::PositionNormal), nullptr);
    EXPECT_EQ(model::NewMeshDeformer(VertexType::PWN343, VertexType::PNT332, DeformationType::PositionNormal), nullptr);
    EXPECT_EQ(model::NewMeshDeformer(VertexType::PWNT3432, VertexType::PWNT3432, DeformationType::Position), nullptr);
    model::MeshDeformer* d =
        model::NewMeshDeformer(VertexType::PWNT3432, VertexType::PNT332, DeformationType::Position);
    ASSERT_TRUE(d);

    // The composites the skin's bones name: bone 1 lifts by 5; a bone number past the
    // binding (or a binding past the matrices) adds nothing.
    std::vector<model::Matrix4x4> composites(2);
    // Row 3 holds the translation, so vertex 2, which hangs on bone 1 alone, goes from y = 2 to y
    // = 7.
    composites[1].m[3][1] = 5;
    const std::span<const uint8_t> src = model::GetMeshVertices(&info.meshes[0]);
    std::vector<model::PNT332Vertex> out(4);
    // Maps each bone number in the mesh to a matrix in composites; bone 1 takes matrix 1.
    const int32_t bound[] = {0, 1};
    ASSERT_TRUE(model::DeformVertices(d, bound, composites, 4, src, out));
    ExpectPoint(out[2].position, 0, 7, 0);
    const int32_t shortBinding[] = {0};
    ASSERT_TRUE(model::DeformVertices(d, shortBinding, composites, 4, src, out));
    // Vertex 2's only bone is not bound: it stays; vertex 3's half on root takes the whole weight.
    ExpectPoint(out[2].position, 0, 2, 0);
    // Its root weight is only 128 of 255, so without the rescaling it would shrink to about (0.5,
    // 0.5, 0).
    ExpectPoint(out[3].position, 1, 1, 0);
    // Bone 1 is bound here, but to matrix 7 of an array of two, so it is left out just like an
    // unbound bone.
    const int32_t pastMatrices[] = {0, 7};
    ASSERT_TRUE(model::DeformVertices(d, pastMatrices, composites, 4, src, out));
    ExpectPoint(out[2].position, 0, 2, 0);

    // Room for three of the four vertices: the call reports failure rather than filling part of
    // the output.
    std::vector<model::PNT332Vertex> small(3);
    EXPECT_FALSE(model::DeformVertices(d, bound, composites, 4, src, small));
    // Four vertices of 40 bytes need 160, so 100 bytes of source are too few.
    EXPECT_FALSE(model::DeformVertices(d, bound, composites, 4, src.first(100), out));
    EXPECT_FALSE(model::DeformVertices(nullptr, bound, composites, 4, src, out));
    model::FreeMeshDeformer(d);
}

// Each damage function changes a good file just enough to break one rule, so a refusal can be
// traced to the rule named in what.
struct DamagedCase {
    const char* what;
    std::function<void(ModelFile&)> damage;
};

TEST(ModelFile, DamagedFilesAreRefusedWhole) {
    using model::Transform;
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const DamagedCase cases[] = {
        {"version 0", [](ModelFile& f) { f.version = 0; }},
        {"a later version", [](ModelFile& f) { f.version = model::kFileVersion + 1; }},
        {"a section past the end",
         [](ModelFile& f) {
             // The pair is the section's offset and its size: the start is low, but the size runs
             // far beyond the data.
             f.sectionOverride[3] = std::array<uint32_t, 2>{60, 100000};
         }},
        {"a section offset past the end",
         [](ModelFile& f) {
             // Added in 32 bits, 0xFFFFFFF0 and 0x20 wrap to 0x10, so a check that only compares
             // the sum with the file size would accept this section.
             f.sectionOverride[5] = std::array<uint32_t, 2>{0xFFFFFFF0u, 0x20};
         }},
        {"a bone its own parent", [](ModelFile& f) { f.skeletons[0].bones[1].parent = 1; }},
        {"a parent after its child",
         [](ModelFile& f) {
             // The new bone gets number 2, so the parent named by bone 1 does exist; it is refused
             // only because a parent has to come before its child.
             f.skeletons[0].bones.push_back({"tip", -1, {}});
             f.skeletons[0].bones[1].parent = 2;
         }},
        {"a parent below -1", [](ModelFile& f) { f.skeletons[0].bones[1].parent = -2; }},
        {"a skeleton without bones", [](ModelFile& f) { f.skeletons[0].bones.clear(); }},
        {"more bones than written", [](ModelFile& f) { f.skeletons[0].declaredBones = 3; }},
        {"a rest pose with no size", [](ModelFile& f) { f.skeletons[0].bones[1].transform.scale[1] = 0; }},
        {"a rest pose that is not a number",
         [nan](ModelFile& f) { f.skeletons[0].bones[0].transform.position[2] = nan; }},
        {"a weight naming a bone the mesh does not bind",
         [](ModelFile& f) { f.meshes[0].skinned[3].boneIndices[1] = 2; }},
        {"a weightless bone number past the bindings", [](ModelFile& f) { f.meshes[0].skinned[0].boneIndices[3] = 9; }},
        {"a vertex that is not a number", [nan](ModelFile& f) { f.meshes[0].skinned[1].normal[0] = nan; }},
        {"an index past the vertices", [](ModelFile& f) { f.meshes[0].indices[4] = 4; }},
        {"an index count not in threes",
         [](ModelFile& f) {
             // Five indices are left of six. The group is cut to one triangle so that it still
             // fits, and the count alone is wrong.
             f.meshes[0].indices.pop_back();
             f.meshes[0].groups[0].triCount = 1;
         }},
        {"more vertices than written", [](ModelFile& f) { f.meshes[0].declaredVertices = 5; }},
        {"more indices than written", [](ModelFile& f) { f.meshes[1].declaredIndices = 6; }},
        {"more vertices than any index can hold",
         [](ModelFile& f) { f.meshes[0].declaredVertices = model::kMaxVertices + 1; }},
        {"a vertex type that does not exist", [](ModelFile& f) { f.meshes[0].type = 7; }},
        {"a rigid mesh with no bone", [](ModelFile& f) { f.meshes[1].bones.clear(); }},
        {"a triangle group past the triangles", [](ModelFile& f) { f.meshes[0].groups[0].triCount = 3; }},
        {"a triangle group start that wraps",
         [](ModelFile& f) {
             // The start plus the count of 2 wraps to 1 in 32 bits, which looks as if it were
             // within the two triangles of the mesh.
             f.meshes[0].groups[0] = {0, 0xFFFFFFFFu, 2};
         }},
        {"a group material past the bindings", [](ModelFile& f) { f.meshes[0].groups[0].materialIndex = 1; }},
        {"a material binding past the materials", [](ModelFile& f) { f.meshes[0].materials[0] = 1; }},
        {"a map naming no texture", [](ModelFile& f) { f.materials[0].maps[0].texture = 1; }},
        {"a model on no skeleton", [](ModelFile& f) { f.models[0].skeleton = 1; }},
        {"a model on no mesh", [](ModelFile& f) { f.models[0].meshes.push_back(-1); }},
        {"a texture of no width", [](ModelFile& f) { f.textures[0].width = 0; }},
        {"a texture larger than allowed", [](ModelFile& f) { f.textures[0].width = model::kMaxTextureSize + 1; }},
        {"a texture with fewer pixels than its size", [](ModelFile& f) { f.textures[0].images[0][0].pop_back(); }},
        {"a texture type that does not exist", [](ModelFile& f) { f.textures[0].type = 2; }},
        {"too many texture levels",
         [](ModelFile& f) {
             // Every level gets the bytes of one pixel; the count is one over the limit.
             f.textures[0].images[0].resize(model::kMaxTextureLevels + 1, {0, 0, 0, 0});
         }},
        {"a name longer than allowed", [](ModelFile& f) { f.meshes[0].name.assign(model::kMaxName + 1, 'x'); }},
        {"a negative duration", [](ModelFile& f) { f.animations[0].duration = -1; }},
        {"key times going back", [](ModelFile& f) { f.animations[0].tracks[0].orientation[1].time = -1; }},
        {"a key value that is not a number",
         [nan](ModelFile& f) { f.animations[0].tracks[0].orientation[0].value[0] = nan; }},
    };
    ASSERT_TRUE(Read(WithBend(2))) << "the cases differ from a good file only where they say";
    for (const DamagedCase& c : cases) {
        SCOPED_TRACE(c.what);
        // A new file for every case, so one damage never adds to another.
        ModelFile f = WithBend(2);
        c.damage(f);
        EXPECT_FALSE(Read(f));
    }

    // The remaining faults are put into the written bytes directly, and the bytes are written anew
    // in between so that the second check does not fail on the first change.
    std::vector<uint8_t> bytes = WriteModelFile(WithBend(2));
    bytes[0] = 'X';
    EXPECT_EQ(model::ReadEntireFileFromMemory(bytes.size(), bytes.data()), nullptr) << "magic";
    bytes = WriteModelFile(WithBend(2));
    bytes[8] = 5;
    EXPECT_EQ(model::ReadEntireFileFromMemory(bytes.size(), bytes.data()), nullptr) << "section count";
    EXPECT_EQ(model::ReadEntireFileFromMemory(0, nullptr), nullptr);
}

TEST(ModelFile, EveryTruncationAndSingleByteChangeFailsCleanly) {
    const std::vector<uint8_t> bytes = WriteModelFile(WithBend(2));
    // Each section ends where the next begins, so any cut shortens one the header names.
    for (size_t n = 0; n < bytes.size(); ++n)
        EXPECT_EQ(model::ReadEntireFileFromMemory(n, bytes.data()), nullptr) << "cut at " << n;
    // Anything may load after a changed byte; what loads must stay usable.
    for (size_t i = 0; i < bytes.size(); ++i)
        for (uint8_t x : {uint8_t{0x01}, uint8_t{0x80}, uint8_t{0xFF}}) {
            std::vector<uint8_t> b = bytes;
            // The three masks flip the lowest bit, the highest bit and all bits; none is zero, so
            // the byte really differs each time.
            b[i] ^= x;
            FilePtr file(model::ReadEntireFileFromMemory(b.size(), b.data()));
            // Posed takes the first model without asking, so files that were refused or hold no
            // models are passed over.
            if (!file || model::GetFileInfo(file.get())->models.empty()) continue;
            const model::FileInfo& info = *model::GetFileInfo(file.get());
            Posed p(info);
            // The handles are collected because the changed file may hold any number of
            // animations, and each control has to be freed again.
            std::vector<model::Control*> controls;
            for (const model::Animation& a : info.animations)
                controls.push_back(model::PlayControlledAnimation(0, &a, p.instance));
            // The poses have room for two bones whatever the changed skeleton says; the calls cut
            // the range to what exists.
            p.At(1);
            // The controls go while the instance is alive; p frees the instance when this round
            // ends.
            for (model::Control* c : controls) model::FreeControl(c);
            for (const model::Mesh* mesh : info.models[0].meshBindings) {
                // Both buffers are sized by the counts the loaded mesh declares, so those counts
                // must agree with what the copies write.
                std::vector<model::PNT332Vertex> v(mesh->vertexCount);
                std::vector<uint32_t> idx(mesh->indexCount);
                // The 4 matches the uint32_t buffer. The results of both copies are ignored: a
                // refusal is acceptable here, a write outside the buffers is not.
                model::CopyMeshIndices(mesh, 4, idx.data());
                model::CopyMeshVertices(mesh, model::VertexType::PNT332, v.data());
            }
        }
}

}  // namespace
