// The escape menu and the older quit, restart and rebirth menus (their button sets,
// layouts, commands and default Enter), the button strip under the basic window, the
// show/hide picture button and the memorial dungeon window.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "app/msg_str.h"
#include "platform/os/keys.h"
#include "game/game_mode.h"
#include "game/zone_packets.h"
#include "app/mode_msg.h"
#include "app/file/file_mgr.h"
#include "tests/support/box_recorder.h"
#include "tests/support/case_name.h"
#include "tools/demo_folder.h"
#include "tools/option_scripts.h"
#include "tests/windows/game_menus_fixture.h"
#include "ui/controls/button.h"
#include "windows/menus/basic_buttons_wnd.h"
#include "windows/menus/esc_menu_wnd.h"
#include "windows/quest/memorial_dun_wnd.h"

namespace {

using tol::test::GameMenuTest;
using tol::test::ProbeWindow;
using tol::test::ScriptMode;

// Reduces the recorded messages to pairs of id and first argument, so that a whole run compares
// with == and prints readably on failure. Whatever else a message carries is not checked by the
// tests that use this.
std::vector<std::pair<int, intptr_t>> Messages(const std::vector<ScriptMode::Msg>& msgs) {
    std::vector<std::pair<int, intptr_t>> out;
    for (const auto& m : msgs) out.emplace_back(m.msg, m.a);
    return out;
}

// The first flag is whether the player is dead, and it decides first: alive wins even with both
// other flags set. For a dead player either of the other two is enough for the revivable menu.
TEST(EscMenuMode, DeadPlayersGetTheShortMenusTheRevivalOneOnlyWithItemOrStatus) {
    EXPECT_EQ(EscMenuMode(false, true, true), UIEscOptionWnd::MODE_ALIVE);
    EXPECT_EQ(EscMenuMode(true, false, false), UIEscOptionWnd::MODE_DEAD);
    EXPECT_EQ(EscMenuMode(true, true, false), UIEscOptionWnd::MODE_REVIVABLE);
    EXPECT_EQ(EscMenuMode(true, false, true), UIEscOptionWnd::MODE_REVIVABLE);
}

// The height excludes the 17 pixels of the title strip and follows the rows: 7 + 23 per row. Six
// rows give 145, two give 53 and three give 76.
struct LayoutCase {
    const char* label;
    int mode;
    int height;
    // (button in member order, row) of the shown buttons; the others are off the window.
    std::vector<std::pair<int, int>> shown;
};
void PrintTo(const LayoutCase& c, std::ostream* out) { *out << c.label; }

class EscMenuLayout : public GameMenuTest, public ::testing::WithParamInterface<LayoutCase> {};

TEST_P(EscMenuLayout, ShowsTheButtonsOfItsModeAndFitsTheirRows) {
    const LayoutCase& c = GetParam();
    // The pictures must exist before Create, because the buttons take their size from them. The
    // test relies on that when it expects a width of 120 below.
    for (const char* base : {"esc_01", "esc_02", "esc_05", "esc_06", "esc_07", "esc_08", "esc_09", "esc_10"})
        WriteUIBitmap(std::string(base) + "a.bmp", 120, 20, 0xFF102030);
    UIEscOptionWnd menu;
    // The mode is set before Create, which lays the buttons out for it.
    menu.m_mode = c.mode;
    // The height passed here does not last: the window ends at 17 + 145 = 162 for the living, 70
    // for the dead and 93 for the revivable menu.
    menu.Create(280, 143);
    EXPECT_EQ(menu.m_h, 17 + c.height);
    for (int b = 0; b < UIEscOptionWnd::kButtonCount; ++b) {
        const UIBitmapButton* button = menu.m_buttons[static_cast<size_t>(b)];
        ASSERT_NE(button, nullptr);
        // A button outside the mode still exists and keeps its size. It is parked at (-100, -100),
        // so this is the expected place until the case lists the button.
        std::pair<int, int> at{-100, -100};
        // Row 0 starts 5 pixels under the title strip and the rows are 23 apart, so row 2 is
        // expected at y = 17 + 5 + 46 = 68.
        for (const auto& [shownButton, row] : c.shown)
            if (shownButton == b) at = {29, 17 + 5 + 23 * row};
        EXPECT_EQ(std::make_pair(button->m_x, button->m_y), at) << "button " << b;
        EXPECT_EQ(button->m_w, 120);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, EscMenuLayout,
                         ::testing::Values(LayoutCase{"alive six rows",
                                                      UIEscOptionWnd::MODE_ALIVE,
                                                      145,
                                                      {{UIEscOptionWnd::BTN_CHARSELECT, 0},
                                                       {UIEscOptionWnd::BTN_GRAPHICS, 1},
                                                       {UIEscOptionWnd::BTN_OPTIONS, 2},
                                                       {UIEscOptionWnd::BTN_HOTKEYS, 3},
                                                       {UIEscOptionWnd::BTN_QUIT, 4},
                                                       {UIEscOptionWnd::BTN_CANCEL, 5}}},
                                           LayoutCase{
                                               "dead restart and cancel",
                                               UIEscOptionWnd::MODE_DEAD,
                                               53,
                                               {{UIEscOptionWnd::BTN_RESTART, 0}, {UIEscOptionWnd::BTN_CANCEL, 1}}},
                                           LayoutCase{"revivable revive first",
                                                      UIEscOptionWnd::MODE_REVIVABLE,
                                                      76,
                                                      {{UIEscOptionWnd::BTN_REVIVE, 0},
                                                       {UIEscOptionWnd::BTN_RESTART, 1},
                                                       {UIEscOptionWnd::BTN_CANCEL, 2}}}),
                         tol::test::NameFromLabel(&LayoutCase::label));

// One command sent to one menu. An empty posted list means that the mode must receive nothing,
// which is different from the menu staying open: cancel posts nothing and still closes.
struct CommandCase {
    const char* label;
    int window;
    int command;
    std::vector<std::pair<int, intptr_t>> posted;
    bool closes;
};
void PrintTo(const CommandCase& c, std::ostream* out) { *out << c.label; }

class MenuCommands : public GameMenuTest, public ::testing::WithParamInterface<CommandCase> {};

TEST_P(MenuCommands, PostTheirRequestAndCloseTheMenu) {
    const CommandCase& c = GetParam();
    // A probe takes the place of the party recruitment window, which the escape menu also closes
    // on its way back to the character selection.
    Probe({WID_SEEKPARTYWND});
    // Declared outside the lambda because the checks after the mode has ended need it. A failed
    // ASSERT inside the lambda leaves just the lambda, not the test.
    UIWindow* menu = nullptr;
    const auto posted = InMode([&] {
        menu = g_windowMgr.MakeWindow(c.window);
        ASSERT_NE(menu, nullptr);
        menu->SendMsg(nullptr, UM_COMMAND, c.command, 0, 0, 0);
    });
    EXPECT_EQ(Messages(posted), c.posted);
    // A closed menu is no longer found by its id.
    EXPECT_EQ(g_windowMgr.GetWindow(c.window) == nullptr, c.closes);
    // The pointer is looked up in the queue of closed windows. A menu that ignored the command
    // must be absent from it, as the unknown id 193 shows for the quit menu.
    EXPECT_EQ(Queued(menu), c.closes);
}

// The same command number means different things in different menus: 161 goes back to the
// character selection in the quit menu (MM_RESTART with 1) but restarts in the restart and rebirth
// menus (MM_RESTART with 0). Keep the argument in mind when changing a row, since the message id
// alone does not tell the two apart.
INSTANTIATE_TEST_SUITE_P(
    Cases, MenuCommands,
    ::testing::Values(CommandCase{"quit menu back to select", WID_QUITWND, 161, {{MM_RESTART, 1}}, true},
                      CommandCase{"quit menu quits", WID_QUITWND, 162, {{MM_QUIT_REQUEST, 0}}, true},
                      CommandCase{"quit menu cancel", WID_QUITWND, 126, {}, true},
                      CommandCase{"quit menu other id", WID_QUITWND, 193, {}, false},
                      CommandCase{"restart menu restarts", WID_RESTARTWND, 161, {{MM_RESTART, 0}}, true},
                      CommandCase{"restart menu back to select", WID_RESTARTWND, 193, {{MM_RESTART, 1}}, true},
                      CommandCase{"restart menu quits", WID_RESTARTWND, 192, {{MM_QUIT_REQUEST, 0}}, true},
                      CommandCase{"rebirth menu revives", WID_REBIRTHWND, 294, {{MM_REQ_REBIRTH, 0}}, true},
                      CommandCase{"rebirth menu restarts", WID_REBIRTHWND, 161, {{MM_RESTART, 0}}, true},
                      CommandCase{"escape menu back to select", WID_ESCOPTIONWND, 312, {{MM_RESTART, 1}}, true},
                      CommandCase{"escape menu quits", WID_ESCOPTIONWND, 192, {{MM_QUIT_REQUEST, 0}}, true},
                      CommandCase{"escape menu revives", WID_ESCOPTIONWND, 294, {{MM_REQ_REBIRTH, 0}}, true},
                      CommandCase{"escape menu cancel", WID_ESCOPTIONWND, 126, {}, true}),
    tol::test::NameFromLabel(&CommandCase::label));

// Enter must have the same effect as the menu's default button: quitting in the quit menu, going
// back to the character selection in the restart and rebirth menus. The escape menu has no
// default, so Enter posts nothing there.
TEST_F(GameMenuTest, EnterPressesEachMenusDefaultButton) {
    const struct {
        int window;
        std::vector<std::pair<int, intptr_t>> posted;
    } cases[] = {{WID_QUITWND, {{MM_QUIT_REQUEST, 0}}},
                 {WID_RESTARTWND, {{MM_RESTART, 1}}},
                 {WID_REBIRTHWND, {{MM_RESTART, 1}}},
                 {WID_ESCOPTIONWND, {}}};
    for (const auto& c : cases) {
        const auto posted = InMode([&] {
            UIWindow* menu = g_windowMgr.MakeWindow(c.window);
            ASSERT_NE(menu, nullptr);
            menu->SendMsg(nullptr, UM_ENTER, 0, 0, 0, 0);
        });
        EXPECT_EQ(Messages(posted), c.posted) << c.window;
        // Clears the menu of this round, so that the next one is made with no other window left to
        // take part.
        g_windowMgr.RemoveAllWindows();
    }
}

TEST_F(GameMenuTest, EscapeMenuTogglesItsSettingsWindowsAndStaysOpen) {
    // Probes replace the settings windows, so the test needs none of their scripts or pictures and
    // checks just whether a window with that id exists.
    Probe({WID_DETAILLEVELWND, WID_OPTIONWND, WID_HOTKEYWND, WID_SEEKPARTYWND});
    InMode([&] {
        UIWindow* menu = g_windowMgr.MakeWindow(WID_ESCOPTIONWND);
        ASSERT_NE(menu, nullptr);
        // Each command is sent twice: the first opens its window, the second finds it open and
        // closes it. The menu is compared by pointer afterwards, so closing and reopening it would
        // fail too.
        for (const auto& [command, window] :
             {std::pair{309, WID_DETAILLEVELWND}, std::pair{310, WID_OPTIONWND}, std::pair{311, WID_HOTKEYWND}}) {
            menu->SendMsg(nullptr, UM_COMMAND, command, 0, 0, 0);
            EXPECT_NE(g_windowMgr.GetWindow(window), nullptr) << command;
            menu->SendMsg(nullptr, UM_COMMAND, command, 0, 0, 0);
            EXPECT_EQ(g_windowMgr.GetWindow(window), nullptr) << command;
            EXPECT_EQ(g_windowMgr.GetWindow(WID_ESCOPTIONWND), menu);
        }
        // Back to the character selection also closes the party recruitment window.
        ASSERT_NE(g_windowMgr.MakeWindow(WID_SEEKPARTYWND), nullptr);
        menu->SendMsg(nullptr, UM_COMMAND, 312, 0, 0, 0);
        EXPECT_EQ(g_windowMgr.GetWindow(WID_SEEKPARTYWND), nullptr);
    });
}

TEST_F(GameMenuTest, RestartAsksFirstAndANoLeavesTheMenuOpen) {
    for (const int answer : {ID_NO, ID_YES}) {
        // The reply is queued before the command is sent, since the question is asked and answered
        // while the menu handles it.
        answers = {answer};
        // The texts of the previous round must go, or the check for exactly one box would count
        // them as well.
        boxes.clear();
        UIWindow* menu = nullptr;
        const auto posted = InMode([&] {
            menu = g_windowMgr.MakeWindow(WID_ESCOPTIONWND);
            ASSERT_NE(menu, nullptr);
            menu->SendMsg(nullptr, UM_COMMAND, 313, 0, 0, 0);
        });
        // An ASSERT, because the next line reads the first element.
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0], MsgStr(1548));
        // Yes posts MM_RESTART with 0 and closes the menu. No has neither effect, and the very
        // same menu object must still be there.
        if (answer == ID_YES) {
            EXPECT_EQ(Messages(posted), (std::vector<std::pair<int, intptr_t>>{{MM_RESTART, 0}}));
            EXPECT_EQ(g_windowMgr.GetWindow(WID_ESCOPTIONWND), nullptr);
        } else {
            EXPECT_TRUE(posted.empty());
            EXPECT_EQ(g_windowMgr.GetWindow(WID_ESCOPTIONWND), menu);
        }
        g_windowMgr.RemoveAllWindows();
    }
}

TEST_F(GameMenuTest, ButtonStripWrapsItsButtonsAndGrowsToHoldThem) {
    // Nine pictures of 30 x 20, written before the strip is made because the wrapping depends on
    // their widths.
    for (const char* name : {"info", "skill", "item", "map", "party", "guild", "quest", "option", "booking"})
        WriteUIBitmap(std::string("basic_interface\\") + name + "1.bmp", 30, 20, 0xFF405060);
    // Replaces the script's answer for the window. The first number is the width that the buttons
    // wrap at: three end at 90, and a fourth would end at 120, past 100.
    Lua("function GetWindowInfo(id) return 100, 20, 0, 0 end");
    auto* strip = Make<UIButtonsOfBasicWnd>(WID_BUTTONSOFBASICWND);
    ASSERT_NE(strip, nullptr);
    // Three buttons of 30 fit a row of 100; nine make three rows.
    std::vector<std::pair<int, int>> at;
    for (const UIBitmapButton* b : strip->m_buttons) at.emplace_back(b->m_x, b->m_y);
    // The booking button is a member of its own, outside m_buttons. It is appended last because it
    // takes the place after the others, (60, 40).
    at.emplace_back(strip->m_bookingButton->m_x, strip->m_bookingButton->m_y);
    EXPECT_EQ(at, (std::vector<std::pair<int, int>>{
                      {0, 0}, {30, 0}, {60, 0}, {0, 20}, {30, 20}, {60, 20}, {0, 40}, {30, 40}, {60, 40}}));
    // Three rows of 20 pixels.
    EXPECT_EQ(strip->m_h, 60);
    // The strip and its buttons must fade to the same value, otherwise the buttons would stand out
    // from the strip.
    EXPECT_EQ(strip->GetTargetAlpha(), 128u);
    EXPECT_EQ(strip->m_buttons[0]->GetTargetAlpha(), 128u);

    // A hovered button makes the strip opaque until the pointer leaves.
    EXPECT_EQ(strip->m_drawColor, UIButtonsOfBasicWnd::kIdleColor);
    // The hover report arrives as an ordinary command: the report's id in the first parameter,
    // then 1 for entering and 0 for leaving.
    strip->SendMsg(nullptr, UM_COMMAND, kButtonHoverReport, 1, 0, 0);
    EXPECT_EQ(strip->m_drawColor, UIButtonsOfBasicWnd::kHoverColor);
    strip->SendMsg(nullptr, UM_COMMAND, kButtonHoverReport, 0, 0, 0);
    EXPECT_EQ(strip->m_drawColor, UIButtonsOfBasicWnd::kIdleColor);
}

TEST_F(GameMenuTest, StripButtonsToggleTheirWindowsTheOptionButtonTheEscapeMenu) {
    // The escape menu is not among the probes, so the option button below opens the menu's own
    // class.
    Probe({WID_EQUIPWND, WID_NEWSKILLLISTWND, WID_ITEMWND, WID_TLMAPWND, WID_MESSENGERGROUPTAB, WID_GUILDWND,
           WID_QUESTWND, WID_SEEKPARTYLISTWND});
    auto* strip = Make<UIButtonsOfBasicWnd>(WID_BUTTONSOFBASICWND);
    ASSERT_NE(strip, nullptr);
    for (const auto& [command, window] :
         {std::pair{133, WID_EQUIPWND}, std::pair{137, WID_NEWSKILLLISTWND}, std::pair{135, WID_ITEMWND},
          std::pair{160, WID_TLMAPWND}, std::pair{302, WID_QUESTWND}, std::pair{134, WID_ESCOPTIONWND}}) {
        // The mapping is checked beside the click, so a failure tells whether the table or the
        // toggling is wrong.
        EXPECT_EQ(BasicStripTarget(command), window);
        strip->SendMsg(nullptr, UM_COMMAND, command, 0, 0, 0);
        EXPECT_NE(g_windowMgr.GetWindow(window), nullptr) << command;
        strip->SendMsg(nullptr, UM_COMMAND, command, 0, 0, 0);
        EXPECT_EQ(g_windowMgr.GetWindow(window), nullptr) << command;
    }
    // For these three commands the test looks at the mapping alone and sends no click.
    EXPECT_EQ(BasicStripTarget(314), WID_GUILDWND);
    EXPECT_EQ(BasicStripTarget(320), WID_SEEKPARTYLISTWND);
    EXPECT_EQ(BasicStripTarget(140), WID_MESSENGERGROUPTAB);
    // A command without a window maps to -1, which callers must tell apart from a window id.
    EXPECT_EQ(BasicStripTarget(999), -1);
}

TEST_F(GameMenuTest, MiniButtonFlipsItsTargetAndTellsIt) {
    Probe({WID_EQUIPWND});
    WriteUIBitmap("on.bmp", 10, 10, 0xFF000001);
    WriteUIBitmap("off.bmp", 10, 10, 0xFF000002);
    UIMiniBtnWnd mini;
    // The pair is taken as a whole or not at all: the first file exists, yet its path is not kept
    // because the second is missing.
    mini.SetBitmaps(kUIFolder + "on.bmp", kUIFolder + "missing.bmp");
    EXPECT_TRUE(mini.m_onBitmap.empty());
    mini.SetBitmaps(kUIFolder + "on.bmp", kUIFolder + "off.bmp");
    EXPECT_EQ(mini.m_offBitmap, kUIFolder + "off.bmp");
    mini.Create(10, 10);
    mini.m_targetId = WID_EQUIPWND;
    mini.OnLBtnDown(1, 1);  // no target yet: nothing
    // The cast gives access to the messages that the probe records.
    auto* target = dynamic_cast<ProbeWindow*>(g_windowMgr.MakeWindow(WID_EQUIPWND));
    ASSERT_NE(target, nullptr);
    // The click flips the current state, so the expectations below hold only for a target that
    // starts out shown.
    ASSERT_EQ(target->m_show, 1);
    mini.OnLBtnDown(1, 1);
    EXPECT_EQ(target->m_show, 0);
    // Calling back() on an empty list is undefined, so the test must stop here if no message came.
    ASSERT_FALSE(target->msgs.empty());
    EXPECT_EQ(target->msgs.back().msg, UM_COMMAND);
    // The button does not just change the visibility. It also sends the target a toggle command,
    // which lets the window react to the change.
    EXPECT_EQ(target->msgs.back().wparam, UIMiniBtnWnd::kToggleCommand);
    EXPECT_EQ(target->msgs.back().lparam, 0);
    mini.OnLBtnDown(1, 1);
    EXPECT_EQ(target->m_show, 1);
}

class MemorialDun : public GameMenuTest {
protected:
    void SetUp() override {
        // The base fixture goes first, so that the two seams below are set on top of what it
        // prepares.
        GameMenuTest::SetUp();
        // As the program wires them.
        GetUISessionSeam().memorialDunName = [] { return g_session.m_memorialDunName; };
        // Closing the dungeon window reaches the session through this seam. Without it the name,
        // state and rank would outlive the window, and the name decides whether the window can
        // open.
        GetUIWindowSeam().resetMemorialDunInfo = [] { g_session.ResetMemorialDunInfo(); };
    }
};

TEST_F(MemorialDun, OpensOnlyForADungeonAndRemembersItsPlace) {
    g_session.m_memorialDunName.clear();
    // An empty name means that there is no dungeon, and the window is then refused, not opened
    // empty.
    EXPECT_EQ(g_windowMgr.MakeWindow(WID_MEMORIALDUNWND), nullptr);

    g_session.m_memorialDunName = "Sealed Shrine";
    // An x of -1 stands for no remembered place. The stored y is then ignored too: the window
    // opens at (0, 310), not at y = 200.
    g_windowMgr.m_memorialDunX = -1;
    g_windowMgr.m_memorialDunY = 200;
    auto* wnd = Make<UIMemorialDunWnd>(WID_MEMORIALDUNWND);
    ASSERT_NE(wnd, nullptr);
    EXPECT_EQ(std::make_pair(wnd->m_x, wnd->m_y), std::make_pair(0, 310));
    EXPECT_EQ(std::make_pair(wnd->m_w, wnd->m_h), std::make_pair(200, 150));
    EXPECT_EQ(g_memorialDunWndOpen, 1);
    // A move is written back to the manager at once, so the place is known there before the window
    // closes.
    wnd->Move(40, 50);
    EXPECT_EQ(std::make_pair(g_windowMgr.m_memorialDunX, g_windowMgr.m_memorialDunY), std::make_pair(40, 50));

    // Closing it forgets the dungeon.
    g_session.m_memorialDunState = 2;
    // State and rank are given values other than 0, so that the zeros expected after closing can
    // come only from the reset.
    g_session.m_memorialDunRank = 7;
    EXPECT_TRUE(g_windowMgr.DeleteWindow(WID_MEMORIALDUNWND));
    EXPECT_TRUE(g_session.m_memorialDunName.empty());
    EXPECT_EQ(g_session.m_memorialDunState, 0);
    EXPECT_EQ(g_session.m_memorialDunRank, 0);
    EXPECT_EQ(g_memorialDunWndOpen, 0);
}

TEST_F(MemorialDun, EnterPressesOkOnlyOnceTheDungeonIsGone) {
    WriteUIBitmap("btn_ok.bmp", 40, 20, 0xFF000001);
    g_session.m_memorialDunName = "Sealed Shrine";
    for (int state = 0; state <= 3; ++state) {
        // Set again in each round, because closing the window clears the name and MakeWindow
        // returns null without one.
        g_session.m_memorialDunName = "Sealed Shrine";
        g_session.m_memorialDunState = state;
        auto* wnd = Make<UIMemorialDunWnd>(WID_MEMORIALDUNWND);
        ASSERT_NE(wnd, nullptr);
        // The update comes before Enter, so the window has handled the new state by the time the
        // key arrives.
        wnd->SendMsg(nullptr, UM_UPDATE, 0, 0, 0, 0);
        wnd->SendMsg(nullptr, UM_ENTER, 0, 0, 0, 0);
        // States 0 to 2 must leave the window open, and 3 must close it.
        EXPECT_EQ(g_windowMgr.GetWindow(WID_MEMORIALDUNWND) == nullptr, state == 3) << state;
        if (state == 3) {
            // The 40-pixel button is centred on the 200-pixel window: (200 - 40) / 2 = 80. The
            // window has just been closed here, so this read needs the object to exist until the
            // end of the round.
            EXPECT_EQ(std::make_pair(wnd->m_okButton->m_x, wnd->m_okButton->m_y), std::make_pair(80, 120));
        } else {
            // While the dungeon exists the button is parked off the window, so a click cannot
            // reach it either.
            EXPECT_EQ(std::make_pair(wnd->m_okButton->m_x, wnd->m_okButton->m_y), std::make_pair(-100, -100));
        }
        g_windowMgr.RemoveAllWindows();
    }
}

TEST(MemorialDunPacket, CancelAsksByTheStateWhileThereIsSomethingToAsk) {
    // The packet is six bytes, low byte first: the id 0x02cf in two, then the number asked for in
    // four. States 2 and 3 yield an empty packet, so there is nothing to send.
    EXPECT_EQ(BuildMemorialDunCommand(0), (std::vector<uint8_t>{0xcf, 0x02, 0x00, 0x00, 0x00, 0x00}));
    EXPECT_EQ(BuildMemorialDunCommand(1), (std::vector<uint8_t>{0xcf, 0x02, 0x01, 0x00, 0x00, 0x00}));
    EXPECT_TRUE(BuildMemorialDunCommand(2).empty());
    EXPECT_TRUE(BuildMemorialDunCommand(3).empty());
}

}  // namespace

namespace {

// Every picture these windows draw is in the demo archive: a demo run shows them all
// without a missing-file box.
TEST_F(GameMenuTest, DemoArchiveHoldsThePicturesOfTheseWindows) {
    game.write("data.qxf", tol::tools::DemoArchive());
    ASSERT_TRUE(g_fileMgr.AddPak("data.qxf"));
    // The hotkey script is loaded before the windows are made, since one of them is the hotkey
    // window.
    const std::string keys = tol::tools::HotKeyScriptText();
    Lua(keys.c_str());
    tol::test::BoxRecorder boxesShown;
    g_session.m_memorialDunName = "Sealed Shrine";
    GetUISessionSeam().memorialDunName = [] { return g_session.m_memorialDunName; };
    // Two slots are filled with entries that differ in their first field, so the shortcut windows
    // are not drawn empty.
    g_session.m_shortcutBar[0] = {1, 5, 1};
    g_session.m_shortcutBar[1] = {0, 501, 0};
    for (const int id : {WID_QUITWND, WID_RESTARTWND, WID_REBIRTHWND, WID_ESCOPTIONWND, WID_BUTTONSOFBASICWND,
                         WID_MEMORIALDUNWND, WID_HOTKEYWND, WID_SHORTCUTWND, WID_QUICKSLOTWND, WID_NOTIFYITEMOBTAINWND,
                         WID_NOTIFYLEVELUPWND, WID_NOTIFYJOBLEVELUPWND, WID_NOTIFYQUESTWND, WID_MINIMAPZOOMWND}) {
        UIWindow* w = g_windowMgr.MakeWindow(id);
        ASSERT_NE(w, nullptr) << id;
        // Shown explicitly, so that a window which starts hidden is drawn as well and its pictures
        // are looked for.
        w->SetShow(1);
    }
    // Everything is marked for redrawing first. Render then has to draw each window in full, which
    // is when a missing picture would raise a box.
    g_windowMgr.InvalidateAll();
    g_windowMgr.Render();
    g_fileMgr.RemoveAllPaks();
    // The texts are joined, so a failure prints the boxes themselves and not just their number.
    std::string shown;
    for (const std::string& box : boxesShown.boxes) shown += box;
    EXPECT_EQ(shown, "");
}

}  // namespace

namespace {

// In the game Escape opens the menu when nothing else takes the key; the menu is then
// the most recent window, so the next Escape closes it.
TEST_F(GameMenuTest, EscapeInTheGameOpensAndClosesTheEscapeMenu) {
    tol::test::RunInMode(MODE_GAME, [&](ScriptMode&) {
        // The key goes through the window manager and not straight to the menu, so the order in
        // which windows are offered the key is part of the test.
        g_windowMgr.ProcessKeyDown(tol::os::VK_ESCAPE, true);
        auto* menu = dynamic_cast<UIEscOptionWnd*>(g_windowMgr.GetWindow(WID_ESCOPTIONWND));
        ASSERT_NE(menu, nullptr);
        EXPECT_EQ(menu->m_mode, UIEscOptionWnd::MODE_ALIVE);
        g_windowMgr.ProcessKeyDown(tol::os::VK_ESCAPE, true);
        EXPECT_EQ(g_windowMgr.GetWindow(WID_ESCOPTIONWND), nullptr);
    });
}

}  // namespace

namespace {

// A game mode that runs only the test's body: no map, no connection.
class MenuTestGame : public CGameMode {
public:
    // The body is kept by reference and not copied, so it must outlive the mode. InGame ensures
    // that by returning only after Run has.
    explicit MenuTestGame(const std::function<void(CGameMode&)>& body) : m_body(body) {}
    void OnInit(const char*) override {}
    int OnRun() override {
        m_body(*this);
        // Ends the manager's loop after one pass. Without it the body would be run again.
        g_modeMgr.Quit();
        return 1;
    }
    void OnExit() override {}

private:
    const std::function<void(CGameMode&)>& m_body;
};

// Runs the body inside a real CGameMode, for code that asks the current mode for the player's
// state. It returns once the body has run a single time.
void InGame(const std::function<void(CGameMode&)>& body) {
    // A quit request left by an earlier test would otherwise still be set when the manager starts.
    g_sysQuit = 0;
    g_modeMgr.RegisterMode(MODE_GAME, [&body] { return std::make_unique<MenuTestGame>(body); });
    g_modeMgr.SetRunning();
    g_modeMgr.Run(MODE_GAME, "test.rsw");
    // The mode ended itself with Quit, so the manager is set running again for the tests that
    // follow.
    g_modeMgr.SetRunning();
    // The registered factory holds a reference to body and must be gone before this function
    // returns.
    g_modeMgr.UnregisterAll();
}

// The menu's buttons follow the player's state when it opens: a dead player gets the
// short menu, with the revive button only with the revival item or status.
TEST_F(GameMenuTest, EscapeMenuModeFollowsThePlayersStateWhenItOpens) {
    // Saved before the test changes it, so the list is put back afterwards.
    m_menuRestore.Save(g_windowMgr.m_statusEffectList);
    g_windowMgr.m_statusEffectList.clear();
    ITEM_INFO revival;
    revival.m_itemIndex = 9;
    revival.SetItemName(7621);
    revival.m_num = 1;
    std::vector<int> modes;
    InGame([&](CGameMode& game) {
        auto open = [&] {
            // The mode is chosen when the menu is made, so the menu of the previous step must be
            // closed before the next one opens.
            g_windowMgr.DeleteWindow(WID_ESCOPTIONWND);
            auto* menu = dynamic_cast<UIEscOptionWnd*>(g_windowMgr.MakeWindow(WID_ESCOPTIONWND));
            // A menu that did not open is recorded as -1, which equals none of the expected modes
            // and keeps the later steps in their places.
            modes.push_back(menu ? menu->m_mode : -1);
        };
        game.m_isPlayerDead = 0;
        open();
        game.m_isPlayerDead = 1;
        // Emptied first, so that no item from elsewhere makes the dead player revivable.
        g_session.m_inventoryList.clear();
        open();
        g_session.m_inventoryList = {revival};
        open();
        // The item is taken away before the status is added, so the last result can come from the
        // status alone.
        g_session.m_inventoryList.clear();
        g_windowMgr.m_statusEffectList.push_back({580, 999999, 0});
        open();
    });
    EXPECT_EQ(modes, (std::vector<int>{UIEscOptionWnd::MODE_ALIVE, UIEscOptionWnd::MODE_DEAD,
                                       UIEscOptionWnd::MODE_REVIVABLE, UIEscOptionWnd::MODE_REVIVABLE}));
}

}  // namespace
