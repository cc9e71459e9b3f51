// The input method's windows and the illustration window: the candidate list's size
// and arrows by language, the composition's width steps, the reading keys, and the
// illustration's picture, its fallback folder and its plain, titled and framed faces.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "app/app_seams.h"
#include "app/mode_msg.h"
#include "tests/support/restore_guard.h"
#include "tests/ui/controls/control_fixture.h"
#include "tests/ui/ui_test_support.h"
#include "ui/controls/button.h"
#include "ui/ui_seams.h"
#include "ui/window_factory.h"
#include "ui/window_mgr.h"
#include "ui/window_msg.h"
#include "windows/menus/illust_wnd.h"
#include "windows/menus/input_method_wnds.h"

namespace {

using tol::test::kGlyph;
using tol::test::PixelAt;
using tol::test::Rgb24;
using tol::test::Stored;

class InputMethodWnds : public tol::test::ControlTest {
protected:
    void SetUp() override {
        ControlTest::SetUp();
        m_restore.Save(g_languageType);
    }
    // Sends a page of candidates; the texts are "a", "bb", "ccc" ... by length.
    void SetCandidates(UICandidateWnd& wnd, int count, int selection, int page, int lastPage) {
        std::array<std::string, 9> texts;
        for (int i = 0; i < count; ++i) texts[static_cast<size_t>(i)] = std::string(static_cast<size_t>(i + 1), 'a');
        const CandidatePage record{selection, page, lastPage, count};
        wnd.SendMsg(nullptr, UM_SETCANDIDATE, reinterpret_cast<intptr_t>(&texts), reinterpret_cast<intptr_t>(&record),
                    0, 0);
    }
    tol::test::RestoreGuard m_restore;
};

// Each entry is "%d %s": "1 a" is 3 glyphs, "2 aa" 4, "3 aaa" 5.
TEST_F(InputMethodWnds, TheCandidateListTakesARowOrAColumnByLanguage) {
    struct Case {
        int language;
        int width, height;
    };
    const Case cases[] = {
        // A row: the entries and their gaps, then the frame's 22.
        {0, (3 + 4 + 5) * kGlyph + 3 * 8 + 22, 34},
        {4, (3 + 4 + 5) * kGlyph + 3 * 8 + 22, 34},
        // A column: the widest entry, and 20 a row.
        {2, 5 * kGlyph + 8 + 22, 3 * 20 + 14},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        g_languageType = c.language;
        UICandidateWnd wnd;
        wnd.Create(292, 34);
        SetCandidates(wnd, 3, 0, 0, 1);
        EXPECT_EQ(wnd.GetWidth(), c.width);
        EXPECT_EQ(wnd.GetHeight(), c.height);
        EXPECT_EQ(wnd.EntryText(2), "3 aaa");
    }
}

TEST_F(InputMethodWnds, TheArrowsAreGreyAtTheEndsOfTheList) {
    g_languageType = 0;
    constexpr uint32_t kOn = 0xFF9F70, kOff = 0xD2D2D2;
    struct Case {
        int page, lastPage;
        uint32_t left, right;
    };
    const Case cases[] = {{0, 2, kOff, kOn}, {1, 2, kOn, kOn}, {2, 2, kOn, kOff}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.page);
        UICandidateWnd wnd;
        wnd.Create(292, 34);
        SetCandidates(wnd, 2, 0, c.page, c.lastPage);
        wnd.OnDraw();
        EXPECT_EQ(Rgb24(PixelAt(wnd, 12, 18)), Rgb24(Stored(c.left)));
        EXPECT_EQ(Rgb24(PixelAt(wnd, wnd.GetWidth() - 12, 18)), Rgb24(Stored(c.right)));
    }
}

TEST_F(InputMethodWnds, AnIncompleteCandidateMessageLeavesTheWindowAsItIs) {
    UICandidateWnd wnd;
    wnd.Create(292, 34);
    wnd.SendMsg(nullptr, UM_SETCANDIDATE, 0, 0, 0, 0);
    EXPECT_EQ(wnd.GetWidth(), 292);
    EXPECT_EQ(wnd.m_count, 0);
}

TEST_F(InputMethodWnds, TheCompositionWidthStepsBy28FromAtLeast34) {
    const int cases[][2] = {{10, 34}, {40, 84}, {0, 34}, {14, 34}, {15, 56}, {36, 56}, {37, 84}};
    for (const auto& c : cases) EXPECT_EQ(UICompositionWnd::WidthForText(c[0]), c[1]) << c[0];

    UICompositionWnd wnd;
    wnd.Create(34, 34);
    const std::string text(7, 'x');  // 42 pixels: 62, up to 84
    wnd.SendMsg(nullptr, UM_SETCOMPOSITION, reinterpret_cast<intptr_t>(text.c_str()), 0, 0, 0);
    EXPECT_EQ(wnd.GetWidth(), 84);
    EXPECT_EQ(wnd.GetHeight(), 34);
    EXPECT_EQ(wnd.m_text, text);
    wnd.SendMsg(nullptr, UM_SETCOMPOSITION, 0, 0, 0, 0);
    EXPECT_EQ(wnd.m_text, text);
}

// The reading is drawn only for Traditional Chinese: the border and the ground from
// the skin's chips.
TEST_F(InputMethodWnds, TheKeyStrokeWindowDrawsOnlyForTraditionalChinese) {
    SetChips({{{22, 2}, 0x102030}, {{2, 2}, 0x405060}});
    for (int language : {0, 4}) {
        SCOPED_TRACE(language);
        g_languageType = language;
        UIKeyStrokeWnd wnd;
        wnd.Create(60, 18);
        wnd.ClearDC(0xFFFF00FF);
        wnd.OnDraw();
        const uint32_t border = language == 4 ? Stored(0x102030) : Stored(0xFF00FF);
        const uint32_t ground = language == 4 ? Stored(0x405060) : Stored(0xFF00FF);
        EXPECT_EQ(Rgb24(PixelAt(wnd, 0, 0)), Rgb24(border));
        EXPECT_EQ(Rgb24(PixelAt(wnd, 59, 17)), Rgb24(border));
        EXPECT_EQ(Rgb24(PixelAt(wnd, 58, 16)), Rgb24(ground));
    }
}

class IllustWnd : public tol::test::ControlTest {};

TEST_F(IllustWnd, APictureOnlyUnderCardbmpIsFoundByTheFallback) {
    WriteUIBitmap("cardbmp\\card.bmp", 30, 40, 0xFF336699);
    WriteUIBitmap("Illust\\npc.bmp", 50, 60, 0xFF112233);
    UIIllustWnd wnd;
    wnd.Create(4, 4);
    wnd.SendMsg(nullptr, UM_SETILLUST, reinterpret_cast<intptr_t>("card.bmp"), 0, 0, 0);
    EXPECT_EQ(wnd.m_bitmapName, kUIFolder + "cardbmp\\card.bmp");
    EXPECT_EQ(wnd.GetWidth(), 30);
    EXPECT_EQ(wnd.GetHeight(), 40);
    wnd.SendMsg(nullptr, UM_SETILLUST, reinterpret_cast<intptr_t>("npc.bmp"), 0, 0, 0);
    EXPECT_EQ(wnd.m_bitmapName, kUIFolder + "Illust\\npc.bmp");
    EXPECT_EQ(wnd.GetWidth(), 50);
    EXPECT_EQ(wnd.GetHeight(), 60);
    wnd.OnDraw();
    EXPECT_EQ(Rgb24(PixelAt(wnd, 25, 30)), 0x112233u);
}

// A title adds the title bar's height above the picture.
TEST_F(IllustWnd, ATitledPictureSitsUnderTheTitleBar) {
    WriteUIBitmap("Illust\\npc.bmp", 50, 60, 0xFF112233);
    WriteUIBitmap("basic_interface\\titlebar_left.bmp", 4, 17, 0xFF445566);
    UIIllustWnd wnd;
    wnd.Create(4, 4);
    wnd.SendMsg(nullptr, UM_SETINFO, -2, 0, 0, 0);
    wnd.SendMsg(nullptr, UM_SETILLUST, reinterpret_cast<intptr_t>("npc.bmp"), 0, 0, 0);
    EXPECT_EQ(wnd.GetHeight(), 60 + 17);
    wnd.OnDraw();
    EXPECT_EQ(Rgb24(PixelAt(wnd, 25, 17)), 0x112233u);
}

// A plain picture lets clicks through; a framed one takes them, has a close button,
// and its close clears the illustration; -1 makes it plain again.
TEST_F(IllustWnd, OnlyAFramedOrTitledPictureTakesClicks) {
    UIIllustWnd wnd;
    wnd.Create(100, 100);
    EXPECT_FALSE(wnd.IsHitTestable());
    wnd.SendMsg(nullptr, UM_SETINFO, 4, 0, 0, 0);
    EXPECT_TRUE(wnd.IsHitTestable());
    ASSERT_EQ(wnd.GetChildren().size(), 1u);
    EXPECT_EQ(wnd.GetChildren().front()->GetX(), 100 - 16);
    EXPECT_EQ(wnd.GetChildren().front()->GetY(), 3);
    const std::vector<tol::test::ModeMsg> posted =
        InMode([&] { wnd.SendMsg(nullptr, UM_COMMAND, ID_SYS_CLOSE, 0, 0, 0); });
    ASSERT_EQ(posted.size(), 1u);
    EXPECT_EQ(posted[0].msg, MM_SETILLUST);
    EXPECT_STREQ(reinterpret_cast<const char*>(posted[0].a), "");
    EXPECT_EQ(posted[0].b, -1);
    wnd.SendMsg(nullptr, UM_SETINFO, -1, 0, 0, 0);
    EXPECT_FALSE(wnd.IsHitTestable());
    EXPECT_TRUE(wnd.GetChildren().empty());
    wnd.SendMsg(nullptr, UM_SETINFO, -2, 0, 0, 0);
    EXPECT_TRUE(wnd.IsHitTestable());
}

// The candidate window opens in the corner its layout needs: a column under the
// Japanese language's layout, a row else.
TEST_F(InputMethodWnds, TheCandidateWindowOpensInTheCornerOfItsLayout) {
    tol::test::ScreenSize screen{800, 600};
    m_restore.Save(g_windowMgr.m_candidateLayout);
    GetUIWindowSeam().newWindow = [](int id) -> UIWindow* {
        return id == WID_CANDIDATEWND ? new UICandidateWnd() : nullptr;
    };
    struct Case {
        int layout;
        int x, y, w, h;
    };
    const Case cases[] = {{1, 800 - 120, 600 - 212, 120, 212}, {0, 800 - 292, 600 - 34, 292, 34}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.layout);
        g_windowMgr.m_candidateLayout = c.layout;
        UIWindow* w = g_windowMgr.MakeWindow(WID_CANDIDATEWND);
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->GetX(), c.x);
        EXPECT_EQ(w->GetY(), c.y);
        EXPECT_EQ(w->GetWidth(), c.w);
        EXPECT_EQ(w->GetHeight(), c.h);
        g_windowMgr.DeleteWindow(WID_CANDIDATEWND);
        g_windowMgr.RemoveAllWindows();
    }
}

}  // namespace
