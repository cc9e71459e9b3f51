// The item description windows (12 and the combined-card window 82) and the comparison
// bar (50): showing and closing by the same item, the slot row, card balloons and the
// combined window, the saved place, books; the worn totals and the compared item.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/msg_str.h"
#include "tests/windows/player_window_support.h"
#include "ui/controls/button.h"
#include "ui/controls/text_viewer.h"
#include "windows/items/item_collection_wnd.h"
#include "windows/items/item_param_change_wnd.h"
#include "windows/common/player_windows.h"
#include "ui/window_factory.h"
#include "ui/window_info.h"

namespace {

using tol::test::InGameMode;
using tol::test::PlayerWindowTest;
using tol::test::WindowGameMode;

// Shows items in the description window through UM_SHOWITEM and reads the result from its fields,
// its viewer's lines and the recorded balloons. The window manager is shared state: it keeps one
// window per id, queues closed ones for deletion and holds the saved place. A second suite,
// further down, drives the comparison bar, which totals the session's equipment slots and works
// out what a compared item would change. In both suites the item table is filled before a window
// is made, since the windows look items up by id.
class ItemDescription : public PlayerWindowTest {
protected:
    void SetUp() override {
        PlayerWindowTest::SetUp();
        GetUIWindowSeam().newWindow = NewPlayerWindow;
        AddItems({{.id = 1201, .name = "Knife", .resName = "knife", .slots = 4, .desc = {"A knife."}},
                  {.id = 1202, .name = "Blade", .slots = 2},
                  {.id = 4001, .name = "Poring Card", .desc = {"A card."}},
                  {.id = 501, .name = "Red Potion"}});
        AddCard(4001, "Lucky", nullptr);
    }
    // The item travels as a pointer, so it must live through the SendMsg call; a temporary passed
    // by the caller does. The window is fetched again afterwards because the message may have
    // closed it, and then the result is null.
    UIItemCollectionWnd* Show(const ITEM_INFO& item, int id = WID_ITEMCOLLECTIONWND, int beyond = 0) {
        UIWindow* w = g_windowMgr.MakeWindow(id);
        if (w) w->SendMsg(nullptr, UM_SHOWITEM, reinterpret_cast<intptr_t>(&item), beyond, 0, 0);
        return dynamic_cast<UIItemCollectionWnd*>(g_windowMgr.GetWindow(id));
    }
    // A closed window waits in the delete queue while GetWindow already returns null. The pointer
    // is only compared, not followed.
    static bool Queued(const UIWindow* w) {
        for (const UIWindow* q : g_windowMgr.m_deleteQueue)
            if (q == w) return true;
        return false;
    }
    static std::vector<std::string> Lines(const UIItemCollectionWnd& w) { return w.m_viewer->m_items; }
};

TEST_F(ItemDescription, SameItemTwiceClosesAnotherReplaces) {
    ITEM_INFO knife = Item(1201, 4);
    knife.m_slot[0] = 4001;
    UIItemCollectionWnd* wnd = Show(knife);
    ASSERT_NE(wnd, nullptr);
    EXPECT_EQ(wnd->m_h, UIItemCollectionWnd::kHeightWithSlots);
    EXPECT_EQ(Lines(*wnd), (std::vector<std::string>{"A knife."}));
    // The picture's path is built from the item's resource name, not its displayed name.
    EXPECT_EQ(wnd->m_pictureName, kUIFolder + "collection\\knife.bmp");

    const ITEM_INFO potion = Item(501, 0);
    EXPECT_EQ(Show(potion), wnd) << "one window, its contents replaced";
    EXPECT_EQ(wnd->m_h, UIItemCollectionWnd::kHeight);
    EXPECT_FALSE(Queued(wnd));

    Show(potion);
    EXPECT_TRUE(Queued(wnd)) << "the same item again closes it";
    EXPECT_EQ(g_windowMgr.GetWindow(WID_ITEMCOLLECTIONWND), nullptr);
}

TEST_F(ItemDescription, SlotRowBoxesAndViewButton) {
    // The same knife that showed a slot row when identified gets the low window here, 120 instead
    // of 149, so its slots are not given away. The negative y puts the button above the window's
    // top edge, out of sight.
    ITEM_INFO unidentified = Item(1201, 4);
    unidentified.m_isIdentified = 0;
    UIItemCollectionWnd* wnd = Show(unidentified);
    ASSERT_NE(wnd, nullptr);
    EXPECT_EQ(wnd->m_h, 120);
    EXPECT_EQ(wnd->m_viewButton->m_y, -94);

    ITEM_INFO blade = Item(1202, 4);  // two own slots: four boxes, two of them disabled
    Show(blade);
    EXPECT_EQ(wnd->m_h, 149);
    // The boxes are counted to four whatever the item's own slot count is.
    EXPECT_EQ(wnd->SlotBoxCount(), 4);
    EXPECT_EQ(wnd->CardSlotAt(10, 140), -1) << "an empty box is no card";

    Show(Item(4001, 6));  // a card shows the illustration button
    EXPECT_EQ(wnd->m_viewButton->m_y, 6);
    EXPECT_EQ(wnd->m_h, 120);
}

TEST_F(ItemDescription, CardBeyondTheSlotsBalloonAndCombinedWindow) {
    InGameMode([&](WindowGameMode&) {
        ITEM_INFO blade = Item(1202, 4);
        blade.m_slot[3] = 4001;  // beyond its two own slots
        blade.m_slot[0] = 4001;
        UIItemCollectionWnd* wnd = Show(blade);
        ASSERT_NE(wnd, nullptr);
        // Boxes step by 25 from x 3, so the fourth starts at 3 + 75 = 78. The point at x 83 is 80
        // in, and 80 / 25 gives index 3.
        ASSERT_EQ(wnd->CardSlotAt(3 + 75 + 5, 140), 3);
        EXPECT_EQ(wnd->CardSlotAt(3 + 75 + 5, 120), -1) << "above the slot row";

        wnd->OnMouseHover(3 + 5, 140);
        ASSERT_FALSE(balloons.empty());
        EXPECT_EQ(balloons.back().text, "Poring Card");
        EXPECT_EQ(balloons.back().colour, 0xFFFFFFu) << "white within the own slots";
        wnd->OnMouseHover(3 + 75 + 5, 140);
        // The two colours are the same one with the red and blue bytes swapped: AD FF 2F becomes
        // 2F FF AD. White reads alike either way, so the earlier check could not show the swap.
        EXPECT_EQ(blade.GetNameColor(), 0xADFF2Fu);
        EXPECT_EQ(balloons.back().colour, 0x2FFFADu) << "the extra-card colour beyond them";
        EXPECT_EQ(balloons.back().x, wnd->m_x + 79);
        EXPECT_EQ(balloons.back().y, wnd->m_y + 149 - 50);

        // A right click on a card opens its description in the second window id, so the item it
        // sits in stays on show beside it.
        wnd->OnRBtnDown(3 + 75 + 5, 140);
        auto* combined = dynamic_cast<UIItemCollectionWnd*>(g_windowMgr.GetWindow(WID_COMBINEDCARDITEMCOLLECTIONWND));
        ASSERT_NE(combined, nullptr);
        EXPECT_NE(combined, wnd);
        EXPECT_EQ(combined->m_item.GetItemId(), 4001);
        EXPECT_EQ(combined->m_viewButton->m_y, -100) << "no illustration button from beyond the slots";
        EXPECT_EQ(combined->m_ownId, WID_COMBINEDCARDITEMCOLLECTIONWND);
        // Shown again from beyond the slots, it stays open.
        wnd->OnRBtnDown(3 + 75 + 5, 140);
        // Showing the same item twice normally closes the window. A card from beyond the own slots
        // is exempt from that.
        EXPECT_FALSE(Queued(combined));
    });
}

TEST_F(ItemDescription, SavedPlaceIsKeptOnlyAtItsOwnSize) {
    ITEMCOLLECTIONWNDINFO& info = g_windowMgr.m_rectInfo.itemCollection;
    info = {};
    // The cast assigns just the rectangle part of the record and leaves its other fields as
    // cleared above.
    static_cast<WndRect&>(info) = WndRect{40, 50, 280, 120};
    UIItemCollectionWnd* wnd = Show(Item(501, 0));
    ASSERT_NE(wnd, nullptr);
    // The potion's window is 280 by 120, the size saved with the place, so the place is used.
    EXPECT_EQ((std::vector<int>{wnd->m_x, wnd->m_y}), (std::vector<int>{40, 50}));
    Show(Item(1201, 4));  // 149 high now
    g_windowMgr.DeleteWindow(WID_ITEMCOLLECTIONWND);
    g_windowMgr.RemoveAllWindows();  // the closed window stores its place as it goes
    EXPECT_EQ(info.h, 149);

    wnd = Show(Item(501, 0));
    ASSERT_NE(wnd, nullptr);
    // The stored height is 149 but the potion needs 120, so the place is dropped for the default
    // one: x is 80 + 280 = 360 and y is 126 * 800 / 640 = 157 in whole numbers. The record goes
    // back to the unscaled 280 and 126.
    EXPECT_EQ((std::vector<int>{wnd->m_x, wnd->m_y}), (std::vector<int>{80 + 280, 126 * 800 / 640}));
    EXPECT_EQ((std::vector<int>{info.x, info.y, info.w, info.h}), (std::vector<int>{280, 126, 280, 120}));
}

TEST_F(ItemDescription, MissingBookSaysSoInTheChat) {
    // The chat window is not made here; the manager keeps the line until one opens.
    ITEM_INFO book = Item(7000, 3);
    // Having an entry in the table is what makes an id a book; the entry itself may be empty.
    g_bookItemTable[7000] = {};
    UIItemCollectionWnd* wnd = Show(book);
    ASSERT_NE(wnd, nullptr);
    const size_t before = g_windowMgr.m_pendingChat.size();
    wnd->SendMsg(nullptr, UM_COMMAND, UIItemCollectionWnd::kReadButton, 0, 0, 0);
    ASSERT_EQ(g_windowMgr.m_pendingChat.size(), before + 1);
    EXPECT_EQ(g_windowMgr.m_pendingChat.back().text, "\xc3\xa5\xc0\xcc \xbe\xf8\xbd\xc0\xb4\xcf\xb4\xd9");
    EXPECT_EQ(g_windowMgr.GetWindow(WID_BOOKWND), nullptr);
    // The manager is global, so the held line is dropped here and not left for a later test.
    g_windowMgr.m_pendingChat.clear();
}

TEST_F(ItemDescription, BookInTheInventoryShowsReadingButtons) {
    InGameMode([&](WindowGameMode&) {
        g_bookItemTable[7000] = {};
        // The book must be in the inventory as well as in the book table for the reading buttons
        // to come into view at y 6.
        g_session.m_inventoryList = {Item(7000, 3, 5, 1)};
        UIItemCollectionWnd* wnd = Show(Item(7000, 3, 5, 1));
        ASSERT_NE(wnd, nullptr);
        EXPECT_EQ(wnd->m_readButtons[0]->m_y, 6);
        EXPECT_EQ(wnd->m_readButtons[1]->m_y, 6);
        EXPECT_EQ(wnd->m_readButtons[1]->m_isAnimate, 1);
        EXPECT_NE(wnd->m_readStartTime, 0u);
        Show(Item(501, 0));  // not a book, and not held: the buttons stay
        EXPECT_EQ(wnd->m_readButtons[0]->m_y, 6);
    });
}

TEST_F(ItemDescription, PetEggStateReplacesTheLines) {
    AddItems({{.id = 9001, .name = "Poring Egg", .desc = {"An egg."}}});
    UIItemCollectionWnd* wnd = Show(Item(9001, 7));
    ASSERT_NE(wnd, nullptr);
    PetEggState pet;
    pet.level = 3;
    pet.fullness = 50;
    pet.intimacy = 250;
    pet.accessory = 0;
    pet.nameChanged = 1;
    pet.name = "Pori";
    // The state is passed by pointer, and the window keeps its values in m_pet.
    wnd->SendMsg(nullptr, UM_ADDTEXT, reinterpret_cast<intptr_t>(&pet), 0, 0, 0);
    const std::vector<std::string> lines = Lines(*wnd);
    // Six lines describe the pet and the item's own description follows as the last. The count is
    // asserted first because the indexing below would run past a shorter list.
    ASSERT_EQ(lines.size(), 7u);
    EXPECT_EQ(lines[0], "Pori");
    EXPECT_EQ(lines[1], "\xc0\xcc\xb8\xa7 \xba\xaf\xb0\xe6\xb5\xca");                            // the name was changed
    EXPECT_EQ(lines[5], "\xbe\xc7\xbc\xbc\xbb\xe7\xb8\xae : \xc0\xe5\xc2\xf8\xbe\xc8\xb5\xca");  // none worn
    EXPECT_EQ(lines[6], "An egg.");
    EXPECT_EQ(wnd->m_pet.level, 3);
}

// Fixture for the bar's arithmetic. Locations are bit masks: the claymore's 34 is 2 | 32, so it
// takes up both the weapon's and the shield's place. The two params used are attack, then defence.
class Comparison : public PlayerWindowTest {
protected:
    void SetUp() override {
        PlayerWindowTest::SetUp();
        GetUIWindowSeam().newWindow = NewPlayerWindow;
        // Weapon (location 2), shield (32), a two-handed weapon (34), armour without a pair.
        AddItems({{.id = 1101, .name = "Sword", .location = 2, .params = {30, 0}},
                  {.id = 1102, .name = "Axe", .location = 2, .params = {50, 1}},
                  {.id = 2101, .name = "Guard", .location = 32, .params = {0, 3}},
                  {.id = 1170, .name = "Claymore", .location = 34, .params = {80, 0}},
                  {.id = 2301, .name = "Cotton", .location = 16, .params = {}}});
        // The session is global, so whatever was worn before would add to the totals.
        for (auto& slot : g_session.m_equipSlots) slot = ITEM_INFO{};
    }
    // Each slot gets its own item index, 10 + slot, so a claymore worn in slots 1 and 5 looks like
    // two items and can be matched by its location mask but not by its index.
    void Wear(int slot, int id, int location) {
        ITEM_INFO item = Item(id, 4, 10 + slot, 1);
        item.m_location = location;
        item.m_wearState = location;
        g_session.m_equipSlots[static_cast<size_t>(slot)] = item;
    }
    // Null when the window is not made, since the cast passes a null through. The bar has its
    // current totals as soon as it is made, so Wear comes first.
    UIItemParamChangeDisplayWnd* Bar() {
        return dynamic_cast<UIItemParamChangeDisplayWnd*>(g_windowMgr.MakeWindow(WID_ITEMPARAMCHANGEDISPLAYWND));
    }
    static void Compare(UIWindow* bar, const char* id) {
        bar->SendMsg(nullptr, UM_SETCOMPAREITEM, reinterpret_cast<intptr_t>(id), 1, 0, 0);
    }
};

TEST_F(Comparison, WornTotalsCountATwoSlotItemOnce) {
    Wear(1, 1170, 34);
    Wear(5, 1170, 34);
    Wear(4, 2101, 32);
    UIItemParamChangeDisplayWnd* bar = Bar();
    ASSERT_NE(bar, nullptr);
    // Slot 1 adds 80 and marks mask 34. Slot 4 holds the shield, whose 32 lies within 34, and slot
    // 5 has 34 again, so neither adds anything.
    EXPECT_EQ(bar->m_curAttack, 80);
    EXPECT_EQ(bar->m_curDefence, 0) << "the shield's slot shares the claymore's mask";
}

TEST_F(Comparison, ComparedItemReplacesTheWornOneOfItsLocation) {
    Wear(1, 1101, 2);
    Wear(5, 2101, 32);
    UIItemParamChangeDisplayWnd* bar = Bar();
    ASSERT_NE(bar, nullptr);
    Compare(bar, "1102");
    // The worn totals are 30 and 3. The axe takes the sword's place, giving 30 - 30 + 50 = 50
    // attack, and the shield stays, giving 3 + 1 = 4 defence.
    EXPECT_EQ((std::vector<int>{bar->m_newAttack, bar->m_newDefence}), (std::vector<int>{50, 4}));
    // Armour matches no worn item: current plus its values; without a pair of its own
    // it adds nothing, whatever was compared before.
    Compare(bar, "2301");
    EXPECT_EQ((std::vector<int>{bar->m_itemAttack, bar->m_itemDefence}), (std::vector<int>{0, 0}));
    EXPECT_EQ((std::vector<int>{bar->m_newAttack, bar->m_newDefence}), (std::vector<int>{30, 3}));
    // Taking the sword off recomputes with the same compared item.
    Compare(bar, "1102");
    g_session.m_equipSlots[1] = ITEM_INFO{};
    bar->SendMsg(nullptr, UM_UPDATE, 0, 0, 0, 0);
    // With the weapon slot empty there is nothing to take off, so the axe is simply added: 0 + 50.
    EXPECT_EQ((std::vector<int>{bar->m_curAttack, bar->m_newAttack}), (std::vector<int>{0, 50}));
}

TEST_F(Comparison, SignsByDirection) {
    UIItemParamChangeDisplayWnd* bar = Bar();
    ASSERT_NE(bar, nullptr);
    // The totals are set by hand after the bar is made, so the drawing does not depend on worn
    // items: attack rises from 5 to 9 and defence stays at 2.
    bar->m_curAttack = 5;
    bar->m_newAttack = 9;
    bar->m_curDefence = bar->m_newDefence = 2;
    bar->Invalidate();
    bar->OnDraw();
    // Attack up in red at x 90..98; defence level in grey at 222..230.
    EXPECT_EQ(bar->GetDC() != nullptr, true);
    std::vector<std::string> texts;
    for (const auto& d : metrics.draws) texts.push_back(d.text);
    // Each row draws its label, the current value and the new one, even when they are equal. The
    // signs add no text of their own.
    EXPECT_EQ(texts, (std::vector<std::string>{MsgStr(269), "5", "9", MsgStr(270), "2", "2"}));
    g_serviceType = ServiceType::Vietnam;
    // The existing bar has to go first, or MakeWindow could hand it back. The old pointer must not
    // be used after this.
    g_windowMgr.RemoveAllWindows();
    EXPECT_EQ(Bar(), nullptr) << "never made for service type 15";
}

}  // namespace
