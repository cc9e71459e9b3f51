// Steps the NPC shop, conversion and player-shop windows share: the dragged goods as a
// list entry, the amount box and a list window's refresh.
#pragma once

#include <cstdint>

#include "game/game_types.h"
#include "session/item_info.h"
#include "ui/window_mgr.h"
#include "ui/window_msg.h"

namespace shop {

// The drag record as a list entry: the amount typed into the amount box when there is
// one, else the amount the drag carries.
inline ITEM_INFO DraggedEntry(const GameDragInfo& drag, intptr_t typed = 0) {
    ITEM_INFO item;
    item.SetFromDragInfo(drag);
    item.m_num = typed > 0 ? static_cast<int>(typed) : drag.count;
    return item;
}

// The amount box, asking for the purpose's amount.
inline void Ask(int purpose) {
    g_windowMgr.SetWindowShow(WID_ITEMDROPCNTWND, true);
    if (UIWindow* amount = g_windowMgr.GetWindow(WID_ITEMDROPCNTWND))
        amount->SendMsg(nullptr, UM_SETDROPCNTTYPE, purpose, 0, 0, 0);
}

inline void RefreshWindow(int id) {
    if (UIWindow* w = g_windowMgr.GetWindow(id)) w->SendMsg(nullptr, UM_REFRESHITEM, 0, 0, 0, 0);
}

}  // namespace shop
