// The bounded cache: what stays and what goes as entries are found and inserted.
#include "platform/base/lru_cache.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "tests/support/case_name.h"

namespace {

// 'i' inserts the key (its value is the key times ten), 'f' finds it.
struct Op {
    // Any letter other than 'i' is run as a find, so a mistyped operation would not fail by
    // itself.
    char what;
    int key;
};

// Each case runs on a fresh cache, and its lists describe the cache after the last operation.
struct LruCase {
    const char* what;
    size_t capacity;
    std::vector<Op> ops;
    // Must name every surviving key once, because its length is also the expected final size.
    std::vector<int> kept;
    std::vector<int> dropped;
};

void PrintTo(const LruCase& c, std::ostream* os) { *os << c.what; }

class LruCacheTest : public testing::TestWithParam<LruCase> {};

TEST_P(LruCacheTest, DropsTheLeastRecentlyUsedToMakeRoom) {
    const LruCase& c = GetParam();
    tol::LruCache<int, int> cache(c.capacity);
    for (const Op& op : c.ops) {
        if (op.what == 'i')
            EXPECT_EQ(cache.Insert(op.key, op.key * 10), op.key * 10);
        else
            cache.Find(op.key);
        // Compared with Capacity() and not with c.capacity, since a requested bound of 0 becomes 1
        // and one entry then fits.
        EXPECT_LE(cache.Size(), cache.Capacity());
    }
    // Find makes these keys recent, which does no harm here because nothing is inserted
    // afterwards.
    for (int key : c.kept) {
        const int* value = cache.Find(key);
        ASSERT_NE(value, nullptr) << key;
        EXPECT_EQ(*value, key * 10);
    }
    for (int key : c.dropped) EXPECT_FALSE(cache.Contains(key)) << key;
    EXPECT_EQ(cache.Size(), c.kept.size());
}

// In the third case the bound is 2: after inserting 1 and 2, finding 1 leaves 2 as the oldest, so
// inserting 3 drops 2 and keeps 1 and 3.
INSTANTIATE_TEST_SUITE_P(
    Cases, LruCacheTest,
    testing::Values(
        LruCase{"under the bound everything stays", 3, {{'i', 1}, {'i', 2}}, {1, 2}, {}},
        LruCase{"the oldest goes first", 2, {{'i', 1}, {'i', 2}, {'i', 3}}, {2, 3}, {1}},
        LruCase{"a find makes an entry recent", 2, {{'i', 1}, {'i', 2}, {'f', 1}, {'i', 3}}, {1, 3}, {2}},
        LruCase{"a find of a missing key changes nothing", 2, {{'i', 1}, {'i', 2}, {'f', 9}, {'i', 3}}, {2, 3}, {1, 9}},
        LruCase{"inserting a kept key replaces it and makes it recent",
                2,
                {{'i', 1}, {'i', 2}, {'i', 1}, {'i', 3}},
                {1, 3},
                {2}},
        LruCase{"a bound of one keeps the last", 1, {{'i', 1}, {'i', 2}, {'f', 1}}, {2}, {1}},
        LruCase{"a bound of zero is taken as one", 0, {{'i', 4}, {'i', 5}}, {5}, {4}}),
    tol::test::NameFromLabel(&LruCase::what));

TEST(LruCache, AFoundEntryIsTheOneInsertedAndCanBeChanged) {
    tol::LruCache<int, std::string> cache(4);
    cache.Insert(7, "seven");
    std::string* found = cache.Find(7);
    ASSERT_NE(found, nullptr);
    *found += "!";
    // The second find sees the change because the first returned a pointer to the stored string,
    // not to a copy.
    EXPECT_EQ(*cache.Find(7), "seven!");
}

}  // namespace
