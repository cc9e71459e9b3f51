// The session object: its start-up (the client folder value, the table order, the
// script list), the player values, the names and the map-property columns.
#include "tests/session/session_fixture.h"

#include "net/login_mode.h"
#include "platform/os/process.h"
#include "session/store_search.h"
#include "tools/demo_folder.h"
#include "tools/option_scripts.h"
#include "tools/session_tables.h"

#include <lua.hpp>

#include <string>
#include <vector>

namespace {

using tol::test::SessionTest;

std::string ClientFolderValue(const char* name) {
    tol::os::RegKey key;
    std::string value;
    if (!key.Open(tol::os::Hive::CurrentUser, kClientFolderKey) || !key.QueryString(name, value)) return "<none>";
    return value;
}

TEST_F(SessionTest, InitWritesTheClientFolderByServerType) {
    // The stored folder ends in a slash, so a reader can append a file name directly.
    const std::string folder = tol::os::ExecutableFolder() + "/";
    g_serverType = 0;
    session->Init();
    EXPECT_EQ(ClientFolderValue(kClientFolderValue), folder);
    EXPECT_EQ(ClientFolderValue(kTestClientFolderValue), "<none>");

    // Both values live under this key. Without deleting it, the first value would still be there
    // and the last check of the test would fail.
    tol::os::RegDeleteTree(tol::os::Hive::CurrentUser, kClientFolderKey);
    g_serverType = 1;
    session->Init();
    EXPECT_EQ(ClientFolderValue(kTestClientFolderValue), folder);
    EXPECT_EQ(ClientFolderValue(kClientFolderValue), "<none>");
}

TEST_F(SessionTest, InitSetsTheStartValues) {
    // These fields get values that differ from the start values, so the checks below prove that
    // Init sets them and does not merely leave a new object as it was.
    session->m_petJob = 1002;
    session->m_mercId = 5;
    session->m_storeSearchSelection = {1, 2, 3};
    session->m_mapInfoTable[3][9] = 4;
    session->Init();
    EXPECT_EQ(session->m_aid, 0);
    EXPECT_EQ(session->m_isEffectOn, 1);
    EXPECT_EQ(session->m_petJob, -1);
    EXPECT_EQ(session->m_petFullness, 100);
    EXPECT_EQ(session->m_petIntimacy, 100);
    EXPECT_EQ(session->m_homunId, -1);
    EXPECT_EQ(session->m_mercId, -1);
    EXPECT_EQ(session->m_mercName, "\277\353\272\264");  // 용병
    EXPECT_EQ(session->m_elementalId, -1);
    EXPECT_EQ(session->m_storeSearchSelection, (std::array<int32_t, 3>{-1, -1, -1}));
    EXPECT_EQ(session->m_petEmotionTable[0], 32);
    EXPECT_EQ(session->GetPetEmotion(4, 4, 6), 30);
    // Row 3, column 9 was set to 4 above. The 0 shows that Init empties the table when it finds no
    // file for it.
    session->m_mapPropertyType = 3;
    EXPECT_EQ(session->GetMapTypeFlag9(), 0);  // no table: every column reads 0
    // The fixture runs as the America service, for which a missing map table raises no message
    // box.
    EXPECT_TRUE(boxes.boxes.empty());
}

// The map change, the login and the close of the search window empty what a search
// found, its more-results flag, paging and selection.
TEST_F(SessionTest, ClearStoreSearchResultsEmptiesTheHits) {
    // The fixture does not save this global, so the test keeps a copy of its own.
    const StoreSearchState saved = g_storeSearch;
    g_storeSearch.hits.resize(3);
    g_storeSearch.moreResults = 1;
    g_storeSearch.searchesLeft = 4;
    session->m_storeSearchPaging.fill(7);
    session->m_storeSearchSelection = {1, 2, 3};
    session->ClearStoreSearchResults();
    // The results are read into locals before the old state goes back, and the checks follow after
    // that, so a failed check cannot leave the global changed.
    const size_t hits = g_storeSearch.hits.size();
    const int more = g_storeSearch.moreResults, left = g_storeSearch.searchesLeft;
    g_storeSearch = saved;
    EXPECT_EQ(hits, 0u);
    EXPECT_EQ(more, 0);
    EXPECT_EQ(left, 4);  // the searches the server still allows are not results
    EXPECT_EQ(session->m_storeSearchPaging, (std::array<uint8_t, 8>{}));
    EXPECT_EQ(session->m_storeSearchSelection, (std::array<int32_t, 3>{-1, -1, -1}));
}

TEST_F(SessionTest, MapInfoTableColumnsByPropertyType) {
    std::vector<std::array<int, 21>> rows(30);
    // Each cell holds row * 100 + column, so a result names the cell it came from: 709 is row 7,
    // column 9.
    for (int r = 0; r < 30; ++r)
        for (int c = 0; c < 21; ++c) rows[static_cast<size_t>(r)][static_cast<size_t>(c)] = r * 100 + c;
    WriteData("MapInfoTable.scp", tol::tools::WriteMapInfoTable(rows));
    // Init reads the table, so the file has to be written before this call.
    session->Init();
    session->m_mapPropertyType = 7;
    EXPECT_EQ(session->GetMapTypeFlag9(), 709);
    EXPECT_EQ(session->GetMapTypeFlag19(), 719);
    EXPECT_EQ(session->GetMapTypeFlag0(), 700);
    // The rows are 0 to 29. Both 30, the first one past the end, and -1 must give 0 instead of
    // reading outside the table.
    session->m_mapPropertyType = 30;
    EXPECT_EQ(session->GetMapTypeFlag9(), 0);
    session->m_mapPropertyType = -1;
    EXPECT_EQ(session->GetMapTypeFlag15(), 0);
}

TEST_F(SessionTest, MissingMapInfoTableIsReportedForTheHomeServiceOnly) {
    // This marks the old contents, to show which of the two failures keeps them.
    session->m_mapInfoTable[1][1] = 5;
    g_serviceType = ServiceType::Korea;
    EXPECT_FALSE(session->LoadMapInfoTable());
    // For the home service a failed load leaves the old table in place and shows a box. For the
    // other service below it empties the table without a word. Both return false, so the result
    // does not tell which state the table is in.
    EXPECT_EQ(session->m_mapInfoTable[1][1], 5);
    // A fatal check, because the next line reads the first box.
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_NE(boxes.boxes[0].find("Load MapInfoTable Failed!"), std::string::npos);
    g_serviceType = ServiceType::America;
    EXPECT_FALSE(session->LoadMapInfoTable());
    EXPECT_EQ(session->m_mapInfoTable[1][1], 0);
    // Still the one box from the first call.
    EXPECT_EQ(boxes.boxes.size(), 1u);
}

TEST_F(SessionTest, TablesAreBuiltInTheirFixedOrder) {
    std::vector<std::string> ran;
    // The callback receives the name of each step as it runs, which makes the order visible
    // without looking into the tables.
    session->RunInitTables([&](const char* step) { ran.push_back(step); });
    const std::vector<std::string> order = {"weapon attack sounds",
                                            "weapon hit sounds",
                                            "job hit sounds",
                                            "mapObjLightTable.txt",
                                            "mp3NameTable.txt",
                                            "indoorRswTable.txt",
                                            "ViewPointTable.txt",
                                            "skill effect ids",
                                            "message strings",
                                            "manner.txt",
                                            "talk tables",
                                            "mapNameTable.txt",
                                            "item tables",
                                            "fogParameterTable.txt",
                                            "shadow scales",
                                            "Lua scripts",
                                            "job sprite names",
                                            "job names",
                                            "player values",
                                            "character data",
                                            "inventory",
                                            "BuyingStoreItemList.txt",
                                            "mapPosTable.txt"};
    std::vector<std::string> all = order;
    // The insert position counts from 0, so this step goes between "job names" and "player
    // values".
    all.insert(all.begin() + 18, "chat commands");
    // This position already counts the step inserted above: it falls between "inventory" and
    // "BuyingStoreItemList.txt". Swapping the two inserts would put the steps elsewhere.
    all.insert(all.begin() + 22, "emotion short-cuts");
    EXPECT_EQ(ran, all);
    // The tables exist afterwards.
    EXPECT_EQ(session->m_jobNames.size(), static_cast<size_t>(kJobNameCount));
    EXPECT_EQ(session->m_weaponHitWaveNames.size(), static_cast<size_t>(kWeaponTypeCount));
    // The fixture starts without a bridge, so the Lua step must have made this one.
    EXPECT_NE(g_luaBridge, nullptr);
}

TEST_F(SessionTest, ReloadingTheTalkTablesReadsTheBannedWordsAgain) {
    // The filter is a global and may hold words from earlier; cleared first, its hits below can
    // come from the reload alone.
    g_mannerFilter.Clear();
    WriteData("manner.txt", tol::tools::WriteTokenTable({{"ogre"}, {"troll"}}));
    session->ReloadTalkTables();
    // The match ignores case and also finds a word inside a longer one, as "troll" in "trolls".
    EXPECT_TRUE(g_mannerFilter.HasBannedWord("an OGRE here"));
    EXPECT_TRUE(g_mannerFilter.HasBannedWord("trolls"));
    EXPECT_FALSE(g_mannerFilter.HasBannedWord("an elf here"));
}

TEST_F(SessionTest, ThePlayerValuesStartRandomButBounded) {
    session->InitTables();
    // The value is random, so just its range can be checked. The other fields are compared with it
    // because one number from 1 to 1024 is shared by them.
    EXPECT_GE(session->m_hp, 1);
    EXPECT_LE(session->m_hp, 1024);
    EXPECT_EQ(session->m_maxHp, session->m_hp);
    EXPECT_EQ(session->m_zeny, session->m_hp);
    EXPECT_EQ(session->m_baseLevel, session->m_hp);
    EXPECT_EQ(session->m_jobLevel, session->m_hp);
    EXPECT_EQ(session->m_exp, 0);
    EXPECT_EQ(session->m_maxWeight, 0);
    EXPECT_EQ(session->m_nextExp, 999999);
    EXPECT_EQ(session->m_nextJobExp, 999999);
    EXPECT_EQ(session->m_statRaiseCosts, (std::array<int32_t, 6>{2, 2, 2, 2, 2, 2}));
}

TEST_F(SessionTest, SexNameAndCounts) {
    // Just the lowest bit counts: 2 becomes 0 and 3 becomes 1.
    session->SetSex(2);
    EXPECT_EQ(session->GetSex(), 0);
    session->SetSex(3);
    EXPECT_EQ(session->GetSex(), 1);

    // At most 63 bytes, up to the text's end.
    const std::string longName(100, 'n');
    // 100 characters are cut to 63, which leaves room for the terminator in a 64-byte name.
    session->SetPlayerName(longName.c_str());
    EXPECT_EQ(std::string(session->GetPlayerName()), std::string(63, 'n'));
    // The "x" stands behind the terminator and must not be copied. The check of byte 3 also shows
    // that the long name stored before, which had an "n" there, is gone.
    char shortName[4] = {'A', 'b', 0, 'x'};
    session->SetPlayerName(shortName);
    EXPECT_STREQ(session->GetPlayerName(), "Ab");
    EXPECT_EQ(session->m_charName[3], 0);

    session->m_cartList.resize(3);
    session->m_friendList.resize(2);
    EXPECT_EQ(session->GetCartItemCount(), 3);
    EXPECT_EQ(session->GetFriendCount(), 2);
    // A slot that was not set holds the empty-name marker.
    EXPECT_EQ(session->GetShortcutName(0), kEmptyShortcutName);
}

TEST_F(SessionTest, TheChosenCharacterRecordBecomesThePlayer) {
    CHARACTER_INFO c;
    // Writes four bytes, lowest first, at a byte offset: 150001 is 0x249F1 and becomes F1 49 02
    // 00. Going byte by byte matters because some fields, such as the one at 42, are not aligned
    // to four.
    auto u32 = [&c](size_t at, uint32_t v) {
        for (int i = 0; i < 4; ++i) c.bytes[at + static_cast<size_t>(i)] = static_cast<uint8_t>(v >> (8 * i));
    };
    // The same for two bytes: 4003 is 0x0FA3 and becomes A3 0F.
    auto s16 = [&c](size_t at, int v) {
        c.bytes[at] = static_cast<uint8_t>(v);
        c.bytes[at + 1] = static_cast<uint8_t>(static_cast<uint16_t>(v) >> 8);
    };
    // Nearly every field gets a value of its own, so a field read from a neighbour's offset would
    // show up below.
    u32(0, 150001);
    u32(4, 1234);
    u32(8, 5000000);
    u32(12, 77);
    u32(16, 41);
    u32(20, 1);
    u32(24, 2);
    u32(28, 0x20);
    u32(32, 9);
    // Read back as a signed number, this pattern is -2.
    u32(36, 0xFFFFFFFEu);
    s16(40, 12);
    // Current and maximum HP take four bytes each, while SP and most of the following fields take
    // two, so the offsets do not advance evenly.
    u32(42, 3000);
    u32(46, 3500);
    s16(50, 200);
    s16(52, 250);
    s16(54, 150);
    s16(56, 4003);
    s16(58, 5);
    s16(60, 1201);
    s16(62, 88);
    s16(64, 3);
    s16(66, 17);
    s16(68, 2101);
    s16(70, 18);
    s16(72, 19);
    s16(74, 4);
    // The record itself asks for body palette 0; the 1 expected below comes from the job.
    s16(76, 0);
    // The six stats are single bytes at 102 to 107, with values 10 to 15 in order.
    for (int i = 0; i < 6; ++i) c.bytes[102 + static_cast<size_t>(i)] = static_cast<uint8_t>(10 + i);
    c.bytes[108] = 2;
    c.bytes[109] = 1;

    // The slot number is passed beside the record, not read from it.
    session->SetPlayerRecord(2, c);
    const CSession& s = *session;
    EXPECT_EQ(s.m_charSlot, 2);
    EXPECT_EQ(s.m_job, 4003);
    EXPECT_EQ(s.m_gid, 150001);
    EXPECT_EQ(s.m_exp, 1234);
    EXPECT_EQ(s.m_zeny, 5000000);
    EXPECT_EQ(s.m_jobExp, 77);
    EXPECT_EQ(s.m_jobLevel, 41);
    EXPECT_EQ(s.m_bodyState, 1);
    EXPECT_EQ(s.m_healthState, 2);
    EXPECT_EQ(s.m_option, 0x20);
    EXPECT_EQ(s.m_charWord32, 9u);
    EXPECT_EQ(s.m_charWord36, -2);
    EXPECT_EQ(s.m_statusPoint, 12);
    EXPECT_EQ(s.m_hp, 3000);
    EXPECT_EQ(s.m_maxHp, 3500);
    EXPECT_EQ(s.m_sp, 200);
    EXPECT_EQ(s.m_maxSp, 250);
    EXPECT_EQ(s.m_speed, 150);
    EXPECT_EQ(s.m_head, 5);
    EXPECT_EQ(s.m_weapon, 1201);
    EXPECT_EQ(s.m_baseLevel, 88);
    EXPECT_EQ(s.m_skillPoint, 3);
    EXPECT_EQ(s.m_accessory, 17);
    EXPECT_EQ(s.m_shield, 2101);
    EXPECT_EQ(s.m_accessory2, 18);
    EXPECT_EQ(s.m_accessory3, 19);
    EXPECT_EQ(s.m_headPalette, 4);
    EXPECT_EQ(s.m_bodyPalette, 1);  // a high first job wears palette 1 at least
    EXPECT_EQ(s.m_stats, (std::array<int32_t, 6>{10, 11, 12, 13, 14, 15}));
    EXPECT_EQ(s.m_charFlag109, 1);

    // The same record with job 10 keeps its palette 0, so the raised palette depends on the job
    // and is not carried over from the call before.
    s16(56, 10);
    session->SetPlayerRecord(0, c);
    EXPECT_EQ(session->m_bodyPalette, 0);
}

// A script of the session's list that notes its own name when it runs.
// (The client's Lua state has no table library.)
std::string Noting(const std::string& name) {
    std::string quoted;
    // A backslash starts an escape in a Lua string, so each one in a script name is doubled.
    for (char c : name) quoted += c == '\\' ? std::string("\\\\") : std::string(1, c);
    // Both globals carry on from an earlier value if there is one, so a second load on the same
    // bridge can be seen in the count.
    return "loaded = (loaded or '') .. '" + quoted + "|'\ncount = (count or 0) + 1\n";
}

TEST_F(SessionTest, LuaScriptsLoadInTheirListOrderAndAgainOnTheSameBridge) {
    const std::vector<std::string> scripts = {"Lua Files\\MsgString_KR",
                                              "Lua Files\\Common",
                                              "Lua Files\\HotKey",
                                              "UserKeys",
                                              "Lua Files\\DataInfo\\jobName",
                                              "Lua Files\\ChatWndInfo\\ChatWndInfo",
                                              "Lua Files\\ChatWndInfo\\ChatWndInfo_F",
                                              "Lua Files\\SkillInfoz\\SkillID",
                                              "lua files\\seekparty\\party_booking_function",
                                              "Lua Files\\OptionInfo\\OptionInfo",
                                              "OptionInfo",
                                              "Lua Files\\RidingSprEditInfo\\RidingSprEditInfo"};
    for (const std::string& s : scripts) {
        std::string path = "data/" + s + ".lua";
        // Script names use backslashes, while the files are written below the test folder with
        // forward slashes.
        for (char& c : path)
            if (c == '\\') c = '/';
        std::string text = Noting(s);
        // A few scripts need more than the note. CanDragWnd is the global behind m_canDragWnd, and
        // the two functions are defined so that a call to them finds something to run.
        if (s == "Lua Files\\ChatWndInfo\\ChatWndInfo_F") text += "CanDragWnd = 1\n";
        if (s == "Lua Files\\HotKey") text += "function ResetTheHotKey() end\n";
        if (s == "lua files\\seekparty\\party_booking_function")
            text += "function queryRegionInfo(i) return i, nil end\n";
        game.write(path, text);
    }
    // The user's chat layout without its first table: the defaults run too.
    game.write("data/ChatWndInfo_U.lua", Noting("ChatWndInfo_U") + "ChatSubWnd_1 = 5\n");

    session->LoadLuaScripts();
    ASSERT_NE(g_luaBridge, nullptr);
    CLuaBridge* bridge = g_luaBridge;
    // The order is the list's, with the user's layout slipped in before the two default chat
    // scripts. Each name is followed by a bar, so a script that ran twice or not at all would
    // change the text.
    EXPECT_EQ(bridge->GetGlobalText("loaded"),
              "Lua Files\\MsgString_KR|Lua Files\\Common|Lua Files\\HotKey|UserKeys|Lua Files\\DataInfo\\jobName|"
              "ChatWndInfo_U|Lua Files\\ChatWndInfo\\ChatWndInfo|Lua Files\\ChatWndInfo\\ChatWndInfo_F|"
              "Lua Files\\SkillInfoz\\SkillID|lua files\\seekparty\\party_booking_function|"
              "Lua Files\\OptionInfo\\OptionInfo|OptionInfo|Lua Files\\RidingSprEditInfo\\RidingSprEditInfo|");
    EXPECT_TRUE(session->m_canDragWnd);

    session->LoadLuaScripts();
    EXPECT_EQ(g_luaBridge, bridge);
    // One load runs the 12 listed scripts and the user's layout, 13 in total. Two loads on one Lua
    // state make 26; a new state would have started from 0 again.
    EXPECT_EQ(bridge->GetGlobalNumber("count"), 26);
    EXPECT_TRUE(boxes.boxes.empty());
}

TEST_F(SessionTest, ASavedChatLayoutWithItsTableKeepsTheDefaultsOut) {
    // An empty table is enough: what matters is that ChatSubWnd_1 is a table, not what it holds.
    game.write("data/ChatWndInfo_U.lua", "ChatSubWnd_1 = {}\n");
    game.write("data/Lua Files/ChatWndInfo/ChatWndInfo.lua", "defaults = 1\n");
    session->LoadLuaScripts();
    // -1 is what GetGlobalNumber gives for a global that was not set, so the default script did
    // not run.
    EXPECT_EQ(g_luaBridge->GetGlobalNumber("defaults"), -1);
    EXPECT_FALSE(session->m_canDragWnd);
}

TEST_F(SessionTest, StartBuildsTheTablesAndReadsTheOptions) {
    // No data files are written here, so Start must succeed on built-in defaults for this service.
    EXPECT_TRUE(session->Start());
    EXPECT_TRUE(session->m_optionsLoaded);
    EXPECT_EQ(session->m_workFolder, tol::os::CurrentDirectory());
    EXPECT_EQ(session->Bgm_Volume, 100);
    EXPECT_EQ(session->m_spriteScaleTable.size(), static_cast<size_t>(kJobNameCount));
}

TEST_F(SessionTest, TheHomeServiceStartEndsOnAMissingFontFile) {
    // This is a reference to a shared list that the fixture does not save. The copy below is what
    // puts the names back at the end.
    std::array<std::string, kEmbeddedFontCount>& files = EmbeddedFontFiles();
    const auto saved = files;
    // The other names are emptied, so the missing file is the one possible cause of the failure.
    files = {};
    files[0] = "missing_10.eot";
    g_serviceType = ServiceType::Korea;
    EXPECT_FALSE(session->Start());
    // The font object exists even though Start failed; it is made before its files are loaded.
    ASSERT_NE(g_embedFont, nullptr);
    EXPECT_EQ(std::string(g_embedFont->GetRootUrl()), GetClientDeployment().homeWebSite);
    EXPECT_FALSE(boxes.boxes.empty());
    files = {};
    EXPECT_TRUE(session->Start());  // no font files deployed: nothing to load
    files = saved;
}

TEST_F(SessionTest, TheDemoTablesAllReadWithoutABox) {
    for (const auto& [name, bytes] : tol::tools::DemoSessionTables()) WriteData(name, bytes);
    // A fatal check: without the scripts the name checks at the end would fail for the wrong
    // reason.
    ASSERT_TRUE(tol::tools::WriteDataScripts(game.path(), tol::tools::DemoSessionScripts()));
    // Init comes before Start because it is the one that reads the map-property table.
    session->Init();
    ASSERT_TRUE(session->Start());
    // The streamed text is evaluated on failure alone, so front() is not called while the list is
    // empty.
    EXPECT_TRUE(boxes.boxes.empty()) << boxes.boxes.front();
    EXPECT_STREQ(session->GetMapDisplayName("demo.rsw"), "Demo Map");
    EXPECT_EQ(session->m_mapPosTable.groupCount, 1);
    EXPECT_TRUE(session->IsBuyingStoreItemId(501));
    EXPECT_EQ(std::string(GetItemTableEntry(1201).m_unidentifiedName), "Dagger");
    int action = 0, loop = 0;
    session->GetMonsterSkillInfo("PORING", 85, &action, &loop);
    EXPECT_EQ(action, 3);
    EXPECT_EQ(loop, 1);
    // The message texts came from the demo's table, in its English words.
    EXPECT_STREQ(MsgStr(0), tol::tools::DemoMsgText(0));
    // Comparing with the built-in text as well rules out that the table was missing and the
    // fallback happened to be equal.
    EXPECT_STRNE(MsgStr(0), GetBuiltInMsgStr(0));
    // The scripts named what they know; the rest kept the defaults.
    EXPECT_STREQ(session->GetJobName(1002), "PORING");
    EXPECT_STREQ(session->GetJobName(1003), "Poring");
    EXPECT_EQ(session->m_accessoryNames[1], "_Goggles");
}

}  // namespace
