// The item tables read from generated files: item scripts, split name tables, resource
// names, slots, parameters, cards, books, quests and metal-process lines.
#include "tests/session/session_fixture.h"

#include "tools/session_tables.h"

#include <string>
#include <vector>

namespace {

using tol::tools::ItemScriptRecord;
using tol::tools::WriteDescriptionTable;
using tol::tools::WriteItemScript;
using tol::tools::WriteTokenTable;

// A std::string must not be made from a null pointer. The marker also keeps a missing text apart
// from an empty one, a difference several tests rely on.
std::string Text(const char* t) { return t ? t : "<null>"; }

// The table holds pointers, so comparing them directly would compare addresses. As strings the
// lines are compared by content.
std::vector<std::string> Lines(const std::vector<const char*>& lines) {
    std::vector<std::string> out;
    for (const char* l : lines) out.push_back(Text(l));
    return out;
}

using V = std::vector<std::string>;

class ItemTablesTest : public tol::test::SessionTest {};

TEST_F(ItemTablesTest, ItemScriptsMergeCopyAndKeepTheirOrder) {
    WriteData("item.txt", WriteItemScript({
                              {501, "Red_Potion", {"heals", "a bit"}, true, {}, {}},
                              {1201, "Knife", {"sharp"}, false, "Dagger", {"unknown", "blade"}},
                              {700, "Empty", {}, false, "", {}},
                          }));
    // This script is read after item.txt and meets the existing entry 501. Its names replace the
    // old ones, but its description lines are added behind them.
    WriteData("eventItem.txt", WriteItemScript({{501, "Event_Potion", {"event line"}, false, "Bottle", {"?"}}}));
    LoadItemTables();

    const ItemTableEntry& potion = GetItemTableEntry(501);
    EXPECT_EQ(Text(potion.m_identifiedName), "Event Potion");  // the later file's name, underscores as blanks
    EXPECT_EQ(Text(potion.m_unidentifiedName), "Bottle");
    EXPECT_EQ(Lines(potion.m_identifiedDesc), (V{"heals", "a bit", "event line"}));
    // The first script copied "heals" and "a bit" to the unidentified side, and the second then
    // added its own "?" there.
    EXPECT_EQ(Lines(potion.m_unidentifiedDesc), (V{"heals", "a bit", "?"}));

    const ItemTableEntry& knife = GetItemTableEntry(1201);
    EXPECT_EQ(Text(knife.m_identifiedName), "Knife");
    EXPECT_EQ(Text(knife.m_unidentifiedName), "Dagger");
    EXPECT_EQ(Lines(knife.m_identifiedDesc), (V{"sharp"}));
    EXPECT_EQ(Lines(knife.m_unidentifiedDesc), (V{"unknown", "blade"}));

    // A block closed right away holds one empty line.
    EXPECT_EQ(Lines(GetItemTableEntry(700).m_identifiedDesc), (V{""}));
    // A clean load raises no message box, so an error in parsing would show here even if the
    // entries look right.
    EXPECT_TRUE(boxes.boxes.empty());
}

TEST_F(ItemTablesTest, IdentifiedEqualsUnidentifiedCopiesNameAndDescription) {
    // Two records in a row show that the copy takes the lines of its own record and does not carry
    // over those of the one before.
    WriteData("item.txt", WriteItemScript({{909, "Jellopy", {"sticky", "soft"}, true, {}, {}},
                                           {910, "Garlet", {"hard"}, true, {}, {}}}));
    LoadItemTables();
    for (int id : {909, 910}) {
        const ItemTableEntry& e = GetItemTableEntry(id);
        EXPECT_EQ(Text(e.m_unidentifiedName), Text(e.m_identifiedName));
        EXPECT_EQ(Lines(e.m_unidentifiedDesc), Lines(e.m_identifiedDesc));
    }
    EXPECT_EQ(Text(GetItemTableEntry(910).m_identifiedName), "Garlet");
}

TEST_F(ItemTablesTest, TruncatedItemScriptStopsAtTheDamagedRecordAndKeepsTheOnesBefore) {
    std::string script = WriteItemScript(
        {{501, "Red_Potion", {"heals"}, true, {}, {}}, {502, "Orange_Potion", {"heals more"}, true, {}, {}}});
    // Record 503 has an id and a name, but its description never gets its closing mark before the
    // text ends.
    script += "503#\r\nBroken#\r\nno end";
    WriteData("item.txt", script);
    LoadItemTables();
    EXPECT_EQ(Text(GetItemTableEntry(501).m_identifiedName), "Red Potion");
    EXPECT_EQ(Text(GetItemTableEntry(502).m_identifiedName), "Orange Potion");
    // The table is asked directly, because GetItemTableEntry would answer a missing id with the
    // unknown item.
    EXPECT_EQ(g_itemTable.count(503), 0u);
    // One damaged record raises one box, and the count must be checked before boxes[0] is read.
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_NE(boxes.boxes[0].find(kItemScriptError), std::string::npos);
}

TEST_F(ItemTablesTest, MissingIdsGiveTheUnknownItemWithoutGrowingTheTable) {
    WriteData("item.txt", WriteItemScript({{501, "Red_Potion", {"heals"}, true, {}, {}}}));
    LoadItemTables();
    // A lookup through operator[] would add an entry for each missing id, so the size is taken
    // before the lookups and compared after them.
    const size_t size = g_itemTable.size();
    for (int id : {12345, 0, -1}) {
        const ItemTableEntry& e = GetItemTableEntry(id);
        EXPECT_EQ(Text(e.m_identifiedName), kUnknownItemName);
        EXPECT_EQ(Text(e.m_unidentifiedName), kUnknownItemName);
        EXPECT_EQ(Text(e.m_identifiedResName), kUnknownItemResName);
        EXPECT_EQ(Text(e.m_unidentifiedResName), kUnknownItemResName);
        EXPECT_EQ(Lines(e.m_identifiedDesc), (V{kUnknownItemName}));
    }
    EXPECT_EQ(g_itemTable.size(), size);
    EXPECT_EQ(Text(GetCardInfo(77).m_illustName), kUnknownCardIllust);
    // The fallback card has an illustration name, so a name alone does not prove that an id is a
    // card.
    EXPECT_FALSE(IsCardItem(77));

    // A second load writes the fixed line once, not once more.
    LoadItemTables();
    EXPECT_EQ(Lines(GetItemTableEntry(12345).m_identifiedDesc), (V{kUnknownItemName}));
}

TEST_F(ItemTablesTest, BeforeTheFirstLoadMissingIdsHaveNoTexts) {
    ClearItemTables();
    const ItemTableEntry& e = GetItemTableEntry(501);
    // The texts of the unknown item come with the load. Before it the fallback entry has null
    // pointers, so a caller that early must test for null and not for kUnknownItemName.
    EXPECT_EQ(e.m_identifiedName, nullptr);
    EXPECT_EQ(e.m_slotCount, 0);
    EXPECT_EQ(GetCardInfo(4001).m_prefix, nullptr);
}

TEST_F(ItemTablesTest, SplitTablesWithoutAnItemScript) {
    // No item.txt is written here, and its absence is what makes the load read these split tables.
    WriteData("EventNum2ItemDisplayNameTable.txt", WriteTokenTable({{"501", "Event_Bottle"}}));
    WriteData("Num2ItemDisplayNameTable.txt", WriteTokenTable({{"501", "Bottle"}, {"502", "Flask"}}));
    WriteData("IdNum2ItemDisplayNameTable.txt", WriteTokenTable({{"501", "Red_Potion"}}));
    WriteData("EventIdNum2itemDescTable.txt", WriteDescriptionTable({{501, {"event line"}}}));
    WriteData("IdNum2itemDescTable.txt", WriteDescriptionTable({{501, {"first", "second"}}, {502, {"other"}}}));
    WriteData("Num2itemDescTable.txt", WriteDescriptionTable({{501, {"unknown"}}}));
    LoadItemTables();
    const ItemTableEntry& potion = GetItemTableEntry(501);
    EXPECT_EQ(Text(potion.m_unidentifiedName), "Bottle");  // the later table wins
    EXPECT_EQ(Text(potion.m_identifiedName), "Red Potion");
    // Names and descriptions treat the event table differently: a later name replaces the event
    // name, but later lines are added behind the event line.
    EXPECT_EQ(Lines(potion.m_identifiedDesc), (V{"event line", "first", "second"}));
    EXPECT_EQ(Lines(potion.m_unidentifiedDesc), (V{"unknown"}));
    EXPECT_EQ(Lines(GetItemTableEntry(502).m_identifiedDesc), (V{"other"}));
}

TEST_F(ItemTablesTest, ItemScriptMakesTheSplitNameTablesUnread) {
    WriteData("item.txt", WriteItemScript({{501, "Red_Potion", {"heals"}, true, {}, {}}}));
    WriteData("IdNum2ItemDisplayNameTable.txt", WriteTokenTable({{"501", "Other"}, {"502", "Flask"}}));
    LoadItemTables();
    EXPECT_EQ(Text(GetItemTableEntry(501).m_identifiedName), "Red Potion");
    // 502 stands in the split table alone, so its absence shows that the table was not read at
    // all, rather than read and then overwritten.
    EXPECT_EQ(g_itemTable.count(502), 0u);
}

TEST_F(ItemTablesTest, DescriptionLinesAreMirroredForTheHomeServiceOnly) {
    WriteData("IdNum2itemDescTable.txt", WriteDescriptionTable({{501, {"abc"}}}));
    WriteData("MetalProcessItemList.txt", WriteDescriptionTable({{7, {"abc"}}}));
    g_serviceType = ServiceType::Korea;
    LoadItemTables();
    // Each letter is swapped for its counterpart from the other end of the alphabet, a to z, b to
    // y, c to x, while the order within the line stays.
    EXPECT_EQ(Lines(GetItemTableEntry(501).m_identifiedDesc), (V{"zyx"}));
    // The metal-process line has the same text and stays as written, so the mirroring belongs to
    // the item descriptions and not to the reader of such tables.
    EXPECT_EQ(Lines(GetMetalProcessInfo(7)), (V{"abc"}));
    g_serviceType = ServiceType::America;
    // The lines are changed while loading, so a new service type takes effect only after another
    // load.
    LoadItemTables();
    EXPECT_EQ(Lines(GetItemTableEntry(501).m_identifiedDesc), (V{"abc"}));
}

TEST_F(ItemTablesTest, ResourceNamesSlotsParametersAndEventOverrides) {
    WriteData("Num2ItemResNameTable.txt", WriteTokenTable({{"501", "bottle"}}));
    WriteData("IdNum2ItemResNameTable.txt", WriteTokenTable({{"501", "red_potion"}}));
    WriteData("EventIdNum2ItemResNameTable.txt", WriteTokenTable({{"501", "event_potion"}}));
    WriteData("itemSlotTable.txt", WriteTokenTable({{"1201", "2"}}));
    // Two rows for one id add up in file order instead of the second replacing the first, which
    // gives 17, 3, 5, 6.
    WriteData("itemParamTable.txt", WriteTokenTable({{"1201", "17", "3"}, {"1201", "5", "6"}}));
    WriteData("itemSlotCountTable.txt", WriteTokenTable({{"1201", "3"}}));
    LoadItemTables();
    // For resource names the event table wins over the plain one, the reverse of the display
    // names, where the event name loses.
    EXPECT_EQ(Text(GetItemTableEntry(501).m_identifiedResName), "event_potion");
    EXPECT_EQ(Text(GetItemTableEntry(501).m_unidentifiedResName), "bottle");
    // Underscores of resource names are file names and stay.
    EXPECT_EQ(GetItemTableEntry(1201).m_wearLocation, 2);
    EXPECT_EQ(GetItemTableEntry(1201).m_slotCount, 3);
    EXPECT_EQ(GetItemTableEntry(1201).m_params, (std::vector<int32_t>{17, 3, 5, 6}));
}

TEST_F(ItemTablesTest, CardWordsBooksAndQuests) {
    // One row may list several ids, which are all cards. The book table below works the same way.
    WriteData("CardItemNameTable.txt", WriteTokenTable({{"4001", "4002", "4003"}}));
    WriteData("Num2CardIllustNameTable.txt", WriteTokenTable({{"4001", "poring_card"}}));
    WriteData("CardPrefixNameTable.txt", WriteTokenTable({{"4001", "Lucky"}, {"4002", "Strong"}}));
    // 4002 has a word in the prefix table, 4004 has none and is missing from the card list as
    // well. Being named here is enough to make 4004 a card.
    WriteData("CardPostfixNameTable.txt", WriteTokenTable({{"4002", "4004"}}));
    WriteData("BookItemNameTable.txt", WriteTokenTable({{"7000", "7001"}}));
    WriteData("questID2display.txt", WriteTokenTable({{"1001", "Hunt", "icon", "image", "text one", "text two"}}));
    LoadItemTables();

    EXPECT_EQ(Text(GetCardInfo(4001).m_illustName), "poring_card");
    EXPECT_EQ(Text(GetCardInfo(4001).m_prefix), "Lucky");
    // Listed as a postfix: the word moves behind the name.
    EXPECT_EQ(Text(GetCardInfo(4002).m_prefix), "");
    EXPECT_EQ(Text(GetCardInfo(4002).m_postfix), "Strong");
    EXPECT_TRUE(IsCardItem(4004));
    EXPECT_EQ(Text(GetCardInfo(4004).m_prefix), "");
    // Moving the word takes it from the prefix field. 4004 had none, so its postfix is null while
    // its prefix is the empty text, and code that prints the postfix must allow for null.
    EXPECT_EQ(GetCardInfo(4004).m_postfix, nullptr);
    EXPECT_TRUE(IsBookItem(7001));
    EXPECT_FALSE(IsBookItem(7002));
    // The quest texts are read for the home service only.
    EXPECT_EQ(GetQuestItemDisplay(1001).m_title, nullptr);
    g_serviceType = ServiceType::Korea;
    // The service type is looked at during the load, so changing it alone would leave the title
    // null.
    LoadItemTables();
    EXPECT_EQ(Text(GetQuestItemDisplay(1001).m_title), "Hunt");
    EXPECT_EQ(Text(GetQuestItemDisplay(1001).m_text2), "text two");
}

TEST_F(ItemTablesTest, SearchByNameFindsItemsAndCardWords) {
    WriteData("item.txt", WriteItemScript({{501, "Red_Potion", {}, true, {}, {}},
                                           {502, "Red_Herb", {}, true, {}, {}},
                                           {4001, "Poring_Card", {}, true, {}, {}}}));
    WriteData("CardItemNameTable.txt", WriteTokenTable({{"4001"}}));
    WriteData("CardPrefixNameTable.txt", WriteTokenTable({{"4001", "Lucky"}}));
    LoadItemTables();
    // The names are searched as loaded, with blanks in place of underscores.
    EXPECT_EQ(SearchItemIdsByName("Red Potion", false, false), (std::vector<int32_t>{501}));
    EXPECT_EQ(SearchItemIdsByName("Red", false, true), (std::vector<int32_t>{501, 502}));
    // The last flag allows a part of the name to match. Without it "Red" would have to be the
    // whole name.
    EXPECT_EQ(SearchItemIdsByName("Red", false, false), (std::vector<int32_t>{}));
    // The name of 4001 is "Poring Card". It is found through its prefix word, even though no
    // partial match is allowed.
    EXPECT_EQ(SearchItemIdsByName("Lucky", false, false), (std::vector<int32_t>{4001}));
    // With the second flag set the two items found before drop out. Neither is in the card table.
    EXPECT_EQ(SearchItemIdsByName("Red", true, true), (std::vector<int32_t>{}));
}

}  // namespace
