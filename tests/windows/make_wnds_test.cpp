// The making, repair and refine windows: what OK and Cancel send back, and which
// materials the making takes.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "app/mode_mgr.h"
#include "app/mode_msg.h"
#include "session/session.h"
#include "tests/support/case_name.h"
#include "tests/windows/item_window_fixture.h"
#include "tests/windows/window_game_mode.h"
#include "ui/controls/list_box.h"
#include "ui/window_factory.h"
#include "ui/window_mgr.h"
#include "ui/window_msg.h"
#include "windows/shops/economy_windows.h"
#include "windows/common/item_base_wnd.h"
#include "windows/items/make_wnds.h"

namespace {

using tol::test::InGameMode;
using tol::test::MakeItem;
using tol::test::WindowGameMode;

// A game mode that keeps a copy of the repair entry a message points at, as the game
// mode's own handler reads it while the message is handled.
class RepairRecordingMode : public WindowGameMode {
public:
    // The bytes are copied before the call goes on to the base mode, which is the one that keeps
    // the message for Requests(). It keeps only the numeric arguments, so the entry itself has to
    // be read here, while the sender still holds it.
    int SendMsg(int msg, intptr_t a = 0, intptr_t b = 0, intptr_t c = 0) override {
        // 0 and -1 are not treated as addresses. Reading 13 bytes through either would fault, so
        // such a request leaves the copy as it was and is only recorded by the base.
        if (msg == MM_REQ_REPAIR && a != -1 && a != 0)
            repair.assign(reinterpret_cast<const uint8_t*>(a), reinterpret_cast<const uint8_t*>(a) + 13);
        return WindowGameMode::SendMsg(msg, a, b, c);
    }
    std::vector<uint8_t> repair;
};

// Runs the body inside a game mode that the mode manager creates through the registered factory.
// Both lambdas hold the body by reference, which works because Run returns only after the mode is
// done and UnregisterAll drops the factory before this function ends. Callers can therefore pass a
// temporary lambda that captures their own locals.
void InRepairRecordingMode(const std::function<void(RepairRecordingMode&)>& body) {
    g_sysQuit = 0;
    g_modeMgr.RegisterMode(MODE_GAME, [&] {
        auto mode = std::make_unique<RepairRecordingMode>();
        // The downcast is valid because the mode that calls this body is the one made on the line
        // above.
        mode->body = [&body](WindowGameMode& m) { body(static_cast<RepairRecordingMode&>(m)); };
        return mode;
    });
    g_modeMgr.SetRunning();
    g_modeMgr.Run(MODE_GAME, "test.rsw");
    g_modeMgr.SetRunning();
    g_modeMgr.UnregisterAll();
}

class MakeWindows : public tol::test::ItemWindowTest {
protected:
    // The windows under test come from NewEconomyWindow, so these tests run the real classes and
    // not only a recording window.
    std::function<UIWindow*(int)> OwnClasses() override { return NewEconomyWindow; }
    std::initializer_list<int> ProbeIds() override {
        // An initializer_list does not own its elements. A local, non-static one would leave the
        // caller with a dead array after the return; the static one keeps its array for the whole
        // run.
        static const std::initializer_list<int> ids = {WID_ITEMWND, WID_ITEMDROPCNTWND};
        return ids;
    }
};

// One row per button press on a list window. When sent is empty, firstArg is not compared, so the
// 0 in those rows carries no meaning.
struct ListCase {
    const char* name;
    int id;
    int lines;
    int selected;  // -1 none
    int command;
    std::vector<int> sent;  // mode messages
    intptr_t firstArg;
    bool closed;
};
// GoogleTest finds this by argument type and prints the row's name in a failure, where it would
// otherwise dump the raw bytes of the struct.
void PrintTo(const ListCase& c, std::ostream* out) { *out << c.name; }

class RequestLists : public MakeWindows, public testing::WithParamInterface<ListCase> {};

// Fills the list with lines, sets the chosen line directly in place of a click, presses the button
// and then compares the requests that reached the mode and whether the window is still there.
TEST_P(RequestLists, AnswerTheServer) {
    const ListCase& c = GetParam();
    InGameMode([&](WindowGameMode& mode) {
        auto* list = dynamic_cast<UIItemRequestListWnd*>(g_windowMgr.MakeWindow(c.id));
        ASSERT_NE(list, nullptr);
        for (int n = 0; n < c.lines; ++n) list->SendMsg(nullptr, UM_ADDENTRY, 1201 + n, 10 + n, 0, 0);
        list->m_list->m_curItem = c.selected;
        list->SendMsg(nullptr, UM_COMMAND, c.command, 0, 0, 0);
        std::vector<int> sent;
        for (const WindowGameMode::Msg& m : mode.Requests()) sent.push_back(m.msg);
        EXPECT_EQ(sent, c.sent);
        if (!c.sent.empty()) {
            EXPECT_EQ(mode.Requests()[0].a, c.firstArg);
        }
        // Both sides are booleans, so this fails when a window closes that should stay as well as
        // when one stays that should close.
        EXPECT_EQ(g_windowMgr.GetWindow(c.id) == nullptr, c.closed);
    });
}

// The two windows give up differently. Refining answers -1 on Cancel, and also on OK with an empty
// list. Making answers 0 on Cancel but sends nothing when OK meets an empty list. In both, OK with
// lines present and none chosen sends nothing and keeps the window, so the player can still
// choose.
INSTANTIATE_TEST_SUITE_P(
    Answers, RequestLists,
    testing::Values(ListCase{"RefineChosenLine", WID_WEAPONREFINEWND, 2, 1, ID_OK, {MM_REQ_REFINE}, 11, true},
                    ListCase{"RefineNoLineKeepsTheWindow", WID_WEAPONREFINEWND, 2, -1, ID_OK, {}, 0, false},
                    ListCase{"RefineCancel", WID_WEAPONREFINEWND, 2, 0, ID_CANCEL, {MM_REQ_REFINE}, -1, true},
                    ListCase{"RefineEmptyListCancels", WID_WEAPONREFINEWND, 0, -1, ID_OK, {MM_REQ_REFINE}, -1, true},
                    ListCase{"MakingCancel", WID_MAKETARGETLISTWND, 1, 0, ID_CANCEL, {MM_REQ_MAKE_ITEM}, 0, true},
                    ListCase{"MakingEmptyListOnlyCloses", WID_MAKETARGETLISTWND, 0, -1, ID_OK, {}, 0, true},
                    ListCase{"MakingNoLineKeepsTheWindow", WID_MAKETARGETLISTWND, 2, -1, ID_OK, {}, 0, false}),
    tol::test::NameFromLabel(&ListCase::name));

// Checks that OK returns the chosen entry byte for byte. The two entries differ in the first byte,
// the third and most of the last nine, so neither a wrong line nor a partly rebuilt entry would
// pass.
TEST_F(MakeWindows, RepairHandsBackTheChosenEntryAsItCame) {
    InRepairRecordingMode([&](RepairRecordingMode& mode) {
        UIWindow* repair = g_windowMgr.MakeWindow(WID_ITEMREPAIRWND);
        ASSERT_NE(repair, nullptr);
        const uint8_t first[13] = {4, 0, 0x11, 0x05, 1, 2, 3, 4, 5, 6, 7, 8, 9};
        const uint8_t second[13] = {9, 0, 0x12, 0x05, 9, 8, 7, 6, 5, 4, 3, 2, 1};
        repair->SendMsg(nullptr, UM_ADDENTRY, reinterpret_cast<intptr_t>(first), 0, 0, 0);
        repair->SendMsg(nullptr, UM_ADDENTRY, reinterpret_cast<intptr_t>(second), 0, 0, 0);
        dynamic_cast<UIItemRepairWnd*>(repair)->m_list->m_curItem = 1;
        repair->SendMsg(nullptr, UM_COMMAND, ID_OK, 0, 0, 0);
        ASSERT_EQ(mode.Requests().size(), 1u);
        EXPECT_EQ(mode.Requests()[0].msg, MM_REQ_REPAIR);
        // The comparison uses the copy made during SendMsg. By now the window is closed, so the
        // address in the recorded message is no longer one to read from.
        EXPECT_EQ(mode.repair, std::vector<uint8_t>(second, second + 13));
        EXPECT_EQ(g_windowMgr.GetWindow(WID_ITEMREPAIRWND), nullptr);
    });
}

TEST_F(MakeWindows, MakingOkOpensTheProcessWithTheChosenItem) {
    InGameMode([&](WindowGameMode&) {
        UIWindow* list = g_windowMgr.MakeWindow(WID_MAKETARGETLISTWND);
        list->SendMsg(nullptr, UM_ADDENTRY, 1201, 0, 0, 0);
        list->SendMsg(nullptr, UM_ADDENTRY, 1202, 0, 0, 0);
        dynamic_cast<UIMakeTargetListWnd*>(list)->m_list->m_curItem = 1;
        list->SendMsg(nullptr, UM_COMMAND, ID_OK, 0, 0, 0);
        // GetWindow only looks the window up. MakeWindow here would create it and hide a list that
        // failed to open it.
        auto* process = dynamic_cast<UIMakeTargetProcessWnd*>(g_windowMgr.GetWindow(WID_MAKETARGETPROCESSWND));
        ASSERT_NE(process, nullptr);
        EXPECT_EQ(process->m_itemId, 1202);
        EXPECT_EQ(g_windowMgr.GetWindow(WID_MAKETARGETLISTWND), nullptr);
    });
}

class MakingProcess : public MakeWindows {
protected:
    void SetUp() override {
        MakeWindows::SetUp();
        // The arguments are inventory index, item id, type and count. The first three entries have
        // type 3 and can serve as materials in these tests; the last, 501 with type 0, is there to
        // be refused. Each starts with a count of 5, so a changed count shows exactly how many
        // pieces were taken.
        g_session.m_inventoryList.push_back(MakeItem(2, 994, 3, 5));
        g_session.m_inventoryList.push_back(MakeItem(3, 995, 3, 5));
        g_session.m_inventoryList.push_back(MakeItem(4, 1000, 3, 5));
        g_session.m_inventoryList.push_back(MakeItem(5, 501, 0, 5));
    }
    // Opens the process window and tells it which item is to be made. The result is null if the
    // window is missing or of another class, so callers assert on it first.
    UIMakeTargetProcessWnd* Process(int itemId) {
        auto* w = dynamic_cast<UIMakeTargetProcessWnd*>(g_windowMgr.MakeWindow(WID_MAKETARGETPROCESSWND));
        if (w) w->SendMsg(nullptr, UM_SETSELECT, itemId, 0, 0, 0);
        return w;
    }
    // Drags one piece of the inventory entry with this index and drops it on the window. The entry
    // is looked up anew on each call, so a second drop of the same index starts from the count the
    // first one left.
    static void Give(WindowGameMode& mode, UIMakeTargetProcessWnd* w, int index) {
        mode.SetDragItem(DRAG_INVENTORY, g_session.GetInventoryItem(index), 1, -1);
        w->DragAndDrop(10, 130, nullptr);
    }
    // The slots as text. A filled slot gives the item id in its m_itemName, such as "994", and a
    // free one gives an empty string.
    static std::vector<std::string> Slots(const UIMakeTargetProcessWnd* w) {
        std::vector<std::string> out;
        for (const ITEM_INFO& s : w->m_slots) out.push_back(s.m_itemName);
        return out;
    }
};

// The drops run in the order 994, 995, 501, 1000, 1000. 994 takes the first slot, 995 is refused
// although two slots are still free, 501 is refused as well, and the two pieces of 1000 take the
// rest.
TEST_F(MakingProcess, OneStoneAndStarCrumbsFillTheSlots) {
    InGameMode([&](WindowGameMode& mode) {
        UIMakeTargetProcessWnd* w = Process(1201);
        ASSERT_NE(w, nullptr);
        for (int index : {2, 3, 5, 4, 4}) Give(mode, w, index);
        EXPECT_EQ(Slots(w), (std::vector<std::string>{"994", "1000", "1000"}));
        // Only accepted pieces leave the inventory: 994 goes from 5 to 4, 995 stays at 5 and 1000
        // goes from 5 to 3.
        EXPECT_EQ(g_session.GetInventoryItem(2).m_num, 4);
        EXPECT_EQ(g_session.GetInventoryItem(3).m_num, 5);
        EXPECT_EQ(g_session.GetInventoryItem(4).m_num, 3);
        // Five drops, five ends of a drag: a refused drop must also let go of the item.
        EXPECT_EQ(mode.Count(MM_ENDDRAG), 5);
    });
}

// For 995 the window has no slots at all. The drop changes nothing, and the point (10, height -
// 40), which hits slot 0 when 1201 is made, finds no slot here.
TEST_F(MakingProcess, AnItemMadeWithoutMaterialsTakesNone) {
    InGameMode([&](WindowGameMode& mode) {
        UIMakeTargetProcessWnd* w = Process(995);
        ASSERT_NE(w, nullptr);
        EXPECT_FALSE(w->HasSlots());
        Give(mode, w, 4);
        EXPECT_EQ(Slots(w), (std::vector<std::string>{"", "", ""}));
        EXPECT_EQ(w->SlotAt(10, w->m_h - 40), -1);
    });
}

// Materials leave the inventory as soon as they are dropped, so Cancel has to put them back. Both
// counts go from 5 to 4 with the drops and must read 5 again, and the single request carries 0 in
// place of an item.
TEST_F(MakingProcess, CancelReturnsTheMaterialsBeforeClosing) {
    InGameMode([&](WindowGameMode& mode) {
        UIMakeTargetProcessWnd* w = Process(1201);
        ASSERT_NE(w, nullptr);
        Give(mode, w, 2);
        Give(mode, w, 4);
        w->SendMsg(nullptr, UM_COMMAND, ID_CANCEL, 0, 0, 0);
        ASSERT_EQ(mode.Requests().size(), 1u);
        EXPECT_EQ(mode.Requests()[0].msg, MM_REQ_MAKE_ITEM);
        EXPECT_EQ(mode.Requests()[0].a, 0);
        EXPECT_EQ(g_session.GetInventoryItem(2).m_num, 5);
        EXPECT_EQ(g_session.GetInventoryItem(4).m_num, 5);
        EXPECT_EQ(g_windowMgr.GetWindow(WID_MAKETARGETPROCESSWND), nullptr);
    });
}

// Needs no running mode, since only positions are asked for. At height - 40, x 35 falls in the gap
// between slots 0 and 1, and 98 is the last column of slot 2. The row lies strictly between height
// - 56 and height - 32; both of those lines miss.
TEST_F(MakingProcess, TheSlotsAreHitOnlyInTheirRow) {
    UIMakeTargetProcessWnd* w = Process(1201);
    ASSERT_NE(w, nullptr);
    const int y = w->m_h - 40;
    struct Hit {
        int x, y, slot;
    };
    for (const Hit& h : {Hit{4, y, 0}, Hit{35, y, -1}, Hit{50, y, 1}, Hit{98, y, 2}, Hit{99, y, -1},
                         Hit{20, w->m_h - 56, -1}, Hit{20, w->m_h - 32, -1}})
        EXPECT_EQ(w->SlotAt(h.x, h.y), h.slot) << h.x << "," << h.y;
}

TEST_F(MakeWindows, AnyCommandClosesTheResult) {
    UIWindow* result = g_windowMgr.MakeWindow(WID_MAKETARGETRESULTWND);
    ASSERT_NE(result, nullptr);
    // The first number is the item and the second the outcome, which the window keeps in
    // m_success.
    result->SendMsg(nullptr, UM_SETSELECT, 1201, 1, 0, 0);
    EXPECT_EQ(dynamic_cast<UIMakeTargetResultWnd*>(result)->m_success, 1);
    result->SendMsg(nullptr, UM_COMMAND, ID_OK, 0, 0, 0);
    EXPECT_EQ(g_windowMgr.GetWindow(WID_MAKETARGETRESULTWND), nullptr);
}

}  // namespace
