// The login windows on the window manager: what they post to the mode, what they
// remember in the settings store and what they show.
#include <gtest/gtest.h>

#include "app/msg_str.h"
#include "platform/font/font.h"
#include "platform/os/registry.h"
#include "tests/windows/login_window_support.h"
#include "ui/controls/bar_graph.h"
#include "ui/controls/button.h"
#include "ui/controls/server_list.h"
#include "ui/controls/static_text.h"
#include "ui/controls/edit_ctrl.h"
#include "ui/text_metrics.h"
#include "windows/login/email_address_wnd.h"
#include "windows/common/login_wnd_common.h"
#include "windows/common/message_box_wnd.h"
#include "windows/login/select_char_wnd.h"
#include "windows/login/select_server_wnd.h"
#include "ui/window_factory.h"

namespace {

using tol::test::LoginTestMode;
using tol::test::LoginWindowTest;
using tol::test::MakeRecord;

// The result starts as 0xFFFFFFFF, so a key that cannot be opened is not mistaken for a stored 0.
uint32_t StoredDword(const std::string& name) {
    tol::os::RegKey key;
    uint32_t value = 0xFFFFFFFF;
    if (key.Open(tol::os::Hive::LocalMachine, g_regPath)) key.QueryDword(name, value);
    return value;
}

// ---- Wait and loading windows ----

TEST_F(LoginWindowTest, WaitBoxShowsItsTextAndCancelsTheConnection) {
    InMode([&](LoginTestMode& mode) {
        auto* wait = Make<UIWaitWnd>(WID_WAITWND);
        ASSERT_NE(wait, nullptr);
        EXPECT_EQ(wait->m_w, 280);
        EXPECT_EQ(wait->m_x, 80 + 185);
        // Until a text is set, the box shows message 121.
        EXPECT_EQ(wait->GetText(), MsgStr(121));
        SetWaitWndText(wait, "connecting");
        EXPECT_EQ(wait->GetText(), "connecting");
        // A new one on every call.
        EXPECT_NE(g_windowMgr.MakeWindow(WID_WAITWND), wait);

        // The width is read from the button, so the check for the centre holds whatever size its
        // picture has.
        const int buttonWidth = wait->m_cancelButton->m_w;
        EXPECT_EQ(wait->m_cancelButton->m_x, (280 - buttonWidth) / 2);
        EXPECT_EQ(wait->m_cancelButton->m_y, 50);
        wait->SendMsg(nullptr, UM_SHOWCANCEL, 0, 0, 0, 0);
        // The shown button sits 5 pixels above the lower edge of a window 120 high.
        EXPECT_EQ(wait->m_cancelButton->m_y, 120 - wait->m_cancelButton->m_h - 5);
        // Enter must not end the wait: nothing is posted until the cancel command comes.
        wait->SendMsg(nullptr, UM_ENTER, 0, 0, 0, 0);
        EXPECT_TRUE(mode.msgs.empty());
        wait->SendMsg(nullptr, UM_COMMAND, ID_CANCEL, 0, 0, 0);
        EXPECT_EQ(mode.Posted(), std::vector<int>{MM_CANCELCONNECT});
    });
}

TEST_F(LoginWindowTest, LoadingPicturesComeInTurnThenTheBuiltInOne) {
    // These globals are not among those SetUp saves, so they join the same guard here and come
    // back with the rest.
    m_restore.Save(g_loadingImageList, g_nextLoadingImage, g_randomLoadingScreen);
    g_loadingImageList = {"a.jpg", "b.jpg", "c.jpg"};
    g_nextLoadingImage = 0;
    g_randomLoadingScreen = 0;
    const std::string builtIn = kUIFolder + "loading00.jpg";
    std::vector<std::string> shown;
    // Three pictures and five calls: the first three take the list in order, the fourth is past
    // its end and gives the built-in one, and the fifth starts again at a.jpg.
    for (int i = 0; i < 5; ++i) shown.push_back(NextLoadingImageName());
    EXPECT_EQ(shown, (std::vector<std::string>{"a.jpg", "b.jpg", "c.jpg", builtIn, "a.jpg"}));
    g_randomLoadingScreen = 1;
    // One random draw can only be held against the list. The built-in picture is not accepted
    // here, as it is left for an empty list.
    const std::string any = NextLoadingImageName();
    EXPECT_TRUE(any == "a.jpg" || any == "b.jpg" || any == "c.jpg");
    g_loadingImageList.clear();
    // Random choice is still on, so this also shows that an empty list is caught before a picture
    // is drawn from it.
    EXPECT_EQ(NextLoadingImageName(), builtIn);

    auto* loading = Make<UILoadingWnd>(WID_LOADINGWND);
    ASSERT_NE(loading, nullptr);
    EXPECT_EQ(g_windowMgr.MakeWindow(WID_LOADINGWND), loading);  // one instance
    // The window is placed from the middle of the 800 by 600 screen: 400 - 100 = 300 and 300 + 160
    // = 460.
    EXPECT_EQ(loading->m_x, 400 - 100);
    EXPECT_EQ(loading->m_y, 300 + 160);
    loading->SendMsg(nullptr, UM_PROGRESS, 100, 0, 0, 0);
    EXPECT_FLOAT_EQ(loading->m_bar->m_value, 100.0f);
    // Progress beyond the full bar leaves it at 100.
    loading->SendMsg(nullptr, UM_PROGRESS, 400, 0, 0, 0);
    EXPECT_FLOAT_EQ(loading->m_bar->m_value, 100.0f);
    // Neither key may close the loading window; the bar is read afterwards to show that it is
    // still there and unchanged.
    loading->SendMsg(nullptr, UM_ENTER, 0, 0, 0, 0);
    loading->SendMsg(nullptr, UM_ESCAPE, 0, 0, 0, 0);
    EXPECT_FLOAT_EQ(loading->m_bar->m_value, 100.0f);
}

// ---- The list chooser ----

TEST_F(LoginWindowTest, ServerListRemembersItsLineInTheSettingsStore) {
    g_serviceType = ServiceType::America;
    InMode([&](LoginTestMode& mode) {
        auto* list = Make<UISelectServerWnd>(WID_SELECTSERVERWND);
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(list->m_w, 280);
        EXPECT_EQ(list->m_h, 200);
        // The 300 is scaled from a height of 480 to 600, which gives 375, and the window starts 80
        // above that, at 295.
        EXPECT_EQ(list->m_y, 300 * 600 / 480 - 80);
        // UM_INIT hands over the message to post on OK and the name of the setting that keeps the
        // line. It comes before UM_SETSELECT, which reads that setting. The same window class
        // serves both the server list and the login server list this way.
        list->SendMsg(nullptr, UM_INIT, MM_SELECT_SERVER, reinterpret_cast<intptr_t>("NUMSERVER"), 0, 0);
        for (const char* line : {"Alpha", "Beta", "Gamma"}) AddServerListLine(list, line, "");
        // The lines have to be in the list already, because the selection is held to them. The 7
        // passed here does not become the line.
        list->SendMsg(nullptr, UM_SETSELECT, 7, 0, 0, 0);
        // Nothing stored: the line of the service type.
        EXPECT_EQ(list->m_listBox->m_curItem, 1);
        // 434 lies outside a window 280 wide, so the exit button cannot be reached until
        // UM_SHOWEXIT moves it to 234.
        EXPECT_EQ(list->m_exitButton->m_x, 434);

        // -1 means that no line is chosen. Enter then posts nothing, as there is no line number to
        // send.
        list->m_listBox->m_curItem = -1;
        list->SendMsg(nullptr, UM_ENTER, 0, 0, 0, 0);
        EXPECT_TRUE(mode.msgs.empty());

        list->m_listBox->m_curItem = 2;
        list->SendMsg(nullptr, UM_COMMAND, ID_OK, 0, 0, 0);
        EXPECT_TRUE(mode.HasPosted(MM_SELECT_SERVER, 2));
        // OK also stores the line, under the name given with UM_INIT.
        EXPECT_EQ(StoredDword("NUMSERVER"), 2u);

        auto* again = Make<UISelectServerWnd>(WID_SELECTSERVERWND);
        again->SendMsg(nullptr, UM_INIT, MM_SELECT_SERVER, reinterpret_cast<intptr_t>("NUMSERVER"), 0, 0);
        for (const char* line : {"Alpha", "Beta", "Gamma"}) AddServerListLine(again, line, "desc");
        again->SendMsg(nullptr, UM_SETSELECT, 0, 0, 0, 0);
        // The stored 2 wins over the 0 that came with UM_SETSELECT.
        EXPECT_EQ(again->m_listBox->m_curItem, 2);
        // Each line keeps a description beside it, so both lists have to grow together.
        EXPECT_EQ(again->m_listBox->m_descriptions.size(), 3u);
        // A stored line beyond the list is clamped by the list.
        WriteClientDword("NUMACCOUNT", 9);
        auto* login = Make<UISelectServerWnd>(WID_SELECTSERVERWND);
        login->SendMsg(nullptr, UM_INIT, MM_SELECT_LOGINSERVER, reinterpret_cast<intptr_t>("NUMACCOUNT"), 0, 0);
        AddServerListLine(login, "one", "");
        AddServerListLine(login, "two", "");
        login->SendMsg(nullptr, UM_SETSELECT, 0, 0, 0, 0);
        // The stored 9 in a list of two lines becomes the last line, 1.
        EXPECT_EQ(login->m_listBox->m_curItem, 1);
        login->SendMsg(nullptr, UM_SHOWEXIT, 0, 0, 0, 0);
        EXPECT_EQ(login->m_exitButton->m_x, 234);

        mode.msgs.clear();
        // One answer for the one question that exit asks. With No the window posts nothing and
        // stays usable, so the same command can be sent again below.
        answers = {ID_NO};
        login->SendMsg(nullptr, UM_COMMAND, ID_EXIT, 0, 0, 0);
        EXPECT_TRUE(mode.msgs.empty());
        answers = {ID_YES};
        login->SendMsg(nullptr, UM_COMMAND, ID_EXIT, 0, 0, 0);
        EXPECT_EQ(mode.Posted(), std::vector<int>{MM_QUIT});
        // Both questions are in the list, because a box is recorded when it opens, whatever the
        // answer.
        EXPECT_EQ(boxes, (std::vector<std::string>{MsgStr(17), MsgStr(17)}));

        mode.msgs.clear();
        // Cancel goes back without asking, unlike exit.
        again->SendMsg(nullptr, UM_COMMAND, ID_CANCEL, 0, 0, 0);
        EXPECT_EQ(mode.Posted(), std::vector<int>{MM_BACK});
    });
}

// ---- Character select ----

class CharSelect : public LoginWindowTest {
protected:
    UISelectCharWnd* Open() { return Make<UISelectCharWnd>(WID_SELECTCHARWND); }
    // A button can be hidden in two ways, by its show flag or by a negative x, so both are looked
    // at. A button that does not exist counts as not shown.
    static bool Shown(UISelectCharWnd* w, int id) {
        UIBitmapButton* b = w->GetButton(id);
        return b && b->m_show && b->m_x >= 0;
    }
};

TEST_F(CharSelect, PagesThroughItsSlotsThreeAtATime) {
    // The second argument is the slot. The records leave gaps on purpose of the checks below:
    // slots 0 and 4 are taken, the others empty.
    records = {MakeRecord(100, 0, "First"), MakeRecord(104, 4, "Fifth")};
    SetCharListCount(nullptr, 2);
    // Nine slots and a premium range from 9 to 8, which is empty. Both calls come before Open,
    // since the window works out its pages from these numbers when it is made.
    SetCharListSlots(nullptr, 9, 9, 8);
    InMode([&](LoginTestMode& mode) {
        UISelectCharWnd* w = Open();
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->m_w, 576);
        EXPECT_EQ(w->m_h, 358);
        EXPECT_EQ(w->m_pageCount, 3);
        EXPECT_EQ(w->m_cells, 9);
        EXPECT_EQ(w->m_slotCount, 9);
        EXPECT_FALSE(w->m_overLimit);
        EXPECT_EQ(w->GetSelectedSlot(), 0);
        EXPECT_FALSE(w->IsSlotEmpty(0));
        EXPECT_FALSE(w->IsSlotEmpty(4));
        EXPECT_TRUE(w->IsSlotEmpty(1));
        // Slot 4 is the middle one of page 1, so its column is 4 % 3 = 1 and its x is 163 + 124 =
        // 287.
        EXPECT_EQ(w->GetPreview(4).x, 1 * 163 + 124);
        EXPECT_EQ(w->m_infoTexts[0]->GetText(), "First");
        EXPECT_EQ(w->m_infoTexts[2]->GetText(), "10");
        // The values come from MakeRecord: level 10 + 0 for slot 0, and 6 for the last of the six
        // stats.
        EXPECT_EQ(w->m_infoTexts[11]->GetText(), "6");
        EXPECT_TRUE(Shown(w, ID_OK));
        EXPECT_FALSE(Shown(w, UISelectCharWnd::ID_MAKE));
        EXPECT_TRUE(Shown(w, ID_CANCEL));

        const auto step = [&](int msg) { w->SendMsg(nullptr, msg, 0, 0, 0, 0); };
        step(UM_ARROWRIGHT);
        step(UM_ARROWRIGHT);
        EXPECT_EQ(w->m_page, 0);
        // m_slot counts within the page; the selected slot is page * 3 + m_slot, here 2.
        EXPECT_EQ(w->m_slot, 2);
        // OK and the make button take turns: an empty slot can only be filled, a taken one only be
        // played.
        EXPECT_TRUE(Shown(w, UISelectCharWnd::ID_MAKE));
        EXPECT_FALSE(Shown(w, ID_OK));
        EXPECT_EQ(w->m_infoTexts[0]->GetText(), "");
        // The step past the last column turns the page: from page 0, slot 2 to page 1, slot 0,
        // which is slot 3 overall.
        step(UM_ARROWRIGHT);
        EXPECT_EQ(w->m_page, 1);
        EXPECT_EQ(w->m_slot, 0);
        EXPECT_EQ(g_selectedSlot, 3);
        // The slot is stored with every step here and not only when a character is played.
        EXPECT_EQ(StoredDword("CURSLOT"), 3u);
        step(UM_ARROWRIGHT);
        EXPECT_EQ(w->m_infoTexts[0]->GetText(), "Fifth");
        EXPECT_TRUE(Shown(w, ID_OK));
        // Without a reserved deletion the character is reserved for deletion first.
        EXPECT_TRUE(Shown(w, UISelectCharWnd::ID_RESERVEDELETE));
        EXPECT_FALSE(Shown(w, UISelectCharWnd::ID_DELETE));
        // Back to page 0, slot 0, and once more: the last page's last slot.
        for (int i = 0; i < 4; ++i) step(UM_ARROWLEFT);
        EXPECT_EQ(w->GetSelectedSlot(), 0);
        // Left from slot 0 wraps to slot 8, which is page 2, slot 2.
        step(UM_ARROWLEFT);
        EXPECT_EQ(w->m_page, 2);
        EXPECT_EQ(w->m_slot, 2);
        // The page buttons do the same.
        w->SendMsg(nullptr, UM_COMMAND, UISelectCharWnd::ID_PAGERIGHT, 0, 0, 0);
        // Slot 8 was the last one, so the step to the right wraps to slot 0.
        EXPECT_EQ(w->GetSelectedSlot(), 0);

        // Play the character of slot 4: the name goes to the session, the window is busy.
        step(UM_ARROWRIGHT);
        step(UM_ARROWRIGHT);
        step(UM_ARROWRIGHT);
        step(UM_ARROWRIGHT);
        ASSERT_EQ(w->GetSelectedSlot(), 4);
        w->SendMsg(nullptr, UM_ENTER, 0, 0, 0, 0);
        // Playing goes out as MM_COMMAND with MM_SELECTCHAR as its first argument.
        EXPECT_TRUE(mode.HasPosted(MM_COMMAND, MM_SELECTCHAR));
        EXPECT_EQ(g_selectedSlot, 4);
        EXPECT_EQ(w->m_busy, 1);
        // A busy window ignores the arrows. If it moved on, the selection would no longer be the
        // character the mode was asked to play.
        step(UM_ARROWRIGHT);
        EXPECT_EQ(w->GetSelectedSlot(), 4);
    });
}

TEST_F(CharSelect, StartsOnTheStoredSlotAndCountsItsSlots) {
    SetCharListCount(nullptr, 0);
    SetCharListSlots(nullptr, 9, 9, 8);
    // Written before Open, because the window reads the stored slot when it is made.
    WriteClientDword("CURSLOT", 10);
    InMode([&](LoginTestMode& mode) {
        UISelectCharWnd* w = Open();
        // 10 is page 3 of 3 pages: page 0, slot 1.
        EXPECT_EQ(w->m_page, 0);
        // 10 / 3 gives page 3, which is past the last page, 2, and so becomes page 0. The
        // remainder 1 is kept as the slot.
        EXPECT_EQ(w->m_slot, 1);
        // The global holds the corrected slot, not the stored 10.
        EXPECT_EQ(g_selectedSlot, 1);
        EXPECT_TRUE(Shown(w, UISelectCharWnd::ID_MAKE));
        w->SendMsg(nullptr, UM_COMMAND, UISelectCharWnd::ID_MAKE, 0, 0, 0);
        EXPECT_TRUE(mode.HasPosted(MM_COMMAND, MM_MAKECHAR));
    });
    // More characters than slots: every page and a warning, no play, make or rename.
    records.clear();
    for (int i = 0; i < 12; ++i) records.push_back(MakeRecord(200 + i, i, "C" + std::to_string(i)));
    SetCharListCount(nullptr, 12);
    // The first run left its own slot in the store, so it is reset for the second.
    WriteClientDword("CURSLOT", 0);
    InMode([&](LoginTestMode& mode) {
        UISelectCharWnd* w = Open();
        EXPECT_TRUE(w->m_overLimit);
        // All 12 characters get a cell, though there are 9 slots: 12 / 3 = 4 pages.
        EXPECT_EQ(w->m_pageCount, 4);
        // Some buttons are hidden by moving them to a negative x.
        EXPECT_LT(w->GetButton(UISelectCharWnd::ID_RENAME)->m_x, 0);
        w->SendMsg(nullptr, UM_COMMAND, ID_OK, 0, 0, 0);
        w->SendMsg(nullptr, UM_COMMAND, UISelectCharWnd::ID_MAKE, 0, 0, 0);
        // The only box of the whole test: the warning, with the 9 slots in its text. OK and make
        // open no further one and post nothing, even though their commands were sent directly.
        EXPECT_EQ(boxes, std::vector<std::string>{FormatIntArg(MsgStr(1429), 9)});
        EXPECT_TRUE(mode.msgs.empty());
    });
}

// The slot counter's label is Korean text ("(캐릭터/총 슬롯)") in every service, so it
// goes out in the Korean charset even where the code page is a Latin one; it ends 10
// pixels from the window's right edge, measured in that charset.
class CharSelectText : public CharSelect {
protected:
    void SetUp() override {
        // The base comes first here and last in TearDown, so the test's metrics are in use only
        // while the fixture stands.
        CharSelect::SetUp();
        SetUITextMetrics(&metrics);
    }
    void TearDown() override {
        // The metrics are a member of this fixture, so the global pointer to them must be cleared
        // before they are destroyed.
        SetUITextMetrics(nullptr);
        CharSelect::TearDown();
    }
    FixedTextMetrics metrics{6};
};

TEST_F(CharSelectText, SlotCounterLabelIsKoreanInEveryService) {
    // Written as bytes, so the comparison does not depend on how the compiler reads Korean letters
    // in the source.
    const std::string label = "(\xC4\xB3\xB8\xAF\xC5\xCD/\xC3\xD1 \xBD\xBD\xB7\xD4)";
    // A service whose own charset is not Korean; with the fixture's Korea the check would prove
    // nothing.
    g_serviceType = ServiceType::France;
    SetCharListCount(nullptr, 0);
    SetCharListSlots(nullptr, 9, 9, 8);
    InMode([&](LoginTestMode&) {
        UISelectCharWnd* w = Open();
        ASSERT_NE(w, nullptr);
        ASSERT_NE(w->GetDC(), nullptr);
        // Forgets what was drawn while the window was made, so the list holds the texts of this
        // one OnDraw.
        metrics.draws.clear();
        w->OnDraw();
        const auto it = std::find_if(metrics.draws.begin(), metrics.draws.end(),
                                     [&](const FixedTextMetrics::Draw& d) { return d.text == label; });
        ASSERT_NE(it, metrics.draws.end()) << "no label drawn";
        EXPECT_EQ(it->charset, tol::font::CHARSET_HANGUL);
        // The label is aligned to the right, so its x depends on its width. Measuring it as other
        // than these bytes would shift it off the 10 pixel margin.
        EXPECT_EQ(it->x, w->m_w - metrics.Width(label.c_str(), static_cast<int>(label.size())) - 10);
        EXPECT_EQ(it->y, 200);
        EXPECT_EQ(it->height, 11);
        // -1 means that no charset was forced. The Korean one must not leak into the texts that
        // follow the service.
        for (const FixedTextMetrics::Draw& d : metrics.draws) {
            if (d.text != label) {
                EXPECT_EQ(d.charset, -1) << d.text << " is in the service's own charset";
            }
        }
    });
}

TEST_F(CharSelect, BlockedDeletingAndPremiumSlots) {
    records = {MakeRecord(300, 0, "Blocked"), MakeRecord(301, 1, "Leaving"), MakeRecord(302, 2, "Renamed")};
    // A deletion time other than 0 marks the character as reserved for deletion; one that has
    // passed also lets it be deleted now.
    records[1].SetDeleteTime(1);  // long passed
    charinfo::SetS16(records[2], charinfo::kRenamed, 1);
    // Blocked characters are found by their id, here 300, and carry the date text that the message
    // shows.
    g_blockedChars = {{300, "2030-01-02"}};
    SetCharListCount(nullptr, 3);
    // Premium range 3 to 3, so slot 3 is the only premium slot.
    SetCharListSlots(nullptr, 6, 3, 3);
    InMode([&](LoginTestMode& mode) {
        UISelectCharWnd* w = Open();
        EXPECT_EQ(w->GetButton(UISelectCharWnd::ID_RENAME)->m_x, 360);
        w->SendMsg(nullptr, UM_COMMAND, ID_OK, 0, 0, 0);
        EXPECT_EQ(boxes, std::vector<std::string>{FormatTextArg(MsgStr(823), "2030-01-02")});
        // The refusal must not leave the window busy, or the arrow keys below would do nothing.
        EXPECT_EQ(w->m_busy, 0);
        EXPECT_TRUE(mode.msgs.empty());

        w->SendMsg(nullptr, UM_ARROWRIGHT, 0, 0, 0, 0);
        EXPECT_EQ(w->GetPreview(1).action, 16);
        EXPECT_FALSE(Shown(w, UISelectCharWnd::ID_RESERVEDELETE));
        // A passed reservation offers two ways out: cancel it or delete the character. Reserving
        // again is not offered.
        EXPECT_TRUE(Shown(w, UISelectCharWnd::ID_CANCELRESERVE));
        EXPECT_TRUE(Shown(w, UISelectCharWnd::ID_DELETE));
        // A character reserved for deletion cannot be played, and nothing is posted.
        w->SendMsg(nullptr, UM_COMMAND, ID_OK, 0, 0, 0);
        EXPECT_TRUE(mode.msgs.empty());

        w->SendMsg(nullptr, UM_ARROWRIGHT, 0, 0, 0, 0);
        // This character already has its renamed flag set, so the rename button is moved out of
        // the window.
        EXPECT_LT(w->GetButton(UISelectCharWnd::ID_RENAME)->m_x, 0);
        EXPECT_TRUE(Shown(w, UISelectCharWnd::ID_RESERVEDELETE));
        // Slot 3 is premium and usable, slots above it are not available.
        w->SendMsg(nullptr, UM_ARROWRIGHT, 0, 0, 0, 0);
        EXPECT_TRUE(Shown(w, UISelectCharWnd::ID_MAKE));
        w->SendMsg(nullptr, UM_ARROWRIGHT, 0, 0, 0, 0);
        EXPECT_FALSE(Shown(w, UISelectCharWnd::ID_MAKE));
        EXPECT_FALSE(Shown(w, ID_OK));
        // The command is sent although the button is hidden, so the window has to refuse it
        // itself.
        w->SendMsg(nullptr, UM_COMMAND, UISelectCharWnd::ID_MAKE, 0, 0, 0);
        EXPECT_TRUE(mode.msgs.empty());

        mode.playTime = "10 hours left";
        w->SendMsg(nullptr, UM_COMMAND, UISelectCharWnd::ID_PLAYTIME, 0, 0, 0);
        // The window gets the text from the mode through MM_GETPLAYTIMETEXT, which the test mode
        // answers without recording.
        EXPECT_EQ(boxes.back(), "10 hours left");
        answers = {ID_NO};
        // Cancel asks before it quits: No posts nothing, Yes posts MM_QUIT.
        w->SendMsg(nullptr, UM_COMMAND, ID_CANCEL, 0, 0, 0);
        EXPECT_TRUE(mode.msgs.empty());
        answers = {ID_YES};
        w->SendMsg(nullptr, UM_COMMAND, ID_CANCEL, 0, 0, 0);
        EXPECT_EQ(mode.Posted(), std::vector<int>{MM_QUIT});
    });
}

TEST_F(CharSelect, DeleteAsksTwiceThenHandsTheCharacterOn) {
    // The e-mail box has its own hook in the seam, apart from newWindow and newMessageBox, so the
    // real class is put in for this test.
    GetUIWindowSeam().newEmailAddressWnd = NewEmailAddressWnd;
    records = {MakeRecord(500, 0, "Gone")};
    // Without a passed deletion time the window would show the reserve button in place of the
    // delete button.
    records[0].SetDeleteTime(1);
    SetCharListCount(nullptr, 1);
    InMode([&](LoginTestMode& mode) {
        UISelectCharWnd* w = Open();
        ASSERT_TRUE(Shown(w, UISelectCharWnd::ID_DELETE));
        answers = {ID_NO};
        w->SendMsg(nullptr, UM_COMMAND, UISelectCharWnd::ID_DELETE, 0, 0, 0);
        EXPECT_EQ(boxes, std::vector<std::string>{MsgStr(19)});
        EXPECT_EQ(boxTypes, std::vector<int>{2});
        // A No at the first question ends it; the e-mail box does not open and the window stays
        // for the second try.
        EXPECT_TRUE(mode.msgs.empty());

        // Yes, then the e-mail box: its text goes to the mode before the delete.
        answers = {ID_YES};
        // Replaces the frame function that InMode installed, as that one only knows how to press a
        // button. The real e-mail box needs text and Enter; any other open box is still answered
        // from the list.
        mode.frame = [&](tol::test::ScriptMode&) {
            auto* email = dynamic_cast<UIEmailAddressWnd*>(g_windowMgr.m_modalBox);
            if (email) {
                EXPECT_EQ(email->m_w, 280);
                EXPECT_EQ(email->m_h, 48);
                // What is typed here is masked on screen.
                EXPECT_EQ(email->m_edit->m_maskchar, '*');
                email->m_edit->SetText("801122");
                email->SendMsg(nullptr, UM_ENTER, 0, 0, 0, 0);
            } else if (g_windowMgr.IsModalBoxOpen()) {
                g_windowMgr.m_modalResult = answers.empty() ? ID_OK : answers.front();
                if (!answers.empty()) answers.pop_front();
            }
        };
        // Returns only after both boxes are closed, since the frame function answers them while
        // this call waits. The checks can therefore follow directly.
        w->SendMsg(nullptr, UM_COMMAND, UISelectCharWnd::ID_DELETE, 0, 0, 0);
        // The order matters: the delete command carries no text, so the mode has to hold it
        // already.
        EXPECT_EQ(mode.Posted(), (std::vector<int>{MM_SETEMAIL, MM_COMMAND}));
        EXPECT_TRUE(mode.HasPosted(MM_COMMAND, MM_DELETECHAR));
        EXPECT_EQ(mode.texts, std::vector<std::string>{"801122"});
        EXPECT_EQ(w->m_busy, 0);
        // The window closes itself after handing the character on. It is only queued for deletion
        // at this point, which is why w can still be read above.
        EXPECT_TRUE(Queued(w));
    });
}

TEST_F(CharSelect, RenameDoneTakesTheNewName) {
    records = {MakeRecord(400, 0, "Before")};
    SetCharListCount(nullptr, 1);
    InMode([&](LoginTestMode&) {
        UISelectCharWnd* w = Open();
        // The id and the new name have to be in these globals before the command arrives, because
        // the command itself carries neither. The id is matched against the record's 400.
        g_renameCharId = 400;
        CopyBoundedText(g_renameNewName, sizeof g_renameNewName, "After");
        w->SendMsg(nullptr, UM_COMMAND, UISelectCharWnd::ID_RENAMEDONE, 0, 0, 0);
        // The change is made in the test's own record, since the mode hands out pointers into that
        // list.
        EXPECT_EQ(records[0].Name(), "After");
        EXPECT_EQ(charinfo::S16(records[0], charinfo::kRenamed), 1);
        EXPECT_EQ(w->m_infoTexts[0]->GetText(), "After");
        // The renamed flag has just been set, so the button disappears at once, without reopening
        // the window.
        EXPECT_LT(w->GetButton(UISelectCharWnd::ID_RENAME)->m_x, 0);
        // The rename button opens one rename window with the selected record.
        w->SendMsg(nullptr, UM_COMMAND, UISelectCharWnd::ID_RENAME, 0, 0, 0);
        UIWindow* first = g_windowMgr.GetWindow(WID_CHANGENAMEWND);
        ASSERT_NE(first, nullptr);
        // A second command while the rename window is open must still leave one to be found under
        // its id.
        w->SendMsg(nullptr, UM_COMMAND, UISelectCharWnd::ID_RENAME, 0, 0, 0);
        EXPECT_NE(g_windowMgr.GetWindow(WID_CHANGENAMEWND), nullptr);
    });
}

}  // namespace
