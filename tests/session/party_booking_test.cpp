// The party booking list: its region and map tables from the booking scripts, the rows
// it makes of the server's records, the held and shown lists with their paging, the
// saved filter and the booking alarm.
#include "tests/session/session_fixture.h"

#include "platform/audio/recording.h"
#include "platform/base/byte_io.h"
#include "render/sound_mgr.h"
#include "resource/wave.h"
#include "session/party_booking.h"
#include "tests/support/case_name.h"
#include "tools/option_scripts.h"
#include "tools/party_booking_writer.h"
#include "tools/session_tables.h"
#include "tools/wave_writer.h"
#include "ui/controls/static_text.h"
#include "ui/window_factory.h"
#include "ui/window_mgr.h"

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

namespace {

using tol::test::SessionTest;
using tol::tools::BookingRegionRow;

// The six job slots of a record, all unused: a negative code adds nothing to the job text and
// matches no wanted job.
constexpr PartyBookingJobs kNoJobs = {-1, -1, -1, -1, -1, -1};

// Two regions: location byte 1 is the plains with two maps, byte 2 the caves with one.
const std::vector<BookingRegionRow> kRegions = {
    {"Plains", {{"east_field", {1, 2, 3}}, {"west_field", {4, 5, 6}}}},
    {"Caves", {{"deep_cave", {255, 0, 9}}}},
};

// The default location 0x0100 has region byte 1 and map byte 0, which is Plains east_field in
// kRegions. Tests that care only about keys can leave the rest out.
PartyBookingRecord Record(int32_t key, uint16_t location = 0x0100, int16_t level = 50, PartyBookingJobs jobs = kNoJobs,
                          std::string name = "Ann") {
    return tol::tools::BookingRecord(key, location, level, jobs, std::move(name));
}

// The booking list reads the global window manager to learn whether its window is open and to post
// chat lines. Each test therefore starts with no list window and no pending chat, and the saved
// globals are kept in m_restore.
class PartyBookingTest : public SessionTest {
protected:
    void SetUp() override {
        SessionTest::SetUp();
        // Saved before the two lines below change them, so the copies hold the state from before
        // the test.
        m_restore.Save(g_windowMgr.m_idMap, g_windowMgr.m_pendingChat);
        g_windowMgr.m_idMap.erase(WID_SEEKPARTYLISTWND);
        g_windowMgr.m_pendingChat.clear();
    }

    // The two booking scripts in the game folder, read as start-up reads them.
    void LoadScripts(const std::string& config, const std::string& functions) {
        WriteData("lua files/seekparty/party_booking_config.lua", config);
        WriteData("lua files/seekparty/party_booking_function.lua", functions);
        WriteData("Lua Files/HotKey.lua", "function ResetTheHotKey() end\n");
        session->LoadLuaScripts();
    }
    // Writes both scripts for the given regions and loads them. Without this call a record finds
    // no region and no map, so tests that expect rows call it first.
    void LoadTables(const std::vector<BookingRegionRow>& regions = kRegions) {
        LoadScripts(tol::tools::WritePartyBookingConfig(regions), tol::tools::PartyBookingFunctionScript());
    }
    CPartyBookingList& list() { return session->m_partyBooking; }

    // The keys come in the order of the list, which is ascending by key and not the order of
    // arrival.
    std::vector<int32_t> ShownKeys() {
        std::vector<int32_t> keys;
        for (const auto& [key, entry] : list().ShownList()) keys.push_back(key);
        return keys;
    }
    std::vector<int32_t> HeldKeys() {
        std::vector<int32_t> keys;
        for (const auto& [key, entry] : list().HeldList()) keys.push_back(key);
        return keys;
    }
    // The colour is joined to the text, so one comparison checks both.
    std::vector<std::string> ChatLines() {
        std::vector<std::string> lines;
        for (const PendingChatLine& l : g_windowMgr.m_pendingChat)
            lines.push_back(l.text + " #" + std::to_string(l.colour));
        return lines;
    }
    // Holds n advertisements with keys 1 .. n while the list window is open.
    void HoldEntries(int n) {
        // New entries are held only if three things are true: the list window is registered, its
        // filter accepts the record, and the hold flag is set. The window is a local object, so
        // its id is erased again before the function returns, or the map would keep a dangling
        // pointer.
        UIWindow listWnd;
        g_windowMgr.m_idMap[WID_SEEKPARTYLISTWND] = &listWnd;
        GetSessionWindowSeam().seekPartyMatchesAlarmFilter = [](UIWindow*, const PartyBookingRecord&) { return true; };
        list().m_hold = 1;
        for (int key = 1; key <= n; ++key) list().OnNewEntry(Record(key));
        g_windowMgr.m_idMap.erase(WID_SEEKPARTYLISTWND);
    }

    tol::test::RestoreGuard m_restore;
};

TEST_F(PartyBookingTest, StartUpReadsTheRegionsAndTheirMapsFromTheBookingScripts) {
    LoadTables();
    EXPECT_EQ(list().RegionNames(), (std::vector<std::string>{"Plains", "Caves"}));
    ASSERT_EQ(list().MapLists().size(), 2u);
    // A region's key is its location byte plus 1, so the first region, byte 1, is found at 2 and
    // the caves, byte 2, at 3.
    const auto& plains = list().MapLists().at(2);
    ASSERT_EQ(plains.size(), 2u);
    EXPECT_EQ(plains[0].name, "east_field");
    // The three numbers of a map are packed with the first lowest: 1 | 2 << 8 | 3 << 16 =
    // 0x030201. For the caves, 255, 0 and 9 give 0x0900FF.
    EXPECT_EQ(plains[0].value, 0x030201);
    EXPECT_EQ(plains[1].name, "west_field");
    EXPECT_EQ(plains[1].value, 0x060504);
    const auto& caves = list().MapLists().at(3);
    ASSERT_EQ(caves.size(), 1u);
    EXPECT_EQ(caves[0].value, 0x0900FF);
    ASSERT_NE(list().NameFitter(), nullptr);
    EXPECT_EQ(list().NameFitter()->m_w, CPartyBookingList::kNameWidth);
    EXPECT_EQ(boxes.boxes, std::vector<std::string>{});

    // Read again on the same bridge, the tables are not doubled.
    session->LoadLuaScripts();
    EXPECT_EQ(list().RegionNames().size(), 2u);
    EXPECT_EQ(list().MapLists().at(2).size(), 2u);
}

TEST_F(PartyBookingTest, TheDemoFoldersBookingScriptsPlaceTheDemoMap) {
    ASSERT_TRUE(tol::tools::WriteDataScripts(game.path(), tol::tools::DemoSessionScripts()));
    session->LoadLuaScripts();
    EXPECT_EQ(boxes.boxes, std::vector<std::string>{});
    // The location text is the region's name, a space and the map's name.
    const std::optional<PartyBookingEntry> entry = list().MakeEntry(Record(1, 0x0100));
    ASSERT_TRUE(entry);
    EXPECT_EQ(entry->locationText, "Demo Fields demo");
}

TEST_F(PartyBookingTest, AFailingScriptCallEndsItsListEarly) {
    // The caves' map query fails: the caves keep an empty map list, the plains theirs.
    LoadScripts(tol::tools::WritePartyBookingConfig(kRegions),
                tol::tools::PartyBookingFunctionScript() +
                    "local plain = queryMapInfo\n"
                    "function queryMapInfo(r, k) if r == 3 then error('no caves') end return plain(r, k) end\n");
    EXPECT_EQ(list().RegionNames().size(), 2u);
    EXPECT_EQ(list().MapLists().at(2).size(), 2u);
    EXPECT_TRUE(list().MapLists().at(3).empty());
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_NE(boxes.boxes[0].find("no caves"), std::string::npos);
    // Region byte 2 leads to the caves, whose map list is empty, so no row can be made. 0x0101
    // below is the second map of the plains and is not touched by the failure.
    EXPECT_FALSE(list().MakeEntry(Record(1, 0x0200)));
    EXPECT_TRUE(list().MakeEntry(Record(1, 0x0101)));
}

TEST_F(PartyBookingTest, WithoutTheBookingScriptsNoRecordGivesARow) {
    WriteData("Lua Files/HotKey.lua", "function ResetTheHotKey() end\n");
    session->LoadLuaScripts();
    EXPECT_TRUE(list().RegionNames().empty());
    EXPECT_TRUE(list().MapLists().empty());
    // The bridge reports the missing function once.
    EXPECT_EQ(boxes.boxes, std::vector<std::string>{"queryRegionInfo: attempt to call a nil value\n"});
    // The temporary vector lives until the end of the full expression, so the pointer stays valid
    // for the whole call. The record has no region to match and is skipped.
    list().AddEntries(std::vector<PartyBookingRecord>{Record(1)}.data(), 1, 0);
    EXPECT_TRUE(list().ShownList().empty());
}

TEST_F(PartyBookingTest, AScriptThatAnswersEveryNumberStopsAtTheLastAddressableOne) {
    // These functions answer every number, so a loop that waited for a missing answer would not
    // end. The list has to stop at its own limit.
    LoadScripts("",
                "function queryRegionInfo(i) return i, 'R' .. i end\n"
                "function queryMapInfo(r, k) return r, k, 'M' .. k, k, r, 7 end\n");
    // A location code addresses regions 2 .. 256 and maps 1 .. 256 of each.
    ASSERT_EQ(list().RegionNames().size(), 255u);
    EXPECT_EQ(list().RegionNames().back(), "R256");
    ASSERT_EQ(list().MapLists().size(), 255u);
    const auto& last = list().MapLists().at(256);
    ASSERT_EQ(last.size(), 256u);
    EXPECT_EQ(last.back().name, "M256");
    // The script returns k, r and 7 for the three packed numbers. With k and r both 256, their low
    // bytes are 0 and only 7 << 16 is left.
    EXPECT_EQ(last.back().value, 7 << 16 | 0 << 8 | 0);  // 256 and 256 keep their low bytes
    // Both bytes are 255, and each is one less than the number it addresses: region 256 and map
    // 256.
    EXPECT_EQ(list().MakeEntry(Record(1, 0xFFFF))->locationText, "R256 M256");
}

// One record and the row expected from it. When made is false the texts are not compared. The job
// text is given as message ids because the parameters are built before any fixture has set up a
// session.
struct EntryCase {
    const char* label;
    uint16_t location;
    int16_t level;
    PartyBookingJobs jobs;
    bool made;
    std::string levelText;
    std::string locationText;
    std::vector<int> jobMsgs;  // the message ids the job text joins
};
// GoogleTest finds this by argument-dependent lookup and prints the label of a failing case in
// place of its raw bytes.
void PrintTo(const EntryCase& c, std::ostream* out) { *out << c.label; }

// The message texts of ids, comma-separated.
std::string JoinedMsgs(const std::vector<int>& ids) {
    std::string text;
    for (int id : ids) text += (text.empty() ? "" : ",") + std::string(MsgStr(id));
    return text;
}
// A function and not a constant, so the messages are looked up when a test runs. The ids come from
// role code 1, 1711 + 1, and job code 7, 1624 + 7.
std::string AttackAndKnight() { return JoinedMsgs({1712, 1631}); }

// Joins the parameter interface to the existing fixture. TestWithParam would bring in a second
// testing::Test base.
class PartyBookingEntryTest : public PartyBookingTest, public testing::WithParamInterface<EntryCase> {};

TEST_P(PartyBookingEntryTest, ARecordBecomesTheTextsOfItsRow) {
    LoadTables();
    const EntryCase& c = GetParam();
    const std::optional<PartyBookingEntry> entry = list().MakeEntry(Record(7, c.location, c.level, c.jobs));
    ASSERT_EQ(entry.has_value(), c.made);
    // A refused record gives an empty optional, which must not be dereferenced below.
    if (!c.made) return;
    EXPECT_EQ(entry->levelText, c.levelText);
    EXPECT_EQ(entry->locationText, c.locationText);
    EXPECT_EQ(entry->jobText, JoinedMsgs(c.jobMsgs));
    EXPECT_EQ(entry->fullName, "Ann");
    EXPECT_EQ(entry->shownName, "Ann");
    EXPECT_EQ(entry->isMoreMarker, 0);
}

// The level text runs from the level, padded to two digits, to 15 above it but at most 150: 9
// gives 09~24, 135 just reaches 150, and 140 is capped there. The refused cases are region byte 0,
// which would be region 1 and has no table; map byte 2, a third map where the plains have two; and
// region byte 3, one past the caves.
INSTANTIATE_TEST_SUITE_P(
    Cases, PartyBookingEntryTest,
    testing::Values(
        EntryCase{"level 9", 0x0100, 9, kNoJobs, true, "09~24", "Plains east_field", {}},
        EntryCase{"level 135", 0x0100, 135, kNoJobs, true, "135~150", "Plains east_field", {}},
        EntryCase{"level 140", 0x0101, 140, kNoJobs, true, "140~150", "Plains west_field", {}},
        EntryCase{
            "a role and a job", 0x0101, 60, {1, -1, 7, -1, -3, -1}, true, "60~75", "Plains west_field", {1712, 1631}},
        EntryCase{
            "second region", 0x0200, 20, {4, 0, -1, -1, -1, 5}, true, "20~35", "Caves deep_cave", {1715, 1711, 1629}},
        EntryCase{"region byte 0", 0x0000, 20, kNoJobs, false, "", "", {}},
        EntryCase{"map past the list", 0x0102, 20, kNoJobs, false, "", "", {}},
        EntryCase{"region past the table", 0x0300, 20, kNoJobs, false, "", "", {}}),
    tol::test::NameFromLabel(&EntryCase::label));

TEST_F(PartyBookingTest, TheWantedJobsNameRolesAndJobsWithoutATrailingComma) {
    // Codes 0 to 4 are roles and count from message 1711, codes from 5 on are jobs and count from
    // 1624. Here 1 gives 1712 and 7 gives 1631. Empty slots leave no comma, wherever they stand,
    // as the next line shows.
    EXPECT_EQ(CPartyBookingList::MakeJobText({1, 7, -1, -1, -1, -1}), AttackAndKnight());
    EXPECT_EQ(CPartyBookingList::MakeJobText({-1, 1, -1, -1, -1, 7}), AttackAndKnight());
    EXPECT_EQ(CPartyBookingList::MakeJobText(kNoJobs), "");
    // The lowest job code: 1624 + 5 = 1629. Counted as a role it would be 1716.
    EXPECT_EQ(CPartyBookingList::MakeJobText({5, -1, -1, -1, -1, -1}), MsgStr(1629));
    // A code past the message table shows the table's own text for a missing id.
    EXPECT_EQ(CPartyBookingList::MakeJobText({32000, -1, -1, -1, -1, -1}), "NO MSG : 33624");
}

TEST_F(PartyBookingTest, JobNamesThatOutgrowTheTextBufferAreLeftOutWhole) {
    // "NO MSG : 33624" is 14 bytes: with its comma, 16 of them fill 240 bytes, a 17th
    // would pass 254; with six codes all fit.
    const std::string one = "NO MSG : 33624";
    // Six names of 14 bytes and five commas make 89 bytes, well below the 254 checked next.
    EXPECT_EQ(CPartyBookingList::MakeJobText({32000, 32000, 32000, 32000, 32000, 32000}),
              one + "," + one + "," + one + "," + one + "," + one + "," + one);
    EXPECT_LE(CPartyBookingList::MakeJobText({32000, 32000, 32000, 32000, 32000, 32000}).size(), 254u);
}

TEST_F(PartyBookingTest, TheRowShowsTheRegistrationTimeInLocalTime) {
    LoadTables();
    const PartyBookingRecord r = Record(1);
    // Copied into a time_t first, since localtime_r takes a pointer to that type and the record's
    // field is a 32-bit number.
    const std::time_t t = r.registerTime;
    std::tm local{};
    ASSERT_TRUE(localtime_r(&t, &local));
    char expected[16];
    // The expected text is built with the machine's own time zone, so the test passes in any zone.
    // It is nine characters, for example " 13 : 05 ".
    std::snprintf(expected, sizeof expected, " %02d : %02d ", local.tm_hour, local.tm_min);
    EXPECT_EQ(list().MakeEntry(r)->timeText, expected);
}

TEST_F(PartyBookingTest, ALongNameIsCutToTheNameColumnAndKeptWhole) {
    LoadTables();
    // 24 letters fill the record's name field, and W is wide enough to pass the column.
    const std::string name(24, 'W');
    const std::optional<PartyBookingEntry> entry = list().MakeEntry(Record(1, 0x0100, 10, kNoJobs, name));
    ASSERT_TRUE(entry);
    EXPECT_EQ(entry->fullName, name);
    ASSERT_GE(entry->shownName.size(), 4u);
    // All 24 letters and the three dots would be 27 bytes; anything less means that at least one
    // letter was cut. The check above asks for at least one letter to remain before the dots.
    EXPECT_LT(entry->shownName.size(), name.size() + 3);
    EXPECT_EQ(entry->shownName.substr(entry->shownName.size() - 3), "...");
    UIStaticText measure;
    measure.Create(400, 40);
    // The width is taken with the dots included: they have to fit into the column as well.
    EXPECT_LE(measure.GetTextWidth(entry->shownName.c_str(), 0, 0, 12, 0), CPartyBookingList::kNameWidth);
}

TEST(PartyBookingRecords, TheRecordIsReadAtItsOffsetsAndItsNameBounded) {
    // The values test the signs: key and level are negative and must stay so, while the time is
    // above INT32_MAX and must be read as unsigned.
    PartyBookingRecord r = Record(-5, 0x0A03, -2, {1, -1, 4010, 7, -1, 3}, std::string(24, 'x'));
    r.registerTime = 0xFEDCBA98u;
    std::vector<uint8_t> bytes = tol::tools::WritePartyBookingRecord(r);
    ASSERT_EQ(bytes.size(), PartyBookingRecord::kSize);
    EXPECT_EQ(bytes[34], 0x03);  // the map byte leads the location code's two
    EXPECT_EQ(bytes[35], 0x0A);
    // A name of 24 bytes without its NUL ends at its field.
    std::fill(bytes.begin() + 4, bytes.begin() + 28, 'x');
    PartyBookingRecord read;
    tol::ByteReader reader(bytes);
    ASSERT_TRUE(read.Read(reader));
    EXPECT_EQ(read.key, -5);
    EXPECT_EQ(read.name, std::string(24, 'x'));
    EXPECT_EQ(read.registerTime, 0xFEDCBA98u);
    EXPECT_EQ(read.level, -2);
    EXPECT_EQ(read.location, 0x0A03);
    EXPECT_EQ(read.jobs, (PartyBookingJobs{1, -1, 4010, 7, -1, 3}));
    EXPECT_EQ(reader.pos(), PartyBookingRecord::kSize);

    // A short record fails; a run of records keeps only the whole ones.
    tol::ByteReader shortReader(bytes.data(), 47);
    EXPECT_FALSE(read.Read(shortReader));
    // The run is two whole records and the first 30 bytes of a third. The reader returns two; the
    // tail breaks off after the name and gives no entry.
    std::vector<uint8_t> run = tol::tools::WritePartyBookingRecord(Record(1));
    const std::vector<uint8_t> second = tol::tools::WritePartyBookingRecord(Record(2, 0x0200, 9, kNoJobs, "Bo"));
    run.insert(run.end(), second.begin(), second.end());
    run.insert(run.end(), second.begin(), second.begin() + 30);
    const std::vector<PartyBookingRecord> records = ReadPartyBookingRecords(run.data(), run.size());
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[1].key, 2);
    EXPECT_EQ(records[1].name, "Bo");
    EXPECT_TRUE(ReadPartyBookingRecords(nullptr, 0).empty());
}

TEST_F(PartyBookingTest, HeldEntriesMoveElevenAtATime) {
    LoadTables();
    HoldEntries(25);
    // The lowest keys move first and MovePending tells whether any are still held: 25 becomes 11
    // shown and 14 held, then 22 and 3, then 25 and none. A call with nothing held moves nothing
    // and returns false.
    ASSERT_EQ(list().HeldList().size(), 25u);
    EXPECT_TRUE(list().MovePending());
    EXPECT_EQ(list().ShownList().size(), 11u);
    EXPECT_EQ(list().HeldList().begin()->first, 12);
    EXPECT_TRUE(list().MovePending());
    EXPECT_EQ(list().ShownList().size(), 22u);
    EXPECT_FALSE(list().MovePending());
    EXPECT_EQ(list().ShownList().size(), 25u);
    EXPECT_TRUE(list().HeldList().empty());
    EXPECT_FALSE(list().MovePending());

    HoldEntries(11);  // the eleventh is the last: nothing remains
    // The 25 rows from above are still shown; without this the count of 11 at the end could not
    // come out.
    list().ClearLists();
    HoldEntries(11);
    EXPECT_FALSE(list().MovePending());
    EXPECT_EQ(list().ShownList().size(), 11u);
}

TEST_F(PartyBookingTest, APagedSearchResultEndsWithTheMoreMarker) {
    LoadTables();
    // The keys arrive out of order, and the third record names region byte 3, which has no table.
    // The last argument, 1, says that the server has more pages.
    const std::vector<PartyBookingRecord> page = {Record(30), Record(10), Record(20, 0x0300)};
    list().AddEntries(page.data(), static_cast<int>(page.size()), 1);
    EXPECT_EQ(list().m_hold, 1);
    // The record without a row is skipped; the marker follows the last key added.
    EXPECT_EQ(ShownKeys(), (std::vector<int32_t>{10, 11, 30}));
    // The last key is the last one added in order of arrival, not the highest, so the marker gets
    // 10 + 1 = 11 and sorts before key 30.
    EXPECT_EQ(list().m_lastKey, 10);
    const PartyBookingEntry& marker = list().ShownList().at(11);
    EXPECT_EQ(marker.isMoreMarker, 1);
    // Every text of the marker is empty; only the flag tells it from a real row.
    EXPECT_EQ(marker, (PartyBookingEntry{"", "", "", "", "", "", 1}));
    EXPECT_EQ(list().HasEntry(30), 1);
    EXPECT_EQ(list().HasEntry(20), 0);

    // The last page: no marker, and the hold flag clears.
    list().ClearLists();
    // Only the first record of the page is passed, with no more to follow.
    list().AddEntries(page.data(), 1, 0);
    EXPECT_EQ(ShownKeys(), (std::vector<int32_t>{30}));
    EXPECT_EQ(list().m_hold, 0);
}

TEST_F(PartyBookingTest, ALastPageTakesInTheHeldEntriesAndMarksWhatRemains) {
    LoadTables();
    HoldEntries(15);
    const std::vector<PartyBookingRecord> page = {Record(100)};
    // With no further page the hold ends and one batch of held entries moves across: keys 1 to 11.
    // The moved entries do not change the last key, so the marker stands at 100 + 1 = 101 although
    // lower keys were added after it.
    list().AddEntries(page.data(), 1, 0);
    // Eleven held ones moved; four remain, so the marker row says more follow.
    EXPECT_EQ(list().ShownList().size(), 1u + 11u + 1u);
    EXPECT_EQ(HeldKeys(), (std::vector<int32_t>{12, 13, 14, 15}));
    EXPECT_EQ(list().ShownList().at(101).isMoreMarker, 1);
}

TEST_F(PartyBookingTest, TheListsTakeNoNewKeyBeyondTheirBound) {
    LoadTables();
    const int bound = static_cast<int>(CPartyBookingList::kEntryBound);
    EXPECT_EQ(bound, 16384);
    HoldEntries(bound + 100);
    EXPECT_EQ(list().HeldList().size(), CPartyBookingList::kEntryBound);
    // The first keys to come are kept and the 100 after the bound are dropped; nothing is pushed
    // out to make room.
    EXPECT_EQ(list().HeldList().rbegin()->first, bound);

    list().ClearLists();
    std::vector<PartyBookingRecord> page;
    for (int key = 1; key <= bound + 100; ++key) page.push_back(Record(key));
    list().AddEntries(page.data(), static_cast<int>(page.size()), 0);
    EXPECT_EQ(list().ShownList().size(), CPartyBookingList::kEntryBound);
    EXPECT_EQ(list().ShownList().rbegin()->first, bound);
    // A key already shown still takes its new record's place.
    const std::vector<PartyBookingRecord> again = {Record(7, 0x0100, 90)};
    list().AddEntries(again.data(), 1, 0);
    EXPECT_EQ(list().ShownList().size(), CPartyBookingList::kEntryBound);
    // The last key follows a record even if its key was in the list before and the count stays the
    // same.
    EXPECT_EQ(list().m_lastKey, 7);
}

TEST_F(PartyBookingTest, AnExistingKeyKeepsItsRow) {
    LoadTables();
    const std::vector<PartyBookingRecord> first = {Record(5, 0x0100, 10)};
    list().AddEntries(first.data(), 1, 0);
    const std::vector<PartyBookingRecord> again = {Record(5, 0x0101, 90)};
    list().AddEntries(again.data(), 1, 0);
    // The second record would have read "90~105" or, with the cap, some other text; the old one
    // shows that the row was not rebuilt.
    EXPECT_EQ(list().ShownList().at(5).levelText, "10~25");

    // A new advertisement for a shown key, with the list window open and nothing held.
    UIWindow listWnd;
    g_windowMgr.m_idMap[WID_SEEKPARTYLISTWND] = &listWnd;
    GetSessionWindowSeam().seekPartyMatchesAlarmFilter = [](UIWindow*, const PartyBookingRecord&) { return true; };
    // The page above ended the hold, so this entry goes straight to the shown list, where its key
    // is already taken.
    list().OnNewEntry(Record(5, 0x0101, 90));
    EXPECT_EQ(list().ShownList().at(5).levelText, "10~25");
    EXPECT_EQ(list().ShownList().size(), 1u);
}

TEST_F(PartyBookingTest, WithTheListWindowOpenItsOwnFilterDecides) {
    LoadTables();
    UIWindow listWnd;
    g_windowMgr.m_idMap[WID_SEEKPARTYLISTWND] = &listWnd;
    std::vector<std::string> calls;
    // Filter and alarm write to one list, so the comparison at the end checks their order as well
    // as their number. "elsewhere" would appear if either got a window other than the registered
    // one.
    GetSessionWindowSeam().seekPartyMatchesAlarmFilter = [&](UIWindow* w, const PartyBookingRecord& r) {
        calls.push_back("filter " + std::to_string(r.key) + (w == &listWnd ? "" : " elsewhere"));
        return r.level >= 50;
    };
    GetSessionWindowSeam().seekPartyPlayAlarm = [&](UIWindow* w) {
        calls.push_back(w == &listWnd ? "alarm" : "alarm elsewhere");
    };

    list().OnNewEntry(Record(1, 0x0100, 10));  // refused: dropped, no alarm
    list().OnNewEntry(Record(2, 0x0100, 60));  // held while the hold flag is set
    EXPECT_EQ(HeldKeys(), (std::vector<int32_t>{2}));
    EXPECT_TRUE(list().ShownList().empty());
    list().m_hold = 0;
    // With the hold flag cleared, this entry also brings the held key 2 across, which is why both
    // 2 and 3 are shown.
    list().OnNewEntry(Record(3, 0x0100, 70));  // shown at once
    list().OnNewEntry(Record(4, 0x0300, 70));  // no row for it, the alarm still rings
    EXPECT_EQ(ShownKeys(), (std::vector<int32_t>{2, 3}));
    EXPECT_EQ(calls,
              (std::vector<std::string>{"filter 1", "filter 2", "alarm", "filter 3", "alarm", "filter 4", "alarm"}));
    EXPECT_TRUE(g_windowMgr.m_pendingChat.empty());
}

TEST_F(PartyBookingTest, WithTheListWindowClosedTheAlarmRingsAndNothingIsKept) {
    namespace audio = tol::audio;
    LoadTables();
    // The recording backend keeps the samples it is given, so the test can look at what was
    // played. It is chosen before the sound manager starts up.
    ASSERT_TRUE(audio::SelectBackend(audio::BackendKind::Recording));
    audio::Recording().Reset();
    // These switches are global, so they are saved before the test sets its own values for them.
    m_restore.Save(g_isSoundOn, g_buttonSoundOnly, g_soundMode, g_soundOn, g_numSampleType);
    g_isSoundOn = 1;
    g_buttonSoundOnly = 0;
    g_soundMode = g_soundOn = 1;
    g_numSampleType = 2;
    const std::vector<uint8_t> wave =
        tol::tools::WritePcmWave(11025, 1, 16, tol::tools::ToneSamples(11025, 1, 440, 0.05, 9000));
    game.write("data/wav/party_alarm.wav", wave);
    ASSERT_TRUE(g_soundMgr.Startup());

    // No search has been made yet, so the saved filter is not asked and any new entry raises the
    // alarm: a yellow chat line and the sound.
    list().OnNewEntry(Record(1));
    const std::string alarm = std::string(MsgStr(1753)) + " #" + std::to_string(0xFFFF00);
    EXPECT_EQ(ChatLines(), std::vector<std::string>{alarm});
    // A sample counts only if it was started and its bytes equal the wave written above, so other
    // sounds do not disturb the result.
    int played = 0;
    for (auto handle : audio::Recording().Samples(false))
        if (audio::Recording().Sample(handle)->starts && audio::Recording().Sample(handle)->file == wave) ++played;
    EXPECT_EQ(played, 1);
    EXPECT_TRUE(list().ShownList().empty());
    EXPECT_TRUE(list().HeldList().empty());

    // After a search the saved filter applies; the alarm switch silences it all.
    list().m_filterValid = 1;
    // Level 80 accepts 80 to 95. The record of level 50 adds no line and the one of 85 adds the
    // second. The filter counts here only because m_filterValid was set.
    list().SetFilter(80, -1, -1);
    list().OnNewEntry(Record(2, 0x0100, 50));
    list().OnNewEntry(Record(3, 0x0100, 85));
    EXPECT_EQ(ChatLines(), (std::vector<std::string>{alarm, alarm}));
    list().m_alarmOn = 0;
    list().OnNewEntry(Record(4, 0x0100, 85));
    EXPECT_EQ(ChatLines().size(), 2u);

    // Resources and sound manager are shut down while the recording backend is still chosen; only
    // then does the usual one come back.
    GetResMgr()->UnloadAll();
    g_soundMgr.Shutdown();
    audio::SelectBackend(audio::BackendKind::Sdl);
}

// The filter's level, location and job come first, then the record they are tested against.
struct FilterCase {
    const char* label;
    int level, location, job;
    int16_t recordLevel;
    uint16_t recordLocation;
    PartyBookingJobs jobs;
    bool matches;
};
void PrintTo(const FilterCase& c, std::ostream* out) { *out << c.label; }

class PartyBookingFilterTest : public testing::TestWithParam<FilterCase> {};

TEST_P(PartyBookingFilterTest, TheSavedFilterTestsLevelLocationAndJob) {
    const FilterCase& c = GetParam();
    // A list of its own is enough: the filter test reads only the saved values and the record, no
    // session and no tables.
    CPartyBookingList list;
    list.SetFilter(c.level, c.location, c.job);
    EXPECT_EQ(list.MatchesFilter(Record(1, c.recordLocation, c.recordLevel, c.jobs)), c.matches);
}

// A value of -1 or 0 leaves its part of the filter out. A level accepts itself up to 15 above,
// both ends included: 40 takes 40 and 55 but not 39 or 56. The location must be equal in both
// bytes, and the job may stand in any of the six slots. The parts that are set must all match.
INSTANTIATE_TEST_SUITE_P(
    Cases, PartyBookingFilterTest,
    testing::Values(FilterCase{"nothing saved", -1, -1, -1, 1, 0x0100, kNoJobs, true},
                    FilterCase{"zero levels leave the level out", 0, 0, 0, 99, 0x0200, kNoJobs, true},
                    FilterCase{"level at the bottom", 40, -1, -1, 40, 0x0100, kNoJobs, true},
                    FilterCase{"level at the top", 40, -1, -1, 55, 0x0100, kNoJobs, true},
                    FilterCase{"level below", 40, -1, -1, 39, 0x0100, kNoJobs, false},
                    FilterCase{"level above", 40, -1, -1, 56, 0x0100, kNoJobs, false},
                    FilterCase{"same location", -1, 0x0101, -1, 1, 0x0101, kNoJobs, true},
                    FilterCase{"other location", -1, 0x0101, -1, 1, 0x0100, kNoJobs, false},
                    FilterCase{"wanted job", -1, -1, 7, 1, 0x0100, {-1, -1, -1, -1, -1, 7}, true},
                    FilterCase{"job not wanted", -1, -1, 7, 1, 0x0100, {1, 2, 3, 4, 5, 6}, false},
                    FilterCase{"all three", 10, 0x0200, 3, 12, 0x0200, {3, -1, -1, -1, -1, -1}, true}),
    tol::test::NameFromLabel(&FilterCase::label));

TEST_F(PartyBookingTest, RemovalJobChangesAndResetFindTheirEntries) {
    LoadTables();
    HoldEntries(2);  // keys 1 and 2 held
    const std::vector<PartyBookingRecord> shown = {Record(7), Record(8)};
    // The page is marked as not the last, so the hold stays on and keys 1 and 2 remain held while
    // 7, 8 and the marker 9 are shown.
    list().AddEntries(shown.data(), 2, 1);
    EXPECT_EQ(ShownKeys(), (std::vector<int32_t>{7, 8, 9}));

    list().SetEntryJobs(8, {1, 7, -1, -1, -1, -1});
    list().SetEntryJobs(2, {1, 7, -1, -1, -1, -1});
    // Key 50 is in neither list, and the call changes nothing. The two before it reach a shown and
    // a held entry.
    list().SetEntryJobs(50, {1, 7, -1, -1, -1, -1});
    EXPECT_EQ(list().ShownList().at(8).jobText, AttackAndKnight());
    EXPECT_EQ(list().HeldList().at(2).jobText, AttackAndKnight());
    EXPECT_EQ(list().ShownList().at(7).jobText, "");

    list().RemoveEntry(8);
    list().RemoveEntry(1);
    // Removing key 8 leaves the marker at 9; it is not moved to follow the new last row.
    EXPECT_EQ(ShownKeys(), (std::vector<int32_t>{7, 9}));
    EXPECT_EQ(HeldKeys(), (std::vector<int32_t>{2}));

    // Everything is set away from its starting value first, so the checks can tell what Reset puts
    // back from what it leaves alone.
    list().m_recruitWndOpen = 1;
    list().m_alarmOn = 0;
    list().m_filterValid = 1;
    list().SetFilter(10, 20, 30);
    list().Reset();
    EXPECT_EQ(list().m_recruitWndOpen, 0);
    EXPECT_EQ(list().m_hold, 1);
    EXPECT_EQ(list().m_lastKey, -1);
    EXPECT_TRUE(list().ShownList().empty());
    EXPECT_TRUE(list().HeldList().empty());
    // The options and the saved search outlive a login.
    EXPECT_EQ(list().m_alarmOn, 0);
    EXPECT_EQ(list().m_filterValid, 1);
    EXPECT_EQ(list().m_filterLevel, 10);
    EXPECT_EQ(list().RegionNames().size(), 2u);
}

// The session is built before the window manager, so it is destroyed after it: the
// name fitter, deleted with the session, must still leave the exit clean.
TEST_F(PartyBookingTest, TheNameFitterGoesWithTheSessionAtExit) {
    // The block runs in a child process. LoadTables leaves the scripts in the game folder, where
    // g_session then reads them. std::exit destroys the global objects, which is what is tested
    // here.
    EXPECT_EXIT(
        {
            LoadTables();  // the test's own session
            g_session.LoadLuaScripts();
            if (!g_session.m_partyBooking.NameFitter()) std::_Exit(2);
            std::exit(0);
        },
        ::testing::ExitedWithCode(0), "");
}

TEST_F(PartyBookingTest, TheMarkerKeyWrapsAsA32BitKey) {
    LoadTables();
    const std::vector<PartyBookingRecord> page = {Record(INT32_MAX)};
    list().AddEntries(page.data(), 1, 1);
    // The marker's key is INT32_MAX + 1, wrapped to INT32_MIN, so the marker sorts first and not
    // last.
    EXPECT_EQ(ShownKeys(), (std::vector<int32_t>{INT32_MIN, INT32_MAX}));
}

}  // namespace
