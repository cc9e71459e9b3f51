// The program's own wiring: every seam entry is filled, except those whose owning
// subsystem is not built yet, and that list names exactly the entries still empty.
// Wiring fills the program's own seams; this program holds nothing else, so each
// test may wire again.
#include <algorithm>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "app/app_seams.h"
#include "net/net_seams.h"
#include "session/session.h"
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

}  // namespace
