// The map the player is on (CWorld): every game object of the map (owned), the actors,
// ground items and ground skills found by id, the ground mesh, the attribute map, the
// placed models and the world quadtree over them. The game mode makes one per map,
// has it load (world_load.cpp), ticks it once per logic tick and ends it with Exit.
//
// Loading takes the near models at once and leaves the far ones to a loader thread,
// which builds, binds and lights them and hands each over through the reserved model
// vector and an atomic count; the tick takes them into the quadtree. The thread only
// decodes: textures reach the GPU when the main thread first draws with them.
//
// Takes from the mode: its world file name (MM_GETWORLDNAME). Gives the mode its four
// world-bound values (m_modeBounds) and whether the load succeeded.
//
// The object lists hold the actor layer's objects by their root class; the typed
// look-ups are templates, so they convert only where the caller knows the class
// (actor/ and above). Ids, the player and the map's sources come through
// WorldActorSeam (world/world_seams.h).
#pragma once

#include <atomic>
#include <cstdint>
#include <list>
#include <memory>
#include <thread>
#include <utility>
#include <vector>

#include "render/math/math3d.h"
#include "world/game_object.h"
#include "world/object_id_index.h"
#include "world/object_places.h"
#include "world/quad_tree.h"

class C3dAttr;
class C3dGround15;
class C3dModelInstance;
class C3dWorldRes;
class CMode;
class CWorld;
struct WorldModelInfo;

// Models farther than this from the entry cell load on the loader thread.
inline constexpr float kNearModelDistance = 200.0f;

// The light of the current world, kept for the loader thread.
extern vector3d g_worldLightDir;
extern vector3d g_worldLightDiffuse;
extern vector3d g_worldLightAmbient;
// The far models of the map being loaded: distance and the world file entry (the
// resource's).
extern std::vector<std::pair<float, const WorldModelInfo*>> g_deferredModels;
// The loader thread while it may run; null otherwise.
extern std::unique_ptr<std::thread> g_lazyLoadThread;
// The attribute cell the player enters the map at (the zone's map-change handlers).
extern int32_t g_startCellX;
extern int32_t g_startCellY;

// Starts the loader thread for a world; null when no thread could be made, and the
// load then runs the loader's work itself. Tests put a failing one in its place.
using LoaderThreadFactory = std::unique_ptr<std::thread> (*)(CWorld* world);
extern LoaderThreadFactory g_loaderThreadFactory;
std::unique_ptr<std::thread> StartLoaderThread(CWorld* world);

// An actor, ground item or ground skill whose id changed tells the worlds here, whose
// look-ups by id then find it by its new id.
void NoteObjectIdChange(const CGameObject* object);

class CWorld {
public:
    CWorld();
    virtual ~CWorld();
    CWorld(const CWorld&) = delete;
    CWorld& operator=(const CWorld&) = delete;

    // The map the mode names. false after the error box of a missing world, attribute
    // or ground file (the world then has no ground, models or player).
    bool Load();
    // One logic tick: models handed over are put into the quadtree, every object runs
    // and the finished ones are deleted.
    void Process();
    // Waits for the loader thread, then deletes everything of the map.
    void Exit();

    // The actor, ground item or ground skill of an id in its list, or null.
    template <class Actor = CGameActor>
    Actor* GetActorByAid(uint32_t aid) const {
        return static_cast<Actor*>(FindActor(aid));
    }
    template <class Item = CItem>
    Item* GetItemByAid(uint32_t aid) const {
        return static_cast<Item*>(FindItem(aid));
    }
    template <class Skill = CSkill>
    Skill* GetSkillByAid(uint32_t aid) const {
        return static_cast<Skill*>(FindSkill(aid));
    }
    // The local player, or null.
    template <class Player = CPlayer>
    Player* GetPlayer() const {
        return static_cast<Player*>(m_player);
    }
    CGameObject* FindActor(uint32_t aid) const;
    CGameObject* FindItem(uint32_t aid) const;
    CGameObject* FindSkill(uint32_t aid) const;
    // Deletes and unlinks an object of the object list; a pointer not in it is left alone.
    void RemoveGameObject(CGameObject* object);
    bool RemoveActorByAid(uint32_t aid);
    bool RemoveSkillByAid(uint32_t aid);
    bool RemoveItemByAid(uint32_t aid);
    // Nothing calls it.
    bool UnlinkActor(CGameObject* actor);
    // The attribute map's SetCellType; nothing without a map. Nothing calls it.
    void SetCellType(int x, int y, int type);
    void ClearLists();
    void MakePlayer();
    void MakeSoundAndEffectSources();

    // Point queries over the attribute map and the blocking models (volume boxes not
    // switched off). Nothing calls them.
    float GetHeight(const vector3d& p);
    int ClassifyPoint(const vector3d& p);
    int TestPoint(const vector3d& p);
    void PushPointOutOfModels(vector3d& p);
    void PushOutOfBlockedCell(vector3d& p) const;

    void BuildQuadTree();
    void ClearQuadTree();
    // The height ranges of the tree's dirty nodes, taken again.
    void UpdateDirtyHeights();

    // The loader's body; on the loader thread, or on the main thread when none could
    // be made.
    static void LazyModelLoad(CWorld* world);
    void HandOverModel(C3dModelInstance* instance);
    void StopLazyLoader();
    // An instance of a world file entry, built, bound and lit; null for a model that is
    // missing or has no node.
    C3dModelInstance* BuildModelInstance(const WorldModelInfo& entry) const;
    // The centre of an attribute cell in world x and z.
    void CellToWorld(int cellX, int cellY, float& x, float& z) const;

    CMode* m_mode = nullptr;
    ObjectList m_gameObjectList;                      // owned
    ObjectList m_actorList;                           // CGameActor objects; the player is not in it
    ObjectList m_itemList;                            // CItem objects
    ObjectList m_skillList;                           // CSkill objects
    C3dGround15* m_ground = nullptr;                  // owned
    CGameObject* m_player = nullptr;                  // CPlayer
    C3dAttr* m_attr = nullptr;                        // the resource manager's
    std::vector<C3dModelInstance*> m_modelInstances;  // owned; storage reserved at the load
    int32_t m_insertedModelCount = 0;
    std::atomic<int32_t> m_pendingModelCount{0};
    CQuadTreeNode m_quadTree;
    CQuadTreeNode* m_resQuadTree = nullptr;  // the world resource's

    // Map flags, written by the map-type packets.
    int32_t m_isPvpMap = 0;
    int32_t m_isKind2Map = 0;
    int32_t m_isGuildWarMap = 0;
    int32_t m_isBattleMap = 0;

    // The mode's four world-bound values, in the mode's order (the resource's third,
    // fourth, first and second).
    int32_t m_modeBounds[4] = {0, 0, 0, 0};

private:
    // Sends the loading window its progress and draws a frame.
    static void ShowProgress(int percent);
    bool FailLoad(const char* text);
    std::vector<C3dModelInstance*>* LeafAt(const vector3d& p);
    static bool IsBlocking(const C3dModelInstance* model);
    bool RemoveFromByAid(ObjectList& list, ObjectIdIndex& index, CGameObject* object);
    friend void NoteObjectIdChange(const CGameObject* object);

    // The world file, locked while the loader thread reads its model entries.
    C3dWorldRes* m_worldRes = nullptr;
    // The three lists by id; the lists stay the truth (see object_id_index.h).
    mutable ObjectIdIndex m_actorIndex;
    mutable ObjectIdIndex m_itemIndex;
    mutable ObjectIdIndex m_skillIndex;
    ObjectPlaces m_objectPlaces;  // of m_gameObjectList
};
