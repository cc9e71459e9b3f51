// The administrators' chat log: the name of a new log, the lines and their endings, and
// the accounts that write none.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "app/client_info.h"
#include "game/chat_log.h"
#include "game/game_mode.h"
#include "platform/os/game_path.h"
#include "session/session.h"
#include "tests/platform/temp_dir.h"
#include "tests/support/restore_guard.h"

namespace {

// Runs the chat log calls of CGameMode against a temporary game folder and checks the global path,
// the files on disk and the line counter. OpenChatLog picks the path, and WriteChatLog then writes
// to it. The fixture starts each test as an administrator.
constexpr uint32_t kAdminAid = 2000001;

class ChatLogTest : public ::testing::Test {
protected:
    void SetUp() override {
        tol::os::SetGameFolder(m_dir.path());
        g_session.m_aid = kAdminAid;
        g_adminAidList = {kAdminAid};
        g_chatLogPath.clear();
    }
    // Runs before the members are destroyed, so the game folder setting is dropped while m_dir
    // still exists.
    void TearDown() override { tol::os::SetGameFolder(""); }
    std::string ChatFolder() const { return m_dir.path() + "/Chat"; }
    // Binary mode keeps "\r\n" as two bytes on Windows too; a missing file reads as an empty
    // string.
    static std::string Contents(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    // Built before SetUp runs, so it can hold the globals' values from before the test.
    tol::test::RestoreGuard m_restore{g_session.m_aid, g_adminAidList, g_chatLogPath, g_autoSaveChat};
    tol::test::TempDir m_dir;
    CGameMode m_mode;
};

TEST_F(ChatLogTest, ANewLogTakesTheFirstFreeNumber) {
    // An ofstream creates no folders, so without this the two old logs would not exist.
    std::filesystem::create_directory(ChatFolder());
    std::ofstream(ChatFolder() + "/Chat.txt") << "old";
    std::ofstream(ChatFolder() + "/Chat001.txt") << "old";
    m_mode.OpenChatLog();
    EXPECT_EQ(g_chatLogPath, ChatFolder() + "/Chat002.txt");
    // The file is made by the first line, not by the opening.
    EXPECT_FALSE(std::filesystem::exists(g_chatLogPath));
}

TEST_F(ChatLogTest, EveryLineEndsWithCarriageReturnAndLineFeed) {
    m_mode.OpenChatLog();
    EXPECT_EQ(g_chatLogPath, ChatFolder() + "/Chat.txt");
    for (const char* line : {"Kim : hello", "Lee : hi", "Park : bye"}) m_mode.WriteChatLog(line);
    EXPECT_EQ(Contents(ChatFolder() + "/Chat.txt"), "Kim : hello\r\nLee : hi\r\nPark : bye\r\n");
    EXPECT_EQ(m_mode.m_chatLogLines, 3);
}

TEST_F(ChatLogTest, AnAccountThatIsNoAdministratorWritesNothing) {
    m_mode.OpenChatLog();
    // Emptied after the opening, so the refusal is tested at the write.
    g_adminAidList.clear();
    g_autoSaveChat = 1;
    m_mode.WriteChatLog("Kim : hello");
    EXPECT_FALSE(std::filesystem::exists(ChatFolder() + "/Chat.txt"));
    EXPECT_EQ(m_mode.m_chatLogLines, 0);
}

}  // namespace
