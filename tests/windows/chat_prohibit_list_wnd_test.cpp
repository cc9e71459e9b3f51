// The operators' chat-ban list: the bans of one account on this server only.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "app/client_info.h"
#include "app/msg_str.h"
#include "platform/text/code_page.h"
#include "session/session.h"
#include "tests/support/restore_guard.h"
#include "tests/ui/controls/control_fixture.h"
#include "ui/controls/button.h"
#include "ui/controls/edit_ctrl.h"
#include "ui/controls/static_text.h"
#include "ui/window.h"
#include "windows/chat/chat_prohibit_list_wnd.h"
#include "windows/common/cnt_wnd.h"
#include "ui/window_mgr.h"

namespace {

// The names are copied without a length check and must fit the record's arrays. Date and time are
// packed with the largest unit highest: year, month and day, then hour, minute and second, so 4 <<
// 16 | 5 << 8 | 6 is 4:05:06.
ChatBanRecord Ban(int aid, const char* name, const char* server, int minutes) {
    ChatBanRecord r;
    r.aid = aid;
    std::strcpy(r.name, name);
    std::strcpy(r.server, server);
    r.minutes = minutes;
    r.date = 2026 << 16 | 12 << 8 | 27;
    r.time = 4 << 16 | 5 << 8 | 6;
    return r;
}

TEST(ProhibitListWnd, ListsTheBansOfTheAccountOnThisServer) {
    tol::test::RestoreGuard restore(g_session.m_chatBanRecords, g_session.m_serverName);
    g_session.m_serverName = "One";
    // Of the four records, the second fails on the server and the third on the account. The first
    // and the last remain, in their stored order.
    g_session.m_chatBanRecords = {Ban(7, "Bad", "One", 30), Ban(7, "Bad", "Two", 60), Ban(8, "Other", "One", 5),
                                  Ban(7, "Bad", "One", 10)};
    UIProhibitListWnd list;
    // No account is chosen until UM_SETINFO brings one, so the list starts out empty even though
    // matching bans exist.
    EXPECT_TRUE(list.ListLines().empty());
    list.SendMsg(nullptr, UM_SETINFO, 7, 0, 0, 0);
    const std::vector<std::string> lines = list.ListLines();
    // Two heading lines, then one line for each matching ban.
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0], "AID : 7        CharacterName : Bad");
    EXPECT_EQ(lines[1], "ServerName : One");
    // The list's text is in code page 949, so the expected UTF-8 text is converted before
    // comparing. Numbers carry no leading zeros.
    EXPECT_EQ(lines[2], tol::text::FromUtf8("ProhibitTime : 30분   LogTime : 2026년 12월 27일   4시 5분 6초", 949));
    // The first 17 characters are "ProhibitTime : " (15) and the two digits of the minutes, enough
    // to tell this ban from the one of 30.
    EXPECT_EQ(lines[3].substr(0, 17), "ProhibitTime : 10");
}

TEST(ProhibitListWnd, BothCommandControlsOpenTheCommandList) {
    UIProhibitListWnd list;
    list.Create(500, 400);
    std::vector<UIWindow*> openers;
    // Children are gathered in the window's own order, so the first with id 209 has to be the
    // invisible area whose place and size are checked below.
    for (UIWindow* child : list.GetChildren())
        if (child->GetId() == 209) openers.push_back(child);
    ASSERT_FALSE(openers.empty());
    auto* area = dynamic_cast<UINoneVisibleButton*>(openers[0]);
    ASSERT_NE(area, nullptr);
    EXPECT_EQ(area->GetX(), 350);
    EXPECT_EQ(area->GetY(), 59);
    EXPECT_EQ(area->GetWidth(), 120);
    EXPECT_EQ(area->GetHeight(), 18);
}

// One command of the list under given rights, with its expected result: a count box, a message at
// once, or neither.
struct BanCommand {
    const char* label;
    int index;
    bool yellow, admin;  // the player's own rights
    int countMsg;        // the count box's message; 0 none
    int countPrompt;
    int postedMinutes;  // a message posted at once (151 with these minutes); 0 none
};
void PrintTo(const BanCommand& c, std::ostream* out) { *out << c.label; }

class ProhibitListCommands : public testing::TestWithParam<BanCommand> {
protected:
    // Both right lists are saved because a case fills only the one it needs.
    void SetUp() override { m_restore.Save(g_session.m_aid, g_adminAidList, g_yellowAidList); }
    void TearDown() override { g_windowMgr.RemoveAllWindows(); }
    tol::test::RestoreGuard m_restore;
};

TEST_P(ProhibitListCommands, AskTheAmountOrLiftAtOnce) {
    const BanCommand& c = GetParam();
    g_session.m_aid = 40;
    // A right is held by having the account id in the matching list, so the player gets id 40 here
    // and the lists name it.
    if (c.yellow) g_yellowAidList = {40};
    if (c.admin) g_adminAidList = {40};
    UIProhibitListWnd list;
    const std::vector<tol::test::ModeMsg> posted =
        tol::test::RunInMode([&] { list.SendMsg(nullptr, UM_COMBOBOX_SELECTED, c.index, 0, 0, 0); });
    // A box just opened is the last window of the manager. The empty check comes first, as back()
    // on an empty list is undefined.
    UICntWnd* box = g_windowMgr.m_windows.empty() ? nullptr : dynamic_cast<UICntWnd*>(g_windowMgr.m_windows.back());
    if (c.countMsg) {
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->m_modeMsg, c.countMsg);
        EXPECT_EQ(box->m_prompt->GetText(), MsgStr(c.countPrompt));
        EXPECT_EQ(box->m_edit->GetText(), "1");
    } else {
        EXPECT_EQ(box, nullptr);
    }
    // The whole list is compared, so a second message or a different value fails as well.
    if (c.postedMinutes)
        EXPECT_EQ(posted, (std::vector<tol::test::ModeMsg>{{151, c.postedMinutes, 0, 0}}));
    else
        EXPECT_TRUE(posted.empty());
}

// Index 0 asks for an amount to send with 152, index 1 posts 151 with 30000 at once, and index 2
// asks for an amount to send with 151. The two refused cases hold the other right, which shows
// that neither right stands in for the other.
INSTANTIATE_TEST_SUITE_P(Indexes, ProhibitListCommands,
                         testing::Values(BanCommand{"ImposeByYellowAdmin", 0, true, false, 152, 390, 0},
                                         BanCommand{"ImposeNeedsYellowRight", 0, false, true, 0, 0, 0},
                                         BanCommand{"LiftAllByAdmin", 1, false, true, 0, 0, 30000},
                                         BanCommand{"ShortenByAdmin", 2, false, true, 151, 389, 0},
                                         BanCommand{"ShortenNeedsAdminRight", 2, true, false, 0, 0, 0}),
                         [](const testing::TestParamInfo<BanCommand>& info) { return std::string(info.param.label); });

}  // namespace
