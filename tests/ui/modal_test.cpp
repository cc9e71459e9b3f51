/*
 * Tests the modal loop of the window manager, its message dispatch, its whisper windows and the
 * two real message box classes. A modal call such as ErrorMsg runs frames of the current mode
 * until something sets the global g_modalResult, so a test scripts the answer through the mode's
 * frame callback and then checks what the call returned. Windows are built by factories placed in
 * the UI seams: fakes that log what reaches them in the first parts, the real boxes in the last
 * one. The fixtures share the global manager, mouse state and quit flag, which is why these are
 * reset before and after each test. Time comes from a fake clock where a count-down is tested.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "app/client_info.h"
#include "app/file/res_mgr.h"
#include "app/mode_mgr.h"
#include "app/msg_str.h"
#include "platform/os/keys.h"
#include "platform/os/message_box.h"
#include "render/mouse.h"
#include "tests/app/file/game_folder.h"
#include "tests/support/app_seams_guard.h"
#include "tests/ui/script_mode.h"
#include "ui/controls/bar_graph.h"
#include "tests/support/restore_guard.h"
#include "ui/controls/text_viewer.h"
#include "tests/ui/ui_test_support.h"
#include "ui/snap_mgr.h"
#include "ui/ui_seams.h"
#include "ui/window_factory.h"
#include "windows/common/message_box_wnd.h"
#include "ui/window_mgr.h"
#include "tools/bitmap_writer.h"

namespace {

using tol::test::FakeClock;
using tol::test::FakeSession;
using tol::test::ProbeClasses;
using tol::test::ProbeWindow;
using tol::test::RunInMode;
using tol::test::ScreenSize;
using tol::test::ScriptMode;

// A window that notes its edit focus.
class EditProbe : public ProbeWindow {
public:
    using ProbeWindow::ProbeWindow;
    // The log entry carries the window's name before the word, so the probe named "edit" leaves
    // "edit finish" when it loses the focus.
    void OnBeginEdit() override { Note("begin"); }
    void OnFinishEdit() override { Note("finish"); }
};

// A button of a fake box: a release on it answers the box with its id.
class AnswerButton : public ProbeWindow {
public:
    explicit AnswerButton(int answer) { m_id = answer; }
    // Writes the global result directly instead of sending a command to the parent, so the fake
    // box needs no message handling. It reacts to the release; a press alone leaves the modal loop
    // running.
    void OnLBtnUp(int, int) override { g_modalResult = m_id; }
};

// Works on the one global manager, so whatever a test changes there outlives it unless SetUp or
// TearDown puts it back. State that Reset does not touch has to be cleaned up by the test itself.
class ManagerFixture : public ::testing::Test {
protected:
    void SetUp() override { Reset(); }
    // The order matters: the snap groups are emptied while the windows they refer to still exist,
    // then the windows go, and the last Reset clears what the test or the removal left in the
    // manager.
    void TearDown() override {
        // The factory put some of the windows into the snap groups.
        g_snapMgr.Clear();
        mgr.RemoveAllWindows();
        Reset();
    }
    // Leaves the window lists, m_modalBox and the global g_modalResult alone. Tests that read
    // g_modalResult without a modal call set it to 0 first. The mouse position -1 lies off the
    // screen, so no position carries over from an earlier test.
    void Reset() {
        g_sysQuit = 0;
        g_mouse = CMouse{};
        mgr.m_lastMouseX = mgr.m_lastMouseY = -1;
        mgr.m_recentIds.clear();
        mgr.m_modalResult = 0;
        mgr.m_pendingChat.clear();
        mgr.m_whisperMap.clear();
        mgr.m_chatWndShow = 0;
        mgr.m_rectInfo.whisper.SetDefault();
    }
    // Registers a fake message box class: a 280 x 120 window with an answer button
    // at (189, 96).
    void FakeBoxes() {
        // The lambdas capture the fixture, so they must not stay in the seam after it is gone; the
        // restore member takes care of that.
        GetUIWindowSeam().newMessageBox = [this](const char* text, int type, int flag, int timeOut,
                                                 const char* caption) {
            // One line per box, the arguments joined by bars: ErrorMsg("disk full", 0, 0, false,
            // 0, "Error") gives "disk full|0|0|0|Error". Text and caption must not be null, since
            // both go into a std::string.
            inits.push_back(std::string(text) + "|" + std::to_string(type) + "|" + std::to_string(flag) + "|" +
                            std::to_string(timeOut) + "|" + caption);
            return MakeBox();
        };
        GetUIWindowSeam().newAutoReturnBox = [this](const char* text, int timeOut) {
            // The word "auto" stands where the type would be, so a test can tell which factory was
            // called: "soon|auto|3000".
            inits.push_back(std::string(text) + "|auto|" + std::to_string(timeOut));
            return MakeBox();
        };
    }
    // The child's position is relative to the box: with the box at (260, 240) the button starts at
    // (449, 336) on the screen and covers 40 x 20 pixels. Tests click 5 pixels inside it, at (454,
    // 341).
    ProbeWindow* MakeBox() {
        auto* box = new ProbeWindow(&log, "box");
        box->Create(280, 120);
        box->Move(260, 240);
        auto* button = new AnswerButton(ID_OK);
        button->m_x = 189;
        button->m_y = 96;
        button->m_w = 40;
        button->m_h = 20;
        box->AddChild(button);
        // Kept as a plain pointer for the checks; the manager does the deleting. Once the delete
        // queue has been flushed or the windows removed, the entry must not be followed any more.
        boxes.push_back(box);
        return box;
    }
    // One frame of the mode: the manager's input, processing and drawing.
    void UiFrame(int x, int y, int left) {
        g_mouse.m_x = x;
        g_mouse.m_y = y;
        // The tests pass 0 for an idle button, 1 for the press and 3 for the release. A click
        // therefore takes two frames, first 1 and then 3, at the same place.
        g_mouse.m_leftState = left;
        // Input comes first so that processing and drawing see its effects in the same frame.
        // Outside a modal box this call also deletes the windows waiting in the delete queue.
        mgr.ProcessInput();
        mgr.OnProcess();
        mgr.Render();
    }

    // Saves the seams before a test replaces entries in them and puts them back when the fixture
    // is destroyed. It is the first member, so it is destroyed last, after the vectors the lambdas
    // write to; nothing may call the seams in between.
    tol::test::RestoreGuard restore{GetUIWindowSeam(), GetUINetSeam()};
    ScreenSize screen{800, 600};
    UIWindowMgr& mgr = g_windowMgr;
    std::vector<std::string> log;
    std::vector<std::string> inits;
    std::vector<ProbeWindow*> boxes;
};

// ---- Modal boxes ----

using ModalBox = ManagerFixture;

// Sets up the two things a modal box has to take away, an edit with the focus and a window with
// the mouse capture, then checks that both are gone while the box runs and that the focus comes
// back afterwards.
TEST_F(ModalBox, ErrorMsgRunsTheModeUntilAClickAnswersIt) {
    FakeBoxes();
    auto* edit = new EditProbe(&log, "edit");
    auto* frame = new ProbeWindow(&log, "frame");
    frame->m_w = frame->m_h = 100;
    edit->m_x = edit->m_y = 5;
    edit->focusable = true;
    frame->AddChild(edit);
    mgr.AddWindow(frame);
    auto* other = new ProbeWindow(&log, "other");
    mgr.AddWindow(other);
    // Set through the field, so the focus is in place without going through the manager's own
    // focus change.
    mgr.m_focusEdit = edit;
    mgr.SetCapture(other);

    int answer = 0;
    RunInMode(MODE_GAME, [&](ScriptMode& mode) {
        // Frames 1 and 2 only draw; frame 3 presses the box's button, frame 4
        // releases it. The press goes nowhere else and nothing is flushed meanwhile.
        mode.frame = [&](ScriptMode& m) {
            // Runs inside ErrorMsg: the callback is one frame of the nested loop, so the box is
            // already open and focus and capture are already released in the first frame.
            EXPECT_TRUE(mgr.IsModalBoxOpen());
            EXPECT_EQ(mgr.GetCapture(), nullptr);
            EXPECT_EQ(mgr.GetFocusEdit(), nullptr);
            const int bx = 260 + 189 + 5, by = 240 + 96 + 5;
            if (m.updates == 3)
                UiFrame(bx, by, 1);
            else if (m.updates == 4)
                UiFrame(bx, by, 3);
            else
                UiFrame(bx, by, 0);
        };
        // Drops the notes of the set-up, so that the count of "edit finish" below covers the modal
        // call alone.
        log.clear();
        answer = mgr.ErrorMsg("disk full", 0, 0, false, 0, "Error");
        // The release in frame 4 sets the result and the loop ends with that frame; a fifth update
        // would mean the answer was noticed late.
        EXPECT_EQ(mode.updates, 4);
    });
    EXPECT_EQ(answer, ID_OK);
    ASSERT_EQ(inits, (std::vector<std::string>{"disk full|0|0|0|Error"}));
    // Exactly one finish: opening the box ends the edit, and neither the frames nor the closing
    // end it again.
    EXPECT_EQ(std::count(log.begin(), log.end(), "edit finish"), 1);
    // After the box: no modal box, the box queued for deletion, the focus back on the
    // first edit.
    EXPECT_FALSE(mgr.IsModalBoxOpen());
    // The box is queued, not deleted, when ErrorMsg returns, and still stands last in the window
    // list. Code that runs right after the answer may therefore still look at it.
    EXPECT_EQ(mgr.m_deleteQueue, std::list<UIWindow*>{boxes[0]});
    EXPECT_EQ(mgr.GetFocusEdit(), edit);
    EXPECT_EQ(mgr.m_windows.back(), boxes[0]);
    // The first input pass after the box flushes the queue. From here on boxes[0] points to a
    // deleted window.
    mgr.ProcessInput();
    EXPECT_EQ(std::count(log.begin(), log.end(), "box deleted"), 1);
}

// Calls ErrorMsg from inside a frame of an open box. The fourth argument decides what happens to
// the text: true hands it to the open box, false drops it. In both cases no second box is made,
// and the call with true is seen to return ID_CANCEL.
TEST_F(ModalBox, EscapeAnswersNoAndASecondBoxIsRefused) {
    FakeBoxes();
    int answer = 0, second = 0;
    RunInMode(MODE_LOGIN, [&](ScriptMode& mode) {
        mode.frame = [&](ScriptMode& m) {
            if (m.updates == 1) {
                second = mgr.ErrorMsg("again", 0, 0, true, 0, "");
                EXPECT_EQ(boxes.size(), 1u);
                mgr.ErrorMsg("quiet", 0, 0, false, 0, "");
            }
            // The fake box has no button for this answer; ID_NO comes from the manager's handling
            // of the key.
            if (m.updates == 2) mgr.ProcessKeyDown(tol::os::VK_ESCAPE, true);
        };
        answer = mgr.ErrorMsg("Quit?", 2, 1, false, 0, "");
    });
    EXPECT_EQ(answer, ID_NO);
    EXPECT_EQ(second, ID_CANCEL);
    // Only the appending call reached the open box.
    ASSERT_EQ(boxes.size(), 1u);
    std::vector<std::string> added;
    // The probe stores the raw wparam, not a copy of the text, so the string behind it must still
    // exist when it is read here. A literal does.
    for (const ProbeWindow::Msg& m : boxes[0]->msgs)
        if (m.msg == UM_ADDMSGBOXTEXT) added.push_back(reinterpret_cast<const char*>(m.wparam));
    EXPECT_EQ(added, std::vector<std::string>{"again"});
}

// Each box the manager shows, and each text added to the open one, is a line on
// stderr ("caption: text", the text alone without a caption); a refused box is not.
TEST_F(ModalBox, EveryBoxShownIsALineOnStderr) {
    FakeBoxes();
    // Has to start before the first box opens and be ended by GetCapturedStderr, which also hands
    // over what was written in between.
    testing::internal::CaptureStderr();
    RunInMode(MODE_LOGIN, [&](ScriptMode& mode) {
        mode.frame = [&](ScriptMode& m) {
            if (m.updates == 1) {
                // The line break in the text becomes a space on stderr, so that one box or added
                // text stays one line.
                mgr.ErrorMsg("again\nand again", 0, 0, true, 0, "Notice");
                // Both calls find a box open and are not allowed to append, so they return at once
                // and leave no line.
                mgr.ErrorMsg("refused", 0, 0, false, 0, "Error");
                mgr.ErrorMsgAutoReturn("refused too", 1000);
            }
            if (m.updates == 2) mgr.ProcessKeyDown(tol::os::VK_ESCAPE, true);
        };
        mgr.ErrorMsg("Quit?", 2, 1, false, 0, "");
    });
    RunInMode(MODE_LOGIN, [&](ScriptMode& mode) {
        mode.frame = [&](ScriptMode& m) {
            const int bx = 260 + 189 + 5, by = 240 + 96 + 5;
            // The second box is answered by a click: press in frame 1, release in frame 2, idle in
            // a later frame if there were one.
            UiFrame(bx, by, m.updates == 1 ? 1 : m.updates == 2 ? 3 : 0);
        };
        mgr.ErrorMsg("disk full", 0, 0, false, 0, "Error");
    });
    const std::string lines = testing::internal::GetCapturedStderr();
    // "Quit?" stands first because its line is written on opening, before the first frame adds the
    // notice. The added text goes under its own caption, not under that of the open box, and an
    // empty caption leaves out the colon too.
    EXPECT_EQ(lines, "Quit?\nNotice: again and again\nError: disk full\n");
}

// Under a service of a Latin page, the client's own Korean caption reads as Korean on
// stderr, as the box draws it; the text, and a caption of the service's, stay in the
// service's page.
TEST_F(ModalBox, TheClientsKoreanCaptionReadsAsKoreanOnStderr) {
    // Sets the code page for this test and back to 949 in the destructor, so the page is restored
    // on an early return as well. Without that, later tests would read their texts as Latin.
    struct LatinBoxes {
        LatinBoxes() { tol::os::SetMessageBoxCodePage(1252); }
        ~LatinBoxes() { tol::os::SetMessageBoxCodePage(949); }
    } latin;
    FakeBoxes();
    testing::internal::CaptureStderr();
    RunInMode(MODE_LOGIN, [&](ScriptMode& mode) {
        mode.frame = [&](ScriptMode& m) {
            // The bytes E9 and E0 are é and à in page 1252 and come out as C3 A9 and C3 A0 in
            // UTF-8. The caption next to them is in another page, so one line needs two
            // conversions.
            if (m.updates == 1) mgr.ErrorMsg("d\xE9j\xE0 vu", 0, 0, true, 0, kMessageCaption);
            if (m.updates == 2) mgr.ProcessKeyDown(tol::os::VK_ESCAPE, true);
        };
        mgr.ErrorMsg("Go on? \xE9", 2, 1, false, 0, kMessageCaption);
    });
    RunInMode(MODE_LOGIN, [&](ScriptMode& mode) {
        mode.frame = [&](ScriptMode& m) {
            if (m.updates == 1) mgr.ProcessKeyDown(tol::os::VK_ESCAPE, true);
        };
        // A caption that is not the client's own: its E9 must go through page 1252 like the text,
        // giving "Café" and not a Korean reading.
        mgr.ErrorMsg("Quit?", 2, 1, false, 0, "Caf\xE9");
    });
    // "메시지" in UTF-8, then the Latin "é", "à" and "Café".
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "\xEB\xA9\x94\xEC\x8B\x9C\xEC\xA7\x80: Go on? \xC3\xA9\n"
              "\xEB\xA9\x94\xEC\x8B\x9C\xEC\xA7\x80: d\xC3\xA9j\xC3\xA0 vu\n"
              "Caf\xC3\xA9: Quit?\n");
}

// A box opened inside a mode's frame runs nested frames of that same mode. A sub-state asked for
// there must not be entered until the outer frame, still waiting in ErrorMsg, has gone on.
TEST_F(ModalBox, PendingSubStateWaitsUntilTheBoxIsAnswered) {
    FakeBoxes();
    tol::test::WiredAppSeams wired;  // the modes ask the manager whether a box is open
    RunInMode(MODE_LOGIN, [&](ScriptMode& mode) {
        int passes = 0;
        mode.frame = [&](ScriptMode& m) {
            // The same callback serves the outer passes and the nested frames; an open box is what
            // tells them apart.
            if (mgr.IsModalBoxOpen()) {
                // A nested frame: a handler asks for a new sub-state; it must wait.
                m.SetNextSubState(7);
                m.TryPendingSubState();
                EXPECT_TRUE(m.states.empty());
                // Several nested frames have asked and tried by then, so the check covers repeated
                // attempts and not just the first.
                if (m.updates == 5) g_modalResult = ID_OK;
                return;
            }
            ++passes;
            if (passes == 1) {
                // Blocks here while the nested frames run. When it returns, the request for 7 is
                // still pending and no state has been entered.
                EXPECT_EQ(mgr.ErrorMsg("wait", 0, 0, false, 0, ""), ID_OK);
                EXPECT_TRUE(m.states.empty());
                EXPECT_EQ(m.GetNextSubState(), 7);
            } else {
                m.StopLoop();
            }
        };
        // The first pass opens the box, the second stops the loop. By the end the pending 7 has
        // been entered exactly once, although several nested frames asked for it.
        mode.Loop();
        EXPECT_EQ(mode.states, std::vector<int>{7});
        EXPECT_EQ(mode.GetSubState(), 7);
        EXPECT_EQ(passes, 2);
    });
}

// Ending the program must not hang on an open box: the quit flag ends the modal loop with ID_OK,
// without a click or key.
TEST_F(ModalBox, QuitWhileABoxIsOpenAnswersOk) {
    FakeBoxes();
    int answer = 0;
    RunInMode(MODE_GAME, [&](ScriptMode& mode) {
        mode.frame = [](ScriptMode& m) {
            if (m.updates == 2) g_sysQuit = 1;
        };
        answer = mgr.ErrorMsg("bye", 0, 0, false, 0, "");
        EXPECT_EQ(mode.updates, 2);
    });
    EXPECT_EQ(answer, ID_OK);
    EXPECT_TRUE(mgr.m_deleteQueue.empty());  // left to the shutdown
    EXPECT_FALSE(mgr.IsModalBoxOpen());

    // Already quitting: the answer comes before any frame.
    RunInMode(MODE_GAME, [&](ScriptMode& mode) {
        g_sysQuit = 1;
        // The box was not queued for deletion above, so it is still alive and can be run again
        // directly. With the quit flag set, RunModal returns before the mode gets its first
        // update.
        EXPECT_EQ(mgr.RunModal(boxes[0]), ID_OK);
        EXPECT_EQ(mode.updates, 0);
    });
    EXPECT_TRUE(mgr.m_deleteQueue.empty());
}

// Covers the cases where waiting would go on forever or touch a dead box: no mode to run frames, a
// box removed during its own loop, and no factory to make one. All of them answer ID_CANCEL.
TEST_F(ModalBox, BoxThatCannotBeAnsweredEnds) {
    FakeBoxes();
    // Without a mode nothing would draw or answer the box.
    EXPECT_EQ(mgr.ErrorMsg("no mode", 0, 0, false, 0, ""), ID_CANCEL);
    EXPECT_FALSE(mgr.IsModalBoxOpen());
    // A frame that empties the window lists takes the box with it.
    int answer = 0;
    RunInMode(MODE_LOGIN, [&](ScriptMode& mode) {
        mode.frame = [&](ScriptMode& m) {
            // Takes the box out from under the running loop. The loop must notice that it is gone
            // and end without using the pointer again.
            if (m.updates == 2) mgr.RemoveAllWindows();
        };
        answer = mgr.ErrorMsg("gone", 0, 0, false, 0, "");
        EXPECT_EQ(mode.updates, 2);
    });
    EXPECT_EQ(answer, ID_CANCEL);
    // Queuing the box here would delete a window that had already been removed.
    EXPECT_TRUE(mgr.m_deleteQueue.empty());
    // Without a box class every box is refused.
    GetUIWindowSeam().newMessageBox = nullptr;
    // With the factory entry empty the manager must refuse the box before calling it. This also
    // uses the default arguments of ErrorMsg.
    RunInMode(MODE_LOGIN, [&](ScriptMode&) { EXPECT_EQ(mgr.ErrorMsg("x"), ID_CANCEL); });
}

TEST_F(ModalBox, AutoReturnBoxAndEmailWindow) {
    FakeBoxes();
    auto* edit = new ProbeWindow(&log, "edit");
    edit->focusable = true;
    edit->m_x = edit->m_y = 1;
    auto* frame = new ProbeWindow(&log, "frame");
    frame->AddChild(edit);
    mgr.AddWindow(frame);
    ProbeWindow* email = nullptr;
    // The window is kept in a local pointer because the manager calls the factory inside
    // AskEmailAddress and hands back just the answer.
    GetUIWindowSeam().newEmailAddressWnd = [&] {
        email = new ProbeWindow(&log, "email");
        return email;
    };
    RunInMode(MODE_LOGIN, [&](ScriptMode& mode) {
        mode.frame = [](ScriptMode& m) {
            // Answers in the second frame of the box, when the update counter reaches 2.
            if (m.updates % 2 == 0) g_modalResult = ID_YES;
        };
        EXPECT_EQ(mgr.ErrorMsgAutoReturn("soon", 3000), ID_YES);
        EXPECT_EQ(inits.back(), "soon|auto|3000");

        mgr.m_focusEdit = edit;
        log.clear();
        mode.frame = [&](ScriptMode& m) {
            // The counter goes on over both calls: the first box used frames 1 and 2, so the
            // e-mail window gets 3 and 4 and is answered in the second of its own.
            EXPECT_EQ(mgr.GetFocusEdit(), edit);  // the e-mail box keeps the focus
            EXPECT_EQ(mgr.m_modalBox, email);
            if (m.updates == 4) g_modalResult = ID_OK;
        };
        EXPECT_EQ(mgr.AskEmailAddress(), ID_OK);
        ASSERT_NE(email, nullptr);
        // The log was cleared just before, so its first entry is the creation, which shows the
        // size the manager gave the window.
        EXPECT_EQ(log.front(), "email create 280x48");
        // The place is an offset inside a 640 x 480 area centred on the screen: 80 + 185 = 265
        // across and 60 + 180 = 240 down at 800 x 600.
        EXPECT_EQ(email->m_x, (800 - 640) / 2 + 185);
        EXPECT_EQ(email->m_y, (600 - 480) / 2 + 180);
        EXPECT_EQ(mgr.m_deleteQueue.back(), email);

        // Both refuse while another box is open.
        mgr.m_modalBox = frame;
        EXPECT_EQ(mgr.ErrorMsgAutoReturn("x", 10), ID_CANCEL);
        EXPECT_EQ(mgr.AskEmailAddress(), ID_CANCEL);
        // The open box was faked by setting the field, and Reset does not clear it, so it is put
        // back here.
        mgr.m_modalBox = nullptr;
    });
}

// ---- Manager messages ----

class ManagerMessages : public ManagerFixture {
protected:
    // Makes the manager build probes for these ids. The casts from MakeWindow and GetWindow to
    // ProbeWindow in the tests below rely on it; an id used that way has to be in this list.
    ProbeClasses classes{{WID_NEWCHATWND, WID_LOADINGWND, WID_CHATROOMWND, WID_CANDIDATEWND}};
    ProbeWindow* Chat() {
        auto* chat = static_cast<ProbeWindow*>(mgr.MakeWindow(WID_NEWCHATWND));
        // Forgets what the window received while it was being made, so that tests count their own
        // messages from zero.
        chat->msgs.clear();
        return chat;
    }
};

TEST_F(ManagerMessages, ChatLinesGoToTheChatOrWait) {
    // Without a chat window the lines wait in pieces of 94 bytes, nothing shows.
    const std::string longLine(150, 'x');
    // 150 bytes are cut into 94 and 56; together with the short line that makes three waiting
    // entries.
    mgr.SendMsg(UIWM_CHAT_ADD, longLine.c_str(), 0);
    mgr.SendMsg(UIWM_CHAT_ADD2, "short", 0x0000FF);
    ASSERT_EQ(mgr.m_pendingChat.size(), 3u);
    auto it = mgr.m_pendingChat.begin();
    EXPECT_EQ(it->text.size(), 94u);
    // Colour 0 sent with UIWM_CHAT_ADD turns into white, while the colour given with
    // UIWM_CHAT_ADD2 is kept.
    EXPECT_EQ(it->colour, 0xFFFFFF);
    ++it;
    EXPECT_EQ(it->text.size(), 56u);
    ++it;
    EXPECT_EQ(it->text, "short");
    EXPECT_EQ(it->colour, 0x0000FF);

    ProbeWindow* chat = Chat();
    EXPECT_EQ(mgr.SendMsg(UIWM_CHAT_ADD, "hello", 0, 3, 4), 0);
    mgr.SendMsg(UIWM_CHAT_ADD2, "second", 0x00FF00);
    // The text "no msg" in either spelling and a null text are dropped, so of the five lines sent
    // to the chat two arrive.
    mgr.SendMsg(UIWM_CHAT_ADD, "No Msg", 0);
    mgr.SendMsg(UIWM_CHAT_ADD, "NO MSG", 0);
    mgr.SendMsg(UIWM_CHAT_ADD, nullptr, 0);
    ASSERT_EQ(chat->msgs.size(), 2u);
    EXPECT_EQ(chat->msgs[0].msg, UM_ADDCHAT);
    EXPECT_STREQ(reinterpret_cast<const char*>(chat->msgs[0].wparam), "hello");
    EXPECT_EQ(chat->msgs[0].lparam, 0xFFFFFF);
    EXPECT_EQ(chat->msgs[1].msg, 115);
    EXPECT_EQ(chat->msgs[1].lparam, 0x00FF00);
    // The waiting lines are still there: neither making the chat window nor sending new lines to
    // it empties the queue.
    EXPECT_EQ(mgr.m_pendingChat.size(), 3u);
}

TEST_F(ManagerMessages, WindowsThatMustBeOpen) {
    int chatLogs = 0, roomLogs = 0;
    GetUIWindowSeam().saveChatLog = [&](UIWindow*) { ++chatLogs; };
    GetUIWindowSeam().chatRoomSaveLog = [&](UIWindow*) { ++roomLogs; };
    // With no window open these must do nothing and return 0. The 5 is a number cast to a pointer,
    // so a handler that read it as text before looking for its window would crash.
    for (int type : std::initializer_list<int>{UIWM_CHAT_SETLINES, UIWM_LOADING_PROGRESS, UIWM_CHATROOM_ADD,
                                               UIWM_CHAT_SAVELOG, UIWM_CHATROOM_SAVELOG, 15, 11, 99})
        EXPECT_EQ(mgr.SendMsg(type, reinterpret_cast<const char*>(5), 0), 0) << type;
    EXPECT_TRUE(mgr.m_windows.empty());
    EXPECT_EQ(chatLogs + roomLogs, 0);

    ProbeWindow* chat = Chat();
    auto* loading = static_cast<ProbeWindow*>(mgr.MakeWindow(WID_LOADINGWND));
    auto* room = static_cast<ProbeWindow*>(mgr.MakeWindow(WID_CHATROOMWND));
    loading->msgs.clear();
    room->msgs.clear();
    // These two messages carry a number in the text parameter; it reaches the window unchanged as
    // wparam.
    mgr.SendMsg(UIWM_CHAT_SETLINES, reinterpret_cast<const char*>(7), 0);
    mgr.SendMsg(UIWM_LOADING_PROGRESS, reinterpret_cast<const char*>(42), 0);
    mgr.SendMsg(UIWM_CHATROOM_ADD, "hi all", 0x123456);
    mgr.SendMsg(UIWM_CHAT_SAVELOG, nullptr, 0);
    mgr.SendMsg(UIWM_CHATROOM_SAVELOG, nullptr, 0);
    ASSERT_EQ(chat->msgs.size(), 1u);
    EXPECT_EQ(chat->msgs[0].msg, UM_SETCHATLINES);
    EXPECT_EQ(chat->msgs[0].wparam, 7);
    ASSERT_EQ(loading->msgs.size(), 1u);
    EXPECT_EQ(loading->msgs[0].msg, UM_PROGRESS);
    EXPECT_EQ(loading->msgs[0].wparam, 42);
    ASSERT_EQ(room->msgs.size(), 1u);
    EXPECT_EQ(room->msgs[0].msg, UM_ADDCHAT);
    EXPECT_EQ(room->msgs[0].lparam, 0x123456);
    EXPECT_EQ(chatLogs, 1);
    EXPECT_EQ(roomLogs, 1);
}

TEST_F(ManagerMessages, OpeningTheChatAndTheCandidates) {
    auto* other = new ProbeWindow;
    mgr.AddWindow(other);
    EXPECT_EQ(mgr.SendMsg(UIWM_CHAT_OPEN, nullptr, 0), 0);
    // The message made the window itself, since none was open before.
    auto* chat = static_cast<ProbeWindow*>(mgr.GetWindow(WID_NEWCHATWND));
    ASSERT_NE(chat, nullptr);
    EXPECT_EQ(mgr.m_chatWndShow, 1);
    EXPECT_EQ(chat->msgs.back().msg, UM_OPENCHAT);
    // An open but hidden chat window behind another is shown and raised.
    chat->m_show = 0;
    // Puts the chat behind the other window; together with the cleared m_show this is the state
    // the next message has to undo.
    mgr.MoveToTop(other);
    mgr.SendMsg(UIWM_CHAT_OPEN, nullptr, 0);
    EXPECT_EQ(chat->m_show, 1);
    EXPECT_EQ(mgr.m_windows.back(), chat);
    // Still the same window: opening again reuses it and does not make a second one.
    EXPECT_EQ(mgr.GetWindow(WID_NEWCHATWND), chat);

    const int page = 0;
    // Both message types must lead to the same window message. The first round makes the candidate
    // window, the second finds it open.
    for (int type : {UIWM_CANDIDATE_SET, UIWM_CANDIDATE_SET2}) {
        // The address of the page is passed through as lparam, so the variable has to outlive the
        // call.
        mgr.SendMsg(type, "cand", reinterpret_cast<intptr_t>(&page));
        auto* candidates = static_cast<ProbeWindow*>(mgr.GetWindow(WID_CANDIDATEWND));
        ASSERT_NE(candidates, nullptr);
        EXPECT_EQ(candidates->msgs.back().msg, UM_SETCANDIDATE);
        EXPECT_STREQ(reinterpret_cast<const char*>(candidates->msgs.back().wparam), "cand");
        EXPECT_EQ(candidates->msgs.back().lparam, reinterpret_cast<intptr_t>(&page));
    }
    mgr.SendMsg(UIWM_CANDIDATE_CLOSE, nullptr, 0);
    EXPECT_EQ(mgr.GetWindow(WID_CANDIDATEWND), nullptr);
}

// ---- Whispers ----

class WhisperWindow : public ProbeWindow {
public:
    // Acts on the two messages the tests need and then passes them on, so the base class still
    // records them. UM_SETINFO is applied as a move without the size; UM_ADDCHAT is copied into a
    // string at once, so the sender's text may go away afterwards.
    int SendMsg(UIWindow* sender, int msg, intptr_t wparam, intptr_t lparam, intptr_t e1, intptr_t e2) override {
        if (msg == UM_SETINFO) {
            const auto* r = reinterpret_cast<const WndRect*>(wparam);
            Move(r->x, r->y);
        }
        if (msg == UM_ADDCHAT)
            lines.push_back(reinterpret_cast<const char*>(wparam) + std::string("/") + std::to_string(lparam) + "/" +
                            std::to_string(e1));
        return ProbeWindow::SendMsg(sender, msg, wparam, lparam, e1, e2);
    }
    std::string partner, title;
    std::vector<std::string> lines;
};

// Fixed answers about names plus two options that a test can switch. The option lambdas read the
// members through this, so the object must live as long as whispers are sent.
class WhisperSession : public FakeSession {
public:
    WhisperSession() {
        UISessionSeam& s = GetUISessionSeam();
        s.isFriendName = [](const std::string& n) { return n == "Friend"; };
        s.isGuildMember = [](const std::string& n) { return n == "Mate"; };
        s.isLookalikeGuildMember = [](const std::string& n) { return n == "Mat3"; };
        s.playerName = [] { return std::string("Me"); };
        s.whisperWndOption = [this] { return whisperWnd; };
        s.friendWhisperWndOption = [this] { return friendWhisperWnd; };
        s.whisperSoundOption = [] { return 0; };
    }
    // The starting options: strangers get a window, friends do not.
    int whisperWnd = 1, friendWhisperWnd = 0;
};

class Whispers : public ManagerMessages {
protected:
    // Sets up the seams in an order that matters: the originals are saved first, then the service
    // type and table reader are replaced, and LoadMsgStrings runs last to read the fake table.
    void SetUp() override {
        ManagerMessages::SetUp();
        // Message texts "msg<id>", so that the warnings can be told apart.
        whisperRestore.Save(g_serviceType, GetAppSessionSeam());
        g_serviceType = ServiceType::America;
        GetAppSessionSeam().readTable = [](std::vector<std::string>& texts, const std::string&) {
            // The position in the table is the message id, so message 917 reads "msg917".
            for (int i = 0; i < MSI_COUNT; ++i) texts.push_back("msg" + std::to_string(i));
            return true;
        };
        LoadMsgStrings();
        UIWindowSeam& c = GetUIWindowSeam();
        c.newWhisperWnd = [this] {
            made.push_back(new WhisperWindow);
            return made.back();
        };
        c.setWhisperPartner = [](UIWindow* w, const std::string& partner, const std::string& title) {
            static_cast<WhisperWindow*>(w)->partner = partner;
            static_cast<WhisperWindow*>(w)->title = title;
        };
        // These hand out pointers into the fixture whatever window is asked about, so the manager
        // changes names and selection directly and a test can check or preset them.
        c.whisperNames = [this](UIWindow*) { return &names; };
        c.whisperSelection = [this](UIWindow*) { return &selection; };
        c.whisperList = [this](UIWindow*) { return &list; };
    }
    void TearDown() override {
        // The real reader has to be back before the texts are loaded again; the other way round,
        // the "msg<id>" texts would stay for later tests.
        whisperRestore.RestoreNow();
        LoadMsgStrings();
        ManagerMessages::TearDown();
    }
    tol::test::RestoreGuard whisperRestore;
    std::vector<WhisperWindow*> made;
    std::vector<std::string> names;
    int selection = 0;
    ProbeWindow list;
};

// The offset grows by 17 pixels for each whisper window already registered: from (100, 300) the
// next ones go to (117, 317) and (134, 334).
TEST_F(Whispers, WindowsCascadeFromTheSavedPlace) {
    mgr.m_rectInfo.whisper = WHISPERWNDINFO{};
    mgr.m_rectInfo.whisper.SetDefault();  // (0, 347) 280 x 120
    mgr.m_rectInfo.whisper.x = 100;
    mgr.m_rectInfo.whisper.y = 300;
    EXPECT_EQ(mgr.SendMsg(UIWM_WHISPER_OPEN, "Ann", 0), 1);
    EXPECT_EQ(mgr.SendMsg(UIWM_WHISPER_OPEN, "Bob", reinterpret_cast<intptr_t>("nick")), 1);
    EXPECT_EQ(mgr.SendMsg(UIWM_WHISPER_OPEN, "Cid", 0), 1);
    EXPECT_EQ(mgr.SendMsg(UIWM_WHISPER_OPEN, "Ann", 0), 0);  // already open
    ASSERT_EQ(made.size(), 3u);
    EXPECT_EQ(made[0]->m_x, 100);
    EXPECT_EQ(made[0]->m_y, 300);
    EXPECT_EQ(made[1]->m_x, 117);
    EXPECT_EQ(made[1]->m_y, 317);
    EXPECT_EQ(made[2]->m_x, 134);
    EXPECT_EQ(made[2]->m_y, 334);
    EXPECT_EQ(made[0]->m_w, 280);
    EXPECT_EQ(made[0]->title, "Ann");
    EXPECT_EQ(made[1]->partner, "Bob");
    // A nick given as lparam goes into the title but not into the partner name, which stays the
    // key in the map.
    EXPECT_EQ(made[1]->title, "Bob  (nick)  *^_^*");
    EXPECT_EQ(mgr.m_whisperMap.size(), 3u);
    EXPECT_EQ(mgr.m_whisperMap["Bob"], made[1]);

    // Where the next step leaves the screen, the screen corner steps instead; where
    // that fails too, the window stays at the saved place.
    mgr.m_rectInfo.whisper.y = 600 - 120 - 17 - 51 - 1;  // 51 = 17 x 3 still fits
    mgr.SendMsg(UIWM_WHISPER_OPEN, "Dee", 0);
    // The saved y is 411 and three windows are registered: 411 + 51 = 462, and 462 + 120 + 17 =
    // 599 just stays inside 600.
    EXPECT_EQ(made[3]->m_y, mgr.m_rectInfo.whisper.y + 51);
    mgr.SendMsg(UIWM_WHISPER_OPEN, "Eve", 0);
    // The fourth step would give 411 + 68 = 479, and 479 + 120 + 17 = 616 leaves the screen. So
    // the window goes to 4 x 17 = 68 from the screen corner.
    EXPECT_EQ(made[4]->m_x, 68);
    EXPECT_EQ(made[4]->m_y, 68);
    // Fills the map to 35 entries without making windows. 35 x 17 = 595 plus the height of 120
    // does not fit from the corner either, which leads to the last fallback, the saved place.
    for (int i = 0; i < 30; ++i) mgr.AddWhisperWnd("x" + std::to_string(i), made[0]);
    mgr.SendMsg(UIWM_WHISPER_OPEN, "Fay", 0);
    EXPECT_EQ(made[5]->m_x, 100);
    EXPECT_EQ(made[5]->m_y, mgr.m_rectInfo.whisper.y);

    // The chat window's name list takes every new name, once.
    Chat();
    names.clear();
    selection = 0;
    mgr.SendMsg(UIWM_WHISPER_OPEN, "Gus", 0);
    EXPECT_EQ(names, std::vector<std::string>{"Gus"});
    // Without a whisper window class nothing opens.
    GetUIWindowSeam().newWhisperWnd = nullptr;
    // Returns 0 just like a name that is already open, so the result alone does not tell the two
    // apart.
    EXPECT_EQ(mgr.SendMsg(UIWM_WHISPER_OPEN, "Hal", 0), 0);
}

// The result of AddWhisperChat tells whether a whisper window took the line. Who the sender is,
// the two options and an already open window decide it, and the steps below change one of these at
// a time.
TEST_F(Whispers, IncomingWhispersFindTheirWindow) {
    ProbeWindow* chat = Chat();
    WhisperSession session;
    // A stranger opens a window; the line goes there, the window comes up.
    EXPECT_TRUE(mgr.AddWhisperChat("Ann", "hi", 0x112233));
    ASSERT_EQ(made.size(), 1u);
    EXPECT_EQ(made[0]->title, "Ann");
    // The three parts are text, colour in decimal and the extra argument: "hi/1122867/2".
    EXPECT_EQ(made[0]->lines, std::vector<std::string>{"hi/" + std::to_string(0x112233) + "/2"});
    EXPECT_EQ(names, std::vector<std::string>{"Ann"});
    EXPECT_EQ(mgr.m_windows.back(), made[0]);

    // Guild members carry a nick; look-alike names warn in the chat first.
    mgr.AddWhisperChat("Mate", "yo", 0);
    EXPECT_EQ(made[1]->title, "Mate  (GuildMember)  *^_^*");
    // Drops earlier chat messages, so that exactly the two warnings are counted.
    chat->msgs.clear();
    mgr.AddWhisperChat("Friend", "x", 0);
    mgr.AddWhisperChat("Mat3", "x", 0);
    // One warning for each look-alike name. The warning does not stop the whisper: both senders
    // still get their windows.
    ASSERT_EQ(chat->msgs.size(), 2u);
    EXPECT_STREQ(reinterpret_cast<const char*>(chat->msgs[0].wparam), "msg917");
    EXPECT_EQ(chat->msgs[0].lparam, 0x00FFFF);
    EXPECT_STREQ(reinterpret_cast<const char*>(chat->msgs[1].wparam), "msg919");
    EXPECT_EQ(made[2]->title, "Friend");

    // A friend gets no window unless the friends' option asks for one.
    session.friends["Pal"] = true;
    EXPECT_FALSE(mgr.AddWhisperChat("Pal", "x", 0));
    // Still the four windows of Ann, Mate, Friend and Mat3; the refused whisper made none.
    EXPECT_EQ(made.size(), 4u);
    session.friendWhisperWnd = 1;
    EXPECT_TRUE(mgr.AddWhisperChat("Pal", "x", 0));
    // For a friend the nick in the title is message 102, taken from the loaded texts.
    EXPECT_EQ(made.back()->title, "Pal  (msg102)  *^_^*");

    // Without the option no window opens, but an open one still gets the line.
    session.whisperWnd = 0;
    EXPECT_FALSE(mgr.AddWhisperChat("Zed", "x", 0));
    EXPECT_TRUE(mgr.AddWhisperChat("Ann", "again", 0));
    EXPECT_EQ(made[0]->lines.size(), 2u);

    // A whisper under the player's own name never reaches a whisper window.
    session.whisperWnd = 1;
    EXPECT_FALSE(mgr.AddWhisperChat("Me", "x", 0));
    EXPECT_FALSE(mgr.AddWhisperChat(nullptr, "x", 0));
}

TEST_F(Whispers, RegistryAndTheNameList) {
    // Windows on the stack, which the manager must not delete. They are put into the whisper map
    // alone, not into the window list.
    ProbeWindow a, b;
    mgr.AddWhisperWnd("Ann", &a);
    mgr.AddWhisperWnd("Ann", &b);  // the first stays
    EXPECT_EQ(mgr.m_whisperMap["Ann"], &a);
    mgr.NotifyWhisperWnd("Ann");
    // A name without an entry is ignored; the single message in the probe belongs to Ann.
    mgr.NotifyWhisperWnd("Bob");
    ASSERT_EQ(a.msgs.size(), 1u);
    EXPECT_EQ(a.msgs[0].msg, UM_MENUCOMMAND);
    mgr.RemoveWhisperWnd("Ann");
    EXPECT_TRUE(mgr.m_whisperMap.empty());

    // No chat window: the list is left alone.
    mgr.AddWhisperName("Ann");
    EXPECT_TRUE(names.empty());

    ProbeWindow* chat = Chat();
    names = {"a", "b"};
    selection = 2;  // at the old count: follows the new end
    mgr.AddWhisperName("c");
    // The selection stood at 2, equal to the old count and so past the last name. Adding "c" makes
    // the count 3, and the selection moves with it.
    EXPECT_EQ(selection, 3);
    selection = 1;
    mgr.AddWhisperName("d");
    // Already in the list, so it is not added again, and a selection inside the list stays where
    // it is.
    mgr.AddWhisperName("a");
    EXPECT_EQ(names, (std::vector<std::string>{"a", "b", "c", "d"}));
    EXPECT_EQ(selection, 1);

    mgr.SetWhisperTarget("c");
    EXPECT_EQ(selection, 2);
    mgr.SetWhisperTarget("e");
    // Unlike "c", which is found at index 2, "e" is not in the list. It is appended as the fifth
    // name, and its index 4 becomes the selection.
    EXPECT_EQ(selection, 4);
    EXPECT_EQ(names.back(), "e");
    // One message per SetWhisperTarget call, with the list as sender and the new index as wparam;
    // AddWhisperName sends none to the chat.
    ASSERT_EQ(chat->msgs.size(), 2u);
    EXPECT_EQ(chat->msgs[1].msg, UM_COMBOBOX_SELECTED);
    EXPECT_EQ(chat->msgs[1].sender, &list);
    EXPECT_EQ(chat->msgs[1].wparam, 4);
}

// ---- The message box classes ----

TEST(MessageBoxText, SecondsGoIntoTheFirstIntegerConversionOnly) {
    struct Case {
        const char* format;
        int seconds;
        const char* shown;
    };
    // The first integer conversion takes the number, with its flags, width and length kept: "%+3d"
    // with 5 gives " +5". Conversions of other kinds and later integer ones stay as plain text,
    // "%%" becomes a single percent sign, and an oversized width or precision such as "%99d" or
    // "%.40d" is left untouched.
    const Case cases[] = {
        {"%d sec", 3, "3 sec"},
        {"wait %02d", 7, "wait 07"},
        {"%+3d|%-3d|", 5, " +5|%-3d|"},
        {"%ld left", 2, "2 left"},
        {"%i", 9, "9"},
        {"100%% done %d", 1, "100% done 1"},
        {"%s and %d", 4, "%s and 4"},
        {"%n%x%p %d", 4, "%n%x%p 4"},
        {"%99d", 1, "%99d"},
        {"%.40d", 1, "%.40d"},
        {"no number", 3, "no number"},
        {"trailing %", 3, "trailing %"},
        {"", 3, ""},
    };
    for (const Case& c : cases) EXPECT_EQ(FormatSecondsText(c.format, c.seconds), c.shown) << c.format;
}

// Puts the real box classes behind the seams, with button pictures written to a temporary game
// folder, so that button sizes and clicks come out as in a running client.
class MessageBoxes : public ManagerFixture {
protected:
    void SetUp() override {
        ManagerFixture::SetUp();
        // Drops what earlier tests loaded, so that the pictures are read from this fixture's
        // folder.
        GetResMgr()->UnloadAll();
        GetUIWindowSeam().newMessageBox = NewMessageBox;
        GetUIWindowSeam().newAutoReturnBox = NewAutoReturnBox;
        for (const char* name : {"btn_ok", "btn_cancel"})
            for (const char* suffix : {"", "_a", "_b"}) {
                // 800 pixels for 40 x 20. The width of 40 is what Buttons goes by, so the two have
                // to change together.
                tol::tools::ArgbImage image{40, 20, std::vector<uint32_t>(800, 0xFF808080)};
                folder.write("data/texture/" + kUiHost + "/" + name + suffix + ".bmp", tol::tools::WriteBmp24(image));
            }
    }
    void TearDown() override {
        // The windows go first and the resources after them, since a window may still refer to its
        // pictures.
        ManagerFixture::TearDown();
        GetResMgr()->UnloadAll();
    }
    // Picks the buttons out of the children by the width of the test pictures and gives "id@x,y"
    // for each, as in "125@189,96". The text viewer, 260 wide, and the bar, 240 wide, are passed
    // over.
    static std::vector<std::string> Buttons(UIWindow* box) {
        std::vector<std::string> out;
        for (UIWindow* c : box->GetChildren())
            if (c->GetWidth() == 40)
                out.push_back(std::to_string(c->GetId()) + "@" + std::to_string(c->m_x) + "," + std::to_string(c->m_y));
        return out;
    }

    const std::string kUiHost = "\xEC\x9C\xA0\xEC\xA0\x80\xEC\x9D\xB8\xED\x84\xB0\xED\x8E\x98\xEC\x9D\xB4\xEC\x8A\xA4";
    tol::test::GameFolder folder;
    tol::test::BoxRecorder recorder;
    FakeClock clock;
};

TEST_F(MessageBoxes, TypesGiveTheirButtonsAndDefaultAnswers) {
    struct Case {
        int type, flag;
        std::vector<std::string> buttons;
        int enter, escape;
    };
    // The type decides which buttons there are; types 1 and 3 have none. The flag turns Enter on a
    // type 2 box from no to yes, while Escape stays no.
    const Case cases[] = {
        {0, 0, {"125@189,96"}, ID_OK, ID_NONE},
        {2, 0, {"128@189,96", "129@234,96"}, ID_NO, ID_NO},
        {2, 1, {"128@189,96", "129@234,96"}, ID_YES, ID_NO},
        {4, 0, {"126@234,96"}, ID_CANCEL, ID_NONE},
        {1, 0, {}, ID_CANCEL, ID_NONE},
        {3, 1, {}, ID_CANCEL, ID_NONE},
    };
    for (const Case& c : cases) {
        UIMessageBox box;
        box.Init("text", c.type, c.flag, 0, "caption");
        EXPECT_EQ(Buttons(&box), c.buttons) << c.type << "/" << c.flag;
        EXPECT_EQ(box.m_w, 280);
        EXPECT_EQ(box.m_h, 120);
        EXPECT_EQ(box.m_x, (800 - 640) / 2 + 185);
        EXPECT_EQ(box.m_y, (600 - 480) / 2 + 180);
        EXPECT_EQ(box.GetViewerText(), "text");
        EXPECT_EQ(box.m_isCounting, 0);
        // Cleared before each message, so that a leftover answer cannot pass for a new one.
        g_modalResult = 0;
        box.SendMsg(nullptr, UM_ENTER, 0, 0, 0, 0);
        EXPECT_EQ(g_modalResult, c.enter) << c.type << "/" << c.flag;
        g_modalResult = 0;
        box.SendMsg(nullptr, UM_ESCAPE, 0, 0, 0, 0);
        EXPECT_EQ(g_modalResult, c.escape) << c.type << "/" << c.flag;
        // A button reports its id; the box answers with it.
        box.SendMsg(nullptr, UM_COMMAND, ID_YES, 0, 0, 0);
        EXPECT_EQ(g_modalResult, ID_YES);
        box.Create(280, 120);
        box.OnDraw();  // title bar and body over missing pictures
    }
    // Reset does not clear this global, so the last answer is removed here.
    g_modalResult = 0;
}

TEST_F(MessageBoxes, CountDownShowsWholeSecondsAndAnswersYes) {
    UIMessageBox box;
    box.Init("closing in %d s", 0, 0, 2500, "");
    EXPECT_EQ(box.m_isCounting, 1);
    EXPECT_EQ(box.m_endTime - box.m_startTime, 2500u);
    // The time left is rounded up to whole seconds: 2500 ms show as 3, and 2 appears when 2000 ms
    // are left.
    EXPECT_EQ(box.GetViewerText(), "closing in 3 s");
    std::vector<std::string> shown;
    g_modalResult = 0;
    // At most 40 steps of 100 ms, well over the 2600 ms needed, so a box that never answers fails
    // the checks instead of hanging the test.
    for (int frame = 0; frame < 40 && g_modalResult == 0; ++frame) {
        clock.Advance(100);
        box.OnProcess();
        if (shown.empty() || shown.back() != box.GetViewerText()) shown.push_back(box.GetViewerText());
        if (tol::os::timeGetTime() == box.m_endTime) {
            EXPECT_EQ(g_modalResult, 0);  // the end itself is not past it
        }
    }
    EXPECT_EQ(shown,
              (std::vector<std::string>{"closing in 3 s", "closing in 2 s", "closing in 1 s", "closing in 0 s"}));
    EXPECT_EQ(g_modalResult, ID_YES);
    // At 2500 ms the box shows 0 without answering; the next frame, at 2600 ms, is past the end
    // and answers yes.
    EXPECT_EQ(tol::os::timeGetTime(), box.m_endTime + 100);
    EXPECT_EQ(box.m_isCounting, 0);
    g_modalResult = 0;
    // A finished count-down must not answer a second time, or it could answer a box opened later.
    box.OnProcess();  // done counting
    EXPECT_EQ(g_modalResult, 0);

    UIMessageBox plain;
    plain.Init("no number here", 2, 0, 1000, "");
    EXPECT_EQ(plain.GetViewerText(), "no number here");
    UIMessageBox exact;
    exact.Init("%d", 0, 0, 2000, "");
    EXPECT_EQ(exact.GetViewerText(), "2");  // an exact second is not rounded up
}

TEST_F(MessageBoxes, TheTextViewerWrapsAndScrollsALongText) {
    std::string text;
    for (int i = 0; i < 30; ++i) text += "word" + std::to_string(i) + " ";
    UIMessageBox box;
    box.Init(text.c_str(), 0, 0, 0, "caption");
    UITextViewer* viewer = box.GetTextViewer();
    ASSERT_NE(viewer, nullptr);
    EXPECT_EQ(viewer->m_x, 10);
    EXPECT_EQ(viewer->m_y, 22);
    EXPECT_EQ(viewer->m_w, 260);
    EXPECT_EQ(viewer->m_h, 65);
    ASSERT_GT(viewer->m_items.size(), 3u) << "more lines than the three rows show";
    // The wrapping limit is 38 bytes for a line.
    for (const std::string& line : viewer->m_items) EXPECT_LE(line.size(), 38u) << line;
    EXPECT_EQ(viewer->m_isScrollable, 1);
    // A copy, because the viewer's own list is replaced further down and the lines are compared
    // again at the end.
    const std::vector<std::string> lines = viewer->m_items;
    viewer->OnWheel(-1);
    EXPECT_GT(viewer->m_vertScrollPos, 0);
    // Rows are 18 high, so three fit into 65 (54, where a fourth would need 72). The shown part
    // ends three lines after the scroll position, or at the last line.
    EXPECT_EQ(ViewerShownEnd(viewer->m_vertScrollPos, 65, 18, 0, viewer->GetLineCount()),
              std::min(viewer->m_vertScrollPos + 3, viewer->GetLineCount()));

    // A new text clears the viewer first.
    box.SendMsg(nullptr, UM_ADDMSGBOXTEXT, reinterpret_cast<intptr_t>("short"), 0, 0, 0);
    EXPECT_EQ(viewer->m_items, std::vector<std::string>{"short"});
    EXPECT_EQ(viewer->m_vertScrollPos, 0);

    UIMessageBoxAutoreturn autoBox;
    autoBox.Init(text.c_str(), 0);
    ASSERT_NE(autoBox.GetTextViewer(), nullptr);
    EXPECT_EQ(autoBox.GetTextViewer()->m_h, 48);
    // The same text breaks into the same lines as in the ordinary box, although this viewer is
    // lower.
    EXPECT_EQ(autoBox.GetTextViewer()->m_items, lines);
}

TEST_F(MessageBoxes, AddedTextLastsUntilTheNextSecond) {
    UIMessageBox box;
    box.Init("%d left", 0, 0, 5000, "");
    // 4800 ms are left, which still shows as 5 seconds.
    clock.Advance(200);
    box.OnProcess();
    box.SendMsg(nullptr, UM_ADDMSGBOXTEXT, reinterpret_cast<intptr_t>("also this"), 0, 0, 0);
    EXPECT_EQ(box.GetViewerText(), "also this");
    // The added text replaces what is shown but not the format, so the count-down can write over
    // it later.
    EXPECT_EQ(box.m_formatText, "%d left");
    // 4300 ms are left, still 5 when rounded up, so the viewer is not written again.
    clock.Advance(500);
    box.OnProcess();
    EXPECT_EQ(box.GetViewerText(), "also this");
    box.SendMsg(nullptr, UM_SETFORMATTEXT, reinterpret_cast<intptr_t>("now %d"), 0, 0, 0);
    // 3900 ms are left: the second changes from 5 to 4, and the text is made anew from the format
    // set just before.
    clock.Advance(400);
    box.OnProcess();
    EXPECT_EQ(box.GetViewerText(), "now 4");
}

TEST_F(MessageBoxes, ClickOnTheBoxButtonAnswersTheModalBox) {
    int answer = 0;
    RunInMode(MODE_GAME, [&](ScriptMode& mode) {
        mode.frame = [&](ScriptMode& m) {
            // The yes button of the box sits at (265 + 189, 240 + 96).
            const int x = 265 + 189 + 10, y = 240 + 96 + 5;
            // Frame 1 is idle so that the box is up and drawn, frame 2 presses at (464, 341) and
            // frame 3 releases, which ends the loop.
            UiFrame(x, y, m.updates == 2 ? 1 : m.updates == 3 ? 3 : 0);
        };
        answer = mgr.ErrorMsg("Really?", 2, 0, false, 0, "Question");
        EXPECT_EQ(mode.updates, 3);
    });
    EXPECT_EQ(answer, ID_YES);
    // Enter on a yes/no box without the flag says no; Escape always does.
    RunInMode(MODE_GAME, [&](ScriptMode& mode) {
        mode.frame = [&](ScriptMode&) { mgr.ProcessKeyDown(tol::os::VK_RETURN, true); };
        EXPECT_EQ(mgr.ErrorMsg("Really?", 2, 0, false, 0, ""), ID_NO);
        mode.frame = [&](ScriptMode&) { mgr.ProcessKeyDown(tol::os::VK_ESCAPE, true); };
        // Sent straight to a type 1 box, Escape gives ID_NONE; going through the manager's key
        // handling it gives ID_NO.
        EXPECT_EQ(mgr.ErrorMsg("No buttons", 1, 0, false, 0, ""), ID_NO);
        mode.frame = [&](ScriptMode&) { mgr.ProcessKeyDown(tol::os::VK_RETURN, true); };
        EXPECT_EQ(mgr.ErrorMsg("No buttons", 1, 0, false, 0, ""), ID_CANCEL);
    });
}

TEST_F(MessageBoxes, AutoReturnBoxAnswersYesWhenTheTimeIsUp) {
    UIMessageBoxAutoreturn* shown = nullptr;
    std::vector<float> bar;
    int answer = 0;
    RunInMode(MODE_GAME, [&](ScriptMode& mode) {
        mode.frame = [&](ScriptMode&) {
            // The box is made inside the call, so its pointer is fetched from the manager while
            // the loop runs. The cast holds because the fixture registered the real auto-return
            // factory.
            shown = static_cast<UIMessageBoxAutoreturn*>(mgr.m_modalBox);
            // The clock moves before the frame, so the frames see 500, 1000, 1500 and 2000 ms. The
            // end at 1500 is not yet past it, which makes the fourth frame the answering one.
            clock.Advance(500);
            UiFrame(0, 0, 0);
            bar.push_back(shown->m_bar->m_value);
        };
        answer = mgr.ErrorMsgAutoReturn("in %d", 1500);
    });
    EXPECT_EQ(answer, ID_YES);
    ASSERT_NE(shown, nullptr);
    // The box is just queued for deletion at this point, as no input pass has run since the
    // answer, so its fields can still be read.
    EXPECT_EQ(shown->m_totalSeconds, 2);
    // (now + 2000 - end) x 100 / 2000 every frame, the whole seconds rounded up: the
    // bar starts a quarter full and runs past the end in the answering frame.
    EXPECT_EQ(bar, (std::vector<float>{50.0f, 75.0f, 100.0f, 125.0f}));
    EXPECT_EQ(Buttons(shown), std::vector<std::string>{"126@234,96"});
    EXPECT_EQ(shown->m_bar->m_x, 20);
    EXPECT_EQ(shown->m_bar->m_y, 70);
    EXPECT_EQ(shown->m_bar->m_w, 240);
}

TEST_F(MessageBoxes, AutoReturnBoxKeysAndMessages) {
    UIMessageBoxAutoreturn box;
    box.Init("plain", 0);
    EXPECT_EQ(box.m_isCounting, 0);
    EXPECT_EQ(box.GetViewerText(), "plain");
    clock.Advance(5000);
    // With a total of 0 seconds there is nothing to divide by, so the bar has to be left alone.
    box.OnProcess();  // no time, no span: the bar stays empty
    EXPECT_EQ(box.m_bar->m_value, 0.0f);
    g_modalResult = 0;
    box.SendMsg(nullptr, UM_ENTER, 0, 0, 0, 0);
    EXPECT_EQ(g_modalResult, ID_CANCEL);
    box.SendMsg(nullptr, UM_ESCAPE, 0, 0, 0, 0);
    EXPECT_EQ(g_modalResult, ID_NONE);
    // Without an id for Escape the key leaves the result untouched, which differs from the ID_NONE
    // it wrote before.
    box.m_defCancelPushId = 0;
    g_modalResult = 0;
    box.SendMsg(nullptr, UM_ESCAPE, 0, 0, 0, 0);
    EXPECT_EQ(g_modalResult, 0);
    // This class ignores added text and returns 0, where the ordinary box would replace what it
    // shows.
    EXPECT_EQ(box.SendMsg(nullptr, UM_ADDMSGBOXTEXT, reinterpret_cast<intptr_t>("x"), 0, 0, 0), 0);
    EXPECT_EQ(box.GetViewerText(), "plain");
    box.OnDraw();
}

}  // namespace
