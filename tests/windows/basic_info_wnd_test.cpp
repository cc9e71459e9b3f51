// The basic information window: the saved record, the two views and where the gauges
// go, the button strip, the commands that open and close windows, and the numbers
// the texts are made from.
#include <gtest/gtest.h>

#include <lauxlib.h>
#include <lua.h>

#include <memory>
#include <string>
#include <vector>

#include "app/globals.h"
#include "app/lua_bridge.h"
#include "session/option_bits.h"
#include "session/session.h"
#include "tests/support/restore_guard.h"
#include "tests/ui/ui_test_support.h"
#include "ui/controls/bar_graph.h"
#include "ui/controls/static_text.h"
#include "ui/snap_mgr.h"
#include "ui/ui_seams.h"
#include "windows/player/basic_info_wnd.h"
#include "ui/window_factory.h"
#include "ui/window_mgr.h"

namespace {

using tol::test::ProbeClasses;
using tol::test::ProbeWindow;
using tol::test::RestoreGuard;
using tol::test::ScreenSize;

// Opens the basic information window from a saved record and checks where its parts end up after
// clicks, commands and changes of view. Make writes the record into g_windowMgr.m_rectInfo,
// MakeWindow reads it and picks a view, and the tests then look at the positions of the child
// controls. Only this window is real: the ones its commands open are probes, found through
// g_windowMgr or probes->made. The session values are globals that the window reads, so they are
// set before the window is made or its view is set again. The tests of levels, weights and
// percentages need no window and call the functions directly.
class BasicInfo : public ::testing::Test {
protected:
    void SetUp() override {
        // Saved before the assignments below, so the guard keeps the values from before the test,
        // including the window factory that this fixture replaces.
        m_restore.Save(GetUIWindowSeam(), g_serviceType, g_windowMgr.m_rectInfo, g_session.m_job, g_session.m_baseLevel,
                       g_session.m_jobLevel, g_session.m_exp, g_session.m_nextExp, g_session.m_hp, g_session.m_maxHp,
                       g_session.m_sp, g_session.m_maxSp, g_session.m_weight, g_session.m_maxWeight, g_session.m_option,
                       g_windowMgr.m_snapRects, g_windowMgr.m_uiWidth, g_windowMgr.m_uiHeight);
        // Edge snapping works on the manager's own screen size.
        g_windowMgr.m_snapRects.clear();
        g_windowMgr.m_uiWidth = 800;
        g_windowMgr.m_uiHeight = 600;
        g_serviceType = ServiceType::Korea;
        g_session.m_job = 7;
        g_session.m_baseLevel = 50;
        g_session.m_jobLevel = 20;
        // The factory knows one id and gives null for the rest, so a command that opens some other
        // window needs its id in the probe list below.
        GetUIWindowSeam().newWindow = [](int id) -> UIWindow* {
            return id == WID_BASICINFOWND ? new UIBasicInfoWnd() : nullptr;
        };
        probes = std::make_unique<ProbeClasses>(
            std::initializer_list<int>{WID_BUTTONSOFBASICWND, WID_EQUIPWND, WID_ITEMWND, WID_STATUSWND, WID_QUESTWND,
                                       WID_MERCHANTITEMWND, WID_TLMAPWND, WID_DETAILLEVELWND, WID_CHATROOMMAKEWND},
            &log);
        GetLuaBridge()->Open();
        // The script state must be open before the function can be defined. The stub gives the
        // same four numbers for each id asked, so no window depends on a script file.
        ASSERT_EQ(luaL_dostring(GetLuaBridge()->GetState(), "function GetWindowInfo(id) return 220, 20, 0, 0 end"), 0);
    }
    // The snap manager is cleared before the windows are removed, and the probe classes go last,
    // once no probe window is left in the manager.
    void TearDown() override {
        g_snapMgr.Clear();
        g_windowMgr.RemoveAllWindows();
        g_windowMgr.m_recentIds.clear();
        GetLuaBridge()->Close();
        probes.reset();
    }

    // The height in the record chooses the view: 55 is the compact one and 134 the full one. The
    // record has to be written before MakeWindow, because the window takes its place and view from
    // it while it is made.
    UIBasicInfoWnd* Make(int x, int y, int w, int h) {
        g_windowMgr.m_rectInfo.basicInfo.x = x;
        g_windowMgr.m_rectInfo.basicInfo.y = y;
        g_windowMgr.m_rectInfo.basicInfo.w = w;
        g_windowMgr.m_rectInfo.basicInfo.h = h;
        return dynamic_cast<UIBasicInfoWnd*>(g_windowMgr.MakeWindow(WID_BASICINFOWND));
    }
    static std::pair<int, int> At(const UIWindow* w) { return {w->m_x, w->m_y}; }

    // Members are destroyed in reverse order, so the guard, declared first, outlives the screen
    // size and the probes. The log stands before the probes for the same reason, as they hold its
    // address.
    RestoreGuard m_restore;
    ScreenSize screen{800, 600};
    std::vector<std::string> log;
    std::unique_ptr<ProbeClasses> probes;
};

TEST_F(BasicInfo, SavedRecordChoosesTheViewOrFallsBackToTheFullDefault) {
    UIBasicInfoWnd* wnd = Make(30, 40, 220, 55);
    ASSERT_NE(wnd, nullptr);
    EXPECT_EQ(wnd->m_h, 55);
    EXPECT_EQ(At(wnd), std::make_pair(30, 40));
    EXPECT_EQ(At(wnd->m_nameText), std::make_pair(17, 3));
    EXPECT_EQ(wnd->m_nameText->m_w, 190);
    // The compact view does not hide the bars and gauges but parks them at a negative position, so
    // their coordinates tell which view is active.
    EXPECT_EQ(At(wnd->m_hpBar), std::make_pair(-100, -100));
    EXPECT_EQ(At(wnd->m_jobExpGauge), std::make_pair(-100, -100));
    wnd->Move(60, 70);
    // Moving the window does not have to touch the record; StoreInfo writes the current place and
    // height back to it.
    wnd->StoreInfo();
    EXPECT_EQ(g_windowMgr.m_rectInfo.basicInfo.x, 60);
    EXPECT_EQ(g_windowMgr.m_rectInfo.basicInfo.h, 55);
    g_snapMgr.Clear();
    g_windowMgr.RemoveAllWindows();

    // One pixel too wide, or off the screen: the default full view at the corner.
    for (const WndRect r : {WndRect{0, 0, 221, 134}, WndRect{700, 0, 220, 134}, WndRect{0, 0, 220, 100}}) {
        // The second record would end at 700 + 220 = 920 on a screen 800 wide. The third fits the
        // screen, but its height of 100 is neither 55 nor 134, so it matches no view.
        wnd = Make(r.x, r.y, r.w, r.h);
        ASSERT_NE(wnd, nullptr);
        EXPECT_EQ(wnd->m_h, 134);
        EXPECT_EQ(At(wnd), std::make_pair(0, 0));
        // The record itself is replaced along with the window's place, so a bad entry does not
        // come back the next time it is read.
        const BASICINFOWNDINFO& info = g_windowMgr.m_rectInfo.basicInfo;
        EXPECT_EQ((std::vector<int>{info.x, info.y, info.w, info.h}), (std::vector<int>{0, 0, 220, 134}));
        g_snapMgr.Clear();
        g_windowMgr.RemoveAllWindows();
    }
}

TEST_F(BasicInfo, FullViewPlacesBarsAndHidesGaugesAtTheirCaps) {
    UIBasicInfoWnd* wnd = Make(0, 0, 220, 134);
    ASSERT_NE(wnd, nullptr);
    EXPECT_EQ(At(wnd->m_hpBar), std::make_pair(35, 53));
    EXPECT_EQ(At(wnd->m_spBar), std::make_pair(35, 68));
    EXPECT_EQ(At(wnd->m_nameText), std::make_pair(9, 22));
    EXPECT_EQ(At(wnd->m_expGauge), std::make_pair(85, 89));
    EXPECT_EQ(At(wnd->m_jobExpGauge), std::make_pair(85, 101));
    // The gauges hold the addresses of the session values and not copies, so they follow changes
    // without being told. The session fields have to stay where they are for as long as the window
    // lives.
    EXPECT_EQ(wnd->m_expGauge->m_curValue, &g_session.m_exp);
    EXPECT_EQ(wnd->m_jobExpGauge->m_maxValue, &g_session.m_nextJobExp);
    EXPECT_TRUE(wnd->m_expGauge->m_noWarning);

    // Level 99 and job level 50 are the caps for job 7, so both gauges leave the window for x
    // -200.
    g_session.m_baseLevel = 99;
    g_session.m_jobLevel = 50;
    // A new level alone is not expected to move anything: the places are worked out when the view
    // height is set, so the same height is set again.
    wnd->SetViewHeight(134);
    EXPECT_EQ(At(wnd->m_expGauge), std::make_pair(-200, 78));
    EXPECT_EQ(At(wnd->m_jobExpGauge), std::make_pair(-200, 88));
    // A third job reaches 150 before its gauge goes.
    g_session.m_job = 4060;
    wnd->SetViewHeight(134);
    EXPECT_EQ(At(wnd->m_expGauge), std::make_pair(85, 89));
    // A height of 80 belongs to neither view, and the window stays at the full 134.
    wnd->SetViewHeight(80);
    EXPECT_EQ(wnd->m_h, 134);
}

TEST_F(BasicInfo, ViewSwitchMovesTheStripAndTheEyeIconWorksOnlyCompact) {
    UIBasicInfoWnd* wnd = Make(0, 0, 220, 55);
    ASSERT_NE(wnd, nullptr);
    ASSERT_EQ(probes->made[WID_BUTTONSOFBASICWND].size(), 1u);
    ProbeWindow* strip = probes->made[WID_BUTTONSOFBASICWND][0];
    EXPECT_EQ(strip->GetShow(), 0);
    // The strip hangs directly under the window, so its y equals the window's height: 55 here and
    // 134 after the switch.
    EXPECT_EQ(At(strip), std::make_pair(0, 55));

    wnd->OnLBtnDown(215, 45);  // the eye icon
    EXPECT_TRUE(wnd->m_showStrip);
    EXPECT_EQ(strip->GetShow(), 1);
    wnd->OnLBtnDown(100, 45);  // beside it
    EXPECT_TRUE(wnd->m_showStrip);
    wnd->OnLBtnDown(215, 45);
    EXPECT_EQ(strip->GetShow(), 0);

    wnd->OnLBtnDblClk(50, 5);  // the title bar switches to the full view
    EXPECT_EQ(wnd->m_h, 134);
    EXPECT_EQ(strip->GetShow(), 1);
    EXPECT_EQ(At(strip), std::make_pair(0, 134));
    // In the full view the strip is always on. A click near the same corner must leave m_showStrip
    // false, and the strip stays visible although the flag says otherwise.
    wnd->OnLBtnDown(215, 122);
    EXPECT_FALSE(wnd->m_showStrip);
    // An update must not apply the compact view's flag here, or the strip would vanish from the
    // full view.
    wnd->SendMsg(nullptr, UM_UPDATE, 0, 0, 0, 0);
    EXPECT_EQ(strip->GetShow(), 1);
    wnd->SendMsg(nullptr, UM_COMMAND, ID_SYS_MINI, 0, 0, 0);
    EXPECT_EQ(wnd->m_h, 55);
}

TEST_F(BasicInfo, CommandsToggleTheirWindows) {
    UIBasicInfoWnd* wnd = Make(0, 0, 220, 134);
    ASSERT_NE(wnd, nullptr);
    // Sends the command number a button would send, straight to the window.
    const auto command = [&](int id) { wnd->SendMsg(nullptr, UM_COMMAND, id, 0, 0, 0); };
    const std::vector<std::pair<int, int>> toggles = {{133, WID_EQUIPWND}, {136, WID_EQUIPWND},
                                                      {135, WID_ITEMWND},  {211, WID_DETAILLEVELWND},
                                                      {302, WID_QUESTWND}, {160, WID_TLMAPWND}};
    for (const auto& [id, window] : toggles) {
        // The same command is sent twice, opening and then closing. 133 and 136 both lead to the
        // equipment window, so each has to find it closed when its turn comes.
        command(id);
        EXPECT_NE(g_windowMgr.GetWindow(window), nullptr) << id;
        command(id);
        EXPECT_EQ(g_windowMgr.GetWindow(window), nullptr) << id;
    }

    // The cart opens only with a cart; it closes either way.
    g_session.m_option = 0;
    command(188);
    EXPECT_EQ(g_windowMgr.GetWindow(WID_MERCHANTITEMWND), nullptr);
    g_session.m_option = 0x8;
    // Confirms that 0x8 is a cart bit, so that the next check cannot fail merely because the wrong
    // option was set.
    ASSERT_TRUE(IsCartOn(g_session.m_option));
    // The cart window is left open on purpose of the last step: close-all below has to shut it
    // together with the item and equipment windows.
    command(188);
    EXPECT_NE(g_windowMgr.GetWindow(WID_MERCHANTITEMWND), nullptr);

    command(155);
    EXPECT_NE(g_windowMgr.GetWindow(WID_CHATROOMMAKEWND), nullptr);
    command(155);
    EXPECT_EQ(g_windowMgr.GetWindow(WID_CHATROOMMAKEWND), nullptr);

    // Close-all shuts the open ones and folds the window.
    command(135);
    command(133);
    command(163);
    EXPECT_EQ(g_windowMgr.GetWindow(WID_ITEMWND), nullptr);
    EXPECT_EQ(g_windowMgr.GetWindow(WID_EQUIPWND), nullptr);
    EXPECT_EQ(g_windowMgr.GetWindow(WID_MERCHANTITEMWND), nullptr);
    EXPECT_EQ(wnd->m_h, 55);
}

struct FractionCase {
    const char* label;
    int exp, nextExp, baseLevel, job;
    double fraction;
};
void PrintTo(const FractionCase& c, std::ostream* out) { *out << c.label; }

class ExpFraction : public ::testing::TestWithParam<FractionCase> {};

TEST_P(ExpFraction, Compact) {
    const FractionCase& c = GetParam();
    EXPECT_DOUBLE_EQ(BaseExpFraction(c.exp, c.nextExp, c.baseLevel, c.job), c.fraction);
}

// With no next value, the experience plus one takes its place: 3 / (3 + 1) = 0.75, which also
// avoids a division by zero. A negative value with no next one gives 0. At the cap the result is
// 1.0 whatever the numbers are, so 1 of 100 at level 99 is full for job 7, while job 4060 at 99
// still gives 50 / 100.
INSTANTIATE_TEST_SUITE_P(Cases, ExpFraction,
                         ::testing::Values(FractionCase{"Quarter", 25, 100, 10, 7, 0.25},
                                           FractionCase{"NegativeAndNoNext", -5, 0, 10, 7, 0.0},
                                           FractionCase{"NoNextCountsExpPlusOne", 3, 0, 10, 7, 0.75},
                                           FractionCase{"CapIsFull", 1, 100, 99, 7, 1.0},
                                           FractionCase{"ThirdJobAt99IsReal", 50, 100, 99, 4060, 0.5},
                                           FractionCase{"ThirdJobCapIsFull", 50, 100, 150, 4060, 1.0}),
                         [](const auto& info) { return std::string(info.param.label); });

// The job numbers are picked around the edges of the ranges: 4112 still has the base cap of 150
// and 4113 is back at 99. For the job level, 4007 gives 50 but 4008 gives 70, and 4022 gives 70
// but 4023 gives 10.
TEST(BasicInfoNumbers, LevelCapsAndWeight) {
    EXPECT_EQ(BaseLevelCap(7), 99);
    EXPECT_EQ(BaseLevelCap(4054), 150);
    EXPECT_EQ(BaseLevelCap(4112), 150);
    EXPECT_EQ(BaseLevelCap(4113), 99);
    for (const auto& [job, cap] : std::vector<std::pair<int, int>>{{23, 99},
                                                                   {4045, 99},
                                                                   {4008, 70},
                                                                   {4022, 70},
                                                                   {24, 70},
                                                                   {25, 70},
                                                                   {0, 10},
                                                                   {4001, 10},
                                                                   {4023, 10},
                                                                   {7, 50},
                                                                   {4007, 50}})
        EXPECT_EQ(JobLevelCap(job), cap) << job;

    // Half the maximum already counts as heavy: 50 of 100 does and 49 does not. With a maximum of
    // 0 any load above nothing is heavy, and the percentage is 0 because there is nothing to
    // divide by.
    EXPECT_TRUE(IsWeightHeavy(50, 100));
    EXPECT_FALSE(IsWeightHeavy(49, 100));
    EXPECT_TRUE(IsWeightHeavy(1, 0));
    EXPECT_FALSE(IsWeightHeavy(0, 0));
    EXPECT_EQ(WeightPercent(30, 0), 0);
    EXPECT_EQ(WeightPercent(30, 40), 75);
}

}  // namespace

// The full view's HP and SP percentages, for what a server may send: values past
// 21,474,836 (whose hundredfold no int holds) and above or below the maximum.
TEST(BasicInfoNumbers, PercentTextHoldsAnyServerValue) {
    // 131203072 times 100 is 13,120,307,200, past the range of a 32-bit int, so the product needs
    // 64 bits. Divided by 3 it gives 4373435733, which is itself too large for an int, so the
    // result must stay wide as well. Fractions are cut off, as 1 of 3 gives 33%.
    const struct {
        int32_t value, maximum;
        const char* text;
    } cases[] = {
        {73, 100, "73%"},
        {1, 3, "33%"},
        {131203072, 131203072, "100%"},
        {131203072, 3, "4373435733%"},
        {2147483647, 1, "214748364700%"},
        {-5, 10, "-50%"},
    };
    for (const auto& c : cases) EXPECT_EQ(PercentText(c.value, c.maximum), c.text) << c.value << "/" << c.maximum;
}
