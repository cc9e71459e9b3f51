// The pop-up menu and the drop-down list: which entry a release reports, to whom, and
// when they close.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/mode_msg.h"
#include "tests/support/restore_guard.h"
#include "tests/ui/controls/control_fixture.h"
#include "tests/ui/ui_test_support.h"
#include "ui/controls/combo_box.h"
#include "ui/ui_seams.h"
#include "windows/common/menu_wnd.h"
#include "ui/window_factory.h"
#include "ui/window_mgr.h"

namespace {

using tol::test::ModeMsg;
using tol::test::ProbeWindow;
using tol::test::RunInMode;

// Ids travel as plain int through the window seam and the message arguments, hence the cast. In
// these tests the id stands for a recording ProbeWindow, not for the window that normally bears
// it.
constexpr int kOwnerId = static_cast<int>(WID_PROHIBITLISTWND);

// Replaces the window seam so that the manager makes only the menu, the drop-down list and the
// recording owner. Other ids yield null.
class MenuWndTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_restore.Save(GetUIWindowSeam());
        GetUIWindowSeam().newWindow = [this](int id) -> UIWindow* {
            if (id == WID_MENUWND) return new UIMenuWnd();
            if (id == WID_COMBOBOXWND) return new UIComboBoxWnd();
            if (id == kOwnerId) {
                // The window manager owns this window; the fixture keeps only a plain pointer to
                // read its messages. Once the manager deletes the window, the pointer must be
                // cleared before it is used again.
                owner = new ProbeWindow(&log, "owner");
                return owner;
            }
            return nullptr;
        };
        GetUIWindowSeam().setComboBoxOwner = [](UIWindow* list, UIWindow* control) {
            // A window that is not a drop-down list is left alone, as the cast then gives null.
            if (auto* w = dynamic_cast<UIComboBoxWnd*>(list)) w->SetOwner(control);
        };
    }
    // Runs while log still exists, since the owner window holds its address. Ids that are not open
    // may be deleted too, so the tests need not track which windows are left.
    void TearDown() override {
        for (int id : {static_cast<int>(WID_MENUWND), static_cast<int>(WID_COMBOBOXWND), kOwnerId})
            g_windowMgr.DeleteWindow(id);
        g_windowMgr.RemoveAllWindows();
    }

    // A menu of A, B, a rule and C for the owner id.
    UIMenuWnd* OpenMenu(int ownerId) {
        // The menu is built of slots 7 pixels high. A text takes two and a rule one, so A has
        // slots 0 and 1, B has 2 and 3, the rule has 4 and C has 5 and 6. Seven slots give the
        // height of 49 that the tests expect.
        auto* menu = dynamic_cast<UIMenuWnd*>(g_windowMgr.MakeWindow(WID_MENUWND));
        if (!menu) return nullptr;
        menu->SendMsg(nullptr, UM_SETMENUOWNER, ownerId, 0, 0, 0);
        for (const char* text : {"A", "B"})
            menu->SendMsg(nullptr, UM_ADDENTRY, reinterpret_cast<intptr_t>(text), 0, 0, 0);
        menu->SendMsg(nullptr, UM_ADDSEPARATOR, 0, 0, 0, 0);
        menu->SendMsg(nullptr, UM_ADDENTRY, reinterpret_cast<intptr_t>("C"), 0, 0, 0);
        // Sent last, so that the menu is sized to all its lines.
        menu->SendMsg(nullptr, UM_FITMENU, 0, 0, 0, 0);
        return menu;
    }
    // The first argument of each message of the given kind, in the order received. With no owner
    // window the result is empty.
    std::vector<int> OwnerCommands(int msg) const {
        std::vector<int> out;
        if (owner)
            for (const ProbeWindow::Msg& m : owner->msgs)
                if (m.msg == msg) out.push_back(static_cast<int>(m.wparam));
        return out;
    }

    tol::test::ScreenSize screen{800, 600};
    std::vector<std::string> log;
    ProbeWindow* owner = nullptr;
    // Declared last and so destroyed first, while the members that the seam's lambda refers to are
    // still alive.
    tol::test::RestoreGuard m_restore;
};

// Owner 193 gets its report through the game mode, though no window with that id is open. Compare
// the closed owner further down, whose report goes nowhere.
TEST_F(MenuWndTest, AReleaseReportsTheEntryToTheGameMode) {
    UIMenuWnd* menu = nullptr;
    const std::vector<ModeMsg> sent = RunInMode([&] {
        menu = OpenMenu(193);
        ASSERT_NE(menu, nullptr);
        EXPECT_EQ(menu->GetHeight(), 49);
        EXPECT_GE(menu->GetWidth(), 26);
        // A release on the rule or off the menu leaves it open.
        menu->OnLBtnUp(5, 4 * 7 + 2);
        menu->OnLBtnUp(5, 60);
        menu->OnLBtnUp(-1, 3);
        EXPECT_EQ(g_windowMgr.GetWindow(WID_MENUWND), menu);
        menu->OnLBtnUp(5, 5 * 7 + 1);  // the second half of C
    });
    EXPECT_EQ(g_windowMgr.GetWindow(WID_MENUWND), nullptr);
    ASSERT_EQ(sent.size(), 1u);
    // C is number 2: entries count from 0 and the rule does not count, even though it takes up a
    // slot.
    EXPECT_EQ(sent[0], (ModeMsg{MM_MENUCOMMAND, 2, 0, 0}));
}

// The y values touch both slots of every entry: 0 and 7 for A, 14 and 27 for B, 35 and 48 for C.
// 27 is the last line before the rule and 48 the last line of the menu.
TEST_F(MenuWndTest, BothHalvesOfAnEntryReportItsNumberToTheOwnerWindow) {
    struct Case {
        int y, entry;
    } cases[] = {{0, 0}, {7, 0}, {14, 1}, {27, 1}, {35, 2}, {48, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.y);
        ASSERT_NE(g_windowMgr.MakeWindow(kOwnerId), nullptr);
        const std::vector<ModeMsg> sent = RunInMode([&] {
            UIMenuWnd* menu = OpenMenu(kOwnerId);
            ASSERT_NE(menu, nullptr);
            menu->OnLBtnUp(3, c.y);
        });
        EXPECT_TRUE(sent.empty());
        EXPECT_EQ(OwnerCommands(UM_MENUCOMMAND), std::vector<int>{c.entry});
        g_windowMgr.DeleteWindow(kOwnerId);
        // DeleteWindow has just destroyed the owner. Clearing the pointer keeps OwnerCommands from
        // reading it, and the next round's new window starts with no messages.
        owner = nullptr;
    }
}

// The owner window is never made here. The report must not fall back to the game mode, and the
// menu still has to close.
TEST_F(MenuWndTest, AnOwnerThatIsClosedHearsNothingAndTheMenuCloses) {
    const std::vector<ModeMsg> sent = RunInMode([&] {
        UIMenuWnd* menu = OpenMenu(kOwnerId);
        ASSERT_NE(menu, nullptr);
        menu->OnLBtnUp(3, 1);
    });
    EXPECT_TRUE(sent.empty());
    EXPECT_EQ(owner, nullptr);
    EXPECT_EQ(g_windowMgr.GetWindow(WID_MENUWND), nullptr);
}

TEST_F(MenuWndTest, NearTheEdgesTheMenuOpensLeftOfAndAboveThePoint) {
    UIMenuWnd* menu = OpenMenu(193);
    ASSERT_NE(menu, nullptr);
    const int w = menu->GetWidth(), h = menu->GetHeight();
    menu->Move(100, 100);
    EXPECT_EQ(menu->GetX(), 100);
    EXPECT_EQ(menu->GetY(), 100);
    // From (790, 590) the menu would pass both edges of the 800 by 600 screen, as it is at least
    // 26 wide and 49 high. It then ends 2 pixels before the point, so y becomes 590 - 49 - 2 =
    // 539.
    menu->Move(800 - 10, 600 - 10);
    EXPECT_EQ(menu->GetX(), 800 - 10 - w - 2);
    EXPECT_EQ(menu->GetY(), 600 - 10 - h - 2);
    // The hovered entry follows the pointer; the rule is a slot of its own.
    menu->OnMouseMove(3, 30);
    EXPECT_EQ(menu->m_hovered, 4);
    EXPECT_TRUE(menu->IsSeparator(4));
    // EntryTop works in slots, not pixels. It leads the second slot of a text back to its first, 6
    // to 5 for C and 1 to 0 for A.
    EXPECT_EQ(menu->EntryTop(6), 5);
    EXPECT_EQ(menu->EntryTop(1), 0);
}

TEST_F(MenuWndTest, TheDropDownListReportsTheLineToItsOwnerAndCloses) {
    ASSERT_NE(g_windowMgr.MakeWindow(kOwnerId), nullptr);
    // Opened through a lambda because each release destroys the list, so the second half of the
    // test needs a new one and must not use the old pointer.
    auto open = [&] {
        UIWindow* list = g_windowMgr.MakeWindow(WID_COMBOBOXWND);
        for (const char* text : {"one", "two"})
            list->SendMsg(nullptr, UM_ADDENTRY, reinterpret_cast<intptr_t>(text), 0, 0, 0);
        list->SendMsg(nullptr, UM_SETSELECT, 0, 0, 0, 0);
        list->Resize(100, 64);
        list->SendMsg(nullptr, UM_SETMENUOWNER, kOwnerId, 0, 0, 0);
        return dynamic_cast<UIComboBoxWnd*>(list);
    };
    UIComboBoxWnd* list = open();
    ASSERT_NE(list, nullptr);
    ASSERT_NE(list->m_list, nullptr);
    EXPECT_EQ(list->m_list->GetWidth(), 100);
    list->m_list->OnLBtnUp(5, 20);  // the second line
    EXPECT_EQ(g_windowMgr.GetWindow(WID_COMBOBOXWND), nullptr);
    // Below the last line is no line.
    list = open();
    list->m_list->OnLBtnUp(5, 60);
    // The owner stays open across both lists and has collected both reports. A release below the
    // last line is still reported, as -1, and closes the list like any other.
    EXPECT_EQ(OwnerCommands(UM_COMBOBOX_SELECTED), (std::vector<int>{1, -1}));
    EXPECT_EQ(g_windowMgr.GetWindow(WID_COMBOBOXWND), nullptr);
}

TEST_F(MenuWndTest, AComboControlOwnsTheListItOpened) {
    UIWindow* list = g_windowMgr.MakeWindow(WID_COMBOBOXWND);
    ASSERT_NE(list, nullptr);
    // This control lives on the stack and is not known to the window manager. The list is deleted
    // at the end of the test, before the control goes out of scope, so it cannot be left with a
    // dead owner.
    ProbeWindow control(&log, "control");
    CallSeam(GetUIWindowSeam().setComboBoxOwner, list, &control);
    CallSeam(GetUIWindowSeam().setComboBoxOwner, list, nullptr);  // keeps the owner
    list->SendMsg(nullptr, UM_ADDENTRY, reinterpret_cast<intptr_t>("only"), 0, 0, 0);
    // The list passes the message on to its owner with the line number unchanged.
    list->SendMsg(nullptr, UM_COMBOBOX_SELECTED, 0, 0, 0, 0);
    ASSERT_EQ(control.msgs.size(), 1u);
    EXPECT_EQ(control.msgs[0].msg, UM_COMBOBOX_SELECTED);
    EXPECT_EQ(control.msgs[0].wparam, 0);
    g_windowMgr.DeleteWindow(WID_COMBOBOXWND);
}

}  // namespace
