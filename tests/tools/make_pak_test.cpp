/*
 * Runs the built make_pak program on a small temporary folder under several sets of options and
 * reads every resulting archive back through CQPak. The game folder is pointed at the temporary
 * directory before the archives are opened by bare name, and set back at the end because other
 * tests in the process share it. Wrong calls of the program are judged by its exit code alone.
 */
#include "app/file/file_mgr.h"
#include "app/file/mem_map_file.h"
#include "app/file/q_pak.h"
#include "platform/os/game_path.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <spawn.h>
#include <sys/wait.h>

extern char** environ;

namespace {

// Waits for the program and returns its exit code; -1 stands both for a failed start and for an
// end by signal.
int RunMakePak(std::vector<std::string> args) {
    args.insert(args.begin(), std::string(TOL_BINARY_DIR) + "/tools/make_pak");
    // These pointers lead into the strings of args, so args must not change once they are taken.
    // The closing null marks the end of the list for posix_spawn.
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return -1;
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(MakePak, PacksAFolderUnderTheDataPrefix) {
    namespace fs = std::filesystem;
    // mkdtemp writes the final name over the X's, so the path must be a string of its own that can
    // be changed.
    std::string tmpl = (fs::temp_directory_path() / "tolclient-make-pak-XXXXXX").string();
    ASSERT_TRUE(mkdtemp(tmpl.data()));
    const fs::path dir = tmpl;
    fs::create_directories(dir / "src/sprite");
    // The unnamed stream is closed at the end of its statement, so the bytes are in the file
    // before make_pak reads it.
    std::ofstream(dir / "src/sprite/A.spr") << "sprite bytes";
    std::ofstream(dir / "src/ResNameTable.txt") << "a#b#";
    const std::string previous = tol::os::GameFolder();
    tol::os::SetGameFolder(dir.string());

    const std::vector<std::vector<std::string>> options = {
        {},
        {"--compress"},
        {"--compress", "--encipher", "whole"},
        {"--encipher", "head"},
        {"--version", "0x103"},
        {"--version", "0x100", "--compress"},
    };
    for (const auto& opts : options) {
        std::vector<std::string> args = opts;
        args.push_back((dir / "src").string());
        args.push_back((dir / "out.qxf").string());
        ASSERT_EQ(RunMakePak(args), 0);
        CMemMapFile file("out.qxf");
        CQPak pak;
        ASSERT_TRUE(pak.Open(&file));
        EXPECT_EQ(pak.GetCount(), 2u);
        PakEntry e;
        ASSERT_TRUE(pak.Find(PakName("data\\sprite\\a.spr"), &e));
        std::vector<uint8_t> out(e.realLength + 8);
        ASSERT_TRUE(pak.ReadEntry(e, out.data()));
        EXPECT_EQ(std::string(out.begin(), out.begin() + e.realLength), "sprite bytes");
        EXPECT_TRUE(pak.Find(PakName("data\\resnametable.txt"), nullptr));
    }
    EXPECT_EQ(RunMakePak({"--version", "0x300", (dir / "src").string(), (dir / "x.qxf").string()}), 2);
    EXPECT_EQ(RunMakePak({(dir / "src").string()}), 2);

    tol::os::SetGameFolder(previous);
    fs::remove_all(dir);
}

}  // namespace
