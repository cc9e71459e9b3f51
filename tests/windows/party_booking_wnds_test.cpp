// The party booking requests byte for byte, the list window's search codes and the
// alarm filter it applies to new advertisements.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "session/party_booking.h"
#include "session/session.h"
#include "tests/support/case_name.h"
#include "tests/support/restore_guard.h"
#include "ui/ui_seams.h"
#include "ui/window_mgr.h"
#include "windows/party_booking_wnds.h"

namespace {

using Bytes = std::vector<uint8_t>;

const PartyBookingJobs kJobs{5, 11, -1, -1, -1, -1};

TEST(BookingRequests, AreLaidOutByteForByte) {
    EXPECT_EQ(BuildBookingRegister(50, 0x0203, kJobs),
              (Bytes{0x93, 0x08, 50, 0, 0x03, 0x02, 5, 0, 11, 0, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}));
    EXPECT_EQ(BuildBookingSearch(0, 0, -1, 0x01020304),
              (Bytes{0x04, 0x08, 0, 0, 0, 0, 0xFF, 0xFF, 0x04, 0x03, 0x02, 0x01, 10, 0}));
    EXPECT_EQ(BuildBookingCancel(), (Bytes{0x06, 0x08}));
    EXPECT_EQ(BuildBookingJobs(kJobs),
              (Bytes{0x08, 0x08, 5, 0, 11, 0, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}));
}

class BookingListTest : public ::testing::Test {
protected:
    void SetUp() override { m_restore.Save(GetUIWindowSeam()); }
    tol::test::RestoreGuard m_restore;
    UISeekPartyListWnd list;  // not created: its level comes from m_levelText
};

struct CodeCase {
    const char* label;
    std::string level;
    int region, map, type, job;
    bool ok;
    int16_t wantLevel, wantMap, wantJob;
};
void PrintTo(const CodeCase& c, std::ostream* out) { *out << c.label; }

class BookingSearchCodes : public BookingListTest, public testing::WithParamInterface<CodeCase> {};

TEST_P(BookingSearchCodes, FollowTheChoices) {
    const CodeCase& c = GetParam();
    std::vector<std::string> boxes;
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
    EXPECT_EQ(boxes.size(), c.ok ? 0u : 1u);
    if (!c.ok) return;
    EXPECT_EQ(level, c.wantLevel);
    EXPECT_EQ(map, c.wantMap);
    EXPECT_EQ(job, c.wantJob);
}

INSTANTIATE_TEST_SUITE_P(Cases, BookingSearchCodes,
                         testing::Values(CodeCase{"Anything", "", 0, 0, 0, 1, true, 0, 0, -1},
                                         CodeCase{"LevelRegionAndJob", "55", 2, 3, 2, 4, true, 55, 0x0203, 8},
                                         CodeCase{"OtherJobsGroup", "1", 0, 7, 8, 2, true, 1, 0, 57},
                                         CodeCase{"NotANumber", "5a", 0, 0, 0, 1, false, 0, 0, 0},
                                         CodeCase{"AboveTheTop", "151", 0, 0, 0, 1, false, 0, 0, 0}),
                         tol::test::NameFromLabel(&CodeCase::label));

PartyBookingRecord Record(int16_t level, uint16_t location, PartyBookingJobs jobs) {
    PartyBookingRecord r;
    r.level = level;
    r.location = location;
    r.jobs = jobs;
    return r;
}

TEST_F(BookingListTest, TheAlarmFilterTakesTheLevelSpanMapAndJob) {
    EXPECT_TRUE(list.MatchesAlarmFilter(Record(99, 0x0105, kJobs)));
    list.m_levelText = "40";
    EXPECT_TRUE(list.MatchesAlarmFilter(Record(40, 0, kJobs)));
    EXPECT_TRUE(list.MatchesAlarmFilter(Record(55, 0, kJobs)));
    EXPECT_FALSE(list.MatchesAlarmFilter(Record(56, 0, kJobs)));
    EXPECT_FALSE(list.MatchesAlarmFilter(Record(39, 0, kJobs)));
    list.m_regionIndex = 1;
    list.m_mapIndex = 5;
    EXPECT_TRUE(list.MatchesAlarmFilter(Record(45, 0x0105, kJobs)));
    EXPECT_FALSE(list.MatchesAlarmFilter(Record(45, 0x0106, kJobs)));
    list.m_typeIndex = 3;  // the second jobs group, from code 11
    list.m_jobIndex = 1;
    EXPECT_TRUE(list.MatchesAlarmFilter(Record(45, 0x0105, kJobs)));
    list.m_jobIndex = 2;
    EXPECT_FALSE(list.MatchesAlarmFilter(Record(45, 0x0105, kJobs)));
}

TEST_F(BookingListTest, TheWheelMovesThreeRowsWhileTheListIsLongerThanTheView) {
    EXPECT_EQ(list.WheelRow(0, -1, 5), 0);  // all five fit
    EXPECT_EQ(list.WheelRow(0, -1, 12), 3);
    EXPECT_EQ(list.WheelRow(6, -1, 12), 7);  // never past the last full view
    EXPECT_EQ(list.WheelRow(7, 1, 12), 4);
    EXPECT_EQ(list.WheelRow(2, 1, 12), 0);
}

}  // namespace
