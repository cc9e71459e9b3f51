// The hot-key editor: the row under a point, the judgement of a pressed key, binding,
// clearing and conflicts, the pages of a long list, and what OK, Cancel, Reset and the
// chat-mode check box do.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/msg_str.h"
#include "platform/os/keys.h"
#include "tests/support/case_name.h"
#include "tests/windows/game_menus_fixture.h"
#include "tools/option_scripts.h"
#include "ui/controls/balloon_text.h"
#include "ui/controls/button.h"
#include "windows/menus/hot_key_wnd.h"

namespace {

namespace vk = tol::os;
using tol::test::GameMenuTest;

// Fixture that runs the editor against a real Lua state: the generated hot-key script supplies the
// lists, while the functions that would write a change are replaced by recorders. Tests press rows
// by coordinates, place a key in the window manager and then ask the editor to judge or assign it.
class HotKeyEditor : public GameMenuTest {
protected:
    void SetUp() override {
        GameMenuTest::SetUp();
        // The OK case leaves lines in the pending chat, so that list is saved before a test can
        // touch it.
        m_keysRestore.Save(g_windowMgr.m_pendingChat);
        // The points used below rest on this size of 500 by 420: half the width is 250, so x = 20
        // falls in the first column and x = 300 in the second.
        Lua("function GetWindowInfo(id) return 500, 420, 0, 0 end");
        const std::string script = tol::tools::HotKeyScriptText();
        // The script has to run before the definitions below, because in Lua the later definition
        // of a global wins. Run the other way round, it could put its own functions back over the
        // recorders.
        ASSERT_EQ(luaL_dostring(GetLuaBridge()->GetState(), script.c_str()), 0);
        // The user's and the default binding of an entry; what the editor hands the
        // script is recorded instead of written.
        Lua("function GetUserHotKeyInfo(list, index) return GetHotKey(list, index) end\n"
            "function GetOriginalHotKeyInfo(list, index)\n"
            "  local e = HotKeyOriginal[list] and HotKeyOriginal[list][index]\n"
            "  if not e then return 0, 0, '', '' end\n"
            "  return e.key, e.modifier, GetKeyDes(e.key, e.modifier), e.description end");
        // Each change becomes one line of text, list/index name key+modifier, so a test can
        // compare the whole hand-over at once. Ctrl+Q on position 20 of the first list reads "1/20
        // Short-cut 3-3 81+17".
        Lua("Changes = {} Saved = nil\n"
            "function ChangeUserHotKey(list, index, name, key, modifier)\n"
            "  Changes[#Changes + 1] = string.format('%d/%d %s %d+%d', list, index, name, key, modifier) end\n"
            "function SaveUserHotKeys(name) Saved = name end");
        // Made last, so that whatever the editor asks of the script while it is created already
        // meets the replaced functions.
        editor = Make<UIHotKeyWnd>(WID_HOTKEYWND);
        ASSERT_NE(editor, nullptr);
    }

    // A row of the first column at its middle; the second column is past half the width.
    static int RowY(int row) { return 40 + 20 * row + 10; }
    // Selects through a real press, so hit testing is exercised too. With 18 rows to a column, row
    // 20 becomes x = 300 and y = RowY(2) = 90. The assertion leaves only this helper when it
    // fails; the calling test carries on.
    void Select(int row) {
        const int x = row >= UIHotKeyWnd::kRowsPerColumn ? 300 : 20;
        editor->OnLBtnDown(x, RowY(row % UIHotKeyWnd::kRowsPerColumn));
        ASSERT_EQ(editor->m_selectedRow, row);
    }
    // Sends nothing to the editor. The values wait in the window manager until JudgeKey or
    // AssignPressedKey reads them, and they stay there for later calls until the next Press.
    void Press(int key, int modifier) {
        g_windowMgr.m_lastKey = key;
        g_windowMgr.m_lastModifier = modifier;
    }
    // Looks up one global by its name and returns an empty string when it is nil. The text is
    // copied before the pop, since Lua may free a string that is no longer on its stack.
    std::string LuaText(const char* expression) {
        lua_State* L = GetLuaBridge()->GetState();
        lua_getglobal(L, expression);
        const char* s = lua_tostring(L, -1);
        std::string out = s ? s : "";
        lua_pop(L, 1);
        return out;
    }
    // Reads the recorded lines in the order the editor handed them over. The array has no stored
    // length here, so the walk starts at 1, as Lua arrays do, and stops at the first nil.
    std::vector<std::string> Changes() {
        std::vector<std::string> out;
        lua_State* L = GetLuaBridge()->GetState();
        lua_getglobal(L, "Changes");
        for (int i = 1;; ++i) {
            lua_rawgeti(L, -1, i);
            // The nil was pushed as well, so it must be popped before leaving the loop to keep the
            // stack balanced.
            if (lua_isnil(L, -1)) {
                lua_pop(L, 1);
                break;
            }
            out.emplace_back(lua_tostring(L, -1));
            lua_pop(L, 1);
        }
        // Removes the Changes table itself, which stayed below the elements during the walk.
        lua_pop(L, 1);
        return out;
    }
    // Only the first line of the prompt; a missing balloon and one without lines both give an
    // empty string.
    std::string PromptText() const {
        return editor->m_balloon && !editor->m_balloon->m_strings.empty() ? editor->m_balloon->m_strings[0] : "";
    }

    tol::test::RestoreGuard m_keysRestore;
    // OK and Close remove the window, so after those commands the tests ask the window manager by
    // id and no longer use this pointer.
    UIHotKeyWnd* editor = nullptr;
};

TEST_F(HotKeyEditor, RowUnderAPointCountsBothColumnsAndOnlyRowsWithEntries) {
    // 36 short-cut entries on the first list.
    EXPECT_EQ(editor->HitTestRow(20, RowY(0)), 0);
    EXPECT_EQ(editor->HitTestRow(300, RowY(0)), 18);
    EXPECT_EQ(editor->HitTestRow(20, RowY(17)), 17);
    EXPECT_EQ(editor->HitTestRow(300, RowY(17)), 35);
    // Rows start at y = 40, so 39 is the last line above them. Eighteen rows of 20 end at 400,
    // which puts the 418 below past the last one.
    EXPECT_EQ(editor->HitTestRow(20, 39), -1);  // the tab row
    EXPECT_EQ(editor->HitTestRow(2, RowY(0)), -1);
    EXPECT_EQ(editor->HitTestRow(498, RowY(0)), -1);
    EXPECT_EQ(editor->HitTestRow(20, 418), -1);
    // The emotion list holds 20: the second column ends after two rows.
    editor->SendMsg(nullptr, UM_TABSELECTED, 2, 0, 0, 0);
    // 20 entries fill the 18 rows of the first column and two of the second: the second row there
    // is 18 + 1 = 19, and the third would be 20, which has no entry.
    EXPECT_EQ(editor->HitTestRow(300, RowY(1)), 19);
    EXPECT_EQ(editor->HitTestRow(300, RowY(2)), -1);
}

// One pressed key and its judgement: verdict is the value passed into JudgeKey, expected the one
// it returns. They are equal where the key is let through unchanged.
struct JudgeCase {
    const char* label;
    int list, row, key, modifier, verdict, expected;
};
// GoogleTest finds this by argument type and prints the label in place of the raw bytes of the
// struct.
void PrintTo(const JudgeCase& c, std::ostream* out) { *out << c.label; }

class HotKeyJudge : public HotKeyEditor, public ::testing::WithParamInterface<JudgeCase> {};

// Shows that the result depends on the selected action as well as the key: 'A' turns 4 into 3 on
// the chat-mode action, but stays 4 on another action of the same list and on the same row of
// another list.
TEST_P(HotKeyJudge, ChatModeActionTakesOnlyFunctionKeysAndCombinations) {
    const JudgeCase& c = GetParam();
    // The list comes before the row, because changing to another tab clears the selection.
    editor->SendMsg(nullptr, UM_TABSELECTED, c.list, 0, 0, 0);
    Select(c.row);
    Press(c.key, c.modifier);
    EXPECT_EQ(editor->JudgeKey(c.verdict), c.expected);
}

// Interface position 30 is script entry 31 (entry 30 is hidden): the chat-mode action.
INSTANTIATE_TEST_SUITE_P(Cases, HotKeyJudge,
                         ::testing::Values(JudgeCase{"plain letter", 1, 30, 'A', 0, 4, 3},
                                           JudgeCase{"function key", 1, 30, vk::VK_F1, 0, 4, 4},
                                           JudgeCase{"space alone", 1, 30, vk::VK_SPACE, 0, 4, 2},
                                           JudgeCase{"space with tab", 1, 30, vk::VK_SPACE, vk::VK_TAB, 4, 4},
                                           JudgeCase{"space with ctrl", 1, 30, vk::VK_SPACE, vk::VK_CONTROL, 4, 3},
                                           JudgeCase{"num lock alone", 1, 30, vk::VK_NUMLOCK, 0, 4, 2},
                                           JudgeCase{"letter with alt", 1, 30, 'A', vk::VK_MENU, 4, 3},
                                           JudgeCase{"shift alone", 1, 30, vk::VK_SHIFT, 0, 2, 3},
                                           JudgeCase{"other action letter", 1, 0, 'A', 0, 4, 4},
                                           JudgeCase{"other list letter", 0, 30, 'A', 0, 4, 4}),
                         tol::test::NameFromLabel(&JudgeCase::label));

// Clearing and binding are both held as edits in the editor until OK passes them on.
TEST_F(HotKeyEditor, EscapeClearsTheSelectedBindingAndOkHandsItToTheScript) {
    EXPECT_FALSE(editor->AssignPressedKey(0));  // nothing selected
    Select(0);
    EXPECT_EQ(editor->GetEntry(0, 0).keyCode, 112);
    Press(vk::VK_ESCAPE, 0);
    EXPECT_TRUE(editor->AssignPressedKey(0));
    // Escape empties the key, the modifier and the key text, but the entry keeps its description,
    // which is still needed to name it in the hand-over.
    const HotKeyInfo cleared = editor->GetEntry(0, 0);
    EXPECT_EQ(cleared.keyCode, 0);
    EXPECT_EQ(cleared.modifiers, 0);
    EXPECT_EQ(cleared.keyText, "");
    EXPECT_EQ(cleared.description, "Short-cut 1-1");

    Select(20);
    Press('Q', vk::VK_CONTROL);
    EXPECT_TRUE(editor->AssignPressedKey(4));
    EXPECT_EQ(editor->GetEntry(0, 20).keyText, "Ctrl+Q");

    InMode([&] { editor->SendMsg(nullptr, UM_COMMAND, ID_OK, 0, 0, 0); });
    // Only the two edited entries are handed over. The list number counts from 1 and the index
    // from 0, and a cleared binding travels as 0+0.
    EXPECT_EQ(Changes(), (std::vector<std::string>{"1/0 Short-cut 1-1 0+0", "1/20 Short-cut 3-3 81+17"}));
    EXPECT_EQ(LuaText("Saved"), "data\\UserKeys.lua");
    EXPECT_EQ(g_windowMgr.GetWindow(WID_HOTKEYWND), nullptr);
    // The line names the working folder, so how it wraps depends on where the tests run.
    std::string chat;
    // The lines are joined without a separator, so a path broken across two of them is still
    // found.
    for (const auto& line : g_windowMgr.m_pendingChat) chat += line.text;
    EXPECT_NE(chat.find("data\\UserKeys.lua"), std::string::npos);
}

TEST_F(HotKeyEditor, AKeyOfAnotherActionIsTakenOnlyAfterAYes) {
    Select(0);
    Press(113, 0);  // F2, bound to the second short-cut
    // The scripted reply to the question box; boxes collects the texts shown, which lets the test
    // check that the current owner of the key is named.
    answers = {ID_NO};
    InMode([&] { EXPECT_FALSE(editor->AssignPressedKey(4)); });
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].find("Short-cut 1-2"), std::string::npos);
    EXPECT_EQ(editor->GetEntry(0, 0).keyCode, 112);
    EXPECT_EQ(editor->GetEntry(0, 1).keyCode, 113);

    // After a yes the key moves: the selected entry gets 113 and the former owner is left with 0,
    // so no key serves two entries.
    answers = {ID_YES};
    InMode([&] { EXPECT_TRUE(editor->AssignPressedKey(4)); });
    EXPECT_EQ(editor->GetEntry(0, 0).keyCode, 113);
    EXPECT_EQ(editor->GetEntry(0, 1).keyCode, 0);

    // The key the action already has: no question, no change.
    boxes.clear();
    // Row 0 is still selected and 113 is still the last key, so this repeats the assignment that
    // has just succeeded.
    InMode([&] { EXPECT_FALSE(editor->AssignPressedKey(4)); });
    EXPECT_TRUE(boxes.empty());
}

// The verdict passed in picks the text: 1 gives message 1486, 2 gives 1487 and 3 gives 1488. The
// last two calls share one pressed key and differ only in the verdict.
TEST_F(HotKeyEditor, RefusedKeysSayWhyInThePrompt) {
    Select(0);
    Press(vk::VK_SHIFT, 0);
    EXPECT_FALSE(editor->AssignPressedKey(2));
    EXPECT_EQ(PromptText(), MsgStr(1487));
    EXPECT_EQ(editor->m_balloon->m_lineColors[0], 0x00FFFFu);
    Press('A', vk::VK_TAB);
    EXPECT_FALSE(editor->AssignPressedKey(3));
    EXPECT_EQ(PromptText(), MsgStr(1488));
    EXPECT_FALSE(editor->AssignPressedKey(1));
    EXPECT_EQ(PromptText(), MsgStr(1486));
    EXPECT_EQ(editor->GetEntry(0, 0).keyCode, 112);
}

TEST_F(HotKeyEditor, LongListsShowPagesOfThirtySix) {
    // Tab 2 is script list 3, as Lua counts from 1. The loop starts at the old size of 20 and adds
    // positions 20 to 49, so size may be raised to 50 only after it. Key 0 leaves the new entries
    // unbound.
    Lua("local t = HotKeyOriginal[3] for i = t.size, 49 do t[i] = { action = 200 + i, key = 0, modifier = 0,"
        " description = 'Extra ' .. i } end t.size = 50");
    editor->SendMsg(nullptr, UM_TABSELECTED, 2, 0, 0, 0);
    EXPECT_TRUE(editor->m_paged);
    EXPECT_EQ(editor->m_pageCount, 2);
    // A page button that has nowhere to lead is parked at x = -100, outside the window, instead of
    // being removed.
    EXPECT_EQ(editor->m_prevButton->m_x, -100);
    EXPECT_EQ(editor->m_nextButton->m_x, 480);
    // Page 2 holds the last 14: the first column's 14th row is the last entry.
    editor->SendMsg(nullptr, UM_COMMAND, UIHotKeyWnd::ID_NEXTPAGE, 0, 0, 0);
    EXPECT_EQ(editor->m_page, 2);
    EXPECT_EQ(editor->m_prevButton->m_x, 420);
    EXPECT_EQ(editor->m_nextButton->m_x, -100);
    EXPECT_EQ(editor->HitTestRow(20, RowY(13)), 13);
    EXPECT_EQ(editor->HitTestRow(20, RowY(14)), -1);
    Select(13);
    // The row counts within the page and the position within the list: one full page of 36 plus
    // row 13 gives 49.
    EXPECT_EQ(editor->SelectedPosition(), 49);
    // On the last page the command changes nothing.
    editor->SendMsg(nullptr, UM_COMMAND, UIHotKeyWnd::ID_NEXTPAGE, 0, 0, 0);
    EXPECT_EQ(editor->m_page, 2);
    // A press on the tab already shown keeps the page and the selection.
    editor->SendMsg(nullptr, UM_TABSELECTED, 2, 0, 0, 0);
    EXPECT_EQ(editor->m_page, 2);
    EXPECT_EQ(editor->m_selectedRow, 13);
    EXPECT_EQ(editor->m_prevButton->m_x, 420);
    // Another tab leaves the pages.
    editor->SendMsg(nullptr, UM_TABSELECTED, 0, 0, 0, 0);
    EXPECT_FALSE(editor->m_paged);
    EXPECT_EQ(editor->m_selectedRow, -1);
    EXPECT_EQ(editor->m_nextButton->m_x, -100);
}

TEST_F(HotKeyEditor, CancelDropsEditsResetTakesTheDefaults) {
    // Gives position 2 a user binding that differs from its default. The editor already exists, so
    // the next check also shows that an unedited entry is read from the script when asked for.
    Lua("UserHotKeyList[1] = { [2] = { 65, 18 } }");
    EXPECT_EQ(editor->GetEntry(0, 2).keyCode, 65);
    Select(0);
    Press('Z', 0);
    ASSERT_TRUE(editor->AssignPressedKey(4));
    // Cancel drops the edit and the selection but leaves the window open, unlike OK and Close.
    editor->SendMsg(nullptr, UM_COMMAND, ID_CANCEL, 0, 0, 0);
    EXPECT_EQ(editor->GetEntry(0, 0).keyCode, 112);
    EXPECT_EQ(editor->m_selectedRow, -1);
    EXPECT_EQ(g_windowMgr.GetWindow(WID_HOTKEYWND), editor);

    // Position 2 goes from the user's 65 to the default 114, which is F3.
    editor->SendMsg(nullptr, UM_COMMAND, UIHotKeyWnd::ID_RESET, 0, 0, 0);
    EXPECT_EQ(editor->GetEntry(0, 2).keyCode, 114);
    EXPECT_EQ(editor->GetEntry(0, 2).keyText, "F3");
    // Close drops them unapplied.
    editor->SendMsg(nullptr, UM_COMMAND, ID_SYS_CLOSE, 0, 0, 0);
    EXPECT_TRUE(Changes().empty());
    EXPECT_EQ(g_windowMgr.GetWindow(WID_HOTKEYWND), nullptr);
}

TEST_F(HotKeyEditor, ChatModeCheckBoxSetsTheOptionAndSwitchesTheChatModeWhenCleared) {
    Probe({WID_NEWCHATWND});
    int toggles = 0;
    GetUIWindowSeam().toggleChatMode = [&toggles](UIWindow*) { ++toggles; };
    ASSERT_NE(g_windowMgr.MakeWindow(WID_NEWCHATWND), nullptr);
    // Starts from the set state, so that the first command is a real change.
    g_windowMgr.m_bCanSetChatMode = 1;
    editor->SendMsg(nullptr, UM_COMMAND, ID_CHECKBOX, 0, 0, 0);
    EXPECT_EQ(g_windowMgr.m_bCanSetChatMode, 0);
    EXPECT_EQ(toggles, 1);
    // Ticking the box sets only the option; the count of toggles stays at 1.
    editor->SendMsg(nullptr, UM_COMMAND, ID_CHECKBOX, 1, 0, 0);
    EXPECT_EQ(g_windowMgr.m_bCanSetChatMode, 1);
    EXPECT_EQ(toggles, 1);
}

// The prompt is a window of its own in the manager's list, hidden until a row is selected, so it
// has to be removed along with the editor.
TEST_F(HotKeyEditor, ThePromptGoesWithTheEditor) {
    UITransBalloonText* prompt = editor->m_balloon;
    ASSERT_NE(prompt, nullptr);
    // A reference to the live list, so the searches below see later changes. After the deletion
    // prompt is only compared, not followed.
    const auto& windows = g_windowMgr.m_windows;
    EXPECT_NE(std::find(windows.begin(), windows.end(), prompt), windows.end());
    EXPECT_EQ(prompt->m_show, 0);
    Select(3);
    EXPECT_EQ(prompt->m_show, 1);
    EXPECT_EQ(windows.back(), prompt);
    g_windowMgr.DeleteWindow(WID_HOTKEYWND);
    // The prompt is looked for only after two rounds of input processing, which gives queued
    // removals time to run.
    g_windowMgr.ProcessInput();
    g_windowMgr.ProcessInput();
    EXPECT_EQ(std::find(windows.begin(), windows.end(), prompt), windows.end());
}

// A press on the title drags the editor and, being over no row, drops the selection
// and its prompt.
TEST_F(HotKeyEditor, APressOnTheTitleDropsTheSelection) {
    Select(3);
    ASSERT_EQ(editor->m_balloon->m_show, 1);
    // y = 5 lies above the first row at 40, so the press hits no entry.
    editor->OnLBtnDown(100, 5);
    editor->OnLBtnUp(100, 5);
    EXPECT_EQ(editor->m_selectedRow, -1);
    EXPECT_EQ(editor->m_balloon->m_show, 0);
}

}  // namespace
