// The item list, item change, status and status-icon packets as the game mode takes
// them: what lands in the session's containers, the lines the chat gets and the
// windows that open.
#include "tests/game/item_fixture.h"

#include "tests/support/case_name.h"
#include "ui/ui_seams.h"
#include "tools/item_packets.h"

namespace {

using tol::test::ItemPacketTest;
using tol::tools::ItemListPacket;
using tol::tools::ItemRecord;

// One mask goes into both the location and the wear state, so a piece made with 0 is carried and
// has no location. A test that wants a carried piece with a place to go sets the location
// afterwards.
ItemRecord Worn(int16_t index, uint16_t id, uint16_t wear) {
    ItemRecord r;
    r.index = index;
    r.itemId = id;
    r.type = 4;
    r.location = wear;
    r.wearState = wear;
    return r;
}

// Both records have location 2 and differ in their wear state: 2 for index 5, 0 for index 7. So
// the wear state decides between slot and inventory, and the location only says which slot.
TEST_F(ItemPacketTest, WornEquipmentGoesToTheSlotsAndTheRestToTheInventory) {
    ItemRecord carried = Worn(7, 1201, 0);
    carried.location = 2;
    Feed(&CGameMode::OnEquipmentItems, ItemListPacket(0xa4, ItemRecordFormat::D, {Worn(5, 1101, 2), carried}));

    CSession& s = g_session;
    EXPECT_EQ(s.GetEquipSlotItem(1).m_itemIndex, 5);  // location 2 is slot 1
    EXPECT_EQ(s.GetEquipSlotItem(1).m_itemName, "1101");
    EXPECT_FALSE(s.HasInventoryItem(5));
    ASSERT_EQ(s.GetInventoryCount(), 1);
    EXPECT_EQ(s.GetInventoryItem(7).m_num, 1);  // equipment records count one piece
    EXPECT_EQ(s.GetInventoryItem(7).m_location, 2);
}

TEST_F(ItemPacketTest, ExtraLocationsGoToTheExtraSlotsOnlyInTheNewestList) {
    // The same record goes through both handlers, so a difference in the result comes from the
    // handler and its format. The mask 0x400 is bit 10 yet lands in slot 8: a slot number can't be
    // read off as the bit number, though it works for location 2.
    const std::vector<ItemRecord> costume = {Worn(9, 2201, 0x400)};
    Feed(&CGameMode::OnEquipmentItems3, ItemListPacket(0x2d0, ItemRecordFormat::F, costume));
    CSession& s = g_session;
    EXPECT_EQ(s.GetExtraEquipSlotItem(8).m_itemIndex, 9);
    EXPECT_EQ(s.GetEquipSlotItem(8).m_itemIndex, 0);

    // This feed has to follow the check that the ordinary slot 8 is empty, because the older list
    // fills exactly that slot.
    Feed(&CGameMode::OnEquipmentItems, ItemListPacket(0xa4, ItemRecordFormat::D, costume));
    EXPECT_EQ(s.GetEquipSlotItem(8).m_itemIndex, 9);
    EXPECT_FALSE(s.HasInventoryItem(9));
}

TEST_F(ItemPacketTest, AnEggOfThePetThatIsOutMarksItsIndexWornOrNot) {
    ItemRecord egg = Worn(12, 9001, 0);
    // This field is the mark: with 1 in it index 12 is remembered as the pet's egg, while index 13
    // keeps the default and is passed over. Both eggs have wear state 0, so both still go to the
    // inventory.
    egg.damaged = 1;
    ItemRecord otherEgg = Worn(13, 9002, 0);
    Feed(&CGameMode::OnEquipmentItems, ItemListPacket(0xa4, ItemRecordFormat::D, {egg, otherEgg}));
    EXPECT_EQ(g_session.m_petEggIndex, 12);
    EXPECT_EQ(g_session.GetInventoryCount(), 2);
}

TEST_F(ItemPacketTest, ListsIgnoreAPartialRecordAndReplaceTheirOwnHalf) {
    ItemRecord potion;
    potion.index = 3;
    potion.itemId = 501;
    potion.type = 0;
    potion.count = 4;
    CSession& s = g_session;
    // Type 4 puts the sword in the equipment half. It is added before the list comes, to show that
    // a list of stackable items clears its own half and leaves this entry alone.
    s.AddInventoryItem([] {
        ITEM_INFO sword;
        sword.m_itemIndex = 20;
        sword.m_itemType = 4;
        sword.m_num = 1;
        sword.SetItemName(1101);
        return sword;
    }());
    // A record and 9 bytes of a second one.
    Feed(&CGameMode::OnInventoryItems, ItemListPacket(0xa3, ItemRecordFormat::A, {potion}, 4, 9));
    // The sword and the potion make 2. A third entry would mean that the 9 trailing bytes had been
    // read as a record.
    EXPECT_EQ(s.GetInventoryCount(), 2);
    EXPECT_EQ(s.GetInventoryItem(3).m_num, 4);
    EXPECT_TRUE(s.HasInventoryItem(20));  // the equipment half stays

    // The same list comes twice on purpose: if the second one were added to the first, index 3
    // would hold 8 instead of 4.
    Feed(&CGameMode::OnStorageItems, ItemListPacket(0xa5, ItemRecordFormat::A, {potion}));
    Feed(&CGameMode::OnStorageItems, ItemListPacket(0xa5, ItemRecordFormat::A, {potion}));
    EXPECT_EQ(s.GetStorageItemAmount(3), 4);
    ASSERT_FALSE(windows.made[WID_ITEMSTOREWND].empty());
}

TEST_F(ItemPacketTest, AHeaderOnlyInventoryListEmptiesItsHalf) {
    ITEM_INFO potion;
    potion.m_itemIndex = 3;
    potion.m_num = 2;
    g_session.AddInventoryItem(potion);
    // A list without records is still a full answer: the old half is cleared before records are
    // read, so nothing is left. Taking the empty list as nothing to do would keep the 2 potions.
    Feed(&CGameMode::OnInventoryItems2, ItemListPacket(0x1ee, ItemRecordFormat::B, {}));
    EXPECT_EQ(g_session.GetInventoryCount(), 0);
}

TEST_F(ItemPacketTest, TheNewestItemAddedKeepsItsTrailingWords) {
    ItemRecord item;
    item.index = 8;
    item.itemId = 1101;
    item.type = 4;
    item.extraTime = 1700000000;
    item.nameColorKind = 2;
    // The first argument picks the packet's form and has to fit the handler, 3 for OnItemAdded3
    // here and 1 for OnItemAdded below. Count 1 and result 0 make it a plain successful add, and
    // the two trailing fields arrive as m_extraValue and m_bindState.
    Feed(&CGameMode::OnItemAdded3, tol::tools::ItemAddedPacket(3, item, 1, 0));
    const ITEM_INFO added = g_session.GetInventoryItem(8);
    EXPECT_EQ(added.m_extraValue, 1700000000);
    EXPECT_EQ(added.m_bindState, 2);
}

TEST_F(ItemPacketTest, EquipmentListsOfStorageReplaceTheirHalfTypeTwentyIncluded) {
    ItemRecord egg = Worn(4, 9001, 0);
    egg.type = 20;
    ItemRecord potion;
    potion.index = 3;
    potion.itemId = 501;
    potion.count = 2;
    // The order of the three lists is the test. The potion list comes again after the egg's, so if
    // type 20 counted as stackable that last list would wipe index 4. The egg survives with amount
    // 1, since an equipment record stands for one piece.
    Feed(&CGameMode::OnStorageItems, ItemListPacket(0xa5, ItemRecordFormat::A, {potion}));
    Feed(&CGameMode::OnStorageEquipment, ItemListPacket(0xa6, ItemRecordFormat::D, {egg}));
    Feed(&CGameMode::OnStorageItems, ItemListPacket(0xa5, ItemRecordFormat::A, {potion}));
    EXPECT_EQ(g_session.GetStorageItemAmount(4), 1);
    EXPECT_EQ(g_session.GetStorageItemAmount(3), 2);
}

// One row of the answer table. With result 0 the count is added to what is held; with result 3 it
// is the new total, and the notice shows only the growth.
struct AddedCase {
    const char* label;
    uint8_t type;
    int held;  // amount the inventory holds before; 0 none
    uint16_t count;
    uint8_t result;
    int shown;         // count the notice shows; -1 no notice
    int amount;        // inventory amount after
    // 0x8000 for type 16, which is worn as soon as it arrives, and 0 for the other rows, also
    // where no entry exists.
    int wearState;     // of the inventory entry after
    const char* chat;  // the chat line
};
// Found by googletest through the argument's type. Without it a failing case would be printed as
// the raw bytes of the struct.
void PrintTo(const AddedCase& c, std::ostream* out) { *out << c.label; }

class ItemAddedTest : public ItemPacketTest, public testing::WithParamInterface<AddedCase> {};

TEST_P(ItemAddedTest, ResultTable) {
    const AddedCase& c = GetParam();
    CSession& s = g_session;
    // With nothing held the inventory stays empty, and the checks below then rely on a lookup of
    // an absent index giving an item with amount 0 and wear state 0.
    if (c.held) {
        ITEM_INFO held;
        held.m_itemIndex = 4;
        held.m_num = c.held;
        held.m_itemType = c.type;
        held.SetItemName(501);
        s.AddInventoryItem(held);
    }
    // Two requests wait although one answer comes: every row, refusals and the unknown result
    // included, expects the whole list to be emptied, not just one entry taken off.
    mode.m_pickupRequests = {77, 78};
    ItemRecord item;
    item.index = 4;
    item.itemId = 501;
    item.type = c.type;
    Feed(&CGameMode::OnItemAdded, tol::tools::ItemAddedPacket(1, item, c.count, c.result));

    EXPECT_TRUE(mode.m_pickupRequests.empty());
    EXPECT_EQ(s.GetInventoryItem(4).m_num, c.amount);
    EXPECT_EQ(s.GetInventoryItem(4).m_wearState, c.wearState);
    const auto& notices = windows.made[WID_NOTIFYITEMOBTAINWND];
    if (c.shown < 0) {
        EXPECT_TRUE(notices.empty());
    } else {
        ASSERT_EQ(notices.size(), 1u);
        // Message 36 carries the count in lparam with wparam 0. The flag is set anew by each such
        // message, so the last one decides if the notice gets several.
        bool sawCount = false;
        for (const auto& m : notices[0]->msgs)
            if (m.msg == 36) sawCount = m.wparam == 0 && m.lparam == c.shown;
        EXPECT_TRUE(sawCount);
    }
    const std::vector<std::string> chat = ChatTexts();
    if (*c.chat) {
        ASSERT_EQ(chat.size(), 1u);
        // A search that may match only at position 0, which makes it a prefix test. The rest of
        // the line, such as the item's name, is left open.
        EXPECT_EQ(chat[0].rfind(c.chat, 0), 0u) << chat[0];
    } else {
        EXPECT_TRUE(chat.empty());
    }
}

// Holding 2 and getting 3 with result 0 gives 5 and a notice of 3. Holding 5 and getting a count
// of 8 with result 3 gives 8, and the notice shows 8 - 5 = 3; with nothing held it shows all 8.
// Results 2 and 6 have lines of their own, while 7 writes none.
INSTANTIATE_TEST_SUITE_P(Results, ItemAddedTest,
                         testing::Values(AddedCase{"NewItemStacks", 0, 2, 3, 0, 3, 5, 0, "got "},
                                         AddedCase{"AmmunitionIsWornAtTheArrowPlace", 16, 0, 30, 0, 30, 30, 0x8000,
                                                   "got "},
                                         AddedCase{"CountUpdateShowsTheDifference", 0, 5, 8, 3, 3, 8, 0, "got "},
                                         AddedCase{"CountUpdateOfANewIndexShowsAll", 0, 0, 8, 3, 8, 8, 0, "got "},
                                         AddedCase{"RefusedTooHeavy", 0, 0, 1, 2, -1, 0, 0, "refused 52"},
                                         AddedCase{"RefusedOther", 0, 0, 1, 6, -1, 0, 0, "refused 53"},
                                         AddedCase{"UnknownResultOnlyEmptiesThePickUps", 0, 0, 1, 7, -1, 0, 0, ""}),
                         tol::test::NameFromLabel(&AddedCase::label));

TEST_F(ItemPacketTest, WeightWarningsAtEachThresholdOnce) {
    CSession& s = g_session;
    // The limit comes first because the percentage needs it. Both values arrive in tenths: 10000
    // is stored as 1000 and 4500 as 450, which makes 45 % and stays under the first threshold.
    Feed(&CGameMode::Zc_PlayerValue, tol::tools::StatusValuePacket(0xb0, 25, 10000));  // limit 1000
    Feed(&CGameMode::Zc_PlayerValue, tol::tools::StatusValuePacket(0xb0, 24, 4500));   // 45 %
    EXPECT_TRUE(ChatTexts().empty());
    Feed(&CGameMode::Zc_PlayerValue, tol::tools::StatusValuePacket(0xb0, 24, 9500));  // 95 %
    // The step from 45 % to 95 % passes both thresholds in one packet, so both lines come, the
    // lower first. The next packet, 96 %, passes none and adds no line.
    EXPECT_EQ(ChatTexts(), (std::vector<std::string>{"heavy 50", "heavy 90"}));
    EXPECT_EQ(s.m_weight, 950);
    Feed(&CGameMode::Zc_PlayerValue, tol::tools::StatusValuePacket(0xb0, 24, 9600));
    EXPECT_EQ(ChatTexts().size(), 2u);

    // A smaller limit raises the percentage but never warns.
    g_windowMgr.m_pendingChat.clear();
    // The weight is 960 by now and the limit falls to 970, which is about 99 %.
    Feed(&CGameMode::Zc_PlayerValue, tol::tools::StatusValuePacket(0xb0, 25, 9700));
    EXPECT_TRUE(ChatTexts().empty());
    // A larger one brings the falling lines.
    Feed(&CGameMode::Zc_PlayerValue, tol::tools::StatusValuePacket(0xb0, 25, 40000));
    // 960 of 4000 is 24 %, below both thresholds, so one packet brings both lines.
    EXPECT_EQ(ChatTexts(), (std::vector<std::string>{"light 50", "light 90"}));
}

// No limit is sent beforehand. The weight is still stored, 9500 as 950, but without a limit to
// divide by there is no percentage to warn of.
TEST_F(ItemPacketTest, WeightWithoutALimitWarnsOfNothing) {
    Feed(&CGameMode::Zc_PlayerValue, tol::tools::StatusValuePacket(0xb0, 24, 9500));
    EXPECT_EQ(g_session.m_weight, 950);
    EXPECT_TRUE(ChatTexts().empty());
}

// The negative value comes first so that the 0 after it is a return to normal, which has a line of
// its own.
TEST_F(ItemPacketTest, MannerBelowZeroShowsItsValue) {
    Feed(&CGameMode::Zc_PlayerValue, tol::tools::StatusValuePacket(0xb0, 4, -5));
    Feed(&CGameMode::Zc_PlayerValue, tol::tools::StatusValuePacket(0xb0, 4, 0));
    EXPECT_EQ(ChatTexts(), (std::vector<std::string>{"manner -5", "manner cleared"}));
    EXPECT_EQ(g_session.m_manner, 0);
}

TEST_F(ItemPacketTest, LevelUpStoresTheLevelAndOpensItsNotice) {
    // Variable 11 is stored as it comes, 42 for 42, unlike the weights, which are divided by ten.
    Feed(&CGameMode::Zc_PlayerValue, tol::tools::StatusValuePacket(0xb0, 11, 42));
    EXPECT_EQ(g_session.m_baseLevel, 42);
    EXPECT_EQ(windows.made[WID_NOTIFYLEVELUPWND].size(), 1u);
}

TEST_F(ItemPacketTest, StatRaiseAnswerClearsThePendingFlagEvenWhenRefused) {
    mode.m_waitStatusAnswer = 1;
    // After the packet id come the stat number 13, the result 0 for a refusal, and the value 77.
    // The value must not reach the first stat, but the wait must end all the same, since no second
    // answer follows.
    const std::vector<uint8_t> refused = {0xbc, 0x00, 13, 0, 0, 77};
    Feed(&CGameMode::Zc_StatRaised, refused);
    EXPECT_EQ(mode.m_waitStatusAnswer, 0);
    EXPECT_NE(g_session.m_stats[0], 77);
}

// The status list of the player and the chat lines of the status examples.
struct StatusStep {
    // Picks the packet's form and the handler together. The two have to agree, because the timed
    // packet carries the remaining time and the plain one doesn't.
    bool timed;
    int16_t status;
    bool start;
    uint32_t remaining;
};

struct StatusCase {
    const char* label;
    std::vector<StatusStep> steps;
    // In list order and with repeats, so a status recorded twice would show up as its id twice.
    std::vector<int32_t> records;  // status ids left in the list
    std::vector<std::string> lines;
};
void PrintTo(const StatusCase& c, std::ostream* out) { *out << c.label; }

class StatusIconTest : public ItemPacketTest, public testing::WithParamInterface<StatusCase> {};

TEST_P(StatusIconTest, RecordsAndLines) {
    const StatusCase& c = GetParam();
    for (const StatusStep& step : c.steps) {
        const auto packet = tol::tools::StatusIconPacket(step.timed, step.status, 2000001, step.start, step.remaining);
        Feed(step.timed ? &CGameMode::Zc_StatusIconTimed : &CGameMode::Zc_StatusIcon, packet);
    }
    std::vector<int32_t> ids;
    for (const StatusEffectRecord& r : g_windowMgr.m_statusEffectList) ids.push_back(r.stateId);
    EXPECT_EQ(ids, c.records);
    EXPECT_EQ(ChatTexts(), c.lines);
}

// A repeated start writes its line again without a second record. The end of status 40 is expected
// as "off 12", so the number in a line need not be the status id. Status 46 touches neither list
// nor chat; its delay is checked in the next test.
INSTANTIATE_TEST_SUITE_P(
    Examples, StatusIconTest,
    testing::Values(
        StatusCase{
            "RepeatedStartKeepsOneRecord", {{false, 12, true, 0}, {false, 12, true, 0}}, {12}, {"on 12", "on 12"}},
        StatusCase{"Status40StacksAndOneEndRemovesAll",
                   {{false, 40, true, 0}, {false, 40, true, 0}, {false, 40, false, 0}},
                   {},
                   {"on 40", "on 40", "off 12"}},
        StatusCase{
            "TimedStartOf40Replaces", {{true, 40, true, 5000}, {true, 40, true, 5000}}, {40}, {"on 40", "on 40"}},
        StatusCase{"Status46SetsASkillDelayOnly", {{true, 46, true, 3000}}, {}, {}},
        StatusCase{"UnknownStatusIsListedSilently", {{false, 358, true, 0}}, {358}, {}}),
    tol::test::NameFromLabel(&StatusCase::label));

TEST_F(ItemPacketTest, TimedStatusWithoutTimeToShowNeverEnds) {
    Feed(&CGameMode::Zc_StatusIconTimed, tol::tools::StatusIconPacket(true, 12, 2000001, true, 9999));
    ASSERT_EQ(g_windowMgr.m_statusEffectList.size(), 1u);
    // Status 12 gets this fixed end instead of one worked out from the 9999 it was sent with.
    EXPECT_EQ(g_windowMgr.m_statusEffectList[0].endTime, 999999);
    Feed(&CGameMode::Zc_StatusIconTimed, tol::tools::StatusIconPacket(true, 46, 2000001, true, 3000));
    // The sum is exact only while the clock stands still between the handler's reading and this
    // one.
    EXPECT_EQ(g_skillDelayMap[577], tol::os::timeGetTime() + 3000);
}

TEST_F(ItemPacketTest, PartyMembersGetLinesOnlyWhileOnline) {
    PartyMemberInfo online;
    online.m_aid = 300;
    online.m_name = "Ann";
    // A copy with the same name, so only the account id and the state tell the two apart. State 1
    // is offline, and account 302 below belongs to no member at all.
    PartyMemberInfo offline = online;
    offline.m_aid = 301;
    offline.m_state = 1;
    g_session.m_partyMemberList = {online, offline};
    Feed(&CGameMode::Zc_StatusIcon, tol::tools::StatusIconPacket(false, 12, 300, true));
    Feed(&CGameMode::Zc_StatusIcon, tol::tools::StatusIconPacket(false, 12, 301, true));
    Feed(&CGameMode::Zc_StatusIcon, tol::tools::StatusIconPacket(false, 12, 302, true));
    // The name gets a space in front and 's behind, and the text "on 12" is joined on directly.
    // The effect list stays empty because it holds the player's own statuses.
    EXPECT_EQ(ChatTexts(), (std::vector<std::string>{" Ann'son 12"}));
    EXPECT_TRUE(g_windowMgr.m_statusEffectList.empty());
}

// The auction's answer "cleared" empties the item the open auction window offers.
TEST_F(ItemPacketTest, AnAuctionItemClearedEmptiesTheOpenAuctionWindowsOffer) {
    tol::test::ProbeClasses auction{{WID_AUCTIONWND}};
    UIWindow* wnd = g_windowMgr.MakeWindow(WID_AUCTIONWND);
    ASSERT_NE(wnd, nullptr);
    // The guard is made before the seam is replaced. The new function holds a reference to a local
    // vector and would dangle if it outlived the test.
    tol::test::RestoreGuard restore(GetUIWindowSeam().clearAuctionAddItem);
    std::vector<UIWindow*> cleared;
    GetUIWindowSeam().clearAuctionAddItem = [&cleared](UIWindow* w) { cleared.push_back(w); };
    Feed(&CGameMode::OnAuctionItemResult, tol::ByteWriter().u16(0x0256).i16(7).u8(1).data());
    EXPECT_EQ(cleared, std::vector<UIWindow*>{wnd});
    g_windowMgr.DeleteWindow(WID_AUCTIONWND);
}

}  // namespace
