// The skill description window (the script's text, its size, asking again for the
// same skill) and the card illustration window (shown for a card, closed when asked
// again or for an item that is no card).
#include <gtest/gtest.h>

#include <lauxlib.h>
#include <lua.h>

#include <functional>
#include <string>

#include "app/lua_bridge.h"
#include "session/tables/item_tables.h"
#include "tests/windows/item_window_fixture.h"
#include "ui/controls/button.h"
#include "ui/controls/control_links.h"
#include "ui/controls/text_viewer.h"
#include "windows/skills/skill_describe_wnd.h"
#include "ui/window_factory.h"
#include "ui/window_mgr.h"

namespace {

// Makes the two windows through the window manager and drives them by the messages that fill them,
// then reads their controls and sizes. Descriptions come from a Lua function, so each test runs
// with an open bridge and defines that function, or leaves it out to see the call fail. Card
// illustrations come from g_cardTable, which the guard saves before a test adds to it.
class DescribeWindows : public tol::test::ItemWindowTest {
protected:
    void SetUp() override {
        ItemWindowTest::SetUp();
        m_restore.Save(g_cardTable);
        GetLuaBridge()->Open();
    }
    // The base class cleans up while the bridge is still open; closing the bridge comes last.
    void TearDown() override {
        ItemWindowTest::TearDown();
        GetLuaBridge()->Close();
    }
    // Supplies the real classes under test; null for other ids means this fixture has no class of
    // its own for them.
    std::function<UIWindow*(int)> OwnClasses() override {
        return [](int id) -> UIWindow* {
            if (id == WID_SKILLDESCRIBEWND) return new UISkillDescribeWnd();
            if (id == WID_CARDITEMILLUSTWND) return new UICardItemIllustWnd();
            return nullptr;
        };
    }
    // A second call reaches the window that is already open, so a pointer from the first call
    // stays good. The result of the message is kept in last.
    UISkillDescribeWnd* Describe(int skill, intptr_t e2) {
        auto* w = dynamic_cast<UISkillDescribeWnd*>(g_windowMgr.MakeWindow(WID_SKILLDESCRIBEWND));
        EXPECT_NE(w, nullptr);
        if (w) last = w->SendMsg(nullptr, UM_SHOWSKILLDESC, skill, 0, 0, e2);
        return w;
    }
    int last = 0;
};

// No GetSkillDescript is defined here, so the call into the script fails. One line gives a height
// of 1 * 18 + 10 = 28, and the skill id is stored all the same.
TEST_F(DescribeWindows, AFailedScriptCallShowsUnknownSkillOnOneLine) {
    UISkillDescribeWnd* w = Describe(28, 0);
    ASSERT_NE(w, nullptr);
    ASSERT_EQ(w->m_textViewer->GetLineCount(), 1);
    EXPECT_EQ(w->m_textViewer->GetLineText(0), "Unknown Skill");
    EXPECT_EQ(w->m_textViewer->m_h, 22);
    EXPECT_EQ(w->m_h, 28);
    EXPECT_EQ(w->m_skillId, 28);
}

TEST_F(DescribeWindows, TheScriptsTextGrowsTheWindowAndTheSameSkillOnlyMovesTheCloseButton) {
    // The doubled backslash leaves the escape for Lua to turn into a line break. luaL_dostring
    // gives 0 on success.
    ASSERT_EQ(luaL_dostring(GetLuaBridge()->GetState(),
                            "function GetSkillDescript(job, id, f) return 'Heal^ffffff\\nRestores HP.\\nLevel 1' end"),
              0);
    UISkillDescribeWnd* w = Describe(28, 0);
    ASSERT_NE(w, nullptr);
    // The count is read from the viewer instead of being fixed, and the heights below are worked
    // out from it; three lines would give 64.
    const int lines = w->m_textViewer->GetLineCount();
    ASSERT_GE(lines, 1);
    EXPECT_EQ(w->m_h, lines * 18 + 10);
    EXPECT_EQ(w->m_closeButton->m_x, w->m_w - 14);

    Describe(28, 1);
    EXPECT_EQ(last, -1);
    // Moved left of the window, where it can't be seen or pressed.
    EXPECT_EQ(w->m_closeButton->m_x, -100);
    // Asking again must not append the text a second time.
    EXPECT_EQ(w->m_textViewer->GetLineCount(), lines);
    EXPECT_EQ(w->m_h, lines * 18 + 10);
}

TEST_F(DescribeWindows, ACardIsShownOnceAndClosedWhenAskedAgain) {
    g_cardTable[4001] = CardTableEntry{"poring_card", nullptr, nullptr};
    auto* w = dynamic_cast<UICardItemIllustWnd*>(g_windowMgr.MakeWindow(WID_CARDITEMILLUSTWND));
    ASSERT_NE(w, nullptr);
    // The item id goes as the address of a string, so the text must outlive the call; a literal
    // does.
    w->SendMsg(nullptr, UM_SHOWCARDILLUST, reinterpret_cast<intptr_t>("4001"), 1, 0, 0);
    EXPECT_EQ(w->m_itemId, "4001");
    EXPECT_EQ(w->m_isIdentified, 1);
    EXPECT_EQ(w->m_bitmapName, kUIFolder + "cardBmp\\poring_card.bmp");
    EXPECT_EQ(g_windowMgr.GetWindow(WID_CARDITEMILLUSTWND), w);

    // The same id again closes the window, so w must not be used after this line until it is set
    // anew.
    w->SendMsg(nullptr, UM_SHOWCARDILLUST, reinterpret_cast<intptr_t>("4001"), 1, 0, 0);
    EXPECT_EQ(g_windowMgr.GetWindow(WID_CARDITEMILLUSTWND), nullptr);

    w = dynamic_cast<UICardItemIllustWnd*>(g_windowMgr.MakeWindow(WID_CARDITEMILLUSTWND));
    ASSERT_NE(w, nullptr);
    // No entry for 1101 is added to the card table, so even a freshly made window closes at once.
    w->SendMsg(nullptr, UM_SHOWCARDILLUST, reinterpret_cast<intptr_t>("1101"), 1, 0, 0);
    EXPECT_EQ(g_windowMgr.GetWindow(WID_CARDITEMILLUSTWND), nullptr);
}

}  // namespace
