#include "game/frame_flags.h"

#include "game/zc_actor.h"
#include "game/zc_item_common.h"
#include "ui/window_mgr.h"

int32_t g_frameHotKeyFlag = 0;

void ToggleFrameHotKeyFlag() { g_frameHotKeyFlag = g_frameHotKeyFlag ? 0 : 1; }

void ClearPlayerTimedLists() {
    g_windowMgr.m_statusEffectList.clear();
    // Both hold re-use delays: the list the short-cut bar reads (the item delay of skill
    // 577 among them) and the map the skill windows read.
    g_skillDelayList.clear();
    g_skillDelayList.shrink_to_fit();
    g_skillDelayMap.clear();
}
