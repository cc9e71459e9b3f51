// The program's own wiring: every seam entry is filled, except those whose owning
// subsystem has nothing known to fill them, and that list names exactly the entries
// still empty.
// Wiring fills the program's own seams; this program holds nothing else, so each
// test may wire again.
#include <algorithm>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "app/app_seams.h"
#include "net/net_seams.h"
#include "platform/os/events.h"
#include "session/guild_info.h"
#include "session/session.h"
#include "ui/ui_seams.h"
#include "tests/support/restore_guard.h"
#include "wiring.h"

namespace {

TEST(Wiring, EmptyEntriesAreExactlyThePendingOnes) {
    WireClient();

    const std::vector<std::string> empty = EmptySeamEntries();
    std::set<std::string> pending;
    for (const PendingSeamEntry& p : PendingSeamEntries()) {
        EXPECT_TRUE(p.owner && *p.owner) << p.entry << " names no owning subsystem";
        EXPECT_TRUE(pending.insert(p.entry).second) << p.entry << " is pending twice";
    }
    const std::set<std::string> emptySet(empty.begin(), empty.end());
    for (const std::string& entry : pending)
        EXPECT_TRUE(emptySet.count(entry)) << entry << " is filled now: it leaves the pending list";
    for (const std::string& entry : emptySet)
        EXPECT_TRUE(pending.count(entry)) << entry << " is empty but not pending: forgotten wiring";
    EXPECT_TRUE(UnexpectedEmptySeamEntries().empty());
}

// Without it a box or a loop that waits without drawing shows the frame before its last.
TEST(Wiring, AWaitingThreadReachesTheGraphicsLayer) {
    tol::test::RestoreGuard restore(tol::os::ThreadWaitHook());
    WireClient();
    EXPECT_TRUE(tol::os::ThreadWaitHook());
}

TEST(Wiring, ACheckedSeamNamesItsEmptyEntries) {
    WireClient();
    tol::test::RestoreGuard restore(GetAppRenderSeam());
    GetAppRenderSeam().init3dDevice = nullptr;
    const std::vector<std::string> unexpected = UnexpectedEmptySeamEntries();
    EXPECT_NE(std::find(unexpected.begin(), unexpected.end(), "AppRenderSeam.init3dDevice"), unexpected.end());
}

TEST(Wiring, EachLoginResetsThePartyBookingList) {
    WireClient();
    CPartyBookingList& booking = g_session.m_partyBooking;
    tol::test::RestoreGuard restore(booking.m_recruitWndOpen, booking.m_hold, booking.m_lastKey);
    booking.m_recruitWndOpen = 1;
    booking.m_hold = 0;
    booking.m_lastKey = 40;
    CallSeam(GetNetSessionSeam().resetPartyBooking);
    EXPECT_EQ(booking.m_recruitWndOpen, 0);
    EXPECT_EQ(booking.m_hold, 1);
    EXPECT_EQ(booking.m_lastKey, -1);
}

TEST(Wiring, TheLoginResetAndTheWindowsReachTheGuildRecord) {
    WireClient();
    // The reset clears the character data of the session too.
    tol::test::RestoreGuard restore(g_guildInfo, g_session.m_purchaseList, g_session.m_sellList,
                                    g_session.m_shopItemList, g_session.m_storageList, g_session.m_playerSkillList,
                                    g_session.m_friendList, g_session.m_partyMemberList, g_session.m_isPartyLeader,
                                    g_session.m_partyName);
    g_guildInfo.Reset();
    g_guildInfo.m_guildId = 6;
    g_guildInfo.m_masterName = "Chief";
    GuildMemberInfo member;
    member.m_name = "Lilian";
    g_guildInfo.AddMember(member);
    const UISessionSeam& ui = GetUISessionSeam();
    EXPECT_TRUE(ui.inGuild());
    EXPECT_TRUE(ui.isGuildMember("Chief"));
    EXPECT_FALSE(ui.isGuildMember("LiIian"));
    EXPECT_TRUE(ui.isLookalikeGuildMember("LiIian"));

    GetNetSessionSeam().resetCharacterData();
    EXPECT_EQ(g_guildInfo.m_guildId, 0);
    EXPECT_TRUE(g_guildInfo.m_memberList.empty());
    EXPECT_FALSE(ui.inGuild());
    EXPECT_FALSE(ui.isGuildMember("Chief"));
}

}  // namespace
