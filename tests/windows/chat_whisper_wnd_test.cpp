// The whisper window: its size steps, the typed line whispered or taken as a
// command, and the history saved under a safe, numbered file name.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "session/session.h"
#include "tests/app/file/game_folder.h"
#include "tests/support/box_recorder.h"
#include "tests/support/restore_guard.h"
#include "tests/ui/controls/control_fixture.h"
#include "tests/ui/ui_test_support.h"
#include "ui/controls/chat_history.h"
#include "ui/controls/control_links.h"
#include "ui/controls/edit_ctrl.h"
#include "ui/controls/small_controls.h"
#include "app/mode_msg.h"
#include "ui/ui_seams.h"
#include "ui/window_factory.h"
#include "windows/chat/chat_whisper_wnd.h"
#include "windows/common/menu_wnd.h"
#include "ui/window_mgr.h"

namespace {

// Builds a whisper window to the partner "Ann" by hand, outside the window manager, and drives it
// through SendMsg and direct calls. The typed line is read back from g_windowMgr.m_chatText, the
// menu from m_menu, and the saved histories from the temporary game folder.
class WhisperWndTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_restore.Save(g_windowMgr.m_chatText, g_windowMgr.m_pendingChat, g_windowMgr.m_focusEdit);
        whisper = new UIWhisperWnd();
        whisper->Create(280, 120);
        whisper->SetPartner("Ann", "Ann");
    }
    void TearDown() override {
        // The window goes without the manager: its edit must not stay the focus.
        g_windowMgr.m_focusEdit = nullptr;
        delete whisper;
    }

    tol::test::ScreenSize screen{800, 600};
    tol::test::GameFolder game;
    tol::test::BoxRecorder boxes;
    UIWhisperWnd* whisper = nullptr;
    tol::test::RestoreGuard m_restore;
};

TEST_F(WhisperWndTest, TheCornerHandleResizesTheWindow) {
    ASSERT_NE(whisper->m_resizer, nullptr);
    // This is the handle number that the resize test below passes with UM_RESIZE.
    EXPECT_EQ(whisper->m_resizer->m_type, 7);
    EXPECT_EQ(whisper->m_resizer->m_bitmapName, kUIFolder + "btn_resize.bmp");
}

TEST_F(WhisperWndTest, ResizingStepsAndStopsAt504By376) {
    // Steps of 32 are counted from 280 x 120. A width of 600 would be ten steps and is held at
    // 504; a height of 400 is 280 over the base, eight whole steps, which gives 376. The request
    // for 100 x 100 then falls back to the base size.
    whisper->SendMsg(nullptr, UM_RESIZE, 7, 600, 400, 0);
    EXPECT_EQ(whisper->GetWidth(), 504);
    EXPECT_EQ(whisper->GetHeight(), 376);
    whisper->SendMsg(nullptr, UM_RESIZE, 7, 100, 100, 0);
    EXPECT_EQ(whisper->GetWidth(), 280);
    EXPECT_EQ(whisper->GetHeight(), 120);
}

// The history stands on the window's dark translucent box: its ground is the
// transparent colour key, not white under the light text of the partner's lines.
TEST_F(WhisperWndTest, TheHistoryGroundIsTransparent) {
    whisper->SendMsg(nullptr, UM_ADDCHAT, reinterpret_cast<intptr_t>("Ann : hi"), 0xFFFFFF, 0, 0);
    UIChatHisBox2* history = whisper->m_history;
    history->OnDraw();
    // The pixel is read near the bottom right corner, 20 from the right edge and 3 above the
    // bottom, where the ground must show the key colour.
    EXPECT_EQ(tol::test::PixelAt(*history, history->GetWidth() - 20, history->GetHeight() - 3),
              tol::test::Stored(0xFFFF00FF));
}

TEST_F(WhisperWndTest, APlainLineIsWhisperedAndASlashLineIsNot) {
    whisper->m_edit->SetText("hello");
    whisper->SendMsg(nullptr, UM_COMMAND, ID_OK, 0, 0, 0);
    EXPECT_EQ(g_windowMgr.m_chatText, "hello");
    // Emptied between the two lines, so that the text found afterwards can come from the second
    // one alone.
    g_windowMgr.m_chatText.clear();
    whisper->m_edit->SetText("/b news");
    whisper->SendMsg(nullptr, UM_COMMAND, ID_OK, 0, 0, 0);
    // The command word is taken off: "/b news" leaves "news" as the text to send.
    EXPECT_EQ(g_windowMgr.m_chatText, "news");
}

TEST_F(WhisperWndTest, SavingTwiceNumbersTheSecondFile) {
    whisper->SendMsg(nullptr, UM_ADDCHAT, reinterpret_cast<intptr_t>("Ann : hi"), 0, 0, 0);
    whisper->SaveLog();
    whisper->SaveLog();
    EXPECT_TRUE(std::filesystem::exists(game.host("Whisper/Ann.txt")));
    EXPECT_TRUE(std::filesystem::exists(game.host("Whisper/Ann001.txt")));
    // A name that is a path stays one file inside the folder.
    EXPECT_EQ(WhisperFileStem("..\\..\\x:y").find_first_of("\\/:"), std::string::npos);
    // ".." contains none of the characters searched for above, yet as a name it means the parent
    // folder. It therefore needs its own case and becomes "_".
    EXPECT_EQ(WhisperFileStem(".."), "_");
}

TEST_F(WhisperWndTest, TheMenuOffersTheFriendEntryOnlyForAStranger) {
    m_restore.Save(GetUISessionSeam(), GetUIWindowSeam(), g_serverType);
    g_serverType = 0;
    GetUIWindowSeam().newWindow = [](int id) -> UIWindow* { return id == WID_MENUWND ? new UIMenuWnd() : nullptr; };
    // The seam refers to this variable, so changing it later changes the answer for the next menu
    // build without setting the seam again.
    bool isFriend = false;
    GetUISessionSeam().isFriend = [&](const std::string&) { return isFriend; };
    const auto codes = [&] {
        std::vector<uint32_t> out;
        for (const MenuItemInfo& e : whisper->m_menu) out.push_back(e.m_value);
        return out;
    };
    // A right click builds the menu and also posts MM_NAMEMENU to the mode, so the call runs
    // inside RunInMode, which collects the message.
    std::vector<tol::test::ModeMsg> posted = tol::test::RunInMode([&] { whisper->OnRBtnUp(10, 40); });
    EXPECT_EQ(codes(), (std::vector<uint32_t>{11, 21}));
    ASSERT_EQ(posted.size(), 1u);
    EXPECT_EQ(posted[0].msg, MM_NAMEMENU);
    EXPECT_NE(g_windowMgr.GetWindow(WID_MENUWND), nullptr);
    isFriend = true;
    tol::test::RunInMode([&] { whisper->SendMsg(nullptr, UM_BUILDMENU, 0, 0, 0, 0); });
    EXPECT_EQ(codes(), (std::vector<uint32_t>{11}));
    isFriend = false;
    // Ann is a stranger again here, so it is the server type that takes entry 21 away.
    g_serverType = 3;
    tol::test::RunInMode([&] { whisper->SendMsg(nullptr, UM_BUILDMENU, 0, 0, 0, 0); });
    EXPECT_EQ(codes(), (std::vector<uint32_t>{11}));
    // The menu window belongs to the manager, and this fixture's TearDown does not remove the
    // manager's windows.
    g_windowMgr.RemoveAllWindows();

    whisper->SendMsg(nullptr, UM_ADDCHAT, reinterpret_cast<intptr_t>("Ann : hi"), 0, 0, 0);
    // The menu built last holds the single entry 11, at position 0. Sending 0 writes the history
    // file.
    whisper->SendMsg(nullptr, UM_MENUCOMMAND, 0, 0, 0, 0);
    EXPECT_TRUE(std::filesystem::exists(game.host("Whisper/Ann.txt")));
}

}  // namespace
