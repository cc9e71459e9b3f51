/*
 * Writes RSX models in memory, reads them back and checks the node tree, frame data, texture locks
 * and built geometry. Most tests start from the sound model that Flame returns, change a few
 * fields and turn it into bytes with WriteRsx. The bytes then go through the fixture's Load, or
 * straight into a local C3dAnimModelRes by Read where the object must be inspected after a
 * failure. A refused read shows one box with kCorrupt and leaves the root list empty, though nodes
 * read before the fault can remain. Recorded boxes are cleared before a step whose boxes are
 * compared in a loop.
 */
#include "resource/anim_model_res.h"

#include "model_fixture.h"
#include "render/tex_mgr.h"
#include "render/texture.h"
#include "tools/model_writer.h"

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace {

using tol::tools::RsxFile;
using tol::tools::RsxNode;
using tol::tools::WriteRsx;
using Bytes = std::vector<uint8_t>;
using tol::test::Near;

const std::string kCorrupt = "Error: data corrupt";
// The order matters: the nodes name their textures by index into this list, so 0 is fire.bmp and 1
// is smoke.bmp.
const std::vector<std::string> kTextures = {"fire.bmp", "smoke.bmp"};

// The same three indexes serve as vertex and texture-vertex corners, so a node needs both lists to
// reach the highest index used. The group decides whether faces that meet at a vertex may share a
// normal.
C3dFace Face(uint16_t a, uint16_t b, uint16_t c, int32_t group) {
    return tol::tools::MakeFace({a, b, c}, {a, b, c}, 0, group);
}

// Frame f of a triangle in the z = 0 plane, moved f units along x.
std::vector<vector3d> Triangle(int f) {
    const float x = static_cast<float>(f);
    return {{x, 0, 0}, {x + 1, 0, 0}, {x, 1, 0}};
}

// The colour of entry i is seed + i, so one colour tells both which set was read and which entry
// of it.
std::vector<C3dTexVertex> TexSet(uint32_t seed) { return {{seed, 0, 0}, {seed + 1, 1, 0}, {seed + 2, 0, 1}}; }

RsxNode Node(const std::string& name, const std::string& parent, int frames, int32_t shared) {
    RsxNode n;
    n.name = name;
    n.parent = parent;
    for (int f = 0; f < frames; ++f) n.frames.push_back(Triangle(f));
    n.shared = shared;
    // A shared node gets one set whatever its frame count; otherwise there is one per frame, and
    // none for zero frames. Seeds lie 16 apart, so the three colours of a set never run into the
    // next: frame 2 starts at 0xFF000020.
    for (int s = 0; s < (shared ? 1 : frames); ++s) n.tvertices.push_back(TexSet(0xFF000000u + 16 * s));
    n.faces = {Face(0, 1, 2, 0)};
    return n;
}

// Three frames: "flame" (shared texture vertices) with "spark" below it (one set per
// frame).
RsxFile Flame(uint8_t major, uint8_t minor) {
    RsxFile f;
    f.major = major;
    f.minor = minor;
    // This value, the vector and the integer below differ from what a fresh model holds (1.0,
    // zeros and 255), so a field that was skipped can be told from one that was read.
    f.headerFloat = 0.5f;
    f.headerVector = {1, 2, 3};
    f.headerInt = 77;
    f.shadeType = 1;
    f.frames = 3;
    f.headerWord = 9;
    f.textures = kTextures;
    f.mainNode = "flame";
    f.nodes = {Node("flame", "", 3, 1), Node("spark", "flame", 3, 0)};
    // The indexes are reversed on purpose of the checks: slot 0 of the node must hold smoke.bmp,
    // which a reader that ignored the indexes would get wrong. Both nodes use smoke.bmp, which
    // gives it two locks.
    f.nodes[0].textures = {1, 0};
    f.nodes[1].textures = {1};
    return f;
}

class RsxTest : public tol::test::ModelTest<C3dAnimModelRes> {
protected:
    RsxTest() : ModelTest("rsx", kTextures) {}
    C3dAnimModelRes* Load(const RsxFile& f, const std::string& name = "x") { return LoadBytes(WriteRsx(f), name); }
};

TEST_F(RsxTest, HeaderWordsFollowTheVersion) {
    struct Case {
        uint8_t major, minor;
        bool floats, word;
    } cases[] = {
        {1, 0, false, false}, {1, 1, false, false}, {1, 2, true, false},  {1, 3, true, true},
        {1, 4, true, false},  {1, 9, true, false},  {2, 3, false, false}, {0, 5, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.major) + "." + std::to_string(c.minor));
        // Each version gets its own resource name, such as v13, so the loads stay separate
        // resources.
        const std::string name = "v" + std::to_string(c.major) + std::to_string(c.minor);
        C3dAnimModelRes* m = Load(Flame(c.major, c.minor), name);
        ASSERT_TRUE(m) << "no version is refused";
        EXPECT_STREQ(m->GetName(), ("model\\" + name + ".rsx").c_str());
        EXPECT_EQ(m->m_shadeType, 1);
        EXPECT_EQ(m->m_numFrame, 3);
        EXPECT_EQ(m->m_headerWord, 9);
        EXPECT_EQ(m->m_headerFloat, c.floats ? 0.5f : 1.0f);
        EXPECT_TRUE(Near(m->m_headerVector, c.floats ? vector3d{1, 2, 3} : vector3d{}));
        EXPECT_EQ(m->m_headerInt, c.word ? 77 : 255);
        // Nodes follow the header, so finding both also shows that the header took the right
        // number of bytes. One field too many or too few would shift the nodes' data.
        EXPECT_EQ(m->m_nodeList.size(), 2u);
    }
    EXPECT_TRUE(boxes.empty());

    const C3dAnimModelRes fresh;
    EXPECT_EQ(fresh.m_shadeType, 2);
    EXPECT_EQ(fresh.m_numFrame, 0);
    EXPECT_EQ(fresh.m_headerInt, 255);
    EXPECT_EQ(fresh.m_headerFloat, 1.0f);
}

TEST_F(RsxTest, NodesHoldTheirFrames) {
    C3dAnimModelRes* m = Load(Flame(1, 4));
    ASSERT_TRUE(m);
    // The root list comes from the header's main node name, not from a search for nodes without a
    // parent.
    EXPECT_EQ(m->m_rootObjList, std::vector<std::string>{"flame"});
    ASSERT_EQ(m->m_nodeList.size(), 2u);
    C3dAnimNode& flame = *m->m_nodeList[0];
    C3dAnimNode& spark = *m->m_nodeList[1];
    EXPECT_EQ(m->FindNode("flame"), &flame);
    EXPECT_EQ(m->FindNode("spark"), &spark);
    // Node names are matched with regard to case.
    EXPECT_EQ(m->FindNode("Spark"), nullptr);
    EXPECT_EQ(flame.m_model, m);
    EXPECT_EQ(flame.m_parent, nullptr);
    EXPECT_EQ(flame.m_children, std::vector<C3dAnimNode*>{&spark});
    EXPECT_EQ(spark.m_parent, &flame);

    // Node textures are locked; the header's names are fetched (and cached) as well.
    ASSERT_EQ(flame.m_numTexture, 2);
    EXPECT_EQ(flame.m_texture[0], g_texMgr.FindTexture("smoke.bmp"));
    EXPECT_EQ(flame.m_texture[1], g_texMgr.FindTexture("fire.bmp"));
    // One lock for each node that uses the texture: flame and spark for smoke.bmp, flame alone for
    // fire.bmp. Fetching the header's names adds no lock.
    EXPECT_EQ(g_texMgr.FindTexture("smoke.bmp")->GetLockCnt(), 2);
    EXPECT_EQ(g_texMgr.FindTexture("fire.bmp")->GetLockCnt(), 1);

    for (const C3dAnimNode* node : {&flame, &spark}) {
        SCOPED_TRACE(node->m_name);
        EXPECT_EQ(node->m_numVert, 3);
        EXPECT_EQ(node->m_numTVert, 3);
        EXPECT_EQ(node->m_numFace, 1);
        EXPECT_EQ(node->m_faceNormal.size(), 1u);
        for (int f = 0; f < 3; ++f) {
            const vector3d* v = node->GetFrameVertices(f);
            ASSERT_TRUE(v);
            // Triangle moves frame f by f along x, so vertex 1 sits at x = f + 1. A wrong offset
            // into the frames would show here.
            EXPECT_TRUE(Near(v[1], {f + 1.0f, 0, 0})) << f;
        }
        // Frames run from 0 to 2; an index on either side gives null instead of a neighbour's
        // data.
        EXPECT_EQ(node->GetFrameVertices(3), nullptr);
        EXPECT_EQ(node->GetFrameVertices(-1), nullptr);
    }
    // Shared: read once, entry 0 only. Not shared: one set per frame.
    EXPECT_EQ(flame.m_frameTVert.size(), 3u);
    ASSERT_TRUE(flame.GetFrameTexVertices(0));
    EXPECT_EQ(flame.GetFrameTexVertices(0)[2].color, 0xFF000002u);
    EXPECT_EQ(flame.GetFrameTexVertices(1), nullptr);
    // 3 frames of 3 texture vertices, kept in one flat list. The shared node above holds just 3,
    // which is why its frame 1 has none to return.
    EXPECT_EQ(spark.m_frameTVert.size(), 9u);
    for (int f = 0; f < 3; ++f) {
        ASSERT_TRUE(spark.GetFrameTexVertices(f));
        EXPECT_EQ(spark.GetFrameTexVertices(f)[1].color, 0xFF000001u + 16 * f);
    }
    EXPECT_EQ(spark.GetFrameTexVertices(3), nullptr);

    m->Reset();
    EXPECT_TRUE(m->m_nodeList.empty());
    EXPECT_EQ(g_texMgr.FindTexture("smoke.bmp"), nullptr) << "unlocked and released";
}

TEST_F(RsxTest, AFileOfNoNodesOrNoFramesLoads) {
    RsxFile none = Flame(1, 4);
    none.nodes.clear();
    C3dAnimModelRes* m = Load(none, "none");
    ASSERT_TRUE(m);
    EXPECT_TRUE(m->m_nodeList.empty());
    EXPECT_EQ(m->m_rootObjList, std::vector<std::string>{"flame"});

    // No frames: a node reads no vertices and, unshared, no texture vertices.
    RsxFile still = Flame(1, 4);
    still.frames = 0;
    still.nodes = {Node("flame", "", 0, 0)};
    // Without frames there is no vertex list to count, yet the node's face still has corners 0, 1
    // and 2. The counts are declared as 3 so that these corners stay in range and the missing
    // frames are the one thing under test.
    still.nodes[0].declaredVertices = 3;
    still.nodes[0].declaredTVertices = 3;
    m = Load(still, "still");
    ASSERT_TRUE(m);
    ASSERT_EQ(m->m_nodeList.size(), 1u);
    EXPECT_EQ(m->m_nodeList[0]->m_numVert, 3);
    EXPECT_EQ(m->m_nodeList[0]->GetFrameVertices(0), nullptr);
    EXPECT_TRUE(boxes.empty());
}

// A wrong opening guard stops the read before its node joins the list, while a wrong closing guard
// is found after the node has joined. That is why the kept count is one higher in the closing
// cases.
TEST_F(RsxTest, GuardWordsCheckEachNode) {
    struct Case {
        const char* what;
        void (*edit)(RsxFile&);
        size_t kept;  // nodes left in the list
    } cases[] = {
        {"first node opens wrong", [](RsxFile& f) { f.nodes[0].openGuard = 0x12345679; }, 0},
        {"first node closes wrong", [](RsxFile& f) { f.nodes[0].closeGuard = 0; }, 1},
        {"second node opens wrong", [](RsxFile& f) { f.nodes[1].openGuard = 0x78563412; }, 1},
        {"second node closes wrong", [](RsxFile& f) { f.nodes[1].closeGuard = 0xFFFFFFFF; }, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RsxFile f = Flame(1, 4);
        c.edit(f);
        const Bytes bytes = WriteRsx(f);
        boxes.clear();
        // Reading into a local object keeps it at hand after the failure, so the partly filled
        // node list can be examined.
        C3dAnimModelRes m;
        EXPECT_FALSE(m.Read(bytes.data(), bytes.size()));
        EXPECT_EQ(boxes, std::vector<std::string>{kCorrupt});
        EXPECT_EQ(m.m_nodeList.size(), c.kept) << "the nodes read whole stay until the next reset";
        EXPECT_TRUE(m.m_rootObjList.empty());
        if (c.kept == 2) {
            // Parents are linked after the whole list has been read, so a fault in the last node
            // leaves even complete nodes unlinked.
            EXPECT_EQ(m.m_nodeList[1]->m_parent, nullptr) << "not linked";
        }
    }
    // The kept nodes give their textures back when the object goes.
    EXPECT_EQ(g_texMgr.FindTexture("smoke.bmp"), nullptr);
}

constexpr int32_t kMax = std::numeric_limits<int32_t>::max();

// Sizes and indexes in the file are checked against its real length and lists before use. Parent
// names and the signature are treated more leniently: a bad link is dropped and the model still
// loads.
TEST_F(RsxTest, FilesThatLieAreCorrupt) {
    struct Case {
        const char* what;
        void (*edit)(RsxFile&);
        bool loads = false;
    } cases[] = {
        {"negative frame count", [](RsxFile& f) { f.frames = -1; }},
        {"frames beyond the file", [](RsxFile& f) { f.frames = kMax; }},
        {"frames x vertices beyond 64 bits",
         [](RsxFile& f) {
             // Two factors of about 2^31 give about 2^62, which still fits 64 bits, but three
             // floats a vertex multiply that by 12 and pass 2^64. A plain product would wrap and
             // could look small enough.
             f.frames = kMax;
             f.nodes[0].declaredVertices = kMax;
         }},
        {"negative texture count", [](RsxFile& f) { f.declaredTextures = -1; }},
        {"texture names beyond the file", [](RsxFile& f) { f.declaredTextures = kMax; }},
        {"negative node count", [](RsxFile& f) { f.declaredNodes = -3; }},
        {"more nodes than written", [](RsxFile& f) { f.declaredNodes = 3; }},
        {"node texture index past the names", [](RsxFile& f) { f.nodes[1].textures = {2}; }},
        {"negative node texture index", [](RsxFile& f) { f.nodes[0].textures = {-1}; }},
        {"node texture count beyond the file", [](RsxFile& f) { f.nodes[0].declaredTextures = kMax; }},
        {"negative vertex count", [](RsxFile& f) { f.nodes[0].declaredVertices = -1; }},
        {"vertex count beyond the file", [](RsxFile& f) { f.nodes[1].declaredVertices = kMax / 3; }},
        {"negative texture vertex count", [](RsxFile& f) { f.nodes[0].declaredTVertices = -1; }},
        {"texture vertices beyond the file", [](RsxFile& f) { f.nodes[1].declaredTVertices = 1000; }},
        {"negative face count", [](RsxFile& f) { f.nodes[0].declaredFaces = -1; }},
        {"face count beyond the file", [](RsxFile& f) { f.nodes[0].declaredFaces = kMax; }},
        {"face corner past the vertices", [](RsxFile& f) { f.nodes[0].faces[0].vertIdx[1] = 3; }},
        {"face corner past the texture vertices", [](RsxFile& f) { f.nodes[1].faces[0].tvertIdx[2] = 3; }},
        {"a parent that names nothing", [](RsxFile& f) { f.nodes[1].parent = "ember"; }, true},
        {"a node under itself", [](RsxFile& f) { f.nodes[0].parent = "flame"; }, true},
        {"two nodes under each other", [](RsxFile& f) { f.nodes[0].parent = "spark"; }, true},
        {"a signature of anything", [](RsxFile& f) { f.signature = "????"; }, true},
    };
    std::vector<DamagedCase> damaged;
    for (const Case& c : cases) {
        // Version 1.3 is used because its header holds the float, the vector and the integer
        // together.
        RsxFile f = Flame(1, 3);
        c.edit(f);
        damaged.push_back({c.what, WriteRsx(f), c.loads, c.loads ? "" : kCorrupt});
    }
    ExpectRefusals(damaged, [](const C3dAnimModelRes& m) { return m.m_rootObjList.empty(); });
    // The texture may have been dropped or may still be cached; what counts is that no refused
    // model still holds a lock on it.
    EXPECT_EQ(g_texMgr.FindTexture("fire.bmp") ? g_texMgr.FindTexture("fire.bmp")->GetLockCnt() : 0, 0);
}

// Build goes down from a node to its children, so a cycle would keep it from ending. Of two links
// that contradict each other, the one made first stays.
TEST_F(RsxTest, ParentLinksNeverFormACycle) {
    RsxFile f = Flame(1, 4);
    f.nodes[0].parent = "spark";  // spark is under flame already: this link is dropped
    C3dAnimModelRes* m = Load(f);
    ASSERT_TRUE(m);
    C3dAnimNode& flame = *m->m_nodeList[0];
    C3dAnimNode& spark = *m->m_nodeList[1];
    EXPECT_EQ(flame.m_parent, &spark) << "linked in list order: flame first";
    EXPECT_EQ(spark.m_parent, nullptr);
    EXPECT_EQ(spark.m_children, std::vector<C3dAnimNode*>{&flame});
    EXPECT_TRUE(flame.m_children.empty());
}

TEST_F(RsxTest, EveryShortFileIsCorrupt) {
    // Minor versions 1, 2 and 3 cover the three header layouts: no extra fields, the float and
    // vector, and those plus the integer.
    for (uint8_t minor : {1, 2, 3}) {
        SCOPED_TRACE(static_cast<int>(minor));
        const Bytes whole = WriteRsx(Flame(1, minor));
        // Cuts the file at each length from 0 to one byte short of whole, so a missing length
        // check before any field shows up. For n = 0 the data pointer may be null.
        for (size_t n = 0; n < whole.size(); ++n) {
            const Bytes part(whole.begin(), whole.begin() + static_cast<ptrdiff_t>(n));
            boxes.clear();
            C3dAnimModelRes m;
            ASSERT_FALSE(m.Read(part.data(), part.size())) << n << " of " << whole.size();
            EXPECT_EQ(boxes, std::vector<std::string>{kCorrupt}) << n;
        }
        Bytes longer = whole;
        // Bytes after the last node are ignored, so length is checked as a minimum and not as an
        // exact match.
        longer.resize(longer.size() + 3, 0);
        C3dAnimModelRes m;
        EXPECT_TRUE(m.Read(longer.data(), longer.size()));
    }
}

TEST_F(RsxTest, BuildTransformsAFrameAndLightsByShadeType) {
    RsxFile f = Flame(1, 4);
    // A second face on the spark, at right angles to the first and in another group.
    for (auto& frame : f.nodes[1].frames) frame.push_back({frame[0].x, 0, 1});
    // Corner 3 also needs a fourth texture vertex, and spark does not share its sets, so the three
    // frames get one each.
    f.nodes[1].tvertices[0].push_back({});
    f.nodes[1].tvertices[1].push_back({});
    f.nodes[1].tvertices[2].push_back({});
    f.nodes[1].faces.push_back(Face(0, 3, 1, 1));

    // Shade type 0 leaves the normals zero, 1 computes face normals and 2 adds a normal for each
    // face corner. Other values are accepted by Read and reported by Build, once for flame and
    // once for its child, but the vertices are still transformed.
    struct Case {
        int shadeType;
        bool faceNormals, cornerNormals;
        size_t boxes;
    } cases[] = {
        {0, false, false, 0}, {1, true, false, 0}, {2, true, true, 0}, {3, false, false, 2}, {-1, false, false, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shadeType);
        f.shadeType = c.shadeType;
        const Bytes bytes = WriteRsx(f);
        C3dAnimModelRes m;
        ASSERT_TRUE(m.Read(bytes.data(), bytes.size()));
        C3dAnimNode& flame = *m.m_nodeList[0];
        C3dAnimNode& spark = *m.m_nodeList[1];
        matrix up;
        up.MakeTranslation(0, 10, 0);
        boxes.clear();
        flame.Build(2, up);
        EXPECT_EQ(boxes.size(), c.boxes) << "one box per node";
        for (const std::string& box : boxes) EXPECT_EQ(box, "Error: Invalid Shade Type");
        ASSERT_EQ(spark.m_buildVert.size(), 4u) << "the children are built too";
        // Frame 2 puts vertex 1 at (3, 0, 0), and the matrix lifts it by 10 in y.
        EXPECT_TRUE(Near(spark.m_buildVert[1], {3, 10, 0}));
        EXPECT_TRUE(Near(flame.m_buildVert[2], {2, 11, 0}));
        // The face (0, 1, 2) of the z = 0 plane; (0, 3, 1) of the y = 10 plane.
        const vector3d n0 = c.faceNormals ? vector3d{0, 0, -1} : vector3d{};
        const vector3d n1 = c.faceNormals ? vector3d{0, -1, 0} : vector3d{};
        EXPECT_TRUE(Near(spark.m_faceNormal[0], n0)) << tol::test::Str(spark.m_faceNormal[0]);
        EXPECT_TRUE(Near(spark.m_faceNormal[1], n1));
        // Normals are stored per face corner, 2 faces x 3, and not per vertex.
        ASSERT_EQ(spark.m_vertNormal.size(), c.cornerNormals ? 6u : 0u);
        if (c.cornerNormals) {
            // Vertex 1 is shared, but the two faces are in different groups.
            EXPECT_TRUE(Near(spark.m_vertNormal[1], n0));
            // Index 5 is corner 2 of the second face, which is vertex 1 again. Smoothing across
            // groups would have blended n0 and n1 here and at index 1.
            EXPECT_TRUE(Near(spark.m_vertNormal[5], n1));
        }
        // A frame the node does not have leaves nothing to draw.
        spark.Build(3, up);
        EXPECT_TRUE(spark.m_buildVert.empty());
    }
}

}  // namespace
