// The full display names of items, their pieces, colours and the bound on the buffer.
#include "tests/session/session_fixture.h"

#include "tools/session_tables.h"

#include <string>

namespace {

using tol::tools::WriteTokenTable;

// The character id is put together from two slots, slot 2 as the low word and slot 3 as the high
// word: slots 1 and 2 give (2 << 16) + 1. Another id has no name, which is the unknown maker case.
std::string Smith(int32_t charId) { return charId == (2 << 16) + 1 ? "Smith" : ""; }

class ItemNameTest : public tol::test::SessionTest {
protected:
    void SetUp() override {
        // The base fixture is set up first, because the folder and session used below come from
        // it.
        SessionTest::SetUp();
        g_serviceType = ServiceType::Korea;  // the built-in message texts
        LoadMsgStrings();
        WriteData("item.txt", tol::tools::WriteItemScript({
                                  {501, "Red_Potion", {}, true, {}, {}},
                                  {1201, "Knife", {"sharp"}, false, "Dagger", {"?"}},
                                  {1202, "Blade", {}, true, {}, {}},
                                  {9001, "Egg", {}, true, {}, {}},
                              }));
        // 501 has no row and so no slots. The 9 of 1203 is more than an item can hold and serves
        // the last test.
        WriteData("itemSlotCountTable.txt", WriteTokenTable({{"1201", "3"}, {"1202", "2"}, {"1203", "9"}}));
        WriteData("CardItemNameTable.txt", WriteTokenTable({{"4001", "4002", "4003"}}));
        WriteData("CardPrefixNameTable.txt", WriteTokenTable({{"4001", "Lucky"}, {"4002", "Power"}}));
        WriteData("CardPostfixNameTable.txt", WriteTokenTable({{"4002"}}));
        // The load reads the files written above, so it has to come after them.
        LoadItemTables();
        GetSessionGameSeam().getCharName = Smith;
    }

    static ITEM_INFO Item(int id, int type, int refine, int s0 = 0, int s1 = 0, int s2 = 0, int s3 = 0) {
        ITEM_INFO item;
        item.SetItemName(id);
        item.m_itemType = type;
        // An unidentified item shows its other name without refinement, slots or cards, so
        // identified is the default here.
        item.m_isIdentified = 1;
        item.m_refiningLevel = refine;
        item.m_slot[0] = s0;
        item.m_slot[1] = s1;
        item.m_slot[2] = s2;
        item.m_slot[3] = s3;
        return item;
    }
};

TEST_F(ItemNameTest, GoldenNames) {
    // The expected words are taken from the loaded messages by number, so the cases test their
    // order and not their wording.
    const std::string twice = MsgStr(446);
    const std::string strong = MsgStr(460), fire = MsgStr(451), of = MsgStr(450);
    // The second slot of a made weapon packs two values: strength 10 in the high byte, element 3
    // in the low byte.
    const int madeSlot1 = (10 << 8) | 3;
    ITEM_INFO unidentified = Item(1201, 4, 7, 4001);
    unidentified.m_isIdentified = 0;
    struct Case {
        const char* label;
        ITEM_INFO item;
        int service;
        std::string name;
    } cases[] = {
        {"unidentified", unidentified, 0, "Dagger"},
        {"refined weapon with slots", Item(1201, 4, 7), 0, "+7 Knife [3]"},
        {"two equal prefix cards", Item(1201, 5, 0, 4001, 4001), 0, twice + " Lucky Knife [3]"},
        {"a postfix card", Item(1201, 4, 0, 0, 0, 4002), 0, "Knife Power [3]"},
        {"two postfix cards", Item(1201, 4, 2, 4002, 4002), 0, "+2 Knife Power " + twice + " [3]"},
        {"both words", Item(1201, 4, 0, 4001, 4002), 0, "Lucky Knife Power [3]"},
        {"made weapon", Item(1201, 4, 0, 255, madeSlot1, 1, 2), 0, strong + "Smith" + fire + "Knife"},
        {"made weapon, service 12", Item(1201, 4, 0, 255, madeSlot1, 1, 2), 12, "Knife" + fire + strong + "Smith"},
        {"made weapon, service 14", Item(1201, 4, 0, 255, madeSlot1, 1, 2), 14, strong + "Knife" + fire + "Smith"},
        // 4001 in the second slot is maker data: strength 15, no element.
        {"made weapon never shows cards", Item(1201, 4, 0, 255, 4001, 1, 2), 0,
         std::string(MsgStr(461)) + "SmithKnife"},
        {"made potion", Item(501, 0, 0, 254, 0, 1, 2), 0, "Smith" + of + "Red Potion"},
        {"made potion, service 12", Item(501, 0, 0, 254, 0, 1, 2), 12, "Red Potion" + of + "Smith"},
        {"refined made item", Item(1201, 4, 3, 254, 0, 1, 2), 0, "+3 Smith" + of + "Knife"},
        {"beloved", Item(501, 0, 0, 0, 0, 0, 1), 0, std::string(MsgStr(756)) + "Red Potion"},
        {"plain item ignores refine", Item(501, 0, 5), 0, "Red Potion"},
        {"unknown item", Item(99999, 4, 0), 0, "Unknown Item"},
        {"unknown maker", Item(1201, 4, 0, 255, 0, 9, 9), 0, of + "Knife"},
    };
    for (Case& c : cases) {
        SCOPED_TRACE(c.label);
        // The messages and tables stay as loaded. Switching the service here changes the order of
        // the words alone.
        g_serviceType = static_cast<ServiceType>(c.service);
        EXPECT_EQ(c.item.GetFullName(), c.name);
        // The overload that fills a buffer must give the same text as the one that returns a
        // string.
        char buffer[128];
        EXPECT_EQ(std::string(c.item.GetFullName(buffer, sizeof buffer)), c.name);
    }
}

TEST_F(ItemNameTest, NameColoursAndCards) {
    // A card counts by its place, not by the total: slot 0 is within the 2 slots of 1202, slots 2
    // and 3 are not. That makes two, though three cards are set.
    EXPECT_EQ(Item(1202, 4, 0, 4001, 0, 4001, 4003).GetNameColor(), 0x00BFFFu);  // two cards beyond 2 slots
    EXPECT_EQ(Item(1202, 4, 0, 4001).GetNameColor(), 0u);
    EXPECT_EQ(Item(1202, 4, 0, 0, 0, 0, 0).GetNameColor(), 0u);
    // 501 has no slots at all, so all four cards lie beyond them.
    EXPECT_EQ(Item(501, 0, 0, 4001, 4001, 4001, 4001).GetNameColor(), kItemNameColors[4]);
    EXPECT_FALSE(Item(9001, 4, 0, 0, 4001).HasCard());  // the special range tests slot 0 only
    EXPECT_TRUE(Item(9001, 4, 0, 4001).HasCard());
    EXPECT_TRUE(Item(1201, 4, 0, 0, 0, 0, 4003).HasCard());
    EXPECT_FALSE(Item(501, 0, 0, 0, 4003).HasCard());
    // 255 in slot 0 marks a made weapon, so the 4001 beside it is maker data and no card.
    EXPECT_FALSE(Item(1201, 4, 0, 255, 4001).HasCard());
    EXPECT_EQ(session->GetItemNameColor(Item(1202, 4, 0, 4001, 0, 4001, 4003)), 0x00BFFFu);
}

TEST_F(ItemNameTest, PiecesAndTheBoundOfTheBuffer) {
    char piece[64];
    // The return value is the number of characters written without the closing zero, so 0 means
    // the piece does not apply.
    EXPECT_EQ(Item(1201, 4, 0).PrintSlotCount(piece, sizeof piece), 4);
    EXPECT_STREQ(piece, " [3]");
    EXPECT_EQ(Item(501, 0, 0).PrintSlotCount(piece, sizeof piece), 0);
    // Strength 7 has no word of its own, and neither has element 5 below, so both pieces stay
    // empty.
    EXPECT_EQ(Item(1201, 4, 0, 255, 7 << 8).PrintStrengthPrefix(piece, sizeof piece), 0);
    EXPECT_EQ(Item(1201, 4, 0, 255, 5).PrintElementWord(piece, sizeof piece), 0);

    // A long name is cut where a character ends, never inside one.
    const ITEM_INFO made = Item(1201, 4, 0, 255, 10 << 8, 1, 2);
    char small[8];
    made.GetFullName(small, sizeof small);
    // 8 bytes leave 7 for text. The characters here take two bytes each, so three fit and the
    // seventh byte stays unused. With 2 bytes not even one fits.
    EXPECT_EQ(std::string(small), std::string(MsgStr(460)).substr(0, 6));
    char tiny[2];
    made.GetFullName(tiny, sizeof tiny);
    EXPECT_STREQ(tiny, "");

    ClearItemTables();
    EXPECT_EQ(Item(1201, 4, 0).GetFullName(), " ");  // before a load: a single blank
    ITEM_INFO hidden = Item(1201, 4, 0);
    hidden.m_isIdentified = 0;
    // With no unidentified name in the empty table, the result is empty and lacks the blank of the
    // identified name.
    EXPECT_EQ(hidden.GetFullName(), "");
}

TEST(ItemRecord, ReplacingInPlaceKeepsTheCachedFields) {
    ITEM_INFO entry;
    entry.m_displayName = "kept";
    entry.m_bindState = 2;
    entry.m_extraValue = 77;
    ITEM_INFO update;
    update.m_itemIndex = 3;
    update.m_num = 9;
    update.m_itemName = "501";
    update.m_displayName = "new";
    update.m_bindState = 1;
    update.m_extraValue = 5;
    update.m_extraWord = 6;
    // Assignment skips the display name, the bind state and the extra value, while the copy
    // constructor below takes them all. Swapping one for the other in code that updates a list
    // changes what the entry keeps.
    entry = update;
    EXPECT_EQ(entry.m_itemIndex, 3);
    EXPECT_EQ(entry.m_num, 9);
    EXPECT_EQ(entry.m_itemName, "501");
    EXPECT_EQ(entry.m_extraWord, 6);
    EXPECT_EQ(entry.m_displayName, "kept");
    EXPECT_EQ(entry.m_bindState, 2);
    EXPECT_EQ(entry.m_extraValue, 77);
    const ITEM_INFO copy(update);
    EXPECT_EQ(copy.m_displayName, "new");
    EXPECT_EQ(copy.m_bindState, 1);
    EXPECT_TRUE(update.IsIdIn501To599());
    update.SetItemName(996);
    EXPECT_TRUE(update.IsIdIn994To997());
    update.SetItemName(1000);
    EXPECT_TRUE(update.IsIdIn994To997Or1000());
    update.m_itemType = 20;
    // Type 20 counts as equipment here, although RemoveInventoryEquipItems leaves it in the
    // inventory. The two tests cannot stand in for each other.
    EXPECT_TRUE(update.IsEquipItem());
}

TEST_F(ItemNameTest, ASlotCountBeyondFourIsHeldAtTheFourSlotsAnItemHas) {
    // The table says 9, but m_slot is read up to index 3, so a larger count would lead loops over
    // the slots past its end.
    EXPECT_EQ(Item(1203, 4, 0).GetSlotCount(), 4);
    EXPECT_EQ(Item(1201, 4, 0).GetSlotCount(), 3);
}

}  // namespace
