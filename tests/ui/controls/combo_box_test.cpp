/*
 * Drives the drop-down list, and the two controls that show one, through messages and mouse
 * events, then compares their state, drawn pixels and outgoing messages. ComboTest puts a bare
 * list under a recording parent, with window 26 and an owner window made as probes. A release or
 * Enter on the list reports UM_COMBOBOX_SELECTED to the open owner window and closes window 26;
 * only a release falls back to the parent. ComboDefTest adds the control that keeps its list as a
 * child and the one that opens window 26 instead. The tests share g_windowMgr, so TearDown removes
 * the windows they leave open.
 */
#include "ui/controls/combo_box.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/client_info.h"
#include "tests/ui/controls/list_test_support.h"
#include "tests/ui/ui_test_support.h"
#include "ui/controls/button.h"
#include "ui/controls/control_links.h"
#include "ui/controls/scroll_bar.h"
#include "ui/controls/static_text.h"
#include "ui/window_factory.h"
#include "ui/window_mgr.h"

namespace {

using tol::test::DrawsOn;
using tol::test::PixelAt;
using tol::test::ProbeClasses;
using tol::test::ProbeWindow;
using tol::test::Recorder;
using tol::test::Stored;

// This id must also be listed in classes, because Open casts whatever the window manager makes to
// a ProbeWindow.
constexpr int kOwnerId = WID_CHOOSEWND;

// The skin chips the drop-down lists draw with.
constexpr uint32_t kEdgeChip = 0x606006, kInsideChip = 0x202002, kSelectedChip = 0x206006;

// Window 26 and an owner window made as probe windows by the window manager; a list
// of 100 x 64 (4 lines of 16) inside a parent that records what it is sent.
class ComboTest : public tol::test::ControlTest {
protected:
    void SetUp() override {
        ControlTest::SetUp();
        // The chart is written after the base SetUp, which unloads cached resources, so drawing
        // reads the chips of this test.
        SetChips({{{6, 6}, kEdgeChip}, {{2, 2}, kInsideChip}, {{6, 2}, kSelectedChip}});
        parent.Create(300, 300);
    }
    void TearDown() override {
        // Windows go before the base class puts the globals and seams back, and while classes, a
        // member, still exists.
        g_windowMgr.RemoveAllWindows();
        ControlTest::TearDown();
    }

    template <typename List = UIComboBox>
    List& MakeList(int lines) {
        auto* list = new List;
        list->CreateAt(0, 0, 100, 64, 0);
        parent.AddChild(list);
        for (int i = 0; i < lines; ++i) {
            const std::string text = "item " + std::to_string(i);
            // The message carries a bare pointer into text, which lives only until the end of this
            // pass of the loop.
            list->SendMsg(nullptr, UM_ADDENTRY, reinterpret_cast<intptr_t>(text.c_str()), i, 0, 0);
        }
        return *list;
    }
    // The cast holds only for the ids given to classes. A failed creation comes through as null,
    // so callers that depend on the window check for it.
    ProbeWindow* Open(int id) { return static_cast<ProbeWindow*>(g_windowMgr.MakeWindow(id)); }
    // The choices a window heard of (the factory sends windows messages of its own):
    // the index and the sender of each.
    struct Choice {
        intptr_t index;
        UIWindow* sender;
    };
    // Works on both Recorder and ProbeWindow, as each keeps a msgs vector. The result is a copy,
    // so clearing msgs later doesn't disturb it.
    template <typename Window>
    static std::vector<Choice> Choices(const Window& w) {
        std::vector<Choice> out;
        for (const auto& m : w.msgs)
            if (m.msg == UM_COMBOBOX_SELECTED) out.push_back({m.wparam, m.sender});
        return out;
    }
    template <typename Window>
    static std::vector<int> Msgs(const Window& w) {
        std::vector<int> out;
        for (const auto& m : w.msgs) out.push_back(m.msg);
        return out;
    }

    ProbeClasses classes{WID_COMBOBOXWND, kOwnerId};
    Recorder parent;
};

TEST_F(ComboTest, AReleaseReportsTheLineAndClosesTheDropWindow) {
    struct Case {
        bool ownerOpen;
        int y;
        intptr_t reported;
        bool toOwner;
    } cases[] = {
        {true, 20, 1, true},  // the owner window hears of it
        {true, 63, 3, true},
        {true, 200, -1, true},  // off the lines: -1, still closed
        {false, 5, 0, false},   // no owner open: the parent hears of it
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.y);
        UIComboBox& list = MakeList(6);
        ASSERT_NE(Open(WID_COMBOBOXWND), nullptr);
        ProbeWindow* owner = c.ownerOpen ? Open(kOwnerId) : nullptr;
        // The owner id is set even when no such window is open. The last case therefore shows that
        // the fallback to the parent depends on the window existing, not on the id being set.
        list.SendMsg(nullptr, UM_SETMENUOWNER, kOwnerId, 0, 0, 0);
        // Drops whatever the setup sent to the parent, so that the checks below see only the
        // release.
        parent.msgs.clear();
        list.OnLBtnUp(10, c.y);
        const auto heard = c.toOwner ? Choices(*owner) : Choices(parent);
        ASSERT_EQ(heard.size(), 1u);
        EXPECT_EQ(heard[0].index, c.reported);
        EXPECT_EQ(heard[0].sender, nullptr);
        if (c.toOwner) {
            EXPECT_TRUE(parent.msgs.empty());
        }
        EXPECT_EQ(g_windowMgr.GetWindow(WID_COMBOBOXWND), nullptr);
        // Without this the owner would still be open in the last case, which needs it absent.
        if (owner) g_windowMgr.DeleteWindow(kOwnerId);
    }
}

TEST_F(ComboTest, EnterReportsOnlyToAnOpenOwner) {
    UIComboBox& list = MakeList(3);
    list.SendMsg(nullptr, UM_SETSELECT, 2, 0, 0, 0);
    ASSERT_NE(Open(WID_COMBOBOXWND), nullptr);
    // Enter closes window 26 even though nobody hears of the choice.
    list.SendMsg(nullptr, UM_ENTER, 0, 0, 0, 0);
    EXPECT_TRUE(parent.msgs.empty()) << "the default owner 193 is nobody, and Enter has no fallback";
    EXPECT_EQ(g_windowMgr.GetWindow(WID_COMBOBOXWND), nullptr);

    ProbeWindow* owner = Open(kOwnerId);
    list.SendMsg(nullptr, UM_SETMENUOWNER, kOwnerId, 0, 0, 0);
    EXPECT_EQ(list.m_ownerWndId, kOwnerId);
    list.SendMsg(nullptr, UM_ENTER, 0, 0, 0, 0);
    const auto heard = Choices(*owner);
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(heard[0].index, 2);
}

TEST_F(ComboTest, KeysKeepTheSelectionInView) {
    UIComboBox& list = MakeList(10);  // 4 shown
    struct Case {
        int sel, first, msg;
        intptr_t wparam;
        int newSel, newFirst;
    } cases[] = {
        {0, 0, UM_SELECTUP, 0, 0, 0},   {3, 0, UM_SELECTDOWN, 0, 4, 1},
        {9, 6, UM_SELECTDOWN, 0, 9, 6},  // the last line stays selected and in view
        {9, 0, UM_SELECTDOWN, 0, 9, 6}, {5, 5, UM_SELECTUP, 0, 4, 4},
        {0, 0, UM_SETSELECT, 8, 8, 5},  // a far jump is brought into view at once
        {8, 5, UM_SETSELECT, 1, 1, 1},  {8, 5, UM_SETSELECT, -3, 0, 0},
        {0, 0, UM_SETSELECT, 50, 9, 6},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "sel " << c.sel << " first " << c.first << " msg " << c.msg);
        // Selection and view are set directly, so no case depends on the one before it.
        list.m_curItem = c.sel;
        list.m_vertScrollPos = c.first;
        EXPECT_EQ(list.SendMsg(nullptr, c.msg, c.wparam, 0, 0, 0), 0);
        EXPECT_EQ(list.m_curItem, c.newSel);
        EXPECT_EQ(list.m_vertScrollPos, c.newFirst);
        // The bar has to mirror m_vertScrollPos after each change, or its thumb and the lines
        // would disagree.
        EXPECT_EQ(list.m_vertScrollBar->GetPos(), c.newFirst);
    }
    UIComboBox& empty = MakeList(0);
    for (int msg : {UM_SELECTUP, UM_SELECTDOWN, UM_SETSELECT}) {
        empty.SendMsg(nullptr, msg, 4, 0, 0, 0);
        // Clamping to the last line of an empty list would give -1; the selection stays at 0
        // instead.
        EXPECT_EQ(empty.m_curItem, 0) << msg;
    }
}

TEST_F(ComboTest, HoverFollowsThePointerAndPressesDoNothing) {
    UIComboBox& list = MakeList(3);
    list.OnMouseMove(5, 20);
    EXPECT_EQ(list.m_curItem, 1);
    // 50 / 16 is 3, one past the last of the three lines.
    list.OnMouseMove(5, 50);
    EXPECT_EQ(list.m_curItem, -1) << "off the lines";
    list.OnLBtnDown(5, 5);
    list.OnLBtnDblClk(5, 5);
    EXPECT_EQ(list.m_curItem, -1);
    EXPECT_TRUE(parent.msgs.empty());
}

TEST_F(ComboTest, ResizeReturnsToTheTop) {
    UIComboBox& list = MakeList(10);
    list.SendMsg(nullptr, UM_SETSELECT, 9, 0, 0, 0);
    ASSERT_EQ(list.m_vertScrollPos, 6);
    list.Resize(120, 48);
    EXPECT_EQ(list.m_vertScrollPos, 0);
    EXPECT_EQ(list.m_vertScrollBar->GetPos(), 0);
    EXPECT_EQ(list.m_vertScrollBar->GetX(), 107);
}

TEST_F(ComboTest, DrawingUsesTheSkinChips) {
    UIComboBox& list = MakeList(6);
    list.AddItem("^FF0000raw");
    list.m_curItem = 1;
    // Cleared first, so the later IsDirty check proves that drawing the list marks its parent for
    // repainting.
    parent.m_isDirty = 0;
    list.OnDraw();
    EXPECT_EQ(PixelAt(list, 0, 30), Stored(kEdgeChip)) << "the edge";
    EXPECT_EQ(PixelAt(list, 50, 5), Stored(kInsideChip)) << "the inside";
    EXPECT_EQ(PixelAt(list, 50, 20), Stored(kSelectedChip)) << "the selected row";
    // Row 1 starts at y 16, but its highlight begins lower, which leaves the first pixel row in
    // the inside colour.
    EXPECT_EQ(PixelAt(list, 50, 16), Stored(kInsideChip)) << "the selection keeps a pixel above";
    // Seven lines don't fit in four rows, so the bar is in use and the highlight stops before x
    // 90.
    EXPECT_EQ(PixelAt(list, 90, 20), Stored(kInsideChip)) << "behind the bar of a scrolling list";
    EXPECT_TRUE(parent.IsDirty());
    const auto draws = DrawsOn(metrics, list);
    // Only the four visible lines are drawn, out of seven.
    ASSERT_EQ(draws.size(), 4u);
    // Text sits 2 pixels below the top of its row: 16 + 2 = 18.
    EXPECT_EQ(draws[1].y, 18);
    EXPECT_EQ(draws[1].x, 3);
    EXPECT_EQ(draws[1].colour, 0u);

    UIComboBoxEx& coloured = MakeList<UIComboBoxEx>(2);
    coloured.SendMsg(nullptr, UM_ADDENTRY, reinterpret_cast<intptr_t>("^FF0000raw"), 0x00AA00, 0, 0);
    coloured.OnDraw();
    const auto colouredDraws = DrawsOn(metrics, coloured);
    ASSERT_EQ(colouredDraws.size(), 3u);
    EXPECT_EQ(colouredDraws[1].colour, 1u) << "the line's own colour (UM_ADDENTRY lparam)";
    EXPECT_EQ(colouredDraws[2].text, "^FF0000raw") << "colour codes are shown as they are";
    EXPECT_EQ(colouredDraws[2].colour, 0x00AA00u);
}

// ---- The control inside windows ----

class ComboDefTest : public ComboTest {
protected:
    void SetUp() override {
        ComboTest::SetUp();
        // The button pictures are written before the control is made. Their 14-pixel width is what
        // puts the button at 120 - 14 = 106.
        for (const char* name : {"txtbox_btn_a.bmp", "txtbox_btn_b.bmp", "txtbox_btn_c.bmp"})
            WriteUIBitmap(std::string("basic_interface\\") + name, 14, 18, 0xFF808080);
        combo = new UIComboBoxDefWnd;
        combo->Create(120, 18);
        parent.AddChild(combo);
        for (const char* entry : {"alpha", "beta", "gamma"}) combo->AddItem(MenuItemInfo(entry, 0));
    }
    UIComboBoxDefWnd* combo = nullptr;
};

TEST_F(ComboDefTest, ItsChildrenAndTheirPlaces) {
    ASSERT_NE(combo->m_button, nullptr);
    EXPECT_EQ(combo->m_button->GetId(), kComboDropButtonId);
    EXPECT_EQ(combo->m_button->GetX(), 106);
    EXPECT_EQ(combo->m_button->GetWidth(), 14);
    ASSERT_NE(combo->m_list, nullptr);
    // The list starts right under the 18-pixel strip, so it lies outside the control while that is
    // closed.
    EXPECT_EQ(combo->m_list->GetY(), 18);
    EXPECT_EQ(combo->m_list->GetHeight(), 40);
    EXPECT_EQ(combo->m_list->GetWidth(), 120);
    ASSERT_NE(combo->m_text, nullptr);
    EXPECT_EQ(combo->GetSelectText(), "(NO SELECT)");
    EXPECT_EQ(combo->m_text->GetX(), 2);
    EXPECT_EQ(combo->m_text->GetY(), 3);
    EXPECT_EQ(combo->m_text->GetWidth(), 106);
    EXPECT_EQ(combo->m_text->m_drawShadow, 1);
    ASSERT_NE(combo->m_list->GetLine(2), nullptr);
    EXPECT_EQ(combo->m_list->GetLine(2)->colour, 0) << "entries of number 0 are black";
}

TEST_F(ComboDefTest, TheDropButtonOpensAndCloses) {
    // The tests send this command with the button as sender and with none; both toggle the list,
    // so the id in wparam is what counts.
    combo->SendMsg(combo->m_button, UM_COMMAND, kComboDropButtonId, 0, 0, 0);
    EXPECT_EQ(combo->m_isOpen, 1);
    // Opening grows the control by the list's height, 18 + 40 = 58, and closing takes it back to
    // 18. The parent gets one UM_REFRESHITEM for each change.
    EXPECT_EQ(combo->GetHeight(), 58);
    ASSERT_EQ(Msgs(parent), std::vector<int>{UM_REFRESHITEM});
    EXPECT_EQ(parent.msgs[0].sender, nullptr);
    combo->OnLBtnUp(5, 5);  // a release anywhere on the control toggles too
    EXPECT_EQ(combo->m_isOpen, 0);
    EXPECT_EQ(combo->GetHeight(), 18);
    EXPECT_EQ(Msgs(parent), (std::vector<int>{UM_REFRESHITEM, UM_REFRESHITEM}));
}

TEST_F(ComboDefTest, ChoosingShowsClosesAndReportsInThatOrder) {
    combo->SendMsg(nullptr, UM_COMMAND, kComboDropButtonId, 0, 0, 0);
    parent.msgs.clear();
    combo->m_list->OnLBtnUp(10, 20);  // the second line
    EXPECT_EQ(combo->GetSelectText(), "beta");
    EXPECT_EQ(combo->m_isOpen, 0);
    EXPECT_EQ(combo->GetHeight(), 18);
    // The refresh from closing comes before the choice, so a parent that reacts to the choice
    // finds the control already closed. Unlike the bare list's report, this one names the control
    // as sender.
    ASSERT_EQ(Msgs(parent), (std::vector<int>{UM_REFRESHITEM, UM_COMBOBOX_SELECTED}));
    EXPECT_EQ(parent.msgs[1].wparam, 1);
    EXPECT_EQ(parent.msgs[1].sender, combo);

    // A release off the lines (-1) changes nothing and keeps the list open.
    combo->SendMsg(nullptr, UM_COMMAND, kComboDropButtonId, 0, 0, 0);
    parent.msgs.clear();
    combo->m_list->OnLBtnUp(200, 5);
    EXPECT_EQ(combo->GetSelectText(), "beta");
    EXPECT_EQ(combo->m_isOpen, 1);
    EXPECT_TRUE(parent.msgs.empty());
}

TEST_F(ComboDefTest, SetSelectShowsOnlyRealLines) {
    combo->SetSelect(2);
    EXPECT_EQ(combo->GetSelectText(), "gamma");
    EXPECT_EQ(combo->m_list->m_curItem, 2);
    combo->SetSelect(7);
    EXPECT_EQ(combo->GetSelectText(), "gamma") << "no line 7: the text stays";
    EXPECT_EQ(combo->m_list->m_curItem, 2) << "and the list clamps to its last line";
    combo->ClearItems();
    EXPECT_EQ(combo->m_list->GetLineCount(), 0);
    combo->SetSelect(0);
    EXPECT_EQ(combo->GetSelectText(), "gamma");
}

TEST_F(ComboDefTest, DrawsAFrameUnlessItHasNone) {
    // Only one component of each colour is set. The expected values show the others at their
    // defaults, 255 for the fill and 0 for the frame.
    combo->m_fillR = 200;
    combo->m_frameB = 90;
    combo->OnDraw();
    EXPECT_EQ(PixelAt(*combo, 0, 5), Stored(RgbColor(0, 0, 90)));
    EXPECT_EQ(PixelAt(*combo, 119, 5), Stored(RgbColor(0, 0, 90)));
    EXPECT_EQ(PixelAt(*combo, 50, 5), Stored(RgbColor(200, 255, 255)));
    combo->m_noFrame = 1;
    combo->OnDraw();
    // Without a frame, the fill reaches the outermost column.
    EXPECT_EQ(PixelAt(*combo, 0, 5), Stored(RgbColor(200, 255, 255)));
}

// ---- The control that opens window 26 ----

TEST_F(ComboDefTest, NewComboOpensTheDropWindowWithItsLines) {
    auto* combo2 = new UINewComboBoxCtrl;
    combo2->Create(90, 18);
    combo2->Move(30, 40);
    parent.Move(5, 6);
    parent.AddChild(combo2);
    // This control's initial text differs in letter case from that of UIComboBoxDefWnd, and the
    // comparison is exact.
    EXPECT_EQ(combo2->m_text->GetText(), "(No Select)");
    combo2->AddItem("one");
    combo2->AddItem("two");
    combo2->m_curItem = 1;
    UIWindow* ownerSet = nullptr;
    // The lambda captures a local by reference, so it mustn't be called once the test body ends;
    // the base fixture puts the seam back in TearDown.
    GetUIWindowSeam().setComboBoxOwner = [&](UIWindow* wnd, UIWindow* control) {
        EXPECT_EQ(wnd, g_windowMgr.GetWindow(WID_COMBOBOXWND));
        ownerSet = control;
    };

    combo2->SendMsg(nullptr, UM_COMMAND, kComboDropButtonId, 0, 0, 0);
    auto* drop = static_cast<ProbeWindow*>(g_windowMgr.GetWindow(WID_COMBOBOXWND));
    ASSERT_NE(drop, nullptr);
    // The lines go in before the selection, because a list without lines keeps its selection at 0
    // whatever index it is given.
    EXPECT_EQ(Msgs(*drop), (std::vector<int>{UM_ADDENTRY, UM_ADDENTRY, UM_SETSELECT}));
    EXPECT_STREQ(reinterpret_cast<const char*>(drop->msgs[1].wparam), "two");
    EXPECT_EQ(drop->msgs[2].wparam, 1);
    EXPECT_EQ(drop->GetWidth(), 90);
    // Two lines of 16 pixels.
    EXPECT_EQ(drop->GetHeight(), 32);
    // The drop window is placed in screen terms, by adding the parent's position to the control's:
    // 5 + 30 = 35 across, and down to just below the control's 18 pixels.
    EXPECT_EQ(drop->GetX(), 35);
    EXPECT_EQ(drop->GetY(), 6 + 40 + 18);
    EXPECT_EQ(ownerSet, combo2);

    // The choice comes back from window 26.
    parent.msgs.clear();
    // Sent by hand, as the window is a probe and has no list to click.
    combo2->SendMsg(nullptr, UM_COMBOBOX_SELECTED, 0, 0, 0, 0);
    EXPECT_EQ(combo2->m_isOpen, 0);
    EXPECT_EQ(combo2->m_text->GetText(), "one");
    EXPECT_EQ(combo2->m_curItem, 0);
    // Closing here sends no UM_REFRESHITEM, unlike in UIComboBoxDefWnd.
    ASSERT_EQ(Msgs(parent), std::vector<int>{UM_COMBOBOX_SELECTED});
    EXPECT_EQ(parent.msgs[0].sender, combo2);

    // Toggling from open closes window 26.
    combo2->SendMsg(nullptr, UM_COMMAND, kComboDropButtonId, 0, 0, 0);
    ASSERT_NE(g_windowMgr.GetWindow(WID_COMBOBOXWND), nullptr);
    combo2->SendMsg(nullptr, UM_COMMAND, kComboDropButtonId, 0, 0, 0);
    EXPECT_EQ(g_windowMgr.GetWindow(WID_COMBOBOXWND), nullptr);

    // The flag is set directly to test a cancelled choice without opening window 26 again.
    combo2->m_isOpen = 1;
    parent.msgs.clear();
    combo2->SendMsg(nullptr, UM_COMBOBOX_SELECTED, -1, 0, 0, 0);
    EXPECT_EQ(combo2->m_isOpen, 0) << "a cancelled choice only closes";
    EXPECT_TRUE(parent.msgs.empty());
    EXPECT_EQ(combo2->m_curItem, 0);
    combo2->SendMsg(nullptr, UM_COMBOBOX_SELECTED, 5, 0, 0, 0);
    EXPECT_EQ(combo2->m_text->GetText(), "one") << "no line 5: the text stays";
    EXPECT_EQ(combo2->m_curItem, 5);
    combo2->ClearItems();
    // Clearing also resets the index, which was 5.
    EXPECT_EQ(combo2->m_curItem, 0);
    EXPECT_TRUE(combo2->m_items.empty());
}

}  // namespace
