// The frame's bookkeeping that the item handlers call, kept here until the frame
// section of the game mode brings its own.
#include "game/game_mode.h"

// The player's permanent aura effect belongs to the player actor, which is not built
// yet; the frame's own version sends it its level reset.
void CGameMode::ResetPlayerAura(uint32_t) {}
