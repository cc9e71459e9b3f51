// The session's item containers: lookups, stacking adds and decreases, the inventory's
// replacing add, wearing, the deal and the shop set-up lists.
#include "tests/session/session_fixture.h"

#include <vector>

namespace {

using tol::test::SessionTest;

// The id is kept as text in m_itemName: 503 is later read back as "503".
ITEM_INFO Item(int index, int id, int num, int type = 0) {
    ITEM_INFO item;
    item.m_itemIndex = index;
    item.SetItemName(id);
    item.m_num = num;
    item.m_itemType = type;
    return item;
}

using ItemListTest = SessionTest;

TEST_F(ItemListTest, LookupsOnEmptyAndPastTheEndGiveTheEmptyRecord) {
    EXPECT_EQ(session->GetInventoryItemByPos(0).m_itemIndex, 0);
    EXPECT_EQ(session->GetStorageItem(5).m_itemName, "");
    EXPECT_EQ(session->GetCartItemAmount(5), 0);
    session->AddInventoryItem(Item(1, 501, 2));
    EXPECT_EQ(session->GetInventoryItemByPos(0).m_itemIndex, 1);
    // One entry means position 0 is the last valid one. Both 1 and -1 must give the empty record,
    // whose index 0 marks it as not found.
    EXPECT_EQ(session->GetInventoryItemByPos(1).m_itemIndex, 0);
    EXPECT_EQ(session->GetInventoryItemByPos(-1).m_itemIndex, 0);
    EXPECT_EQ(session->GetInventoryItemById(501).m_itemIndex, 1);
    // No inventory entry has index 0, so the unworn ammunition place is empty.
    EXPECT_EQ(session->GetEquipSlotItem(15).m_itemIndex, 0);
}

TEST_F(ItemListTest, InventoryAddReplacesInPlaceAndRemovesAtZero) {
    ITEM_INFO first = Item(1, 501, 2);
    // These three fields differ from the defaults so that the replacing add below can be seen to
    // keep them.
    first.m_displayName = "cached";
    first.m_bindState = 2;
    first.m_extraValue = 99;
    session->AddInventoryItem(first);
    session->AddInventoryItem(Item(2, 502, 1));
    // The entry is found by its index 1, not by its item id: 501 becomes 503 at the same position,
    // and the amount is set to 7 rather than added to the 2.
    session->AddInventoryItem(Item(1, 503, 7));
    const ITEM_INFO replaced = session->GetInventoryItemByPos(0);
    EXPECT_EQ(replaced.m_itemName, "503");
    EXPECT_EQ(replaced.m_num, 7);
    EXPECT_EQ(replaced.m_displayName, "cached");
    EXPECT_EQ(replaced.m_bindState, 2);
    EXPECT_EQ(replaced.m_extraValue, 99);

    session->AddInventoryItem(Item(1, 503, 0));
    EXPECT_FALSE(session->HasInventoryItem(1));
    session->AddInventoryItem(Item(9, 504, 0));
    EXPECT_TRUE(session->HasInventoryItem(9));  // nothing checks amounts of new entries
}

TEST_F(ItemListTest, DecreasesRemoveAtTheAmountAndNeverRaise) {
    session->AddInventoryItem(Item(1, 501, 5));
    session->AddInventoryItem(Item(2, 502, 5));
    session->AddInventoryItem(Item(3, 503, 5));
    session->DecInventoryItem(1, 5);
    // Taking 9 from 5 removes the entry instead of leaving -4.
    session->DecInventoryItem(2, 9);
    // Subtracting -4 would raise the amount from 5 to 9, so a negative decrease is ignored.
    session->DecInventoryItem(3, -4);
    EXPECT_FALSE(session->HasInventoryItem(1));
    EXPECT_FALSE(session->HasInventoryItem(2));
    EXPECT_EQ(session->GetInventoryItem(3).m_num, 5);

    // True means a new entry was made. The second add returns false because it was stacked on the
    // same index, 3 + 2 = 5, and not because it failed.
    EXPECT_TRUE(session->AddStorageItem(Item(4, 601, 3)));
    EXPECT_FALSE(session->AddStorageItem(Item(4, 601, 2)));
    EXPECT_EQ(session->GetStorageItemAmount(4), 5);
    EXPECT_TRUE(session->DecStorageItem(Item(4, 601, 4)));
    EXPECT_EQ(session->GetStorageItemAmount(4), 1);
    // The cart is empty, and index 4 in the storage does not count for it.
    EXPECT_FALSE(session->DecCartItem(Item(4, 601, 1)));
}

TEST_F(ItemListTest, EachListHalfKeepsTheOther) {
    session->AddInventoryItem(Item(1, 501, 1, 0));
    session->AddInventoryItem(Item(2, 1101, 1, 4));
    session->AddInventoryItem(Item(3, 9001, 1, 20));
    // The two removals must split the list without a gap: this one takes type 4, the other takes
    // types 0 and 20, and together they leave nothing.
    session->RemoveInventoryEquipItems();
    EXPECT_TRUE(session->HasInventoryItem(1));
    EXPECT_FALSE(session->HasInventoryItem(2));
    EXPECT_TRUE(session->HasInventoryItem(3));  // type 20 is not of the equipment half
    session->RemoveInventoryItemsNotEquip();
    EXPECT_EQ(session->GetInventoryCount(), 0);
}

TEST_F(ItemListTest, SellListTakesOnlyWhatTheInventoryHolds) {
    session->AddInventoryItem(Item(1, 501, 5));
    session->AddSellItem(Item(1, 501, 3));
    // 3 + 3 would offer 6 of the 5 held. The second add is refused as a whole, so the amount stays
    // 3 and is not filled up to 5.
    session->AddSellItem(Item(1, 501, 3));
    EXPECT_EQ(session->GetSellItemAmount(1), 3);
    EXPECT_TRUE(session->IsSellListValid());
    // 2 are left in the inventory while 3 are on the list. The sell list is not trimmed along with
    // it, so it has to be checked again before selling.
    session->DecInventoryItem(1, 3);
    EXPECT_FALSE(session->IsSellListValid());
    // The item id 501 is held, but not under index 8, and the index decides.
    session->AddSellItem(Item(8, 501, 1));
    EXPECT_EQ(session->GetSellItemCount(), 1);
}

TEST_F(ItemListTest, WearingMovesTheItemOutOfTheInventoryAndBack) {
    ITEM_INFO sword = Item(6, 1101, 1, 4);
    sword.m_bindState = 1;
    // Location 2 is 1 << 1, and the item is found in slot 1. Wearing and taking off use the
    // location, reading uses the slot number.
    sword.m_location = 2;
    sword.m_wearState = 2;
    session->AddInventoryItem(sword);
    EXPECT_TRUE(session->EquipInventoryItem(sword));
    EXPECT_FALSE(session->HasInventoryItem(6));
    EXPECT_EQ(session->GetEquipSlotItem(1).m_itemIndex, 6);
    // The bind state goes from 1 to 2 by being worn.
    EXPECT_EQ(session->GetEquipSlotItem(1).m_bindState, 2);

    EXPECT_TRUE(session->UnequipItem(2));
    EXPECT_EQ(session->GetEquipSlotItem(1).m_itemIndex, 0);
    EXPECT_EQ(session->GetInventoryItem(6).m_wearState, 0);
    // A place nothing is worn in gives nothing back.
    EXPECT_TRUE(session->UnequipItem(2));
    // The second call returned true with nothing worn, yet it must not put an empty record into
    // the inventory.
    EXPECT_EQ(session->GetInventoryCount(), 1);
}

TEST_F(ItemListTest, AFullDealRefusesAndLeavesTheInventory) {
    // kEquipSlots entries fill the deal, so the next item has no place.
    for (int i = 0; i < kEquipSlots; ++i) session->AddDealItem(Item(100 + i, 501, 1));
    session->AddInventoryItem(Item(1, 502, 4));
    EXPECT_FALSE(session->PutItemIntoDeal(Item(1, 502, 2)));
    // Room is checked before the inventory is reduced. The other order would lose 2 of the 4 on a
    // refusal.
    EXPECT_EQ(session->GetInventoryItem(1).m_num, 4);
    session->RestoreDealItems();
    EXPECT_EQ(session->GetDealItemCount(), 0);
    EXPECT_TRUE(session->PutItemIntoDeal(Item(1, 502, 2)));
    EXPECT_EQ(session->GetInventoryItem(1).m_num, 2);
}

TEST_F(ItemListTest, ShopListsFromPackets) {
    ShopItemRecord goods{-1, 50, 40, 0, 1, "501"};
    session->AddShopItemFromPacket(goods, false);
    // The offer names its item by index 3, so the inventory entry must be there before the offer
    // is added. Index 7 has no entry, and that offer is dropped.
    session->AddInventoryItem(Item(3, 1101, 1, 4));
    ShopItemRecord offer{3, 900, 800, 4, 1, "1101"};
    session->AddShopItemFromPacket(offer, true);
    session->AddShopItemFromPacket(ShopItemRecord{7, 1, 1, 0, 1, "1"}, true);
    ASSERT_EQ(session->GetShopItemCount(), 2);
    EXPECT_EQ(session->GetShopItemByPos(0).m_itemIndex, -1);
    EXPECT_EQ(session->GetShopItemByPos(0).m_realPrice, 40);
    EXPECT_EQ(session->GetShopItemByPos(1).m_price, 900);
    EXPECT_EQ(session->GetShopItemByPos(1).m_num, 1);
}

TEST_F(ItemListTest, ShopSetUpLists) {
    session->AddShopMakeItem(Item(2, 501, 1), true);
    // An existing index returns false with either flag value. With true the amount stays 1, with
    // false the 5 are added to make 6.
    EXPECT_FALSE(session->AddShopMakeItem(Item(2, 501, 5), true));
    EXPECT_EQ(session->GetShopMakeItemAmount(2), 1);
    EXPECT_FALSE(session->AddShopMakeItem(Item(2, 501, 5), false));
    EXPECT_EQ(session->GetShopMakeItemAmount(2), 6);

    // Item 503 is not among the ids. Of the other two, 501 is already on the vendor list and turns
    // up in the shop source with its price of 77, which leaves one entry in the mirror.
    session->m_buyingStoreItemIds = {501, 502};
    session->AddInventoryItem(Item(1, 501, 3));
    session->AddInventoryItem(Item(2, 502, 3));
    session->AddInventoryItem(Item(3, 503, 3));
    ITEM_INFO wanted = Item(1, 501, 10);
    wanted.m_price = 77;
    session->AddVendorItem(wanted);
    session->PrepareBuyingStoreSource();
    ASSERT_EQ(session->GetCartMirrorItemCount(), 1);
    EXPECT_EQ(session->GetShopSourceItem(1).m_realPrice, 77);

    session->AddMyShopItem(Item(4, 601, 2));
    // The sold record comes without an item id. The call fills in "601" from the shop entry of
    // index 4, and selling both pieces removes that entry.
    ITEM_INFO sold = Item(4, 0, 2);
    session->SellMyShopItem(sold);
    EXPECT_EQ(sold.m_itemName, "601");
    EXPECT_EQ(session->GetMyShopItemCount(), 0);
}

TEST_F(ItemListTest, TimingAverageOfTheLastThree) {
    // The fourth sample pushes out the 10, and (20 + 30 + 40) / 3 gives 30.
    for (int ms : {10, 20, 30, 40}) session->AddTimingSample(ms);
    EXPECT_EQ(session->m_timingSamples, (std::list<int32_t>{20, 30, 40}));
    EXPECT_EQ(session->m_timingAverage, 30);
    session->m_timingSamples.clear();
    session->AddTimingSample(1);
    session->AddTimingSample(2);
    // The exact mean of 1 and 2 is 1.5, and the average is a whole number that is not rounded up.
    EXPECT_EQ(session->m_timingAverage, 1);
}

}  // namespace
