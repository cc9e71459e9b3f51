// The operators' chat-ban list: the bans of one account on this server only.
#include <gtest/gtest.h>

#include <cstring>

#include "platform/text/code_page.h"
#include "session/session.h"
#include "tests/support/restore_guard.h"
#include "ui/window.h"
#include "ui/window/chat_prohibit_list_wnd.h"

namespace {

// The strings are copied without a length check, so they must fit the record's arrays.
ChatBanRecord Ban(int aid, const char* name, const char* server, int minutes)
{
    ChatBanRecord r;
    r.aid = aid;
    std::strcpy(r.name, name);
    std::strcpy(r.server, server);
    r.minutes = minutes;
    // Year, month and day are packed from the high bits down, and the time likewise: 4:05:06 is
    // 0x040506.
    r.date = 2026 << 16 | 12 << 8 | 27;
    r.time = 4 << 16 | 5 << 8 | 6;
    return r;
}

TEST(ProhibitListWnd, ListsTheBansOfTheAccountOnThisServer)
{
    tol::test::RestoreGuard restore(g_session.m_chatBanRecords, g_session.m_serverName);
    g_session.m_serverName = "One";
    // The second record fails on the server and the third on the account, which leaves the 30 and
    // 10 minute bans.
    g_session.m_chatBanRecords = {Ban(7, "Bad", "One", 30), Ban(7, "Bad", "Two", 60), Ban(8, "Other", "One", 5),
                                  Ban(7, "Bad", "One", 10)};
    UIProhibitListWnd list;
    EXPECT_TRUE(list.ListLines().empty());
    list.SendMsg(nullptr, UM_SETINFO, 7, 0, 0, 0);
    const std::vector<std::string> lines = list.ListLines();
    // Two heading lines plus one line for each of the two matching bans.
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0], "AID : 7        CharacterName : Bad");
    EXPECT_EQ(lines[1], "ServerName : One");
    // The list's text is in code page 949, so the expected UTF-8 literal is converted first.
    EXPECT_EQ(lines[2], tol::text::FromUtf8("ProhibitTime : 30분   LogTime : 2026년 12월 27일   4시 5분 6초", 949));
    EXPECT_EQ(lines[3].substr(0, 17), "ProhibitTime : 10");
}

}  // namespace
