/*
 * Gives the actor classes null-tolerant access to the game mode's world, camera and messages
 * through the seams, whose single instances are handed out here. The helpers ask the seam for the
 * world afresh on each call and keep no pointer to it, so a changed or missing game mode needs no
 * notice. Without a world or attribute map, the queries answer with zeros, false or null.
 */
#include "actor/actor_world.h"

#include <algorithm>
#include <cmath>

#include "actor/actor_seams.h"
#include "actor/game_actor.h"
#include "resource/attr_res.h"
#include "resource/wave.h"
#include "world/view.h"
#include "world/world.h"

ActorGameSeam& GetActorGameSeam() { return tol::SeamInstance<ActorGameSeam>(); }
ActorEffectSeam& GetActorEffectSeam() { return tol::SeamInstance<ActorEffectSeam>(); }
PlayerGameSeam& GetPlayerGameSeam() { return tol::SeamInstance<PlayerGameSeam>(); }
ActorWindowSeam& GetActorWindowSeam() { return tol::SeamInstance<ActorWindowSeam>(); }

namespace actor {

CWorld* World() { return CallSeamOr(GetActorGameSeam().world, static_cast<CWorld*>(nullptr)); }

CView* View() { return CallSeamOr(GetActorGameSeam().view, static_cast<CView*>(nullptr)); }

CRenderObject* PlayerObject() {
    CWorld* world = World();
    return world ? world->GetPlayer<CRenderObject>() : nullptr;
}

CGameActor* PlayerActor() {
    CWorld* world = World();
    return world ? world->GetPlayer<CGameActor>() : nullptr;
}

float GroundHeight(float x, float z) {
    CWorld* world = World();
    return world && world->m_attr ? world->m_attr->GetHeight(x, z) : 0.0f;
}

float CellSize() {
    CWorld* world = World();
    return world && world->m_attr ? static_cast<float>(world->m_attr->m_zoom) : 0.0f;
}

bool WorldToCell(float x, float z, int& cellX, int& cellY) {
    // The cell is filled in even when the answer is false. Without a map it is 0, 0, which is also
    // a real cell, so only the return value tells the two apart.
    int subX = 0, subY = 0;
    WorldToSubCell(x, z, cellX, cellY, subX, subY);
    CWorld* world = World();
    return world && world->m_attr && cellX >= 0 && cellY >= 0 && cellX < world->m_attr->m_width &&
           cellY < world->m_attr->m_height;
}

// The map is centred on the world's origin, hence the half width and half height. With a cell size
// of 5 and a width of 100, x = 12 gives 2.4 + 50 = 52.4: cell 52, and 0.4 * 16 = 6.4, so sub-cell
// 6.
void WorldToSubCell(float x, float z, int& cellX, int& cellY, int& subX, int& subY) {
    CWorld* world = World();
    cellX = cellY = subX = subY = 0;
    if (!world || !world->m_attr || world->m_attr->m_zoom <= 0) return;
    const float size = static_cast<float>(world->m_attr->m_zoom);
    const float fx = x / size + static_cast<float>(world->m_attr->m_width) / 2.0f;
    const float fz = z / size + static_cast<float>(world->m_attr->m_height) / 2.0f;
    // Far off any map a point has no cell worth converting.
    if (!std::isfinite(fx) || !std::isfinite(fz) || std::fabs(fx) > 1e8f || std::fabs(fz) > 1e8f) return;
    // Rounds down rather than toward zero, so a point just off the low edge, at -0.3, falls in
    // cell -1 and WorldToCell refuses it instead of taking it for cell 0.
    cellX = static_cast<int>(std::floor(fx));
    cellY = static_cast<int>(std::floor(fz));
    subX = std::clamp(static_cast<int>((fx - static_cast<float>(cellX)) * 16.0f), 0, 15);
    subY = std::clamp(static_cast<int>((fz - static_cast<float>(cellY)) * 16.0f), 0, 15);
}

void CellToWorld(int cellX, int cellY, float& x, float& z) {
    CWorld* world = World();
    if (!world) {
        x = z = 0.0f;
        return;
    }
    world->CellToWorld(cellX, cellY, x, z);
}

float CameraDistance() {
    CView* view = View();
    return view ? std::max(1.0f, view->m_distance) : 1.0f;
}

int SendGameMsg(int msg, intptr_t a, intptr_t b, intptr_t c) {
    return CallSeamOr(GetActorGameSeam().sendMsg, 0, msg, a, b, c);
}

void PlaySoundAt(const char* name, const vector3d& pos) {
    const CRenderObject* player = PlayerObject();
    if (!player) return;
    // Only the ground offset from the player counts; a difference in height does not change the
    // sound.
    PlayWave(name, pos.x - player->m_pos.x, 0.0f, pos.z - player->m_pos.z, 250, 40, 1.0f);
}

}  // namespace actor
