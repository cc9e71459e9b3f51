// The guild record: reset and its kept words, the member, relation and expelled lists,
// the shares, and which changes tell the open guild pages.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "session/guild_info.h"
#include "session/session.h"
#include "tests/support/restore_guard.h"
#include "ui/ui_seams.h"
#include "ui/window.h"
#include "ui/window_factory.h"
#include "ui/window_mgr.h"

namespace {

// A guild page that counts the updates it is sent.
struct CountingPage : UIWindow {
    // The page writes through this pointer into the fixture's counter, so the fixture must outlive
    // the page.
    explicit CountingPage(int* updates) : m_updates(updates) {}
    int SendMsg(UIWindow* sender, int msg, intptr_t w, intptr_t l, intptr_t e1, intptr_t e2) override {
        // The message is counted and still passed to the base class, so the page otherwise behaves
        // like a plain UIWindow.
        if (msg == UM_UPDATE) ++*m_updates;
        return UIWindow::SendMsg(sender, msg, w, l, e1, e2);
    }
    int* m_updates;
};

// Fields without a parameter keep the defaults of GuildMemberInfo. With position and experience
// left out both are 0.
GuildMemberInfo Member(int32_t aid, int32_t gid, const char* name, int32_t exp = 0, int32_t position = 0) {
    GuildMemberInfo m;
    m.m_aid = aid;
    m.m_gid = gid;
    m.m_name = name;
    m.m_exp = exp;
    m.m_positionId = position;
    return m;
}

// The record under test is a local CGuildInfo, while the page it notifies hangs in the global
// window manager. m_updates therefore counts what the record sends out through that manager.
class GuildRecord : public ::testing::Test {
protected:
    void SetUp() override {
        // The seam is saved before it is replaced, because the new function captures this and must
        // not be called once the fixture is gone.
        m_restore.Save(GetUIWindowSeam());
        GetUIWindowSeam().newWindow = [this](int id) -> UIWindow* {
            // Ids other than the member page give no window, so a single page does the counting
            // and one notification raises m_updates by one.
            return id == WID_GUILDMEMBERMANAGEWND ? new CountingPage(&m_updates) : nullptr;
        };
        ASSERT_NE(g_windowMgr.MakeWindow(WID_GUILDMEMBERMANAGEWND), nullptr);
        // Updates sent while the page was being made are dropped here, so the tests count from
        // zero.
        m_updates = 0;
    }
    // The page holds a pointer to m_updates, so it is deleted before the members of the fixture go
    // away.
    void TearDown() override { g_windowMgr.DeleteWindow(WID_GUILDMEMBERMANAGEWND); }

    tol::test::RestoreGuard m_restore;
    int m_updates = 0;
    CGuildInfo m_guild;
};

TEST_F(GuildRecord, ResetEmptiesEverythingButTheOnlineCount) {
    m_guild.m_guildName = "Blades";
    m_guild.m_guildId = 12;
    m_guild.m_menuFlags = 0x15;
    m_guild.m_onlineCount = 7;
    m_guild.m_memberCount = 9;
    m_guild.m_guildZeny = 500;
    m_guild.m_tendencyY = 3;
    // One element stands for the array: a reset that clears scalars and lists but leaves the page
    // marks would be caught here.
    m_guild.m_pageLoaded[2] = 1;
    m_guild.AddMember(Member(1, 2, "Ann"));
    m_guild.m_relationList.push_back({40, GUILD_RELATION_HOSTILE, "Foes"});
    m_guild.m_positionTitles[3] = "Scout";
    m_guild.m_pendingMemberPositions[2] = {1, 2, 3};
    m_guild.m_pendingPositionInfos[3] = GuildPositionInfo{};

    m_guild.Reset();
    // The flags go back to -1 and not to 0, unlike the other numbers checked here.
    EXPECT_EQ(m_guild.m_menuFlags, -1);
    EXPECT_EQ(m_guild.m_guildId, 0);
    EXPECT_EQ(m_guild.m_onlineCount, 7);
    EXPECT_EQ(m_guild.m_memberCount, 0);
    EXPECT_EQ(m_guild.m_guildZeny, 0);
    EXPECT_EQ(m_guild.m_tendencyY, 0);
    EXPECT_EQ(m_guild.m_pageLoaded[2], 0);
    EXPECT_TRUE(m_guild.m_guildName.empty());
    EXPECT_TRUE(m_guild.m_memberList.empty());
    EXPECT_TRUE(m_guild.m_relationList.empty());
    EXPECT_TRUE(m_guild.m_positionTitles.empty());
    EXPECT_TRUE(m_guild.m_pendingMemberPositions.empty());
    EXPECT_TRUE(m_guild.m_pendingPositionInfos.empty());
    // Neither the reset nor the filling before it notifies a page, so a caller that wants the
    // pages redrawn has to tell them itself.
    EXPECT_EQ(m_updates, 0);
}

TEST_F(GuildRecord, ResetKeepIdsKeepsOnlyTheFiveIdWords) {
    m_guild.m_guildId = 12;
    m_guild.m_emblemVersion = 4;
    m_guild.m_mayInvite = 1;
    m_guild.m_mayExpel = 1;
    m_guild.m_isMaster = 1;
    m_guild.m_menuFlags = 3;
    m_guild.m_guildName = "Blades";
    m_guild.AddMember(Member(1, 2, "Ann"));

    // The values set above are all different from what Reset leaves, so a field that is wrongly
    // cleared or wrongly kept shows up.
    m_guild.ResetKeepIds();
    EXPECT_EQ(m_guild.m_guildId, 12);
    EXPECT_EQ(m_guild.m_emblemVersion, 4);
    EXPECT_EQ(m_guild.m_mayInvite, 1);
    EXPECT_EQ(m_guild.m_mayExpel, 1);
    EXPECT_EQ(m_guild.m_isMaster, 1);
    EXPECT_EQ(m_guild.m_menuFlags, -1);
    EXPECT_TRUE(m_guild.m_guildName.empty());
    EXPECT_TRUE(m_guild.m_memberList.empty());
}

TEST_F(GuildRecord, RemoveMemberTakesTheFirstExactNameAndUpdatesThePages) {
    m_guild.AddMember(Member(1, 11, "Ann"));
    m_guild.AddMember(Member(2, 12, "Ann"));
    m_guild.AddMember(Member(3, 13, "Bo"));
    EXPECT_EQ(m_updates, 0);  // adding alone tells no page

    // The comparison is case-sensitive: "ann" matches neither "Ann". A miss returns 0, leaves the
    // list alone and sends no update.
    EXPECT_EQ(m_guild.RemoveMember("ann"), 0);
    EXPECT_EQ(m_guild.RemoveMember("Zed"), 0);
    EXPECT_EQ(m_updates, 0);
    EXPECT_EQ(m_guild.m_memberList.size(), 3u);

    EXPECT_EQ(m_guild.RemoveMember("Ann"), 1);
    EXPECT_EQ(m_updates, 1);
    ASSERT_EQ(m_guild.m_memberList.size(), 2u);
    // Both entries are named "Ann". The one added first, account 1, is gone and account 2 has
    // moved to the front.
    EXPECT_EQ(m_guild.m_memberList.front().m_aid, 2);
}

TEST_F(GuildRecord, StatusFindsTheCharacterWhateverTheAccount) {
    m_guild.AddMember(Member(1, 11, "Ann"));
    m_guild.AddMember(Member(2, 12, "Bo"));

    // Account 99 belongs to nobody, but character 12 is Bo, and that alone selects the entry. The
    // change sends one update.
    m_guild.SetMemberStatus(99, 1, 12, 5, 6, 1);
    const GuildMemberInfo bo = m_guild.GetMemberByAid(2);
    EXPECT_EQ(bo.m_online, 1);
    EXPECT_EQ(bo.m_head, 5);
    EXPECT_EQ(bo.m_headPalette, 6);
    EXPECT_EQ(bo.m_sex, 1);
    EXPECT_EQ(m_updates, 1);

    // Account 2 exists, but character 77 does not, so nothing changes and the count stays at 1.
    m_guild.SetMemberStatus(2, 1, 77, 5, 6, 1);  // no such character
    EXPECT_EQ(m_updates, 1);

    m_guild.SetMemberOnline(1, 1);
    EXPECT_EQ(m_guild.GetMemberByAid(1).m_online, 1);
    EXPECT_EQ(m_updates, 2);
    // 12 is Bo's character id and no account has that number, so the call finds nobody and sends
    // no update.
    m_guild.SetMemberOnline(12, 0);  // an account id is asked for, not a character id
    EXPECT_EQ(m_updates, 2);
}

TEST_F(GuildRecord, PositionChangeNeedsBothIdsAndLeavesAnEmptyTitleForAnUnknownPosition) {
    m_guild.AddMember(Member(1, 11, "Ann"));
    m_guild.m_positionTitles[2] = "Scout";

    // Account 1 is Ann, but her character is 11. With one id wrong the position stays 0 and no
    // page is told.
    m_guild.SetMemberPosition(1, 12, 2);
    EXPECT_EQ(m_guild.GetMemberByAid(1).m_positionId, 0);
    EXPECT_EQ(m_updates, 0);

    m_guild.SetMemberPosition(1, 11, 2);
    EXPECT_EQ(m_guild.GetMemberByAid(1).m_positionTitle, "Scout");
    // Position 9 has no title yet. The member still gets the position, her old title "Scout" is
    // replaced by an empty one, and the pages are told as for a known position.
    m_guild.SetMemberPosition(1, 11, 9);
    EXPECT_EQ(m_guild.GetMemberByAid(1).m_positionId, 9);
    EXPECT_EQ(m_guild.GetMemberByAid(1).m_positionTitle, "");
    // count comes before the subscript below, because operator[] on a map would itself create the
    // entry that is being checked.
    ASSERT_EQ(m_guild.m_positionTitles.count(9), 1u);
    EXPECT_EQ(m_guild.m_positionTitles[9], "");
    EXPECT_EQ(m_updates, 2);
}

TEST_F(GuildRecord, SharesAreOfTheSumAndZeroWithoutExperience) {
    m_guild.m_positionTitles[1] = "Chief";
    m_guild.AddMember(Member(1, 11, "Ann", 0, 1));
    m_guild.AddMember(Member(2, 12, "Bo", 0, 4));
    // Both members have 0 experience, so the sum is 0 and dividing by it would give no number. The
    // shares are expected to be exactly 0.
    m_guild.UpdateMemberShares();
    for (const GuildMemberInfo& m : m_guild.m_memberList) EXPECT_EQ(m.m_expShare, 0.0f) << m.m_name;
    EXPECT_EQ(m_guild.GetMemberByAid(1).m_positionTitle, "Chief");
    // Working out the shares also fills in the titles, and looking up the unknown position 4
    // leaves an entry for it in the map.
    EXPECT_EQ(m_guild.m_positionTitles.count(4), 1u);

    m_guild.ClearMembers();
    m_guild.AddMember(Member(1, 11, "Ann", 300));
    m_guild.AddMember(Member(2, 12, "Bo", 100));
    // The sum, 2000000400, still fits in 32 signed bits, but 2000000000 * 100 does not, so the
    // percentage must be worked out in a wider or floating type. Ann's share is 300 * 100 /
    // 2000000400, about 0.000015, and Cy's is about 99.99998.
    m_guild.AddMember(Member(3, 13, "Cy", 2000000000));
    m_guild.UpdateMemberShares();
    EXPECT_NEAR(m_guild.GetMemberByAid(1).m_expShare, 300.0 * 100 / 2000000400.0, 1e-9);
    EXPECT_NEAR(m_guild.GetMemberByAid(3).m_expShare, 99.99998f, 1e-4);
    EXPECT_EQ(m_updates, 0);
}

TEST_F(GuildRecord, RelationsAreCountedByKindAndRemovedByBothValues) {
    m_guild.m_relationList = {
        {40, GUILD_RELATION_ALLY, "Friends"}, {41, GUILD_RELATION_HOSTILE, "Foes"}, {42, GUILD_RELATION_ALLY, "Kin"}};
    EXPECT_EQ(m_guild.CountRelations(GUILD_RELATION_ALLY), 2);
    EXPECT_EQ(m_guild.CountRelations(GUILD_RELATION_HOSTILE), 1);

    // Guild 40 is listed as an ally, so asking for it as hostile removes nothing and sends no
    // update.
    m_guild.RemoveRelation(40, GUILD_RELATION_HOSTILE);
    EXPECT_EQ(m_guild.m_relationList.size(), 3u);
    EXPECT_EQ(m_updates, 0);
    m_guild.RemoveRelation(40, GUILD_RELATION_ALLY);
    EXPECT_EQ(m_guild.CountRelations(GUILD_RELATION_ALLY), 1);
    EXPECT_EQ(m_updates, 1);

    m_guild.ClearRelations();
    EXPECT_EQ(m_guild.CountRelations(GUILD_RELATION_HOSTILE), 0);
}

TEST_F(GuildRecord, ExpelledMembersUpdateThePagesAsTheyCome) {
    // Each added entry sends its own update, so a list of n entries filled this way redraws the
    // pages n times.
    m_guild.AddBanishedMember({"Rat", "", "stealing"});
    m_guild.AddBanishedMember({"Mole", "", "spying"});
    EXPECT_EQ(m_updates, 2);
    ASSERT_EQ(m_guild.m_banishedList.size(), 2u);
    EXPECT_EQ(m_guild.m_banishedList.back().m_reason, "spying");
    m_guild.ClearBanishedMembers();
    EXPECT_TRUE(m_guild.m_banishedList.empty());
}

TEST_F(GuildRecord, PositionInfoReplacesTheEntryOfItsIdOnly) {
    // The first value is the ranking and the second the position id. The update below with ranking
    // 7 and id 2 must therefore land on "Scout", not on the entry at place 2 or 7.
    m_guild.m_positionList = {{0, 1, "Chief", 1, 1, 0}, {1, 2, "Scout", 0, 0, 5}};
    m_guild.UpdatePositionInfo({7, 2, "Ranger", 1, 0, 10});
    // No entry has id 8, so this update is dropped and not appended: the list keeps its size of 2.
    m_guild.UpdatePositionInfo({3, 8, "Ghost", 1, 1, 1});
    ASSERT_EQ(m_guild.m_positionList.size(), 2u);
    const GuildPositionInfo& scout = m_guild.m_positionList.back();
    EXPECT_EQ(scout.m_ranking, 7);
    EXPECT_EQ(scout.m_title, "Ranger");
    EXPECT_EQ(scout.m_mayInvite, 1);
    EXPECT_EQ(scout.m_expTax, 10);
    EXPECT_EQ(m_guild.m_positionList.front().m_title, "Chief");
    EXPECT_EQ(m_updates, 0);
}

TEST_F(GuildRecord, LookupsByAccountAndByName) {
    m_guild.AddMember(Member(1, 11, "Ann"));
    m_guild.AddMember(Member(2, 12, "Bo"));
    EXPECT_EQ(m_guild.GetMemberByAid(2).m_name, "Bo");
    // An unknown account gives a default record with an empty name and account 0, whereas the
    // lookup by name reports a miss as -1. Callers have to test for different values.
    EXPECT_EQ(m_guild.GetMemberByAid(5).m_name, "");
    EXPECT_EQ(m_guild.GetMemberByAid(5).m_aid, 0);
    EXPECT_EQ(m_guild.GetMemberAidByName("Bo"), 2);
    EXPECT_EQ(m_guild.GetMemberAidByName("bo"), -1);
    EXPECT_EQ(m_guild.GetMemberAidByName(nullptr), -1);
}

// The two expected answers are independent: an exact member is also a lookalike, and the master
// can be a member without being one.
struct MemberNameCase {
    const char* label;
    const char* name;
    bool member;
    bool lookalike;
};
// GoogleTest finds this function through the namespace of its argument. Without it a failure would
// print the raw bytes of the struct.
void PrintTo(const MemberNameCase& c, std::ostream* out) { *out << c.label; }

class GuildMemberNames : public ::testing::TestWithParam<MemberNameCase> {
protected:
    void SetUp() override {
        m_restore.Save(g_guildInfo);
        g_guildInfo.Reset();
        // The master is set by name but not added to the list, so the two ways of being a member
        // can be told apart.
        g_guildInfo.m_masterName = "Chief";
        g_guildInfo.AddMember(Member(1, 11, "Lilian"));
        g_guildInfo.AddMember(Member(2, 12, "Bartholomew"));
    }
    tol::test::RestoreGuard m_restore;
};

TEST_P(GuildMemberNames, ExactAndLookalike) {
    const MemberNameCase& c = GetParam();
    // The name is handed on unchecked, so both functions must cope with the null pointer of the
    // last case.
    EXPECT_EQ(g_session.IsGuildMember(c.name), c.member);
    EXPECT_EQ(g_session.IsLookalikeGuildMember(c.name), c.lookalike);
}

INSTANTIATE_TEST_SUITE_P(Names, GuildMemberNames,
                         testing::Values(MemberNameCase{"AMember", "Lilian", true, true},
                                         MemberNameCase{"TheMasterOutsideTheList", "Chief", true, false},
                                         MemberNameCase{"CapitalIForSmallL", "LiIian", false, true},
                                         MemberNameCase{"OtherCase", "lilian", false, true},
                                         MemberNameCase{"Stranger", "Zzzzzzzzzz", false, false},
                                         MemberNameCase{"Empty", "", false, false},
                                         MemberNameCase{"NoName", nullptr, false, false}),
                         [](const testing::TestParamInfo<MemberNameCase>& info) {
                             // The label becomes part of the test name, so labels must be unique
                             // and hold letters and digits without blanks.
                             return std::string(info.param.label);
                         });

// An empty name would equal an empty master name, so a plain comparison is not enough and the
// empty case has to be turned down by itself.
TEST(GuildMemberNamesWithoutAGuild, AnEmptyNameIsNoMember) {
    tol::test::RestoreGuard restore(g_guildInfo);
    g_guildInfo.Reset();
    EXPECT_FALSE(g_session.IsGuildMember(""));
}

}  // namespace
