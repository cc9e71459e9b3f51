// The notice confirmation, the tip of the day with its tip store, the patch notice,
// the login window, the slot previews' names, the banned-word filter and the deferred
// freeing of windows closed under a running handler.
#include <gtest/gtest.h>

#include <fstream>

#include "app/globals.h"
#include "app/msg_str.h"
#include "platform/os/registry.h"
#include "session/manner_filter.h"
#include "session/session.h"
#include "session/tip_of_the_day.h"
#include "tests/app/file/game_folder.h"
#include "tests/windows/login_window_support.h"
#include "ui/controls/button.h"
#include "ui/controls/edit_ctrl.h"
#include "windows/login/login_wnd.h"
#include "windows/common/login_wnd_common.h"
#include "windows/login/notice_confirm_wnd.h"
#include "windows/login/notice_wnd.h"
#include "windows/login/sel_char_userver_wnd.h"
#include "ui/window_factory.h"

namespace {

using tol::test::LoginTestMode;
using tol::test::LoginWindowTest;
using tol::test::MakeRecord;
using tol::test::ProbeWindow;

// Drives the login, notice and tip dialogs by messages inside InMode and checks what they posted
// to the mode, wrote to files or the registry, or queued for deletion. The tip parser, the notice
// paging and the word filter are also called directly, without a window. The Dialogs fixture adds
// a game folder to LoginWindowTest and resets the shared tip store around each test, because
// loaded tips would otherwise stay for the next one. The tests at the end use LoginWindowTest
// alone, for a window closed while its own handler runs and for drawing the login windows.
std::vector<TipLines> Parse(const std::string& text) {
    return ParseTipsOfTheDay(reinterpret_cast<const uint8_t*>(text.data()), text.size());
}

TEST(TipsOfTheDay, TipsEndAtTheirMarks) {
    const std::vector<TipLines> tips = Parse("first a\nfirst b\n#\nsecond a\nsecond b\n#\n");
    ASSERT_EQ(tips.size(), 2u);
    // The newline before the mark ends \"first b\" and opens an empty line, which stays in the
    // tip. The newline after the mark belongs to neither tip, so the second one starts with its
    // text.
    EXPECT_EQ(tips[0], (TipLines{"first a", "first b", ""}));
    EXPECT_EQ(tips[1], (TipLines{"second a", "second b", ""}));
    // The last line may stand before its mark; text after the last mark is dropped,
    // a carriage return stays in its line.
    EXPECT_EQ(Parse("one\r\ntwo#tail"), (std::vector<TipLines>{{"one\r", "two"}}));
    EXPECT_TRUE(Parse("no mark at all\n").empty());
    // A null pointer gives no tips whatever size comes with it.
    EXPECT_TRUE(ParseTipsOfTheDay(nullptr, 5).empty());
}

class Dialogs : public LoginWindowTest {
protected:
    void SetUp() override {
        LoginWindowTest::SetUp();
        m_restore.Save(g_showTipsAtStartup);
        g_tipOfTheDay.Reset();
    }
    void TearDown() override {
        g_tipOfTheDay.Reset();
        LoginWindowTest::TearDown();
    }
    // Reads in binary so that single bytes such as 0x0B and 0xFF come back unchanged. A file that
    // cannot be opened reads as an empty string.
    std::string ReadFile(const std::string& rel) const {
        std::ifstream in(folder.host(rel), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    tol::test::GameFolder folder;
};

TEST_F(Dialogs, NoticeConfirmationPostsItsMessageOrQuits) {
    InMode([&](LoginTestMode& mode) {
        auto* first = Make<UINoticeConfirmWnd>(WID_NOTICECONFIRMWND);
        auto* second = Make<UINoticeConfirmWnd>(WID_NOTICECONFIRMWND);
        ASSERT_NE(first, nullptr);
        EXPECT_NE(first, second);
        // The y place scales with the screen height: 300 of 480 becomes 375 of 600.
        EXPECT_EQ(first->m_y, 300 * 600 / 480);
        EXPECT_EQ(first->m_okMsg, MM_GOTO_LOGIN);
        // UM_INIT replaces the message that OK or Enter will post, for this window only. Answering
        // posts that message but does not queue the window for deletion.
        first->SendMsg(nullptr, UM_INIT, MM_GOTO_ACCOUNTLIST, 0, 0, 0);
        first->SendMsg(nullptr, UM_ENTER, 0, 0, 0, 0);
        second->SendMsg(nullptr, UM_COMMAND, ID_CANCEL, 0, 0, 0);
        EXPECT_EQ(mode.Posted(), (std::vector<int>{MM_GOTO_ACCOUNTLIST, MM_QUIT}));
        EXPECT_FALSE(Queued(first));
    });
}

TEST_F(Dialogs, TipWindowStepsThroughTheTipsAndRemembersItsSwitch) {
    g_serviceType = ServiceType::Korea;
    folder.write("tipOfTheday.txt", "tip one\n#\ntip two\n#\ntip three\n#\n");
    g_showTipsAtStartup = 1;
    InMode([&](LoginTestMode&) {
        auto* w = Make<UITipOfTheDayWnd>(WID_TIPOFTHEDAYWND);
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(g_windowMgr.MakeWindow(WID_TIPOFTHEDAYWND), w);
        EXPECT_EQ(g_tipOfTheDay.GetCount(), 3);
        // The first tip shown is not fixed, so the test takes the index from the window and
        // compares the text with that tip.
        const int start = w->m_tipIndex;
        ASSERT_GE(w->GetShownLines().size(), 2u);
        EXPECT_EQ(w->GetShownLines()[0], MsgStr(175));
        EXPECT_EQ(w->GetShownLines()[1], g_tipOfTheDay.GetTip(start)[0]);
        // Index 2 is the last of three tips, so the next step has to wrap round to 0.
        w->m_tipIndex = 2;
        w->SendMsg(nullptr, UM_COMMAND, UITipOfTheDayWnd::ID_NEXT, 0, 0, 0);
        EXPECT_EQ(w->m_tipIndex, 0);
        EXPECT_EQ(w->GetShownLines()[1], "tip one");
        // Enter shows the previous tip: before the first, the last.
        w->SendMsg(nullptr, UM_ENTER, 0, 0, 0, 0);
        EXPECT_EQ(w->m_tipIndex, 2);
        EXPECT_EQ(w->GetShownLines()[1], "tip three");

        EXPECT_EQ(w->m_checkBox->m_state, 1);
        // The switch is stored as soon as it changes, both in the global and in the registry,
        // without waiting for the window to close.
        w->m_checkBox->SetCheck(0);
        EXPECT_EQ(g_showTipsAtStartup, 0u);
        tol::os::RegKey key;
        // Starts at 9, so that a query that writes nothing cannot pass for the expected 0.
        uint32_t value = 9;
        ASSERT_TRUE(key.Open(tol::os::Hive::LocalMachine, g_regPath));
        EXPECT_TRUE(key.QueryDword("SHOWTIPSATSTARTUP", value));
        EXPECT_EQ(value, 0u);
        w->SendMsg(nullptr, UM_COMMAND, ID_SYS_CLOSE, 0, 0, 0);
        EXPECT_EQ(g_windowMgr.GetWindow(WID_TIPOFTHEDAYWND), nullptr);
    });
    // Without a tip file the window shows nothing and its buttons do nothing.
    g_tipOfTheDay.Reset();
    // The tip file written above is still in the folder but is not used for this service. The
    // store counts as loaded even with no tips, and an index past the end gives an empty tip.
    g_serviceType = ServiceType::China;
    InMode([&](LoginTestMode&) {
        auto* w = Make<UITipOfTheDayWnd>(WID_TIPOFTHEDAYWND);
        EXPECT_TRUE(g_tipOfTheDay.IsLoaded());
        EXPECT_TRUE(w->GetShownLines().empty());
        w->SendMsg(nullptr, UM_COMMAND, UITipOfTheDayWnd::ID_NEXT, 0, 0, 0);
        EXPECT_EQ(w->m_tipIndex, 0);
        EXPECT_TRUE(g_tipOfTheDay.GetTip(5).empty());
    });
}

std::string NumberedLines(int n, const std::string& prefix = "line ") {
    std::string text;
    for (int i = 0; i < n; ++i) text += prefix + std::to_string(i) + "\r\n";
    return text;
}

TEST_F(Dialogs, NoticeStartsOneScreenFurtherEachTimeUntilRead) {
    folder.write("notice_patch.txt", NumberedLines(30));
    InMode([&](LoginTestMode&) {
        auto* w = Make<UINoticeWnd>(WID_NOTICEWND);
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->m_w, 600);
        EXPECT_EQ(w->GetShownLine(0), "line 0");
        EXPECT_EQ(w->GetShownLine(18), "line 18");
        EXPECT_FALSE(Queued(w));
        EXPECT_EQ(w->SendMsg(nullptr, UM_SCROLL, 100, 0, 0, 0), 11);
        EXPECT_EQ(w->SendMsg(nullptr, UM_PAGEUP, 0, 0, 0, 0), -1);
        EXPECT_EQ(w->SendMsg(nullptr, UM_SCROLL, -50, 0, 0, 0), -10);
        // The notice has a single page, so the button leaves the page at 0.
        w->SendMsg(nullptr, UM_COMMAND, UINoticeWnd::ID_NEXT, 0, 0, 0);
        EXPECT_EQ(w->m_curPage, 0);
        w->SendMsg(nullptr, UM_ENTER, 0, 0, 0, 0);
        EXPECT_TRUE(Queued(w));
    });
    // The file holds one byte, the top line for the next time. One screen on from 0 would be 19,
    // but the last possible start is 30 - 19 = 11, which is 0x0B.
    EXPECT_EQ(ReadFile("notice_read.txt"), std::string(1, '\x0B'));
    InMode([&](LoginTestMode&) {
        auto* w = Make<UINoticeWnd>(WID_NOTICEWND);
        EXPECT_EQ(w->m_topLine, 11);
        EXPECT_EQ(w->GetShownLine(0), "line 11");
        w->SendMsg(nullptr, UM_COMMAND, ID_OK, 0, 0, 0);
    });
    // The second showing already reached the end, so the byte becomes 255 for a notice that has
    // been read. The window made next queues itself for deletion at once.
    EXPECT_EQ(ReadFile("notice_read.txt"), std::string(1, '\xFF'));
    InMode([&](LoginTestMode&) { EXPECT_TRUE(Queued(g_windowMgr.MakeWindow(WID_NOTICEWND))); });
    // A change shows the notice from its start again.
    folder.write("notice_patch.txt", NumberedLines(30, "new "));
    InMode([&](LoginTestMode&) {
        auto* w = Make<UINoticeWnd>(WID_NOTICEWND);
        EXPECT_FALSE(Queued(w));
        EXPECT_EQ(w->GetShownLine(0), "new 0");
    });
}

TEST_F(Dialogs, NoticePagesAndAMissingNotice) {
    const NoticePages p = SplitNoticePages("a\nb\n^\nc\nd\n");
    EXPECT_EQ(p.pageCount, 1);
    EXPECT_EQ(p.starts[0], 0);
    EXPECT_EQ(p.ends[0], 1);
    EXPECT_EQ(p.starts[1], 3);
    EXPECT_EQ(p.ends[1], 5);
    std::string marks;
    for (int i = 0; i < 12; ++i) marks += "x\n^\n";
    // Twelve marks are in the text, but the count stops at 9.
    EXPECT_EQ(SplitNoticePages(marks).pageCount, 9);
    EXPECT_TRUE(NoticeChanged("abc", ""));
    // More text at the end of the second argument alone does not count as a change.
    EXPECT_FALSE(NoticeChanged("a\r\nb", "a\r\nb and more"));
    EXPECT_TRUE(NoticeChanged("a\nc", "a\nb"));
    EXPECT_EQ(NoticeReadPosition(1, 0, 40), 255);
    EXPECT_EQ(NoticeReadPosition(0, 0, 60), 19);

    InMode([&](LoginTestMode&) {
        auto* w = Make<UINoticeWnd>(WID_NOTICEWND);
        EXPECT_TRUE(Queued(w));
        w->SendMsg(nullptr, UM_COMMAND, UINoticeWnd::ID_BACK, 0, 0, 0);
        EXPECT_EQ(w->m_curPage, 0);
    });
    // With no notice to show, the window closes itself and writes a text of its own, the same
    // bytes into the notice and into the copy it is checked against.
    EXPECT_EQ(ReadFile("notice_patch.txt"), "\xB0\xF8\xC1\xF6\xBB\xE7\xC7\xD7\xC6\xC4\xC0\xCF\xBE\xF8\xC0\xBD");
    EXPECT_EQ(ReadFile("notice_check.txt"), ReadFile("notice_patch.txt"));
}

TEST_F(Dialogs, LoginWindowHandsOnTheCredentialsAndRemembersTheId) {
    InMode([&](LoginTestMode& mode) {
        auto* w = Make<UILoginWnd>(WID_LOGINWND);
        ASSERT_NE(w, nullptr);
        // The focus depends on what is still to be typed: the id at first, but the password once a
        // remembered id has been filled in.
        EXPECT_EQ(g_windowMgr.GetFocusEdit(), w->m_userIdEdit);
        EXPECT_EQ(w->m_passwordEdit->m_maskchar, '*');
        w->m_userIdEdit->SetText("abc");
        w->m_passwordEdit->SetText("secret");
        // An id of three characters is refused with a box and nothing is posted; the four of
        // \"abcd\" are accepted below.
        w->SendMsg(nullptr, UM_ENTER, 0, 0, 0, 0);
        EXPECT_EQ(boxes, std::vector<std::string>{MsgStr(18)});
        EXPECT_TRUE(mode.msgs.empty());

        w->m_saveIdBox->SetCheck(1);
        w->m_userIdEdit->SetText("abcd");
        w->m_passwordEdit->SetText("pass");
        w->SendMsg(nullptr, UM_COMMAND, UILoginWnd::ID_CONNECT, 0, 0, 0);
        // The order matters: the password and the id must have reached the mode before the request
        // that uses them.
        EXPECT_EQ(mode.Posted(), (std::vector<int>{MM_SETPASSWORD, MM_SETUSERID, MM_REQ_LOGIN}));
        EXPECT_EQ(mode.texts, (std::vector<std::string>{"pass", "abcd"}));
        EXPECT_TRUE(w->m_passwordEdit->GetText().empty());
        EXPECT_TRUE(Queued(w));

        auto* again = Make<UILoginWnd>(WID_LOGINWND);
        EXPECT_EQ(again->m_userIdEdit->GetText(), "abcd");
        EXPECT_EQ(g_windowMgr.GetFocusEdit(), again->m_passwordEdit);
        again->m_saveIdBox->SetCheck(0);
        again->StoreInfo();
        tol::os::RegKey key;
        std::string id;
        ASSERT_TRUE(key.Open(tol::os::Hive::LocalMachine, g_regPath));
        key.QueryString("ID", id, 51);
        // Holds for an empty string as well as for one made only of null characters; both mean
        // that no id is kept.
        EXPECT_EQ(id.find_first_not_of('\0'), std::string::npos);
        auto* third = Make<UILoginWnd>(WID_LOGINWND);
        EXPECT_TRUE(third->m_userIdEdit->GetText().empty());

        mode.msgs.clear();
        third->SendMsg(nullptr, UM_COMMAND, ID_CANCEL, 0, 0, 0);
        EXPECT_EQ(mode.Posted(), std::vector<int>{MM_GOTO_ACCOUNTLIST});
    });
}

TEST_F(Dialogs, RequestButtonOnlyForItsServices) {
    auto requestButton = [&](int serviceType) {
        // Set before the window is made, because the button is looked for among the children
        // created with it.
        g_serviceType = static_cast<ServiceType>(serviceType);
        bool found = false;
        InMode([&](LoginTestMode&) {
            UIWindow* w = g_windowMgr.MakeWindow(WID_LOGINWND);
            for (UIWindow* c : w->GetChildren())
                if (c->GetId() == UILoginWnd::ID_REQUEST) found = true;
        });
        return found;
    };
    EXPECT_TRUE(requestButton(0));
    EXPECT_TRUE(requestButton(3));
    EXPECT_FALSE(requestButton(5));
}

// ---- Slot previews ----

TEST_F(Dialogs, PreviewNamesAndNormalisedHead) {
    CHARACTER_INFO c = MakeRecord(1, 0, "Look");
    charinfo::SetS16(c, charinfo::kHead, 30);
    charinfo::SetS16(c, charinfo::kJob, 4003);
    CharSlotView view;
    view.Fill(c);
    // Fill also changes the record it is given: head 30 is stored back as 13, so the caller's copy
    // holds the corrected number afterwards.
    EXPECT_EQ(charinfo::S16(c, charinfo::kHead), 13);
    EXPECT_EQ(view.bodyPalette, 1);
    EXPECT_FALSE(view.bodyPaletteName.empty());
    EXPECT_FALSE(view.actNames[CharSlotView::BODY].empty());
    EXPECT_FALSE(view.actNames[CharSlotView::HEAD].empty());
    EXPECT_TRUE(view.actNames[CharSlotView::HEAD_TOP].empty());
    EXPECT_TRUE(view.headPaletteName.empty());
}

// ---- The banned-word filter ----

TEST(MannerFilter, FindsWordsAtCharacterStartsOnly) {
    tol::test::RestoreGuard restore(g_codePage);
    // The code page decides which bytes open a double-byte character, and the checks with 0xB0
    // below depend on it.
    g_codePage = 949;
    CMannerFilter filter;
    filter.AddWord(" \tBad  ");
    filter.AddWord("   ");
    // Words are stored without the blanks around them and in lower case, and a word of blanks
    // alone is not added. An empty word would otherwise be found in every text.
    ASSERT_EQ(filter.GetWords(), std::vector<std::string>{"bad"});
    EXPECT_FALSE(filter.IsCleanText("a BAD word"));
    EXPECT_FALSE(filter.IsCleanText("bad"));
    EXPECT_TRUE(filter.IsCleanText("ba d"));
    filter.AddWord("a");
    // 'a' as the trail byte of a double-byte character is no match.
    EXPECT_TRUE(filter.IsCleanText("\xB0\x61"));
    // The first 0x61 belongs to the character that 0xB0 opens, but the second starts a character
    // of its own and matches.
    EXPECT_FALSE(
        filter.IsCleanText("\xB0\x61"
                           "a"));
    // 0x41 is the code of 'A', but here it is a trail byte; lowering it would turn the character
    // into another one.
    std::string mixed = "AB\xB0\x41";
    EXPECT_EQ(ToLowerText(mixed), "ab\xB0\x41");
}

// ---- Windows closed under their own handler ----

TEST_F(LoginWindowTest, WindowClosedUnderItsBoxIsFreedAtTheNextFrame) {
    std::vector<std::string> log;
    int answer = 0;
    InMode([&](LoginTestMode& mode) {
        auto* w = new ProbeWindow(&log, "owner");
        w->Create(50, 50);
        // From here the manager owns the window and deletes it, so the test must not.
        g_windowMgr.AddWindow(w);
        log.clear();
        w->onMsg = [&](ProbeWindow*, int msg, intptr_t) {
            if (msg != UM_COMMAND) return 0;
            // Runs frames of its own until the box is answered, so this handler is still active
            // while the windows are removed. A box that disappears that way answers ID_CANCEL.
            answer = g_windowMgr.ErrorMsg("question", 2, 1);
            // Still alive: the nested frames emptied the lists but freed nothing.
            log.push_back("handler done");
            return 0;
        };
        mode.frame = [&](tol::test::ScriptMode& m) {
            // Waits for the second update, so that the box is already open when all windows, the
            // owner included, are removed.
            if (m.updates == 2) g_windowMgr.RemoveAllWindows();
        };
        w->SendMsg(nullptr, UM_COMMAND, 1, 0, 0, 0);
        EXPECT_EQ(answer, ID_CANCEL);
        EXPECT_EQ(log, (std::vector<std::string>{"owner msg 6", "owner store", "handler done"}));
        // The deletion happens here, once the handler has returned. Freed any earlier, the window
        // would be gone while its own code still ran.
        g_windowMgr.ProcessInput();
        EXPECT_EQ(log.back(), "owner deleted");
    });
}

}  // namespace

namespace {

// Every login window draws over missing pictures, with records of every kind.
TEST_F(LoginWindowTest, EveryLoginWindowDrawsItsPicture) {
    records = {MakeRecord(1, 0, "Plain"), MakeRecord(2, 1, "Leaving"), MakeRecord(3, 2, std::string(24, 'W'))};
    records[1].SetDeleteTime(0xFFFFFFF0u);  // far ahead: the delete button is disabled
    charinfo::SetS16(records[0], charinfo::kHeadTop, 181);
    SetCharListCount(nullptr, 3);
    SetCharListSlots(nullptr, 9, 1, 7);
    InMode([&](LoginTestMode&) {
        for (int id :
             {WID_SELECTSERVERWND, WID_LOGINWND, WID_MAKECHARWND, WID_SELECTCHARWND, WID_WAITWND, WID_LOADINGWND,
              WID_NOTICECONFIRMWND, WID_TIPOFTHEDAYWND, WID_SELCHARFORUSERVERWND, WID_CHANGENAMEWND}) {
            UIWindow* w = g_windowMgr.MakeWindow(id);
            ASSERT_NE(w, nullptr) << id;
            // Marks the window and its children for drawing first, so that DrawTree really draws
            // them.
            w->InvalidateAll();
            w->DrawTree(false);
        }
        g_windowMgr.Render();
        auto* select = dynamic_cast<UISelectCharWnd*>(g_windowMgr.GetWindow(WID_SELECTCHARWND));
        ASSERT_NE(select, nullptr);
        EXPECT_TRUE(select->GetButton(UISelectCharWnd::ID_DELETE)->IsDisabled());
        EXPECT_EQ(select->GetPreview(1).action, 16);
        // The balloon of the merged servers' choice follows the pointer and goes with it.
        auto* merged = dynamic_cast<UISelCharForUServerWnd*>(g_windowMgr.GetWindow(WID_SELCHARFORUSERVERWND));
        ASSERT_NE(merged, nullptr);
        // (30, 100) lies over a character and opens its balloon; (5, 5) lies over none, which
        // removes the balloon and sets the pointer back to null.
        merged->ShowCharInfo(30, 100);
        ASSERT_NE(merged->m_balloon, nullptr);
        EXPECT_EQ(merged->m_balloon->m_strings[1], "Plain");
        merged->m_balloon->DrawTree(false);
        merged->ShowCharInfo(5, 5);
        EXPECT_EQ(merged->m_balloon, nullptr);
        // Leaves a balloon open at the end, so that the window is also taken down while one is
        // showing.
        merged->ShowCharInfo(30, 100);
    });
}

}  // namespace
