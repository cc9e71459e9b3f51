// The mailbox: its pages, the rows it shows, what a title click asks for, and the send
// it refuses without a title.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/client_info.h"
#include "app/mode_msg.h"
#include "app/msg_str.h"
#include "session/session.h"
#include "tests/support/restore_guard.h"
#include "tests/ui/controls/control_fixture.h"
#include "ui/controls/edit_ctrl.h"
#include "ui/controls/text_button.h"
#include "ui/ui_seams.h"
#include "ui/window_mgr.h"
#include "ui/window_msg.h"
#include "session/read_mail.h"
#include "windows/social/mail_list_wnd.h"
#include "ui/controls/chat_history.h"
#include "windows/social/mail_view_wnd.h"

namespace {

using tol::test::ModeMsg;
using tol::test::RunInMode;

// Each test starts on the America service with fifteen mails and an empty chat queue. The tests
// drive a window with SendMsg, then check the mode messages RunInMode returns, the chat queue or
// the window's own fields.
class MailListTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The globals go to the guard before any of them changes, so it holds their values from
        // before the test.
        m_restore.Save(g_session.m_mailList, g_session.m_mailSendFlag, g_serviceType, g_windowMgr.m_pendingChat,
                       g_windowMgr.m_focusEdit);
        g_serviceType = ServiceType::America;
        g_windowMgr.m_pendingChat.clear();
        Mails(15);
    }
    // The windows are locals of the test bodies and are gone by now, so a focus pointer left on
    // one of their edits would dangle.
    void TearDown() override { g_windowMgr.m_focusEdit = nullptr; }
    // Clears first, so a test can call it again to shrink the list. Ids run from 100, so fifteen
    // mails are 100 to 114 and an id can't be mistaken for a row number.
    static void Mails(int n) {
        g_session.m_mailList.clear();
        for (int i = 0; i < n; ++i) {
            MailHeader h;
            h.mailId = static_cast<uint32_t>(100 + i);
            h.title = "T" + std::to_string(i);
            h.sender = "S" + std::to_string(i);
            g_session.m_mailList.push_back(h);
        }
    }
    tol::test::RestoreGuard m_restore;
};

TEST_F(MailListTest, FifteenMailsFillThreePages) {
    EXPECT_EQ(UIMailListWnd::PageCount(0), 0);
    EXPECT_EQ(UIMailListWnd::PageCount(7), 1);
    // Only seven rows a page fits all three counts: 7 mails fill one page, and 15 need 7 + 7 + 1.
    EXPECT_EQ(UIMailListWnd::PageCount(15), 3);
    UIMailListWnd wnd;
    wnd.Create(300, 400);
    EXPECT_TRUE(wnd.m_prev->IsDisabled());
    EXPECT_FALSE(wnd.m_next->IsDisabled());
    // Pages count from 1, so two clicks lead to page 3.
    for (int i = 0; i < 2; ++i) wnd.SendMsg(nullptr, UM_TEXTBUTTONCLICK, UIMailListWnd::kNextPage, 0, 0, 0);
    EXPECT_EQ(wnd.m_page, 3);
    EXPECT_TRUE(wnd.m_next->IsDisabled());
    // The title button carries the mail's id. Page 3 starts at index 14, hence 100 + 14.
    EXPECT_EQ(wnd.m_titles[0]->m_userValue, 114);
    // Rows without a mail are moved off to a negative x.
    EXPECT_LT(wnd.m_titles[1]->GetX(), 0);  // page 3 shows one row
    Mails(8);                               // mails went: the last page that is left is shown
    // Eight mails make two pages, so the update must pull m_page back from 3 to 2.
    wnd.SendMsg(nullptr, UM_UPDATE, 0, 0, 0, 0);
    EXPECT_EQ(wnd.m_page, 2);
}

TEST_F(MailListTest, ATitleClickOpensItsMail) {
    UIMailListWnd wnd;
    wnd.Create(300, 400);
    // The click's value is the mail id, not a row, and goes into the request unchanged.
    EXPECT_EQ(RunInMode([&] { wnd.SendMsg(nullptr, UM_TEXTBUTTONCLICK, UIMailListWnd::kTitleButton, 103, 0, 0); }),
              (std::vector<ModeMsg>{{MM_REQ_OPEN_MAIL, 103, 0, 0}}));
}

TEST_F(MailListTest, ASendWithoutATitleIsRefused) {
    UIMailListWnd wnd;
    wnd.Create(300, 400);
    wnd.WriteTo("Ann");
    EXPECT_EQ(wnd.m_face, UIMailListWnd::kWriting);
    EXPECT_EQ(wnd.m_receiver->GetText(), "Ann");
    // The refusal posts nothing to the mode; the player gets one chat line instead.
    EXPECT_TRUE(RunInMode([&] { wnd.SendMsg(nullptr, UM_COMMAND, UIMailListWnd::kSendButton, 0, 0, 0); }).empty());
    ASSERT_EQ(g_windowMgr.m_pendingChat.size(), 1u);
    EXPECT_EQ(g_windowMgr.m_pendingChat.front().text, MsgStr(1106));
    wnd.m_title->SetText("Hello");
    const std::vector<ModeMsg> sent =
        RunInMode([&] { wnd.SendMsg(nullptr, UM_COMMAND, UIMailListWnd::kSendButton, 0, 0, 0); });
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].msg, MM_SEND_MAIL);
    // A send that passes also raises the session's flag.
    EXPECT_EQ(g_session.m_mailSendFlag, 1);
}

TEST_F(MailListTest, ServiceZeroOffersNoSending) {
    g_serviceType = ServiceType::Korea;
    UIMailListWnd wnd;
    wnd.Create(300, 400);
    // Create leaves m_send null on this service, so code that uses the button has to allow for
    // that.
    EXPECT_EQ(wnd.m_send, nullptr);
    EXPECT_FALSE(UIMailListWnd::MayWrite());
}

TEST_F(MailListTest, TheMailTextStandsInItsBoxWithEighteenPixelLines) {
    UIMailViewWnd view;
    view.Create(300, 400);
    ASSERT_NE(view.m_text, nullptr);
    const UIChatHisBox3& box = *view.m_text;
    EXPECT_EQ((std::vector<int>{box.GetX(), box.GetY(), box.GetWidth(), box.GetHeight()}),
              (std::vector<int>{21, 100, 258, 216}));
    EXPECT_EQ(box.m_itemSpacing, 18);
    EXPECT_EQ(box.GetVisibleLines(), 12);  // 216 / 18
    EXPECT_EQ(box.m_isTransParent, 0);
    // The ground the box clears to.
    EXPECT_EQ(box.BackColor(), 0xE1EDFDu);
}

TEST_F(MailListTest, AMailWithZenyIsTakenBeforeItIsDeleted) {
    // SetUp doesn't save g_readMail, so this test hands it over before changing it.
    m_restore.Save(g_readMail);
    g_readMail = ReadMailRecord{};
    g_readMail.mailId = 9;
    g_readMail.zeny = 12345;
    UIMailViewWnd view;
    view.Create(300, 400);
    const std::vector<uint8_t> text{2, 'h', 'i'};
    // The text travels as a raw pointer, so the buffer has to outlive the call. Its leading 2
    // doesn't show up in the line.
    view.SendMsg(nullptr, UM_UPDATE, 3, reinterpret_cast<intptr_t>(text.data()), 0, 0);
    EXPECT_EQ(view.m_lines, (std::vector<std::string>{"hi"}));
    // The mail still holds zeny, so the delete button posts no request and only adds a chat line.
    EXPECT_TRUE(RunInMode([&] { view.SendMsg(nullptr, UM_COMMAND, UIMailViewWnd::kDeleteButton, 0, 0, 0); }).empty());
    EXPECT_EQ(g_windowMgr.m_pendingChat.back().text, MsgStr(1105));
    EXPECT_EQ(RunInMode([&] { view.OnLBtnDown(200, 340); }), (std::vector<ModeMsg>{{MM_REQ_MAIL_ATTACHMENT, 9, 0, 0}}));
    // After this message the mail counts as emptied, and the same button now posts the delete.
    view.SendMsg(nullptr, UM_REFRESHITEM, 0, 0, 0, 0);
    EXPECT_EQ(RunInMode([&] { view.SendMsg(nullptr, UM_COMMAND, UIMailViewWnd::kDeleteButton, 0, 0, 0); }),
              (std::vector<ModeMsg>{{MM_REQ_DELETE_MAIL, 9, 0, 0}}));
}

}  // namespace
