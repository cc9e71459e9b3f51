// What the game mode reads of the local player and the actors.
#include "game/game_mode.h"
#include "actor/map_objects.h"
#include "world/world.h"

CPlayer* CGameMode::Player() const { return m_world ? m_world->GetPlayer<CPlayer>() : nullptr; }

CGameActor* CGameMode::ActorByAid(uint32_t aid) const { return m_world ? m_world->GetActorByAid<CGameActor>(aid) : nullptr; }

bool CGameMode::IsPlayerBusy() const { return false; }
bool CGameMode::IsPlayerSitting() const { return false; }
bool CGameMode::IsPlayerWalkingTo(int, int) const { return false; }
bool CGameMode::IsSittingFarViewPlayer() const { return false; }
int CGameMode::GroundCompanionCommands(int, int, int) { return -1; }
void CGameMode::UpdateTargetMarker() {}
void CGameMode::MakeMousePointer() {}
float CGameMode::PlayerFacing() const { return 0.0f; }
void CGameMode::UpdateNameBalloons() {}
void CGameMode::PlacePlayerGauge() {}
