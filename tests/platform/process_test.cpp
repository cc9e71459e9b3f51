/*
 * Runs the process, lock, file and memory helpers against the real system: children are shells or
 * forks, and files live in a temporary folder. The launch tests hand the pid from RunProgram to
 * WaitProgram, so an exit code reports what the child saw. The lock test steers two processes
 * through a pair of pipes, which fixes the order of their attempts without sleeping. The memory
 * test compares the resident size before and after the call.
 */
#include "platform/os/process.h"

#include "platform/os/registry.h"
#include "tests/platform/temp_dir.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <vector>

namespace {

using namespace tol::os;
using tol::test::ScopedConfigDir;
using tol::test::TempDir;

TEST(RunProgram, ReturnsTheExitCodeThroughWaitProgram) {
    const int pid = RunProgram("/bin/sh", {"-c", "exit 3"});
    ASSERT_GT(pid, 0);
    EXPECT_EQ(WaitProgram(pid), 3);
}

TEST(RunProgram, PassesArgumentsWithoutAShell) {
    // A shell would split, expand and chain these; the program gets them as they are.
    const std::string tricky = "a b;exit 9 $(echo x) `y` *";
    // With "sh -c", the word after the script becomes $0, so the two copies of the string are $1
    // and $2. The test exits 0 when both arrive whole and equal.
    const int pid = RunProgram("/bin/sh", {"-c", "test \"$1\" = \"$2\"", "sh", tricky, tricky});
    ASSERT_GT(pid, 0);
    EXPECT_EQ(WaitProgram(pid), 0);
    // $1 is "a" alone, so the comparison with 'a b' exits 1: arguments are not joined.
    const int differ = RunProgram("/bin/sh", {"-c", "test \"$1\" = 'a b'", "sh", "a", "b"});
    EXPECT_EQ(WaitProgram(differ), 1);
}

TEST(RunProgram, FailuresAreReported) {
    EXPECT_EQ(RunProgram("/nonexistent/Setup.exe"), 0);
    EXPECT_EQ(RunProgram(""), 0);
    EXPECT_EQ(WaitProgram(0), -1);
    // $$ is the shell's own pid. It dies by a signal and has no exit code, hence the -1 below.
    const int killed = RunProgram("/bin/sh", {"-c", "kill -9 $$"});
    ASSERT_GT(killed, 0);
    EXPECT_EQ(WaitProgram(killed), -1);
}

TEST(InstanceLock, AChildHoldingTheLockRefusesTheParent) {
    TempDir dir;
    ScopedConfigDir config(dir.path());
    int toParent[2], toChild[2];
    ASSERT_EQ(pipe(toParent), 0);
    ASSERT_EQ(pipe(toChild), 0);
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        const char got = TryAcquireInstanceLock("Global\\Surface") ? 'y' : 'n';
        (void)!write(toParent[1], &got, 1);
        char c;
        (void)!read(toChild[0], &c, 1);  // hold the lock until the parent has tried
        // _exit skips the destructors, so the child does not clean up the folder the parent is
        // still using.
        _exit(0);
    }
    char got = 0;
    ASSERT_EQ(read(toParent[0], &got, 1), 1);
    ASSERT_EQ(got, 'y');
    // The backslash in the lock's name becomes an underscore, which keeps the name a single file
    // inside the folder.
    EXPECT_TRUE(std::filesystem::exists(dir / "Global_Surface.lock"));
    EXPECT_FALSE(TryAcquireInstanceLock("Global\\Surface"));
    EXPECT_TRUE(TryAcquireInstanceLock("Global/Other"));  // another name is another lock

    (void)!write(toChild[1], "x", 1);
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    // The lock goes with the process that held it.
    EXPECT_TRUE(TryAcquireInstanceLock("Global\\Surface"));
    EXPECT_TRUE(TryAcquireInstanceLock("Global\\Surface"));  // asking again keeps it

    // Programs started from here do not inherit it.
    const int child =
        RunProgram("/bin/sh", {"-c", "ls -l /proc/$$/fd | grep -q Global_Surface.lock && exit 1; exit 0"});
    // The shell exits 1 if one of its own descriptors points at the lock file, so 0 means none was
    // passed on.
    EXPECT_EQ(WaitProgram(child), 0);
    for (int fd : {toParent[0], toParent[1], toChild[0], toChild[1]}) close(fd);
}

TEST(HostFiles, ExistRenameDeleteAndMakeWritable) {
    TempDir dir;
    dir.write("patcher.exe", "old");
    dir.write("patcher.new", "new");
    const std::string patcher = dir / "patcher.exe", update = dir / "patcher.new";
    EXPECT_TRUE(FileExists(patcher));
    EXPECT_TRUE(FileExists(dir.path()));
    EXPECT_FALSE(FileExists(dir / "missing"));
    EXPECT_FALSE(FileExists(""));
    EXPECT_TRUE(IsDirectory(dir.path()));
    EXPECT_FALSE(IsDirectory(patcher));

    ASSERT_EQ(chmod(patcher.c_str(), 0444), 0);
    EXPECT_TRUE(MakeWritable(patcher));
    struct stat st {};
    ASSERT_EQ(stat(patcher.c_str(), &st), 0);
    // Only the owner's write bit is added: 0444 | 0200 is 0644.
    EXPECT_EQ(st.st_mode & 0777, 0644u);
    EXPECT_FALSE(MakeWritable(dir / "missing"));

    EXPECT_TRUE(DeleteFile(patcher));
    EXPECT_FALSE(DeleteFile(patcher));
    EXPECT_TRUE(RenameFile(update, patcher));
    EXPECT_FALSE(FileExists(update));
    EXPECT_FALSE(RenameFile(update, patcher));
    std::ifstream in(patcher);
    std::string content;
    in >> content;
    EXPECT_EQ(content, "new");
}

TEST(HostFiles, MakeDirectories) {
    TempDir dir;
    EXPECT_TRUE(MakeDirectories(dir / "a/b/c"));
    EXPECT_TRUE(IsDirectory(dir / "a/b/c"));
    // A folder that exists already counts as success, also with a trailing slash.
    EXPECT_TRUE(MakeDirectories(dir / "a/b/c/"));
    dir.write("file");
    // A plain file fails both as a parent and as the target itself.
    EXPECT_FALSE(MakeDirectories(dir / "file/sub"));
    EXPECT_FALSE(MakeDirectories(dir / "file"));
    EXPECT_FALSE(MakeDirectories(""));
}

TEST(HostFiles, CurrentAndExecutableFolders) {
    EXPECT_EQ(CurrentDirectory(), std::filesystem::current_path().string());
    EXPECT_EQ(ExecutableFolder(), std::filesystem::canonical("/proc/self/exe").parent_path().string());
}

}  // namespace

namespace {

// Resident kilobytes of this process.
long ResidentKb() {
    // The first two fields are total and resident size in pages; with 4096-byte pages, 2560
    // resident pages give 10240 kB.
    std::ifstream in("/proc/self/statm");
    long pages = 0, resident = 0;
    in >> pages >> resident;
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

}  // namespace

TEST(ReturnFreedMemory, GivesBackTheFreedPagesTheHeapKeeps) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the sanitizer's allocator keeps its own pages";
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
    GTEST_SKIP() << "the sanitizer's allocator keeps its own pages";
#endif
#endif
    // Small blocks come from the heap, not from mappings of their own; the last one stays
    // so that freeing the others leaves a hole the allocator keeps instead of a top it
    // would shrink by itself.
    constexpr size_t kBlocks = 64 * 1024, kBlock = 1024;
    std::vector<char*> blocks;
    blocks.reserve(kBlocks);
    for (size_t i = 0; i < kBlocks; ++i) {
        blocks.push_back(new char[kBlock]);
        // Writing to the block makes its pages resident; untouched pages would not show in the
        // count.
        std::memset(blocks.back(), 1, kBlock);
    }
    char* pin = new char[kBlock];
    std::memset(pin, 1, kBlock);
    for (char* b : blocks) delete[] b;
    const long kept = ResidentKb();
    tol::os::ReturnFreedMemory();
    const long after = ResidentKb();
    // Freed only after the second reading, so the pin still sits above the hole while it is
    // measured.
    delete[] pin;
    // 65536 blocks of 1 kB make 64 MB, and at least half of that has to leave the process.
    EXPECT_LT(after, kept - 32 * 1024) << "kept " << kept << " kB, after " << after << " kB";
}
