// The bounded map: what stays and what goes as ids keep coming, which entries the keep
// test holds on to, and the key order of its walks.
#include "platform/base/bounded_map.h"

#include <gtest/gtest.h>

#include <set>
#include <utility>
#include <string>
#include <vector>

namespace {

std::vector<int> Keys(const tol::BoundedMap<int, std::string>& map) {
    std::vector<int> keys;
    for (const auto& [key, value] : map) keys.push_back(key);
    return keys;
}

TEST(BoundedMap, ForgetsTheLeastRecentlyUsedBeyondItsBound) {
    tol::BoundedMap<int, std::string> map(3);
    map[5] = "five";
    map[1] = "one";
    map[9] = "nine";
    map.find(5);                 // a use: 1 is now the oldest
    map.emplace(1, "not kept");  // an existing key stays as it was, and counts as used
    EXPECT_EQ(map.find(1)->second, "one");
    map[7] = "seven";  // 9 goes
    EXPECT_EQ(Keys(map), (std::vector<int>{1, 5, 7}));
    std::as_const(map).find(5);  // const lookups are no use
    map[2] = "two";              // 5 goes
    EXPECT_EQ(Keys(map), (std::vector<int>{1, 2, 7}));
    EXPECT_EQ(map.size(), 3u);
    EXPECT_EQ(map.erase(2), 1u);
    EXPECT_EQ(map.erase(2), 0u);
    map[3] = "three";
    map[4] = "four";  // 1 goes; the erased 2 left room for 3
    EXPECT_EQ(Keys(map), (std::vector<int>{3, 4, 7}));
}

TEST(BoundedMap, KeepsWhatTheKeepTestHoldsWhileOthersRemain) {
    tol::BoundedMap<int, std::string> map(4);
    const std::set<int> inSight = {10, 11};
    map.SetKeep([&](const int& key) { return inSight.count(key) != 0; });
    map[10] = "a";
    map[11] = "b";
    for (int id = 100; id < 100000; ++id) map[id] = "flood";
    EXPECT_EQ(map.size(), 4u);
    EXPECT_EQ(Keys(map), (std::vector<int>{10, 11, 99998, 99999}));
    EXPECT_EQ(map.find(10)->second, "a");
}

TEST(BoundedMap, StaysWithinItsBoundWhenEveryEntryIsKept) {
    tol::BoundedMap<int, std::string> map(2);
    map.SetKeep([](const int&) { return true; });
    map[1] = "1";
    map[2] = "2";
    map[3] = "3";
    EXPECT_EQ(map.size(), 2u);
    EXPECT_EQ(map.count(3), 1u);
}

TEST(BoundedMap, ReplacesItsEntriesFromAList) {
    tol::BoundedMap<int, std::string> map(2);
    map[8] = "old";
    map = {{9, "Bob"}, {4, "Bob"}, {2, "Ann"}};  // the first is the oldest: it goes
    EXPECT_EQ(Keys(map), (std::vector<int>{2, 4}));
    auto at = map.find(2);
    at = map.erase(at);
    EXPECT_EQ(at->first, 4);
    map.clear();
    EXPECT_TRUE(map.empty());
    map[1] = "x";
    EXPECT_EQ(map.size(), 1u);
}

}  // namespace

TEST(BoundedMap, ACopyKeepsTheEntriesAndTheirOrderOfUseButNoKeepTest) {
    tol::BoundedMap<int, std::string> map(3);
    map.SetKeep([](const int& key) { return key == 1; });
    map[1] = "a";
    map[2] = "b";
    map[3] = "c";
    map.find(2);  // 1 is now the least recently used, then 3

    tol::BoundedMap<int, std::string> copy(map);
    copy[4] = "d";  // no keep test in the copy: 1 goes
    EXPECT_EQ(Keys(copy), (std::vector<int>{2, 3, 4}));
    copy[5] = "e";  // then 3
    EXPECT_EQ(Keys(copy), (std::vector<int>{2, 4, 5}));

    map[4] = "d";  // the map it was copied from still keeps 1: 3 goes
    EXPECT_EQ(Keys(map), (std::vector<int>{1, 2, 4}));

    tol::BoundedMap<int, std::string> assigned(1);
    assigned[9] = "z";
    assigned = map;
    EXPECT_EQ(assigned.Bound(), 3u);
    EXPECT_EQ(Keys(assigned), (std::vector<int>{1, 2, 4}));
    EXPECT_EQ(assigned.find(4)->second, "d");
}
