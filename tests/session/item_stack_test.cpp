/*
 * Adds the same item twice, 1946232320 + 973116160 = 2919348480, and expects one entry held at
 * 2147483647, since wrapping in 32 bits would make the amount negative.
 */
#include <gtest/gtest.h>

#include <cstdint>

#include "session/session.h"
#include "tests/support/restore_guard.h"

namespace {

TEST(ItemStacks, ASumPastTheIntRangeIsHeldAtItsLimit) {
    tol::test::RestoreGuard restore(g_session.m_inventoryList);
    g_session.m_inventoryList.clear();
    ITEM_INFO item;
    item.m_itemIndex = 7;
    item.m_num = 1946232320;
    g_session.AddInventoryItemQuiet(item);
    item.m_num = 973116160;
    g_session.AddInventoryItemQuiet(item);
    ASSERT_EQ(g_session.m_inventoryList.size(), 1u);
    EXPECT_EQ(g_session.m_inventoryList.front().m_num, INT32_MAX);
}

}  // namespace
