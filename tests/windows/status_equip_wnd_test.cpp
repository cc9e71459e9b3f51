// The status window (raise buttons, the request and the packet they cause, the saved
// record, the stat texts) and the equipment window (slots under the pointer, drag,
// wear and take-off messages, the status window below it, the preview's layers).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/msg_str.h"
#include "app/mode_msg.h"
#include "net/packet_key_seed.h"
#include "net/reassembly_packet_mgr.h"
#include "net/tol_connection.h"
#include "session/guild_info.h"
#include "session/option_bits.h"
#include "tests/game/game_fixture.h"
#include "tests/windows/player_window_support.h"
#include "ui/controls/button.h"
#include "ui/controls/text_button.h"
#include "windows/player/equip_wnd.h"
#include "windows/common/player_windows.h"
#include "windows/player/status_wnd.h"
#include "ui/window_factory.h"
#include "ui/window_info.h"

namespace {

using tol::test::InGameMode;
using tol::test::PlayerWindowTest;
using tol::test::WindowGameMode;

// Tests two windows of the player by setting session values, opening the window through the
// manager and looking at where its parts are, what it draws and which messages it hands to the
// mode. Each window has a fixture that resets the session values and saved places it reads before
// a test opens it. The status tests compare button positions, recorded text draws and one real
// packet. The equipment tests feed in mouse points and drags, and also cover the status window,
// which opens, moves and closes with the equipment window.
class StatusWindow : public PlayerWindowTest {
protected:
    void SetUp() override {
        PlayerWindowTest::SetUp();
        GetUIWindowSeam().newWindow = NewPlayerWindow;
        m_restore.Save(g_session.m_aspd);
        g_session.m_statusPoint = 10;
        // Against 10 points these cover each case: too dear (11), zero, exactly affordable (10)
        // and cheaper. The tests below depend on this order.
        g_session.m_statRaiseCosts = {11, 0, 10, 5, 3, 1};
        g_windowMgr.m_rectInfo.status.SetDefault();
    }
    UIStatusWnd* Make() { return dynamic_cast<UIStatusWnd*>(g_windowMgr.MakeWindow(WID_STATUSWND)); }
    // Lists the x of each raise button in stat order; 79 is its place in the window and -261 puts
    // it out of sight to the left.
    static std::vector<int> ButtonXs(const UIStatusWnd& w) {
        std::vector<int> xs;
        for (const UIBitmapButton* b : w.m_raiseButtons) xs.push_back(b->m_x);
        return xs;
    }
};

TEST_F(StatusWindow, RaiseButtonsShowWhatThePointsPayFor) {
    UIStatusWnd* wnd = Make();
    ASSERT_NE(wnd, nullptr);
    // Cost 11 with 10 points, and cost 0 (cannot be raised): off the window.
    EXPECT_EQ(ButtonXs(*wnd), (std::vector<int>{-261, -261, 79, 79, 79, 79}));
    EXPECT_EQ(wnd->m_raiseButtons[5]->m_y, 6 + 16 * 5);
    g_session.m_statusPoint = 4;
    // The buttons are placed anew on this message. With 4 points the costs 10 and 5 drop out,
    // while 3 and 1 stay.
    wnd->SendMsg(nullptr, UM_UPDATESTATBUTTONS, 0, 0, 0, 0);
    EXPECT_EQ(ButtonXs(*wnd), (std::vector<int>{-261, -261, -261, -261, 79, 79}));
}

TEST_F(StatusWindow, RaiseAsksTheModeOnlyWhenAffordable) {
    InGameMode([&](WindowGameMode& mode) {
        UIStatusWnd* wnd = Make();
        ASSERT_NE(wnd, nullptr);
        wnd->SendMsg(nullptr, UM_COMMAND, 146, 0, 0, 0);  // cost 11: nothing
        wnd->SendMsg(nullptr, UM_COMMAND, 148, 0, 0, 0);  // VIT, cost 10
        ASSERT_EQ(mode.msgs.size(), 1u);
        EXPECT_EQ(mode.msgs[0].msg, MM_REQ_STATUS_UP);
        // Commands from 146 on follow the stat order, and the message carries 13 plus the stat's
        // index: 148 is index 2, so 15. The second value is the amount, 1.
        EXPECT_EQ((std::vector<intptr_t>{mode.msgs[0].a, mode.msgs[0].b}), (std::vector<intptr_t>{15, 1}));
    });
}

TEST_F(StatusWindow, RaiseSendsOneStatusUpPacketAtATime) {
    ASSERT_TRUE(CReassemblyPacketMgr::CreateInstance());
    SeedPacketKey(0, 0, 0);
    {
        // The inner block ends the outbox and the game mode before the packet manager they work
        // with is destroyed.
        tol::test::RecordingOutbox wire;
        CGameMode game;
        InGameMode([&](WindowGameMode& mode) {
            UIStatusWnd* wnd = Make();
            ASSERT_NE(wnd, nullptr);
            wnd->SendMsg(nullptr, UM_COMMAND, 147, 0, 0, 0);  // cost 0 is affordable, AGI
            wnd->SendMsg(nullptr, UM_COMMAND, 150, 0, 0, 0);
            // The window's messages were only recorded, so they are replayed into a real game
            // mode, which turns them into packets.
            for (const auto& m : mode.msgs) game.SendMsg(m.msg, m.a, m.b, m.c);
        });
        // The second waits for the first one's answer.
        EXPECT_EQ(wire.Take(), (std::vector<uint8_t>{0xbb, 0x00, 14, 0x00, 0x01}));
    }
    CReassemblyPacketMgr::DestroyInstance();
}

TEST_F(StatusWindow, SavedRecordOfItsOwnHeightKeepsThePlace) {
    // A reference into the window manager, so each change below is what the next Make() reads.
    STATUSWNDINFO& info = g_windowMgr.m_rectInfo.status;
    info.x = 30;
    info.y = 40;
    info.h = UIStatusWnd::kHeight;
    info.orgHeight = UIStatusWnd::kHeight;
    UIStatusWnd* wnd = Make();
    ASSERT_NE(wnd, nullptr);
    EXPECT_EQ((std::vector<int>{wnd->m_x, wnd->m_y, wnd->m_h}), (std::vector<int>{30, 40, 103}));
    g_windowMgr.DeleteWindow(WID_STATUSWND);
    g_windowMgr.RemoveAllWindows();

    // Folded at close: it opens folded at the same place.
    info.h = 17;
    wnd = Make();
    ASSERT_NE(wnd, nullptr);
    EXPECT_EQ((std::vector<int>{wnd->m_x, wnd->m_y, wnd->m_h}), (std::vector<int>{30, 40, 17}));
    g_windowMgr.RemoveAllWindows();

    // A record made for another height is dropped as a whole: neither the place (30, 40) nor the
    // folded height 17 is used.
    info.orgHeight = 120;  // not this window's height: the default place, unfolded
    wnd = Make();
    ASSERT_NE(wnd, nullptr);
    EXPECT_EQ((std::vector<int>{wnd->m_x, wnd->m_y, wnd->m_h}), (std::vector<int>{185, 300, 103}));
}

TEST_F(StatusWindow, StatTextsAndAttackSpeed) {
    // 99 and 100 lie on either side of the point where the plus sign gets smaller. Their bonuses
    // differ, so the two rows can be told apart by text.
    g_session.m_stats = {99, 100, 1, 1, 1, 1};
    g_session.m_statBonuses = {5, 7, 0, 0, 0, 0};
    UIStatusWnd* wnd = Make();
    ASSERT_NE(wnd, nullptr);
    // Clears the recorded draws first and returns a copy, so a result holds one pass only and a
    // later pass does not change it.
    const auto drawn = [&](int aspd) {
        g_session.m_aspd = aspd;
        metrics.draws.clear();
        wnd->OnDraw();
        return metrics.draws;
    };
    std::vector<FixedTextMetrics::Draw> draws = drawn(1500);
    // Returns x and y of each match in one flat list, so a size of 2 means exactly one draw. It
    // reads draws by reference and would search the new pass once draws is assigned again.
    const auto at = [&](const std::string& text, int height) {
        std::vector<int> out;
        for (const auto& d : draws)
            if (d.text == text && d.height == height) out.insert(out.end(), {d.x, d.y});
        return out;
    };
    EXPECT_EQ(at("+", 14), (std::vector<int>{51, 5}));
    EXPECT_EQ(at("+", 10), (std::vector<int>{56, 5 + 16 + 2})) << "a stat above 99 draws the smaller sign lower";
    EXPECT_EQ(at("7", 12), (std::vector<int>{62, 23}));
    EXPECT_EQ(at("50", 14).size(), 2u) << "1500 shows attack speed 50";
    draws = drawn(2000);
    bool zeroSpeed = false;
    // One character is 6 wide, so a single digit ending at 273 starts at 267. The values 1500 to
    // 50 and 2000 to 0 both fit (2000 - m_aspd) / 10.
    for (const auto& d : draws) zeroSpeed = zeroSpeed || (d.text == "0" && d.x == 273 - 6 && d.y == 52);
    EXPECT_TRUE(zeroSpeed) << "2000 shows attack speed 0, right-aligned at 273";
}

TEST_F(StatusWindow, GuildNameComesFromTheGuildRecord) {
    // Saved here because only this test changes the guild record.
    m_restore.Save(g_guildInfo.m_guildName, g_guildInfo.m_guildId);
    g_guildInfo.m_guildId = 7;
    g_guildInfo.m_guildName = "Knights";
    UIStatusWnd* wnd = Make();
    ASSERT_NE(wnd, nullptr);
    // Draws again on each call and keeps x and height of the texts at y 84, the last row.
    const auto guildDraws = [&] {
        metrics.draws.clear();
        wnd->OnDraw();
        std::vector<int> out;
        for (const auto& d : metrics.draws)
            if (d.y == 84) out.insert(out.end(), {d.x, d.height});
        return out;
    };
    // No name record of the player's actor is needed: the guild record holds the name.
    EXPECT_EQ(guildDraws(), (std::vector<int>{273 - 6 * 7, 12}));
    // Only the name is cleared and the guild id stays 7, so it is the name that decides whether
    // the row is drawn.
    g_guildInfo.m_guildName.clear();
    EXPECT_TRUE(guildDraws().empty()) << "without a guild the last row stays empty";
}

// ---- Equipment

class EquipWindow : public PlayerWindowTest {
protected:
    void SetUp() override {
        PlayerWindowTest::SetUp();
        GetUIWindowSeam().newWindow = NewPlayerWindow;
        // The preview test replaces these name tables, so they are saved for the whole fixture.
        m_restore.Save(g_session.m_sexFolderNames, g_session.m_jobSpriteNames, g_session.m_accessoryNames);
        g_windowMgr.m_rectInfo.equip.SetDefault();
        // Opening the equipment window opens the status window as well, so its saved place has to
        // be reset too.
        g_windowMgr.m_rectInfo.status.SetDefault();
        AddItems({{.id = 1201, .name = "Knife", .location = 2},
                  {.id = 2301, .name = "Cotton", .location = 16},
                  {.id = 1750, .name = "Arrow", .location = 0x8000}});
        for (auto& slot : g_session.m_equipSlots) slot = ITEM_INFO{};
        ITEM_INFO knife = Item(1201, 4, 7, 1);
        // The location is a bit mask in which bit n stands for slot n: 2 is bit 1, hence slot 1
        // below. Setting the wear state to the same value marks the knife as worn.
        knife.m_location = knife.m_wearState = 2;
        g_session.m_equipSlots[1] = knife;
        g_session.m_inventoryList.clear();
        g_session.m_option = 0;
    }
    UIEquipWnd* Make(int id = WID_EQUIPWND) { return dynamic_cast<UIEquipWnd*>(g_windowMgr.MakeWindow(id)); }
    // Builds on Item() with a count of 1. A wear state of 0 means the item is not worn; type and
    // location together decide how a drop is handled.
    static ITEM_INFO Inventory(int id, int type, int index, int location, int wear, int identified) {
        ITEM_INFO item = Item(id, type, index, 1);
        item.m_location = location;
        item.m_wearState = wear;
        item.m_isIdentified = static_cast<uint8_t>(identified);
        return item;
    }
    static std::vector<int> Ids(const WindowGameMode& mode) { return mode.Ids(); }
};

TEST_F(EquipWindow, SlotsUnderThePointer) {
    UIEquipWnd* wnd = Make();
    ASSERT_NE(wnd, nullptr);
    // The hit points below are tied to this size.
    EXPECT_EQ((std::vector<int>{wnd->m_w, wnd->m_h}), (std::vector<int>{280, 187}));
    struct Case {
        int x, y, slot;
    } cases[] = {{10, 36, -1},   {10, 40, 8},   {10, 70, 0},   {10, 145, 3}, {260, 40, 9}, {260, 100, 5},
                 {260, 166, -1}, {120, 70, 15}, {100, 70, -1}, {5, 70, -1},  {30, 70, -1}, {251, 70, 4}};
    // The points test the edges of the slot columns: x 5 and 30 miss on either side of the left
    // one, which x 10 hits, and y 36 is still above the first row while 40 is in it.
    for (const Case& c : cases) EXPECT_EQ(wnd->GetSlotAtPoint(c.x, c.y), c.slot) << c.x << "," << c.y;
    // The -1 that a missed point gives may be passed straight on; it yields an empty item, not a
    // read outside the slots.
    EXPECT_EQ(wnd->GetSlotItem(-1).m_itemIndex, 0);
    EXPECT_EQ(wnd->GetSlotItem(1).m_itemIndex, 7);
}

TEST_F(EquipWindow, DropsWearByKindAndAlwaysEndTheDrag) {
    g_session.m_inventoryList = {
        Inventory(2301, 5, 20, 16, 0, 1),   // wears
        Inventory(2301, 5, 21, 16, 0, 0),   // unidentified: only the drag ends
        Inventory(2301, 5, 22, 16, 16, 1),  // already worn
        Inventory(1750, 10, 23, 0, 0, 0),   // ammunition goes its own way, whatever else
        Inventory(2301, 3, 24, 0, 0, 1),    // no location
    };
    InGameMode([&](WindowGameMode& mode) {
        UIEquipWnd* wnd = Make();
        ASSERT_NE(wnd, nullptr);
        // Each item is dropped at the same point, so the differences in the result come from the
        // item alone.
        for (int index : {20, 21, 22, 23, 24}) {
            DragInfo drag;
            drag.group = 1;
            drag.slot = index;
            wnd->DragAndDrop(50, 80, &drag);
        }
        // Seven messages for five drops: one MM_ENDDRAG each, with the wear request before the
        // first and the arrow request before the fourth. That puts the arrow at index 4, which the
        // check further down uses.
        EXPECT_EQ(Ids(mode), (std::vector<int>{MM_REQ_WEAR_EQUIP, MM_ENDDRAG, MM_ENDDRAG, MM_ENDDRAG, MM_WEAR_ARROW,
                                               MM_ENDDRAG, MM_ENDDRAG}));
        EXPECT_EQ((std::vector<intptr_t>{mode.msgs[0].a, mode.msgs[0].b}), (std::vector<intptr_t>{20, 16}));
        EXPECT_EQ((std::vector<intptr_t>{mode.msgs[4].a, mode.msgs[4].b}), (std::vector<intptr_t>{23, 0}));

        // The viewed character's window takes nothing.
        mode.msgs.clear();
        UIEquipWnd* other = Make(WID_OTHEREQUIPWND);
        ASSERT_NE(other, nullptr);
        DragInfo drag;
        drag.group = 1;
        // The same item 20 that the player's own window has just agreed to wear.
        drag.slot = 20;
        other->DragAndDrop(50, 80, &drag);
        EXPECT_EQ(Ids(mode), (std::vector<int>{MM_ENDDRAG}));
    });
}

TEST_F(EquipWindow, DragAndTakeOffAWornItem) {
    InGameMode([&](WindowGameMode& mode) {
        UIEquipWnd* wnd = Make();
        ASSERT_NE(wnd, nullptr);
        wnd->OnLBtnDown(10, 70);  // slot 0 is empty
        EXPECT_EQ(mode.m_drag.source, 0);
        wnd->OnLBtnDown(10, 96);  // slot 1: the knife
        EXPECT_EQ(mode.m_drag.source, 2);
        EXPECT_EQ(mode.m_drag.index, 7);
        EXPECT_EQ(mode.m_drag.owner, 1);
        EXPECT_EQ(mode.GetDragItemName(), "1201");

        wnd->OnLBtnDblClk(10, 96);
        // The second tab reads m_extraEquipSlots, so the knife is put there for the double click
        // to find something.
        wnd->SendMsg(nullptr, UM_TABSELECTED, 1, 0, 0, 0);
        g_session.m_extraEquipSlots[1] = g_session.m_equipSlots[1];
        wnd->OnLBtnDblClk(10, 96);
        ASSERT_EQ(Ids(mode), (std::vector<int>{MM_REQ_TAKEOFF_EQUIP, MM_REQ_TAKEOFF_EQUIP}));
        // The request carries 1, not the knife's inventory index 7. The second value is the tab, 0
        // for the first and 1 for the other.
        EXPECT_EQ((std::vector<intptr_t>{mode.msgs[0].a, mode.msgs[0].b}), (std::vector<intptr_t>{1, 0}));
        EXPECT_EQ(mode.msgs[1].b, 1) << "the costume tab";

        mode.msgs.clear();
        UIEquipWnd* other = Make(WID_OTHEREQUIPWND);
        g_session.m_otherEquipSlots[1] = g_session.m_equipSlots[1];
        // Slot 1 is filled, so the silence comes from the kind of window and not from an empty
        // slot.
        other->OnLBtnDblClk(10, 96);
        other->OnLBtnDown(10, 96);
        EXPECT_TRUE(mode.msgs.empty());
        EXPECT_EQ(other->m_h, 167) << "no bottom bar";
    });
}

TEST_F(EquipWindow, DragOverHighlightsTheSlotsOfTheItem) {
    g_session.m_inventoryList = {Inventory(2301, 5, 20, 16 | 2, 0, 1)};
    InGameMode([&](WindowGameMode& mode) {
        UIEquipWnd* wnd = Make();
        ASSERT_NE(wnd, nullptr);
        mode.m_drag.source = 1;
        mode.m_drag.index = 20;
        wnd->OnMouseHover(100, 100);
        // The item's location 16 | 2 has bits 1 and 4 set, so those slots light up, lowest first,
        // and -1 fills the unused third place.
        EXPECT_EQ(wnd->m_highlight, (std::array<int32_t, 3>{1, 4, -1}));
        wnd->OnMouseHover(-5, 100);
        EXPECT_EQ(wnd->m_highlight, (std::array<int32_t, 3>{-1, -1, -1})) << "leaving the window clears them";
        // Hovered once more so that there is a highlight for the drop to clear.
        wnd->OnMouseHover(100, 100);
        DragInfo drag;
        drag.group = 1;
        drag.slot = 20;
        wnd->DragAndDrop(100, 100, &drag);
        EXPECT_EQ(wnd->m_highlight, (std::array<int32_t, 3>{-1, -1, -1})) << "the drop ends them";
    });
}

TEST_F(EquipWindow, StatusWindowHangsBelowAndFollows) {
    // Away from the screen edges, which the windows snap to.
    g_windowMgr.m_rectInfo.equip.x = 100;
    g_windowMgr.m_rectInfo.equip.y = 100;
    UIEquipWnd* wnd = Make();
    ASSERT_NE(wnd, nullptr);
    UIWindow* status = g_windowMgr.GetWindow(WID_STATUSWND);
    ASSERT_NE(status, nullptr) << "a new equipment window opens the status window";
    // The status window's top is the equipment window's y plus its height of 187, with the same x.
    EXPECT_EQ((std::vector<int>{status->m_x, status->m_y}), (std::vector<int>{wnd->m_x, wnd->m_y + 187}));
    wnd->Move(20, 30);
    // After the move, 30 + 187 = 217.
    EXPECT_EQ((std::vector<int>{status->m_x, status->m_y}), (std::vector<int>{20, 217}));

    // The button is a toggle: the first click closes the status window and clears the flag, the
    // next opens it again at the place below.
    wnd->SendMsg(nullptr, UM_TEXTBUTTONCLICK, UIEquipWnd::ID_STATUS, 0, 0, 0);
    EXPECT_EQ(g_windowMgr.GetWindow(WID_STATUSWND), nullptr);
    EXPECT_EQ(wnd->m_statusFlag, 0);
    wnd->SendMsg(nullptr, UM_TEXTBUTTONCLICK, UIEquipWnd::ID_STATUS, 0, 0, 0);
    // Fetched again because the window the old pointer named was deleted by the first click.
    status = g_windowMgr.GetWindow(WID_STATUSWND);
    ASSERT_NE(status, nullptr);
    EXPECT_EQ(status->m_y, 217);

    g_windowMgr.DeleteWindow(WID_EQUIPWND);
    EXPECT_EQ(g_windowMgr.GetWindow(WID_STATUSWND), nullptr) << "closing the equipment closes the status window";
}

TEST_F(EquipWindow, OptionButtonsFollowTheMounts) {
    UIEquipWnd* wnd = Make();
    ASSERT_NE(wnd, nullptr);
    // The extra 230 moves the button from 127 to 357, below the window's height of 187, which
    // hides it.
    EXPECT_EQ(wnd->m_optionButton->m_y, 187 - 20 - 40 + 230) << "nothing to take off";
    EXPECT_EQ(wnd->m_cartButton->m_y, 187 - 20 - 60 + 230);
    g_session.m_option = 0x8;  // a cart
    // Makes sure the bit really counts as a cart; if it did not, the position checks below would
    // fail for a misleading reason.
    ASSERT_TRUE(IsCartOn(g_session.m_option));
    wnd->SendMsg(nullptr, UM_UPDATE, 0, 0, 0, 0);
    EXPECT_EQ(wnd->m_optionButton->m_y, 127);
    EXPECT_EQ(wnd->m_cartButton->m_y, 107);
    EXPECT_EQ(wnd->m_optionButton->GetToolTip(), MsgStr(223));
    InGameMode([&](WindowGameMode& mode) {
        wnd->SendMsg(nullptr, UM_COMMAND, UIEquipWnd::ID_REMOVE_OPTION, 0, 0, 0);
        // With nothing left to take off, the direct call must add no message, so the list still
        // holds just the one from the button.
        g_session.m_option = 0;
        UIEquipWnd::RemoveOption();
        EXPECT_EQ(Ids(mode), (std::vector<int>{MM_REMOVE_OPTION}));
    });
}

TEST_F(EquipWindow, PreviewLayerOrderAndHeadgearVariants) {
    g_session.m_sexFolderNames = {"F", "M"};
    g_session.m_jobSpriteNames.assign(30, "novice");
    // The index into this table is the headgear number the look carries, so the names below have
    // to sit at exactly these places.
    g_session.m_accessoryNames.assign(300, "");
    g_session.m_accessoryNames[5] = "hat";
    g_session.m_accessoryNames[181] = "goggles";
    g_session.m_accessoryNames[288] = "ears";
    g_session.m_accessoryNames[290] = "helmet";
    // Reduces each pass to its layer and extra flag, so that the order can be compared without the
    // file names.
    const auto layers = [](const EquipLook& look) {
        std::vector<std::pair<int, bool>> out;
        for (const EquipPreviewPass& p : PlanEquipPreview(look)) out.emplace_back(p.layer, p.extra);
        return out;
    };
    EquipLook bare;
    const auto bareLayers = layers(bare);
    // An ASSERT, because the next lines index the first two entries.
    ASSERT_GE(bareLayers.size(), 2u);
    EXPECT_EQ(bareLayers[0], std::make_pair(0, false));
    EXPECT_EQ(bareLayers[1], std::make_pair(1, false));
    EXPECT_EQ(bareLayers.size(), 2u) << "no headgear worn: body and head only";

    EquipLook look;
    look.lower = 288;  // ears: an extra pass of the top layer
    look.middle = 290;
    look.top = 5;
    EXPECT_EQ(layers(look), (std::vector<std::pair<int, bool>>{
                                {0, false}, {1, false}, {2, false}, {3, false}, {3, true}, {4, false}, {4, true}}));
    const std::vector<EquipPreviewPass> passes = PlanEquipPreview(look);
    // Index 4 is the extra pass of layer 3 and index 6 that of layer 4 in the list above. The
    // names are compared as raw bytes, and the F in the second comes from the first entry of
    // m_sexFolderNames.
    EXPECT_NE(passes[4].act.find("_\xC7\xEF\xB8\xA7.act"), std::string::npos);
    EXPECT_NE(passes[6].spr.find("F\\F_\xBF\xE4\xC1\xA4\xC0\xC7\xB1\xCD.spr"), std::string::npos);

    look.top = 0;  // without a top headgear the ears are not drawn
    // Both passes of layer 4 are gone although lower is still 288, which leaves the extra pass of
    // layer 3 as the last one.
    EXPECT_EQ(layers(look).back(), std::make_pair(3, true));
}

}  // namespace
