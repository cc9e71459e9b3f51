#include <algorithm>

#include "game/game_mode.h"
#include "session/item_info.h"
#include "session/session.h"
#include "ui/window_factory.h"
#include "ui/window_mgr.h"

void CGameMode::SetDragItem(int source, const ITEM_INFO& item, int count, int ownerWnd) {
    g_windowMgr.SetWindowShow(WID_ITEMDROPCNTWND, false);
    ClearDragInfo();
    m_drag.source = source;
    m_drag.index = item.m_itemIndex;
    m_drag.count = count;
    m_drag.owner = ownerWnd;
    m_drag.itemType = item.m_itemType;
    m_drag.itemName = item.m_itemName;
    m_drag.price = item.m_price;
    m_drag.realPrice = item.m_realPrice;
    m_drag.identified = item.m_isIdentified;
    m_drag.refine = item.m_refiningLevel;
    std::copy(std::begin(item.m_slot), std::end(item.m_slot), std::begin(m_drag.cards));
    const char* res = item.GetResName();
    m_drag.resName = res ? res : "";
    const char* sprite = g_session.GetItemSpriteNameByRes(m_drag.resName.c_str());
    m_drag.spriteName = sprite ? sprite : "";
    m_drag.displayName = item.m_itemName;
}
