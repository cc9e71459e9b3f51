// The world map on the recording window manager: the party's marks, the hover rules,
// where the preview and the member box go, the mark colours and the map switches.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/file/file.h"
#include "render/renderer.h"
#include "render/texture.h"
#include "session/session.h"
#include "tests/support/case_name.h"
#include "tests/windows/item_window_fixture.h"
#include "ui/window_factory.h"
#include "ui/window_mgr.h"
#include "windows/quest/world_map_wnd.h"

namespace {

MapPosRect Rect(int l, int t, int r, int b) { return {l, t, r, b, 1}; }

// A fixture with one group of two maps, alpha and beta. The group's rectangles answer the mouse,
// and the byName rectangles, in the larger layout, give the party's marks their places; after
// scaling, both give the same left and right edges, 100 to 200 for alpha.
class WorldMapWnd : public tol::test::ItemWindowTest {
protected:
    void SetUp() override {
        ItemWindowTest::SetUp();
        // Saved before the party is cleared and the table filled, so that what is kept is the
        // session's state from before the test.
        m_restore.Save(g_session.m_mapPosTable, g_session.m_partyMemberList);
        g_session.ClearParty();
        g_session.SetPlayerName("Me");
        // The screen is 800 x 600 and the table's rectangles are for 1280 x 1024 under
        // the title strip; these are already on the screen.
        MapPosTable& t = g_session.m_mapPosTable;
        t.groupCount = 1;
        t.groups.assign(1, {});
        t.groups[0]["alpha.rsw"] = Rect(100, 100, 200, 200);
        t.groups[0]["beta.rsw"] = Rect(300, 100, 400, 200);
        t.groupBoxes[0] = Rect(100, 100, 400, 200);
        // Marks the group rectangles as already converted, so the mouse tests can use the numbers
        // above as screen positions.
        t.scaled = 1;
        t.byName["alpha.rsw"] = Rect(160, 80, 320, 196);
        t.byName["beta.rsw"] = Rect(480, 80, 640, 196);
    }
    void TearDown() override {
        ItemWindowTest::TearDown();
        // The name is not among the values given to m_restore, so it is cleared by hand.
        g_session.SetPlayerName("");
    }
    std::function<UIWindow*(int)> OwnClasses() override {
        return [](int id) -> UIWindow* { return id == WID_TLMAPWND ? new UITlMapWnd() : nullptr; };
    }
    static void Join(const char* name, const char* map, uint8_t state = 0) {
        PartyMemberInfo m;
        // The id comes from the party's size before the member is added: 10 for the first, 11 for
        // the second, so no two members share one.
        m.m_aid = static_cast<int>(g_session.m_partyMemberList.size()) + 10;
        m.m_name = name;
        m.m_mapName = map;
        m.m_state = state;
        g_session.AddPartyMember(m);
    }
    // The cast gives null both when no window was made and when it is of another class, so each
    // test asserts the result before using it.
    UITlMapWnd* Open() { return dynamic_cast<UITlMapWnd*>(g_windowMgr.MakeWindow(WID_TLMAPWND)); }
};

// Four members give one mark: Ann's map has no rectangle, and Off, whose state is 1, is left out
// although beta has one. Members carry .gat names while the table and the mark use .rsw.
TEST_F(WorldMapWnd, MembersOnOneMapShareAMarkInJoinOrderAndAMapWithoutARectangleHasNone) {
    Join("Zed", "alpha.gat");
    Join("Ann", "nowhere.gat");
    Join("Bob", "alpha.gat");
    Join("Off", "beta.gat", 1);
    UITlMapWnd* map = Open();
    ASSERT_NE(map, nullptr);
    ASSERT_EQ(map->m_marks.size(), 1u);
    const TlMapMark& mark = map->m_marks[0];
    EXPECT_EQ(mark.mapName, "alpha.rsw");
    EXPECT_EQ(mark.names, (std::vector<std::string>{"Zed", "Bob"}));
    // Scaled from the 1280 x 1024 layout to 800 x 600.
    EXPECT_EQ(mark.x1, 100);
    EXPECT_EQ(mark.x2, 200);
    // The title strip's 17 rows are added after scaling: 80 * 600 / 1024 is 46.875, cut to 46, so
    // the mark starts at row 63.
    EXPECT_EQ(mark.y1, 17 + 46);
}

TEST_F(WorldMapWnd, AnUpdateRebuildsTheMarksAndDropsTheHover) {
    Join("Zed", "alpha.gat");
    UITlMapWnd* map = Open();
    ASSERT_NE(map, nullptr);
    map->OnMouseMove(150, 150);
    ASSERT_NE(map->m_hoverRegion, nullptr);
    Join("Kim", "beta.gat");
    // Turned on by hand so that the update has something to turn off.
    map->m_showNames = true;
    map->SendMsg(nullptr, UM_UPDATE, 0, 0, 0, 0);
    EXPECT_EQ(map->m_marks.size(), 2u);
    EXPECT_EQ(map->m_hoverRegion, nullptr);
    EXPECT_FALSE(map->m_showNames);
}

struct HoverCase {
    const char* label;
    int x, y;
    const char* region;  // "" none
};
// GoogleTest finds this by argument type and prints the label instead of the struct's bytes.
void PrintTo(const HoverCase& c, std::ostream* out) { *out << c.label; }

// The fixture is already a testing::Test, so only the parameter interface is added; TestWithParam
// would bring in a second Test base.
class WorldMapHover : public WorldMapWnd, public testing::WithParamInterface<HoverCase> {};

TEST_P(WorldMapHover, FindsTheRegionStrictlyInside) {
    UITlMapWnd* map = Open();
    ASSERT_NE(map, nullptr);
    const HoverCase& c = GetParam();
    map->HoverRegion(c.x, c.y);
    // No region is a null pointer, compared as an empty name.
    EXPECT_EQ(map->m_hoverRegion ? map->m_hoverRegion->mapName : "", c.region);
}

// The border cases lie exactly on alpha's edges, x 100 and y 200, which do not count as inside.
// The point at x 250 is within the group's box but between alpha's right edge, 200, and beta's
// left, 300.
INSTANTIATE_TEST_SUITE_P(Cases, WorldMapHover,
                         testing::Values(HoverCase{"inside_alpha", 150, 150, "alpha.rsw"},
                                         HoverCase{"inside_beta", 350, 150, "beta.rsw"},
                                         HoverCase{"on_the_left_border", 100, 150, ""},
                                         HoverCase{"on_the_bottom_border", 150, 200, ""},
                                         HoverCase{"in_the_area_between_regions", 250, 150, ""},
                                         HoverCase{"outside_every_area", 500, 500, ""}),
                         tol::test::NameFromLabel(&HoverCase::label));

TEST_F(WorldMapWnd, APartyMarkIsHoveredOnlyInsideItsBorder) {
    Join("Zed", "alpha.gat");
    UITlMapWnd* map = Open();
    ASSERT_NE(map, nullptr);
    const TlMapMark& mark = map->m_marks[0];
    map->HoverPartyMark(mark.x1, mark.y1 + 5);
    EXPECT_EQ(map->m_hoverMark, nullptr);
    map->HoverPartyMark(mark.x1 + 1, mark.y1 + 1);
    // The hover points at the element of m_marks itself, not a copy, so it cannot outlive a
    // rebuild of that vector.
    EXPECT_EQ(map->m_hoverMark, &mark);
}

struct PlaceCase {
    const char* label;
    TlMapMark region;
    int x, y;
};
void PrintTo(const PlaceCase& c, std::ostream* out) { *out << c.label; }

TlMapMark Region(int x1, int y1, int x2, int y2) {
    TlMapMark m;
    m.x1 = x1;
    m.y1 = y1;
    m.x2 = x2;
    m.y2 = y2;
    return m;
}

// PreviewPlace is static and gets the screen size as arguments, so these cases need no window or
// session.
class PreviewPlace : public testing::TestWithParam<PlaceCase> {};

TEST_P(PreviewPlace, SitsBesideTheRegionOnTheScreen) {
    const PlaceCase& c = GetParam();
    int x = 0, y = 0;
    UITlMapWnd::PreviewPlace(c.region, 800, 600, x, y);
    EXPECT_EQ(x, c.x);
    EXPECT_EQ(y, c.y);
}

// The preview is 130 by 130 and sits 10 right of the region and 10 below its top. With a right
// edge of 660 it ends at 670 + 130 = 800 and still fits; with 700 it would end at 840, so it goes
// left, to 600 - 10 - 130 = 460. A top of 500 would end at 640, so it moves up to 600 - 130 = 470.
INSTANTIATE_TEST_SUITE_P(Cases, PreviewPlace,
                         testing::Values(PlaceCase{"right_and_below", Region(100, 100, 200, 200), 210, 110},
                                         PlaceCase{"near_the_right_edge", Region(600, 100, 700, 200), 460, 110},
                                         PlaceCase{"just_fits_on_the_right", Region(600, 100, 660, 200), 670, 110},
                                         PlaceCase{"near_the_bottom_edge", Region(100, 500, 200, 580), 210, 470}),
                         tol::test::NameFromLabel(&PlaceCase::label));

TEST(MemberBoxPlace, FollowsThePreviewSideAndStaysOnTheScreen) {
    const TlMapMark mark = Region(100, 100, 200, 200);
    const int right[4] = {210, 110, 340, 240};
    MapBox box = UITlMapWnd::MemberBoxPlace(mark, right, 50, 40, 800, 600);
    // 10 past the preview's right edge, 340.
    EXPECT_EQ(box.x, 350);
    EXPECT_EQ(box.y, 127);
    const TlMapMark east = Region(600, 100, 700, 200);
    const int left[4] = {460, 110, 590, 240};
    box = UITlMapWnd::MemberBoxPlace(east, left, 50, 40, 800, 600);
    // On the left side the box's own width counts too: 460 - 10 - 50 = 400.
    EXPECT_EQ(box.x, 400);
    EXPECT_EQ(box.y, 110);
    const int low[4] = {210, 580, 340, 710};
    box = UITlMapWnd::MemberBoxPlace(mark, low, 50, 40, 800, 600);
    EXPECT_EQ(box.y, 570);
}

TEST_F(WorldMapWnd, TheMarkColoursRepeatAfterTheTwelfth) {
    UITlMapWnd* map = Open();
    ASSERT_NE(map, nullptr);
    map->m_marks.clear();
    for (int i = 0; i < 13; ++i) map->m_marks.push_back(Region(i * 10, 20, i * 10 + 8, 30));
    // Without the pictures, the plain fills collected below are the marks' alone, one for each.
    map->m_worldTexture = map->m_titleTexture = nullptr;
    // Emptied first so that nothing drawn earlier is counted, and again at the end so that nothing
    // is left for a later test.
    g_renderer->m_alphaOverlayList.clear();
    map->DrawToScreen();
    std::vector<uint32_t> fills;
    for (const auto& [key, rp] : g_renderer->m_alphaOverlayList)
        if (rp->tex == &g_defaultTexture) fills.push_back(rp->verts[0].diffuse);
    ASSERT_EQ(fills.size(), 13u);
    EXPECT_EQ(fills[0], 0x66DC143Cu);
    EXPECT_EQ(fills[11], 0x66778899u);
    // The thirteenth mark, index 12, starts the twelve colours again.
    EXPECT_EQ(fills[12], fills[0]);
    g_renderer->m_alphaOverlayList.clear();
}

TEST_F(WorldMapWnd, TheMonsterMapDrawsNoMarksButStillThePreviewBox) {
    Join("Zed", "alpha.gat");
    UITlMapWnd* map = Open();
    ASSERT_NE(map, nullptr);
    map->SendMsg(nullptr, UM_COMMAND, UITlMapWnd::kMobButton, 0, 0, 0);
    EXPECT_TRUE(map->m_isMobMap);
    // Alpha is hovered before OnDraw, so there is a region to preview and the box exists when the
    // screen is drawn.
    map->OnMouseMove(150, 150);
    map->OnDraw();
    ASSERT_NE(map->m_previewBox, nullptr);
    map->m_worldTexture = map->m_titleTexture = map->m_mobTexture = map->m_previewTexture = nullptr;
    g_renderer->m_alphaOverlayList.clear();
    map->DrawToScreen();
    std::vector<uint32_t> fills;
    for (const auto& [key, rp] : g_renderer->m_alphaOverlayList)
        if (rp->tex == &g_defaultTexture) fills.push_back(rp->verts[0].diffuse);
    // The single fill is the preview box's translucent black; Zed's mark would have added
    // 0x66DC143C.
    EXPECT_EQ(fills, (std::vector<uint32_t>{0x88000000u}));
    g_renderer->m_alphaOverlayList.clear();
    // The view button turns the monster map off and the names on; mob turns them off.
    map->SendMsg(nullptr, UM_COMMAND, UITlMapWnd::kViewButton, 0, 0, 0);
    EXPECT_FALSE(map->m_isMobMap);
    EXPECT_TRUE(map->m_showNames);
    map->SendMsg(nullptr, UM_COMMAND, UITlMapWnd::kMobButton, 0, 0, 0);
    EXPECT_FALSE(map->m_showNames);
}

TEST_F(WorldMapWnd, WithoutTheMoveScriptAClickDoesNothing) {
    // With the script present a click could take another path, so the test stops here rather than
    // check the wrong case.
    ASSERT_FALSE(CFile::IsExist("xofyldas.lub"));
    UITlMapWnd* map = Open();
    ASSERT_NE(map, nullptr);
    map->OnMouseMove(150, 150);
    // The click must land on a region, or it would do nothing for lack of a target and prove
    // nothing about the script.
    ASSERT_NE(map->m_hoverRegion, nullptr);
    const std::string before = g_windowMgr.m_chatText;
    map->OnLBtnDown(150, 150);
    EXPECT_EQ(g_windowMgr.m_chatText, before);
}

TEST_F(WorldMapWnd, TheCloseButtonRemovesTheWindow) {
    UITlMapWnd* map = Open();
    ASSERT_NE(map, nullptr);
    map->SendMsg(nullptr, UM_COMMAND, ID_SYS_CLOSE, 0, 0, 0);
    // Asked of the manager by id, since the map pointer is not to be used once the window has been
    // closed.
    EXPECT_EQ(g_windowMgr.GetWindow(WID_TLMAPWND), nullptr);
}

}  // namespace
