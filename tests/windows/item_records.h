// Identified item records for the window tests.
#pragma once

#include "session/item_info.h"

namespace tol::test {

inline ITEM_INFO MakeItem(int index, int id, int type, int num, int location = 0) {
    ITEM_INFO item;
    item.m_itemIndex = index;
    item.SetItemName(id);
    item.m_itemType = type;
    item.m_num = num;
    item.m_location = location;
    item.m_isIdentified = 1;
    return item;
}

}  // namespace tol::test
