// The sorted-vector map against std::map: after the same inserts, erases and drops
// both hold the same records and walk them in the same order.
#include "platform/base/flat_map.h"

#include <gtest/gtest.h>

#include <map>
#include <random>
#include <utility>
#include <vector>

namespace {

// Copies the records in iteration order, so comparing two results checks the order as well as the
// contents.
template <class Map>
std::vector<std::pair<int, int>> Walk(const Map& map) {
    std::vector<std::pair<int, int>> out;
    for (const auto& [key, value] : map) out.emplace_back(key, value);
    return out;
}

TEST(FlatMap, HoldsAndWalksWhatAStdMapDoesThroughRandomChanges) {
    // The fixed seed repeats the same changes on every run, so a failing step can be reproduced.
    std::minstd_rand random(7);
    // With 41 possible keys over 2000 steps, repeated inserts and erases of present and absent
    // keys all come up often.
    std::uniform_int_distribution<int> key(0, 40), op(0, 9);
    tol::FlatMap<int, int> flat;
    std::map<int, int> reference;
    for (int step = 0; step < 2000; ++step) {
        const int k = key(random);
        const int o = op(random);
        if (o < 5) {
            // A missing key has to start at 0, as it does in std::map, or the sums would drift
            // apart.
            flat[k] += step;
            reference[k] += step;
        } else if (o < 8) {
            EXPECT_EQ(flat.erase(k), reference.erase(k));
        } else if (o == 8) {
            // Drops a whole group in one pass. For k = 10 the keys 3, 10, 17, 24, 31 and 38 match,
            // and both maps must report the same count.
            EXPECT_EQ(erase_if(flat, [k](const auto& e) { return e.first % 7 == k % 7; }),
                      std::erase_if(reference, [k](const auto& e) { return e.first % 7 == k % 7; }));
        } else {
            EXPECT_EQ(flat.count(k), reference.count(k));
            const auto found = flat.find(k);
            ASSERT_EQ(found != flat.end(), reference.count(k) == 1);
            if (found != flat.end()) {
                // The check above has shown that the key is present, so operator[] does not add a
                // record here.
                EXPECT_EQ(found->second, reference[k]);
            }
        }
        ASSERT_EQ(flat.size(), reference.size());
        ASSERT_EQ(Walk(flat), Walk(reference)) << "after step " << step;
    }
    flat.clear();
    EXPECT_TRUE(flat.empty());
}

}  // namespace
