// The program's own wiring: every seam entry is filled, except those whose owning
// subsystem has nothing known to fill them, and that list names exactly the entries
// still empty.
// Wiring fills the program's own seams; this program holds nothing else, so each
// test may wire again.
#include <algorithm>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "actor/actor_seams.h"
#include "app/app_seams.h"
#include "net/net_seams.h"
#include "net/outbox.h"
#include "net/packet_key_seed.h"
#include "net/reassembly_packet_mgr.h"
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

// The actors ask for their zone requests by name; each leaves the outbox as its packet,
// in the order asked (the key seeded 0, so the ids read as built).
TEST(Wiring, TheActorsZoneRequestsLeaveThroughTheOutboxInOrder) {
    WireClient();
    ASSERT_TRUE(CReassemblyPacketMgr::CreateInstance());
    SeedPacketKey(0, 0, 0);
    std::vector<std::vector<uint8_t>> sent;
    GetOutbox().RecordInto(&sent);
    const ActorGameSeam& actor = GetActorGameSeam();
    actor.sendCompanionMove(77, 42, 18);
    actor.sendCompanionAttack(77, 900);
    actor.sendCompanionReturn(88);
    actor.sendProgressEnd();
    GetOutbox().RecordInto(nullptr);
    CReassemblyPacketMgr::DestroyInstance();
    const std::vector<std::vector<uint8_t>> expected = {
        {0x32, 0x02, 77, 0, 0, 0, 0x0a, 0x81, 0x20},
        {0x33, 0x02, 77, 0, 0, 0, 0x84, 0x03, 0, 0, 0},
        {0x34, 0x02, 88, 0, 0, 0},
        {0xf1, 0x02},
    };
    EXPECT_EQ(sent, expected);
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
