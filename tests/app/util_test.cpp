/*
 * Compares the text helpers, the operator list, the folder functions and the scheduler with
 * literal expected results. The table tests loop over rows and print the input of a failing row.
 * The folder tests work on real files below a temporary game folder, and the scheduler tests move
 * a fake clock by hand, so no test waits for time to pass. Globals and settings that a test
 * changes are process-wide, so they are put back before the next test can see them.
 */
#include "app/util.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>

#include <unistd.h>

#include "app/globals.h"
#include "app/scheduler.h"
#include "platform/os/clock.h"
#include "platform/os/game_path.h"
#include "platform/os/registry.h"
#include "tests/platform/temp_dir.h"
#include "tests/support/restore_guard.h"

namespace fs = std::filesystem;

// Groups of three are counted from the right, so 12345 splits into 12 and 345. INT_MIN has its own
// row because its magnitude does not fit an int: plain negation would overflow before any digit is
// written.
TEST(FormatNumberWithCommas, Table) {
    struct Row {
        int value;
        const char* text;
    } rows[] = {
        {0, "0"},
        {999, "999"},
        {1000, "1,000"},
        {12345, "12,345"},
        {123456, "123,456"},
        {1234567, "1,234,567"},
        {INT_MAX, "2,147,483,647"},
        {-5, "-5"},
        {-123456, "-123,456"},  // the sign is not grouped like a digit
        {INT_MIN, "-2,147,483,648"},
    };
    for (const Row& r : rows) EXPECT_EQ(FormatNumberWithCommas(r.value), r.text) << r.value;
}

// The whole text "1,234,567" needs ten bytes with its terminator. Six bytes leave room for five
// characters and the zero, which gives "1,234".
TEST(FormatNumberWithCommas, SmallBufferIsCutNotOverrun) {
    char buf[6];
    // The fill leaves no zero in the buffer, so the terminator that EXPECT_STREQ relies on has to
    // come from the call.
    std::memset(buf, 'x', sizeof buf);
    EXPECT_EQ(FormatNumberWithCommas(1234567, buf, sizeof buf), buf);
    EXPECT_STREQ(buf, "1,234");
}

// Commas are dropped before the digits are read. Keeping nine digits at most bounds the result at
// 999,999,999, which fits an int: "12,345,678,901" becomes 12345678901 and is cut to 123456789.
TEST(ParseCommaNumber, Table) {
    struct Row {
        const char* text;
        int value;
    } rows[] = {
        {"12,345", 12345},
        {"999", 999},
        {"-12", -12},                   // short texts go to atoi as they are
        {"-1,234", 1234},               // longer ones lose their sign
        {"12,345,678,901", 123456789},  // eleven digits: the first nine
        {"1,000", 1000},
        {"abc", 0},
        {"", 0},
    };
    for (const Row& r : rows) EXPECT_EQ(ParseCommaNumber(r.text), r.value) << r.text;
}

// After the two skipped characters each position is worth four bits. "0x1G2" gives 1 * 256 + 0 *
// 16 + 2 = 0x102, so the bad digit still shifts the ones before it. Texts of two characters or
// fewer have nothing left to read and give 0.
TEST(HexToInt, Table) {
    struct Row {
        const char* text;
        int value;
    } rows[] = {
        {"0x1F", 31},
        {"1F", 0},  // the first two characters are always skipped
        {"0xff", 255},
        {"0x1G2", 0x102},  // a non-digit takes a position and adds nothing
        {"0x7FFFFFFF", 0x7FFFFFFF},
        {"0x", 0},
        {"", 0},
        {"#FF0000", 0xF0000},  // "#F" skipped
    };
    for (const Row& r : rows) EXPECT_EQ(HexToInt(r.text), r.value) << r.text;
}

TEST(MakeLowerString, Table) {
    // The literals are split after a hex escape because \xB0AB would take A and B as further hex
    // digits. The row with the embedded 0 passes a length, since a plain literal would end there.
    struct Row {
        std::string in, out;
    } rows[] = {
        {"ABC.Spr", "abc.spr"},
        {"\xB0"
         "A"
         "B",
         "\xB0"
         "A"
         "b"},                                               // a double-byte character with 'A' as its second byte
        {"X\xC7", "x\xC7"},                                  // a lead byte at the very end
        {std::string("A\0BC", 4), std::string("a\0Bc", 4)},  // 0 counts as a lead byte
        {"", ""},
    };
    for (Row& r : rows) {
        std::string s = r.in;
        MakeLowerString(s);
        EXPECT_EQ(s, r.out);
    }
    // The Z after 0x81 is the second half of a double-byte character and stays as it is in both
    // directions. The last letter is a character of its own and changes case.
    std::vector<std::string> list = {"AbC",
                                     "\x81"
                                     "Zz"};
    MakeUpperStringList(list);
    EXPECT_EQ(list[0], "ABC");
    EXPECT_EQ(list[1],
              "\x81"
              "ZZ");
    MakeLowerStringList(list);
    EXPECT_EQ(list[0], "abc");
    EXPECT_EQ(list[1],
              "\x81"
              "Zz");
}

TEST(FormatString, BoundedAt4095) {
    // The old content shows that the result replaces the string and is not appended to it.
    std::string out = "old";
    FormatString(out, "%s-%d", "a", 7);
    EXPECT_EQ(out, "a-7");
    std::string big(10000, 'q');
    FormatString(out, "%s", big.c_str());
    EXPECT_EQ(out.size(), 4095u);
    EXPECT_EQ(out, big.substr(0, 4095));
}

// The backslashes stand at offsets 4 and 11, so a search from the front would return s + 4.
TEST(FindLastChar, FindsLastOrNull) {
    const char* s = "data\\sprite\\a.spr";
    EXPECT_EQ(FindLastChar(s, '\\'), s + 11);
    EXPECT_EQ(FindLastChar(s, '#'), nullptr);
    EXPECT_EQ(FindLastChar(nullptr, 'a'), nullptr);
}

// Id 200 stays in the list throughout; changing the service type alone turns the answer to false.
TEST(IsOperatorAid, OnlyHomeService) {
    tol::test::RestoreGuard restore(g_operatorAidList, g_serviceType);
    g_operatorAidList = {100, 200};
    g_serviceType = ServiceType::Korea;
    EXPECT_TRUE(IsOperatorAid(200));
    EXPECT_FALSE(IsOperatorAid(300));
    g_serviceType = ServiceType::America;
    EXPECT_FALSE(IsOperatorAid(200));
}

TEST(IsOperatorAid, ListComesFromTheSetting) {
    tol::test::TempDir dir;
    tol::test::RestoreGuard restore(g_operatorAidList, g_serviceType);
    // Held by pointer so that the redirected settings can be ended before the function returns.
    auto config = std::make_unique<tol::test::ScopedConfigDir>(dir.path());
    // Settings already in memory would hide the empty temporary folder without a reload.
    tol::os::ReloadRegistry();

    // The leftover 7 proves that loading clears the list even when there is no setting to read.
    g_operatorAidList = {7};
    LoadOperatorAidList();  // no setting: no operators
    EXPECT_TRUE(g_operatorAidList.empty());

    tol::os::RegKey key;
    ASSERT_TRUE(key.Create(tol::os::Hive::CurrentUser, kOperatorAidRegKey));
    // Commas and spaces both separate entries. 4294967295 is the largest value of 32 bits and is
    // kept, while 99999999999 does not fit and is dropped, as are "x12" and the empty entry. The 3
    // at the end shows that reading goes on after a bad entry.
    ASSERT_TRUE(key.SetString(kOperatorAidValue, "100001, 100002 4294967295,x12,,99999999999 3"));
    LoadOperatorAidList();
    EXPECT_EQ(g_operatorAidList, (std::vector<uint32_t>{100001, 100002, 4294967295u, 3}));
    g_serviceType = ServiceType::Korea;
    EXPECT_TRUE(IsOperatorAid(100002));
    EXPECT_FALSE(IsOperatorAid(12));

    // The order matters: a reload before the reset would read the temporary settings again.
    config.reset();  // the settings of before come back
    tol::os::ReloadRegistry();
}

// Gives each test an empty game folder, named after the process and the test so that parallel runs
// do not share one.
class FolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_dir = fs::temp_directory_path() / ("tol_util_" + std::to_string(::getpid()) + "_" +
                                             ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(m_dir);
        fs::create_directories(m_dir);
        tol::os::SetGameFolder(m_dir.string());
        // Paths resolved for an earlier test's folder must not be answered from the cache.
        tol::os::InvalidateGamePathCache();
    }
    void TearDown() override {
        // The error-code overloads keep a failed cleanup from throwing out of TearDown.
        std::error_code ec;
        fs::permissions(m_dir, fs::perms::owner_all, fs::perm_options::add, ec);
        fs::remove_all(m_dir, ec);
    }
    // Takes a path relative to the test folder and creates missing parents first, since ofstream
    // does not create folders. The temporary stream closes at the end of its statement, so the
    // file is complete on return.
    void Touch(const fs::path& rel) {
        fs::create_directories((m_dir / rel).parent_path());
        std::ofstream(m_dir / rel) << "x";
    }
    fs::path m_dir;
};

TEST_F(FolderTest, ListFilesMatchesPatternsInAnyCase) {
    Touch("skin/Blue.ZIP");
    Touch("skin/readme");
    Touch("skin/red.zip");
    fs::create_directories(m_dir / "skin" / "Green");
    // "kept" must survive, because ListFiles appends to the list; the later calls therefore clear
    // it first.
    std::vector<std::string> names = {"kept"};
    ListFiles(names, "skin\\", "*.zip");
    EXPECT_EQ(names, (std::vector<std::string>{"kept", "Blue.ZIP", "red.zip"}));
    names.clear();
    ListFiles(names, ".\\skin\\", "*.*");  // files and folders, with or without a dot
    EXPECT_EQ(names, (std::vector<std::string>{"Blue.ZIP", "Green", "readme", "red.zip"}));
    names.clear();
    // The question mark stands for one character, so red.zip matches and readme does not. The
    // folder name is found in any case too.
    ListFiles(names, "SKIN\\", "re?.zip");
    EXPECT_EQ(names, (std::vector<std::string>{"red.zip"}));
    names.clear();
    ListFiles(names, "missing\\", "*.*");
    EXPECT_TRUE(names.empty());
    // The parent folder holds at least this test's own folder, so an empty list means the path was
    // refused.
    ListFiles(names, "..\\", "*.*");  // outside the game folder
    EXPECT_TRUE(names.empty());
}

TEST_F(FolderTest, RemoveDirectoryTreeRemovesReadOnlyFilesAndKeepsLinkTargets) {
    Touch("_tmpskin_/a/b/deep.bmp");
    Touch("_tmpskin_/top.bmp");
    fs::permissions(m_dir / "_tmpskin_/top.bmp", fs::perms::owner_read);
    Touch("outside/keep.txt");
    // Following this link while deleting would take outside/keep.txt with it; the link itself has
    // to go.
    fs::create_directory_symlink(m_dir / "outside", m_dir / "_tmpskin_" / "link");
    RemoveDirectoryTree("_tmpskin_");
    EXPECT_FALSE(fs::exists(m_dir / "_tmpskin_"));
    EXPECT_TRUE(fs::exists(m_dir / "outside" / "keep.txt"));
    RemoveDirectoryTree("_tmpskin_");  // nothing left: ignored
}

TEST_F(FolderTest, MakeDirectoryPath) {
    EXPECT_FALSE(MakeDirectoryPath(""));
    EXPECT_TRUE(MakeDirectoryPath("ScreenShot\\2024\\a"));
    EXPECT_TRUE(fs::is_directory(m_dir / "ScreenShot" / "2024" / "a"));
    // On a case-sensitive file system a plain create would start a second tree named "screenshot".
    // The next check expects b beside a in the first one.
    EXPECT_TRUE(MakeDirectoryPath("screenshot\\2024\\b"));  // existing folders match in any case
    EXPECT_TRUE(fs::is_directory(m_dir / "ScreenShot" / "2024" / "b"));
    // A plain file where the path needs a folder makes the call fail.
    Touch("file");
    EXPECT_FALSE(MakeDirectoryPath("file\\below"));
    EXPECT_FALSE(MakeDirectoryPath("..\\escape"));
}

// The fake clock counts milliseconds and starts at second 100, so the times given to AtSecond are
// absolute: an interval of 10 added at the start ends at 110.
class SchedulerTest : public ::testing::Test {
protected:
    void SetUp() override { tol::os::SetFakeClock(100 * 1000); }
    void TearDown() override { tol::os::ClearFakeClock(); }
    void AtSecond(uint32_t s) { tol::os::SetFakeClock(s * 1000); }
};

TEST_F(SchedulerTest, FiresAfterTheDueSecondNotAtIt) {
    CScheduler s;
    int calls = 0;
    EXPECT_TRUE(s.Add(10, CScheduler::ONCE, [&] { ++calls; }));
    AtSecond(110);
    s.Run();
    EXPECT_EQ(calls, 0);
    AtSecond(111);
    s.Run();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(s.Count(), 0u);
    AtSecond(500);
    s.Run();
    EXPECT_EQ(calls, 1);
}

// All three are overdue at 200, yet each Run fires one. The table is ordered by interval, not by
// insertion, so the calls give a, c and then b.
TEST_F(SchedulerTest, OnlyTheSmallestIntervalIsLookedAtAndOneRunsPerCall) {
    CScheduler s;
    std::string order;
    s.Add(20, CScheduler::ONCE, [&] { order += "b"; });
    s.Add(5, CScheduler::ONCE, [&] { order += "a"; });
    s.Add(5, CScheduler::ONCE, [&] { order += "c"; });  // equal intervals keep insertion order
    AtSecond(200);
    s.Run();
    EXPECT_EQ(order, "a");
    s.Run();
    s.Run();
    EXPECT_EQ(order, "acb");
}

TEST_F(SchedulerTest, SmallestIntervalNotDueBlocksLaterOnes) {
    CScheduler s;
    int calls = 0;
    s.Add(50, CScheduler::ONCE, [&] { ++calls; });  // added at 100, due after 150
    AtSecond(130);
    s.Add(10, CScheduler::ONCE, [&] { ++calls; });  // added at 130, due after 140
    AtSecond(135);
    s.Run();
    EXPECT_EQ(calls, 0);
    // Both due times, 140 and 150, have passed, and one entry fires per call, hence two Runs.
    AtSecond(160);
    s.Run();
    s.Run();
    EXPECT_EQ(calls, 2);
}

TEST_F(SchedulerTest, RepeatModes) {
    CScheduler s;
    int fixed = 0;
    s.Add(10, CScheduler::REPEAT, [&] { ++fixed; });
    AtSecond(111);
    s.Run();
    EXPECT_EQ(fixed, 1);
    EXPECT_EQ(s.Count(), 1u);
    // A repeat counts from the moment it ran, not from its due time: it ran at 111, so 121 is the
    // due second itself and 122 the first that fires.
    AtSecond(121);  // re-added at 111: not yet
    s.Run();
    EXPECT_EQ(fixed, 1);
    AtSecond(122);
    s.Run();
    EXPECT_EQ(fixed, 2);

    CScheduler r;
    int random = 0;
    r.Add(1, CScheduler::REPEAT_RANDOM, [&] { ++random; });
    AtSecond(200);
    r.Run();
    EXPECT_EQ(random, 1);
    // Whatever interval is drawn, these two times are certain: the shortest is due at 230 and does
    // not fire at that second, the longest is due at 530 and fires at 531.
    AtSecond(200 + 30);  // the next interval is at least 30 s
    r.Run();
    EXPECT_EQ(random, 1);
    AtSecond(200 + 331);  // and at most 330 s
    r.Run();
    EXPECT_EQ(random, 2);
}

TEST_F(SchedulerTest, SuspendClearAndCallbackThatClears) {
    CScheduler s;
    int calls = 0;
    // The callback empties the table while Run is still working on this entry, so Run cannot
    // depend on the entry's place in the table when it adds it again.
    s.Add(1, CScheduler::REPEAT, [&] {
        ++calls;
        s.Clear();
    });
    s.Suspend(true);
    AtSecond(300);
    s.Run();
    EXPECT_EQ(calls, 0);
    // Suspending neither drops the overdue entry nor moves its time, so it fires at the same clock
    // value once resumed.
    s.Suspend(false);
    s.Run();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(s.Count(), 1u);  // re-added after the callback emptied the table
    s.Clear();
    s.Run();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(GetScheduler(), GetScheduler());
}
