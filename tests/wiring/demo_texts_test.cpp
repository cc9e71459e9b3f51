// What a player of the demo reads: every window the factory makes, opened in the demo
// folder's configuration (a Latin code page) with the program's own window classes,
// draws no Korean bytes in the service's charset (they would show as noise), and each
// of its buttons and tabs says what it does, by a label or by a picture with text.
#include <gtest/gtest.h>

#include <memory>

#include <algorithm>
#include <cstdio>
#include <cstring>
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
#include "render/dc.h"
#include "resource/bitmap_res.h"
#include "session/session.h"
#include "tests/app/file/game_folder.h"
#include "tests/support/box_recorder.h"
#include "tests/support/restore_guard.h"
#include "tests/tools/demo_server_feed.h"
#include "tests/windows/window_game_mode.h"
#include "tools/demo_folder.h"
#include "tools/demo_labels.h"
#include "ui/controls/button.h"
#include "ui/controls/control_links.h"
#include "ui/controls/edit_ctrl.h"
#include "ui/controls/list_box.h"
#include "ui/controls/small_controls.h"
#include "ui/controls/static_text.h"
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
        // Names an earlier test failed to load (it ran without the demo's files) are
        // not tried again until a purge: start from an empty resource manager.
        GetResMgr()->UnloadAll();
        ASSERT_TRUE(tol::tools::WriteDemoFolder(game.path(), ""));
        tol::os::InvalidateGamePathCache();
        WireClient();
        g_fileMgr.AddPak("data.qxf");
        LoadClientInfo("clientinfo.xml");
        ASSERT_NE(g_codePage, 949) << "the demo's service is one of a Latin code page: "
                                   << ServiceNumber(g_serviceType);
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

namespace {

// Texts drawn through the font layer as the client draws them, each draw kept with its
// measured width.
class MeasuredFontMetrics : public UITextMetrics {
public:
    struct Draw {
        CDC* surface;
        int x, y, width, height;
        std::string text;
    };
    std::unique_ptr<UITextWriter> Bind(CDC* surface) override {
        return std::make_unique<Writer>(*this, surface, m_font.Bind(surface));
    }
    std::vector<Draw> draws;

private:
    class Writer : public UITextWriter {
    public:
        Writer(MeasuredFontMetrics& owner, CDC* surface, std::unique_ptr<UITextWriter> inner)
            : m_owner(owner), m_surface(surface), m_inner(std::move(inner)) {}
        void SetFont(int fontType, int height, int weight) override { m_inner->SetFont(fontType, height, weight); }
        void SetTextColor(uint32_t colour) override { m_inner->SetTextColor(colour); }
        void TextOut(int x, int y, const char* text, int len) override { TextOutCharset(x, y, text, len, -1); }
        void TextOutCharset(int x, int y, const char* text, int len, int charset) override {
            const DCSize size =
                charset < 0 ? m_inner->GetTextExtent(text, len) : m_inner->GetTextExtentCharset(text, len, charset);
            if (m_surface && size.cx > 0)
                m_owner.draws.push_back({m_surface, x, y, static_cast<int>(size.cx), static_cast<int>(size.cy),
                                         std::string(text, strnlen(text, static_cast<size_t>(len)))});
            if (charset < 0)
                m_inner->TextOut(x, y, text, len);
            else
                m_inner->TextOutCharset(x, y, text, len, charset);
        }
        DCSize GetTextExtent(const char* text, int len) override { return m_inner->GetTextExtent(text, len); }
        DCSize GetTextExtentCharset(const char* text, int len, int charset) override {
            return m_inner->GetTextExtentCharset(text, len, charset);
        }

    private:
        MeasuredFontMetrics& m_owner;
        CDC* m_surface;
        std::unique_ptr<UITextWriter> m_inner;
    };
    FontTextMetrics m_font;
};

// The texts that do not fit where the window's own layout gives both the text and its
// box: the auction's price edit (65 wide) opens with "10,000,000", two pixels wider
// than its box at the demo's font.
bool LaidOutToOverrun(int id, const std::string& text) {
    return id == 120 && (text == "10,000,000" || text == "10,000,001");
}

// The demo's own message texts that end in "...": a text drawn with that end is cut
// unless it is one of them.
std::set<std::string> TextsEndingInDots() {
    std::set<std::string> texts;
    for (int id = 0; id < 4000; ++id) {
        const std::string text = MsgStr(id);
        if (text.size() >= 3 && text.compare(text.size() - 3, 3, "...") == 0) texts.insert(text);
    }
    return texts;
}

bool EndsInDots(const std::string& text) { return text.size() > 3 && text.compare(text.size() - 3, 3, "...") == 0; }

// A control drawn over its parent's surface: an edit, a list or a button hides the
// parent's text under it.
bool CoversParentText(const UIWindow& child) {
    return child.GetShow() && (dynamic_cast<const UIEditCtrl*>(&child) || dynamic_cast<const UIListBoxBase*>(&child) ||
                               dynamic_cast<const UIBitmapButton*>(&child));
}

// A text wholly inside an edit's box is shown in the edit's place: the hint of an empty
// edit, or the trade's sum that its amount edit covers until the side is locked.
bool InEditsPlace(const UIWindow& child, const MeasuredFontMetrics::Draw& d) {
    return dynamic_cast<const UIEditCtrl*>(&child) && d.x >= child.m_x && d.x + d.width <= child.m_x + child.m_w &&
           d.y >= child.m_y - 1 && d.y < child.m_y + child.m_h;
}

// Every text a window draws at the demo's font lies inside that window: a label, title,
// tab or button text that runs past its control's edge, that the window shortens to
// fit ("Brandis..."), or that a control of the window covers, is cut on the screen.
// Draws a window and its controls at the demo's font, and names each text that does
// not fit.
void AddCutTexts(MeasuredFontMetrics& measured, UIWindow* w, int id, std::set<std::string>& faults) {
    static const std::set<std::string> dotted = TextsEndingInDots();
    std::vector<UIWindow*> all{w};
    for (size_t i = 0; i < all.size(); ++i) {
        UIWindow* drawn = all[i];
        measured.draws.clear();
        drawn->OnDraw();
        for (const MeasuredFontMetrics::Draw& d : measured.draws) {
            const std::string where =
                "window " + std::to_string(id) + ": \"" + tol::text::ToUtf8(d.text, g_codePage) + "\" ";
            // An outlined text is drawn once more a pixel to each side.
            if ((d.x < -1 || d.x + d.width > drawn->m_w + 1) && !LaidOutToOverrun(id, d.text))
                faults.insert(where + "at x " + std::to_string(d.x) + ", " + std::to_string(d.width) +
                              " wide, in a window " + std::to_string(drawn->m_w) + " wide");
            if (EndsInDots(d.text) && !dotted.count(d.text)) faults.insert(where + "is shortened");
            for (UIWindow* child : drawn->GetChildren())
                if (CoversParentText(*child) && !InEditsPlace(*child, d) && d.x + 1 < child->m_x + child->m_w &&
                    child->m_x < d.x + d.width - 1 && d.y + 1 < child->m_y + child->m_h &&
                    child->m_y < d.y + d.height - 1)
                    faults.insert(where + "lies under a control at " + std::to_string(child->m_x) + ", " +
                                  std::to_string(child->m_y));
        }
        for (UIWindow* child : drawn->GetChildren()) all.push_back(child);
    }
}

std::string Named(const std::set<std::string>& faults) {
    std::string named;
    for (const std::string& f : faults) named += f + "\n";
    return named;
}

// Opens every window the factory makes and names the texts of each that do not fit.
std::string CutTexts(MeasuredFontMetrics& measured) {
    std::set<std::string> faults;
    for (int id = 0; id < 256; ++id) {
        UIWindow* w = g_windowMgr.MakeWindow(id);
        if (!w) continue;
        const auto& closing = g_windowMgr.m_deleteQueue;
        if (std::find(closing.begin(), closing.end(), w) == closing.end()) AddCutTexts(measured, w, id, faults);
        g_windowMgr.RemoveAllWindows();
    }
    return Named(faults);
}

// Every text a window draws at the demo's font lies inside that window: a label, title,
// tab or button text that runs past its control's edge, that the window shortens to
// fit ("Brandis..."), or that a control of the window covers, is cut on the screen.
TEST_F(DemoTexts, EveryWindowsTextsFitTheirPicturesAtTheDemosFont) {
    MeasuredFontMetrics measured;
    SetUITextMetrics(&measured);
    std::string cut;
    tol::test::InGameMode([&](tol::test::WindowGameMode&) { cut = CutTexts(measured); });
    SetUITextMetrics(&metrics);
    EXPECT_EQ(cut, "");
}

// The same with what the demo server tells a player who enters its map: the
// character, skills, items, friends and party in the windows.
TEST_F(DemoTexts, EveryWindowsTextsFitWithTheDemoPlayersData) {
    tol::tools::DemoServer server(tol::test::FeedOptions());
    using tol::ByteWriter;
    using namespace tol::tools;
    // Entering the map; the shopkeeper's goods to buy and to sell; the vendor's shop,
    // the buyer's store and the smith's making list.
    const std::vector<tol::test::Bytes> answers = tol::test::Feed(
        server, {tol::test::EnterMap(), ByteWriter().u16(0x007D).data(),
                 ByteWriter().u16(0x0090).u32(kDemoShopkeeperId).u8(1).data(),
                 ByteWriter().u16(0x00C5).u32(kDemoShopkeeperId).u8(0).data(),
                 ByteWriter().u16(0x00C5).u32(kDemoShopkeeperId).u8(1).data(),
                 ByteWriter().u16(0x0130).u32(kDemoVendorId).data(), ByteWriter().u16(0x035F).u32(kDemoBuyerId).data(),
                 ByteWriter().u16(0x0090).u32(kDemoSmithId).u8(1).data()});
    ASSERT_GT(answers.size(), 5u);
    MeasuredFontMetrics measured;
    SetUITextMetrics(&measured);
    std::string cut;
    tol::test::InGameMode([&](tol::test::WindowGameMode& mode) {
        // The windows the answers open, after each answer, then every window the
        // factory makes with what the session now holds.
        std::set<std::string> faults;
        for (const tol::test::Bytes& p : answers) {
            mode.DispatchZonePacket(p.data(), p.size());
            for (int id = 0; id < 256; ++id)
                if (UIWindow* w = g_windowMgr.GetWindow(id)) AddCutTexts(measured, w, id, faults);
        }
        g_windowMgr.RemoveAllWindows();
        cut = Named(faults) + CutTexts(measured);
    });
    SetUITextMetrics(&metrics);
    EXPECT_EQ(cut, "");
}

}  // namespace

namespace {

// The pixels of a window's own surface that its drawing left at the colour key: the
// map shows through them.
int SeeThroughPixels(UIWindow& w) {
    w.OnDraw();
    auto* surface = dynamic_cast<CDCBitmap*>(w.GetDC());
    if (!surface || !surface->GetBits()) return -1;
    int n = 0;
    const uint32_t* bits = surface->GetBits();
    for (int i = 0; i < surface->GetWidth() * surface->GetHeight(); ++i) n += bits[i] == 0xFFFF00FFu;
    return n;
}

// The trade window draws its title bar and body pictures over all of itself: with
// pictures smaller than the window the map showed through its middle.
TEST_F(DemoTexts, TheTradeWindowHidesTheMapBehindIt) {
    tol::test::InGameMode([&](tol::test::WindowGameMode&) {
        UIWindow* trade = g_windowMgr.MakeWindow(WID_EXCHANGEWND);
        ASSERT_NE(trade, nullptr);
        EXPECT_EQ(SeeThroughPixels(*trade), 0);
        g_windowMgr.RemoveAllWindows();
    });
}

// The item comparison bar above the purchase window writes "Attack 17 = 17" across
// its system box: the box's pieces are the light panel with a dark edge outside the
// text's rows, so no dark pixel lies under the texts.
TEST_F(DemoTexts, TheComparisonBarsTextsStandOnItsLightPanel) {
    tol::test::InGameMode([&](tol::test::WindowGameMode&) {
        UIWindow* bar = g_windowMgr.MakeWindow(WID_ITEMPARAMCHANGEDISPLAYWND);
        ASSERT_NE(bar, nullptr);
        ASSERT_EQ(bar->m_h, 34);
        bar->OnDraw();
        auto* surface = dynamic_cast<CDCBitmap*>(bar->GetDC());
        ASSERT_TRUE(surface && surface->GetBits());
        int dark = 0;
        // The texts' rows, 10 to 22, from the box's left edge to its right one.
        for (int y = 10; y < 22; ++y)
            for (int x = 4; x < bar->m_w - 4; ++x)
                dark += (surface->GetBits()[y * surface->GetWidth() + x] & 0xFFFFFFu) == 0x2A3650u;
        EXPECT_EQ(dark, 0);
        g_windowMgr.RemoveAllWindows();
    });
}

}  // namespace

namespace {

// The guide's room sign over the map shows its whole title and counts at the demo's
// font: the sign (140 wide, as the actor attaches it) shortened the title it had
// ("Guide's room, p...").
TEST_F(DemoTexts, TheGuidesRoomSignShowsItsWholeTitle) {
    FontTextMetrics font;
    SetUITextMetrics(&font);
    UIChatRoomTitle sign;
    sign.Create(140, 34);
    ChatRoomInfo info{tol::tools::kDemoPrivateRoomTitle, "", 0, 1, 5, tol::tools::kDemoPrivateRoomId};
    sign.SendMsg(nullptr, UM_SETINFO, reinterpret_cast<intptr_t>(&info), 0, 0, 0);
    ASSERT_NE(sign.GetCaption(), nullptr);
    EXPECT_FALSE(sign.GetCaption()->IsClipped()) << sign.GetCaption()->GetText();
    SetUITextMetrics(&metrics);
}

}  // namespace

namespace {

// The world map stretches its title bar picture across the window, as wide as the
// demo's 1024 x 768 screen: a narrower picture came out stretched and its title cut.
TEST_F(DemoTexts, TheWorldMapsTitleBarIsAsWideAsTheScreen) {
    const CBitmapRes* title = GetUIBitmap(kUIFolder + "titlebarmap.bmp");
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->GetWidth(), 1024);
    EXPECT_EQ(title->GetHeight(), 17);
}

}  // namespace
