// The short-cut bar and the quick slots: the slot under a point, the rows the hot key
// and the handle give, which session slots the bars keep, what using a slot posts,
// what a drop puts on a slot, and the skill delays that grey the icons.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/msg_str.h"
#include "app/mode_msg.h"
#include "game/zc_actor.h"
#include "tests/support/case_name.h"
#include "tests/windows/game_menus_fixture.h"
#include "tests/windows/item_records.h"
#include "tools/option_scripts.h"
#include "ui/controls/control_links.h"
#include "ui/controls/small_controls.h"
#include "windows/menus/shortcut_wnd.h"
#include "ui/window_info.h"

namespace {

using tol::test::GameMenuTest;
using tol::test::MakeItem;
using tol::test::ProbeWindow;
using tol::test::ScriptMode;

// Drives the short-cut bar and the quick slots by calls and messages, then reads the window's own
// slots, the session's slots and the messages posted to the game mode. The session holds nine
// slots for each row, so a slot's number is row * 9 + column. The window works on a copy of them,
// filled when it is made and again on UM_REFRESHITEM, so the tests set up the session before they
// make the bar. In a slot the first value tells a skill (1) from an item (0), the second is the id
// and the third the skill level.
constexpr int kSkill = 28;
constexpr int kOtherSkill = 29;

SkillInfo Skill(int id, int level, int type, int sp) {
    SkillInfo s;
    s.m_isValid = 1;
    s.m_skillId = id;
    s.m_level = level;
    s.m_type = type;
    s.m_spCost = sp;
    return s;
}

class ShortcutBar : public GameMenuTest {
protected:
    // The base class sets up first. The globals go to the guard before the lines below overwrite
    // them, since other tests share them.
    void SetUp() override {
        GameMenuTest::SetUp();
        m_barRestore.Save(g_session.m_playerSkillList, g_session.m_homunSkillList, g_session.m_mercSkillList,
                          g_session.m_skillUseLevels, g_skillDelayList, g_session.m_manner);
        g_session.m_playerSkillList = {Skill(kSkill, 5, 1, 12), Skill(kOtherSkill, 3, 4, 0)};
        // Item 501 has three pieces at inventory index 2. Item 502 is listed at index 3 with a
        // count of zero, which lets a test tell an empty stack from an item that is not carried.
        g_session.m_inventoryList = {MakeItem(2, 501, 0, 3), MakeItem(3, 502, 0, 0)};
        g_session.ClearShortcutBar();
        g_session.ClearExtraShortcutSlots();
        g_session.m_shortcutPage = 0;
        g_skillDelayList.clear();
        // A use level of zero means none was chosen, and a copied slot then takes the learned
        // level.
        g_session.m_skillUseLevels.assign(4096, 0);
    }
    // ASSERT_NE needs a function returning void, so this only records the failure and returns the
    // pointer. Callers must assert on it before using it.
    UIShortCutWnd* Bar() {
        auto* bar = Make<UIShortCutWnd>(WID_SHORTCUTWND);
        EXPECT_NE(bar, nullptr);
        return bar;
    }
    tol::test::RestoreGuard m_barRestore;
};

// column is what HitTestSlot returns; row and page are what it leaves in m_hoverRow and in the
// session. A column or row of -1 means none.
struct HitCase {
    const char* label;
    int x, y;
    int column, row, page;
};
// GoogleTest finds this by its name and prints the label when a case fails, instead of the raw
// bytes of the struct.
void PrintTo(const HitCase& c, std::ostream* out) { *out << c.label; }

class ShortcutHit : public ShortcutBar, public ::testing::WithParamInterface<HitCase> {};

TEST_P(ShortcutHit, SlotsAreThirtyPixelCellsWithGaps) {
    const HitCase& c = GetParam();
    UIShortCutWnd* bar = Bar();
    ASSERT_NE(bar, nullptr);
    bar->SetRows(2);
    // Two rows can only give page 0 or 1, so a 9 that is still there afterwards shows that the hit
    // test left the page alone.
    g_session.m_shortcutPage = 9;
    // This call has to come first, because the two checks after it read what it stored.
    EXPECT_EQ(bar->HitTestSlot(c.x, c.y), c.column);
    EXPECT_EQ(bar->m_hoverRow, c.row);
    EXPECT_EQ(g_session.m_shortcutPage, c.page);
}

// Columns start at x = 4 and repeat every 29 pixels: 62 is the first pixel of column 2, while 60
// and 61 are the gap before it. A point in a gap loses only its column or its row and still sets
// the page. A point outside the grid gives -1 for both and leaves the page at 9.
INSTANTIATE_TEST_SUITE_P(
    Cases, ShortcutHit,
    ::testing::Values(HitCase{"first slot", 10, 10, 0, 0, 0}, HitCase{"last column", 240, 10, 8, 0, 0},
                      HitCase{"second row", 62, 40, 2, 1, 1}, HitCase{"gap below a row", 10, 32, 0, -1, 0},
                      HitCase{"gap between columns", 31, 10, -1, 0, 0}, HitCase{"second gap pixel", 61, 10, -1, 0, 0},
                      HitCase{"top margin", 10, 3, -1, -1, 9}, HitCase{"right of the slots", 262, 10, -1, -1, 9},
                      HitCase{"below the shown rows", 10, 66, -1, -1, 9}),
    tol::test::NameFromLabel(&HitCase::label));

TEST_F(ShortcutBar, HotKeyStepsThroughTheRowsAndHidesAfterTheFourth) {
    UIShortCutWnd* bar = Bar();
    ASSERT_NE(bar, nullptr);
    ASSERT_EQ(g_windowMgr.m_rectInfo.shortcut.show, 0);
    std::vector<std::pair<int, int>> steps;  // (shown, rows)
    for (int i = 0; i < 5; ++i) {
        // The message carries the current shown flag, so the first step, sent with 0, only shows
        // the bar at one row. Later steps add a row each until four are shown.
        bar->SendMsg(nullptr, UM_RESIZE, UIShortCutWnd::kResizeStep, g_windowMgr.m_rectInfo.shortcut.show, 0, 0);
        steps.emplace_back(g_windowMgr.m_rectInfo.shortcut.show, bar->m_shownRows);
        EXPECT_EQ(bar->m_h, bar->m_shownRows == 1 ? bar->m_h : bar->m_shownRows * 33);
    }
    // The fifth step hides the bar and also puts it back to one row, so the next showing starts
    // small.
    EXPECT_EQ(steps, (std::vector<std::pair<int, int>>{{1, 1}, {1, 2}, {1, 3}, {1, 4}, {0, 1}}));
    EXPECT_EQ(bar->m_show, 0);
    EXPECT_EQ(bar->m_h, 33);
    // The resize handle has to follow the height back: y = 18 is 15 pixels above the bottom of a
    // 33-pixel bar.
    EXPECT_EQ(std::make_pair(bar->m_resizer->m_x, bar->m_resizer->m_y), std::make_pair(265, 18));
}

TEST_F(ShortcutBar, HandleAddsWholeRowsWithinOneToFour) {
    UIShortCutWnd* bar = Bar();
    ASSERT_NE(bar, nullptr);
    bar->SetRows(1);
    // The pointer's height is turned into whole rows of 33 pixels: 100 gives 3 rows, and the bar
    // becomes 99 high, not 100.
    bar->SendMsg(nullptr, UM_RESIZE, UIShortCutWnd::kResizeDrag, 280, 100, 0);
    EXPECT_EQ(bar->m_shownRows, 3);
    EXPECT_EQ(bar->m_h, 99);
    bar->SendMsg(nullptr, UM_RESIZE, UIShortCutWnd::kResizeDrag, 280, 500, 0);
    EXPECT_EQ(bar->m_shownRows, 4);
    // A pointer above the bar gives a negative height, which must still leave one row.
    bar->SendMsg(nullptr, UM_RESIZE, UIShortCutWnd::kResizeDrag, 280, -20, 0);
    EXPECT_EQ(bar->m_shownRows, 1);
    EXPECT_EQ(bar->m_h, 33);
    // A saved record keeps its height; the rows follow it.
    g_windowMgr.m_rectInfo.shortcut = {};
    g_windowMgr.m_rectInfo.shortcut.x = 100;
    g_windowMgr.m_rectInfo.shortcut.y = 120;
    g_windowMgr.m_rectInfo.shortcut.w = 280;
    g_windowMgr.m_rectInfo.shortcut.h = 66;
    // The record travels as an address inside an integer argument, so it has to stay alive for the
    // whole call. Its height of 66 makes two rows.
    bar->SendMsg(nullptr, UM_SETINFO, reinterpret_cast<intptr_t>(&g_windowMgr.m_rectInfo.shortcut), 0, 0, 0);
    EXPECT_EQ(bar->m_shownRows, 2);
    EXPECT_EQ(std::make_pair(bar->m_x, bar->m_y), std::make_pair(100, 120));
}

TEST_F(ShortcutBar, CopiesKeepOnlyWhatThePlayerStillHas) {
    // Set before the bar is made, because the copy takes its level from here. The slot below
    // stores level 0, yet its copy shows 2.
    g_session.SetSkillUseLevel(kSkill, 2);
    g_session.m_shortcutBar[0] = {1, kSkill, 0};
    g_session.m_shortcutBar[1] = {1, kOtherSkill, 0};  // no SP: a passive skill
    g_session.m_shortcutBar[2] = {1, 77, 0};           // not the player's
    g_session.m_shortcutBar[3] = {0, 501, 0};
    g_session.m_shortcutBar[4] = {0, 502, 0};  // none left
    g_session.m_shortcutBar[5] = {0, 999, 0};  // not carried
    UIShortCutWnd* bar = Bar();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->m_slots[0], (ShortcutSlot{1, kSkill, 2}));
    // A slot that fails the check is emptied in place, so the slots after it keep their numbers
    // and their keys.
    for (int n : {1, 2, 4, 5}) EXPECT_EQ(bar->m_slots[static_cast<size_t>(n)], ShortcutSlot{}) << n;
    EXPECT_EQ(bar->m_slots[3], (ShortcutSlot{0, 501, 0}));
    // The session's slots stay as they were.
    EXPECT_EQ(g_session.m_shortcutBar[2], (ShortcutSlot{1, 77, 0}));
    g_session.SetSkillUseLevel(kSkill, 0);
    // The copy doesn't watch the session; the changed use level shows only after this message.
    // With the use level back at 0 the slot falls to the learned level, 5.
    bar->SendMsg(nullptr, UM_REFRESHITEM, 0, 0, 0, 0);
    EXPECT_EQ(bar->m_slots[0], (ShortcutSlot{1, kSkill, 5}));
}

// One item in one slot, the replies given to any question box, and the exact messages expected in
// the order they are posted.
struct UseCase {
    const char* label;
    int type, wearState, location;
    uint8_t identified;
    std::vector<int> answers;
    std::vector<std::vector<intptr_t>> posted;  // msg, a, b
    int manner = 0;                             // the character value that gates the boxes
};
void PrintTo(const UseCase& c, std::ostream* out) { *out << c.label; }

class ShortcutUse : public ShortcutBar, public ::testing::WithParamInterface<UseCase> {};

TEST_P(ShortcutUse, AnItemSlotPostsWhatItsTypeAsks) {
    const UseCase& c = GetParam();
    ITEM_INFO item = MakeItem(7, 601, c.type, 1);
    item.m_wearState = c.wearState;
    item.m_location = c.location;
    item.m_isIdentified = c.identified;
    g_session.m_inventoryList = {item};
    // Slot 10 is the second column of the second row, 1 * 9 + 1, which is what the message below
    // asks for with column 1 and row 1.
    g_session.m_shortcutBar[10] = {0, 601, 0};
    g_session.m_manner = c.manner;
    // The replies must be in place before the slot is used, since the question comes up while that
    // message is being handled.
    answers.assign(c.answers.begin(), c.answers.end());
    const auto posted = InMode([&] {
        UIShortCutWnd* bar = Bar();
        // Inside a lambda this leaves only the lambda; the comparison after it still runs, on
        // whatever was posted.
        ASSERT_NE(bar, nullptr);
        bar->SendMsg(nullptr, UM_USESHORTCUT, 1, 1, 0, 0);
    });
    std::vector<std::vector<intptr_t>> got;
    for (const ScriptMode::Msg& m : posted) got.push_back({m.msg, m.a, m.b});
    EXPECT_EQ(got, c.posted);
}

// The whole list is compared, so order counts: worn arrows are taken off before they are put on
// again. The case below zero has a yes waiting and still posts nothing, which shows that the box
// was never offered. Armour is sent with its location, 16, and only when it is identified and not
// worn yet.
INSTANTIATE_TEST_SUITE_P(
    Cases, ShortcutUse,
    ::testing::Values(
        UseCase{"healing item", 0, 0, 0, 1, {}, {{MM_USEITEM, 7, 0}}},
        UseCase{"arrows worn", 10, 0x8000, 0x8000, 1, {}, {{MM_REQ_TAKEOFF_EQUIP, 15, 0}, {MM_WEAR_ARROW, 7, 0x8000}}},
        UseCase{"arrows not worn", 10, 0, 0x8000, 1, {}, {}},
        UseCase{"box opened after yes", 18, 0, 0, 1, {ID_YES}, {{MM_USEITEM, 7, 0}}},
        UseCase{"box kept after no", 18, 0, 0, 1, {ID_NO}, {}},
        UseCase{"box not offered below zero", 18, 0, 0, 1, {ID_YES}, {}, -1},
        UseCase{"armour worn on use", 4, 0, 16, 1, {}, {{MM_REQ_WEAR_EQUIP, 7, 16}}},
        UseCase{"armour already worn", 4, 16, 16, 1, {}, {}}, UseCase{"unidentified armour", 4, 0, 16, 0, {}, {}}),
    tol::test::NameFromLabel(&UseCase::label));

TEST_F(ShortcutBar, ASkillSlotAsksForItsTargetAtTheSlotsLevel) {
    g_session.m_shortcutBar[0] = {1, kSkill, 3};
    // Has to agree with the slot's level, because the copy takes the session's use level; left at
    // 0, the slot would ask for level 5.
    g_session.SetSkillUseLevel(kSkill, 3);
    const auto posted = InMode([&] {
        UIShortCutWnd* bar = Bar();
        ASSERT_NE(bar, nullptr);
        bar->SendMsg(nullptr, UM_USESHORTCUT, 0, 0, 0, 0);
        bar->SendMsg(nullptr, UM_USESHORTCUT, 9, 0, 0, 0);  // no such column
    });
    // Two messages were sent but one is posted: columns run from 0 to 8, so column 9 is dropped
    // silently.
    ASSERT_EQ(posted.size(), 1u);
    EXPECT_EQ(posted[0].msg, MM_SKILLLIST_SELECT);
    EXPECT_EQ(posted[0].b, 3);
}

TEST_F(ShortcutBar, DropsPutSkillsAndUsableItemsOnTheRowUnderThePointer) {
    g_session.m_inventoryList = {MakeItem(2, 501, 0, 3), MakeItem(4, 1201, 4, 1), MakeItem(5, 1202, 4, 1),
                                 MakeItem(6, 7001, 3, 1)};
    // MakeItem takes no location, so the one piece of equipment that should be accepted gets its
    // location here.
    for (ITEM_INFO& item : g_session.m_inventoryList)
        if (item.m_itemIndex == 5) item.m_location = 2;
    const auto posted = InMode([&] {
        UIShortCutWnd* bar = Bar();
        ASSERT_NE(bar, nullptr);
        bar->SetRows(2);
        // The third value is the drag's source: 8 for a skill from a skill list, 1 for an item
        // from the inventory.
        const DragInfo skill{0, kSkill, 8, 0};
        bar->DragAndDrop(10, 40, &skill);  // second row, first column
        for (const int index : {2, 4, 5, 6}) {
            const DragInfo item{0, index, 1, 0};
            // The inventory index doubles as the column: index 4 drops at x = 10 + 29 * 4 = 126,
            // in column 4 of the first row. Each item can thus be looked up in the slot of its own
            // index.
            bar->DragAndDrop(10 + 29 * index, 10, &item);
        }
    });
    // Second row, first column is slot 9. The level is the learned 5, as no use level is set.
    EXPECT_EQ(g_session.m_shortcutBar[9], (ShortcutSlot{1, kSkill, 5}));
    EXPECT_EQ(g_session.m_shortcutBar[2], (ShortcutSlot{0, 501, 0}));
    EXPECT_EQ(g_session.m_shortcutBar[4], ShortcutSlot{});  // equipment that fits nowhere
    EXPECT_EQ(g_session.m_shortcutBar[5], (ShortcutSlot{0, 1202, 0}));
    EXPECT_EQ(g_session.m_shortcutBar[6], ShortcutSlot{});  // an etc item
    int ends = 0;
    for (const auto& m : posted) ends += m.msg == MM_ENDDRAG;
    // Every drop ends the drag, refused or not: one skill and four items make five.
    EXPECT_EQ(ends, 5);
}

TEST_F(ShortcutBar, QuickSlotsTakeTwoAndLetTheirRightPartDrag) {
    // Defined before the window is made, so the script function is there when the window is
    // created.
    Lua("function GetWindowInfo(id) return 77, 34, 0, 0 end");
    auto* quick = Make<UIQuikSlotWnd>(WID_QUICKSLOTWND);
    ASSERT_NE(quick, nullptr);
    EXPECT_EQ(quick->HitTestSlot(10, 10), 0);
    EXPECT_EQ(quick->HitTestSlot(2, 10), 0);  // the left margin
    EXPECT_EQ(quick->HitTestSlot(40, 10), 1);
    // Points that give -1 belong to no slot: the gap between the two, the strip below them and the
    // part to their right.
    EXPECT_EQ(quick->HitTestSlot(31, 10), -1);
    EXPECT_EQ(quick->HitTestSlot(10, 24), -1);
    EXPECT_EQ(quick->HitTestSlot(65, 10), -1);
    const DragInfo item{0, 2, 1, 0};
    InMode([&] { quick->DragAndDrop(40, 10, &item); });
    // The quick slots are kept in a session list of their own, apart from the bar's slots. The
    // window's copy is already up to date after the drop, without a refresh message.
    EXPECT_EQ(g_session.m_extraShortcutSlots[1], (ShortcutSlot{0, 501, 0}));
    EXPECT_EQ(quick->m_slots[1], (ShortcutSlot{0, 501, 0}));
    const auto posted = InMode([&] { quick->SendMsg(nullptr, UM_USESHORTCUT, 1, 0, 0, 0); });
    ASSERT_EQ(posted.size(), 1u);
    EXPECT_EQ(posted[0].msg, MM_USEITEM);
    // The message names the item by its inventory index, 2, not by its id, 501.
    EXPECT_EQ(posted[0].a, 2);
}

TEST_F(ShortcutBar, DelaysGreyTheirSkillAndSkill577GreysEvery) {
    const uint32_t now = tol::os::timeGetTime();
    // An entry holds the time at which the delay ends, so it is built from the same fake clock
    // that the test moves on below.
    g_skillDelayList = {{kSkill, now + 1000}};
    EXPECT_TRUE(IsSkillInDelay(kSkill));
    EXPECT_FALSE(IsSkillInDelay(kOtherSkill));
    g_skillDelayList.push_back({577, now + 500});
    EXPECT_TRUE(IsSkillInDelay(kOtherSkill));
    // At 600 the entry for 577 (500) has passed, while the one for kSkill (1000) still has 400 to
    // run.
    tol::os::AdvanceFakeClock(600);
    EXPECT_FALSE(IsSkillInDelay(kOtherSkill));
    // Asking about one skill also drops passed entries of others, so the list shrinks just by
    // being read.
    EXPECT_EQ(g_skillDelayList.size(), 1u);  // the passed entry went
    // The clock now stands at 1100, past the last entry.
    tol::os::AdvanceFakeClock(500);
    EXPECT_FALSE(IsSkillInDelay(kSkill));
    EXPECT_TRUE(g_skillDelayList.empty());
}

TEST_F(ShortcutBar, TipsNameTheHotKeyTheSkillItsLevelAndCost) {
    const std::string keys = tol::tools::HotKeyScriptText();
    Lua(keys.c_str());
    // The cost comes from the script, not from the skill record: level 3 gives 8 + 3 = 11 although
    // the record says 12. Skill 2039 has no use level set, so its learned level 2 gives 10, shown
    // as a percentage.
    Lua("function GetSkillName(id) if id == 2039 then return 'Mana Burst' end return 'Bash' end\n"
        "function GetLevelUseSpAmount(id, level) return 8 + level end");
    g_session.m_playerSkillList.push_back(Skill(2039, 2, 1, 20));
    g_session.SetSkillUseLevel(kSkill, 3);
    g_session.m_shortcutBar[0] = {1, kSkill, 0};
    g_session.m_shortcutBar[1] = {1, 2039, 0};
    g_session.m_shortcutBar[10] = {0, 501, 0};
    InMode([&] {
        UIShortCutWnd* bar = Bar();
        ASSERT_NE(bar, nullptr);
        bar->SetRows(2);
        bar->Move(100, 200);
        // The points are slots 0, 1, 10, 2 and 11 in turn. The last has neither key nor content,
        // which is why five hovers leave four tips.
        for (const auto& [x, y] :
             {std::pair{10, 10}, std::pair{39, 10}, std::pair{39, 40}, std::pair{68, 10}, std::pair{68, 40}})
            bar->OnMouseHover(x, y);
    });
    std::vector<std::string> texts;
    for (const auto& b : balloons) texts.push_back(b.text);
    ASSERT_EQ(texts.size(), 4u);  // a slot with neither content nor key shows nothing
    EXPECT_EQ(texts[0], "F1 Bash Use Lv 3 (Sp : 11)");
    EXPECT_EQ(texts[1], "F2 Mana Burst Use Lv 2 (Sp : 10%)");
    EXPECT_EQ(texts[3], "F3");  // an empty slot: its key alone
    // Only the count of the item is checked here; the rest of the text is left open.
    EXPECT_NE(texts[2].find(" : 3"), std::string::npos) << texts[2];
    // A tip starts at the left edge of its slot, 4 pixels into the bar, and 17 pixels above the
    // bar's top. The next column adds 29.
    EXPECT_EQ(balloons[0].x, 100 + 4);
    EXPECT_EQ(balloons[0].y, 200 - 17);
    EXPECT_EQ(balloons[1].x, 100 + 29 + 4);
}

TEST_F(ShortcutBar, RightPressShowsTheSkillOrTheCarriedItemOnly) {
    // Probe windows take the place of the real ones and record what they are sent, so they must be
    // set up before the first press.
    Probe({WID_SKILLDESCRIBEWND, WID_ITEMCOLLECTIONWND});
    g_session.m_shortcutBar[0] = {1, kSkill, 1};
    g_session.m_shortcutBar[1] = {0, 501, 0};
    UIShortCutWnd* bar = Bar();
    ASSERT_NE(bar, nullptr);
    bar->Move(100, 200);
    bar->OnRBtnDown(10, 10);
    ASSERT_EQ(probes->made[WID_SKILLDESCRIBEWND].size(), 1u);
    ProbeWindow* describe = probes->made[WID_SKILLDESCRIBEWND][0];
    ASSERT_FALSE(describe->msgs.empty());
    EXPECT_EQ(describe->msgs.back().msg, 61);
    EXPECT_EQ(describe->msgs.back().wparam, kSkill);
    // The window opens at the pointer in screen coordinates, 24 pixels to the right of it: 100 +
    // 10 + 24 = 134.
    EXPECT_EQ(std::make_pair(describe->m_x, describe->m_y), std::make_pair(100 + 10 + 24, 200 + 10));

    bar->OnRBtnDown(39, 10);
    ASSERT_EQ(probes->made[WID_ITEMCOLLECTIONWND].size(), 1u);
    ProbeWindow* info = probes->made[WID_ITEMCOLLECTIONWND][0];
    ASSERT_FALSE(info->msgs.empty());
    EXPECT_EQ(info->msgs.back().msg, 24);
    // Closed so that a wrong opening below would have to make a second window and raise the count.
    g_windowMgr.DeleteWindow(WID_ITEMCOLLECTIONWND);

    // The item left the inventory: the copy is empty and nothing opens.
    g_session.m_inventoryList.clear();
    bar->SendMsg(nullptr, UM_REFRESHITEM, 0, 0, 0, 0);
    bar->OnRBtnDown(39, 10);
    EXPECT_EQ(probes->made[WID_ITEMCOLLECTIONWND].size(), 1u);
    // Only the bar's copy was emptied; the session keeps the slot.
    EXPECT_EQ(g_session.m_shortcutBar[1], (ShortcutSlot{0, 501, 0}));
}

}  // namespace
