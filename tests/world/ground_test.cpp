// The ground: building cells, surfaces, the lightmap atlas and the vertex light from
// generated ground files; its queries; the water animation; and what a frame of its
// cells submits.
#include "tests/world/world_fixture.h"

#include "render/texture.h"
#include "tools/bitmap_writer.h"
#include "world/ground.h"

namespace {

using namespace tol::test;
using tol::tools::GndFile;
using tol::tools::Lightmap;

// The four corners run (0,0), (1,0), (0,1), (1,1), the same order as a cell's heights and built
// vertices, so corner 3 is opposite corner 0. The texture index is signed, so a test can pass a
// negative one; the lightmap index is unsigned, which makes 0xFFFF its largest value.
GndSurface Surf(int16_t texture, uint16_t lightmap, uint32_t colour = 0xFFFFFFFFu) {
    GndSurface s;
    s.u[0] = 0, s.u[1] = 1, s.u[2] = 0, s.u[3] = 1;
    s.v[0] = 0, s.v[1] = 0, s.v[2] = 1, s.v[3] = 1;
    s.textureIndex = texture;
    s.lightmapIndex = lightmap;
    s.color = colour;
    return s;
}

// A w x h ground, flat at height 0, each cell with its own top (surface i for cell i).
GndFile FlatGround(int w, int h, int lightmaps = 1) {
    GndFile g;
    g.width = w;
    g.height = h;
    g.zoom = 10.0f;
    g.textures = {"t0.bmp", "t1.bmp"};
    g.lightmaps.assign(static_cast<size_t>(lightmaps), Lightmap{});
    // Cells go in row by row, so cell (x, y) has index y * w + x. As surface i belongs to cell i,
    // a test can change one cell through surfaces[i], and surfaces appended later start at w * h,
    // as walls 4 and 5 do on a 2 x 2 ground.
    for (int i = 0; i < w * h; ++i) {
        g.surfaces.push_back(Surf(0, 0));
        GndCell c;
        c.topSurface = i;
        g.cells.push_back(c);
    }
    return g;
}

// Holds one ground at a time, together with the resource and bytes it was built from. Tests read
// the ground's fields directly, or draw it and look at the lists that Capture returns.
class GroundTest : public WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        // Set after the base SetUp, so these values hold whatever the base leaves in the globals:
        // lightmaps on, two texture stages, full light, not in the dark. Tests that need another
        // state override them.
        g_useLightmap = 1;
        g_canMultiTexture = true;
        g_isPlayerInDark = 0;
        g_weather.m_light = {1, 1, 1};
        g_weather.m_base = {0, 0, 0};
    }
    void TearDown() override {
        // The ground holds textures, so it is released while the base fixture's set-up still
        // stands.
        m_ground.reset();
        WorldTest::TearDown();
    }
    // The defaults are a light along y at full diffuse and no ambient. The returned reference
    // stays valid until the next Build or TearDown.
    C3dGround15& Build(const GndFile& file, const vector3d& light = {0, 1, 0}, const vector3d& diffuse = {1, 1, 1},
                       const vector3d& ambient = {0, 0, 0}) {
        m_gnd = ReadGround(file, m_bytes);
        // EXPECT rather than ASSERT, because ASSERT returns without a value and this function has
        // to return a reference. If reading fails, the caller gets a ground that was never built.
        EXPECT_TRUE(m_gnd);
        m_ground = std::make_unique<C3dGround15>();
        if (m_gnd) {
            EXPECT_TRUE(m_ground->Build(*m_gnd, light, diffuse, ambient));
        }
        return *m_ground;
    }
    // Draws the whole grid at this frame (the camera looks down at it from above).
    void DrawAll(C3dGround15& g, int clip = 0) {
        // A cell range includes both of its ends, hence the - 1: a 3 x 3 grid is passed as 0, 0,
        // 2, 2.
        g.RenderCells(TopView(), CellRange{0, 0, g.m_width - 1, g.m_height - 1}, clip);
    }
    // The game's camera at its rest latitude: above (y grows downward) and behind.
    static matrix TopView() {
        matrix view;
        // Equal offsets up and back give a 45 degree slope, about 300 units from the origin.
        view.MakeLookAt({0, -212, -212}, {0, 0, 0}, {0, 1, 0});
        return view;
    }

    // Members are destroyed in reverse order, so the bytes outlast the resource, and the resource
    // outlasts the ground.
    std::vector<uint8_t> m_bytes;
    std::unique_ptr<CGndRes> m_gnd;
    std::unique_ptr<C3dGround15> m_ground;
};

TEST_F(GroundTest, CellsWithEveryIndexMinusOneHaveNoSurfaces) {
    GndFile g = FlatGround(2, 2);
    for (GndCell& c : g.cells) c.topSurface = c.frontSurface = c.rightSurface = -1;
    C3dGround15& ground = Build(g);
    ASSERT_EQ(ground.m_cells.size(), 4u);
    for (const GroundCell& c : ground.m_cells) {
        EXPECT_EQ(c.top, nullptr);
        EXPECT_EQ(c.front, nullptr);
        EXPECT_EQ(c.right, nullptr);
        // A cell with no surfaces has stamp 0 after Build, where a cell with surfaces has -1
        // (checked in the flat map test). With no top there is also no lightmap to sample, so its
        // colour is full 255.
        EXPECT_EQ(c.drawStamp, 0);
        EXPECT_EQ(c.color[0], 255);
    }
    DrawAll(ground);
    const Frame f = Capture();
    EXPECT_TRUE(f.lightmapped.empty() && f.ground.empty() && f.alpha.empty());
}

TEST_F(GroundTest, OddGridIsCentredByIntegerHalves) {
    GndFile g = FlatGround(3, 3);
    // Index 4 is row 1, column 1 of the 3 x 3 grid. Four different heights show which corner each
    // vertex takes its y from.
    g.cells[4].height[0] = 1, g.cells[4].height[1] = 2, g.cells[4].height[2] = 3, g.cells[4].height[3] = 4;
    C3dGround15& ground = Build(g);
    // Cell (x, y) covers x from (x - 1) * 10: the grid runs from -10 to 20.
    const GroundSurface& top = *ground.GetCell(1, 1)->top;
    EXPECT_FLOAT_EQ(top.v[0].x, 0.0f);
    EXPECT_FLOAT_EQ(top.v[0].z, 0.0f);
    EXPECT_FLOAT_EQ(top.v[3].x, 10.0f);
    EXPECT_FLOAT_EQ(top.v[3].z, 10.0f);
    EXPECT_FLOAT_EQ(top.v[1].y, 2.0f);
    EXPECT_FLOAT_EQ(top.v[2].y, 3.0f);
    EXPECT_TRUE(Near(ground.GetCell(0, 0)->water[0], {-10, 0, -10}));
    int cx = 0, cy = 0;
    // The lookup divides by the cell size and adds the integer half 1: x gives -10 / 10 + 1 = 0,
    // and z gives 1.99 + 1 = 2.99, which is row 2.
    ground.WorldToCell(-10.0f, 19.9f, cx, cy);
    EXPECT_EQ(cx, 0);
    EXPECT_EQ(cy, 2);
    // Here -1.01 + 1 is -0.01, which has to round down to -1. Rounding toward zero would give 0
    // and put a point outside the grid into its first column.
    ground.WorldToCell(-10.1f, 0.0f, cx, cy);
    EXPECT_EQ(cx, -1);
    float lo = 0, hi = 0;
    ground.GetCellHeightRange(1, 1, lo, hi);
    EXPECT_FLOAT_EQ(lo, 1.0f);
    EXPECT_FLOAT_EQ(hi, 4.0f);
    // Column 3 is one past the last. Off the grid both ends of the range come back as 0, replacing
    // the 1 and 4 of the call before.
    ground.GetCellHeightRange(3, 0, lo, hi);
    EXPECT_EQ(lo, 0.0f);
    EXPECT_EQ(hi, 0.0f);
    ground.GetRectHeightRange(CellRange{0, 0, 0, 2}, lo, hi);  // x0 = x1
    EXPECT_EQ(lo, 0.0f);
    EXPECT_EQ(hi, 0.0f);
    ground.GetRectHeightRange(CellRange{0, 0, 2, 2}, lo, hi);
    EXPECT_FLOAT_EQ(lo, 0.0f);
    EXPECT_FLOAT_EQ(hi, 4.0f);

    // Drawing a rectangle that reaches past the grid draws the grid's cells only.
    g_renderer->m_frameCounter = 1;
    // The rectangle asks for 5 x 5 positions, but 9 of them exist, and each of those has a single
    // lightmapped top.
    ground.RenderCells(TopView(), CellRange{-1, -1, 3, 3}, 0);
    EXPECT_EQ(Capture().lightmapped.size(), 9u);
}

TEST_F(GroundTest, LightmapsPackThirtyTwoToARowAndATextureAfter1024) {
    // 1025 lightmaps is one more than fits: a 256 texel texture takes 256 / 8 = 32 across and 32
    // down, 1024 in all, so index 1024 opens a second texture.
    C3dGround15& ground = Build(FlatGround(1, 1, 1025));
    const LightmapAtlas& atlas = ground.m_lightmaps;
    ASSERT_EQ(atlas.m_textures.size(), 2u);
    EXPECT_EQ(atlas.m_textureCount, 2);
    // Slot 33 is row 1, column 1 and starts at texel 8. Its coordinates are inset by one texel on
    // each side, 9 to 15 instead of 8 to 16, which keeps filtering from picking up the
    // neighbouring lightmaps.
    const LightmapSlot& s33 = atlas.m_slots[33];
    EXPECT_FLOAT_EQ(s33.uv[0][0], 9.0f / 256);
    EXPECT_FLOAT_EQ(s33.uv[0][1], 9.0f / 256);
    EXPECT_FLOAT_EQ(s33.uv[3][0], 15.0f / 256);
    EXPECT_FLOAT_EQ(s33.uv[3][1], 15.0f / 256);
    EXPECT_FLOAT_EQ(s33.uv[1][0], 15.0f / 256);
    EXPECT_FLOAT_EQ(s33.uv[1][1], 9.0f / 256);
    EXPECT_EQ(s33.texture, atlas.m_textures[0]);
    const LightmapSlot& s1024 = atlas.m_slots[1024];
    EXPECT_EQ(s1024.texture, atlas.m_textures[1]);
    // The first slot of the second texture has the same coordinates as slot 0 of the first: texels
    // 0 to 8, inset to 1 to 7.
    EXPECT_FLOAT_EQ(s1024.uv[0][0], 1.0f / 256);
    EXPECT_FLOAT_EQ(s1024.uv[3][1], 7.0f / 256);
    EXPECT_EQ(atlas.m_textures[0]->m_width, 256u);
}

TEST_F(GroundTest, CentreAndQuarterColoursComeFromTheirTexels) {
    Lightmap lm{};
    // A lightmap is 64 intensity bytes followed by 64 RGB triples. Texel (4, 4) has index 36, so
    // its intensity is byte 36 and its red is byte 64 + 108 = 172.
    const auto texel = [&lm](int row, int col, uint8_t a, uint8_t r, uint8_t g, uint8_t b) {
        const size_t t = static_cast<size_t>(row * 8 + col);
        lm[t] = a;
        lm[64 + 3 * t] = r, lm[64 + 3 * t + 1] = g, lm[64 + 3 * t + 2] = b;
    };
    texel(4, 4, 0, 100, 128, 200);
    texel(1, 1, 10, 1, 2, 3);
    texel(1, 5, 20, 4, 5, 6);
    texel(5, 1, 30, 7, 8, 9);
    texel(5, 5, 40, 10, 11, 12);
    GndFile g = FlatGround(1, 1);
    g.lightmaps = {lm};
    C3dGround15& ground = Build(g);
    const GroundCell& c = *ground.GetCell(0, 0);
    // The cell colour is the centre texel's RGB doubled and capped at 255: 100 gives 200, 128
    // gives 256 and so 255, 200 gives 400 and so 255. The fourth value is the texel's intensity,
    // not doubled.
    EXPECT_EQ(c.color[0], 200);
    EXPECT_EQ(c.color[1], 255);
    EXPECT_EQ(c.color[2], 255);
    EXPECT_EQ(c.color[3], 0);
    int q[4];
    // Quarter coordinates count two to a ground cell on each axis. An odd coordinate picks texel 5
    // and an even one texel 1. The result is intensity first, then red, green and blue, none of
    // them doubled.
    ground.GetLightmapQuarterColor(1, 0, q);  // odd x, even y: texel (1, 5)
    EXPECT_EQ(q[0], 20);
    EXPECT_EQ(q[3], 6);
    ground.GetLightmapQuarterColor(1, 1, q);
    EXPECT_EQ(q[0], 40);
    ground.GetLightmapQuarterColor(2, 0, q);  // off the grid
    EXPECT_EQ(q[0], 255);
    int rgb[3];
    // With one cell the integer half is 0, so the cell covers 0 to 10 in x and z. The point (5, 5)
    // lies in it; x = 50 is off the grid and gives white.
    ground.GetCellColor(5.0f, 5.0f, rgb);
    EXPECT_EQ(rgb[0], 200);
    ground.GetCellColor(50.0f, 5.0f, rgb);
    EXPECT_EQ(rgb[0], 255);
}

TEST_F(GroundTest, BadTextureOrLightmapIndexGivesNone) {
    GndFile g = FlatGround(3, 1);
    g.surfaces[0] = Surf(2, 0);       // one past the two names
    g.surfaces[1] = Surf(-5, 1);      // negative; lightmap 1 of 1
    g.surfaces[2] = Surf(1, 0xFFFF);  // the largest lightmap index
    C3dGround15& ground = Build(g);
    EXPECT_EQ(ground.GetCell(0, 0)->top->texture, nullptr);
    EXPECT_NE(ground.GetCell(0, 0)->top->lightmap, nullptr);
    EXPECT_EQ(ground.GetCell(1, 0)->top->texture, nullptr);
    EXPECT_EQ(ground.GetCell(1, 0)->top->lightmap, nullptr);
    EXPECT_EQ(ground.GetCell(1, 0)->top->slot, nullptr);
    EXPECT_NE(ground.GetCell(2, 0)->top->texture, nullptr);
    EXPECT_EQ(ground.GetCell(2, 0)->top->lightmap, nullptr);
    // A surface without a lightmap draws as lightmaps off do, on the ground list.
    g_renderer->m_frameCounter = 1;
    DrawAll(ground);
    const Frame f = Capture();
    // Cell 0 has no texture but a valid lightmap, and still goes to the lightmapped list. Cells 1
    // and 2 have no lightmap and go to the ground list.
    EXPECT_EQ(f.lightmapped.size(), 1u);
    EXPECT_EQ(f.ground.size(), 2u);
}

TEST_F(GroundTest, FlatMapTakesTheFileColourOnTopsAndDarkensWalls) {
    GndFile g = FlatGround(2, 2);
    g.surfaces[0].color = 0xFF102030;
    g.surfaces[1].color = 0xFF405060;
    g.surfaces[2].color = 0xFF708090;
    g.surfaces[3].color = 0xFFA0B0C0;
    // A wall from cell 0 toward cell 1 (its right) and toward cell 2 (its front).
    g.surfaces.push_back(Surf(1, 0));
    g.surfaces.push_back(Surf(1, 0));
    g.cells[0].rightSurface = 4;
    g.cells[0].frontSurface = 5;
    C3dGround15& ground = Build(g);
    const GroundCell& c0 = *ground.GetCell(0, 0);
    // Vertex k's base is the top of the cell whose corner 0 it is: itself, R, D, DR.
    EXPECT_EQ(c0.top->v[0].color, 0xFF102030u);
    EXPECT_EQ(c0.top->v[1].color, 0xFF405060u);
    EXPECT_EQ(c0.top->v[2].color, 0xFF708090u);
    EXPECT_EQ(c0.top->v[3].color, 0xFFA0B0C0u);
    ASSERT_TRUE(c0.right && c0.front);
    // Both walls are white in the file, yet come out black with alpha still 0xFF under Build's
    // default light along y and zero ambient.
    for (const GroundVertex& v : c0.right->v) EXPECT_EQ(v.color, 0xFF000000u);
    for (const GroundVertex& v : c0.front->v) EXPECT_EQ(v.color, 0xFF000000u);
    EXPECT_EQ(c0.drawStamp, -1);
    // The last column and row build no walls.
    EXPECT_EQ(ground.GetCell(1, 1)->right, nullptr);
}

TEST_F(GroundTest, AttributeCellColoursAverageFiveQuarters) {
    Lightmap lm{};
    for (size_t t = 0; t < 64; ++t) {
        lm[t] = 255;
        lm[64 + 3 * t] = 64, lm[64 + 3 * t + 1] = 0, lm[64 + 3 * t + 2] = 0;
    }
    GndFile g = FlatGround(2, 2);
    g.lightmaps = {lm};
    C3dGround15& ground = Build(g);
    // 4 x 4 attribute cells over 2 x 2 ground cells make each attribute cell one lightmap quarter.
    auto attr = ReadAttr(FlatAttr(4, 4));
    ground.m_attr = attr.get();
    // Reads the cells through m_attr, so the pointer has to be set first.
    ground.ComputeAttrCellColors();
    float r = 0, gr = 0, b = 0;
    // Inside: intensity 1 + red 64/128 = 1.5, then all over the largest.
    ground.GetAttrCellColor(1, 1, r, gr, b);
    EXPECT_FLOAT_EQ(r, 1.0f);
    EXPECT_FLOAT_EQ(gr, 1.0f / 1.5f);
    // At the edge two of the five quarters are off the grid and count 255 each.
    ground.GetAttrCellColor(0, 0, r, gr, b);
    // Missing quarters count 255 for the intensity too, so it stays 1. Red is 1 + 140.4 / 128 =
    // 2.097 and green 1 + 102 / 128 = 1.797, a ratio of about 0.857.
    const float i = (5 * 255.0f / 5) / 255.0f;
    const float red = i + ((3 * 64 + 2 * 255) / 5.0f) / 128.0f, green = i + (2 * 255 / 5.0f) / 128.0f;
    EXPECT_NEAR(r, 1.0f, 1e-6);
    EXPECT_NEAR(gr, green / red, 1e-6);
    ground.GetAttrCellColor(8, 0, r, gr, b);
    EXPECT_EQ(r, 1.0f);
    EXPECT_EQ(b, 1.0f);
    ground.GetAttrCellColor(-1, 0, r, gr, b);
    EXPECT_EQ(gr, 1.0f);
    // The ground only borrows the attributes, and this test's local owner is destroyed before
    // TearDown releases the ground, so the pointer is cleared first.
    ground.m_attr = nullptr;
}

// ---- Drawing --------------------------------------------------------------------

TEST_F(GroundTest, CellSharedByTwoLeavesIsSubmittedOncePerFrame) {
    C3dGround15& ground = Build(FlatGround(4, 4));
    g_renderer->m_frameCounter = 7;
    ground.RenderCells(TopView(), CellRange{0, 0, 2, 1}, 0);
    ground.RenderCells(TopView(), CellRange{2, 1, 3, 3}, 0);
    // The ranges hold 3 x 2 and 2 x 3 cells and share cell (2, 1). Its draw stamp already matches
    // frame 7 when the second call reaches it, so it is skipped.
    EXPECT_EQ(Capture().lightmapped.size(), 6u + 6u - 1u);
    g_renderer->EndFrame();
    g_renderer->m_frameCounter = 8;
    ground.RenderCells(TopView(), CellRange{2, 1, 2, 1}, 0);
    EXPECT_EQ(Capture().lightmapped.size(), 1u);
    g_renderer->EndFrame();
    // The counter is still 8, but no cell of row 0 was drawn in this frame, so the empty result
    // comes from the reversed range and not from the stamps.
    ground.RenderCells(TopView(), CellRange{3, 0, 1, 0}, 0);  // x0 > x1
    EXPECT_TRUE(Capture().lightmapped.empty());
}

// One combination of the two lightmap switches, with the number of quads expected on each list for
// a ground of one cell. The label also becomes part of the test's name, so it may hold only
// letters and digits.
struct StageCase {
    const char* label;
    uint8_t lightmap;
    bool multiTexture;
    size_t lightmapped, groundLm, ground;
};

// GoogleTest finds this by argument type and prints the label in place of the struct's raw bytes.
void PrintTo(const StageCase& c, std::ostream* os) { *os << c.label; }

class GroundStageTest : public GroundTest, public ::testing::WithParamInterface<StageCase> {};

TEST_P(GroundStageTest, SubmitsTheQuadsTheStagesAllow) {
    const StageCase& c = GetParam();
    g_useLightmap = c.lightmap;
    g_canMultiTexture = c.multiTexture;
    C3dGround15& ground = Build(FlatGround(1, 1));
    g_renderer->m_frameCounter = 3;
    DrawAll(ground);
    const Frame f = Capture();
    EXPECT_EQ(f.lightmapped.size(), c.lightmapped);
    EXPECT_EQ(f.groundLm.size(), c.groundLm);
    EXPECT_EQ(f.ground.size(), c.ground);
    if (c.lightmapped) {
        // With two stages a single quad carries both textures, and the lightmap uses the second
        // coordinate pair. Corner 3 of slot 0 is at 7 / 256.
        EXPECT_EQ(f.lightmapped[0]->lightmap, ground.m_lightmaps.m_textures[0]);
        EXPECT_FLOAT_EQ(f.lightmapped[0]->verts[3].lu, 7.0f / 256);
    }
    if (c.groundLm) {
        // With one stage the lightmap is a quad of its own, so its coordinates move to the
        // ordinary pair.
        EXPECT_FLOAT_EQ(f.groundLm[0]->verts[3].u, 7.0f / 256);
    }
    if (c.ground) {
        EXPECT_EQ(f.ground[0]->tex, ground.GetCell(0, 0)->top->texture);
    }
}

// Two stages need one combined quad; one stage splits it into a textured and a lightmap quad; with
// lightmaps off the textured quad is left alone, even where two stages are available.
INSTANTIATE_TEST_SUITE_P(Stages, GroundStageTest,
                         ::testing::Values(StageCase{"TwoStages", 1, true, 1, 0, 0},
                                           StageCase{"OneStage", 1, false, 0, 1, 1},
                                           StageCase{"LightmapsOff", 0, true, 0, 0, 1}),
                         [](const ::testing::TestParamInfo<StageCase>& i) { return std::string(i.param.label); });

TEST_F(GroundTest, ColoursTakeTheLightAndTheSeeThroughFlag) {
    g_canMultiTexture = false;
    g_useLightmap = 0;
    GndFile g = FlatGround(1, 1);
    g.surfaces[0].color = 0xFF80C040;
    C3dGround15& ground = Build(g);
    // Changed after Build and still effective, because this light is applied when the cell is
    // drawn.
    g_weather.m_light = {0.5f, 1.0f, 0.5f};
    g_renderer->m_frameCounter = 1;
    DrawAll(ground);
    // Each channel is scaled by its own light: 0x80 to 0x40, 0xC0 unchanged, 0x40 to 0x20.
    EXPECT_EQ(Capture().ground[0]->verts[0].diffuse, 0xFF40C020u);
    g_renderer->EndFrame();
    ground.GetCell(0, 0)->top->seeThrough = 1;
    g_renderer->m_frameCounter = 2;
    DrawAll(ground);
    // See-through sets alpha to 0x80 and takes the file's colour as it is, without the 0.5 light
    // still in force.
    EXPECT_EQ(Capture().ground[0]->verts[0].diffuse, 0x8080C040u);
}

TEST_F(GroundTest, WaterCoversSunkenCellsOpaqueOnlyForTypeFour) {
    g_useLightmap = 0;
    GndFile g = FlatGround(2, 1);
    // At the level of 4 used below, cell 0 (height 8) is under water and cell 1 (height -8) stands
    // above it, so one water quad is expected.
    for (float& h : g.cells[0].height) h = 8.0f;  // below the level (y grows downward)
    for (float& h : g.cells[1].height) h = -8.0f;
    C3dGround15& ground = Build(g);
    for (int type : {0, 4}) {
        SCOPED_TRACE(type);
        ground.SetWaterParams(4.0f, type, 3, 50, 2, 0.0f);
        g_weather.m_base = {0.5f, 0.25f, 1.0f};
        // Frames 10 and 14 differ, so the cells' stamps do not suppress the second pass.
        g_renderer->m_frameCounter = 10 + static_cast<uint32_t>(type);
        DrawAll(ground);
        const Frame f = Capture();
        ASSERT_EQ(f.alpha.size(), 1u);
        const RPFace* water = f.alpha[0];
        // Type 4 takes the weather's base colour, cut to whole numbers: 127.5 gives 0x7F, 63.75
        // gives 0x3F, 255 gives 0xFF. The other type is white at alpha 0x90.
        EXPECT_EQ(water->verts[0].diffuse, type == 4 ? 0xFF7F3FFFu : 0x90FFFFFFu);
        EXPECT_EQ(water->tex, ground.m_waterTexture);
        EXPECT_NE(water->tex, nullptr);
        EXPECT_FLOAT_EQ(water->verts[3].u, 0.25f);
        EXPECT_FLOAT_EQ(water->verts[3].v, 0.25f);
        // With no waves the corners lie at the level.
        EXPECT_FLOAT_EQ(ground.GetCell(0, 0)->water[3].y, 4.0f);
        g_renderer->EndFrame();
    }
    // The type is still 4 from the loop's last pass, but in the dark it too is drawn white at
    // alpha 0x90.
    g_isPlayerInDark = 1;
    g_renderer->m_frameCounter = 20;
    DrawAll(ground);
    EXPECT_EQ(Capture().alpha[0]->verts[0].diffuse, 0x90FFFFFFu);
}

TEST_F(GroundTest, WaterAnimationCyclesItsTexturesAndPhase) {
    C3dGround15& ground = Build(FlatGround(1, 1));
    // Speeds are degrees reduced by whole turns with the sign kept: 370 becomes 10 and -370
    // becomes -10.
    ground.SetWaterParams(0.0f, 10, 3, 50, 370, 1.0f);
    EXPECT_EQ(ground.m_waveSpeed, 10);
    ground.SetWaterParams(0.0f, 10, 3, 50, -370, 1.0f);
    EXPECT_EQ(ground.m_waveSpeed, -10);
    ground.SetWaterParams(0.0f, 10, 3, 50, 10, 1.0f);
    // Type 10 has no pictures: those of type 2 are taken.
    game.write("data/texture/\xBF\xF6\xC5\xCD/water200.jpg",
               tol::tools::WriteExactJpeg(tol::tools::ArgbImage{8, 8, std::vector<uint32_t>(64, 0xFF0000FFu)}));
    std::vector<int> indices;
    // A cycle is 32 pictures of 3 ticks, 96 in all; the 97th tick goes one past the wrap.
    for (int tick = 0; tick < 97; ++tick) {
        ground.ProcessWater();
        indices.push_back(ground.m_waterAnimCounter / ground.m_waterTexPeriod);
    }
    EXPECT_EQ(indices[0], 0);
    EXPECT_EQ(indices[1], 0);
    EXPECT_EQ(indices[2], 1);  // the counter is 3 after the third tick
    // The counter is raised before it is read, so entry 94 has counter 95, and 95 / 3 = 31 is the
    // last picture.
    EXPECT_EQ(indices[94], 31);
    EXPECT_EQ(indices[94], indices[93]);
    EXPECT_EQ(indices[95], 0);  // back to 0 after 96 ticks
    // One tick from 95 wraps the counter to 0, which selects the first picture, the file written
    // above.
    ground.m_waterAnimCounter = 95;
    ground.ProcessWater();
    EXPECT_STREQ(ground.m_waterTexture->GetName(), "\xBF\xF6\xC5\xCD\\water200.jpg");
    EXPECT_EQ(ground.m_waterTexture->GetUsedWidth(), 8u);

    // The phase moves by the speed of 10 to 185, past half a turn, and wraps by 360 to -175.
    ground.m_wavePhase = 175;
    ground.ProcessWater();
    EXPECT_EQ(ground.m_wavePhase, -175);
    // A period of 0 counts as the default instead of dividing by it.
    ground.SetWaterParams(0.0f, 0, 0, 50, 2, 1.0f);
    EXPECT_EQ(ground.m_waterTexPeriod, 3);
    ground.ProcessWater();
}

TEST_F(GroundTest, CellTextureCoversTheAttributeCellsQuarter) {
    C3dGround15& ground = Build(FlatGround(4, 4));
    auto attr = ReadAttr(FlatAttr(8, 8, 2.0f));
    ground.m_attr = attr.get();
    CTexture tex(16, 16, TF_ARGB1555);
    const float uv[4][2] = {{0, 0}, {1, 0}, {0, 1}, {1, 1}};
    // Attribute cell (4, 7) is in ground cell (2, 3), which covers x 0..10, z 10..20.
    ground.DrawCellTexture(g_identityMatrix, 4, 7, 0x80FFFFFFu, &tex, uv);
    Frame f = Capture();
    ASSERT_EQ(f.alpha.size(), 1u);
    const RPFace* rp = f.alpha[0];
    EXPECT_EQ(rp->srcAlphaMode, 5);
    EXPECT_EQ(rp->destAlphaMode, 6);
    EXPECT_EQ(rp->tex, &tex);
    // The lower-x, upper-z quarter: x 0..5, z 15..20, at the attribute height.
    tlvertex3d expect;
    g_renderer->ProjectVertex({0, 2, 15}, g_identityMatrix, &expect);
    EXPECT_FLOAT_EQ(rp->verts[0].x, expect.x);
    EXPECT_FLOAT_EQ(rp->verts[0].y, expect.y);
    // The quad's depth is shifted by 1 / 32768 so that it does not tie with ground at the same
    // place.
    EXPECT_FLOAT_EQ(rp->verts[0].z, expect.z - 1.0f / 32768);
    g_renderer->ProjectVertex({5, 2, 20}, g_identityMatrix, &expect);
    EXPECT_FLOAT_EQ(rp->verts[3].x, expect.x);
    EXPECT_FLOAT_EQ(rp->verts[3].y, expect.y);
    g_renderer->EndFrame();
    // Column 8 is one past the last of 8, and the marker's column -1 is before the first; both
    // calls submit nothing.
    ground.DrawCellTexture(g_identityMatrix, 8, 0, 0, &tex, uv);  // off the grid
    ground.DrawCellMarker(g_identityMatrix, -1, 0, 0);
    f = Capture();
    EXPECT_TRUE(f.alpha.empty());
    ground.m_attr = nullptr;
}

TEST_F(GroundTest, RayMarksTheSurfacesItMeetsBeforeTheLimit) {
    C3dGround15& ground = Build(FlatGround(2, 2));
    ray3d down{{5, -100, 5}, {0, 1, 0}};
    // The ray starts 100 above the flat ground and points down (+y), so the hit is at distance
    // 100: out of reach with a limit of 50, within it at 150. Cell (1, 1) covers 0 to 10 in x and
    // z, which holds the ray's (5, 5).
    ground.MarkSeeThrough(down, 1, 1, 50.0f);
    EXPECT_EQ(ground.GetCell(1, 1)->top->seeThrough, 0);
    ground.MarkSeeThrough(down, 1, 1, 150.0f);
    EXPECT_EQ(ground.GetCell(1, 1)->top->seeThrough, 1);
    EXPECT_EQ(ground.GetCell(0, 1)->top->seeThrough, 0);
    ground.MarkSeeThrough(down, 5, 5, 150.0f);  // off the grid: nothing
}

}  // namespace
