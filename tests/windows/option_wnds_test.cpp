// The sound options (volume steps and their limits, the two switches) and the
// graphics options (levels from the settings, applying only through the window's own
// close commands, the skin list, the snap switches).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/globals.h"
#include "app/mode_msg.h"
#include "render/sound_mgr.h"
#include "resource/wave.h"
#include "tests/windows/player_window_support.h"
#include "ui/controls/button.h"
#include "ui/controls/scroll_bar.h"
#include "ui/skin_mgr.h"
#include "windows/player/option_wnds.h"
#include "windows/common/player_windows.h"
#include "ui/window_factory.h"
#include "ui/window_info.h"

namespace {

using tol::test::InGameMode;
using tol::test::PlayerWindowTest;
using tol::test::ProbeWindow;
using tol::test::WindowGameMode;

// Checks two option windows that write to global settings, through one fixture each that seeds
// those settings and puts them back. Slider messages carry the slider as sender, and their return
// value is the distance really moved after limiting. The sound window writes its values at once,
// and switching the music also tells the game mode. The graphics window keeps its levels to itself
// until its own close command, while its snap switches act immediately.
class SoundOptions : public PlayerWindowTest {
protected:
    void SetUp() override {
        PlayerWindowTest::SetUp();
        m_restore.Save(g_session.Bgm_Volume, g_session.m_isBgmOn, g_isSoundOn);
        // The effect volume is reached through a getter and a setter, so it is kept by hand here
        // and put back in TearDown instead of going through the restore guard.
        m_savedEffect = g_soundMgr.GetEffectVolume();
        GetUIWindowSeam().newWindow = NewPlayerWindow;
        g_session.Bgm_Volume = 5;
        g_soundMgr.SetEffectVolume(120);
        g_windowMgr.m_rectInfo.option.SetDefault();
    }
    void TearDown() override {
        g_soundMgr.SetEffectVolume(m_savedEffect);
        g_soundMgr.Set3dVolume(m_savedEffect);
        PlayerWindowTest::TearDown();
    }
    // Null when the id yields another class, so the tests assert on it first.
    UIOptionWnd* Make() { return dynamic_cast<UIOptionWnd*>(g_windowMgr.MakeWindow(WID_OPTIONWND)); }
    int m_savedEffect = 100;
};

TEST_F(SoundOptions, VolumeStepsStayWithinTheirRange) {
    UIOptionWnd* wnd = Make();
    ASSERT_NE(wnd, nullptr);
    EXPECT_EQ(wnd->m_bgmSlider->GetPos(), 5);
    // A step left from 5 is cut at 0, and the result reports the 5 really moved, not the full
    // step. The next one has no room left and reports 0.
    EXPECT_EQ(wnd->SendMsg(wnd->m_bgmSlider, UM_SCROLLLEFT, 0, 0, 0, 0), -5);
    EXPECT_EQ(g_session.Bgm_Volume, 0);
    EXPECT_EQ(wnd->SendMsg(wnd->m_bgmSlider, UM_SCROLLLEFT, 0, 0, 0, 0), 0) << "at 0 it stays";
    // From 120 only 7 steps remain to the top, 127.
    EXPECT_EQ(wnd->SendMsg(wnd->m_effectSlider, UM_SCROLLRIGHT, 0, 0, 0, 0), 7);
    EXPECT_EQ(g_soundMgr.GetEffectVolume(), 127);
    // A drag gives its distance in the message: 127 - 27 = 100, which the slider and the sound
    // manager must both show.
    EXPECT_EQ(wnd->SendMsg(wnd->m_effectSlider, UM_HSCROLL, -27, 0, 0, 0), -27);
    EXPECT_EQ(wnd->m_effectSlider->GetPos(), 100);
    EXPECT_EQ(g_soundMgr.GetEffectVolume(), 100);
    EXPECT_EQ(wnd->SendMsg(nullptr, UM_SCROLLRIGHT, 0, 0, 0, 0), 0) << "not from a slider";
}

TEST_F(SoundOptions, SwitchesSetTheFlagsAndTheMusicFollows) {
    InGameMode([&](WindowGameMode& mode) {
        UIOptionWnd* wnd = Make();
        ASSERT_NE(wnd, nullptr);
        wnd->m_soundCheck->SetCheck(0);
        EXPECT_EQ(g_isSoundOn, 0);
        // The sound switch sets its flag without a message to the mode; the music switch below
        // posts MM_BGM_APPLY.
        EXPECT_TRUE(mode.msgs.empty());
        wnd->m_bgmCheck->SetCheck(0);
        EXPECT_EQ(g_session.m_isBgmOn, 0);
        EXPECT_EQ(mode.Ids(), (std::vector<int>{MM_BGM_APPLY}));
        // A chat command changed them: the window takes them again.
        g_session.m_isBgmOn = 1;
        g_session.Bgm_Volume = 60;
        // The controls keep their own copies of the state, so a change made elsewhere shows after
        // this message.
        wnd->SendMsg(nullptr, UM_UPDATE, 0, 0, 0, 0);
        EXPECT_EQ(wnd->m_bgmCheck->m_state, 1);
        EXPECT_EQ(wnd->m_bgmSlider->GetPos(), 60);
    });
}

TEST_F(SoundOptions, OpensAtItsDefaultWhateverWasSaved) {
    OPTIONWNDINFO& info = g_windowMgr.m_rectInfo.option;
    info.x = 100;
    info.y = 110;
    UIOptionWnd* wnd = Make();
    ASSERT_NE(wnd, nullptr);
    // The saved 100, 110 is passed over and the window opens at 185, 300.
    EXPECT_EQ((std::vector<int>{wnd->m_x, wnd->m_y}), (std::vector<int>{185, 300}));
    wnd->Move(120, 130);
    // Removing the window writes its place back, so the moved position is in the saved record
    // although the next opening will not use it.
    g_windowMgr.RemoveAllWindows();
    EXPECT_EQ((std::vector<int>{info.x, info.y, info.w, info.h, info.orgHeight}),
              (std::vector<int>{120, 130, 250, 60, 60}));
}

// Starts from sprite level 1 (height halved, width not) and texture level 2 (divisor 1), with the
// combo box window replaced by a probe that records its messages.
class GraphicsOptions : public PlayerWindowTest {
protected:
    void SetUp() override {
        PlayerWindowTest::SetUp();
        m_restore.Save(g_spriteHalveX, g_spriteHalveY, g_textureDivisor, g_trilinearFilter, g_spriteMode, g_textureMode,
                       g_session.m_monsterSnapOn_NoSkill, g_session.m_isNoCtrl);
        probes = std::make_unique<tol::test::ProbeClasses>(std::initializer_list<int>{WID_COMBOBOXWND});
        // Captures the factory that is current after the probes were set up, and falls back to it
        // for ids that the player windows do not know. With the probes created later, the combo
        // box id would not reach them through this chain.
        GetUIWindowSeam().newWindow = [before = GetUIWindowSeam().newWindow](int id) -> UIWindow* {
            if (UIWindow* w = NewPlayerWindow(id)) return w;
            return before ? before(id) : nullptr;
        };
        g_windowMgr.m_rectInfo.detailLevel.SetDefault();
        g_spriteMode = 1;
        g_textureMode = 2;
        g_spriteHalveX = 0;
        g_spriteHalveY = 1;
        g_textureDivisor = 1;
        g_trilinearFilter = 0;
    }
    void TearDown() override {
        PlayerWindowTest::TearDown();
        // Dropped after the base teardown, so the probes are still alive while it runs.
        probes.reset();
    }
    UIDetailLevelWnd* Make() { return dynamic_cast<UIDetailLevelWnd*>(g_windowMgr.MakeWindow(WID_DETAILLEVELWND)); }
    std::unique_ptr<tol::test::ProbeClasses> probes;
};

TEST_F(GraphicsOptions, LevelsApplyOnlyThroughTheOwnCloseCommands) {
    UIDetailLevelWnd* wnd = Make();
    ASSERT_NE(wnd, nullptr);
    EXPECT_EQ(wnd->m_spriteLevel, 1) << "half height";
    EXPECT_EQ(wnd->m_textureLevel, 2);
    EXPECT_EQ(wnd->SendMsg(wnd->m_spriteSlider, UM_SCROLLLEFT, 0, 0, 0, 0), -1);
    EXPECT_EQ(wnd->SendMsg(wnd->m_spriteSlider, UM_SCROLLLEFT, 0, 0, 0, 0), 0);
    // A drag of -5 from level 2 stops at 0 and reports -2.
    EXPECT_EQ(wnd->SendMsg(wnd->m_textureSlider, UM_HSCROLL, -5, 0, 0, 0), -2);
    wnd->m_trilinearCheck->SetCheck(1);
    g_windowMgr.DeleteWindow(WID_DETAILLEVELWND);  // closed another way: nothing applied
    EXPECT_EQ((std::vector<int>{g_spriteHalveX, g_spriteHalveY, g_textureDivisor, static_cast<int>(g_trilinearFilter)}),
              (std::vector<int>{0, 1, 1, 0}));
    // Clears the manager, so the window made next is a new one that reads the unchanged settings
    // again.
    g_windowMgr.RemoveAllWindows();

    wnd = Make();
    ASSERT_NE(wnd, nullptr);
    wnd->SendMsg(wnd->m_spriteSlider, UM_SCROLLLEFT, 0, 0, 0, 0);
    wnd->SendMsg(wnd->m_textureSlider, UM_SCROLLLEFT, 0, 0, 0, 0);
    wnd->m_trilinearCheck->SetCheck(1);
    wnd->SendMsg(nullptr, UM_COMMAND, ID_SYS_CLOSE, 0, 0, 0);
    EXPECT_EQ(g_windowMgr.GetWindow(WID_DETAILLEVELWND), nullptr);
    // The sprite went from 1 to 0, which halves both directions; the texture went from 2 to 1,
    // which gives divisor 2. The two modes are stored as the new levels.
    EXPECT_EQ((std::vector<int>{g_spriteHalveX, g_spriteHalveY, g_textureDivisor, static_cast<int>(g_trilinearFilter)}),
              (std::vector<int>{1, 1, 2, 1}));
    EXPECT_EQ(g_spriteMode, 0);
    EXPECT_EQ(g_textureMode, 1);
}

// The sliders start at the settings' levels, brought into 0..2, whatever the halving
// flags say.
TEST_F(GraphicsOptions, SlidersStartAtTheSettingsLevelsClamped) {
    struct Case {
        int32_t sprite, texture;
        int spriteLevel, textureLevel;
    };
    // Out-of-range settings go to the nearer end: 5 becomes 2 and -1 becomes 0. The last case lies
    // inside the range and stays.
    for (const Case& c : {Case{5, -1, 2, 0}, Case{-1, 7, 0, 2}, Case{1, 0, 1, 0}}) {
        g_spriteMode = c.sprite;
        g_textureMode = c.texture;
        UIDetailLevelWnd* wnd = Make();
        ASSERT_NE(wnd, nullptr);
        EXPECT_EQ(wnd->m_spriteLevel, c.spriteLevel) << c.sprite;
        EXPECT_EQ(wnd->m_textureLevel, c.textureLevel) << c.texture;
        g_windowMgr.DeleteWindow(WID_DETAILLEVELWND);
        g_windowMgr.RemoveAllWindows();
    }
}

TEST_F(GraphicsOptions, SnapSwitchesAtOnce) {
    UIDetailLevelWnd* wnd = Make();
    ASSERT_NE(wnd, nullptr);
    // Checked without any close command, unlike the levels.
    wnd->m_attackCheck->SetCheck(1);
    wnd->m_noCtrlCheck->SetCheck(1);
    EXPECT_EQ(g_session.m_monsterSnapOn_NoSkill, 1);
    EXPECT_EQ(g_session.m_isNoCtrl, 1);
    g_session.m_isNoCtrl = 0;  // "/noctrl"
    wnd->SendMsg(nullptr, UM_UPDATE, 0, 0, 0, 0);
    EXPECT_EQ(wnd->m_noCtrlCheck->m_state, 0);
}

TEST_F(GraphicsOptions, SkinListHasTheBasicSkinFirst) {
    UIDetailLevelWnd* wnd = Make();
    ASSERT_NE(wnd, nullptr);
    wnd->SendMsg(nullptr, UM_COMMAND, UIDetailLevelWnd::kSkinButton, 0, 0, 0);
    // The skin button makes one combo box window, and the probe standing in for it has kept what
    // it was sent.
    ASSERT_EQ(probes->made[WID_COMBOBOXWND].size(), 1u);
    ProbeWindow* list = probes->made[WID_COMBOBOXWND][0];
    ASSERT_FALSE(list->msgs.empty());
    EXPECT_EQ(list->msgs[0].msg, UM_ADDENTRY);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(list->msgs[0].wparam)), "<Basic Skin>");
    const int skins = g_skinMgr.GetSkinCount();
    // One row of 16 pixels for each skin plus one for the basic skin, and five rows at most: 3
    // skins give 64, 4 or more give 80.
    EXPECT_EQ(list->m_h, skins < 4 ? 16 * (skins + 1) : 80);
    EXPECT_EQ(list->m_w, 181);
    int x = 59, y = 97 + 18;
    // Turns the window's own coordinates into screen coordinates in place, since the list is a
    // separate window placed on the screen.
    wnd->GetGlobalCoor(x, y);
    EXPECT_EQ((std::vector<int>{list->m_x, list->m_y}), (std::vector<int>{x, y}));
    // The basic skin while it is current changes nothing.
    wnd->SendMsg(nullptr, UM_COMBOBOX_SELECTED, g_skinMgr.GetCurSkinIndex() + 1, 0, 0, 0);
    EXPECT_EQ(g_skinMgr.GetCurSkinIndex(), -1);
}

}  // namespace
