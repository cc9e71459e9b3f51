// What the actor classes take from the game mode's world and camera, in one place.
#pragma once

#include <cstdint>

#include "app/mode_msg.h"
#include "render/math/math3d.h"

class CGameActor;
class CRenderObject;
class CView;
class CWorld;

namespace actor {

// The game mode's world and camera, or null.
CWorld* World();
CView* View();
// The world's player as a render object / actor, or null.
CRenderObject* PlayerObject();
CGameActor* PlayerActor();
// The ground height at a world point (0 without an attribute map).
float GroundHeight(float x, float z);
// Attribute cells: the cell of a world point (false off the map or without one), its
// sub-cell in sixteenths, and a cell's centre.
bool WorldToCell(float x, float z, int& cellX, int& cellY);
void WorldToSubCell(float x, float z, int& cellX, int& cellY, int& subX, int& subY);
void CellToWorld(int cellX, int cellY, float& x, float& z);
float CellSize();
// The camera distance, at least 1.
float CameraDistance();
// A mode message to the game mode.
int SendGameMsg(int msg, intptr_t a = 0, intptr_t b = 0, intptr_t c = 0);
// A sound at a world point, relative to the world's player (nothing without one).
void PlaySoundAt(const char* name, const vector3d& pos);

}  // namespace actor
