// The mailbox's writing face: the attached item and zeny, the amount dialog for a
// stack, the banned-word refusal, and the faces the mail handlers' updates choose.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/mode_msg.h"
#include "app/msg_str.h"
#include "session/manner_filter.h"
#include "session/session.h"
#include "tests/windows/item_window_fixture.h"
#include "tests/windows/window_game_mode.h"
#include "ui/controls/edit_ctrl.h"
#include "ui/controls/static_text.h"
#include "ui/window_factory.h"
#include "ui/window_mgr.h"
#include "ui/window_msg.h"
#include "windows/common/item_base_wnd.h"
#include "session/read_mail.h"
#include "windows/social/mail_list_wnd.h"
#include "windows/social/mail_view_wnd.h"
#include "windows/social/social_windows.h"

namespace {

using tol::test::InGameMode;
using tol::test::WindowGameMode;

// The mailbox under test comes from NewSocialWindow, while the windows it talks to are probes that
// record what they are sent. Each test opens the writing face through Writing, acts on the box,
// and reads the requests the game mode collected.
class MailWriting : public tol::test::ItemWindowTest {
protected:
    void SetUp() override {
        ItemWindowTest::SetUp();
        m_restore.Save(g_session.m_mailList, g_session.m_mailSendFlag, g_session.m_zeny, g_windowMgr.m_pendingChat,
                       g_windowMgr.m_focusEdit, g_mannerFilter);
        g_serviceType = ServiceType::America;
        g_session.m_mailList.clear();
        g_session.m_mailSendFlag = 0;
        g_windowMgr.m_pendingChat.clear();
    }
    void TearDown() override {
        // Cleared before the base class tears down, so no focus pointer to one of the test's edits
        // is left behind.
        g_windowMgr.m_focusEdit = nullptr;
        ItemWindowTest::TearDown();
    }
    std::function<UIWindow*(int)> OwnClasses() override { return NewSocialWindow; }
    std::initializer_list<int> ProbeIds() override {
        // An initializer_list doesn't own its elements. Being static keeps the array alive after
        // the return; a plain local list would leave the caller reading dead storage.
        static const std::initializer_list<int> ids = {WID_EXCHANGEWND, WID_ITEMCOLLECTIONWND, WID_ITEMDROPCNTWND};
        return ids;
    }
    // Opens the mailbox addressed to "Ann" and empties the mode's log, so the counts in a test
    // cover only its own steps. Returns null if the window could not be made or has another type,
    // so callers assert on it first.
    UIMailListWnd* Writing(WindowGameMode& mode) {
        auto* box = dynamic_cast<UIMailListWnd*>(g_windowMgr.MakeWindow(WID_MAILLISTWND));
        if (box) box->SendMsg(nullptr, UM_WRITEMAIL, reinterpret_cast<intptr_t>("Ann"), 0, 0, 0);
        mode.msgs.clear();
        return box;
    }
    // Only fills in the mode's drag info, as if an inventory item were being held. The drop itself
    // is the DragAndDrop call that follows, which takes the item from there.
    static void Drag(WindowGameMode& mode, int index, int count) {
        GameDragInfo& drag = mode.GetDragInfo();
        drag.source = DRAG_INVENTORY;
        drag.index = index;
        drag.count = count;
        drag.displayName = "1201";
        drag.firstWord = 4;
        drag.identified = 1;
    }
};

TEST_F(MailWriting, ASingleItemIsAttachedAtOnceAndAStackAsksItsAmount) {
    InGameMode([&](WindowGameMode& mode) {
        UIMailListWnd* box = Writing(mode);
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->m_face, UIMailListWnd::kWriting);
        EXPECT_EQ(box->m_receiver->GetText(), "Ann");
        Drag(mode, 5, 1);
        // With a count of 1 there is no amount to ask for, so the request leaves within this call:
        // a is the inventory index 5, b the amount 1.
        box->DragAndDrop(0, 0, nullptr);
        EXPECT_TRUE(box->HasAttachment());
        EXPECT_EQ(box->m_attached.m_itemName, "1201");
        ASSERT_EQ(mode.Requests().size(), 1u);
        EXPECT_EQ(mode.Requests()[0].msg, MM_MAIL_ATTACH_ITEM);
        EXPECT_EQ(mode.Requests()[0].a, 5);
        EXPECT_EQ(mode.Requests()[0].b, 1);
        EXPECT_EQ(mode.Count(MM_ENDDRAG), 1);

        // A second item replaces the first: the server is told to take the first back.
        mode.msgs.clear();
        Drag(mode, 6, 10);
        box->DragAndDrop(0, 0, nullptr);
        // For the stack of 10 nothing is sent yet, not even the reset of the first item. Both wait
        // until the amount is known.
        EXPECT_TRUE(mode.Requests().empty());
        ASSERT_NE(Probe(WID_ITEMDROPCNTWND), nullptr);
        const auto& told = Probe(WID_ITEMDROPCNTWND)->msgs;
        ASSERT_FALSE(told.empty());
        EXPECT_EQ(told.back().msg, UM_SETDROPCNTTYPE);
        // The dialog is told by this type value which kind of drop it is asking for.
        EXPECT_EQ(told.back().wparam, 13);
        mode.GetDragInfo().count = 4;  // the amount typed there
        // The message carries no amount: the box reads it from the drag info, here 4 out of 10.
        // The drag info therefore has to stay intact until the dialog has answered.
        box->SendMsg(nullptr, UM_DROPITEM, 0, 0, 0, 0);
        ASSERT_EQ(mode.Requests().size(), 2u);
        // The order matters: the old item is taken back first, then the new one is attached.
        EXPECT_EQ(mode.Requests()[0].msg, MM_REQ_MAIL_ITEM_RESET);
        EXPECT_EQ(mode.Requests()[0].a, 1);
        EXPECT_EQ(mode.Requests()[1].msg, MM_MAIL_ATTACH_ITEM);
        EXPECT_EQ(mode.Requests()[1].b, 4);
        EXPECT_EQ(box->m_attached.m_num, 4);

        // Taken back (dragged onto the inventory): the form forgets it.
        mode.msgs.clear();
        // Taking the item back clears the form and also sends the reset, so both sides agree that
        // nothing is attached.
        box->SendMsg(nullptr, UM_DROPMAILITEM, 0, 0, 0, 0);
        EXPECT_FALSE(box->HasAttachment());
        ASSERT_EQ(mode.Requests().size(), 1u);
        EXPECT_EQ(mode.Requests()[0].msg, MM_REQ_MAIL_ITEM_RESET);
    });
}

TEST_F(MailWriting, NothingIsAttachedWhileTrading) {
    InGameMode([&](WindowGameMode& mode) {
        UIMailListWnd* box = Writing(mode);
        ASSERT_NE(box, nullptr);
        // The exchange window merely has to exist for the drop to be refused.
        g_windowMgr.MakeWindow(WID_EXCHANGEWND);
        Drag(mode, 5, 1);
        box->DragAndDrop(0, 0, nullptr);
        EXPECT_FALSE(box->HasAttachment());
        EXPECT_TRUE(mode.Requests().empty());
        // A refused drop still ends the drag, or the item would stay held.
        EXPECT_EQ(mode.Count(MM_ENDDRAG), 1);
    });
}

TEST_F(MailWriting, ZenyIsCappedAtWhatThePlayerHolds) {
    g_session.m_zeny = 500;
    InGameMode([&](WindowGameMode& mode) {
        UIMailListWnd* box = Writing(mode);
        ASSERT_NE(box, nullptr);
        box->SendMsg(nullptr, UM_COMMAND, UIMailListWnd::kZenyInputButton, 0, 0, 0);
        // While m_zenyEntry is 1 the edit stands at x 135; once the amount is set the label takes
        // that same place.
        EXPECT_EQ(box->m_zenyEntry, 1);
        EXPECT_EQ(box->m_zenyEdit->GetX(), 135);
        // The amount is far above the 500 held but still fits a signed 32-bit int, so this tests
        // the cap and not an overflow.
        box->m_zenyEdit->SetText("2000000000");
        // An unfinished amount stops the send.
        box->m_title->SetText("Hi");
        // The title is filled in beforehand because a missing one would stop the send by itself.
        // Message 1110 shows that the open amount was the reason.
        box->SendMsg(nullptr, UM_COMMAND, UIMailListWnd::kSendButton, 0, 0, 0);
        EXPECT_TRUE(mode.Requests().empty());
        EXPECT_EQ(g_windowMgr.m_pendingChat.back().text, MsgStr(1110));
        box->SendMsg(nullptr, UM_COMMAND, UIMailListWnd::kZenySetButton, 0, 0, 0);
        // Setting the amount cuts 2000000000 down to the 500 held, and the label and the request
        // both use the reduced figure.
        EXPECT_EQ(box->m_zenyLabel->GetText(), "500");
        EXPECT_EQ(box->m_zenyEntry, 0);
        EXPECT_EQ(box->m_zenyLabel->GetX(), 135);
        ASSERT_EQ(mode.Requests().size(), 1u);
        EXPECT_EQ(mode.Requests()[0].msg, MM_MAIL_ATTACH_ITEM);
        // Zeny uses the same request as an item, with index 0 in place of an inventory index.
        EXPECT_EQ(mode.Requests()[0].a, 0);
        EXPECT_EQ(mode.Requests()[0].b, 500);
    });
}

TEST_F(MailWriting, ABannedWordInTheTextStopsTheSendAndMarksIt) {
    // Emptied first, so "curse" is the only word that can match.
    g_mannerFilter.Clear();
    g_mannerFilter.AddWord("curse");
    InGameMode([&](WindowGameMode& mode) {
        UIMailListWnd* box = Writing(mode);
        ASSERT_NE(box, nullptr);
        box->m_title->SetText("Hello");
        box->m_body->SetText("a curse on you");
        box->SendMsg(nullptr, UM_COMMAND, UIMailListWnd::kSendButton, 0, 0, 0);
        EXPECT_TRUE(mode.Requests().empty());
        // Only the edit with the banned word turns red; the title keeps its own colour. The text
        // stays as typed, so the player can correct it.
        EXPECT_EQ(box->m_body->m_textR, 255);
        EXPECT_EQ(box->m_body->m_textG, 0);
        EXPECT_EQ(box->m_title->m_textR, 129);
        EXPECT_EQ(box->m_body->GetText(), "a curse on you");
        // The flag must stay 0 here, since only a send that really goes out sets it to 1.
        EXPECT_EQ(g_session.m_mailSendFlag, 0);
    });
}

TEST_F(MailWriting, ANewListShowsTheListUnlessTheBoxOnlyWrites) {
    InGameMode([&](WindowGameMode& mode) {
        UIMailListWnd* box = Writing(mode);
        ASSERT_NE(box, nullptr);
        // The first value of UM_UPDATE picks the outcome: 0 keeps the face, kSendRefused stays on
        // the form, and kNewList goes to the list.
        box->SendMsg(nullptr, UM_UPDATE, 0, 0, 0, 0);
        EXPECT_EQ(box->m_face, UIMailListWnd::kWriting) << "a plain update keeps the face";
        box->m_title->SetText("Kept");
        box->SendMsg(nullptr, UM_UPDATE, UIMailListWnd::kSendRefused, 0, 0, 0);
        EXPECT_EQ(box->m_title->GetText(), "Kept");
        // A refused send empties the receiver only; the title typed before is kept.
        EXPECT_TRUE(box->m_receiver->GetText().empty());
        // With m_writeOnly set, even kNewList leaves the writing face up. The same message works
        // again once it is 0.
        box->m_writeOnly = 1;
        box->SendMsg(nullptr, UM_UPDATE, UIMailListWnd::kNewList, 0, 0, 0);
        EXPECT_EQ(box->m_face, UIMailListWnd::kWriting);
        box->m_writeOnly = 0;
        box->SendMsg(nullptr, UM_UPDATE, UIMailListWnd::kNewList, 0, 0, 0);
        EXPECT_EQ(box->m_face, UIMailListWnd::kList);
    });
}

TEST_F(MailWriting, TheMailViewBoxLightsOnlyWhileSomethingWaitsInIt) {
    m_restore.Save(g_readMail);
    g_readMail = ReadMailRecord{};
    g_readMail.mailId = 9;
    // No zeny is set, so the item alone is what makes the box light up.
    g_readMail.itemId = 1201;
    g_readMail.amount = 1;
    UIMailViewWnd view;
    view.Create(300, 400);
    view.SendMsg(nullptr, UM_UPDATE, 0, 0, 0, 0);
    EXPECT_EQ((std::vector<int>{view.m_boxR, view.m_boxG, view.m_boxB}), (std::vector<int>{255, 253, 246}));
    // The point (200, 340) lies inside the box and (100, 340) outside it, so the second hover has
    // to bring the plain colour back.
    view.OnMouseHover(200, 340);
    EXPECT_EQ((std::vector<int>{view.m_boxR, view.m_boxG, view.m_boxB}), (std::vector<int>{255, 222, 179}));
    view.OnMouseHover(100, 340);
    EXPECT_EQ(view.m_boxG, 253);
    view.OnRBtnDown(260, 340);
    ASSERT_NE(Probe(WID_ITEMCOLLECTIONWND), nullptr);
    // A right click in the box shows the item's details and leaves the item in the mail.
    EXPECT_EQ(Probe(WID_ITEMCOLLECTIONWND)->msgs.back().msg, UM_SHOWITEM);
    // Marks the attachment as taken, after which the same hover point no longer lights the box.
    view.SendMsg(nullptr, UM_REFRESHITEM, 0, 0, 0, 0);
    view.OnMouseHover(200, 340);
    EXPECT_EQ(view.m_boxG, 253) << "an emptied box stays plain";
}

}  // namespace
