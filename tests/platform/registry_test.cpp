/*
 * Checks that registry keys and values keep their content across reloads, processes and crashes.
 * Many tests write through RegKey, call ReloadRegistry so that the next read comes from the hive's
 * file, and query again. Others look at the file itself, where the text, inode or time stamp tells
 * whether it was rewritten. The tests on sharing and crashes fork a second process that works on
 * the same folder, with pipes, locks or signals setting the order.
 */
#include "platform/os/registry.h"

#include "tests/platform/temp_dir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using namespace tol::os;
using tol::test::ScopedConfigDir;
using tol::test::TempDir;

// Gives each test a settings folder of its own and a registry state that carries nothing over from
// the test before.
class RegistryTest : public ::testing::Test {
protected:
    // The body runs after the members are set up, so the reload already sees the new folder.
    RegistryTest() : m_config(m_dir.path()) { ReloadRegistry(); }
    // The body runs before the members are destroyed, so the state is dropped while the folder and
    // its setting still exist.
    ~RegistryTest() override { ReloadRegistry(); }

    // Returns the hive's raw bytes. A hive without a file gives an empty string, so a search that
    // expects to find nothing also passes then.
    std::string HiveText(const char* file = "hklm.reg") const {
        std::ifstream in(m_dir / file, std::ios::binary);
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }

    // Must stay before m_config, which is built from its path; destruction runs in reverse, so the
    // setting goes before the folder.
    TempDir m_dir;
    ScopedConfigDir m_config;
};

TEST_F(RegistryTest, ValuesSurviveARestart) {
    const uint8_t guid[16] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 0xFF};
    {
        RegKey key;
        // Open does not make a missing key; Create does.
        ASSERT_FALSE(key.Open(Hive::LocalMachine, "Software\\Tol\\Client"));
        ASSERT_TRUE(key.Create(Hive::LocalMachine, "Software\\Tol\\Client"));
        EXPECT_TRUE(key.SetDword("WIDTH", 1024));
        EXPECT_TRUE(key.SetDword("HEIGHT", 0xFFFFFFFFu));
        // A quote, a backslash, a line break and bytes above 0x7F each have to survive a text
        // format that uses quotes and lines as its structure.
        EXPECT_TRUE(key.SetString("DEVICENAME", "Mesa \"soft\"\\pipe\n\xc7\xd1"));
        EXPECT_TRUE(key.SetBinary("GUIDDEVICE", guid, sizeof guid));
        // A null pointer is accepted with size 0. The value then exists with no data, which the
        // query after the reload tells apart from a missing one.
        EXPECT_TRUE(key.SetBinary("EMPTY", nullptr, 0));
        RegKey user;
        ASSERT_TRUE(user.Create(Hive::CurrentUser, "Software\\Tol\\Client"));
        EXPECT_TRUE(user.SetDword("WIDTH", 800));
    }
    ReloadRegistry();

    RegKey key;
    ASSERT_TRUE(key.Open(Hive::LocalMachine, "Software\\Tol\\Client"));
    uint32_t width = 0, height = 0;
    EXPECT_TRUE(key.QueryDword("WIDTH", width));
    EXPECT_TRUE(key.QueryDword("HEIGHT", height));
    EXPECT_EQ(width, 1024u);
    EXPECT_EQ(height, 0xFFFFFFFFu);
    std::string name;
    EXPECT_TRUE(key.QueryString("DEVICENAME", name, 40));
    EXPECT_EQ(name, "Mesa \"soft\"\\pipe\n\xc7\xd1");
    uint8_t got[16] = {};
    EXPECT_TRUE(key.QueryBinary("GUIDDEVICE", got, sizeof got));
    EXPECT_EQ(std::memcmp(got, guid, 16), 0);
    auto empty = key.Query("EMPTY");
    ASSERT_TRUE(empty);
    EXPECT_EQ(empty->type, RegType::Binary);
    EXPECT_TRUE(empty->data.empty());

    RegKey user;
    // The same key and value names exist in both hives with 1024 and 800, so reading 800 shows the
    // hives are kept apart.
    ASSERT_TRUE(user.Open(Hive::CurrentUser, "software\\tol\\client"));
    EXPECT_TRUE(user.QueryDword("width", width));
    EXPECT_EQ(width, 800u);
    // Parents exist with their children.
    EXPECT_TRUE(RegKey().Open(Hive::LocalMachine, "Software\\Tol"));
    // Leading, trailing and doubled separators are ignored when a path is split.
    EXPECT_TRUE(RegKey().Open(Hive::LocalMachine, "\\Software\\\\Tol\\"));
}

TEST_F(RegistryTest, ManyValuesGoOutInOneRewrite) {
    RegKey key;
    ASSERT_TRUE(key.Create(Hive::LocalMachine, "Software\\Tol\\Levels"));
    std::vector<std::pair<std::string, RegValue>> values;
    for (uint32_t i = 0; i < 3000; ++i) values.push_back({"SKILL_" + std::to_string(i), DwordValue(i)});
    ASSERT_TRUE(key.SetValues(values));
    // Taken after the first write, so an unchanged stamp after the second call shows that equal
    // values cause no write.
    const auto stamp = std::filesystem::last_write_time(m_dir / "hklm.reg");
    EXPECT_TRUE(key.SetValues(values));  // nothing changed: no rewrite
    EXPECT_EQ(std::filesystem::last_write_time(m_dir / "hklm.reg"), stamp);
    ReloadRegistry();
    RegKey again;
    ASSERT_TRUE(again.Open(Hive::LocalMachine, "Software\\Tol\\Levels"));
    uint32_t v = 0;
    EXPECT_TRUE(again.QueryDword("skill_2999", v));
    EXPECT_EQ(v, 2999u);
    ASSERT_TRUE(RegDeleteTree(Hive::LocalMachine, "Software\\Tol\\Levels"));
    // The handle was opened before the deletion and still refers to the removed key.
    EXPECT_FALSE(again.SetValues(values));  // a deleted key takes no values
}

TEST_F(RegistryTest, ABatchWritesEachChangedHiveOnceAtItsEnd) {
    RegKey old;
    ASSERT_TRUE(old.Create(Hive::LocalMachine, "Software\\Tol"));
    ASSERT_TRUE(old.SetDword("GONE", 1));
    // Gives 0 for a missing file, so one number tells apart absent, untouched and replaced. A
    // rewrite puts a new file in the hive's place, which changes the inode.
    const auto inode = [this](const char* file) {
        struct stat st {};
        return stat((m_dir / file).c_str(), &st) == 0 ? st.st_ino : ino_t(0);
    };
    const ino_t before = inode("hklm.reg");
    ASSERT_NE(before, 0u);
    {
        RegistryBatch outer;
        {
            // Batches nest: the end of this inner one writes nothing, and the changes wait for the
            // outer one.
            RegistryBatch inner;
            RegKey layout, user;
            ASSERT_TRUE(layout.Create(Hive::LocalMachine, "Software\\Tol\\Layout"));
            ASSERT_TRUE(layout.SetValues({{"X", DwordValue(5)}, {"Y", DwordValue(6)}}));
            // This handle dates from before the batch, yet its set and delete are held back like
            // those of the keys created inside.
            ASSERT_TRUE(old.SetString("NAME", "kept"));
            ASSERT_TRUE(old.DeleteValue("GONE"));
            ASSERT_TRUE(user.Create(Hive::CurrentUser, "Software\\Tol"));
            ASSERT_TRUE(user.SetDword("ID", 7));
        }
        // Still held: the files are as they were, and reads see the changes.
        EXPECT_EQ(inode("hklm.reg"), before);
        // Nothing was stored in this hive before the batch, so it has no file until the outer
        // batch ends.
        EXPECT_EQ(inode("hkcu.reg"), 0u);
        uint32_t y = 0;
        RegKey layout;
        ASSERT_TRUE(layout.Open(Hive::LocalMachine, "Software\\Tol\\Layout"));
        EXPECT_TRUE(layout.QueryDword("Y", y));
        EXPECT_EQ(y, 6u);
    }
    EXPECT_NE(inode("hklm.reg"), before);
    EXPECT_NE(inode("hkcu.reg"), 0u);
    // The queries above could be answered from memory; after this they have to come from the files
    // the batch wrote.
    ReloadRegistry();
    RegKey key, layout, user;
    ASSERT_TRUE(key.Open(Hive::LocalMachine, "Software\\Tol"));
    ASSERT_TRUE(layout.Open(Hive::LocalMachine, "Software\\Tol\\Layout"));
    ASSERT_TRUE(user.Open(Hive::CurrentUser, "Software\\Tol"));
    std::string name;
    uint32_t x = 0, id = 0, gone = 0;
    EXPECT_TRUE(key.QueryString("NAME", name));
    EXPECT_EQ(name, "kept");
    EXPECT_FALSE(key.QueryDword("GONE", gone));
    EXPECT_TRUE(layout.QueryDword("X", x));
    EXPECT_EQ(x, 5u);
    EXPECT_TRUE(user.QueryDword("ID", id));
    EXPECT_EQ(id, 7u);
}

// A process that ends inside its batch (its display lost during the exit saves) writes
// what the batch holds at once; the batch goes on and writes only the later changes.
TEST_F(RegistryTest, AFlushWritesWhatTheOpenBatchHolds) {
    RegKey key;
    ASSERT_TRUE(key.Create(Hive::LocalMachine, "Software\\Tol"));
    ASSERT_TRUE(key.SetDword("A", 1));
    {
        RegistryBatch batch;
        ASSERT_TRUE(key.SetDword("A", 2));
        // Numbers are written with eight hex digits, so 2 would appear as 0x00000002; the file
        // still holds the 1 from before the batch.
        EXPECT_EQ(HiveText().find("0x00000002"), std::string::npos);
        FlushRegistryBatches();
        EXPECT_NE(HiveText().find("dword \"A\" 0x00000002"), std::string::npos) << HiveText();
        ASSERT_TRUE(key.SetDword("B", 3));
        // B was set after the flush, so it waits for the batch's end again.
        EXPECT_EQ(HiveText().find("\"B\""), std::string::npos);
    }
    EXPECT_NE(HiveText().find("dword \"B\" 0x00000003"), std::string::npos) << HiveText();
    FlushRegistryBatches();  // no batch: nothing to do
    ReloadRegistry();
    uint32_t a = 0;
    ASSERT_TRUE(key.Open(Hive::LocalMachine, "Software\\Tol"));
    EXPECT_TRUE(key.QueryDword("A", a));
    EXPECT_EQ(a, 2u);
}

// Another client that writes during a batch waits for its end and keeps both writes.
TEST_F(RegistryTest, AnotherProcessWritingDuringABatchLosesNothing) {
    RegKey key;
    // The key has to exist before the fork, because the other process opens it and does not create
    // it.
    ASSERT_TRUE(key.Create(Hive::LocalMachine, "Software\\Tol"));
    int go[2];
    ASSERT_EQ(pipe(go), 0);
    // Forked before the batch: the other client is in none.
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        char c = 0;
        const bool told = read(go[0], &c, 1) == 1;
        // Drops the registry state copied from the parent by the fork, so this process starts from
        // the file like a separate client.
        ReloadRegistry();
        RegKey child;
        _exit(told && child.Open(Hive::LocalMachine, "Software\\Tol") && child.SetDword("THEIRS", 2) ? 0 : 1);
    }
    int status = 0;
    bool ended = false;
    {
        RegistryBatch batch;
        ASSERT_TRUE(key.SetDword("MINE", 1));
        // The byte goes out only once the batch holds a change, so the other process cannot write
        // before it.
        ASSERT_EQ(write(go[1], "g", 1), 1);
        // Until the other client waits for the hive's lock (or, were nothing held, is done).
        const std::string waiter = " " + std::to_string(pid) + " ";
        while (!ended) {
            // This also reaps the process if it is done. The flag then keeps the later waitpid
            // from waiting for a pid that is gone.
            ended = waitpid(pid, &status, WNOHANG) == pid;
            std::ifstream locks("/proc/locks");
            std::string line;
            bool waits = false;
            while (std::getline(locks, line))
                waits = waits || (line.find("-> FLOCK") != std::string::npos && line.find(waiter) != std::string::npos);
            // A blocked waiter is listed with "->". Leaving the loop ends the batch's scope, which
            // writes MINE and lets the other process go on to add THEIRS.
            if (waits) break;
            std::this_thread::yield();
        }
    }
    if (!ended) {
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
    }
    close(go[0]);
    close(go[1]);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    ReloadRegistry();
    uint32_t mine = 0, theirs = 0;
    EXPECT_TRUE(key.QueryDword("MINE", mine));
    EXPECT_TRUE(key.QueryDword("THEIRS", theirs));
    EXPECT_EQ(mine, 1u);
    EXPECT_EQ(theirs, 2u);
}

TEST_F(RegistryTest, NamesCompareWithoutRegardToCase) {
    RegKey key;
    ASSERT_TRUE(key.Create(Hive::LocalMachine, "Software\\Tol"));
    ASSERT_TRUE(key.SetDword("SoundMode", 1));
    ASSERT_TRUE(key.SetDword("SOUNDMODE", 2));  // the same value
    RegKey again;
    ASSERT_TRUE(again.Open(Hive::LocalMachine, "SOFTWARE\\tOL"));
    uint32_t v = 0;
    EXPECT_TRUE(again.QueryDword("soundmode", v));
    EXPECT_EQ(v, 2u);
    // The name keeps the case it was first written with.
    EXPECT_NE(HiveText().find("\"SoundMode\""), std::string::npos);
    EXPECT_EQ(HiveText().find("\"SOUNDMODE\""), std::string::npos);
}

TEST_F(RegistryTest, MissingOrMismatchedValuesLeaveTheVariableAlone) {
    RegKey key;
    ASSERT_TRUE(key.Create(Hive::LocalMachine, "Software\\Tol"));
    ASSERT_TRUE(key.SetString("NAME", "0123456789"));
    // Two bytes are too few for a dword and for the 16 bytes asked for below, so both kinds of
    // query have to refuse the value.
    ASSERT_TRUE(key.SetBinary("SHORT", "ab", 2));
    ASSERT_TRUE(key.SetDword("NUMBER", 7));

    uint32_t d = 77;
    EXPECT_FALSE(key.QueryDword("MISSING", d));
    EXPECT_FALSE(key.QueryDword("NAME", d));
    EXPECT_FALSE(key.QueryDword("SHORT", d));
    EXPECT_EQ(d, 77u);
    std::string s = "keep";
    EXPECT_FALSE(key.QueryString("MISSING", s));
    // The limit counts the terminator: ten characters need 11, so 10 fails and 11 succeeds.
    EXPECT_FALSE(key.QueryString("NAME", s, 10));  // no room for the terminator
    EXPECT_FALSE(key.QueryString("NUMBER", s));
    EXPECT_EQ(s, "keep");
    EXPECT_TRUE(key.QueryString("NAME", s, 11));
    EXPECT_EQ(s, "0123456789");
    uint8_t guid[16];
    // The fill pattern would show a partial copy; the first and last bytes are checked after the
    // failed queries.
    std::memset(guid, 0xAA, sizeof guid);
    EXPECT_FALSE(key.QueryBinary("SHORT", guid, sizeof guid));
    EXPECT_FALSE(key.QueryBinary("MISSING", guid, sizeof guid));
    EXPECT_EQ(guid[0], 0xAA);
    EXPECT_EQ(guid[15], 0xAA);

    // A handle that was never opened refuses reads and writes alike.
    RegKey closed;
    EXPECT_FALSE(closed.QueryDword("NUMBER", d));
    EXPECT_FALSE(closed.SetDword("NUMBER", 1));
    EXPECT_EQ(d, 77u);
}

TEST_F(RegistryTest, DeletesValuesAndTrees) {
    RegKey key;
    ASSERT_TRUE(key.Create(Hive::LocalMachine, "Software\\Tol\\Client\\Layout"));
    ASSERT_TRUE(key.SetDword("X", 1));
    RegKey other;
    // Shares the leading text "Software\Tol" but is a sibling, so deleting the tree has to compare
    // whole path parts and not just a prefix.
    ASSERT_TRUE(other.Create(Hive::LocalMachine, "Software\\Tolx"));
    EXPECT_TRUE(key.DeleteValue("x"));
    EXPECT_FALSE(key.DeleteValue("x"));
    // The path names a parent of the key held open above; everything below it goes too, and a
    // second deletion finds nothing.
    EXPECT_TRUE(RegDeleteTree(Hive::LocalMachine, "SOFTWARE\\Tol"));
    EXPECT_FALSE(RegDeleteTree(Hive::LocalMachine, "Software\\Tol"));
    ReloadRegistry();
    EXPECT_FALSE(RegKey().Open(Hive::LocalMachine, "Software\\Tol\\Client\\Layout"));
    EXPECT_FALSE(RegKey().Open(Hive::LocalMachine, "Software\\Tol"));
    EXPECT_TRUE(RegKey().Open(Hive::LocalMachine, "Software\\Tolx"));
    // A key deleted under an open handle takes no more values.
    EXPECT_FALSE(key.SetDword("X", 2));
}

TEST_F(RegistryTest, KeyNamesNeverBecomeHostPaths) {
    RegKey key;
    // Only backslashes separate keys, so this makes four: "..", "..", "etc/passwd" and one holding
    // a quote, a bracket and a line break. The slash and the dots are plain characters of a name.
    ASSERT_TRUE(key.Create(Hive::LocalMachine, "..\\..\\etc/passwd\\\"]\n[x"));
    ASSERT_TRUE(key.SetString("a\nb=\"c\"", "v"));
    ReloadRegistry();
    RegKey again;
    ASSERT_TRUE(again.Open(Hive::LocalMachine, "..\\..\\ETC/PASSWD\\\"]\n[X"));
    std::string v;
    EXPECT_TRUE(again.QueryString("A\nB=\"C\"", v));
    EXPECT_EQ(v, "v");
    std::vector<std::string> files;
    for (const auto& e : std::filesystem::directory_iterator(m_dir.path())) files.push_back(e.path().filename());
    // The iterator gives the entries in no fixed order.
    std::sort(files.begin(), files.end());
    // Just the hive and its lock file are there: the key names made no path, and the temporary
    // file of the write is gone.
    EXPECT_EQ(files, (std::vector<std::string>{"hklm.reg", "hklm.reg.lock"}));
    // Still one line per key and per value.
    const std::string text = HiveText();
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 6);  // header, four keys, one value
}

TEST_F(RegistryTest, SkipsDamagedLinesAndKeepsTheRest) {
    std::ofstream(m_dir / "hklm.reg", std::ios::binary) << "tolclient-registry 1\n"
                                                           "dword \"ORPHAN\" 0x00000001\n"
                                                           "key \"Software\\\\Tol\"\n"
                                                           "dword \"GOOD\" 0x0000002a\n"
                                                           "dword \"TOOBIG\" 0x1000000000\n"
                                                           "string \"CUT\" \"no end\n"
                                                           "binary \"ODD\" 0a0\n"
                                                           "string \"BADESC\" \"\\q\"\n"
                                                           "weird \"X\" 1\n"
                                                           "\x01\xff garbage\n"
                                                           "string \"TEXT\" \"ok\\x41\"\n"
                                                           "key \"Software\\\\Tol\\\\Sub";  // cut off mid-line
    RegKey key;
    ASSERT_TRUE(key.Open(Hive::LocalMachine, "Software\\Tol"));
    uint32_t d = 0;
    // This line follows the orphan and 0x2a is 42; TEXT stands after the damaged lines, so reading
    // went on past them.
    EXPECT_TRUE(key.QueryDword("GOOD", d));
    EXPECT_EQ(d, 42u);
    std::string s;
    EXPECT_TRUE(key.QueryString("TEXT", s));
    // The escape \x41 in the file is decoded to the letter A.
    EXPECT_EQ(s, "okA");
    // ORPHAN comes before a key line, TOOBIG has ten hex digits where a dword has eight, CUT lacks
    // its closing quote, ODD ends on half a byte, BADESC uses an unknown escape, and X has an
    // unknown type.
    for (const char* bad : {"ORPHAN", "TOOBIG", "CUT", "ODD", "BADESC", "X"}) EXPECT_FALSE(key.Query(bad)) << bad;
    // The last line breaks off inside its quotes, so it makes no key.
    EXPECT_FALSE(RegKey().Open(Hive::LocalMachine, "Software\\Tol\\Sub"));
}

TEST_F(RegistryTest, SeesChangesMadeByAnotherProcess) {
    RegKey key;
    ASSERT_TRUE(key.Create(Hive::LocalMachine, "Software\\Tol"));
    ASSERT_TRUE(key.SetDword("N", 1));
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        RegKey child;
        const bool ok =
            child.Open(Hive::LocalMachine, "Software\\Tol") && child.SetDword("N", 2) && child.SetDword("ADDED", 3);
        _exit(ok ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    uint32_t n = 0, added = 0;
    // The handle was opened before the other process wrote, and no reload is called: the query
    // itself notices the changed file.
    EXPECT_TRUE(key.QueryDword("N", n));
    EXPECT_EQ(n, 2u);
    // A write of ours merges with theirs instead of overwriting it.
    EXPECT_TRUE(key.SetDword("MINE", 4));
    // Forces the next query to the file, which shows that ADDED is still there after our own
    // write.
    ReloadRegistry();
    EXPECT_TRUE(key.QueryDword("ADDED", added));
    EXPECT_EQ(added, 3u);
}

TEST_F(RegistryTest, ACrashDuringAWriteLeavesTheHiveWhole) {
    // The blob repeats the counter, so a hive that mixes two writes shows.
    auto blobOf = [](uint32_t i) { return std::vector<uint8_t>(200000, static_cast<uint8_t>(i * 7 + 1)); };
    {
        RegKey key;
        ASSERT_TRUE(key.Create(Hive::LocalMachine, "Software\\Tol"));
        // blobOf(0) is 200000 bytes of value 1 and blobOf(1) the same number of value 8, so
        // neighbouring counters give different blobs.
        const auto blob = blobOf(0);
        // A complete pair is stored first, so a writer killed during its very first write still
        // leaves something to check.
        ASSERT_TRUE(key.SetBinary("BLOB", blob.data(), blob.size()));
        ASSERT_TRUE(key.SetDword("COUNTER", 0));
    }
    const std::string tmp = m_dir / "hklm.reg.tmp";
    // The writer is killed and reaped however a round ends, a failed assertion included.
    struct Writer {
        pid_t pid = -1;
        ~Writer() {
            // Signalling -1 would reach every process we may signal, and 0 our whole group, so
            // only a real child's pid gets through.
            if (pid <= 0) return;
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
        }
    };
    constexpr int kRounds = 5;
    int killedMidWrite = 0;
    for (int round = 0; round < kRounds; ++round) {
        SCOPED_TRACE(round);
        // A file left by the round before would be taken for a write in progress.
        std::filesystem::remove(tmp);
        Writer writer;
        const pid_t parent = getpid();
        writer.pid = fork();
        ASSERT_GE(writer.pid, 0);
        if (writer.pid == 0) {
            // Never outlives the test, even one that is killed.
            prctl(PR_SET_PDEATHSIG, SIGKILL);
            // If the parent died before prctl took effect, no death signal would come; a changed
            // parent pid reveals that case.
            if (getppid() != parent) _exit(1);
            RegKey key;
            if (!key.Open(Hive::LocalMachine, "Software\\Tol")) _exit(1);
            for (uint32_t i = 1;; ++i) {
                const auto blob = blobOf(i);
                // Blob and counter are two writes, the blob first. A kill before counter 5 is in
                // place leaves blob 5 beside counter 4, which is why the check accepts the
                // counter's blob or the next one.
                key.SetBinary("BLOB", blob.data(), blob.size());
                key.SetDword("COUNTER", i);
            }
        }
        // Kill it while a temporary file is being written: it is stopped when the file is
        // seen, and killed when the file is still there with the writer frozen, so a
        // loaded machine that lets it rename first only costs another try.
        bool frozenMidWrite = false;
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(120);  // a hang guard only
        while (!frozenMidWrite && std::chrono::steady_clock::now() < giveUp) {
            if (waitpid(writer.pid, nullptr, WNOHANG) != 0) break;  // it ended: a failure below
            if (!std::filesystem::exists(tmp)) {
                std::this_thread::yield();
                continue;
            }
            kill(writer.pid, SIGSTOP);
            int status = 0;
            // SIGSTOP does not act at once. Waiting with WUNTRACED returns when the writer has
            // really stopped, so the file check after it cannot race with a rename.
            ASSERT_EQ(waitpid(writer.pid, &status, WUNTRACED), writer.pid);
            ASSERT_TRUE(WIFSTOPPED(status));
            frozenMidWrite = std::filesystem::exists(tmp);
            // The rename won this time, so the writer is let go and the hunt continues.
            if (!frozenMidWrite) kill(writer.pid, SIGCONT);
        }
        ASSERT_TRUE(frozenMidWrite) << "the writer was never caught writing";
        kill(writer.pid, SIGKILL);
        ASSERT_EQ(waitpid(writer.pid, nullptr, 0), writer.pid);
        // The pid is reaped and the system may reuse it, so the destructor must not signal it
        // again.
        writer.pid = -1;
        // Counted before the registry is read again, because the first read removes a temporary
        // file that no writer owns.
        if (std::filesystem::exists(tmp)) ++killedMidWrite;

        ReloadRegistry();
        RegKey key;
        ASSERT_TRUE(key.Open(Hive::LocalMachine, "Software\\Tol"));
        uint32_t counter = 0xFFFFFFFFu;
        ASSERT_TRUE(key.QueryDword("COUNTER", counter));
        auto blob = key.Query("BLOB");
        ASSERT_TRUE(blob);
        ASSERT_EQ(blob->data.size(), 200000u);
        // The blob of the last finished write: the counter's or the one after it.
        const bool matches = blob->data == blobOf(counter) || blob->data == blobOf(counter + 1);
        EXPECT_TRUE(matches) << "counter " << counter;
    }
    // The temporary file left behind shows each kill came before a rename.
    EXPECT_EQ(killedMidWrite, kRounds);
}

// A temporary file beside a hive is a killed write's when nobody holds the hive's
// lock, and a live write's while someone does.
TEST_F(RegistryTest, AStaleTemporaryFileIsRemovedWhenTheHiveIsFirstRead) {
    {
        RegKey key;
        ASSERT_TRUE(key.Create(Hive::LocalMachine, "Software\\Tol"));
        ASSERT_TRUE(key.SetDword("KEPT", 7));
    }
    const std::string tmp = m_dir / "hklm.reg.tmp";
    // Pairs the state of the lock with the expected fate of the temporary file: removed when the
    // lock is free, kept when it is held.
    struct Case {
        bool lockHeld;
        bool removed;
    };
    for (const Case c : {Case{false, true}, Case{true, false}}) {
        // The leftover breaks off before a number, so the 7 read below can only come from the hive
        // itself.
        std::ofstream(tmp) << "[Software\\Tol]\n\"KEPT\"=dwo";
        // An flock belongs to the open file and not to the process, so a lock taken through this
        // descriptor also counts against the registry code in the same process.
        const int lock = open((m_dir / "hklm.reg.lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
        ASSERT_GE(lock, 0);
        if (c.lockHeld) {
            ASSERT_EQ(flock(lock, LOCK_EX), 0);
        }
        ReloadRegistry();
        RegKey key;
        uint32_t v = 0;
        // The hive opens even while the lock is held, so reading does not wait for a writer.
        EXPECT_TRUE(key.Open(Hive::LocalMachine, "Software\\Tol"));
        EXPECT_TRUE(key.QueryDword("KEPT", v));
        EXPECT_EQ(v, 7u);
        // Closing also releases the lock. No registry call follows before the check, so the result
        // is that of the read above.
        close(lock);
        EXPECT_EQ(!std::filesystem::exists(tmp), c.removed) << "lock held: " << c.lockHeld;
    }
}

TEST_F(RegistryTest, SettingsFolderFollowsTheEnvironment) {
    EXPECT_EQ(SettingsFolder(), m_dir.path());
    TempDir xdg;
    // With the override gone, the folder has to come from XDG_CONFIG_HOME.
    unsetenv("TOLCLIENT_CONFIG_DIR");
    const char* oldXdg = std::getenv("XDG_CONFIG_HOME");
    // Copied because the setenv below may invalidate the pointer that getenv returned. The pointer
    // itself is used later only to tell whether the variable was set.
    const std::string keep = oldXdg ? oldXdg : "";
    setenv("XDG_CONFIG_HOME", xdg.path().c_str(), 1);
    EXPECT_EQ(SettingsFolder(), xdg / "tolclient");
    // Asking for the folder also creates it.
    EXPECT_TRUE(std::filesystem::is_directory(xdg / "tolclient"));
    if (oldXdg)
        setenv("XDG_CONFIG_HOME", keep.c_str(), 1);
    else
        unsetenv("XDG_CONFIG_HOME");
    // Puts the fixture's folder back, so the reload in its destructor runs with the setting it
    // started with.
    setenv("TOLCLIENT_CONFIG_DIR", m_dir.path().c_str(), 1);
}

}  // namespace
