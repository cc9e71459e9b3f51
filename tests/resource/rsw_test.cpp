/*
 * Checks how C3dWorldRes reads a world file: the fields each version stores, the object lists, the
 * stored quad tree, and which input is refused. Small builders fill an RswFile with known values,
 * WriteRsw turns it into bytes, and the bytes are either saved in the test's data folder and
 * fetched through the resource manager or handed straight to Read. The error messages in boxes and
 * the colours in sceneAmbient pile up across the cases of a test, so loops that compare them clear
 * them on each pass. Cases that reuse a file name call UnloadAll, so that the next Get reads the
 * new bytes.
 */
#include "resource/world_res.h"

#include "app/globals.h"
#include "platform/base/byte_io.h"
#include "resource/bitmap_res.h"
#include "resource/gnd_res.h"
#include "sprite_fixture.h"
#include "tests/support/restore_guard.h"
#include "tools/map_writer.h"
#include "wiring.h"
#include "world/quad_tree.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

namespace {

using tol::tools::RswFile;
using tol::tools::RswObject;
using tol::tools::WriteRsw;
using Bytes = std::vector<uint8_t>;

// File and speed are parameters because the tests tell models apart by them. The position has
// three different values, so a reader that swapped two axes would be caught.
WorldModelInfo Model(const std::string& file, float speed) {
    WorldModelInfo m;
    m.name = "tree01";
    m.modelName = file;
    m.nodeName = "trunk";
    m.pos = {1.5f, -2.0f, 3.0f};
    m.rot = {0.0f, 90.0f, 0.0f};
    m.scale = {1.0f, 2.0f, 1.0f};
    m.animType = 7;
    m.volumeSwitch = 1;
    m.animSpeed = speed;
    return m;
}

WorldSoundInfo Sound() {
    WorldSoundInfo s;
    s.name = "fountain";
    s.waveName = "water.wav";
    s.pos = {10.0f, 0.0f, -10.0f};
    s.vol = 0.8f;
    s.width = 12;
    s.height = 14;
    s.range = 150.0f;
    // Must stay different from 4, the cycle a sound gets when it is read from a file before 2.0;
    // otherwise the list test could not tell a stored cycle from the default.
    s.cycle = 9.0f;
    return s;
}

WorldEffectInfo Effect() {
    WorldEffectInfo e;
    e.name = "torch";
    e.pos = {4.0f, -5.0f, 6.0f};
    e.type = 47;
    e.emitSpeed = 1.25f;
    // Two separate slots with different values, so reading the parameters shifted by one would
    // show.
    e.param[0] = 1.0f;
    e.param[3] = -4.0f;
    return e;
}

// Every header field away from its default.
RswFile Header(uint8_t major, uint8_t minor) {
    // Sets the same values whatever the version. Leaving out the fields a version lacks is the
    // writer's work, and the size check in EachVersionReadsItsFields holds it to that.
    RswFile r;
    r.major = major;
    r.minor = minor;
    r.gndFile = "prontera.gnd";
    r.attrFile = "prontera.gat";
    r.keptName = "prontera.src";
    r.waterLevel = 7.5f;
    r.waterType = 3;
    r.waveHeight = 0.5f;
    r.waveSpeed = 4.0f;
    r.wavePitch = 70.0f;
    r.waterTexturePeriod = 6;
    // 90 and 90 give the direction (1, 0, 0), while the default pair of 45 and 45 gives (0.5,
    // 0.707, 0.5), so a light block that was not read is noticed.
    r.lightLongitude = 90;
    r.lightLatitude = 90;
    r.diffuse = {0.9f, 0.8f, 0.7f};
    r.ambient = {0.4f, 0.5f, 0.6f};
    // Four different magnitudes with alternating signs, so neither a swapped pair nor a lost sign
    // can pass.
    r.groundBounds[0] = -100;
    r.groundBounds[1] = 101;
    r.groundBounds[2] = -102;
    r.groundBounds[3] = 103;
    return r;
}

// Compares each axis within 1e-5, since directions come out of sines and cosines and are rarely
// exact. A NaN on either side makes the comparison false, so it counts as not near.
bool Near(const vector3d& a, const vector3d& b) {
    return std::fabs(a.x - b.x) < 1e-5f && std::fabs(a.y - b.y) < 1e-5f && std::fabs(a.z - b.z) < 1e-5f;
}

// The fixture fixes the two global inputs a load depends on, the lightmap switch and the resource
// seam, and records the ambient colour that a load hands to the scene.
class RswTest : public tol::test::SpriteTest {
protected:
    RswTest() {
        // Has to come before the changes below, so that what is saved is the state from before
        // this test.
        restore.Save(g_useLightmap, GetResourceWorldSeam());
        // At 1 the ambient colour is kept as stored. With 0 or 2 it is brightened, and the plain
        // colours expected by the other tests would no longer match.
        g_useLightmap = 1;
        WireResourceSeams();  // the world's tree reader, as the program wires it
        // Set after the wiring call, so this recorder is the one in place when a world loads. It
        // captures this and must not be called once the fixture is gone.
        GetResourceWorldSeam().setSceneAmbient = [this](const vector3d& a) { sceneAmbient.push_back(a); };
    }

    // Writes the world under data/ but asks for it by its bare name. A test that loads twice under
    // the default name has to call UnloadAll in between.
    C3dWorldRes* Load(const RswFile& r, const std::string& name = "x.rsw") {
        game.write("data/" + name, WriteRsw(r));
        return Get<C3dWorldRes>(name);
    }

    std::vector<vector3d> sceneAmbient;
    // Declared after sceneAmbient and therefore destroyed before it, while the vector that the
    // recorder appends to still exists.
    tol::test::RestoreGuard restore;
};

TEST_F(RswTest, EachVersionReadsItsFields) {
    // One flag for each optional group: attribute file name, water level, water waves, texture
    // period, light, ignored word and ground bounds. Once a group appears it stays in the later
    // versions listed, so each row adds to the one above; 1.8 adds the waves and 1.9 the texture
    // period.
    struct Case {
        uint8_t major, minor;
        bool attr, level, water, period, light, word, bounds;
    } cases[] = {
        {0, 9, false, false, false, false, false, false, false},
        {1, 2, false, false, false, false, false, false, false},
        {1, 3, false, true, false, false, false, false, false},
        {1, 4, true, true, false, false, false, false, false},
        {1, 5, true, true, false, false, true, false, false},
        {1, 6, true, true, false, false, true, false, true},
        {1, 7, true, true, false, false, true, true, true},
        {1, 8, true, true, true, false, true, true, true},
        {1, 9, true, true, true, true, true, true, true},
        {2, 0, true, true, true, true, true, true, true},
        {2, 1, true, true, true, true, true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.major) + "." + std::to_string(c.minor));
        RswFile file = Header(c.major, c.minor);
        // Of the versions listed, 2.1 alone carries a quad tree, stored after the objects.
        const bool tree = c.major == 2 && c.minor == 1;
        if (tree) file.quadTree = tol::tools::MakeQuadTree(-50, 49, -1, 1, -50, 49);
        // The header's size pins where each optional field sits.
        const size_t header = 6 + 3 * 40 + (c.attr ? 40 : 0) + (c.level ? 4 : 0) + (c.water ? 16 : 0) +
                              (c.period ? 4 : 0) + (c.light ? 32 : 0) + (c.word ? 4 : 0) + (c.bounds ? 16 : 0);
        const Bytes bytes = WriteRsw(file);
        // The 4 is the object count, which is written even when there are no objects. For 1.5 the
        // sum is 6 + 120 + 40 + 4 + 32 = 202, so the file has 206 bytes; for 2.1 the header is 242
        // and the tree follows the count.
        EXPECT_EQ(bytes.size(), header + 4 + (tree ? C3dWorldRes::kQuadTreeSize : 0));

        // Each version gets its own name, such as v15.rsw, so this loop needs no UnloadAll between
        // cases.
        const std::string name = "v" + std::to_string(c.major) + std::to_string(c.minor) + ".rsw";
        game.write("data/" + name, bytes);
        C3dWorldRes* w = Get<C3dWorldRes>(name);
        ASSERT_TRUE(w);
        EXPECT_STREQ(w->GetName(), name.c_str()) << "no folder prefix";
        EXPECT_EQ(w->m_verMajor, c.major);
        EXPECT_EQ(w->m_verMinor, c.minor);
        EXPECT_EQ(w->m_gndFile, "prontera.gnd");
        EXPECT_EQ(w->m_attrFile, c.attr ? "prontera.gat" : "");
        EXPECT_EQ(w->m_keptName, "prontera.src");
        // From here on, the second value of each choice is what the world holds when its version
        // does not store the field. These defaults belong to the reader; the values in Header
        // differ from them on purpose.
        EXPECT_EQ(w->m_waterLevel, c.level ? 7.5f : 0.0f);
        EXPECT_EQ(w->m_waterType, c.water ? 3 : 0);
        EXPECT_EQ(w->m_waveHeight, c.water ? 0.5f : 1.0f);
        EXPECT_EQ(w->m_waveSpeed, c.water ? 4.0f : 2.0f);
        EXPECT_EQ(w->m_wavePitch, c.water ? 70.0f : 50.0f);
        EXPECT_EQ(w->m_waterTexturePeriod, c.period ? 6 : 3);
        EXPECT_EQ(w->m_lightLongitude, c.light ? 90 : 45);
        EXPECT_EQ(w->m_lightLatitude, c.light ? 90 : 45);
        // The direction is derived even when no light is stored: the default angles of 45 and 45
        // give (0.5, 0.707, 0.5).
        EXPECT_TRUE(Near(w->m_lightDir, c.light ? vector3d(1, 0, 0) : vector3d(0.5f, std::sqrt(0.5f), 0.5f)));
        EXPECT_TRUE(Near(w->m_diffuseCol, c.light ? vector3d(0.9f, 0.8f, 0.7f) : vector3d(1, 1, 1)));
        EXPECT_TRUE(Near(w->m_ambientCol, c.light ? vector3d(0.4f, 0.5f, 0.6f) : vector3d(0.3f, 0.3f, 0.3f)));
        const int32_t bounds[4] = {-100, 101, -102, 103}, defaults[4] = {-500, 500, -500, 500};
        for (int i = 0; i < 4; ++i) EXPECT_EQ(w->m_groundBounds[i], c.bounds ? bounds[i] : defaults[i]) << i;
        EXPECT_EQ(w->m_quadTree != nullptr, tree);
        // A load reports its ambient colour exactly once, including for versions that store no
        // light and so report the default of 0.3. Clearing the list below keeps this count right
        // for the next case.
        ASSERT_EQ(sceneAmbient.size(), 1u);
        EXPECT_TRUE(Near(sceneAmbient.back(), w->m_ambientCol));
        sceneAmbient.clear();
    }
    EXPECT_TRUE(boxes.empty());
}

// Written by hand: the ignored word of 1.7 comes before the bounds of 1.6.
TEST_F(RswTest, IgnoredWordComesBeforeTheBounds) {
    for (uint8_t minor : {6, 7}) {
        SCOPED_TRACE(static_cast<int>(minor));
        tol::ByteWriter out;
        // Builds the bytes without WriteRsw, so a mistake shared by writer and reader cannot hide.
        // The four 40-byte names come first, with the ground file second and the attribute file
        // third.
        out.bytes("QXSW").u8(1).u8(minor).zeros(40).fixedString("a.gnd", 40).fixedString("a.gat", 40).zeros(40);
        out.f32(2.0f).i32(10).i32(20).f32(1).f32(1).f32(1).f32(0.1f).f32(0.2f).f32(0.3f);
        // A reader that missed this word would take 0x12345678 as the first bound instead of -1,
        // and every later bound would be one place off.
        if (minor == 7) out.u32(0x12345678);
        // Four bounds, then an object count of zero.
        out.i32(-1).i32(2).i32(-3).i32(4).i32(0);
        game.write("data/hand.rsw", out.data());
        C3dWorldRes* w = Get<C3dWorldRes>("hand.rsw");
        ASSERT_TRUE(w);
        EXPECT_EQ(w->m_attrFile, "a.gat");
        EXPECT_EQ(w->m_waterLevel, 2.0f);
        EXPECT_EQ(w->m_lightLongitude, 10);
        EXPECT_EQ(w->m_lightLatitude, 20);
        EXPECT_EQ(w->m_groundBounds[0], -1);
        EXPECT_EQ(w->m_groundBounds[3], 4);
        GetResMgr()->UnloadAll();
    }
}

TEST_F(RswTest, LightDirectionTurnsAboutXThenY) {
    // The light starts as (0, 1, 0). Latitude turns it about X, giving (0, cos lat, sin lat), then
    // longitude turns that about Y, giving (sin lon * sin lat, cos lat, cos lon * sin lat). At
    // latitude 0 the longitude has no effect, as the 123 row shows; 45 and 45 give 0.707 * 0.707 =
    // 0.5 for x and z. Turning in the other order would fail the 90, 90 row.
    struct Case {
        int32_t longitude, latitude;
        vector3d dir;
    } cases[] = {
        {0, 0, {0, 1, 0}},
        {123, 0, {0, 1, 0}},
        {0, 90, {0, 0, 1}},
        {0, -90, {0, 0, -1}},
        {90, 90, {1, 0, 0}},
        {-90, 90, {-1, 0, 0}},
        {45, 45, {0.5f, std::sqrt(0.5f), 0.5f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.longitude) + " " + std::to_string(c.latitude));
        RswFile file = Header(1, 9);
        file.lightLongitude = c.longitude;
        file.lightLatitude = c.latitude;
        C3dWorldRes* w = Load(file);
        ASSERT_TRUE(w);
        EXPECT_TRUE(Near(w->m_lightDir, c.dir)) << w->m_lightDir.x << " " << w->m_lightDir.y << " " << w->m_lightDir.z;
        GetResMgr()->UnloadAll();
    }
}

TEST_F(RswTest, ObjectsGoToTheirListsInFileOrder) {
    for (uint8_t major : {1, 2}) {
        SCOPED_TRACE(static_cast<int>(major));
        RswFile file = Header(major, major == 1 ? 9 : 0);
        // The kinds are mixed so that each list must pick out its own objects and keep their
        // order. The two lights land in none of the three lists checked here, but their bytes must
        // still be stepped over by the right length, or the objects after them would be misread.
        file.objects = {tol::tools::ModelObject(Model("a.rsm", 2.0f)),
                        tol::tools::LightObject(),
                        tol::tools::SoundObject(Sound()),
                        tol::tools::EffectObject(Effect()),
                        tol::tools::ModelObject(Model("b.rsm", 3.0f)),
                        tol::tools::LightObject()};
        C3dWorldRes* w = Load(file);
        ASSERT_TRUE(w);
        ASSERT_EQ(w->m_modelList.size(), 2u);
        const WorldModelInfo& m = *w->m_modelList[0];
        EXPECT_EQ(m.name, "tree01");
        EXPECT_EQ(m.modelName, "a.rsm");
        EXPECT_EQ(m.nodeName, "trunk");
        EXPECT_TRUE(Near(m.pos, {1.5f, -2.0f, 3.0f}));
        EXPECT_TRUE(Near(m.rot, {0.0f, 90.0f, 0.0f}));
        EXPECT_TRUE(Near(m.scale, {1.0f, 2.0f, 1.0f}));
        EXPECT_EQ(m.animType, 7);
        EXPECT_EQ(m.volumeSwitch, 1);
        EXPECT_EQ(m.animSpeed, 2.0f);
        EXPECT_EQ(w->m_modelList[1]->modelName, "b.rsm");
        EXPECT_EQ(w->m_modelList[1]->animSpeed, 3.0f);

        ASSERT_EQ(w->m_soundList.size(), 1u);
        const WorldSoundInfo& s = *w->m_soundList[0];
        EXPECT_EQ(s.name, "fountain");
        EXPECT_EQ(s.waveName, "water.wav");
        EXPECT_TRUE(Near(s.pos, {10.0f, 0.0f, -10.0f}));
        EXPECT_EQ(s.vol, 0.8f);
        EXPECT_EQ(s.width, 12);
        EXPECT_EQ(s.height, 14);
        EXPECT_EQ(s.range, 150.0f);
        // The file object asks for 9 in both rounds; a 1.9 world ends up with the default of 4.
        EXPECT_EQ(s.cycle, major == 2 ? 9.0f : 4.0f) << "no cycle before 2.0";

        ASSERT_EQ(w->m_effectList.size(), 1u);
        const WorldEffectInfo& e = *w->m_effectList[0];
        EXPECT_EQ(e.name, "torch");
        EXPECT_TRUE(Near(e.pos, {4.0f, -5.0f, 6.0f}));
        EXPECT_EQ(e.type, 47);
        EXPECT_EQ(e.emitSpeed, 1.25f);
        EXPECT_EQ(e.param[0], 1.0f);
        EXPECT_EQ(e.param[3], -4.0f);
        GetResMgr()->UnloadAll();
    }
}

TEST_F(RswTest, SoundNamesBeforeTwoKeepSeventyNineCharacters) {
    for (uint8_t major : {1, 2}) {
        SCOPED_TRACE(static_cast<int>(major));
        RswFile file = Header(major, 0);
        WorldSoundInfo s = Sound();
        // 79 characters fill an 80-byte field up to its last byte, which the loop below then
        // overwrites.
        s.name = std::string(79, 'n');
        s.waveName = std::string(79, 'w');
        file.objects = {tol::tools::SoundObject(s)};
        Bytes bytes = WriteRsw(file);
        // Both fields filled to their 80th byte, with no terminator.
        for (char c : {'n', 'w'}) {
            // Finds each name by its run of 79 equal characters, so the test needs no offsets into
            // the object. The check for end must come before the write to at[79].
            const auto at = std::search_n(bytes.begin(), bytes.end(), 79, static_cast<uint8_t>(c));
            ASSERT_NE(at, bytes.end());
            at[79] = 'X';
        }
        game.write("data/s.rsw", bytes);
        C3dWorldRes* w = Get<C3dWorldRes>("s.rsw");
        ASSERT_TRUE(w);
        ASSERT_EQ(w->m_soundList.size(), 1u);
        // Before 2.0 the last byte is dropped even when it is not a terminator; from 2.0 on all 80
        // bytes count as the name. Either way the reader must consume 80 bytes, which the volume
        // check confirms.
        const size_t kept = major == 2 ? 80 : 79;
        EXPECT_EQ(w->m_soundList[0]->name.size(), kept);
        EXPECT_EQ(w->m_soundList[0]->waveName.size(), kept);
        EXPECT_EQ(w->m_soundList[0]->vol, 0.8f) << "the fields after the names stay in place";
        GetResMgr()->UnloadAll();
    }
}

TEST_F(RswTest, ModelSpeedOutsideItsRangeBecomesOne) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    // Speeds above 0 and up to 100 are kept, with 100 itself included; the others read as 1. NaN
    // is listed because it compares false with everything, so a test for "too low or too high"
    // would let it through, while a test for "within range" does not.
    struct Case {
        float speed, read;
    } cases[] = {{0.0f, 1.0f}, {150.0f, 1.0f}, {100.0f, 100.0f}, {100.01f, 1.0f},
                 {0.5f, 0.5f}, {-3.0f, 1.0f},  {nan, 1.0f},      {inf, 1.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.speed);
        RswFile file = Header(2, 0);
        file.objects = {tol::tools::ModelObject(Model("a.rsm", c.speed))};
        C3dWorldRes* w = Load(file);
        ASSERT_TRUE(w);
        ASSERT_EQ(w->m_modelList.size(), 1u);
        EXPECT_EQ(w->m_modelList[0]->animSpeed, c.read);
        GetResMgr()->UnloadAll();
    }
}

TEST_F(RswTest, ModelsBeforeOnePointThreeHaveNoHeader) {
    // Name, animation type, volume switch and speed are set in the builder, yet a 1.2 file does
    // not hand them back: they read as empty, 0, 0 and 1. The effect placed after the model shows
    // that the reader stepped over the shorter body correctly.
    RswFile file = Header(1, 2);
    file.objects = {tol::tools::ModelObject(Model("old.rsm", 9.0f)), tol::tools::EffectObject(Effect())};
    C3dWorldRes* w = Load(file);
    ASSERT_TRUE(w);
    ASSERT_EQ(w->m_modelList.size(), 1u);
    const WorldModelInfo& m = *w->m_modelList[0];
    EXPECT_EQ(m.name, "");
    EXPECT_EQ(m.animType, 0);
    EXPECT_EQ(m.volumeSwitch, 0);
    EXPECT_EQ(m.animSpeed, 1.0f);
    EXPECT_EQ(m.modelName, "old.rsm");
    EXPECT_TRUE(Near(m.scale, {1.0f, 2.0f, 1.0f}));
    ASSERT_EQ(w->m_effectList.size(), 1u) << "the model's body had the right length";
    EXPECT_EQ(w->m_effectList[0]->type, 47);
}

TEST_F(RswTest, AmbientBrightensWhenLightmapsAreOff) {
    // Of the values tried, 1 alone leaves the colour as stored. Otherwise each channel is
    // multiplied by 1.5 and capped at 1: 0.8 becomes 1.2 and is cut to 1.0, 0.3 becomes 0.45 and
    // 0.6 becomes 0.9.
    struct Case {
        uint8_t useLightmap;
        vector3d ambient;
    } cases[] = {{1, {0.8f, 0.3f, 0.6f}}, {0, {1.0f, 0.45f, 0.9f}}, {2, {1.0f, 0.45f, 0.9f}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.useLightmap));
        g_useLightmap = c.useLightmap;
        RswFile file = Header(1, 5);
        file.ambient = {0.8f, 0.3f, 0.6f};
        C3dWorldRes* w = Load(file);
        ASSERT_TRUE(w);
        EXPECT_TRUE(Near(w->m_ambientCol, c.ambient));
        ASSERT_EQ(sceneAmbient.size(), 1u);
        // The scene must receive the brightened colour, the same one the world keeps, and not the
        // one from the file.
        EXPECT_TRUE(Near(sceneAmbient[0], c.ambient));
        EXPECT_TRUE(Near(w->m_diffuseCol, {0.9f, 0.8f, 0.7f})) << "diffuse stays";
        sceneAmbient.clear();
        GetResMgr()->UnloadAll();
    }
}

TEST_F(RswTest, StoredQuadTreeIsReadIntoAWholeTree) {
    RswFile file = Header(2, 1);
    // The halves and centres follow from these ranges: half of x is (159 + 160) / 2 = 159.5 and
    // the centre of y is (-7 + 3) / 2 = -2.
    file.quadTree = tol::tools::MakeQuadTree(-160, 159, -7, 3, -80, 79);
    C3dWorldRes* w = Load(file);
    ASSERT_TRUE(w);
    ASSERT_TRUE(w->m_quadTree);
    const CQuadTreeNode& root = *w->m_quadTree;
    EXPECT_EQ(root.m_maxX, 159);
    EXPECT_EQ(root.m_minZ, -80);
    EXPECT_EQ(root.m_maxY, 3);
    EXPECT_EQ(root.m_halfX, 159.5f);
    EXPECT_EQ(root.m_centerY, -2);
    // Child 3 is the (max x, max z) quarter; follow it to the leaf.
    const CQuadTreeNode* n = &root;
    // Taking the same quarter at each level keeps the maximum corner, so the leaf still ends at x
    // 159 and z 79.
    for (int depth = 0; depth < CQuadTreeNode::kLeafDepth; ++depth) n = n->m_child[3];
    ASSERT_TRUE(n);
    EXPECT_EQ(n->m_maxX, 159);
    EXPECT_EQ(n->m_maxZ, 79);
    EXPECT_EQ(n->m_child[0], nullptr);
    // Child 1 is the quarter with the larger x and the smaller z. Both of its inner edges lie on
    // the root's centre: (-160 + 159) / 2 and (-80 + 79) / 2 are both -0.5.
    const CQuadTreeNode* first = root.m_child[1];
    EXPECT_EQ(first->m_minX, -0.5f);
    EXPECT_EQ(first->m_maxZ, -0.5f);

    // Without this the manager could hand back the world already loaded, and the missing reader
    // would not be put to use. Take w afresh from the second load and do not go on using root or
    // n.
    GetResMgr()->UnloadAll();
    GetResourceWorldSeam().readQuadTree = nullptr;
    w = Load(file);
    ASSERT_TRUE(w) << "without the world's reader the stored tree is passed over";
    EXPECT_EQ(w->m_quadTree, nullptr);

    w->Reset();
    EXPECT_TRUE(w->m_modelList.empty());
}

TEST_F(RswTest, OtherVersionsAndMagicsAreRefused) {
    // The version rows keep the right magic, and the magic row keeps a supported version, so each
    // case has a single reason to be refused.
    struct Case {
        const char* what;
        const char* magic;
        uint8_t major, minor;
        const char* box;
    } cases[] = {
        {"2.2", "QXSW", 2, 2, "Error: C3dWorldRes :: Unsupported Version"},
        {"3.0", "QXSW", 3, 0, "Error: C3dWorldRes :: Unsupported Version"},
        {"255.255", "QXSW", 255, 255, "Error: C3dWorldRes :: Unsupported Version"},
        {"magic", "QXSV", 2, 0, "Error: Invalid Format"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Bytes bytes = WriteRsw(Header(c.major, c.minor));
        // The magic is the first four bytes of the file, so it can be replaced after writing
        // without moving anything else.
        std::memcpy(bytes.data(), c.magic, 4);
        boxes.clear();
        game.write("data/bad.rsw", bytes);
        GetResMgr()->UnloadAll();  // the last case's failure is forgotten
        EXPECT_EQ(GetResMgr()->Get("bad.rsw"), nullptr);
        // Its alias is the same file: it is not read again.
        EXPECT_EQ(boxes, (std::vector<std::string>{c.box, "Error: ResourceError : Can't find file bad.rsw\n"}));
    }
    boxes.clear();
    EXPECT_EQ(GetResMgr()->Get("missing.rsw"), nullptr);
    EXPECT_EQ(boxes, std::vector<std::string>{"Error: ResourceError : Can't find file missing.rsw\n"});
    // A refused or missing world must not touch the scene's ambient colour.
    EXPECT_TRUE(sceneAmbient.empty());
}

// One object of each kind and a stored tree. Other tests rely on this layout: object 1 is the
// light, there are four objects, and the tree makes up the last kQuadTreeSize bytes.
RswFile FullWorld() {
    RswFile file = Header(2, 1);
    file.objects = {tol::tools::ModelObject(Model("a.rsm", 2.0f)), tol::tools::LightObject(),
                    tol::tools::SoundObject(Sound()), tol::tools::EffectObject(Effect())};
    file.quadTree = tol::tools::MakeQuadTree(-10, 9, -1, 1, -10, 9);
    return file;
}

// A file that ends early fails with "Invalid Format" at whatever byte it ends before its
// stored tree, and the lists it had begun are gone.
TEST_F(RswTest, EveryShortFileFails) {
    for (uint8_t major : {1, 2}) {
        RswFile file = major == 2 ? FullWorld() : Header(1, 2);
        // Version 1.2 has neither tree nor model header, so this round cuts through the older,
        // shorter layout. Here treeStart is the full size, and each length below it must fail.
        if (major == 1) file.objects = FullWorld().objects;
        const Bytes whole = WriteRsw(file);
        const size_t treeStart = major == 2 ? whole.size() - C3dWorldRes::kQuadTreeSize : whole.size();
        std::vector<size_t> lengths;
        for (size_t n = 0; n < treeStart; ++n) lengths.push_back(n);
        for (size_t n : lengths) {
            if (n >= whole.size()) continue;
            SCOPED_TRACE(std::to_string(major) + ": " + std::to_string(n) + " of " + std::to_string(whole.size()));
            const Bytes part(whole.begin(), whole.begin() + static_cast<ptrdiff_t>(n));
            boxes.clear();
            // Read is called directly on a fresh object, so the manager's "Can't find file"
            // message does not appear and one box is expected. A length of 0 is included and must
            // fail like the others.
            C3dWorldRes w;
            EXPECT_FALSE(w.Read(part.data(), part.size()));
            EXPECT_EQ(boxes, std::vector<std::string>{"Error: Invalid Format"});
            EXPECT_TRUE(w.m_modelList.empty() && w.m_soundList.empty() && w.m_effectList.empty());
            EXPECT_EQ(w.m_quadTree, nullptr);
        }
    }
    // The ambient colour may be handed over only after the objects have been read in full; if it
    // were sent while reading the header, the longer cuts would leave entries here.
    EXPECT_TRUE(sceneAmbient.empty());
}

// A stored tree cut short is passed over: the world is read without it and the world
// computes its own heights.
TEST_F(RswTest, ShortStoredTreeIsPassedOver) {
    const Bytes whole = WriteRsw(FullWorld());
    const size_t treeStart = whole.size() - C3dWorldRes::kQuadTreeSize;
    // The lengths run from no tree bytes at all to one byte short of a whole tree. A partly read
    // tree must not be kept, so m_quadTree stays null while the three lists remain filled.
    for (size_t n : {treeStart, treeStart + 1, treeStart + 48, whole.size() - 1}) {
        SCOPED_TRACE(n);
        const Bytes part(whole.begin(), whole.begin() + static_cast<ptrdiff_t>(n));
        boxes.clear();
        C3dWorldRes w;
        ASSERT_TRUE(w.Read(part.data(), part.size()));
        EXPECT_TRUE(boxes.empty());
        EXPECT_EQ(w.m_modelList.size(), 1u);
        EXPECT_EQ(w.m_soundList.size(), 1u);
        EXPECT_EQ(w.m_effectList.size(), 1u);
        EXPECT_EQ(w.m_quadTree, nullptr);
    }
}

TEST_F(RswTest, ObjectListsThatLieFail) {
    // Each edit changes one thing in an otherwise valid FullWorld. Declaring five objects where
    // four are written makes the reader look for the fifth in the bytes of the stored tree. The
    // types 0, 5 and -1 replace that of the light, after one model has already been read.
    struct Case {
        const char* what;
        void (*edit)(RswFile&);
    } cases[] = {
        {"negative count", [](RswFile& r) { r.declaredObjects = -1; }},
        {"largest count", [](RswFile& r) { r.declaredObjects = std::numeric_limits<int32_t>::max(); }},
        {"one object more", [](RswFile& r) { r.declaredObjects = 5; }},
        {"type 0", [](RswFile& r) { r.objects[1].type = 0; }},
        {"type 5", [](RswFile& r) { r.objects[1].type = 5; }},
        {"type -1", [](RswFile& r) { r.objects[1].type = -1; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RswFile file = FullWorld();
        c.edit(file);
        const Bytes bytes = WriteRsw(file);
        boxes.clear();
        C3dWorldRes w;
        EXPECT_FALSE(w.Read(bytes.data(), bytes.size()));
        EXPECT_EQ(boxes, std::vector<std::string>{"Error: Invalid Format"});
    }
    // A count below the objects written leaves the rest unread, as the file says.
    RswFile file = FullWorld();
    file.declaredObjects = 1;
    // Version 2.1 expects its tree right after the counted objects, where the three unread ones
    // now lie. Changing to 2.0 without a tree means nothing is looked for there.
    file.quadTree.clear();
    file.major = 2;
    file.minor = 0;
    C3dWorldRes w;
    const Bytes bytes = WriteRsw(file);
    ASSERT_TRUE(w.Read(bytes.data(), bytes.size()));
    EXPECT_EQ(w.m_modelList.size(), 1u);
    EXPECT_TRUE(w.m_soundList.empty());
}

TEST_F(RswTest, LoginMapLoadsWithItsGroundAndTexture) {
    // Writes the map as real files, so this test covers the whole chain by name: world to ground
    // file, ground surface to texture.
    ASSERT_TRUE(tol::tools::WriteLoginMap(game.host("data")));
    C3dWorldRes* w = Get<C3dWorldRes>("login.rsw");
    ASSERT_TRUE(w);
    EXPECT_EQ(w->m_verMajor, 2);
    EXPECT_EQ(w->m_verMinor, 1);
    EXPECT_EQ(w->m_attrFile, "login.gat");
    EXPECT_TRUE(w->m_quadTree);
    CGndRes* gnd = Get<CGndRes>(w->m_gndFile);
    ASSERT_TRUE(gnd);
    // An empty ground would let the loops below pass without checking a single cell.
    ASSERT_GT(gnd->m_width, 0);
    ASSERT_GT(gnd->m_height, 0);
    for (int y = 0; y < gnd->m_height; ++y)
        for (int x = 0; x < gnd->m_width; ++x) {
            GndCell cell;
            ASSERT_TRUE(gnd->GetCell(x, y, cell));
            GndSurface top;
            // Each cell must have a top surface, and its texture and lightmap indexes must both
            // lead to something that loads. A failed surface lookup stops the test, since top
            // would hold nothing to follow.
            ASSERT_TRUE(gnd->GetSurface(cell.topSurface, top)) << x << ", " << y;
            EXPECT_TRUE(Get<CBitmapRes>(gnd->GetTextureName(top.textureIndex)));
            uint8_t lightmap[CGndRes::kLightmapSize];
            EXPECT_TRUE(gnd->GetLightmap(top.lightmapIndex, lightmap));
        }
    EXPECT_TRUE(boxes.empty());
}

}  // namespace
