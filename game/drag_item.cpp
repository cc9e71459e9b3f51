/*
 * Starts an item drag by copying what the drop targets and the drag picture need into m_drag.
 */
#include "game/game_mode.h"

#include "session/session.h"
#include "ui/window_factory.h"
#include "ui/window_mgr.h"

void CGameMode::SetDragItem(int source, const ITEM_INFO& item, int count, int owner) {
    g_windowMgr.SetWindowShow(WID_ITEMDROPCNTWND, false);
    // Clearing comes before the index test, so passing an item with index 0 simply ends the
    // current drag.
    ClearDragInfo();
    if (item.m_itemIndex == 0) return;
    // Drop targets tell the drags apart by their source.
    m_drag.source = source;
    m_drag.index = item.m_itemIndex;
    m_drag.count = count;
    // A null sprite name becomes an empty string.
    const char* sprite = g_session.GetItemSpriteName(item.m_itemName.c_str(), item.m_isIdentified);
    m_drag.spriteName = sprite ? sprite : "";
    m_drag.displayName = item.m_itemName;
    m_drag.identified = item.m_isIdentified;
    m_drag.refine = item.m_refiningLevel;
    m_drag.word1 = item.m_price;
    m_drag.word2 = item.m_realPrice;
    m_drag.firstWord = item.m_itemType;
    for (int i = 0; i < 4; ++i) m_drag.cards[i] = item.m_slot[i];
    m_drag.owner = owner;
}
