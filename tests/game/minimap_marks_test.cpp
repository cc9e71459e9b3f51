// The mini-map's marks on the recording renderer: where a cell lands in the window,
// what each kind of mark draws, the marks pushed back to the edge with the arrow of
// their side, and the triangle of a guild member.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "app/app_seams.h"
#include "game/game_mode.h"
#include "render/renderer.h"
#include "render/texture.h"
#include "resource/attr_res.h"
#include "tests/render/null_device.h"
#include "tests/support/case_name.h"
#include "tests/support/restore_guard.h"
#include "ui/window_mgr.h"
#include "world/world.h"

namespace {

struct Quad {
    int left, top, right, bottom;
    float angle, rhw;
    uint32_t colour;
    std::string texture;  // the texture's name, empty for the default one

    bool operator==(const Quad&) const = default;
};
void PrintTo(const Quad& q, std::ostream* out) {
    *out << "(" << q.left << ", " << q.top << ", " << q.right << ", " << q.bottom << ") angle " << q.angle << " rhw "
         << q.rhw << " colour 0x" << std::hex << q.colour << std::dec << " \"" << q.texture << "\"";
}

class MiniMapMarkTest : public tol::test::NullDeviceTest {
protected:
    void SetUp() override {
        m_restore.Save(GetAppRenderSeam(), g_windowMgr.m_minimapZoom);
        tol::test::NullDeviceOptions o;
        o.width = 640;
        o.height = 480;
        OpenDevice(o);
        g_renderer->EndFrame();
        GetAppRenderSeam().drawTexture = [this](int l, int t, int r, int b, float angle, float rhw, uint32_t colour,
                                                CTexture* texture, float, float, float, float) {
            const std::string name = texture && texture != &g_defaultTexture ? texture->GetName() : "";
            m_quads.push_back({l, t, r, b, angle, rhw, colour, name});
        };
        // 200 x 100 cells at zoom 1: the picture is 128 x 64 pixels, centred on
        // (560, 80), so a cell (x, y) lands at (496 + 0.64 x, 112 - 0.64 y).
        g_windowMgr.m_minimapZoom = 1.0f;
        m_attr.m_width = 200;
        m_attr.m_height = 100;
        m_mode.m_world = new CWorld;
        m_mode.m_world->m_attr = &m_attr;
    }
    void TearDown() override {
        m_mode.m_world->m_attr = nullptr;
        g_renderer->EndFrame();
        NullDeviceTest::TearDown();
    }
    MiniMapMark Mark(int x, int y, int halfSize, int kind, uint32_t colour, bool clamp, const std::string& texture) {
        MiniMapMark m;
        m.visible[0] = m.visible[1] = 0.0f;
        m.visible[2] = m.visible[3] = 1.0f;
        m.cellX = x;
        m.cellY = y;
        m.halfSize = halfSize;
        m.kind = kind;
        m.colour = colour;
        m.clamp = clamp;
        m.texture = texture;
        return m;
    }

    tol::test::RestoreGuard m_restore;
    C3dAttr m_attr;
    CGameMode m_mode;
    std::vector<Quad> m_quads;
};

constexpr float kRhw = 0.0999f;
const std::string kQuest = "\xC0\xAF\xC0\xFA\xC0\xCE\xC5\xCD\xC6\xE4\xC0\xCC\xBD\xBA\\basic_interface\\quest_3.bmp";
const std::string kBoss = "\xC0\xAF\xC0\xFA\xC0\xCE\xC5\xCD\xC6\xE4\xC0\xCC\xBD\xBA\\map\\bossmonster.bmp";

// The name a texture of the mode's marks carries: the folder and file as asked for,
// as the texture manager keys them.
bool NamesFile(const std::string& name, const std::string& file) {
    return name.size() >= file.size() && name.compare(name.size() - file.size(), file.size(), file) == 0;
}

struct MarkCase {
    const char* label;
    int x, y, halfSize, kind;
    bool clamp;
    std::vector<Quad> quads;  // texture names: the tail of the file's name
};
void PrintTo(const MarkCase& c, std::ostream* out) { *out << c.label; }

class MiniMapMarks : public MiniMapMarkTest, public ::testing::WithParamInterface<MarkCase> {};

TEST_P(MiniMapMarks, EachKindDrawsItsSquaresAtTheCell) {
    const MarkCase& c = GetParam();
    const uint32_t colour = 0xff20c040;
    m_mode.DrawMapMark(Mark(c.x, c.y, c.halfSize, c.kind, colour, c.clamp, c.kind == 2 || c.kind == 3 ? "" : kQuest));
    ASSERT_EQ(m_quads.size(), c.quads.size());
    for (size_t i = 0; i < c.quads.size(); ++i) {
        SCOPED_TRACE(i);
        Quad want = c.quads[i];
        const std::string file = want.texture;
        Quad got = m_quads[i];
        EXPECT_TRUE(file.empty() ? got.texture.empty() : NamesFile(got.texture, file)) << got.texture;
        want.texture = got.texture = "";
        EXPECT_EQ(got, want);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, MiniMapMarks,
    ::testing::Values(
        // (100, 50) lands at (560, 80).
        MarkCase{"Party square with its white rim",
                 100,
                 50,
                 2,
                 2,
                 false,
                 {{557, 77, 563, 83, 0, kRhw, 0x99ffffff, ""}, {558, 78, 562, 82, 0, kRhw, 0xff20c040, ""}}},
        MarkCase{"Compass plus sign",
                 100,
                 50,
                 1,
                 3,
                 false,
                 {{556, 79, 564, 81, 0, kRhw, 0xff20c040, ""}, {559, 76, 561, 84, 0, kRhw, 0xff20c040, ""}}},
        MarkCase{"Icon in white", 100, 50, 4, 0, true, {{556, 76, 564, 84, 0, kRhw, 0xffffffff, "quest_3.bmp"}}},
        // Without a player the facing is 0: turned by 180 degrees.
        MarkCase{"Player arrow over its shadow",
                 100,
                 50,
                 5,
                 4,
                 false,
                 {{555, 75, 569, 91, 180, kRhw, 0x77333333, "quest_3.bmp"},
                  {555, 75, 565, 85, 180, kRhw, 0xff20c040, "quest_3.bmp"}}},
        // (199, 50) lands at x 623.36: past the right edge at 624 by its half-size.
        MarkCase{"Party member off the right edge is not drawn", 199, 50, 2, 2, false, {}},
        MarkCase{"Quest icon off the right edge shows the arrow of side 2",
                 199,
                 50,
                 4,
                 0,
                 true,
                 {{616, 76, 624, 84, 0, kRhw, 0xffffffff, "quest_arrow2.bmp"}}},
        MarkCase{"Above the top shows the arrow of side 3",
                 100,
                 99,
                 4,
                 0,
                 true,
                 {{556, 48, 564, 56, 0, kRhw, 0xffffffff, "quest_arrow3.bmp"}}},
        MarkCase{"Off the left and the bottom is side 1",
                 0,
                 0,
                 4,
                 0,
                 true,
                 {{496, 104, 504, 112, 0, kRhw, 0xffffffff, "quest_arrow1.bmp"}}},
        MarkCase{"A negative cell is not drawn", -1, 50, 4, 0, true, {}}),
    tol::test::NameFromLabel(&MarkCase::label));

TEST_F(MiniMapMarkTest, TheBossMarkSticksToTheEdgeWithItsOwnIcon) {
    m_mode.DrawMapMark(Mark(199, 50, 6, 5, 0, true, kBoss));
    ASSERT_EQ(m_quads.size(), 1u);
    EXPECT_TRUE(NamesFile(m_quads[0].texture, "bossmonster.bmp")) << m_quads[0].texture;
    m_quads[0].texture.clear();
    EXPECT_EQ(m_quads[0], (Quad{612, 74, 624, 86, 0, kRhw, 0xffffffff, ""}));
}

// A guild member's triangle: one quad record over the default texture, drawn without
// a depth test at the marks' depth.
TEST_F(MiniMapMarkTest, ATriangleMarkIsOneOverlayQuadOverTheDefaultTexture) {
    m_mode.DrawTriangleMark(100.0f, 50.0f, 2.0f, 0x80ff0000);
    ASSERT_EQ(g_renderer->m_alphaOverlayList.size(), 1u);
    const RPFace* rp = g_renderer->m_alphaOverlayList[0].second;
    EXPECT_EQ(rp->tex, &g_defaultTexture);
    ASSERT_EQ(rp->numVerts, 4);
    const float k = 3.4641016f;  // the square root of 3, times 2
    const float corners[4][2] = {{100, 46}, {100 - k, 52}, {100 + k, 52}, {100 - k, 52}};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        const tlvertex3d& v = rp->verts[i];
        EXPECT_NEAR(v.x, corners[i][0], 1e-4f);
        EXPECT_NEAR(v.y, corners[i][1], 1e-4f);
        EXPECT_FLOAT_EQ(v.rhw, 0.0999f);
        EXPECT_NEAR(v.z, 0.0010067f, 1e-6f);
        EXPECT_EQ(v.diffuse, 0x80ff0000u);
    }
}

}  // namespace
