// The guild emblem cache: one file per server, guild and version, older versions of the
// guild gone, other servers' files kept, and a server name that cannot leave the folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "session/guild_info.h"
#include "session/session.h"
#include "tests/app/file/game_folder.h"
#include "tests/support/restore_guard.h"

namespace {

// Each test gets a fresh GameFolder, so the emblem files of one test cannot be found by another.
class EmblemCacheTest : public testing::Test {
protected:
    void SetUp() override {
        // g_session and g_guildInfo are globals that outlive the test, so both are saved before
        // anything changes them.
        m_restore.Save(g_session.m_serverName, g_guildInfo);
        g_session.m_serverName = "Iris";
    }
    // The length comes from the string, so an empty string arrives as zero bytes, the case the
    // last test uses.
    void Write(int guild, int version, const std::string& bytes) {
        g_session.WriteEmblemCache(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), guild, version);
    }

    tol::test::RestoreGuard m_restore;
    tol::test::GameFolder game;
};

TEST_F(EmblemCacheTest, ANewVersionReplacesTheGuildsOlderOnes) {
    game.write("_tmpEmblem/Iris_12_1.ebm", "one");
    game.write("_tmpEmblem/Iris_12_2.ebm", "two");
    // Guild 120 starts with the digits of guild 12: a match on "Iris_12" without the underscore
    // after it would delete this file too.
    game.write("_tmpEmblem/Iris_120_1.ebm", "another guild");
    game.write("_tmpEmblem/Rose_12_1.ebm", "another server");
    std::filesystem::permissions(game.host("_tmpEmblem/Iris_12_2.ebm"), std::filesystem::perms::owner_read);
    Write(12, 3, "three");
    EXPECT_FALSE(game.exists("_tmpEmblem/Iris_12_1.ebm"));
    EXPECT_FALSE(game.exists("_tmpEmblem/Iris_12_2.ebm"));  // read-only, still deleted
    EXPECT_EQ(game.read("_tmpEmblem/Iris_12_3.ebm"), "three");
    EXPECT_TRUE(game.exists("_tmpEmblem/Iris_120_1.ebm"));
    EXPECT_TRUE(game.exists("_tmpEmblem/Rose_12_1.ebm"));
}

TEST_F(EmblemCacheTest, TheOwnGuildsVersionIsKept) {
    g_guildInfo.m_guildId = 12;
    Write(12, 7, "seven");
    EXPECT_EQ(g_guildInfo.m_emblemVersion, 7);
    // Guild 13 is not the own guild, so its version 9 must not overwrite the 7.
    Write(13, 9, "nine");
    EXPECT_EQ(g_guildInfo.m_emblemVersion, 7);
}

TEST_F(EmblemCacheTest, AServerNameWithSeparatorsStaysInTheFolder) {
    g_session.m_serverName = "../../up";
    Write(5, 1, "data");
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(game.host("_tmpEmblem")))
        names.push_back(e.path().filename().string());
    // A fatal check, because names[0] is read next and must exist.
    ASSERT_EQ(names.size(), 1u);
    EXPECT_EQ(names[0].find('/'), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(game.host("../up_5_1.ebm")));
    char name[256];
    // The name on disk equals the one MakeEmblemFileName builds, so a later lookup finds what was
    // written.
    EXPECT_EQ(names[0], std::string(g_session.MakeEmblemFileName(name, 5, 1)));
}

TEST_F(EmblemCacheTest, AnEmptyEmblemWritesNothing) {
    // The older version must survive: deleting it before the empty data is turned down would leave
    // the guild without an emblem.
    game.write("_tmpEmblem/Iris_4_1.ebm", "kept");
    Write(4, 2, "");
    EXPECT_EQ(game.read("_tmpEmblem/Iris_4_1.ebm"), "kept");
    EXPECT_FALSE(game.exists("_tmpEmblem/Iris_4_2.ebm"));
}

}  // namespace
