/*
 * Writes .rsm models with chosen contents, reads them back as C3dModelRes and checks nodes,
 * meshes, normals, key tracks, volume boxes and texture locks. TwoNodes supplies a sample model
 * that tests load whole, change in one place or cut short. Loads go through the resource manager,
 * which caches by name, or straight to Read; loops through the manager unload between cases or use
 * new names. Textures live in the shared g_texMgr and are counted by locks, so a model left loaded
 * changes what a later check sees. LocalMatrix and ModelBox work out positions from the loaded
 * nodes for the animation test.
 */
#include "resource/model_res.h"

#include "model_fixture.h"
#include "render/tex_mgr.h"
#include "render/texture.h"
#include "tools/model_writer.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <limits>
#include <string>
#include <vector>

namespace {

using tol::tools::RsmFile;
using tol::tools::RsmNode;
using tol::tools::WriteRsm;
using Bytes = std::vector<uint8_t>;
using tol::test::Near;
using tol::test::Str;

// "잘못된 포맷의 모델파일임." and the unsupported-version text, as the boxes show them.
const std::string kFormatBox =
    "Error: \xC0\xDF\xB8\xF8\xB5\xC8 \xC6\xF7\xB8\xCB\xC0\xC7 \xB8\xF0\xB5\xA8\xC6\xC4\xC0\xCF\xC0\xD3.";
const std::string kVersionBox =
    "Error: \xC1\xF6\xBF\xF8\xB5\xC7\xC1\xF6 \xBE\xCA\xB4\xC2 \xB9\xF6\xC1\xAF\xC0\xD4\xB4\xCF\xB4\xD9. "
    "\xB3\xBB\xBF\xEB\xB9\xB0\xC0\xCC \xB1\xFA\xC1\xAE\xC0\xD6\xC0\xBB \xBC\xF6 \xC0\xD6\xBD\xC0\xB4\xCF\xB4\xD9";

const std::vector<std::string> kTextures = {"wood.bmp", "stone.bmp", "leaf.bmp"};

// Corners a, b, c with texture vertices c, b, a.
C3dFace Face(uint16_t a, uint16_t b, uint16_t c, uint16_t tex, int32_t group, int32_t twoSide = 0) {
    // The texture corners run the other way from the vertex corners, so a reader that mixed up the
    // two index lists would be caught.
    return tol::tools::MakeFace({a, b, c}, {c, b, a}, tex, group, twoSide);
}

matrix Translation(float x, float y, float z) {
    matrix m;
    m.MakeTranslation(x, y, z);
    return m;
}

// "body" with "arm" below it; the body's faces name texture slots 1 then 0.
RsmFile TwoNodes(uint8_t minor) {
    // One model serves all layouts: mainPosKeys are what counts before 1.5 and the nodes' posKeys
    // from 1.5 on, so both are filled, with different keys.
    RsmFile f;
    f.minor = minor;
    f.animLen = 60;
    f.shadeType = 1;
    f.alpha = 128;
    f.textures = kTextures;
    f.mainNode = "body";

    RsmNode body;
    body.name = "body";
    body.textures = {2, 0};
    // Row 3 of a matrix holds the translation and points multiply from the left, so vertex (1, 1,
    // 0) is doubled to (2, 2, 0) and then moved to (2, 2, 3).
    body.offset.MakeScale(2, 2, 2);
    body.offset.m[3][2] = 3;  // then up 3 in z
    body.pos = {1, 2, 3};
    body.rotAngle = 0.5f;
    body.rotAxis = {0, 1, 0};
    body.scale = {2, 3, 4};
    body.vertices = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}};
    body.tvertices = {{0xFF102030, 0.25f, 0.5f}, {0x80405060, 1, 0}, {0, 0, 1}, {0x01020304, 0.5f, 0.5f}};
    body.faces = {Face(0, 1, 2, 1, 3, 1), Face(1, 3, 2, 0, 4)};
    body.posKeys = {{0, 1, 2, 3}, {30, 4, 5, 6}};
    body.rotKeys = {{0, {0, 0, 0, 1}}};

    RsmNode arm;
    arm.name = "arm";
    arm.parent = "body";
    arm.textures = {1};
    arm.offset = Translation(10, 0, 0);
    arm.vertices = {{0, 0, 0}, {0, 0, 1}, {0, 1, 0}};
    arm.tvertices = {{0xFFFFFFFF, 0, 0}, {0xFF000000, 1, 1}, {0xFFFF0000, 0, 1}};
    arm.faces = {Face(0, 1, 2, 0, 0)};
    arm.posKeys = {{5, 7, 8, 9}};
    arm.rotKeys = {{0, {0, 0, 0, 1}}, {10, {0, 0.6f, 0, 0.8f}}};

    f.nodes = {body, arm};
    f.mainPosKeys = {{0, -1, -2, -3}, {20, 1, 2, 3}};
    f.volumeBoxes = {{{2, 2, 2}, {1, 0, 1}, {0, 45, 0}, 0}, {{1, 4, 1}, {0, 0, 0}, {0, 0, 0}, 1}};
    return f;
}

bool SameKeys(const std::vector<CPosKey>& a, const std::vector<CPosKey>& b) {
    // The sizes must match before the loop, which indexes b by a's length. Elements are compared
    // byte for byte, so floats have to come back exactly, not within a tolerance.
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::memcmp(&a[i], &b[i], sizeof a[i]) != 0) return false;
    return true;
}

bool SameKeys(const std::vector<CRotKey>& a, const std::vector<CRotKey>& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::memcmp(&a[i], &b[i], sizeof a[i]) != 0) return false;
    return true;
}

bool Empty(const C3dModelRes& m) {
    return m.m_objectList.empty() && m.m_rootObjList.empty() && m.m_meshList.empty() && m.m_volumeBoxList.empty();
}

// Every tree walked from any node ends, and parent and child links agree.
void ExpectSoundTree(const C3dModelRes& m) {
    size_t linked = 0;
    for (const auto& node : m.m_objectList) {
        if (node->m_parent) {
            ++linked;
            const auto& siblings = node->m_parent->m_children;
            EXPECT_EQ(std::count(siblings.begin(), siblings.end(), node.get()), 1) << node->m_name;
        }
        for (C3dModelNode* child : node->m_children) EXPECT_EQ(child->m_parent, node.get());
        // A chain without a cycle has fewer steps up than there are nodes, so passing the node
        // count proves a cycle. ASSERT_LE leaves the function there, which also stops the endless
        // walk.
        size_t depth = 0;
        for (const C3dModelNode* up = node->m_parent; up; up = up->m_parent)
            ASSERT_LE(++depth, m.m_objectList.size()) << "a cycle above " << node->m_name;
    }
    // The totals differ if a child list holds a node that is not in m_objectList, which the checks
    // above would let through.
    size_t children = 0;
    for (const auto& node : m.m_objectList) children += node->m_children.size();
    EXPECT_EQ(children, linked);
}

class RsmTest : public tol::test::ModelTest<C3dModelRes> {
protected:
    RsmTest() : ModelTest("rsm", kTextures) {}
    C3dModelRes* Load(const RsmFile& f, const std::string& name = "x") { return LoadBytes(WriteRsm(f), name); }
};

TEST_F(RsmTest, EachVersionReadsItsLayout) {
    for (uint8_t minor = 0; minor <= 5; ++minor) {
        SCOPED_TRACE(static_cast<int>(minor));
        const RsmFile f = TwoNodes(minor);
        const std::string name = "v" + std::to_string(minor);
        C3dModelRes* m = Load(f, name);
        ASSERT_TRUE(m);
        EXPECT_STREQ(m->GetName(), ("model\\" + name + ".rsm").c_str());
        EXPECT_EQ(m->m_path, "model\\" + name + ".rsm");
        EXPECT_EQ(m->m_animLen, 60);
        EXPECT_EQ(m->m_shadeType, 1);
        EXPECT_EQ(m->m_alpha, minor >= 4 ? 128 : 255) << "alpha from 1.4 on";
        EXPECT_EQ(m->m_rootObjList, std::vector<std::string>{"body"});
        ASSERT_EQ(m->m_objectList.size(), 2u);
        C3dModelNode& body = *m->m_objectList[0];
        C3dModelNode& arm = *m->m_objectList[1];
        EXPECT_EQ(m->FindNode("body"), &body);
        EXPECT_EQ(m->FindNode("arm"), &arm);
        EXPECT_EQ(m->FindNode("Arm"), nullptr) << "names compare exactly";
        EXPECT_EQ(body.m_model, m);
        EXPECT_EQ(body.m_parent, nullptr);
        EXPECT_EQ(body.m_children, std::vector<C3dModelNode*>{&arm});
        EXPECT_EQ(arm.m_parent, &body);
        EXPECT_EQ(arm.m_parentName, "body");
        EXPECT_EQ(body.m_alpha, m->m_alpha);
        EXPECT_EQ(arm.m_alpha, m->m_alpha);

        ASSERT_EQ(m->m_meshList.size(), 2u);
        EXPECT_EQ(m->m_meshList.at("body"), body.m_mesh.get());
        EXPECT_EQ(m->m_meshList.at("arm"), arm.m_mesh.get());

        // Textures come from the texture manager by their stored names, locked.
        ASSERT_EQ(body.m_numTexture, 2);
        // The body's textures {2, 0} are indices into the file's names, so slot 0 is leaf and slot
        // 1 is wood. A face's texIdx counts these slots, not the names.
        EXPECT_EQ(body.m_texture[0], g_texMgr.FindTexture("leaf.bmp"));
        EXPECT_EQ(body.m_texture[1], g_texMgr.FindTexture("wood.bmp"));
        ASSERT_EQ(arm.m_numTexture, 1);
        EXPECT_EQ(arm.m_texture[0], g_texMgr.FindTexture("stone.bmp"));
        EXPECT_NE(arm.m_texture[0], &g_defaultTexture);
        // The arm alone uses stone, hence one lock. The unload at the end of each round keeps the
        // count at 1 for the next version.
        EXPECT_EQ(arm.m_texture[0]->GetLockCnt(), 1);

        EXPECT_TRUE(Near(body.m_pos, {1, 2, 3}));
        EXPECT_EQ(body.m_rotAngle, 0.5f);
        EXPECT_TRUE(Near(body.m_rotAxis, {0, 1, 0}));
        EXPECT_TRUE(Near(body.m_scale, {2, 3, 4}));

        // Vertices are stored through the offset matrix.
        const C3dMesh& mesh = *body.m_mesh;
        ASSERT_EQ(mesh.m_numVert, 4);
        EXPECT_TRUE(Near(mesh.m_vert[3], {2, 2, 3})) << Str(mesh.m_vert[3]);
        EXPECT_TRUE(Near(arm.m_mesh->m_vert[1], {10, 0, 1}));

        ASSERT_EQ(mesh.m_numTVert, 4);
        for (int i = 0; i < 4; ++i) {
            // In 1.1 the vertex colour comes out white and the smoothing group 0; the other
            // versions, 1.0 among them, give the written values.
            EXPECT_EQ(mesh.m_tvert[i].color, minor == 1 ? 0xFFFFFFFFu : f.nodes[0].tvertices[i].color) << i;
            EXPECT_EQ(mesh.m_tvert[i].u, f.nodes[0].tvertices[i].u);
            EXPECT_EQ(mesh.m_tvert[i].v, f.nodes[0].tvertices[i].v);
        }
        ASSERT_EQ(mesh.m_numFace, 2);
        EXPECT_EQ(mesh.m_face[0].texIdx, 0) << "sorted by texture slot";
        // Index 0 is Face(1, 3, 2, 0, 4), written second and moved to the front by its slot 0.
        // Index 1 is then Face(0, 1, 2, 1, 3, 1), whose reversed texture corners start with 2.
        EXPECT_EQ(mesh.m_face[0].vertIdx[1], 3);
        EXPECT_EQ(mesh.m_face[0].smoothGroup, minor == 1 ? 0 : 4);
        EXPECT_EQ(mesh.m_face[1].texIdx, 1);
        EXPECT_EQ(mesh.m_face[1].twoSide, 1);
        EXPECT_EQ(mesh.m_face[1].tvertIdx[0], 2);
        EXPECT_EQ(mesh.m_face[1].smoothGroup, minor == 1 ? 0 : 3);
        EXPECT_EQ(mesh.m_faceNormal.size(), 2u);
        // Normals are held per face corner, not per vertex: 2 faces times 3 corners.
        EXPECT_EQ(mesh.m_vertNormal.size(), 6u);

        // Position keys per node from 1.5 on; before that one track for the main node.
        if (minor >= 5) {
            EXPECT_TRUE(SameKeys(body.m_posKeyframes.Keys(), f.nodes[0].posKeys));
            EXPECT_TRUE(SameKeys(arm.m_posKeyframes.Keys(), f.nodes[1].posKeys));
        } else {
            // The single track goes to the node that mainNode names, here the body, so the arm is
            // left without position keys.
            EXPECT_TRUE(SameKeys(body.m_posKeyframes.Keys(), f.mainPosKeys));
            EXPECT_TRUE(arm.m_posKeyframes.Keys().empty());
        }
        EXPECT_TRUE(SameKeys(body.m_rotKeyframes.Keys(), f.nodes[0].rotKeys));
        EXPECT_TRUE(SameKeys(arm.m_rotKeyframes.Keys(), f.nodes[1].rotKeys));

        // No boxes before 1.2 whatever the count; 1.2 has no flags; later a box with
        // flag 0 grows by 3 in x and z.
        if (minor < 2) {
            EXPECT_TRUE(m->m_volumeBoxList.empty());
        } else {
            ASSERT_EQ(m->m_volumeBoxList.size(), 2u);
            const C3dVolumeBox& a = *m->m_volumeBoxList[0];
            const C3dVolumeBox& b = *m->m_volumeBoxList[1];
            EXPECT_TRUE(Near(a.m_pos, {1, 0, 1}));
            EXPECT_TRUE(Near(a.m_rot, {0, 45, 0}));
            EXPECT_EQ(a.m_flag, 0);
            // Box a is 2 by 2 by 2 with flag 0, so from 1.3 on it becomes 5, 2, 5. In 1.2 the flag
            // also reads 0 but the size stays, so growth depends on the version as well as the
            // flag.
            EXPECT_TRUE(Near(a.m_size, minor == 2 ? vector3d{2, 2, 2} : vector3d{5, 2, 5})) << Str(a.m_size);
            EXPECT_EQ(b.m_flag, minor == 2 ? 0 : 1);
            EXPECT_TRUE(Near(b.m_size, {1, 4, 1}));
        }
        GetResMgr()->UnloadAll();
    }
    EXPECT_TRUE(boxes.empty());
}

TEST_F(RsmTest, TexturesStayLockedUntilReset) {
    RsmFile f = TwoNodes(5);
    f.nodes[1].textures = {2, 2};  // the arm takes the leaf twice too
    C3dModelRes* m = Load(f);
    ASSERT_TRUE(m);
    CTexture* leaf = g_texMgr.FindTexture("leaf.bmp");
    ASSERT_TRUE(leaf);
    // Every use takes its own lock: one for the body and two for the arm. Reset has to give back
    // all three, or leaf would still be found.
    EXPECT_EQ(leaf->GetLockCnt(), 3);
    EXPECT_EQ(g_texMgr.FindTexture("stone.bmp"), nullptr) << "only named textures are fetched";

    m->Reset();
    EXPECT_TRUE(Empty(*m));
    EXPECT_EQ(g_texMgr.FindTexture("leaf.bmp"), nullptr) << "unlocked and released";
    EXPECT_EQ(g_texMgr.FindTexture("wood.bmp"), nullptr);

    // A texture someone else holds survives the model.
    CTexture* held = g_texMgr.GetTexture("wood.bmp", 0);
    // The lock count goes from 1 to 2 with the model and back to 1 after the unload, so the
    // texture outlives it. The new name y is needed because the emptied model is still cached as
    // x.
    held->Lock();
    m = Load(TwoNodes(5), "y");
    ASSERT_TRUE(m);
    EXPECT_EQ(held->GetLockCnt(), 2);
    GetResMgr()->UnloadAll();
    EXPECT_EQ(g_texMgr.FindTexture("wood.bmp"), held);
    EXPECT_EQ(held->GetLockCnt(), 1);
    held->Unlock();
    g_texMgr.ReleaseTexture(held);
}

// A model still cached when the program ends (the client's own shutdown unloads
// first, a program that ends otherwise does not) gives its textures back while the
// texture manager still holds them: the exit runs clean.
TEST_F(RsmTest, AModelCachedAtExitGivesBackItsTexturesFirst) {
    // EXPECT_EXIT runs the block in a process of its own. std::exit runs the destructors of static
    // objects, where a wrong order between the two managers could crash or change the exit code.
    // std::_Exit(2) skips them, so a failed load is told apart from a failed shutdown.
    EXPECT_EXIT(
        {
            if (!Load(TwoNodes(5)) || !g_texMgr.FindTexture("leaf.bmp")) std::_Exit(2);
            std::exit(0);
        },
        ::testing::ExitedWithCode(0), "");
}

TEST_F(RsmTest, FacesAreSortedByTextureSlotBeforeTheirNormals) {
    RsmFile f = TwoNodes(5);
    RsmNode& body = f.nodes[0];
    body.offset = g_identityMatrix;
    // Three faces in three planes, written with slots 2, 0, 1 and groups to match.
    body.vertices = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    // A face's normal points along the cross product of c - a with b - a: Face(0, 3, 2) has (0, 1,
    // 0) and (0, 0, 1), giving (1, 0, 0), and its slot 0 puts it at index 0. Normals computed
    // before the sort would leave (0, 0, 1), from the slot 2 face, there instead.
    body.faces = {Face(0, 2, 1, 2, 2), Face(0, 3, 2, 0, 0), Face(0, 1, 3, 1, 1)};
    C3dModelRes* m = Load(f);
    ASSERT_TRUE(m);
    const C3dMesh& mesh = *m->m_objectList[0]->m_mesh;
    ASSERT_EQ(mesh.m_numFace, 3);
    const vector3d expected[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(mesh.m_face[i].texIdx, i);
        EXPECT_TRUE(Near(mesh.m_faceNormal[i], expected[i])) << i << " " << Str(mesh.m_faceNormal[i]);
        EXPECT_EQ(mesh.m_smoothGroup[i], std::vector<int>{i}) << "the lists hold sorted face indices";
    }
}

TEST_F(RsmTest, CornerNormalsAverageOnlyInsideASmoothingGroup) {
    // group maps a side of the cube to its smoothing group, and diagonal says whether the sides
    // blend. With one group, 0 or 31, a cube corner averages the three sides that meet there. With
    // separate groups, or numbers outside 0 to 31, each corner keeps its face's normal, even
    // between sides that share 32 or -1.
    struct Case {
        const char* what;
        int (*group)(int side);
        bool diagonal;
    } cases[] = {
        {"six groups", [](int side) { return side; }, false},
        {"one group", [](int) { return 0; }, true},
        {"group 31", [](int) { return 31; }, true},
        {"groups outside 0..31", [](int side) { return side % 2 ? 32 : -1; }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RsmFile f;
        f.mainNode = "cube";
        f.nodes = {tol::tools::CubeNode("cube", c.group)};
        C3dModelRes* m = Load(f);
        ASSERT_TRUE(m);
        const C3dMesh& mesh = *m->m_objectList[0]->m_mesh;
        ASSERT_EQ(mesh.m_numFace, 12);
        // A corner at (1, 1, 1) times d is (0.577, 0.577, 0.577), the unit vector along the
        // diagonal, which is the direction its three side normals average to.
        const float d = 1.0f / std::sqrt(3.0f);
        for (int i = 0; i < 12; ++i) {
            const C3dFace& face = mesh.m_face[i];
            const vector3d& n = mesh.m_faceNormal[i];
            EXPECT_NEAR(n.Length(), 1.0f, 1e-6f);
            // The cube surrounds the origin, so a face's centre also points outward, and a
            // positive dot product rules out a flipped winding.
            const vector3d centre =
                (mesh.m_vert[face.vertIdx[0]] + mesh.m_vert[face.vertIdx[1]] + mesh.m_vert[face.vertIdx[2]]) *
                (1.0f / 3);
            EXPECT_GT(Dot(n, centre), 0.0f) << "outward";
            for (int k = 0; k < 3; ++k) {
                const vector3d& corner = mesh.m_vertNormal[i * 3 + k];
                const vector3d& v = mesh.m_vert[face.vertIdx[k]];
                const vector3d want = c.diagonal ? vector3d{v.x * d, v.y * d, v.z * d} : n;
                EXPECT_TRUE(Near(corner, want)) << "face " << i << " corner " << k << " " << Str(corner);
            }
        }
        GetResMgr()->UnloadAll();
    }
}

TEST_F(RsmTest, ComputeNormalsAndFreeArraysOnAMesh) {
    C3dMesh mesh;
    mesh.m_vert = {{0, 0, 0}, {1, 0, 0}, {0, 0, 1}, {0, 0, 0}};
    mesh.m_numVert = 4;
    // Faces of zero area have zero normals, which add nothing to their corners.
    mesh.m_face = {Face(0, 1, 2, 0, 5), Face(1, 1, 2, 0, 5), Face(0, 3, 1, 0, 6)};
    mesh.m_numFace = 3;
    mesh.ComputeNormals();
    // The first face spans x and z, so its normal is (0, 1, 0). The second names vertex 1 twice
    // and the third uses vertices 0 and 3, which share a position, so neither has an area.
    EXPECT_TRUE(Near(mesh.m_faceNormal[0], {0, 1, 0})) << Str(mesh.m_faceNormal[0]);
    EXPECT_TRUE(Near(mesh.m_faceNormal[1], {0, 0, 0}));
    EXPECT_TRUE(Near(mesh.m_faceNormal[2], {0, 0, 0}));
    EXPECT_TRUE(Near(mesh.m_vertNormal[0], {0, 1, 0}));
    // Index 3 is corner 0 of the second face, at vertex 1. Its own normal is zero, but the first
    // face shares both group 5 and that vertex, so (0, 1, 0) is the whole sum.
    EXPECT_TRUE(Near(mesh.m_vertNormal[3], {0, 1, 0})) << "the group's other face at vertex 1";
    // Index 6 is the third face's corner at vertex 0. The first face meets it there but is in
    // group 5, so nothing is added, and scaling a zero sum to unit length would divide by zero.
    EXPECT_TRUE(Near(mesh.m_vertNormal[6], {0, 0, 0})) << "a zero sum is left as it is";
    EXPECT_EQ(mesh.m_smoothGroup[5], (std::vector<int>{0, 1}));
    EXPECT_EQ(mesh.m_smoothGroup[6], std::vector<int>{2});

    mesh.FreeArrays();
    EXPECT_EQ(mesh.m_numVert + mesh.m_numFace + mesh.m_numTVert, 0);
    EXPECT_TRUE(mesh.m_vert.empty() && mesh.m_face.empty() && mesh.m_faceNormal.empty() && mesh.m_vertNormal.empty() &&
                mesh.m_tvert.empty());
    EXPECT_TRUE(mesh.m_smoothGroup[5].empty());
}

// The scene node's local matrix at a frame: S * R * T from the node's tracks, the
// static transform standing in for an empty track.
matrix LocalMatrix(const C3dModelNode& node, int frame) {
    CPositionTrack pos = node.m_posKeyframes;
    CRotationTrack rot = node.m_rotKeyframes;
    CScaleTrack scale;
    if (pos.Keys().empty()) pos.AddKey(0, node.m_pos.x, node.m_pos.y, node.m_pos.z);
    if (rot.Keys().empty()) rot.AddKey(0, node.m_rotAxis.x, node.m_rotAxis.y, node.m_rotAxis.z, node.m_rotAngle);
    scale.AddKey(0, node.m_scale.x, node.m_scale.y, node.m_scale.z, 1, 0, 0, 0);
    matrix s, r, t, sr, out;
    scale.GetMatrix(frame, &s);
    rot.GetMatrix(frame, &r);
    pos.GetMatrix(frame, &t);
    // The left factor acts first: scale, then rotation, then translation. In another order the
    // translation would be scaled or turned as well.
    MatrixMultiply(&sr, &s, &r);
    MatrixMultiply(&out, &sr, &t);
    return out;
}

// The model box over the tree from the first node, each node's vertices through its
// local matrix and its ancestors'.
void ModelBox(const C3dModelRes& m, int frame, vector3d& lo, vector3d& hi) {
    // The box starts inside out, so the first point sets both ends; this holds for coordinates
    // within 1e5 of zero. With no vertices it stays inverted.
    lo = {1e5f, 1e5f, 1e5f};
    hi = {-1e5f, -1e5f, -1e5f};
    std::function<void(const C3dModelNode&, const matrix&)> walk = [&](const C3dModelNode& node, const matrix& parent) {
        const matrix local = LocalMatrix(node, frame);
        matrix combined;
        MatrixMultiply(&combined, &local, &parent);
        for (const vector3d& v : node.m_mesh->m_vert) {
            const vector3d p = combined.TransformPoint(v);
            lo = {std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z)};
            hi = {std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z)};
        }
        for (const C3dModelNode* child : node.m_children) walk(*child, combined);
    };
    // The walk covers the first node's subtree alone, so the list must not be empty and the root
    // must come first.
    walk(*m.m_objectList.front(), g_identityMatrix);
}

TEST_F(RsmTest, KeyTracksMoveTheNodesAndTheirBoxes) {
    for (uint8_t minor : {4, 5}) {
        SCOPED_TRACE(static_cast<int>(minor));
        RsmFile f;
        f.minor = minor;
        f.mainNode = "root";
        RsmNode root;
        root.name = "root";
        root.vertices = {{-1, 0, 0}, {1, 0, 0}, {0, 2, 0}};
        root.tvertices = {{}, {}, {}};
        root.faces = {Face(0, 1, 2, 0, 0)};
        // The same movement, 10 along x in 10 frames, is stored on the main track for 1.4 and on
        // the root node for 1.5, and both must give the same boxes.
        const std::vector<CPosKey> moves = {{0, 0, 0, 0}, {10, 10, 0, 0}};
        if (minor >= 5)
            root.posKeys = moves;
        else
            f.mainPosKeys = moves;
        // The child starts as a copy of the root, so the root's position keys have to be cleared;
        // with them the 1.5 child would move twice.
        RsmNode child = root;
        child.name = "child";
        child.parent = "root";
        child.posKeys.clear();
        child.pos = {5, 0, 0};  // no position keys: the static position holds
        child.vertices = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
        const float h = std::sqrt(0.5f);
        child.rotKeys = {{0, {0, 0, 0, 1}}, {10, {0, h, 0, h}}};  // a quarter turn about y
        f.nodes = {root, child};
        C3dModelRes* m = Load(f, "k" + std::to_string(minor));
        ASSERT_TRUE(m);
        ASSERT_EQ(m->m_objectList[0]->m_children.size(), 1u);

        vector3d lo, hi;
        ModelBox(*m, 0, lo, hi);
        EXPECT_TRUE(Near(lo, {-1, 0, 0})) << Str(lo);
        EXPECT_TRUE(Near(hi, {6, 2, 0})) << Str(hi);
        ModelBox(*m, 10, lo, hi);
        // At frame 10 the root stands at x 10 and reaches down to 9. The child is at 15, and its
        // vertex (1, 0, 0) has turned to (0, 0, -1), which sets the low z.
        EXPECT_TRUE(Near(lo, {9, 0, -1})) << Str(lo);
        EXPECT_TRUE(Near(hi, {15, 2, 0})) << Str(hi);
        ModelBox(*m, 25, lo, hi);
        EXPECT_TRUE(Near(lo, {9, 0, -1})) << "past the last key the last key holds";

        // Halfway: the root at x 5, the child's (1, 0, 0) an eighth of a turn round.
        const C3dModelNode& c = *m->m_objectList[0]->m_children[0];
        matrix world;
        const matrix local = LocalMatrix(c, 5), parent = LocalMatrix(*m->m_objectList[0], 5);
        MatrixMultiply(&world, &local, &parent);
        // x is 5 from the root, 5 from the child's static position and h from the turned vertex,
        // about 10.7071; z is about -0.7071.
        EXPECT_TRUE(Near(world.TransformPoint(c.m_mesh->m_vert[1]), {10 + h, 0, -h}))
            << Str(world.TransformPoint(c.m_mesh->m_vert[1]));
    }
}

TEST_F(RsmTest, ParentNamesThatNameNothingOrACycleLeaveRoots) {
    struct Link {
        const char* name;
        const char* parent;
    };
    // Links are made in list order. For a under b and b under a, a gets b first; linking b under a
    // would then close the cycle, so b becomes the root. With three nodes it is likewise the last,
    // c. A parent name means the first node of that name, so y goes under node 0 and not node 2.
    struct Case {
        const char* what;
        std::vector<Link> nodes;
        std::vector<int> parents;  // index of each node's parent, -1 for a root
    } cases[] = {
        {"missing parent", {{"a", ""}, {"b", "nobody"}}, {-1, -1}},
        {"own parent", {{"a", "a"}}, {-1}},
        {"two in a cycle", {{"a", "b"}, {"b", "a"}}, {1, -1}},
        {"three in a cycle", {{"a", "c"}, {"b", "a"}, {"c", "b"}}, {2, 0, -1}},
        {"the first of a name", {{"a", ""}, {"x", "a"}, {"a", "x"}, {"y", "a"}}, {-1, 0, 1, 0}},
        {"under a later copy of itself", {{"a", ""}, {"a", "a"}}, {-1, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RsmFile f;
        f.mainNode = c.nodes[0].name;
        for (const Link& link : c.nodes) {
            RsmNode node;
            node.name = link.name;
            node.parent = link.parent;
            f.nodes.push_back(node);
        }
        C3dModelRes* m = Load(f);
        ASSERT_TRUE(m);
        ASSERT_EQ(m->m_objectList.size(), c.nodes.size());
        for (size_t i = 0; i < c.nodes.size(); ++i) {
            const C3dModelNode* want = c.parents[i] < 0 ? nullptr : m->m_objectList[c.parents[i]].get();
            EXPECT_EQ(m->m_objectList[i]->m_parent, want) << i;
        }
        ExpectSoundTree(*m);
        GetResMgr()->UnloadAll();
    }

    // Children come in list order, whatever the parent's place.
    RsmFile f;
    f.mainNode = "p";
    // c2 comes before its parent, so it cannot be linked until p is known. The children are then
    // nodes 0 and 2, in list order and not sorted by name.
    for (const char* n : {"c2", "p", "c1"}) {
        RsmNode node;
        node.name = n;
        node.parent = std::string(n) == "p" ? "" : "p";
        f.nodes.push_back(node);
    }
    C3dModelRes* m = Load(f);
    ASSERT_TRUE(m);
    EXPECT_EQ(m->m_objectList[1]->m_children,
              (std::vector<C3dModelNode*>{m->m_objectList[0].get(), m->m_objectList[2].get()}));
}

TEST_F(RsmTest, LongChainsLinkWithoutDeepWalks) {
    for (bool upward : {false, true}) {
        SCOPED_TRACE(upward);
        RsmFile f;
        // In the downward chain a walk to the root for every link would take about 20000 * 20000 /
        // 2, or 200 million, steps, and one recursion per node would go 20000 calls deep.
        const int n = 20000;
        for (int i = 0; i < n; ++i) {
            RsmNode node;
            node.name = "n" + std::to_string(i);
            // Each under the one before, or each under the one after (and the last
            // under the first, closing a cycle of all of them).
            if (!upward && i > 0) node.parent = "n" + std::to_string(i - 1);
            // The last node wraps round to n0, as (19999 + 1) % 20000 is 0. That link would close
            // the cycle, so node 19999 ends as the one root.
            if (upward) node.parent = "n" + std::to_string((i + 1) % n);
            f.nodes.push_back(node);
        }
        f.mainNode = "n0";
        C3dModelRes* m = Load(f, upward ? "up" : "down");
        ASSERT_TRUE(m);
        size_t roots = 0;
        for (const auto& node : m->m_objectList) roots += node->m_parent == nullptr;
        EXPECT_EQ(roots, 1u);
        const C3dModelNode* last = m->m_objectList[upward ? n - 1 : 0].get();
        EXPECT_EQ(last->m_parent, nullptr);
    }
}

TEST_F(RsmTest, WrongMagicOrVersionShowsItsBox) {
    RsmFile good = TwoNodes(3);
    RsmFile magic = good;
    magic.magic = "QXSN";
    RsmFile six = good, two = good, zero = good;
    six.minor = 6;
    two.major = 2;
    two.minor = 0;
    zero.major = 0;
    // Each row gives a name, the bytes, whether the file loads and the box expected. The untouched
    // 1.3 file shows that the refusals come from the edits.
    ExpectRefusals(
        {
            {"magic", WriteRsm(magic), false, kFormatBox},
            {"1.6", WriteRsm(six), false, kVersionBox},
            {"2.0", WriteRsm(two), false, kVersionBox},
            {"0.3", WriteRsm(zero), false, kVersionBox},
            {"1.3", WriteRsm(good), true},
        },
        Empty);
    boxes.clear();
    EXPECT_EQ(Get<C3dModelRes>("missing.rsm"), nullptr);
    EXPECT_EQ(boxes, std::vector<std::string>{ResourceError("missing")}) << "a missing file shows only the manager's";
}

// Times even a 2-byte element this no longer fits in 32 bits, so a size check that multiplies in
// int32 would overflow instead of refusing.
constexpr int32_t kMax = std::numeric_limits<int32_t>::max();

TEST_F(RsmTest, FilesThatLieAreRefused) {
    struct Case {
        const char* what;
        uint8_t minor;
        // The declared fields set the count written to the file apart from the data that follows,
        // which is how a file can claim more than it holds.
        void (*edit)(RsmFile&);
        bool loads = false;
    } cases[] = {
        {"negative texture count", 5, [](RsmFile& f) { f.declaredTextures = -1; }},
        {"texture names beyond the file", 5, [](RsmFile& f) { f.declaredTextures = kMax; }},
        {"more nodes than written", 5, [](RsmFile& f) { f.declaredNodes = 3; }},
        {"negative node count", 5, [](RsmFile& f) { f.declaredNodes = -1; }},
        {"node texture index past the names", 5, [](RsmFile& f) { f.nodes[1].textures = {3}; }},
        {"negative node texture index", 3,
         [](RsmFile& f) {
             f.nodes[0].textures = {0, -1};
         }},
        {"node texture count beyond the file", 5, [](RsmFile& f) { f.nodes[0].declaredTextures = kMax; }},
        {"negative node texture count", 5, [](RsmFile& f) { f.nodes[0].declaredTextures = -2; }},
        {"vertex count beyond the file", 5, [](RsmFile& f) { f.nodes[0].declaredVertices = kMax; }},
        {"negative vertex count", 5, [](RsmFile& f) { f.nodes[0].declaredVertices = -1; }},
        {"texture vertex count beyond the file", 1, [](RsmFile& f) { f.nodes[1].declaredTVertices = kMax / 2; }},
        {"face count beyond the file", 5, [](RsmFile& f) { f.nodes[1].declaredFaces = kMax; }},
        {"one face more than written", 1, [](RsmFile& f) { f.nodes[1].declaredFaces = 2; }},
        {"face corner past the vertices", 5, [](RsmFile& f) { f.nodes[1].faces[0].vertIdx[2] = 3; }},
        {"face corner past the texture vertices", 5, [](RsmFile& f) { f.nodes[0].faces[1].tvertIdx[0] = 4; }},
        {"faces without vertices", 0, [](RsmFile& f) { f.nodes[1].vertices.clear(); }},
        {"position keys beyond the file", 5, [](RsmFile& f) { f.nodes[1].declaredPosKeys = 1000; }},
        {"main position keys beyond the file", 4, [](RsmFile& f) { f.declaredMainPosKeys = kMax; }},
        {"rotation keys beyond the file", 2, [](RsmFile& f) { f.nodes[0].declaredRotKeys = kMax; }},
        {"more boxes than written", 3, [](RsmFile& f) { f.declaredBoxes = 3; }},
        {"more 1.2 boxes than written", 2, [](RsmFile& f) { f.declaredBoxes = kMax; }},
        {"negative box count", 5, [](RsmFile& f) { f.declaredBoxes = -1; }},
        // What the format does not read, or reads as nothing, is no lie.
        {"box count before 1.2", 1, [](RsmFile& f) { f.declaredBoxes = -7; }, true},
        {"negative key counts", 5,
         [](RsmFile& f) {
             // Negative counts read as no keys, so the written keys are dropped too; their bytes
             // would otherwise be taken for the fields that follow.
             f.nodes[0].declaredPosKeys = f.nodes[0].declaredRotKeys = -3;
             f.nodes[0].posKeys.clear();
             f.nodes[0].rotKeys.clear();
         },
         true},
        {"face texture slot past the node's textures", 5, [](RsmFile& f) { f.nodes[1].faces[0].texIdx = 9; }, true},
        {"main node that names nothing", 5, [](RsmFile& f) { f.mainNode = "nobody"; }, true},
    };
    std::vector<DamagedCase> damaged;
    for (const Case& c : cases) {
        RsmFile f = TwoNodes(c.minor);
        c.edit(f);
        damaged.push_back({c.what, WriteRsm(f), c.loads});
    }
    // A bad count late in the file, such as that of the boxes, is met after nodes have locked
    // their textures, so an empty model alone would not show a leaked lock.
    ExpectRefusals(damaged, [](const C3dModelRes& m) {
        // Whatever a refused file had locked has gone back.
        return Empty(m) && !g_texMgr.FindTexture("leaf.bmp") && !g_texMgr.FindTexture("stone.bmp");
    });
}

TEST_F(RsmTest, EveryShortFileFailsAndTrailingBytesAreLeftAlone) {
    for (uint8_t minor : {0, 1, 2, 3, 4, 5}) {
        SCOPED_TRACE(static_cast<int>(minor));
        const Bytes whole = WriteRsm(TwoNodes(minor));
        // Every cut point is tried, from no bytes to one short of the whole. Read is called
        // directly on a fresh model, which leaves out the manager, its cache and its boxes.
        for (size_t n = 0; n < whole.size(); ++n) {
            const Bytes part(whole.begin(), whole.begin() + static_cast<ptrdiff_t>(n));
            C3dModelRes m;
            ASSERT_FALSE(m.Read(part.data(), part.size())) << n << " of " << whole.size();
            EXPECT_TRUE(Empty(m));
        }
        Bytes longer = whole;
        longer.resize(longer.size() + 7, 0xEE);
        C3dModelRes m;
        EXPECT_TRUE(m.Read(longer.data(), longer.size()));
    }
    EXPECT_TRUE(boxes.empty()) << "a short file shows no box of its own";
    // The models went out of scope in the loop, the fully read ones included, so leaf being gone
    // shows that destruction gives the locks back.
    EXPECT_EQ(g_texMgr.FindTexture("leaf.bmp"), nullptr);
}

TEST_F(RsmTest, PathIsKeptToItsField) {
    const Bytes bytes = WriteRsm(TwoNodes(5));
    C3dModelRes m;
    // 6 + 100 + 4 makes 110 characters; m_path keeps the first kPathSize - 1 of them, and the read
    // still succeeds.
    const std::string longPath = "model\\" + std::string(100, 'p') + ".rsm";
    ASSERT_TRUE(m.Read(bytes.data(), bytes.size(), longPath.c_str()));
    EXPECT_EQ(m.m_path, longPath.substr(0, C3dModelRes::kPathSize - 1));
}

}  // namespace
