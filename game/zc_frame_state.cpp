// The frame's bookkeeping that the item handlers call, kept here until the frame
// section of the game mode brings its own.
#include "game/game_mode.h"

#include "actor/actor_msg.h"
#include "actor/player.h"
#include "actor/tol_effect.h"
#include "session/session.h"
#include "ui/window_mgr.h"

void CGameMode::ResetPlayerAura(uint32_t aid) {
    if (aid != static_cast<uint32_t>(g_session.m_aid) || g_windowMgr.m_uiHideState == 2) return;
    CPlayer* player = Player();
    // The aura may have ended since the player launched it.
    if (!player || !player->m_auraEffect || !player->OwnsEffect(player->m_auraEffect)) return;
    player->m_auraEffect->SendMsg(player, AM_EFFECT_LEVEL, 1);
}
