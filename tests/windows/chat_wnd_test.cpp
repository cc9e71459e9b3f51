// The main chat window: lines routed to the tabs by kind, the line-count cycle, the
// record limit of the add button, the last tab kept, and the typed line sent.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "app/msg_str.h"
#include "session/session.h"
#include "tests/app/file/game_folder.h"
#include "tests/support/box_recorder.h"
#include "tests/support/restore_guard.h"
#include "tests/ui/controls/control_fixture.h"
#include "tests/ui/ui_test_support.h"
#include "ui/controls/chat_history.h"
#include "ui/controls/edit_ctrl.h"
#include "windows/chat/chat_sub_wnd.h"
#include "windows/chat/chat_wnd.h"
#include "windows/common/menu_wnd.h"
#include "ui/controls/combo_box.h"
#include "ui/controls/control_links.h"
#include "ui/controls/list_box.h"
#include "ui/controls/tab_ctrl.h"
#include "ui/window_factory.h"
#include "ui/window_mgr.h"

namespace {

// Makes a tab record that takes the given kinds of line. The options are flags indexed by kind:
// Tab("Party", {3}) sets options[3] to 1 and leaves the others at their defaults. The range is not
// checked here, so each kind must be a valid index.
SubChatWndEntry Tab(const std::string& name, std::initializer_list<int> kinds) {
    SubChatWndEntry e;
    e.name = name;
    for (int k : kinds) e.options[static_cast<size_t>(k)] = 1;
    return e;
}

// Builds the main chat window by hand with two tabs, "All" for kind 1 and "Party" for kind 3.
// Lines enter through Add, and Lines counts what each tab's history box holds. The tab records
// live in g_session, so the tests check both the window and the session after a tab is closed,
// renamed or moved.
class ChatWndTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_restore.Save(g_session.m_chatTabInfos, g_session.m_subChatWndInfos, g_windowMgr.m_chatMode,
                       g_windowMgr.m_bCanSetChatMode, g_windowMgr.m_chatText, g_windowMgr.m_focusEdit,
                       GetUIWindowSeam());
        // The records are in place before the window is created, so it starts with two history
        // boxes, box 0 for "All" and box 1 for "Party".
        g_session.m_chatTabInfos = {{0, Tab("All", {1})}, {1, Tab("Party", {3})}};
        g_session.m_subChatWndInfos.clear();
        g_session.SetPlayerName("Me");
        // The tests compare against MsgStr by number, so the message texts must be loaded first.
        LoadMsgStrings();
        chat = new UINewChatWnd();
        chat->Create(600, 98);
    }
    void TearDown() override {
        g_session.m_chatTabInfos.clear();
        // The window is deleted without the manager, so the focus must not go on pointing to one
        // of its edits.
        g_windowMgr.m_focusEdit = nullptr;
        delete chat;  // writes the layout file; without a game folder it is skipped
        g_session.SetPlayerName("");
    }
    size_t Lines(int tab) const { return chat->m_boxes[static_cast<size_t>(tab)]->m_entryTexts.size(); }
    // Colour and kind both matter for the routing: a line of colour 255 reaches tabs that do not
    // want its kind.
    void Add(const char* text, uint32_t colour, int kind) {
        chat->SendMsg(nullptr, UM_ADDCHAT, reinterpret_cast<intptr_t>(text), colour, kind, 0);
    }

    tol::test::ScreenSize screen{800, 600};
    tol::test::BoxRecorder boxes;
    UINewChatWnd* chat = nullptr;
    tol::test::RestoreGuard m_restore;
};

TEST_F(ChatWndTest, LinesGoToTheTabsWhoseKindIsSet) {
    Add("Bob : hi", 0xFFFFFF, 1);
    Add("Pal : go", 0xFFFFFF, 3);
    EXPECT_EQ(Lines(0), 1u);
    EXPECT_EQ(Lines(1), 1u);
    // A kind no tab wants reaches none; kind 20 and a red notice reach all.
    Add("item", 0xFFFFFF, 5);
    Add("notice", 0xFFFFFF, 20);
    // Neither tab has kind 0 set, so it is the colour 255 that carries this line to both.
    Add("refused", 255, 0);
    // Each tab has its one routed line and the two that reach all, which makes three. The "item"
    // line of kind 5 is in neither.
    EXPECT_EQ(Lines(0), 3u);
    EXPECT_EQ(Lines(1), 3u);
    // A party line names its speaker, the player's own names nobody.
    EXPECT_EQ(chat->m_boxes[1]->m_entryNames[0], "Pal");
    // The player's own line still lands in the party tab; just its name stays empty.
    Add("Me : mine", 0xFFFFFF, 3);
    EXPECT_EQ(chat->m_boxes[1]->m_entryNames.back(), "");
}

// The input row's three buttons stand in the row in chat mode, wherever a new line
// count puts the row, and leave with the edits when the chat mode is off.
TEST_F(ChatWndTest, TheInputRowButtonsFollowTheRowAndTheChatMode) {
    g_windowMgr.m_chatMode = 1;
    for (int lines : {1, 4, 0}) {
        SCOPED_TRACE(lines);
        chat->SetLineCount(lines);
        // Worked out again for each line count, because the count changes the window's height and
        // the row stands at its bottom.
        const int row = chat->GetHeight() - UINewChatWnd::kInputRowHeight;
        const int places[3][2] = {{97, row + 3}, {586, row + 7}, {572, row + 7}};
        for (size_t i = 0; i < 3; ++i) {
            ASSERT_NE(chat->m_modeButtons[i], nullptr);
            EXPECT_EQ(chat->m_modeButtons[i]->GetX(), places[i][0]) << i;
            EXPECT_EQ(chat->m_modeButtons[i]->GetY(), places[i][1]) << i;
        }
        EXPECT_EQ(chat->m_messageEdit->GetY(), row + 4);
    }
    g_windowMgr.m_chatMode = 0;
    // Changing m_chatMode does not move the controls by itself. This call applies it, and the
    // buttons are parked at -100, -100 rather than deleted.
    chat->ApplyChatMode();
    for (UIWindow* b : chat->m_modeButtons) {
        EXPECT_EQ(b->GetX(), -100);
        EXPECT_EQ(b->GetY(), -100);
    }
}

// The button adds three lines at a time from 1 to 13 and then folds back to 0. GetState gives the
// current line count.
TEST_F(ChatWndTest, TheLineCountCycles) {
    std::vector<int> seen;
    chat->SetLineCount(0);
    for (int i = 0; i < 6; ++i) {
        chat->SendMsg(nullptr, UM_COMMAND, 153, 0, 0, 0);
        seen.push_back(chat->GetState());
    }
    EXPECT_EQ(seen, (std::vector<int>{1, 4, 7, 10, 13, 0}));
}

TEST_F(ChatWndTest, TheAddButtonRefusesAnEleventhRecordAndTheLastTabStays) {
    std::vector<std::string> refusals;
    // The refusal is caught as text and no box is opened. The guard saved the window seam in
    // SetUp, so the replacement ends with the test.
    GetUIWindowSeam().newMessageBox = [&refusals](const char* text, int, int, int, const char*) -> UIWindow* {
        refusals.push_back(text ? text : "");
        return nullptr;
    };
    // Tabs and sub-chat windows count together: two tabs and the eight records added here make
    // ten, so the next one is refused.
    for (int i = 2; i < 10; ++i) g_session.m_subChatWndInfos[i - 2] = Tab("W", {});
    chat->SendMsg(nullptr, UM_COMMAND, 315, 0, 0, 0);
    ASSERT_EQ(refusals.size(), 1u);
    EXPECT_EQ(refusals[0], MsgStr(1578));
    g_session.m_subChatWndInfos.clear();

    // Closes the current tab, "All". "Party" then moves from index 1 to 0, as the keys stay
    // without gaps. The second close finds a single tab and changes nothing.
    chat->SendMsg(nullptr, UM_COMMAND, 143, 0, 0, 0);
    EXPECT_EQ(g_session.m_chatTabInfos.size(), 1u);
    EXPECT_EQ(g_session.m_chatTabInfos.at(0).name, "Party");
    chat->SendMsg(nullptr, UM_COMMAND, 143, 0, 0, 0);
    EXPECT_EQ(g_session.m_chatTabInfos.size(), 1u);
}

TEST_F(ChatWndTest, ATypedLineToAWhisperNameBecomesTheLineToSend) {
    // With the chat mode off the edits leave the input row, so it is switched on before anything
    // is typed.
    g_windowMgr.m_chatMode = 1;
    chat->m_whisperEdit->SetText("Ann");
    chat->m_messageEdit->SetText("psst");
    chat->SendMsg(nullptr, UM_COMMAND, ID_OK, 0, 0, 0);
    EXPECT_EQ(g_windowMgr.m_chatText, "psst");
    EXPECT_TRUE(chat->m_messageEdit->GetText().empty());
}

// The input row's drop-downs, and tabs that leave the window and come back.
class ChatWndListsTest : public ChatWndTest {
protected:
    void SetUp() override {
        // The base goes first: it creates the window, and its guard saves the window seam before
        // the factory is replaced below. The second guard does not hold that seam.
        ChatWndTest::SetUp();
        m_more.Save(g_windowMgr.m_pendingChat, g_windowMgr.m_subChatMap, g_session.m_canDragWnd, g_chatRange);
        GetUIWindowSeam().newWindow = [](int id) -> UIWindow* {
            if (id == WID_COMBOBOXWND) return new UIComboBoxWnd();
            if (id == WID_SUBCHATWNDST) return new UISubChatHisWnd();
            return nullptr;
        };
        // The factory is given just the window id, so a sub-chat window learns its number through
        // this separate call.
        GetUIWindowSeam().setSubChatIndex = [](UIWindow* w, int index) {
            if (auto* sub = dynamic_cast<UISubChatHisWnd*>(w)) sub->SetIndex(index);
        };
        g_windowMgr.m_pendingChat.clear();
        g_windowMgr.m_subChatMap.clear();
    }
    void TearDown() override {
        g_windowMgr.DeleteWindow(WID_COMBOBOXWND);
        // Walks over a copy of the map, because DeleteSubChatWnd changes the real one and would
        // upset the loop.
        for (auto& [index, window] : std::map<int, UIWindow*>(g_windowMgr.m_subChatMap))
            g_windowMgr.DeleteSubChatWnd(index);
        g_session.m_subChatWndInfos.clear();
        g_windowMgr.RemoveAllWindows();
        // The base goes last, since it deletes the chat window.
        ChatWndTest::TearDown();
    }
    // Gives null when no drop-down is open, which the tests use to check that none was made.
    static UIComboBoxWnd* DropDown() { return dynamic_cast<UIComboBoxWnd*>(g_windowMgr.GetWindow(WID_COMBOBOXWND)); }

    tol::test::RestoreGuard m_more;
};

TEST_F(ChatWndListsTest, TheWhisperNamesDropDownOverTheInputRow) {
    // With no whisper names remembered there is nothing to list, so the player gets a chat line
    // with message 192 instead.
    chat->SendMsg(nullptr, UM_COMMAND, 166, 0, 0, 0);
    EXPECT_EQ(DropDown(), nullptr);
    ASSERT_FALSE(g_windowMgr.m_pendingChat.empty());
    EXPECT_EQ(g_windowMgr.m_pendingChat.back().text, MsgStr(192));

    chat->m_whisperEdit->m_history = {"Ann", "Bob"};
    chat->m_whisperEdit->m_historyPos = 1;
    chat->Move(10, 400);
    chat->SendMsg(nullptr, UM_COMMAND, 166, 0, 0, 0);
    UIComboBoxWnd* list = DropDown();
    ASSERT_NE(list, nullptr);
    ASSERT_NE(list->m_list, nullptr);
    // An empty line is added behind the names, so that the player can also choose nobody.
    EXPECT_EQ(list->m_list->m_items, (std::vector<std::string>{"Ann", "Bob", ""}));
    // The list opens on the entry the edit's history stands at, here 1 for "Bob".
    EXPECT_EQ(list->m_list->m_curItem, 1);
    EXPECT_EQ(list->GetWidth(), 112);
    EXPECT_EQ(list->GetHeight(), 80);
    EXPECT_EQ(list->GetX(), 11);
    // The list opens upwards: its bottom edge meets the top of the input row, counted from the
    // window's top at 400.
    EXPECT_EQ(list->GetY() + list->GetHeight(), 400 + chat->GetHeight() - UINewChatWnd::kInputRowHeight);

    chat->SendMsg(nullptr, UM_COMBOBOX_SELECTED, 0, 0, 0, 0);
    EXPECT_EQ(chat->m_whisperEdit->GetText(), "Ann");
    chat->SendMsg(nullptr, UM_COMBOBOX_SELECTED, 2, 0, 0, 0);  // the empty last line
    EXPECT_EQ(chat->m_whisperEdit->GetText(), "");
    // The empty line's position is one past the last name: 2 after "Ann" and "Bob".
    EXPECT_EQ(chat->m_whisperEdit->m_historyPos, 2);
}

TEST_F(ChatWndListsTest, TheRangeDropDownSetsWhereLinesGo) {
    chat->SendMsg(nullptr, UM_COMMAND, 179, 0, 0, 0);
    UIComboBoxWnd* list = DropDown();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->m_list->m_items, (std::vector<std::string>{MsgStr(85), MsgStr(86), MsgStr(437)}));
    EXPECT_EQ(list->GetHeight(), 48);
    chat->SendMsg(nullptr, UM_COMBOBOX_SELECTED, 2, 0, 0, 0);
    EXPECT_EQ(g_chatRange, 2);
    // A later whisper list answers in its own mode.
    chat->m_whisperEdit->m_history = {"Ann"};
    // UM_COMBOBOX_SELECTED carries just an index, so the window must remember which list it opened
    // last. Were the range list still remembered, the choice of 0 below would change g_chatRange
    // from 2 to 0.
    chat->SendMsg(nullptr, UM_COMMAND, 166, 0, 0, 0);
    chat->SendMsg(nullptr, UM_COMBOBOX_SELECTED, 0, 0, 0, 0);
    EXPECT_EQ(g_chatRange, 2);
    EXPECT_EQ(chat->m_whisperEdit->GetText(), "Ann");
}

TEST_F(ChatWndListsTest, ATabLeavesAsAWindowWithItsLinesAndComesBack) {
    Add("Pal : one", 0xFFFFFF, 3);
    chat->m_curTab = 1;
    // While dragging is not allowed, the command to detach the tab is ignored and both tabs stay.
    g_session.m_canDragWnd = false;
    chat->SendMsg(nullptr, UM_COMMAND, 299, 0, 0, 0);
    EXPECT_EQ(g_session.m_chatTabInfos.size(), 2u);

    g_session.m_canDragWnd = true;
    chat->SendMsg(nullptr, UM_COMMAND, 299, 0, 0, 0);
    ASSERT_EQ(g_session.m_chatTabInfos.size(), 1u);
    ASSERT_EQ(g_session.m_subChatWndInfos.size(), 1u);
    EXPECT_EQ(g_session.m_subChatWndInfos.at(0).name, "Party");
    EXPECT_EQ(chat->m_boxes.size(), 1u);
    // The detached tab was the current one, so the choice falls back to the tab that is left.
    EXPECT_EQ(chat->m_curTab, 0);
    auto* sub = dynamic_cast<UISubChatHisWnd*>(g_windowMgr.m_subChatMap.at(0));
    ASSERT_NE(sub, nullptr);
    ASSERT_NE(sub->m_history, nullptr);
    // The line added before detaching moves with the tab into the window's own history.
    EXPECT_EQ(sub->m_history->m_entryTexts.size(), 1u);
    // The last tab never leaves.
    chat->SendMsg(nullptr, UM_COMMAND, 299, 0, 0, 0);
    EXPECT_EQ(g_session.m_chatTabInfos.size(), 1u);

    // The sender tells the chat window which sub-chat window is docking. Its record and its map
    // entry go, so `sub` must not be used after this call.
    chat->SendMsg(sub, 118, 0, 0, 0, 0);
    ASSERT_EQ(g_session.m_chatTabInfos.size(), 2u);
    EXPECT_EQ(g_session.m_chatTabInfos.at(1).name, "Party");
    EXPECT_TRUE(g_session.m_subChatWndInfos.empty());
    EXPECT_TRUE(g_windowMgr.m_subChatMap.empty());
    ASSERT_EQ(chat->m_boxes.size(), 2u);
    EXPECT_EQ(chat->m_boxes[1]->m_entryTexts.size(), 1u);
    // The returning tab is put at the end, with its line, and becomes the current one.
    EXPECT_EQ(chat->m_curTab, 1);
}

TEST_F(ChatWndListsTest, ARenamedTabKeepsItsNewName) {
    chat->m_curTab = 1;
    // The first value is the new caption and the second the tab's index. The null caption sent
    // further down must leave both names as they are.
    chat->SendMsg(chat->m_tabs, UM_TABCAPTIONCHANGED, reinterpret_cast<intptr_t>("Trade"), 1, 0, 0);
    EXPECT_EQ(g_session.m_chatTabInfos.at(1).name, "Trade");
    // A redraw request names nothing.
    chat->SendMsg(chat->m_tabs, UM_TABCAPTIONCHANGED, 0, 0, 0, 0);
    EXPECT_EQ(g_session.m_chatTabInfos.at(1).name, "Trade");
    EXPECT_EQ(g_session.m_chatTabInfos.at(0).name, "All");
}

TEST_F(ChatWndListsTest, TheLockIconAllowsDraggingTabsOnlyWithLinesShown) {
    g_session.m_canDragWnd = false;
    chat->SetLineCount(1);
    chat->OnLBtnDown(chat->m_lockX + 4, 5);
    EXPECT_TRUE(g_session.m_canDragWnd);
    chat->OnLBtnDown(chat->m_lockX + 4, 15);  // below the icon
    EXPECT_TRUE(g_session.m_canDragWnd);
    chat->OnLBtnDown(chat->m_lockX + 4, 5);
    EXPECT_FALSE(g_session.m_canDragWnd);
    // Dragging is off at this point, so a click that still worked with no lines shown would turn
    // it on.
    chat->SetLineCount(0);
    chat->OnLBtnDown(chat->m_lockX + 4, 5);
    EXPECT_FALSE(g_session.m_canDragWnd);
}

TEST_F(ChatWndTest, TheStripUnderTheTabsSetsTheLineCount) {
    chat->SetLineCount(1);
    struct Case {
        // The first 16 + 56 pixels give one line and each further 14 give one more: 16 + 56 + 14
        // gives 2. Twenty more would make 21 and are held at 15. One pixel below the first
        // threshold already gives 0.
        int height, lines;
    } cases[] = {{16 + 56, 1}, {16 + 56 + 14, 2}, {16 + 56 + 14 * 20, 15}, {16 + 55, 0}, {16 + 40, 0}};
    for (const Case& c : cases) {
        chat->SendMsg(nullptr, UM_RESIZE, 2, 600, c.height, 0);
        EXPECT_EQ(chat->GetState(), c.lines) << c.height;
    }
    // Other handles and a folded window change nothing.
    chat->SendMsg(nullptr, UM_RESIZE, 0, 600, 200, 0);
    EXPECT_EQ(chat->GetState(), 0);
    chat->SetExpanded(false);
    chat->SendMsg(nullptr, UM_RESIZE, 2, 600, 200, 0);
    EXPECT_EQ(chat->GetState(), 0);
}

// A history box that draws on its own has the window clear its place first, so the
// lines it showed before do not stay under its transparent ground; the tab control's
// drawings clear nothing.
TEST_F(ChatWndTest, AHistoryBoxDrawingClearsItsPlaceOnTheWindow) {
    chat->SetLineCount(4);
    UIChatHisBox* box = chat->m_boxes[0];
    // Controls that are not shown may be parked at negative coordinates; the pixel checks need a
    // box that lies on the window.
    ASSERT_GE(box->GetY(), 0);
    const int x = box->GetX() + 5, y = box->GetY() + 5;
    // Fills the window with a marker colour, so that a cleared place can be told from one left
    // alone.
    chat->ClearDC(0xFF123456);
    chat->SendMsg(chat->m_tabs, UM_TABCAPTIONCHANGED, 0, 0, 0, 0);
    EXPECT_EQ(tol::test::PixelAt(*chat, x, y), tol::test::Stored(0xFF123456));
    chat->SendMsg(box, UM_TABCAPTIONCHANGED, 0, 0, 0, 0);
    EXPECT_EQ(tol::test::PixelAt(*chat, x, y), tol::test::Stored(0xFFFF00FF));
    // One pixel above the box keeps the marker, so the clearing stays inside the box.
    EXPECT_EQ(tol::test::PixelAt(*chat, x, box->GetY() - 1), tol::test::Stored(0xFF123456)) << "above the box";
}

// The tab captions stand on the window's dark tab boxes: light, never the black that
// vanished there.
TEST_F(ChatWndTest, TheTabCaptionsAreLightOnTheirDarkBoxes) {
    EXPECT_EQ(chat->m_tabs->m_selectedTextColor, 0xFFFFFFu);
    EXPECT_EQ(chat->m_tabs->m_textColor, 0xC8C8C8u);
}

}  // namespace

namespace {

// An added tab with no room beside the others opens as a sub-chat window at the
// default place of its index.
TEST_F(ChatWndListsTest, AnAddedTabWithoutRoomOpensAtTheDefaultPlace) {
    ASSERT_EQ(chat->m_boxes.size(), 2u);
    // Makes the tabs count as so wide that a third does not fit: three at 255 would need 765 of
    // the window's 600 pixels.
    chat->m_avgTabWidth = 255;
    chat->SendMsg(nullptr, UM_COMMAND, 315, 0, 0, 0);
    ASSERT_EQ(g_session.m_subChatWndInfos.size(), 1u);
    EXPECT_EQ(g_session.m_subChatWndInfos.at(0).name, "NewTab_3");
    UIWindow* sub = g_windowMgr.m_subChatMap.at(0);
    ASSERT_NE(sub, nullptr);
    EXPECT_EQ(sub->GetX(), 100);
    EXPECT_EQ(sub->GetY(), 100);
}

// The log of every tab, then of every sub-chat window; a second save of the same name
// takes the next free counter.
TEST_F(ChatWndListsTest, TheLogsOfTheTabsAndTheSubChatWindowsAreSavedBesideTheOldOnes) {
    // Declared in the test, because the fixture has no game folder. It is gone before TearDown
    // deletes the chat window, which then skips its layout file.
    tol::test::GameFolder game;
    Add("Pal : one", 0xFFFFFF, 3);
    Add("Pal : two", 0xFFFFFF, 1);
    g_session.m_canDragWnd = true;
    chat->m_curTab = 1;
    // Detaches "Party", so that its log must come from the sub-chat window and not from a tab.
    chat->SendMsg(nullptr, UM_COMMAND, 299, 0, 0, 0);
    ASSERT_EQ(g_session.m_subChatWndInfos.size(), 1u);
    chat->SaveChatLog();
    chat->SaveChatLog();
    for (const char* file :
         {"Chat/Chat_All.txt", "Chat/Chat_Party.txt", "Chat/Chat_All_001.txt", "Chat/Chat_Party_001.txt"})
        EXPECT_TRUE(std::filesystem::exists(game.host(file))) << file;
    // Each name has its own counter: two saves give the plain name and _001, and the logs of other
    // tabs do not push it further.
    EXPECT_FALSE(std::filesystem::exists(game.host("Chat/Chat_All_002.txt")));
}

}  // namespace
