// The map tables: names, music, object light, indoor maps, view points, fog, the
// world-map regions and the map-property rows, and the instance rule of lookups.
#include "tests/session/session_fixture.h"

#include "tools/session_tables.h"

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using tol::tools::WriteTokenTable;
using V = std::vector<std::string>;

// Serves the tests that load tables through a session from files written to the game folder. The
// tests named MapTables use plain TEST, since they hand text straight to the free parse functions.
class MapTableTest : public tol::test::SessionTest {};

TEST(MapTables, InstanceRule) {
    EXPECT_EQ(BaseMapName("abcdefg@x.gat"), "abcg@x.gat");  // seven before '@': keep 3, drop 3, keep the 7th
    EXPECT_EQ(BaseMapName("a@x.gat"), "a@x.gat");
    EXPECT_EQ(BaseMapName("abc@x.gat"), "abc@x.gat");
    // With four characters before '@' the first three are dropped and the fourth stays, so 0011
    // becomes 1. The one- and three-character prefixes above come back unchanged.
    EXPECT_EQ(BaseMapName("0011@pv.gat"), "1@pv.gat");
    // Measured to the last '@' the prefix is 12345@x, seven characters: 123 is kept, 45@ dropped
    // and x kept.
    EXPECT_EQ(BaseMapName("12345@x@y"), "123x@y");  // the last '@' counts
    EXPECT_EQ(BaseMapName("prontera.gat"), "prontera.gat");
}

TEST_F(MapTableTest, TokenTablesAndTheirDefaults) {
    g_serviceType = ServiceType::Korea;
    LoadMsgStrings();
    WriteData("mapNameTable.txt", WriteTokenTable({{"prt.gat", "City"}, {"1@tower.gat", "Tower"}}));
    WriteData("mp3NameTable.txt", WriteTokenTable({{"prt.gat", "bgm\\08.mp3"}, {"odd"}}));
    // Only the exact lower-case "off" turns the light off. "OFF", "on" and a map missing from the
    // table all read as 1 below.
    WriteData("mapObjLightTable.txt", WriteTokenTable({{"a", "off"}, {"b", "OFF"}, {"c", "on"}}));
    // Both names stand in one row, the second where other tables have a value. The lookup of
    // in_b.gat shows that the second token is a map name too.
    WriteData("indoorRswTable.txt", WriteTokenTable({{"in_a.gat", "in_b.gat"}}));
    // A token that is no number reads as 0 and keeps its place, and a negative number is taken as
    // it is, so the list becomes 501, 0, -7.
    WriteData("BuyingStoreItemList.txt", WriteTokenTable({{"501", "x", "-7"}}));
    EXPECT_TRUE(session->LoadMapNameTable());
    EXPECT_TRUE(session->LoadMp3NameTable());
    EXPECT_TRUE(session->LoadMapObjLightTable());
    EXPECT_TRUE(session->LoadIndoorRswTable());
    EXPECT_TRUE(session->LoadBuyingStoreItemList());
    EXPECT_STREQ(session->GetMapDisplayName("prt.gat"), "City");
    EXPECT_STREQ(session->GetMapDisplayName("0011@tower.gat"), "Tower");  // an instance copy of the base map
    EXPECT_STREQ(session->GetMapDisplayName("nowhere.gat"), MsgStr(187));
    EXPECT_STREQ(session->GetMapBgmName("prt.gat"), "bgm\\08.mp3");
    EXPECT_STREQ(session->GetMapBgmName("odd"), "bgm\\01.mp3");  // a key without a value is dropped
    EXPECT_EQ(session->GetMapObjLight("a"), 0);
    EXPECT_EQ(session->GetMapObjLight("b"), 1);
    EXPECT_EQ(session->GetMapObjLight("c"), 1);
    EXPECT_EQ(session->GetMapObjLight("d"), 1);
    EXPECT_TRUE(session->IsIndoorMap("in_b.gat"));
    EXPECT_FALSE(session->IsIndoorMap("prt.gat"));
    EXPECT_EQ(session->m_buyingStoreItemIds, (std::vector<int32_t>{501, 0, -7}));
    EXPECT_TRUE(session->IsBuyingStoreItemId(501));
    EXPECT_FALSE(session->IsBuyingStoreItemId(502));
    // Missing files leave empty tables; the indoor list still reports success.
    std::filesystem::remove(game.host("data/mapNameTable.txt"));
    std::filesystem::remove(game.host("data/indoorRswTable.txt"));
    // The files were deleted behind the game's own path lookup, so its cache is dropped before the
    // loaders look for them again.
    tol::os::InvalidateGamePathCache();
    EXPECT_FALSE(session->LoadMapNameTable());
    EXPECT_TRUE(session->LoadIndoorRswTable());
    // The failed reload also removes the names read the first time; City and Tower do not linger.
    EXPECT_TRUE(session->m_mapNameTable.empty());
}

TEST(MapTables, ViewPointAndFogRecords) {
    // A record is a key and nine values, each closed by '#'. The last value is closed as well, so
    // the line break after it belongs to no field.
    const auto one = ParseKeyedValueTable("prt_in.gat#100#200#300#-10#10#0#-30#-60#-45#\r\n", kViewPointValues);
    ASSERT_EQ(one.size(), 1u);
    EXPECT_EQ(one[0].first, "prt_in.gat");
    EXPECT_EQ(one[0].second, (V{"100", "200", "300", "-10", "10", "0", "-30", "-60", "-45"}));
    // Records are counted in fields, not lines: a break after the fourth value changes nothing,
    // and its characters do not get into the fifth.
    const auto split = ParseKeyedValueTable("prt_in.gat#100#200#300#-10#\r\n10#0#-30#-60#-45#\r\n", kViewPointValues);
    EXPECT_EQ(split, one);
    // a.gat has only eight values, so the parser takes b.gat as the ninth. The next record then
    // starts with "1" as its key and finds eight values, 2 to 9, which leaves it unfinished and
    // dropped.
    const auto short8 =
        ParseKeyedValueTable("a.gat#1#2#3#4#5#6#7#8#\r\nb.gat#1#2#3#4#5#6#7#8#9#\r\n", kViewPointValues);
    ASSERT_EQ(short8.size(), 1u);
    EXPECT_EQ(short8[0].second.back(), "b.gat");
    // Text after the last '#' of a line and an unfinished record at the end are dropped.
    const auto fog = ParseKeyedValueTable("z.gat#0.1#0.9#0xFF00FF00#0.5#tail\r\nb.gat#1#", kFogValues);
    ASSERT_EQ(fog.size(), 1u);
    EXPECT_EQ(fog[0].second, (V{"0.1", "0.9", "0xFF00FF00", "0.5"}));
    // Two records on one line, b before a: the result is ordered by key, not by place in the text.
    const auto sorted = ParseKeyedValueTable("b#1#2#3#4#a#1#2#3#4#", kFogValues);
    EXPECT_EQ(sorted[0].first, "a");
    EXPECT_EQ(FogColourValue("0xFF00FF00"), 0xFF00FF00u);
    EXPECT_EQ(FogColourValue("0x"), 0u);
    // G counts as 0 in its hex place and the 1 follows it: 0 * 16 + 1 = 1. With no digits at all,
    // as above, the value is 0.
    EXPECT_EQ(FogColourValue("0xG1"), 1u);  // a non-digit keeps its place
}

TEST_F(MapTableTest, ViewPointAndFogLookups) {
    WriteData("ViewPointTable.txt", "prt.gat#1#2#3#4#5#6#7#8#9#\r\n");
    WriteData("fogParameterTable.txt", "prt.gat#0.1#0.9#0x00FF0000#0.2#\r\n");
    EXPECT_TRUE(session->LoadViewPointTable());
    EXPECT_TRUE(session->LoadFogParameterTable());
    int found = -1;
    EXPECT_EQ(session->GetViewPoint("prt.gat", &found)[8], "9");
    EXPECT_EQ(found, 1);
    // An unknown map gives a row of nine empty strings, not an empty row, so a caller may index it
    // before looking at found. The fog lookup does the same with four.
    const V& none = session->GetViewPoint("x.gat", &found);
    EXPECT_EQ(found, 0);
    EXPECT_EQ(none, V(9));
    EXPECT_EQ(session->GetFogParameter("prt.gat", &found)[2], "0x00FF0000");
    EXPECT_EQ(session->GetFogParameter("y.gat", &found).size(), 4u);
    EXPECT_EQ(found, 0);
}

TEST(MapTables, WorldMapRegions) {
    MapPosTable table;
    // Each row is group, name, left, top, right, bottom. Group 3 comes twice with group 1 between,
    // and "east" stands in two groups, which the checks on boxes and names rely on.
    const std::string text = tol::tools::WriteMapPosTable(4, {{3, "north", 10, 20, 30, 40},
                                                              {3, "south", 5, 50, 25, 60},
                                                              {1, "east", 0, 0, 100, 100},
                                                              {7, "far", 1, 1, 2, 2},
                                                              {3, "east", 1, 2, 3, 4}});
    ASSERT_TRUE(ParseMapPosTable(text, table));
    EXPECT_EQ(table.groupCount, 4);
    ASSERT_EQ(table.groups.size(), 4u);
    EXPECT_EQ(table.groups[3].size(), 2u + 1u);
    EXPECT_EQ(table.groups[3].at("north").top, 20);
    EXPECT_EQ(table.groups[3].at("north").set, 1);
    EXPECT_EQ(table.groups[1].at("east").right, 100);
    EXPECT_EQ(table.byName.at("east").left, 1);  // the later record of a name wins
    EXPECT_EQ(table.byName.count("far"), 0u);    // group 7 lies outside 0..3
    // A box around all three regions of group 3 would be 1, 2, 30, 60. Only "east", read after the
    // return to the group, counts.
    const MapPosRect box3 = table.groupBoxes.at(3);
    // The group came back after group 1: its last run of regions is its box.
    EXPECT_EQ((std::array<int, 4>{box3.left, box3.top, box3.right, box3.bottom}), (std::array<int, 4>{1, 2, 3, 4}));
    EXPECT_EQ(table.groupBoxes.at(1).right, 100);

    // A region before the count line is ignored.
    ASSERT_TRUE(ParseMapPosTable("0#early#1#1#1#1#\r\n1@\r\n0#late#1#2#3#4#\r\n", table));
    EXPECT_EQ(table.byName.count("early"), 0u);
    EXPECT_EQ(table.byName.count("late"), 1u);
    // More groups than can be meant: refused, nothing kept.
    EXPECT_FALSE(ParseMapPosTable("1001@\r\n0#a#1#1#1#1#\r\n", table));
    EXPECT_TRUE(table.groups.empty());
    EXPECT_TRUE(table.byName.empty());
}

TEST_F(MapTableTest, RegionsScaleToTheScreenOnce) {
    WriteData("mapPosTable.txt", tol::tools::WriteMapPosTable(1, {{0, "field", 1280, 1024, 640, 512}}));
    ASSERT_TRUE(session->LoadMapPosTable());
    CRenderer renderer;
    renderer.SetSize(640, 497);
    g_renderer = &renderer;
    int found = 0;
    const MapPosRect r = session->GetMapPosRect("field", &found);
    EXPECT_EQ(found, 1);
    // Across, 1280 maps to the full width of 640. Down, 512 gives 257 and not the 248 of a plain
    // 497 / 1024 scale: the results fit 480 rows below a 17-pixel offset, 512 * 480 / 1024 + 17 =
    // 257.
    EXPECT_EQ((std::array<int, 4>{r.left, r.top, r.right, r.bottom}), (std::array<int, 4>{640, 497, 320, 257}));
    session->ResetMapPosEntries();
    // The second call must leave the scaled groups alone; scaling again would halve left from 640
    // to 320.
    session->ResetMapPosEntries();
    const MapPosRect g = session->m_mapPosTable.groups[0].at("field");
    EXPECT_EQ(g.left, 640);
    EXPECT_EQ(g.top, 497);
    EXPECT_EQ(session->m_mapPosTable.byName.at("field").left, 1280);  // the name map keeps the reference
    EXPECT_EQ(session->GetMapPosRect("nowhere", &found).set, 0);
    EXPECT_EQ(found, 0);
    // The global points at a local renderer, so it has to be cleared before that goes out of
    // scope.
    g_renderer = nullptr;
}

TEST(MapTables, MapInfoRows) {
    int32_t rows[kMapPropertyTypes][kMapPropertyColumns] = {};
    // Marks the last cell of the table, 30 rows by 21 columns, to show that cells the text does
    // not reach keep their value.
    rows[29][20] = 99;
    // Spaces, tabs, line breaks and a lone '/' separate numbers, and both comment forms are
    // skipped with the numbers in them. What remains is 1, 2, 3, 7, 8, the long number and 9:
    // seven cells, all in row 0.
    const std::string text =
        "// header 5 5\r\n1 2\t3 /* 4 5\r\n 6 */ 7 / 8\r\n"
        "12345678901234567890 9\r\n";
    EXPECT_EQ(ParseMapInfoTable(text, rows), 7);
    EXPECT_EQ(rows[0][0], 1);
    EXPECT_EQ(rows[0][2], 3);
    EXPECT_EQ(rows[0][3], 7);
    EXPECT_EQ(rows[0][4], 8);
    EXPECT_EQ(rows[0][5], std::atoi("123456789012345"));  // at most 15 characters
    // The five characters cut from the long number are thrown away; they do not become a cell of
    // their own, so 9 comes next.
    EXPECT_EQ(rows[0][6], 9);
    EXPECT_EQ(rows[29][20], 99);  // a short file leaves the rest

    // 31 rows of 21 give 651 numbers, but the table has room for 30 * 21 = 630. The surplus row is
    // not stored or counted.
    std::vector<std::array<int, 21>> full(31);
    for (auto& row : full) row.fill(1);
    int32_t all[kMapPropertyTypes][kMapPropertyColumns] = {};
    EXPECT_EQ(ParseMapInfoTable(tol::tools::WriteMapInfoTable(full), all), 630);
    // An unfinished comment runs to the end.
    EXPECT_EQ(ParseMapInfoTable("4 /* 5 6", rows), 1);
}

}  // namespace
