// The party booking requests byte for byte, the list window's search codes and the
// alarm filter it applies to new advertisements, and the list window made by its id:
// its combos, searches and pages, rows, direct chat, scrolling, folding and place.
#include <gtest/gtest.h>

#include <lauxlib.h>

#include <string>
#include <vector>

#include "game/zone_packets.h"
#include "app/app_seams.h"
#include "app/lua_bridge.h"
#include "app/msg_str.h"
#include "game/game_mode.h"
#include "platform/base/byte_io.h"
#include "platform/os/keys.h"
#include "render/dc.h"
#include "session/party_booking.h"
#include "session/session.h"
#include "session/session_seams.h"
#include "tests/game/game_fixture.h"
#include "tests/support/case_name.h"
#include "tests/support/restore_guard.h"
#include "tests/tools/booking_list_place.h"
#include "tests/ui/ui_test_support.h"
#include "tests/windows/window_game_mode.h"
#include "tools/party_booking_writer.h"
#include "ui/controls/button.h"
#include "ui/controls/combo_box.h"
#include "ui/controls/control_links.h"
#include "ui/controls/edit_ctrl.h"
#include "ui/controls/scroll_bar.h"
#include "ui/controls/static_text.h"
#include "ui/ui_seams.h"
#include "ui/window_factory.h"
#include "ui/window_mgr.h"
#include "ui/window_msg.h"
#include "windows/social/party_booking_wnds.h"
#include "windows/social/social_windows.h"

namespace {

using tol::test::InGameMode;
using tol::test::WindowGameMode;

using Bytes = std::vector<uint8_t>;

// Tests party booking from both ends: the packets it sends and the window that shows what comes
// back. The first half sets the fields of a list that was never created, to check codes, filter,
// alarm and wheel arithmetic alone. The second half opens the real window over script-defined
// regions. There, results go in as a server packet through CGameMode into
// g_session.m_partyBooking, from which the window takes its rows, and searches come out in a
// RecordingOutbox. The board outlives the window, so the fixture clears it before and after each
// test.
const PartyBookingJobs kJobs{5, 11, -1, -1, -1, -1};

TEST(BookingRequests, AreLaidOutByteForByte) {
    // Numbers go low byte first: packet 0x0893, level 50, location 0x0203 as 03 02, then six job
    // codes of two bytes. An unused job is -1 and appears as FF FF, which keeps the packet at 18
    // bytes however many jobs are wanted.
    EXPECT_EQ(BuildBookingRegister(50, 0x0203, kJobs),
              (Bytes{0x93, 0x08, 50, 0, 0x03, 0x02, 5, 0, 11, 0, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}));
    // Level, location and job take two bytes each, and the key to continue after takes four. The
    // packet ends in a 16-bit 10.
    EXPECT_EQ(BuildBookingSearch(0, 0, -1, 0x01020304),
              (Bytes{0x04, 0x08, 0, 0, 0, 0, 0xFF, 0xFF, 0x04, 0x03, 0x02, 0x01, 10, 0}));
    EXPECT_EQ(BuildBookingCancel(), (Bytes{0x06, 0x08}));
    EXPECT_EQ(BuildBookingJobs(kJobs),
              (Bytes{0x08, 0x08, 5, 0, 11, 0, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}));
}

class BookingListTest : public ::testing::Test {
protected:
    // The tests put lambdas into this seam that refer to their local variables, so it has to be
    // put back before another test can call them.
    void SetUp() override { m_restore.Save(GetUIWindowSeam()); }
    tol::test::RestoreGuard m_restore;
    // Because its controls do not exist, the tests set the chosen indices and the level text
    // straight into the fields.
    UISeekPartyListWnd list;  // not created: its level comes from m_levelText
};

// The state of the five choices and the codes they should give. When ok is false the wanted codes
// are not looked at.
struct CodeCase {
    const char* label;
    std::string level;
    int region, map, type, job;
    bool ok;
    int16_t wantLevel, wantMap, wantJob;
};
// Lets GoogleTest print the label of a failing case instead of its bytes.
void PrintTo(const CodeCase& c, std::ostream* out) { *out << c.label; }

class BookingSearchCodes : public BookingListTest, public testing::WithParamInterface<CodeCase> {};

TEST_P(BookingSearchCodes, FollowTheChoices) {
    const CodeCase& c = GetParam();
    std::vector<std::string> boxes;
    // Stands in for the message box, so that a refused level is counted instead of opening a
    // window.
    GetUIWindowSeam().newMessageBox = [&](const char* text, int, int, int, const char*) -> UIWindow* {
        boxes.push_back(text);
        return nullptr;
    };
    list.m_levelText = c.level;
    list.m_regionIndex = c.region;
    list.m_mapIndex = c.map;
    list.m_typeIndex = c.type;
    list.m_jobIndex = c.job;
    int16_t level = 0, map = 0, job = 0;
    EXPECT_EQ(list.SearchCodes(level, map, job), c.ok);
    // A refusal tells the player exactly once, and a good search shows no box.
    EXPECT_EQ(boxes.size(), c.ok ? 0u : 1u);
    if (!c.ok) return;
    EXPECT_EQ(level, c.wantLevel);
    EXPECT_EQ(map, c.wantMap);
    EXPECT_EQ(job, c.wantJob);
}

// Region 2 with map 3 gives 0x0203. Type 2 starts at code 5, so its fourth job is 5 + 3 = 8. With
// region 0 the map choice 7 has no effect and the location stays 0. A level needs digits
// throughout and may not exceed 150; an empty one counts as 0.
INSTANTIATE_TEST_SUITE_P(Cases, BookingSearchCodes,
                         testing::Values(CodeCase{"Anything", "", 0, 0, 0, 1, true, 0, 0, -1},
                                         CodeCase{"LevelRegionAndJob", "55", 2, 3, 2, 4, true, 55, 0x0203, 8},
                                         CodeCase{"OtherJobsGroup", "1", 0, 7, 8, 2, true, 1, 0, 57},
                                         CodeCase{"NotANumber", "5a", 0, 0, 0, 1, false, 0, 0, 0},
                                         CodeCase{"AboveTheTop", "151", 0, 0, 0, 1, false, 0, 0, 0}),
                         tol::test::NameFromLabel(&CodeCase::label));

// Sets the three things the filter looks at and leaves the rest of the record at its defaults.
PartyBookingRecord Record(int16_t level, uint16_t location, PartyBookingJobs jobs) {
    PartyBookingRecord r;
    r.level = level;
    r.location = location;
    r.jobs = jobs;
    return r;
}

TEST_F(BookingListTest, TheAlarmFilterTakesTheLevelSpanMapAndJob) {
    // With nothing chosen every condition is open, so even a record with its own level, place and
    // jobs matches.
    EXPECT_TRUE(list.MatchesAlarmFilter(Record(99, 0x0105, kJobs)));
    list.m_levelText = "40";
    EXPECT_TRUE(list.MatchesAlarmFilter(Record(40, 0, kJobs)));
    // Level 40 accepts 40 to 55 with both ends included, so 56 and 39 just miss.
    EXPECT_TRUE(list.MatchesAlarmFilter(Record(55, 0, kJobs)));
    EXPECT_FALSE(list.MatchesAlarmFilter(Record(56, 0, kJobs)));
    EXPECT_FALSE(list.MatchesAlarmFilter(Record(39, 0, kJobs)));
    list.m_regionIndex = 1;
    list.m_mapIndex = 5;
    // Region 1 and map 5 make 0x0105, and the whole location has to be equal; the neighbouring map
    // 0x0106 fails.
    EXPECT_TRUE(list.MatchesAlarmFilter(Record(45, 0x0105, kJobs)));
    EXPECT_FALSE(list.MatchesAlarmFilter(Record(45, 0x0106, kJobs)));
    list.m_typeIndex = 3;  // the second jobs group, from code 11
    list.m_jobIndex = 1;
    // Job 1 of the group is code 11, which stands second among the wanted jobs, so any of the six
    // places may match. Job 2 is code 12, which the record does not have.
    EXPECT_TRUE(list.MatchesAlarmFilter(Record(45, 0x0105, kJobs)));
    list.m_jobIndex = 2;
    EXPECT_FALSE(list.MatchesAlarmFilter(Record(45, 0x0105, kJobs)));
}

// A chat window that keeps the kind each line came with.
class KindRecordingChat : public UIWindow {
public:
    int SendMsg(UIWindow* sender, int msg, intptr_t wparam, intptr_t lparam, intptr_t extra1,
                intptr_t extra2) override {
        // Copies the text at once, because the argument is only a pointer from the sender, then
        // lets the base class handle the message as usual.
        if (msg == UM_ADDCHAT) lines.push_back({reinterpret_cast<const char*>(wparam), lparam, extra1});
        return UIWindow::SendMsg(sender, msg, wparam, lparam, extra1, extra2);
    }
    struct Line {
        std::string text;
        intptr_t colour, kind;
    };
    std::vector<Line> lines;
};

TEST_F(BookingListTest, TheAlarmIsAChatLineOfKindFourteen) {
    // Message texts "msg<id>": the chat window drops missing ones.
    m_restore.Save(GetAppSessionSeam());
    // Replaces the text table with one entry for each id, so that LoadMsgStrings finds a text for
    // the alarm line too.
    GetAppSessionSeam().readTable = [](std::vector<std::string>& texts, const std::string&) {
        for (int i = 0; i < MSI_COUNT; ++i) texts.push_back("msg" + std::to_string(i));
        return true;
    };
    LoadMsgStrings();
    std::vector<KindRecordingChat*> chats;
    // Makes a recording window for the chat id and nothing for others. The vector only remembers
    // the pointers.
    GetUIWindowSeam().newWindow = [&](int id) -> UIWindow* {
        if (id != WID_NEWCHATWND) return nullptr;
        chats.push_back(new KindRecordingChat);
        return chats.back();
    };
    ASSERT_NE(g_windowMgr.MakeWindow(WID_NEWCHATWND), nullptr);
    ASSERT_EQ(chats.size(), 1u);
    // With the alarm off nothing is added, so the single line found later belongs to the second
    // call.
    list.m_alarmOn = 0;
    list.PlayAlarm();
    EXPECT_TRUE(chats[0]->lines.empty());
    list.m_alarmOn = 1;
    list.PlayAlarm();
    ASSERT_EQ(chats[0]->lines.size(), 1u);
    EXPECT_EQ(chats[0]->lines[0].text, MsgStr(1753));
    EXPECT_EQ(chats[0]->lines[0].colour, 0xFFFF00);
    EXPECT_EQ(chats[0]->lines[0].kind, 14);
    g_windowMgr.RemoveAllWindows();
    // The seam must be restored before the texts are loaded again; in the other order the second
    // load would read the test table once more.
    m_restore.RestoreNow();
    LoadMsgStrings();
}

TEST_F(BookingListTest, TheWheelMovesThreeRowsWhileTheListIsLongerThanTheView) {
    EXPECT_EQ(list.WheelRow(0, -1, 5), 0);  // all five fit
    EXPECT_EQ(list.WheelRow(0, -1, 12), 3);
    // Five rows are in view, so twelve entries allow row 7 at most: 6 + 3 = 9 is cut to 7.
    // Upwards, 2 - 3 is cut to 0.
    EXPECT_EQ(list.WheelRow(6, -1, 12), 7);  // never past the last full view
    EXPECT_EQ(list.WheelRow(7, 1, 12), 4);
    EXPECT_EQ(list.WheelRow(2, 1, 12), 0);
}

}  // namespace

// ---- The list window as the player uses it ----

namespace {

using tol::tools::BookingRecord;
using tol::tools::WritePartyBookingRecord;

// Script region 2 is location 0x01xx, region 3 0x02xx.
const std::vector<tol::tools::BookingRegionRow> kRegions = {
    {"Plains", {{"east_field", {1, 2, 3}}, {"west_field", {4, 5, 6}}}},
    {"Caves", {{"deep", {0, 0, 0}}}},
};

// Opens the real list window with the session board behind it. The scripts, texts, window classes
// and whisper calls are all replaced, so that rows and messages do not depend on installed data.
class BookingListWindow : public tol::test::GameModeTest {
protected:
    void SetUp() override {
        GameModeTest::SetUp();
        CPartyBookingList& board = g_session.m_partyBooking;
        // Saves the board's fields one by one next to the window manager's, because both are
        // globals that these tests change.
        m_restore.Save(g_windowMgr.m_rectInfo, g_windowMgr.m_snapRects, g_windowMgr.m_whisperMap, board.m_alarmOn,
                       board.m_filterValid, board.m_hold, board.m_lastKey, board.m_filterLevel, board.m_filterLocation,
                       board.m_filterJob);
        tol::test::UseNumberedMessages(m_restore);
        g_windowMgr.m_snapRects.clear();
        // Makes the social windows by their ids, which the recruit editor, job list and help tests
        // rely on as well.
        GetUIWindowSeam().newWindow = NewSocialWindow;
        // The session asks the open list about new advertisements, as the program wires it.
        m_restore.Save(GetSessionWindowSeam());
        GetSessionWindowSeam().seekPartyMatchesAlarmFilter = [](UIWindow* w, const PartyBookingRecord& record) {
            auto* list = dynamic_cast<UISeekPartyListWnd*>(w);
            return list && list->MatchesAlarmFilter(record);
        };
        // A plain frame takes the place of the whisper window; the partner's name passed to it
        // below is what the tests look at.
        GetUIWindowSeam().newWhisperWnd = [] { return new UIFrameWnd(); };
        GetUIWindowSeam().setWhisperPartner = [this](UIWindow*, const std::string& partner, const std::string&) {
            whispers.push_back(partner);
        };
        GetLuaBridge()->Open();
        const std::string scripts =
            tol::tools::WritePartyBookingConfig(kRegions) + tol::tools::PartyBookingFunctionScript();
        // The scripts have to run before LoadMapTables, which takes its regions from them. A
        // result of 0 means that the script ran without an error.
        ASSERT_EQ(luaL_dostring(GetLuaBridge()->GetState(), scripts.c_str()), 0);
        board.LoadMapTables();
        board.ReleaseNameFitter();  // names are shown whole
        board.ClearLists();
        board.m_hold = 1;
        // Puts the paging state at the same start for every test, since an earlier search would
        // otherwise carry on from its last key.
        board.m_lastKey = -1;
    }
    void TearDown() override {
        // The windows go first, while the board and the scripts they were opened over are still
        // there.
        g_windowMgr.RemoveAllWindows();
        g_windowMgr.m_recentIds.clear();
        // Closed before the tables are loaded again, so that the reload finds no scripts and
        // leaves no test regions behind.
        GetLuaBridge()->Close();
        CPartyBookingList& board = g_session.m_partyBooking;
        board.ClearLists();
        board.LoadMapTables();  // no scripts: no regions
        board.ReleaseNameFitter();
        GameModeTest::TearDown();
    }
    static UISeekPartyListWnd* Open() {
        return dynamic_cast<UISeekPartyListWnd*>(g_windowMgr.MakeWindow(WID_SEEKPARTYLISTWND));
    }
    // A search result from the server: its more-results byte and whole records.
    static void Results(uint8_t more, const std::vector<PartyBookingRecord>& records) {
        // The length field is written as 0 and filled in once the records are added, low byte
        // first, and it covers the whole packet. With no records it is 5.
        tol::ByteWriter w;
        w.u16(0x0805).u16(0).u8(more);
        for (const PartyBookingRecord& r : records) {
            const Bytes bytes = WritePartyBookingRecord(r);
            w.bytes(bytes.data(), bytes.size());
        }
        Bytes packet = w.data();
        packet[2] = static_cast<uint8_t>(packet.size());
        packet[3] = static_cast<uint8_t>(packet.size() >> 8);
        // A passing game mode is enough: the results land in the session's board and stay after
        // the mode is gone.
        CGameMode mode;
        mode.DispatchZonePacket(packet.data(), packet.size());
    }
    static PartyBookingRecord Advert(int32_t key, std::string name = "Bo") {
        // An advertisement that differs from the others by its key and its leader's name; place
        // 0x0100, level 30 and job 5 are the same for all.
        return BookingRecord(key, 0x0100, 30, {5, -1, -1, -1, -1, -1}, std::move(name));
    }
    static std::vector<PartyBookingRecord> Adverts(int first, int count) {
        std::vector<PartyBookingRecord> out;
        for (int k = 0; k < count; ++k) out.push_back(Advert(first + k));
        return out;
    }
    static std::vector<std::string> Lines(const UIComboBoxDefWnd* combo) {
        std::vector<std::string> lines;
        for (int i = 0; i < combo->m_list->GetLineCount(); ++i) lines.push_back(combo->m_list->GetLineText(i));
        return lines;
    }
    // The keys in the order the board shows them, including the extra row that offers more
    // results.
    static std::vector<int32_t> ShownKeys() {
        std::vector<int32_t> keys;
        for (const auto& [key, entry] : g_session.m_partyBooking.ShownList()) keys.push_back(key);
        return keys;
    }
    static void Choose(UISeekPartyListWnd& list, UIComboBoxDefWnd* combo, int index) {
        // Sends the combo as the sender, which is how the window tells its four combos apart, so
        // the choice takes the same way as a player's.
        list.SendMsg(combo, UM_COMBOBOX_SELECTED, index, 0, 0, 0);
    }

    std::vector<std::string> whispers;
};

TEST_F(BookingListWindow, OffersTheScriptRegionsAfterTheAnyRegion) {
    UISeekPartyListWnd* list = Open();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(Lines(list->m_regionCombo), (std::vector<std::string>{"All", "Plains", "Caves"}));
    EXPECT_EQ(Lines(list->m_mapCombo), (std::vector<std::string>{"All"}));
    // Choosing a region replaces the map list: the "All" line goes away, and the region's first
    // map is taken as index 0.
    Choose(*list, list->m_regionCombo, 1);
    EXPECT_EQ(Lines(list->m_mapCombo), (std::vector<std::string>{"east_field", "west_field"}));
    // Each map in its colour: the script's third number high.
    EXPECT_EQ(list->m_mapCombo->m_list->GetLine(1)->colour, 0x060504);
    EXPECT_EQ(list->m_regionIndex, 1);
    EXPECT_EQ(list->m_mapIndex, 0);
}

// A type and the job lines it should offer, written as numbered message texts.
struct TypeCase {
    const char* label;
    int type;
    std::vector<std::string> jobs;
};
void PrintTo(const TypeCase& c, std::ostream* out) { *out << c.label; }

class BookingListTypes : public BookingListWindow, public testing::WithParamInterface<TypeCase> {};

TEST_P(BookingListTypes, ATypeFillsTheJobCombo) {
    UISeekPartyListWnd* list = Open();
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(Lines(list->m_typeCombo).size(), 9u);
    EXPECT_EQ(Lines(list->m_typeCombo).front(), "text 1766");
    EXPECT_EQ(Lines(list->m_typeCombo).back(), "text 1762");
    // First moves type and job away from their starting values. Otherwise a job index of 1 at the
    // end would not show that a change of type resets it.
    Choose(*list, list->m_typeCombo, 3);
    Choose(*list, list->m_jobCombo, 2);
    Choose(*list, list->m_typeCombo, GetParam().type);
    EXPECT_EQ(Lines(list->m_jobCombo), GetParam().jobs);
    EXPECT_EQ(list->m_typeIndex, GetParam().type);
    EXPECT_EQ(list->m_jobIndex, 1);  // the first job again
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BookingListTypes,
    testing::Values(
        TypeCase{"All", 0, {"text 1766"}}, TypeCase{"Roles", 1, {"text 1712", "text 1713", "text 1714", "text 1715"}},
        TypeCase{"FirstJobs", 2, {"text 1629", "text 1630", "text 1631", "text 1632", "text 1633", "text 1634"}},
        TypeCase{
            "OtherJobs",
            8,
            {"text 1680", "text 1681", "text 1682", "text 1683", "text 1684", "text 1685", "text 1686", "text 1687"}}),
    tol::test::NameFromLabel(&TypeCase::label));

// What the player enters, the packet it should send and the title that follows. An empty packet
// marks a search that is refused.
struct FindCase {
    const char* label;
    std::string level;
    int region, map, type, job;  // combo choices; -1 leaves a combo alone
    Bytes packet;
    std::string title;
};
void PrintTo(const FindCase& c, std::ostream* out) { *out << c.label; }

class BookingListFind : public BookingListWindow, public testing::WithParamInterface<FindCase> {};

TEST_P(BookingListFind, SendsTheChoicesAndNamesThemInTheTitle) {
    InGameMode([&](WindowGameMode&) {
        const FindCase& c = GetParam();
        // Made before the window, so that anything sent while it opens would show in the
        // comparison as well.
        tol::test::RecordingOutbox wire;
        UISeekPartyListWnd* list = Open();
        ASSERT_NE(list, nullptr);
        list->m_levelEdit->SetText(c.level.c_str());
        // The region goes before the map and the type before the job, because the first of each
        // pair refills the second and would undo an earlier choice.
        if (c.region >= 0) Choose(*list, list->m_regionCombo, c.region);
        if (c.map >= 0) Choose(*list, list->m_mapCombo, c.map);
        if (c.type >= 0) Choose(*list, list->m_typeCombo, c.type);
        if (c.job >= 0) Choose(*list, list->m_jobCombo, c.job);
        list->SendMsg(nullptr, UM_COMMAND, UISeekPartyListWnd::kFindCommand, 0, 0, 0);
        // Take also empties the record, so the second check sees only what the repeated search
        // sends.
        EXPECT_EQ(wire.Take(), c.packet);
        EXPECT_EQ(list->m_title->GetText(), c.title);
        if (c.packet.empty()) return;
        // The same search again sends nothing.
        list->SendMsg(nullptr, UM_COMMAND, UISeekPartyListWnd::kFindCommand, 0, 0, 0);
        EXPECT_TRUE(wire.Take().empty());
    });
}

// The combos count from 0. Type 3 starts at code 11, so choice 2 is 13, and region 1 with map
// choice 1 is sent as 0x0101. The title adds 15 to the level and stops at 150: 40 gives 55, but
// 136 gives 150 and not 151. Level 0 is sent as 0 and left out of the title. A letter in the level
// sends nothing and puts text 1689 in the title.
INSTANTIATE_TEST_SUITE_P(
    Cases, BookingListFind,
    testing::Values(
        FindCase{"Anything", "", -1, -1, -1, -1, {4, 8, 0, 0, 0, 0, 0xFF, 0xFF, 0, 0, 0, 0, 10, 0}, "text 1765"},
        FindCase{"LevelMapAndJob",
                 "40",
                 1,
                 1,
                 3,
                 2,
                 {4, 8, 40, 0, 1, 1, 13, 0, 0, 0, 0, 0, 10, 0},
                 "text 1765 Level: 40 ~ 55 Map: Plains west_field Job: text 1637"},
        FindCase{"HighLevelEndsAtTheTop",
                 "136",
                 2,
                 -1,
                 1,
                 3,
                 {4, 8, 136, 0, 0, 2, 4, 0, 0, 0, 0, 0, 10, 0},
                 "text 1765 Level: 136 ~ 150 Map: Caves deep Job: text 1715"},
        FindCase{"LevelZeroIsAnyLevel",
                 "0",
                 -1,
                 -1,
                 2,
                 0,
                 {4, 8, 0, 0, 0, 0, 5, 0, 0, 0, 0, 0, 10, 0},
                 "text 1765 Job: text 1629"},
        FindCase{"LetterInTheLevel", "4x", -1, -1, -1, -1, {}, "text 1689"}),
    tol::test::NameFromLabel(&FindCase::label));

TEST_F(BookingListWindow, MoreAsksForTheResultsAfterTheLastKey) {
    InGameMode([&](WindowGameMode&) {
        tol::test::RecordingOutbox wire;
        UISeekPartyListWnd* list = Open();
        ASSERT_NE(list, nullptr);
        list->m_levelEdit->SetText("20");
        list->SendMsg(nullptr, UM_COMMAND, UISeekPartyListWnd::kFindCommand, 0, 0, 0);
        EXPECT_EQ(wire.Take(), (Bytes{4, 8, 20, 0, 0, 0, 0xFF, 0xFF, 0, 0, 0, 0, 10, 0}));
        // The nonzero first byte says there is more, so the board adds a row of its own with the
        // last key plus one: 11 + 1 = 12.
        Results(1, {Advert(10), Advert(11)});
        ASSERT_EQ(ShownKeys(), (std::vector<int32_t>{10, 11, 12}));  // 12 stands for more results
        // A double click on the more-results row asks for the next page and drops the row.
        list->OnLBtnDblClk(100, UISeekPartyListWnd::kHitTop + 2 * UISeekPartyListWnd::kRowHeight + 5);
        EXPECT_EQ(wire.Take(), (Bytes{4, 8, 20, 0, 0, 0, 0xFF, 0xFF, 11, 0, 0, 0, 10, 0}));
        EXPECT_EQ(ShownKeys(), (std::vector<int32_t>{10, 11}));
        // A new search starts from the first result again.
        list->m_levelEdit->SetText("21");
        list->SendMsg(nullptr, UM_COMMAND, UISeekPartyListWnd::kFindCommand, 0, 0, 0);
        EXPECT_EQ(wire.Take(), (Bytes{4, 8, 21, 0, 0, 0, 0xFF, 0xFF, 0, 0, 0, 0, 10, 0}));
        // The old rows go as soon as the new search is sent, before any answer has come.
        EXPECT_TRUE(ShownKeys().empty());
        // The board keeps the level that was searched for, apart from the text in the edit field.
        EXPECT_EQ(g_session.m_partyBooking.m_filterLevel, 21);
    });
}

TEST_F(BookingListWindow, MoreWithoutFurtherResultsOnlyShowsTheWaitingOnes) {
    tol::test::RecordingOutbox wire;
    UISeekPartyListWnd* list = Open();
    ASSERT_NE(list, nullptr);
    Results(1, {Advert(10)});
    // New advertisements wait while a result is paged.
    for (int32_t key : {20, 21, 22}) g_session.m_partyBooking.OnNewEntry(Advert(key));
    ASSERT_EQ(g_session.m_partyBooking.HeldList().size(), 3u);
    Results(1, {});  // nothing found: the server has no more
    // An empty answer ends the paging even though its first byte is 1.
    ASSERT_EQ(g_session.m_partyBooking.m_hold, 0);
    list->SendMsg(nullptr, UM_COMMAND, UISeekPartyListWnd::kMoreCommand, 0, 0, 0);
    EXPECT_TRUE(wire.Take().empty());
    // Key 11 is the row made from 10 + 1 by the first answer. It is still in the list, and the
    // three waiting entries follow it.
    EXPECT_EQ(ShownKeys(), (std::vector<int32_t>{10, 11, 20, 21, 22}));
}

// A press at x, y with the list scrolled by some rows, and the entry it should select; -1 is none.
struct HitCase {
    const char* label;
    int scrollRow;
    int x, y;
    int selected;
};
void PrintTo(const HitCase& c, std::ostream* out) { *out << c.label; }

class BookingListRows : public BookingListWindow, public testing::WithParamInterface<HitCase> {};

TEST_P(BookingListRows, APressSelectsTheRowUnderIt) {
    const HitCase& c = GetParam();
    UISeekPartyListWnd* list = Open();
    ASSERT_NE(list, nullptr);
    Results(0, Adverts(1, 7));
    list->m_scrollRow = c.scrollRow;
    // Starts on an entry that none of the cases expects, so both a new selection and a cleared one
    // can be seen.
    list->m_selIndex = 4;
    list->OnLBtnDown(c.x, c.y);
    EXPECT_EQ(list->m_selIndex, c.selected);
    // A press in this area must not start dragging the window.
    EXPECT_EQ(g_windowMgr.GetCapture(), nullptr);
}

// Rows reach from x 20 to 530 with both ends included, so 19 and 531 miss. Scrolled by two, the
// second visible row is entry 2 + 1 = 3. Scrolled by three, four of the seven entries are left,
// and a press near the bottom finds none.
INSTANTIATE_TEST_SUITE_P(Cases, BookingListRows,
                         testing::Values(HitCase{"FirstRow", 0, 20, 120, 0}, HitCase{"SecondRow", 0, 530, 160, 1},
                                         HitCase{"ScrolledDown", 2, 100, 165, 3},
                                         HitCase{"LeftOfTheRows", 0, 19, 130, -1},
                                         HitCase{"RightOfTheRows", 0, 531, 130, -1},
                                         HitCase{"InTheButtonBar", 0, 100, 321, -1},
                                         HitCase{"PastTheLastEntry", 3, 100, 300, -1}),
                         tol::test::NameFromLabel(&HitCase::label));

TEST_F(BookingListWindow, APressAboveTheRowsDragsTheWindow) {
    UISeekPartyListWnd* list = Open();
    ASSERT_NE(list, nullptr);
    Results(0, Adverts(1, 2));
    list->m_selIndex = 1;
    // One pixel above the first row belongs to the frame: the selection stays and the window takes
    // the mouse capture for the drag.
    list->OnLBtnDown(300, UISeekPartyListWnd::kHitTop - 1);
    EXPECT_EQ(list->m_selIndex, 1);
    EXPECT_EQ(g_windowMgr.GetCapture(), list);
    // Given back by hand, because no button release follows in this test and the capture is held
    // by the global manager.
    g_windowMgr.ReleaseCapture();
}

TEST_F(BookingListWindow, DirectChatWhispersToTheLeaderButNotToThePlayer) {
    // The name the window compares leaders with; the second advertisement uses it to stand for the
    // player's own.
    const std::string me = g_session.GetPlayerName();
    UISeekPartyListWnd* list = Open();
    ASSERT_NE(list, nullptr);
    Results(0, {Advert(1, "Bo"), Advert(2, me), Advert(3, "Cy")});
    list->OnLBtnDblClk(100, UISeekPartyListWnd::kHitTop + UISeekPartyListWnd::kRowHeight + 1);
    // The double click still selects the player's own row; it is only the whisper that is left
    // out.
    EXPECT_EQ(list->m_selIndex, 1);
    EXPECT_TRUE(whispers.empty());
    // The button works on the selected row, so the third row is pressed first.
    list->OnLBtnDown(100, UISeekPartyListWnd::kHitTop + 2 * UISeekPartyListWnd::kRowHeight + 1);
    list->SendMsg(nullptr, UM_COMMAND, UISeekPartyListWnd::kDirectChatCommand, 0, 0, 0);
    EXPECT_EQ(whispers, (std::vector<std::string>{"Cy"}));
}

TEST_F(BookingListWindow, ScrollsByLinesPagesAndWheelStepsWhileTheListIsLonger) {
    UISeekPartyListWnd* list = Open();
    ASSERT_NE(list, nullptr);
    Results(0, Adverts(1, 5));
    EXPECT_EQ(list->SendMsg(nullptr, UM_PAGEDOWN, 0, 0, 0, 0), 0);  // all five fit
    // A further answer adds to the list: 5 + 7 = 12 entries, with row 7 as the last that fills the
    // view.
    Results(0, Adverts(6, 7));                                      // twelve now
    EXPECT_EQ(list->SendMsg(nullptr, UM_SCROLL, 1, 0, 0, 0), 1);
    // The result is the number of rows moved. A page is four rows, one less than the view, so one
    // row stays visible: 1 + 4 = 5. The next page has room for only two.
    EXPECT_EQ(list->SendMsg(nullptr, UM_PAGEDOWN, 0, 0, 0, 0), 4);
    EXPECT_EQ(list->SendMsg(nullptr, UM_PAGEDOWN, 0, 0, 0, 0), 2);  // the last full view
    EXPECT_EQ(list->m_scrollRow, 7);
    // The bar has to follow the list, both in its position and in its end, 12 - 5 = 7.
    EXPECT_EQ(list->m_scrollBar->GetPos(), 7);
    EXPECT_EQ(list->m_scrollBar->m_maxPos, 7);
    list->OnWheel(1);
    EXPECT_EQ(list->m_scrollRow, 4);
    EXPECT_EQ(list->SendMsg(nullptr, UM_PAGEUP, 0, 0, 0, 0), -4);
    // At the top there is nothing left to move, so three rows up report 0.
    EXPECT_EQ(list->SendMsg(nullptr, UM_SCROLL, -3, 0, 0, 0), 0);
}

TEST_F(BookingListWindow, DrawsTheSelectedRowAndShortensTheLastEntrysBox) {
    UISeekPartyListWnd* list = Open();
    ASSERT_NE(list, nullptr);
    Results(0, Adverts(1, 3));
    list->m_selIndex = 1;
    list->OnDraw();
    auto* dc = dynamic_cast<CDCBitmap*>(list->GetDC());
    ASSERT_NE(dc, nullptr);
    ASSERT_NE(dc->GetBits(), nullptr);
    // Reads one pixel by row and column and cuts off the top byte, which is not part of the
    // colour.
    auto at = [&](int x, int y) { return dc->GetBits()[static_cast<size_t>(y) * dc->GetWidth() + x] & 0xFFFFFF; };
    const int row0 = UISeekPartyListWnd::kRowsTop, row1 = row0 + 40, row2 = row1 + 40;
    // GDI colours, red low, as the bitmap keeps them.
    constexpr uint32_t kFrame = 0xCECECE, kWhite = 0xFFFFFF, kSelected = 0x739CEF;
    // Column 20 is the left frame and column 21 the first inside the box, so the two sides of the
    // edge are checked next to each other.
    EXPECT_EQ(at(20, row0 + 10), kFrame);
    EXPECT_EQ(at(21, row0 + 38), kWhite);  // the next box's frame starts below
    EXPECT_EQ(at(300, row1 + 20), kSelected);
    EXPECT_EQ(at(21, row2 + 37), kWhite);
    EXPECT_EQ(at(21, row2 + 38), kFrame);  // the last entry's box is a pixel shorter
}

TEST_F(BookingListWindow, FoldsToItsTitleBarAndBack) {
    UISeekPartyListWnd* list = Open();
    ASSERT_NE(list, nullptr);
    list->SendMsg(nullptr, UM_COMMAND, ID_SYS_MINI, 0, 0, 0);
    // Folded, only the 17 pixels of the title bar remain; the second command brings back the full
    // 350.
    EXPECT_EQ(list->GetHeight(), 17);
    list->SendMsg(nullptr, UM_COMMAND, ID_SYS_MINI, 0, 0, 0);
    EXPECT_EQ(list->GetHeight(), 350);
}

TEST_F(BookingListWindow, EscapeClosesTheListOpenedLast) {
    tol::test::ScreenSize screen(1024, 768);
    ASSERT_NE(Open(), nullptr);
    // Goes through the manager, which picks the window to close, and not straight to the list.
    g_windowMgr.ProcessKeyDown(tol::os::VK_ESCAPE, true);
    EXPECT_EQ(g_windowMgr.GetWindow(WID_SEEKPARTYLISTWND), nullptr);
}

// Escape closes the booking window opened last: the recruit editor, the list, the job
// list and the help. (The running advertisement, 164, is one of the windows Escape
// leaves open.)
class BookingWindowEscape : public BookingListWindow, public testing::WithParamInterface<int> {};

TEST_P(BookingWindowEscape, ClosesTheWindowOpenedLast) {
    tol::test::ScreenSize screen(1024, 768);
    ASSERT_NE(g_windowMgr.MakeWindow(GetParam()), nullptr);
    g_windowMgr.ProcessKeyDown(tol::os::VK_ESCAPE, true);
    EXPECT_EQ(g_windowMgr.GetWindow(GetParam()), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Windows, BookingWindowEscape,
                         testing::Values(WID_SEEKPARTYMBWND, WID_SEEKPARTYLISTWND, WID_JOBLISTWND,
                                         WID_PARTYBOOKINGHELPWND));

TEST_F(BookingListWindow, ClosingKeepsTheAlarmOption) {
    g_session.m_partyBooking.m_alarmOn = 1;
    UISeekPartyListWnd* list = Open();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->m_alarmBox->GetState(), 1);
    // A press inside the box changes only the control. The board keeps 1 until the close command
    // copies the box's state over.
    list->m_alarmBox->OnLBtnDown(2, 2);  // unchecks it
    EXPECT_EQ(g_session.m_partyBooking.m_alarmOn, 1);
    list->SendMsg(nullptr, UM_COMMAND, ID_SYS_CLOSE, 0, 0, 0);
    EXPECT_EQ(g_session.m_partyBooking.m_alarmOn, 0);
    EXPECT_EQ(g_windowMgr.GetWindow(WID_SEEKPARTYLISTWND), nullptr);
}

TEST_F(BookingListWindow, RecruitTogglesTheEditorAndHelpOpensItsWindow) {
    UISeekPartyListWnd* list = Open();
    ASSERT_NE(list, nullptr);
    // The recruit button reports with its own message, UM_TEXTBUTTONCLICK, while help comes as a
    // normal command. A second click closes the editor again.
    list->SendMsg(nullptr, UM_TEXTBUTTONCLICK, UISeekPartyListWnd::kRecruitCommand, 0, 0, 0);
    EXPECT_NE(g_windowMgr.GetWindow(WID_SEEKPARTYMBWND), nullptr);
    list->SendMsg(nullptr, UM_TEXTBUTTONCLICK, UISeekPartyListWnd::kRecruitCommand, 0, 0, 0);
    EXPECT_EQ(g_windowMgr.GetWindow(WID_SEEKPARTYMBWND), nullptr);
    list->SendMsg(nullptr, UM_COMMAND, UISeekPartyListWnd::kHelpCommand, 0, 0, 0);
    EXPECT_NE(g_windowMgr.GetWindow(WID_PARTYBOOKINGHELPWND), nullptr);
}

// The rectangle saved earlier and the one the window should open with, on a screen of 1024 by 768.
struct PlaceCase {
    const char* label;
    WndRect saved;
    WndRect shown;
};
void PrintTo(const PlaceCase& c, std::ostream* out) { *out << c.label; }

class BookingListPlace : public BookingListWindow, public testing::WithParamInterface<PlaceCase> {};

TEST_P(BookingListPlace, TakesItsSavedPlaceOrTheDefault) {
    const PlaceCase& c = GetParam();
    tol::test::ScreenSize screen(1024, 768);
    // Writes just the rectangle part of the saved record and leaves its other fields alone. It
    // must happen before the window opens, since the place is read then.
    static_cast<WndRect&>(g_windowMgr.m_rectInfo.bookingList) = c.saved;
    UISeekPartyListWnd* list = Open();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->GetX(), c.shown.x);
    EXPECT_EQ(list->GetY(), c.shown.y);
    EXPECT_EQ(list->GetWidth(), c.shown.w);
    EXPECT_EQ(list->GetHeight(), c.shown.h);
    // The bar's buttons follow the height.
    UIWindow* close = nullptr;
    for (UIWindow* child : list->GetChildren())
        if (child->GetId() == ID_SYS_CLOSE && child->GetY() > 17) close = child;
    ASSERT_NE(close, nullptr);
    // Fixed distances from the right and lower edges: at 550 by 350 the button is at 505, 326, and
    // at 600 by 400 it is at 555, 376.
    EXPECT_EQ(close->GetX(), c.shown.w - 45);
    EXPECT_EQ(close->GetY(), c.shown.h - 24);
}

// The second saved place would end at 600 + 550 = 1150. It is not shifted but dropped for the
// default, as y 360 instead of 100 shows. The third ends at 700 and keeps its own size.
INSTANTIATE_TEST_SUITE_P(Cases, BookingListPlace,
                         // The default (510, 360) would reach 36 pixels past a 1024-pixel screen: it is
                         // moved left onto it.
                         testing::Values(PlaceCase{"NothingSaved", {0, 0, 0, 0}, {474, 360, 550, 350}},
                                         PlaceCase{"OffTheScreen", {600, 100, 550, 350}, {474, 360, 550, 350}},
                                         PlaceCase{"Saved", {100, 50, 600, 400}, {100, 50, 600, 400}}),
                         tol::test::NameFromLabel(&PlaceCase::label));

TEST_F(BookingListWindow, TheFindButtonIsWhereTheDemoE2eClicks) {
    tol::test::ScreenSize screen(1024, 768);  // the demo client's screen
    UISeekPartyListWnd* list = Open();
    ASSERT_NE(list, nullptr);
    UIWindow* find = nullptr;
    for (UIWindow* child : list->GetChildren())
        if (child->GetId() == UISeekPartyListWnd::kFindCommand) find = child;
    ASSERT_NE(find, nullptr);
    int x = 0, y = 0;
    // Starts from 0, 0, so the result is the screen position of the button's upper left corner.
    find->GetGlobalCoor(x, y);
    const tol::test::ScreenPoint button = tol::test::BookingListFindButton();
    EXPECT_EQ(x, button.x);
    EXPECT_EQ(y, button.y);
    // At the demo picture's size no other control covers the point clicked.
    find->Resize(tol::tools::kDemoPageButtonWidth, tol::tools::kDemoPageButtonHeight);
    const tol::test::ScreenPoint click = tol::test::BookingListFindClick();
    EXPECT_LT(click.x, 1024);  // on the screen, though the window is wider than its room
    // Has to return the button itself: another control lying over the point would take the click.
    EXPECT_EQ(list->HitTest(click.x, click.y), find);
}

}  // namespace
