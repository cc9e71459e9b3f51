/*
 * Checks that a file reader with a movable window hands out the same bytes whatever the window
 * size, and that it gives null for ranges beyond the file or for a file that did not open. Noise
 * makes repeatable contents and Matches compares a read with them. A window size of 0 means
 * reading without mapping, and the last test runs a whole archive through that path. Each test
 * declares its GameFolder first, so the folder outlives the readers opened on its files.
 */
#include "app/file/mem_map_file.h"
#include "app/file/q_pak.h"

#include "game_folder.h"
#include "tools/qpak_writer.h"

#include <gtest/gtest.h>

#include <random>
#include <unistd.h>

namespace {

using tol::test::GameFolder;

// The fixed seed gives the same bytes on every run, so a failure can be repeated. Random bytes
// also expose a read from the wrong offset, which a constant fill would hide.
std::vector<uint8_t> Noise(size_t n) {
    std::mt19937 rng(42);
    std::vector<uint8_t> v(n);
    for (auto& b : v) b = static_cast<uint8_t>(rng());
    return v;
}

// A null from Read counts as a mismatch. The caller keeps offset + length inside bytes, because
// std::equal walks that far without a check.
bool Matches(CMemMapFile& f, const std::vector<uint8_t>& bytes, uint64_t offset, uint32_t length) {
    const uint8_t* p = f.Read(offset, length);
    return p && std::equal(p, p + length, bytes.begin() + static_cast<ptrdiff_t>(offset));
}

TEST(CMemMapFile, EveryWindowSizeServesTheSameBytes) {
    GameFolder game;
    const size_t page = static_cast<size_t>(sysconf(_SC_PAGESIZE));
    const auto bytes = Noise(5 * page + 123);
    game.write("a.qxf", bytes);
    struct Range {
        uint64_t offset;
        uint32_t length;
    };
    const Range ranges[] = {
        {0, 46},
        {page - 1, 2},
        {3 * page + 7, static_cast<uint32_t>(page)},
        {page - 5, static_cast<uint32_t>(2 * page)},  // misaligned, as long as the small window
        {0, static_cast<uint32_t>(bytes.size())},
        {bytes.size() - 1, 1},
        {10, 0},
    };
    for (uint32_t window : {CMemMapFile::kDefaultWindowSize, static_cast<uint32_t>(2 * page), 0u}) {
        // The file was written as a.qxf, so opening it as A.QXF also needs a lookup that ignores
        // case.
        CMemMapFile f("A.QXF", window);
        ASSERT_TRUE(f.IsOpen());
        EXPECT_EQ(f.GetSize(), bytes.size());
        for (const Range& r : ranges)
            EXPECT_TRUE(Matches(f, bytes, r.offset, r.length)) << "window " << window << " at " << r.offset;
        // size - 1 plus 2 ends one byte past the end. An empty range is accepted at the size
        // itself but not one byte beyond it.
        EXPECT_FALSE(f.Read(bytes.size() - 1, 2));
        EXPECT_FALSE(f.Read(bytes.size() + 1, 0));
        // Cut to 32 bits this offset would be 45, and 45 + 8 lies inside the file, so a truncated
        // offset would show up as a successful read.
        EXPECT_FALSE(f.Read(0xFFFFFFFFull + 46, 8)) << "offsets are not cut to 32 bits";
        EXPECT_TRUE(f.Read(bytes.size(), 0));
    }
    // A range longer than the window gives mapping up for good; reads go on.
    CMemMapFile f("a.qxf", static_cast<uint32_t>(page));
    EXPECT_TRUE(Matches(f, bytes, 0, static_cast<uint32_t>(3 * page)));
    EXPECT_EQ(f.GetWindowSize(), 0u);
    EXPECT_TRUE(Matches(f, bytes, 17, 100));
}

TEST(CMemMapFile, FileCutShortAfterOpeningFailsInsteadOfGivingStaleBytes) {
    GameFolder game;
    const auto bytes = Noise(10000);
    game.write("cut.qxf", bytes);
    CMemMapFile f("cut.qxf", 0);
    ASSERT_TRUE(Matches(f, bytes, 0, 10000));
    ASSERT_EQ(truncate(game.host("cut.qxf").c_str(), 4000), 0);
    EXPECT_TRUE(Matches(f, bytes, 0, 4000));
    // 3000 + 2000 lies inside the size seen at opening but past the new end at 4000.
    EXPECT_FALSE(f.Read(3000, 2000));
}

TEST(CMemMapFile, MissingOrRefusedFileReadsNothing) {
    GameFolder game;
    // This file really exists, so the null below comes from the path leaving the game folder and
    // not from absence.
    game.write("../outside.qxf", "x");
    game.write("folder/f", "x");
    for (const char* name : {"missing.qxf", "..\\outside.qxf", "folder", static_cast<const char*>(nullptr)}) {
        CMemMapFile f(name);
        EXPECT_FALSE(f.IsOpen());
        EXPECT_EQ(f.GetSize(), 0u);
        EXPECT_FALSE(f.Read(0, 0));
        CQPak pak;
        EXPECT_FALSE(pak.Open(&f));
    }
}

TEST(CMemMapFile, ArchiveWithoutMappingServesEveryEntry) {
    GameFolder game;
    tol::tools::QPakWriter w;
    // Lengths run from 0 to 4900 in steps of 100, and the flags cycle through 0 to 5.
    for (int i = 0; i < 50; ++i) w.Add("data\\e" + std::to_string(i), std::string(100 * i, char('a' + i % 26)), i % 6);
    ASSERT_TRUE(w.WriteFile(game.host("plain.qxf")));
    CMemMapFile f("plain.qxf", 0);
    CQPak pak;
    ASSERT_TRUE(pak.Open(&f));
    for (int i = 0; i < 50; ++i) {
        PakEntry e;
        ASSERT_TRUE(pak.Find(PakName("data\\e" + std::to_string(i)), &e));
        std::vector<uint8_t> out(e.realLength + 8);
        ASSERT_TRUE(pak.ReadEntry(e, out.data()));
        EXPECT_EQ(std::string(out.begin(), out.begin() + e.realLength), std::string(100 * i, char('a' + i % 26)));
    }
}

}  // namespace
