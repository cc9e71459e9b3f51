// The session's clock, text checks, look-alike names, colours, screen scaling, small
// lookups, and the equipment, trade and short-cut slots.
#include "tests/session/session_fixture.h"

#include "platform/os/clock.h"
#include "session/text_utils.h"

#include <climits>
#include <cstring>
#include <string>

namespace {

// Exercises the session's small services one by one, by setting fields or calling setters on a
// fresh CSession and reading the result back. Clock tests run on a fake clock, which TearDown
// removes before the base class destroys the session and restores the globals. The slot tests are
// sequences: their later checks build on what earlier calls left in the equipment, trade or
// short-cut slots, so their steps cannot be reordered freely.
class ServicesTest : public tol::test::SessionTest {
protected:
    // The fake clock is not among the things the base fixture restores, so it is cleared here. The
    // base call must stay, as it frees the session and puts the globals back.
    void TearDown() override {
        tol::os::ClearFakeClock();
        SessionTest::TearDown();
    }
};

TEST_F(ServicesTest, ServerClockIgnoresLateSamplesUntilTheFourth) {
    tol::os::SetFakeClock(100000);
    session->SetServerTime(5000);
    // The base is the clock minus the server time, 100000 - 5000 = 95000. Reading it back takes
    // off a further 72 ms.
    EXPECT_EQ(session->GetServerTime(), 5000u - 72u);
    const uint32_t base = session->m_serverTimeBase;
    tol::os::SetFakeClock(101000);  // the estimate says 6000
    for (int i = 0; i < 3; ++i) {
        session->SyncServerTime(5800);  // 200 ms late
        EXPECT_EQ(session->m_serverTimeBase, base);
    }
    // The fourth late sample in a row moves the base, but by 144 ms and not by the whole 200, and
    // the count starts again from 0.
    session->SyncServerTime(5800);
    EXPECT_EQ(session->m_serverTimeBase, base + 144);
    EXPECT_EQ(session->m_serverTimeDrift, 0);

    // The base is now 95144, so the estimate is 101000 - 95144 = 5856 and a sample of 5800 is just
    // 56 ms behind, inside the 144 ms limit.
    session->SyncServerTime(5800);
    session->SyncServerTime(5800);
    session->SyncServerTime(7000);  // ahead of the estimate: the base follows at once
    EXPECT_EQ(session->m_serverTimeBase, 101000u - 7000u);
    EXPECT_EQ(session->m_serverTimeDrift, 0);
    session->SyncServerTime(6990);  // within 144 ms: nothing, the count stays 0
    EXPECT_EQ(session->m_serverTimeDrift, 0);
}

TEST_F(ServicesTest, TextChecks) {
    // The text must be a writable array, since the check edits it: commas are taken out and as
    // many blanks are added at the end, which keeps the length.
    char price[] = "1,000";
    EXPECT_TRUE(CSession::IsNumericText(price));
    EXPECT_STREQ(price, "1000 ");
    char many[] = "1,234,567";
    EXPECT_TRUE(CSession::IsNumericText(many));
    EXPECT_STREQ(many, "1234567  ");
    char bad[] = "12a";
    EXPECT_FALSE(CSession::IsNumericText(bad));
    // An empty text counts as having an edge blank, so one test refuses both kinds of name.
    EXPECT_TRUE(CSession::HasEdgeBlank(""));
    EXPECT_FALSE(CSession::HasEdgeBlank("ab"));
    EXPECT_TRUE(CSession::HasEdgeBlank("ab "));
    EXPECT_TRUE(CSession::HasEdgeBlank(" ab"));
    EXPECT_TRUE(CSession::IsAsciiText("plain"));
    EXPECT_FALSE(CSession::IsAsciiText("\260\241"));
    EXPECT_TRUE(CSession::IsNotDashHO('x'));
    // The small letter is caught as well, although the name spells the letters as capitals.
    EXPECT_FALSE(CSession::IsNotDashHO('h'));
}

TEST_F(ServicesTest, LookalikeNames) {
    // The result reads the other way round from the name: 0 means the names look alike, 1 means
    // they differ. The order of the arguments matters too, as the extra leading characters are
    // tried on the first name. For "abcdef" against "abdefg", skipping the "c" lines the rest up
    // again.
    struct Case {
        const char* a;
        const char* b;
        int result;
    } cases[] = {
        {"Ilona", "lIona", 0},    // capital I and small L look alike
        {"abcdef", "abcxyz", 1},  // three mismatches, then the one-skip test fails
        {"xabc", "abc", 0},       // one extra leading character
        {"xyabc", "abc", 0},      // two extra leading characters
        {"abcdefgh", "abc", 1},   // more than four longer
        {"abcde", "abXde", 0},    // one mismatch
        {"abcdef", "abXYef", 0},  // two mismatches
        {"abcdef", "abdefg", 0},  // one character skipped
        {"abc", "abcxyz", 1},     // B longer by three
    };
    for (const Case& c : cases) EXPECT_EQ(CSession::IsLookalikeName(c.a, c.b), c.result) << c.a << " / " << c.b;
    // Names are cut to 23 bytes before they are compared.
    const std::string a = std::string(23, 'a') + "XYZW", b = std::string(23, 'a') + "QRST";
    // The names differ from byte 24 on, so after the cut both are 23 times "a" and count as alike.
    EXPECT_EQ(CSession::IsLookalikeName(a.c_str(), b.c_str()), 0);

    PartyMemberInfo f;
    f.m_name = "Ilona";
    session->m_friendList.push_back(f);
    // IsFriendName compares by look and IsFriend letter by letter, so the first must not be used
    // to identify a friend.
    EXPECT_TRUE(session->IsFriendName("lIona"));
    EXPECT_FALSE(session->IsFriend("lIona"));
    EXPECT_TRUE(session->IsFriend("Ilona"));
}

TEST_F(ServicesTest, ColoursAndScreenScaling) {
    // Index 15 is the last one with an entry, and it repeats the colour of index 3. Indices on
    // either side of 0 to 15 get the default dark grey.
    EXPECT_EQ(CSession::GetListColor(15), CSession::GetListColor(3));
    EXPECT_EQ(CSession::GetListColor(16), 0xFF323232u);
    EXPECT_EQ(CSession::GetListColor(-1), 0xFF323232u);
    EXPECT_EQ(CSession::GetListColor(0), 0xFF0A3278u);

    ITEM_INFO item;
    // A new item is not identified and shows grey. Identifying it turns it white, and a bind state
    // of 2 then takes precedence over that with yellow.
    EXPECT_EQ(session->GetItemNameColor(item), 0xFFAAAAAAu);
    item.m_isIdentified = 1;
    EXPECT_EQ(session->GetItemNameColor(item), 0xFFFFFFFFu);
    item.m_bindState = 2;
    EXPECT_EQ(session->GetItemNameColor(item), 0xFFFFFF00u);

    CRenderer renderer;
    renderer.SetSize(1024, 768);
    g_renderer = &renderer;
    // The layout is made for 1280 x 1024. Across, the factor is 1024 / 1280 = 0.8; down, 17 rows
    // are set aside first, so the factor is (768 - 17) / 1024 and 17 is added afterwards.
    int32_t rect[4] = {100, 100, 1280, 1024};
    CSession::ScaleRectToScreen(rect);
    EXPECT_EQ(rect[0], 80);  // 100 x 0.8
    EXPECT_EQ(rect[1], 90);  // 100 x 751 / 1024 = 73.3, + 17
    EXPECT_EQ(rect[2], 1024);
    EXPECT_EQ(rect[3], 768);  // 751 + 17
    // A null rectangle is accepted and ignored.
    CSession::ScaleRectToScreen(nullptr);
    // The renderer is a local object, so the global pointer must let go of it before the test
    // returns; the fixture restores the pointer later than that.
    g_renderer = nullptr;
}

TEST_F(ServicesTest, SmallLookups) {
    // -1 stands for an actor without a stored value.
    EXPECT_EQ(session->GetActorTimeValue(5), -1);
    session->SetActorTimeValue(5, 10);
    session->SetActorTimeValue(6, 11);
    // Setting an actor again replaces its value, so the list holds two entries after three calls.
    session->SetActorTimeValue(5, 12);
    EXPECT_EQ(session->GetActorTimeValue(5), 12);
    EXPECT_EQ(session->m_actorTimeValues.size(), 2u);

    PartyMemberInfo p;
    p.m_aid = 9;
    // The second argument of IsPartyMember makes the state count: with true, a member whose state
    // is 1 is not accepted.
    p.m_state = 1;
    session->m_partyMemberList.push_back(p);
    EXPECT_TRUE(session->IsPartyMember(9, false));
    EXPECT_FALSE(session->IsPartyMember(9, true));
    EXPECT_FALSE(session->IsPartyMember(8, false));

    // The entry goes straight into the window manager's list, which the fixture restores
    // afterwards.
    g_windowMgr.m_statusEffectList.push_back({107, 999999, 0});
    EXPECT_TRUE(session->HasState107());
    EXPECT_FALSE(session->HasState29());
    EXPECT_TRUE(session->HasState(107));

    EXPECT_EQ(SessionOptions::CountHiddenHotKeys(1, 36), 1);
    // The result is a running total and not a flag: in group 1 it grows from 1 to 2 between keys
    // 36 and 37.
    EXPECT_EQ(SessionOptions::CountHiddenHotKeys(1, 37), 2);
    EXPECT_EQ(SessionOptions::CountHiddenHotKeys(0, 80), 0);
    EXPECT_TRUE(CSession::IsHiddenHotKey(1, 36));

    // The stored 3 comes out as 1, so the active option is reduced to on or off and is not a copy
    // of the chosen field.
    session->m_activeOptionFirst = 3;
    session->m_activeOptionSecond = 0;
    session->SelectActiveOption(true);
    EXPECT_EQ(session->m_activeOption, 1);
    session->SelectActiveOption(false);
    EXPECT_EQ(session->m_activeOption, 0);

    // Without a world no actor is found to count bans for.
    EXPECT_EQ(session->CountChatBanRecords(5), -1);
    ChatBanRecord r;
    std::strcpy(r.name, "Bad");
    std::strcpy(r.server, "One");
    session->m_chatBanRecords.push_back(r);
    // The vector holds its own copy of the first record, so the same variable can be changed and
    // added again. The two differ in the server alone, and just the one of the current server is
    // counted.
    std::strcpy(r.server, "Two");
    session->m_chatBanRecords.push_back(r);
    session->m_serverName = "One";
    EXPECT_EQ(session->CountChatBanRecordsByName("Bad"), 1);

    // The two settings are opposites, so taking the wrong one for either argument would show.
    session->m_monsterSnapOn_NoSkill = 1;
    session->m_monsterSnapOn_Skill = 0;
    session->UpdateMonsterSnap(1);
    EXPECT_EQ(session->m_monsterSnapOn, 0);
    session->UpdateMonsterSnap(0);
    EXPECT_EQ(session->m_monsterSnapOn, 1);
}

TEST_F(ServicesTest, PurchaseTotalsDoNotWrap) {
    ITEM_INFO a;
    // 2000000000 + 1000000000 is above INT32_MAX (2147483647); the total stops there instead of
    // turning negative.
    a.m_realPrice = 2000000000;
    a.m_num = 1;
    ITEM_INFO b = a;
    b.m_realPrice = 1000000000;
    session->m_purchaseList = {a, b};
    EXPECT_EQ(session->GetPurchaseTotal(), INT32_MAX);
    // Here the product of a single line overflows, so price and amount must be widened before they
    // are multiplied. Widening the sum alone would be too late.
    ITEM_INFO many;
    many.m_realPrice = 70000;
    many.m_num = 40000;  // 2.8e9 in one line
    session->m_vendorPurchaseList = {many};
    EXPECT_EQ(session->GetVendorPurchaseTotal(), INT32_MAX);
    ITEM_INFO small;
    small.m_realPrice = 50;
    small.m_num = 3;
    session->m_vendorPurchaseList = {small, small};
    EXPECT_EQ(session->GetVendorPurchaseTotal(), 300);
    session->m_purchaseList.clear();
    EXPECT_EQ(session->GetPurchaseTotal(), 0);
}

TEST_F(ServicesTest, UnderscoreToBlankNeverTouchesATrailByte) {
    // The byte after a lead byte is that character's second byte, whatever its value.
    const char source[] = "a_b\201_c_";
    // One byte replaces one byte, so a target as large as the source is enough.
    char target[sizeof source];
    UnderscoreToBlank(source, target);
    EXPECT_STREQ(target, "a b\201_c ");
    // Source and target may be the same buffer.
    char inPlace[] = "x_y";
    UnderscoreToBlank(inPlace, inPlace);
    EXPECT_STREQ(inPlace, "x y");
    EXPECT_EQ(UnderscoreToBlank(std::string("p_q")), "p q");
}

// Builds an identified item. The wear argument is a location mask and not a slot number, and the
// numeric id is stored as text, so 501 becomes "501".
ITEM_INFO Item(int index, int id, int wear, int num = 1) {
    ITEM_INFO item;
    item.m_itemIndex = index;
    item.SetItemName(id);
    item.m_wearState = wear;
    item.m_num = num;
    item.m_isIdentified = 1;
    return item;
}

TEST_F(ServicesTest, EquipmentSlots) {
    int out[3];
    // A mask is turned into at most three slots, and unused places hold -1. 769 is 0x301, bits 0,
    // 8 and 9, which are the slots themselves. 7168 is bits 10 to 12, which share slots 0, 8 and
    // 9; 1024 alone is slot 8. 0x3FF has ten bits set, but the first three fill the output.
    struct Case {
        int mask;
        int a, b, c;
    } cases[] = {{769, 0, 8, 9},  {7168, 0, 8, 9},  {0x8000, 15, -1, -1},
                 {0, -1, -1, -1}, {0x3FF, 0, 1, 2}, {1024, 8, -1, -1}};
    for (const Case& c : cases) {
        CSession::GetEquipSlotsByLocation(c.mask, out);
        EXPECT_EQ((std::array<int, 3>{out[0], out[1], out[2]}), (std::array<int, 3>{c.a, c.b, c.c})) << c.mask;
    }

    // One item on three places: the same index lands in slots 0, 8 and 9. The worn copy has an
    // amount of 1 instead of 5, and its bind state loses the upper bits, 0x10002 becoming 2.
    ITEM_INFO hat = Item(7, 2220, 769, 5);
    hat.m_bindState = 0x10002;
    hat.m_displayName = "cached";
    EXPECT_TRUE(session->EquipItem(hat));
    for (int s : {0, 8, 9}) {
        const ITEM_INFO worn = session->GetEquipSlotItem(s);
        EXPECT_EQ(worn.m_itemIndex, 7);
        EXPECT_EQ(worn.m_num, 1);
        EXPECT_EQ(worn.m_bindState, 2);
    }
    EXPECT_EQ(session->GetEquipSlotItem(1).m_itemIndex, 0);
    EXPECT_EQ(session->GetEquipSlotItem(10).m_itemIndex, 0);
    EXPECT_TRUE(session->IsEquippedIndex(7));
    // Empty slots carry index 0, so 0 must be refused explicitly or it would match each of them.
    EXPECT_FALSE(session->IsEquippedIndex(0));

    // SetArrowIndex is given an index and nothing else, so the item has to be in the inventory
    // first. Slot 15 then shows the whole stack of 100, unlike worn gear, which counts as 1.
    session->m_inventoryList.push_back(Item(30, 1750, 0, 100));
    session->SetArrowIndex(30);
    EXPECT_TRUE(session->IsEquippedIndex(30));
    EXPECT_EQ(session->GetEquipSlotItem(15).m_num, 100);
    // Index 0 takes the arrows off.
    session->SetArrowIndex(0);
    EXPECT_EQ(session->GetEquipSlotItem(15).m_itemIndex, 0);

    session->ClearEquipment();
    EXPECT_FALSE(session->IsEquippedIndex(7));

    // Extra places: taking one off gives the item back to the inventory.
    session->PutExtraEquipSlot(Item(40, 19500, 1024));
    EXPECT_EQ(session->GetExtraEquipSlotItem(8).m_itemIndex, 40);
    // A slot number outside the range gives an empty item.
    EXPECT_EQ(session->GetExtraEquipSlotItem(-1).m_itemIndex, 0);
    // Taking off goes by the location mask 1024, while reading goes by slot 8. The returned item
    // has its wear state cleared, so it no longer counts as worn.
    EXPECT_TRUE(session->UnequipExtraItem(1024));
    EXPECT_EQ(session->GetExtraEquipSlotItem(8).m_itemIndex, 0);
    const ITEM_INFO back = session->GetInventoryItem(40);
    EXPECT_EQ(back.m_num, 1);
    EXPECT_EQ(back.m_wearState, 0);

    // Mask 2 is bit 1 and so slot 1.
    session->SetOtherEquipItem(Item(3, 1101, 2));
    EXPECT_EQ(session->GetOtherEquipSlotItem(1).m_itemIndex, 3);
    EXPECT_EQ(session->GetOtherEquipSlotItem(15).m_itemIndex, 0);
    session->ClearOtherEquipSlots();
    EXPECT_EQ(session->GetOtherEquipSlotItem(1).m_itemIndex, 0);
}

TEST_F(ServicesTest, TradeSlots) {
    session->AddDealItem(Item(5, 501, 0, 3));
    // Adding the same index again stacks: 3 + 2 = 5 in one slot, so the count below is 2 after
    // three calls.
    session->AddDealItem(Item(5, 501, 0, 2));
    session->AddDealItem(Item(6, 502, 0, 1));
    EXPECT_EQ(session->GetDealItemCount(), 2);
    EXPECT_EQ(session->GetDealItem(0).m_num, 5);
    EXPECT_TRUE(session->IsInDeal(6));
    // This call replaces the amount instead of adding to it: 5 becomes 1.
    session->SetDealItemAmount(Item(5, 501, 0, 1));
    EXPECT_EQ(session->GetDealItem(0).m_num, 1);
    // Two slots are taken already, so twelve more items do not fit; the last one, index 111, is
    // turned away.
    for (int i = 0; i < 12; ++i) session->AddDealItem(Item(100 + i, 501, 0, 1));
    EXPECT_TRUE(session->IsDealFull());
    EXPECT_FALSE(session->IsInDeal(111));
    session->SetDealZeny(900);
    // Clearing the items also takes back the money offered.
    session->ClearDealItems();
    EXPECT_EQ(session->m_dealZeny, 0);
    EXPECT_EQ(session->GetDealItemCount(), 0);
    EXPECT_EQ(session->m_dealItems[0].m_itemName, "501");  // the names stay, the slots are free
    // A cleared or missing slot reads as an item with index 0, so callers need no separate range
    // check for it.
    EXPECT_EQ(session->GetDealItem(10).m_itemIndex, 0);

    session->AddOtherDealItem(Item(5, 501, 0, 3));
    session->AddOtherDealItem(Item(5, 501, 0, 3));  // no stacking
    EXPECT_EQ(session->GetOtherDealItemCount(), 2);
    // Two entries share index 5 now; the amount goes to the first of them, 3 + 4 = 7.
    session->StackOtherDealItem(Item(5, 501, 0, 4));
    EXPECT_EQ(session->GetOtherDealItem(0).m_num, 7);
}

TEST_F(ServicesTest, ShortcutSlots) {
    // Slot numbers count through the pages, and the current page decides where a duplicate is
    // looked for. It therefore has to be set before a name is stored.
    session->m_shortcutPage = 1;
    session->SetShortcutName("#SM_BASH", 9);
    session->SetShortcutName("#SM_BASH", 10);  // moved within the page: the old slot empties
    EXPECT_EQ(session->GetShortcutName(9), kEmptyShortcutName);
    EXPECT_EQ(session->GetShortcutName(10), "#SM_BASH");
    session->m_shortcutPage = 0;
    session->SetShortcutName("#SM_BASH", 2);  // the same item on another page stays
    EXPECT_EQ(session->GetShortcutName(10), "#SM_BASH");
    EXPECT_EQ(session->GetShortcutName(2), "#SM_BASH");
    session->m_shortcutPage = 1;
    session->SetShortcutName("", 11);
    EXPECT_EQ(session->GetShortcutName(11), kEmptyShortcutName);
    session->SetShortcutName("x", 36);  // out of range: ignored
    // Reading past the end gives the empty name, just as an unused slot does.
    EXPECT_EQ(session->GetShortcutName(36), kEmptyShortcutName);

    // This setter compares name and level together: slot 10 has the same name without level 5, so
    // it is not taken for a duplicate.
    session->SetShortcutSlot("#SM_BASH", 5, 12);
    EXPECT_EQ(session->GetShortcutName(10), "#SM_BASH");  // another level stays
    EXPECT_EQ(session->GetShortcutSkillLevel(12), 5);
    // Name and level both match slot 12 on the same page, so the entry moves and slot 12 loses its
    // level along with its name.
    session->SetShortcutSlot("#SM_BASH", 5, 13);
    EXPECT_EQ(session->GetShortcutName(12), kEmptyShortcutName);
    EXPECT_EQ(session->GetShortcutSkillLevel(12), 0);
    // The reset is not a full wipe: slot 2 empties, while slot 13 on the current page keeps its
    // name.
    session->ResetShortcutNames();
    EXPECT_EQ(session->GetShortcutName(2), kEmptyShortcutName);
    EXPECT_EQ(session->GetShortcutName(13), "#SM_BASH");

    session->SetShortcutBarSlot(1, 501, 3, 9);
    // The bar moves an equal entry as the named slots do: slot 9 becomes a default ShortcutSlot.
    session->SetShortcutBarSlot(1, 501, 3, 12);
    EXPECT_EQ(session->m_shortcutBar[9], ShortcutSlot{});
    EXPECT_EQ(session->m_shortcutBar[12], (ShortcutSlot{1, 501, 3}));
    session->SetShortcutBarSlot(1, 0, 3, 12);  // id 0 empties the slot
    EXPECT_EQ(session->m_shortcutBar[12], ShortcutSlot{});
    session->SetShortcutBarSlot(1, 501, 3, 40);  // out of range: ignored
    session->SetExtraShortcutSlot(2, 77, 1, 0);
    // The extra slots follow the same rule, so storing the entry in slot 1 empties slot 0.
    session->SetExtraShortcutSlot(2, 77, 1, 1);
    EXPECT_EQ(session->m_extraShortcutSlots[0], ShortcutSlot{});
    EXPECT_EQ(session->m_extraShortcutSlots[1], (ShortcutSlot{2, 77, 1}));
}

}  // namespace
