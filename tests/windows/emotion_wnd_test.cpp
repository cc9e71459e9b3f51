// The emotion list and the emotion short-cut editor on the recording window manager:
// the pages and their buttons, the hovered cell, where a click puts the phrase, the
// double click's request to the script, and the phrases kept in the registry.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/globals.h"
#include "platform/os/registry.h"
#include "tests/platform/temp_dir.h"
#include "tests/support/case_name.h"
#include "tests/windows/game_menus_fixture.h"
#include "ui/controls/button.h"
#include "ui/controls/edit_ctrl.h"
#include "ui/controls/static_text.h"
#include "ui/controls/text_button.h"
#include "windows/chat/emotion_wnd.h"

namespace {

// Drives the emotion list and the short-cut editor with synthetic messages and mouse calls, and
// reads the results back from the windows, the session, the registry and Lua. SetUp fills the
// short-cut phrases with recognisable values, lets the window manager build the two real windows
// by id, and replaces the script functions they call with small recorders. The tests then open the
// list, the editor or both. A phrase passes from a clicked list cell to the editor row that has
// the focus, and from there to the session and registry on saving.
class EmotionWnds : public tol::test::GameMenuTest {
protected:
    void SetUp() override {
        GameMenuTest::SetUp();
        // The phrases and the registry path are saved before the lines below overwrite them;
        // saving later would keep the test values instead.
        m_emotionRestore.Save(g_session.m_emotionShortcuts, g_regPath);
        g_regPath = "Software\\Test\\Client";
        // Each phrase carries its own row number, so a phrase that lands in the wrong row shows up
        // in a comparison.
        for (size_t k = 0; k < g_session.m_emotionShortcuts.size(); ++k)
            g_session.m_emotionShortcuts[k] = "/e" + std::to_string(k);
        // The base SetUp installs its own window factory, so this one has to be set after it.
        // Other ids give no window.
        GetUIWindowSeam().newWindow = [](int id) -> UIWindow* {
            if (id == WID_EMOTIONLISTWND) return new UIEmotionListWnd();
            if (id == WID_EMOTIONWND) return new UIEmotionWnd();
            return nullptr;
        };
        // Emotion 3 has no action here, which drives the failed-call case. Phrases are built from
        // the number, so emotion 2 gives "/em2", and each request is appended to Performed.
        Lua("Performed = {}\n"
            "function GetEmotionActionByWndIdx(i) if i == 3 then return nil end return i end\n"
            "function GetEmotionMsg(n) return '/em' .. n end\n"
            "function ReqEmotionByIndex(n) Performed[#Performed + 1] = n end");
    }
    UIEmotionListWnd* List() { return dynamic_cast<UIEmotionListWnd*>(g_windowMgr.MakeWindow(WID_EMOTIONLISTWND)); }
    UIEmotionWnd* Editor() { return dynamic_cast<UIEmotionWnd*>(g_windowMgr.MakeWindow(WID_EMOTIONWND)); }
    int PerformedCount() {
        Lua("PerformedCount = #Performed");
        return GetLuaBridge()->GetGlobalNumber("PerformedCount");
    }

    tol::test::RestoreGuard m_emotionRestore;
    tol::test::TempDir settings;
    // Members are built in declaration order, so settings has to stay above this one, which takes
    // its path.
    tol::test::ScopedConfigDir config{settings.path()};
};

TEST_F(EmotionWnds, ButtonsShowTheScriptsActionAndAFailedCallShowsTheFirst) {
    UIEmotionListWnd* list = List();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->m_buttons[7]->m_curAction, 7);
    EXPECT_EQ(list->m_buttons[7]->m_curMotion, 5);
    // The script returned nil for emotion 3, and the button falls back to action 0.
    EXPECT_EQ(list->m_buttons[3]->m_curAction, 0);
    // Five to a row at 47 pixels; the other pages' buttons wait off the window.
    EXPECT_EQ(list->m_buttons[6]->m_x, 58);
    // Index 6 is the second button of the second row: one 47-pixel step right of x 11 gives 58.
    EXPECT_EQ(list->m_buttons[6]->m_y, 75);
    // A page holds 30 emotions, so index 30 is the first button of page two.
    EXPECT_EQ(list->m_buttons[30]->m_x, -100);
}

struct PageCase {
    const char* label;
    int page;
    bool prevShown, nextShown;
};
void PrintTo(const PageCase& c, std::ostream* out) { *out << c.label; }

class EmotionPages : public EmotionWnds, public testing::WithParamInterface<PageCase> {};

TEST_P(EmotionPages, ShowOnlyTheButtonsThatLeadSomewhere) {
    UIEmotionListWnd* list = List();
    ASSERT_NE(list, nullptr);
    // Pages count from 1, so page 3 takes two clicks and page 1 none.
    for (int p = 1; p < GetParam().page; ++p)
        list->SendMsg(nullptr, UM_TEXTBUTTONCLICK, UIEmotionListWnd::kNextId, 0, 0, 0);
    EXPECT_EQ(list->m_page, GetParam().page);
    EXPECT_EQ(list->m_prev->m_x != -100, GetParam().prevShown);
    EXPECT_EQ(list->m_next->m_x != -100, GetParam().nextShown);
}

INSTANTIATE_TEST_SUITE_P(Cases, EmotionPages,
                         testing::Values(PageCase{"first", 1, false, true}, PageCase{"second", 2, true, true},
                                         PageCase{"last", 3, true, false}),
                         tol::test::NameFromLabel(&PageCase::label));

TEST_F(EmotionWnds, OnTheLastPageOnlyFourCellsHoldAnEmotion) {
    UIEmotionListWnd* list = List();
    ASSERT_NE(list, nullptr);
    // Two clicks reach page 3 and the other two must leave it there.
    for (int i = 0; i < 4; ++i) list->SendMsg(nullptr, UM_TEXTBUTTONCLICK, UIEmotionListWnd::kNextId, 0, 0, 0);
    ASSERT_EQ(list->m_page, 3);
    list->OnMouseMove(11 + 47 * 3 + 5, 30);
    EXPECT_EQ(list->m_hover, 3);
    // Two full pages come first, so cell 3 is 2 * 30 + 3 = 63, the last emotion.
    EXPECT_EQ(list->EmotionNumber(), 63);
    // x 204 falls in cell 4, which would be emotion 64; the cell counts as empty, so there is no
    // hover and no request.
    list->OnMouseMove(11 + 47 * 4 + 5, 30);
    EXPECT_EQ(list->m_hover, -1);
    list->OnLBtnDblClk(11 + 47 * 4 + 5, 30);
    EXPECT_EQ(PerformedCount(), 0);
}

TEST_F(EmotionWnds, ADoubleClickPerformsTheEmotionOfItsPage) {
    UIEmotionListWnd* list = List();
    ASSERT_NE(list, nullptr);
    list->SendMsg(nullptr, UM_TEXTBUTTONCLICK, UIEmotionListWnd::kNextId, 0, 0, 0);
    // Five pixels into the second column and second row is cell 1 * 5 + 1 = 6, and page two adds
    // 30.
    list->OnMouseMove(11 + 47 + 5, 20 + 47 + 5);
    list->OnLBtnDblClk(11 + 47 + 5, 20 + 47 + 5);
    // Lua arrays start at 1, so this is the first request made.
    Lua("First = Performed[1]");
    EXPECT_EQ(GetLuaBridge()->GetGlobalNumber("First"), 30 + 6);
}

TEST_F(EmotionWnds, AClickWritesThePhraseIntoTheFocusedShortcutRowOnly) {
    UIEmotionWnd* editor = Editor();
    UIEmotionListWnd* list = List();
    ASSERT_NE(editor, nullptr);
    ASSERT_NE(list, nullptr);
    g_windowMgr.SetFocusEdit(editor->m_edits[4]);
    list->OnMouseMove(11 + 47 * 2 + 5, 30);
    list->OnLBtnDown(11 + 47 * 2 + 5, 30);
    EXPECT_EQ(editor->m_edits[4]->GetText(), "/em2");
    // Nothing has the focus: nothing changes.
    g_windowMgr.SetFocusEdit(nullptr);
    list->OnMouseMove(11 + 5, 30);
    list->OnLBtnDown(11 + 5, 30);
    for (int k = 0; k < UIEmotionWnd::kRows; ++k) {
        // Row 4 already holds "/em2" from the first click, so it no longer follows the "/e"
        // pattern.
        if (k == 4) continue;
        EXPECT_EQ(editor->m_edits[static_cast<size_t>(k)]->GetText(), "/e" + std::to_string(k));
    }
}

TEST_F(EmotionWnds, TheEditorLabelsItsRowsAndStartsOnTheFirst) {
    UIEmotionWnd* editor = Editor();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->m_labels[0]->GetText(), "Alt + 1");
    EXPECT_EQ(editor->m_labels[8]->GetText(), "Alt + 9");
    // Labels run one ahead of the row index and wrap at the end, like the digit keys: row 8 is Alt
    // + 9 and row 9 is Alt + 0.
    EXPECT_EQ(editor->m_labels[9]->GetText(), "Alt + 0");
    EXPECT_EQ(editor->m_edits[2]->GetText(), "/e2");
    EXPECT_EQ(editor->m_edits[2]->m_maxchar, 50);
    EXPECT_EQ(g_windowMgr.GetFocusEdit(), editor->m_edits[0]);
}

TEST_F(EmotionWnds, SavingWritesEveryRowAndAnEmptiedRowKeepsTheSessionPhrase) {
    UIEmotionWnd* editor = Editor();
    ASSERT_NE(editor, nullptr);
    editor->SetFocusedEditText("/hello", 1);
    editor->SetFocusedEditText("", 2);
    editor->SendMsg(nullptr, UM_ENTER, 0, 0, 0, 0);
    EXPECT_EQ(g_session.m_emotionShortcuts[1], "/hello");
    // An emptied row is treated differently in the two places: the session keeps its old phrase
    // while the registry value below becomes empty.
    EXPECT_EQ(g_session.m_emotionShortcuts[2], "/e2");
    tol::os::RegKey key;
    ASSERT_TRUE(key.Open(tol::os::Hive::LocalMachine, g_regPath + "\\ShortCutList"));
    std::string one, two, nine;
    EXPECT_TRUE(key.QueryString("1", one, 256));
    EXPECT_TRUE(key.QueryString("2", two, 256));
    // Value names are the row index, not the label's digit: "9" is the row labelled Alt + 0.
    EXPECT_TRUE(key.QueryString("9", nine, 256));
    EXPECT_EQ(one, "/hello");
    EXPECT_EQ(two, "");
    EXPECT_EQ(nine, "/e9");
}

TEST_F(EmotionWnds, TheViewButtonTogglesTheList) {
    UIEmotionWnd* editor = Editor();
    ASSERT_NE(editor, nullptr);
    editor->SendMsg(nullptr, UM_COMMAND, UIEmotionWnd::kViewId, 0, 0, 0);
    EXPECT_NE(g_windowMgr.GetWindow(WID_EMOTIONLISTWND), nullptr);
    editor->SendMsg(nullptr, UM_COMMAND, UIEmotionWnd::kViewId, 0, 0, 0);
    // The second click must take the list out of the manager at once, as no frame runs before this
    // lookup.
    EXPECT_EQ(g_windowMgr.GetWindow(WID_EMOTIONLISTWND), nullptr);
}

}  // namespace
