// What a player of the demo reads: every window the factory makes, opened in the demo
// folder's configuration (a Latin code page) with the program's own window classes,
// draws no Korean bytes in the service's charset (they would show as noise), and each
// of its buttons and tabs says what it does, by a label or by a picture with text.
#include <gtest/gtest.h>

#include <memory>

#include <algorithm>
#include <cstdio>
#include <set>
#include <string>
#include <vector>

#include "app/client_info.h"
#include "app/file/file_mgr.h"
#include "app/file/res_mgr.h"
#include "app/globals.h"
#include "app/language.h"
#include "app/app_seams.h"
#include "app/msg_str.h"
#include "platform/font/font.h"
#include "platform/os/game_path.h"
#include "platform/text/code_page.h"
#include "resource/bitmap_res.h"
#include "session/session.h"
#include "tests/app/file/game_folder.h"
#include "tests/support/box_recorder.h"
#include "tests/support/restore_guard.h"
#include "tests/windows/window_game_mode.h"
#include "tools/demo_folder.h"
#include "tools/demo_labels.h"
#include "ui/controls/button.h"
#include "ui/controls/control_links.h"
#include "ui/controls/small_controls.h"
#include "ui/controls/tab_ctrl.h"
#include "ui/text_metrics.h"
#include "ui/ui_seams.h"
#include "ui/window_factory.h"
#include "ui/window_mgr.h"
#include "wiring.h"

namespace {

// A code-page-949 Hangul syllable: a lead byte of the syllable rows and a trail byte.
bool HoldsKorean(const std::string& text) {
    for (size_t i = 0; i + 1 < text.size(); ++i) {
        const auto lead = static_cast<unsigned char>(text[i]), trail = static_cast<unsigned char>(text[i + 1]);
        if (lead >= 0xB0 && lead <= 0xC8 && trail >= 0xA1 && trail <= 0xFE) return true;
    }
    return false;
}

// A picture with text has pixels of the demo's label colour.
bool PictureHasText(const std::string& name) {
    if (name.empty()) return false;
    const CBitmapRes* picture = GetUIBitmap(name);
    if (!picture || !picture->GetPixels()) return false;
    const size_t count = static_cast<size_t>(picture->GetWidth()) * picture->GetHeight();
    for (size_t i = 0; i < count; ++i)
        if ((picture->GetPixels()[i] & 0xFFFFFFu) == (tol::tools::kDemoLabelColour & 0xFFFFFFu)) return true;
    return false;
}

// An icon too small for a word (close, arrows, check boxes) says what it does
// by its shape, as the game's own do.
bool IsIcon(const UIWindow& w) { return w.m_w < 20 || w.m_h < 12; }

// The tab strip's picture as it draws it.
std::string TabPicture(const UITab& tab) {
    static const char* const kStyles[4] = {"tab_itm_%02d.bmp", "tab_cmd_%02d.bmp", "tab_que_%02d.bmp",
                                           "tab_itm_ex_%02d.bmp"};
    if (tab.m_style < 0 || tab.m_style > 3) return {};
    char name[32];
    std::snprintf(name, sizeof name, kStyles[tab.m_style], 1);
    return kUIBasicFolder + name;
}

class DemoTexts : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(tol::tools::WriteDemoFolder(game.path(), ""));
        tol::os::InvalidateGamePathCache();
        WireClient();
        g_fileMgr.AddPak("data.qxf");
        LoadClientInfo("clientinfo.xml");
        ASSERT_NE(g_codePage, 949) << "the demo's service is one of a Latin code page: " << g_serviceType;
        GetAppSessionSeam().sessionInit();
        ASSERT_TRUE(GetAppSessionSeam().sessionStart());
        g_windowMgr.m_uiWidth = 1024;
        g_windowMgr.m_uiHeight = 768;
        SetUITextMetrics(&metrics);
    }
    void TearDown() override {
        SetUITextMetrics(nullptr);
        g_windowMgr.RemoveAllWindows();
        GetResMgr()->UnloadAll();
        g_fileMgr.RemoveAllPaks();
    }

    // Draws the window and its children, and checks every button and tab of it.
    void Visit(UIWindow* w, int id, std::vector<std::string>& faults) {
        w->OnDraw();
        if (auto* button = dynamic_cast<UIBitmapButton*>(w)) {
            if (!IsIcon(*button) && button->m_text.empty() && !PictureHasText(button->m_normalBitmapName))
                faults.push_back("window " + std::to_string(id) + ": button " + button->m_normalBitmapName +
                                 " has no label and no text in its picture");
        } else if (auto* tab = dynamic_cast<UITab*>(w)) {
            if (!PictureHasText(TabPicture(*tab)))
                faults.push_back("window " + std::to_string(id) + ": tab strip " + TabPicture(*tab) +
                                 " has no text in its picture");
        } else if (auto* tabs = dynamic_cast<UITabControl*>(w)) {
            for (const std::string& caption : tabs->m_captions)
                if (caption.empty()) faults.push_back("window " + std::to_string(id) + ": a tab without a caption");
        }
        for (UIWindow* child : w->GetChildren()) Visit(child, id, faults);
    }

    tol::test::GameFolder game;
    tol::test::RestoreGuard restore{g_codePage, g_serviceType, g_useCharsetTag, g_language, g_serverType};
    tol::test::BoxRecorder boxes;
    FixedTextMetrics metrics;
};

TEST_F(DemoTexts, EveryWindowDrawsReadableTextsAndLabelledButtons) {
    std::vector<std::string> faults;
    int opened = 0;
    tol::test::InGameMode([&](tol::test::WindowGameMode&) {
        for (int id = 0; id < 256; ++id) {
            metrics.draws.clear();
            UIWindow* w = g_windowMgr.MakeWindow(id);
            if (!w) continue;
            ++opened;
            // A window that closed itself at once (a notice without its file) is never
            // on the screen.
            const auto& closing = g_windowMgr.m_deleteQueue;
            if (std::find(closing.begin(), closing.end(), w) != closing.end()) {
                g_windowMgr.RemoveAllWindows();
                continue;
            }
            Visit(w, id, faults);
            for (const FixedTextMetrics::Draw& d : metrics.draws)
                if (d.charset == -1 && HoldsKorean(d.text))
                    faults.push_back("window " + std::to_string(id) +
                                     ": Korean bytes in the Latin charset: " + tol::text::ToUtf8(d.text, 949));
            g_windowMgr.RemoveAllWindows();
        }
    });
    EXPECT_GT(opened, 50) << "the factory made few windows";
    std::string all;
    for (const std::string& f : std::set<std::string>(faults.begin(), faults.end())) all += f + "\n";
    EXPECT_EQ(all, "");
}

}  // namespace

namespace {

// The box of a lost connection: its text comes from the demo's table, and its caption,
// the client's own Korean word, goes out in the Korean charset.
TEST_F(DemoTexts, ABoxCaptionHeldInKoreanIsDrawnInTheKoreanCharset) {
    const std::string caption = "\xB8\xDE\xBD\xC3\xC1\xF6";  // "메시지"
    EXPECT_STREQ(MsgStr(2), "The connection to the server was lost.");
    std::unique_ptr<UIWindow> box(GetUIWindowSeam().newMessageBox(MsgStr(2), 0, 0, 0, caption.c_str()));
    ASSERT_NE(box, nullptr);
    metrics.draws.clear();
    box->OnDraw();
    int captions = 0;
    for (const FixedTextMetrics::Draw& d : metrics.draws) {
        if (d.text == caption) {
            ++captions;
            EXPECT_EQ(d.charset, tol::font::CHARSET_HANGUL);
        }
        EXPECT_FALSE(d.charset == -1 && HoldsKorean(d.text)) << tol::text::ToUtf8(d.text, 949);
    }
    EXPECT_EQ(captions, 2) << "the caption and its shadow";
}

}  // namespace
