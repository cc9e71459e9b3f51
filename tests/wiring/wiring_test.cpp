// The program's own wiring: every seam entry is filled, except those whose owning
// subsystem is not built yet, and that list names exactly the entries still empty.
// Wiring fills the program's own seams; this program holds nothing else, so each
// test may wire again.
#include <algorithm>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "app/startup.h"
#include "wiring.h"

namespace {

TEST(Wiring, EmptyEntriesAreExactlyThePendingOnes) {
    StartupServices startup;
    WireClient(startup);

    const std::vector<std::string> empty = EmptySeamEntries(startup);
    std::set<std::string> pending;
    for (const PendingSeamEntry& p : PendingSeamEntries()) {
        EXPECT_TRUE(p.owner && *p.owner) << p.entry << " names no owning subsystem";
        EXPECT_TRUE(pending.insert(p.entry).second) << p.entry << " is pending twice";
    }
    EXPECT_EQ(std::set<std::string>(empty.begin(), empty.end()), pending)
        << "a pending entry that is now filled leaves the list; an empty one that is not pending is forgotten wiring";
    EXPECT_TRUE(UnexpectedEmptySeamEntries(startup).empty());
}

TEST(Wiring, ACheckedSeamNamesItsEmptyEntries) {
    StartupServices startup;
    WireClient(startup);
    startup.addPak = nullptr;
    const std::vector<std::string> unexpected = UnexpectedEmptySeamEntries(startup);
    EXPECT_NE(std::find(unexpected.begin(), unexpected.end(), "StartupServices.addPak"), unexpected.end());
}

}  // namespace
