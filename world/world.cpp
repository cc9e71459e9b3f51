/*
 * Runs one map from construction to Exit: it owns the game objects, placed models and ground, and
 * answers queries about ids and points. Process first puts models finished by the loader thread
 * into the quadtree, then runs the objects and deletes those that end. An object can stand in the
 * owning list, a list by kind, an id index and the place table at once, so each removal has to
 * clear all of them. Point queries look up one quadtree leaf and combine its blocking models with
 * the attribute map. Exit must join the loader before the data it shares is torn down.
 */
#include "world/world.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <vector>

#include "app/file/res_mgr.h"
#include "app/globals.h"
#include "app/mode.h"
#include "render/renderer.h"
#include "render/tex_mgr.h"
#include "resource/attr_res.h"
#include "resource/world_res.h"
#include "world/geometry.h"
#include "world/ground.h"
#include "world/model.h"
#include "world/world_seams.h"

namespace {

// The worlds alive, which an id change is told to: one, or a few in tests.
std::vector<CWorld*>& LiveWorlds() {
    static std::vector<CWorld*> worlds;
    return worlds;
}

bool UnlinkFirst(ObjectList& list, const CGameObject* object) {
    const auto it = std::find(list.begin(), list.end(), object);
    if (it == list.end()) return false;
    list.erase(it);
    return true;
}

// Takes each object that ends out of the actor list. Most that end (effects) were
// never in it, and a busy frame ends hundreds of them beside thousands of actors: past
// a few ends the list's members are looked up in a sorted copy instead of walking the
// list for each. A list whose size changed since the copy was made is walked, and the
// copy made again.
class ActorUnlinker {
public:
    explicit ActorUnlinker(ObjectList& list) : m_list(list) {}

    void Unlink(const CGameObject* object) {
        // The size serves as a cheap stamp for the copy. After a mismatch m_walks is already past
        // its limit, so the copy is remade in this same call.
        if (m_madeAt != kNoCopy && m_madeAt != m_list.size()) m_madeAt = kNoCopy;
        // The first eight calls walk the list; the ninth makes the sorted copy.
        if (m_madeAt == kNoCopy && ++m_walks > kWalksBeforeCopy) {
            m_members.assign(m_list.begin(), m_list.end());
            std::sort(m_members.begin(), m_members.end(), std::less<>());
            m_madeAt = m_list.size();
        }
        if (m_madeAt == kNoCopy) {
            UnlinkFirst(m_list, object);
            return;
        }
        const auto member = std::lower_bound(m_members.begin(), m_members.end(), object, std::less<>());
        // Absent from a matching copy means absent from the list, which saves the walk.
        if (member == m_members.end() || *member != object) return;
        // The object leaves both the copy and the list, and the new size is noted; otherwise the
        // next call would take the copy for stale and sort it again.
        m_members.erase(member);
        UnlinkFirst(m_list, object);
        m_madeAt = m_list.size();
    }

private:
    static constexpr int kWalksBeforeCopy = 8;
    static constexpr size_t kNoCopy = SIZE_MAX;
    ObjectList& m_list;
    std::vector<const CGameObject*> m_members;  // sorted by address
    size_t m_madeAt = kNoCopy;                  // the list's size while the copy matches it
    int m_walks = 0;
};

}  // namespace

CWorld::CWorld() {
    LiveWorlds().push_back(this);
    g_teamScoreA = -1;
    g_teamScoreB = -1;
}

CWorld::~CWorld() {
    // Exit joins the loader; a world dropped without it must not leave a joinable thread.
    if (g_lazyLoadThread) StopLazyLoader();
    delete m_ground;
    ClearQuadTree();
    // Taken off the register so that NoteObjectIdChange no longer reaches a dead world.
    std::erase(LiveWorlds(), this);
}

void NoteObjectIdChange(const CGameObject* object) {
    const WorldActorSeam& seam = GetWorldActorSeam();
    // The object's kind is not known here, so all three indexes of each world are told, each with
    // its own id reader.
    for (CWorld* world : LiveWorlds()) {
        world->m_actorIndex.Renamed(object, seam.actorId);
        world->m_itemIndex.Renamed(object, seam.itemId);
        world->m_skillIndex.Renamed(object, seam.skillId);
    }
}

CGameObject* CWorld::FindActor(uint32_t aid) const {
    return m_actorIndex.Find(m_actorList, GetWorldActorSeam().actorId, aid);
}

CGameObject* CWorld::FindItem(uint32_t aid) const {
    return m_itemIndex.Find(m_itemList, GetWorldActorSeam().itemId, aid);
}

CGameObject* CWorld::FindSkill(uint32_t aid) const {
    return m_skillIndex.Find(m_skillList, GetWorldActorSeam().skillId, aid);
}

void CWorld::RemoveGameObject(CGameObject* object) {
    const auto it = m_objectPlaces.Find(m_gameObjectList, object);
    if (it == m_gameObjectList.end()) return;
    // The player pointer and the place entry are cleared before the delete, so neither is left
    // naming a freed object.
    if (object == m_player) m_player = nullptr;
    m_objectPlaces.Forget(object);
    delete object;
    m_gameObjectList.erase(it);
}

// True means that the id was found, not that the object was in the owning list.
bool CWorld::RemoveFromByAid(ObjectList& list, ObjectIdIndex& index, CGameObject* object) {
    if (!object) return false;
    // Deleted only when it is in the object list; unlinked from its own list either way.
    RemoveGameObject(object);
    UnlinkFirst(list, object);
    index.Forget(object);
    return true;
}

bool CWorld::RemoveActorByAid(uint32_t aid) { return RemoveFromByAid(m_actorList, m_actorIndex, FindActor(aid)); }

bool CWorld::RemoveSkillByAid(uint32_t aid) { return RemoveFromByAid(m_skillList, m_skillIndex, FindSkill(aid)); }

bool CWorld::RemoveItemByAid(uint32_t aid) { return RemoveFromByAid(m_itemList, m_itemIndex, FindItem(aid)); }

void CWorld::SetCellType(int x, int y, int type) {
    if (m_attr) m_attr->SetCellType(x, y, type);
}

// The actor is not deleted: if it is in m_gameObjectList it stays there, and Process goes on
// running it.
bool CWorld::UnlinkActor(CGameObject* actor) {
    m_actorIndex.Forget(actor);
    return UnlinkFirst(m_actorList, actor);
}

void CWorld::ClearLists() {
    // Only this list owns its objects. The actor, item and skill lists point at the same ones, so
    // they are just emptied; deleting through them too would free objects twice.
    for (CGameObject* object : m_gameObjectList) delete object;
    m_gameObjectList.clear();
    m_objectPlaces.Clear();
    m_player = nullptr;
    m_actorList.clear();
    m_itemList.clear();
    m_skillList.clear();
    m_actorIndex.Clear();
    m_itemIndex.Clear();
    m_skillIndex.Clear();
}

void CWorld::MakePlayer() {
    CGameObject* player = CallSeamOr(GetWorldActorSeam().makePlayer, static_cast<CGameObject*>(nullptr));
    if (!player) return;
    m_player = player;
    // Being in the object list is what gets the player ticked by Process and deleted with the
    // rest.
    m_gameObjectList.push_back(m_player);
}

void CWorld::MakeSoundAndEffectSources() {
    const char* name = nullptr;
    // The mode answers by writing through the address passed; if it writes nothing, name stays
    // null and no sources are made.
    if (m_mode) m_mode->SendMsg(MM_GETWORLDNAME, reinterpret_cast<intptr_t>(&name));
    auto* res = name ? dynamic_cast<C3dWorldRes*>(GetResMgr()->Get(name)) : nullptr;
    if (!res) return;
    for (const auto& entry : res->m_effectList) {
        CGameObject* maker = CallSeamOr(GetWorldActorSeam().makeEffectMaker, static_cast<CGameObject*>(nullptr));
        // A maker that cannot be made ends the whole method, sounds included.
        if (!maker) return;
        maker->SendMsg(nullptr, AM_SETPOS, reinterpret_cast<intptr_t>(entry.get()));
        m_gameObjectList.push_back(maker);
    }
    if (!g_soundOn) return;
    for (const auto& entry : res->m_soundList) {
        CGameObject* maker = CallSeamOr(GetWorldActorSeam().makeSoundMaker, static_cast<CGameObject*>(nullptr));
        if (!maker) return;
        maker->SendMsg(nullptr, AM_SETPOS, reinterpret_cast<intptr_t>(entry.get()));
        m_gameObjectList.push_back(maker);
    }
}

void CWorld::Process() {
    // The count is read once, so models handed over during the loop wait for the next tick. With
    // 40 inserted and 3 handed, entries 40 to 42 are taken.
    const int32_t handed = m_pendingModelCount.load(std::memory_order_acquire);
    // data(), not size(): the loader may be appending while the handed entries are read.
    C3dModelInstance* const* models = m_modelInstances.data();
    for (int32_t i = m_insertedModelCount; i < m_insertedModelCount + handed; ++i) {
        C3dModelInstance* model = models[i];
        if (!m_quadTree.IsLeaf())
            for (CQuadTreeNode* child : m_quadTree.m_child)
                if (BoxIntersectsOrientedBox(child->Box(), model->m_obb)) child->InsertModel(model, 1);
    }
    // Subtracts what was taken instead of storing zero: if the loader adds 2 while 3 are being
    // inserted, 5 - 3 leaves those 2 for the next tick.
    m_pendingModelCount.fetch_sub(handed, std::memory_order_relaxed);
    m_insertedModelCount += handed;
    // A far model may stand above or below every height of the leaves it reaches; their
    // boxes take it in, or the camera would cull a tall model whose ground is out of
    // view. A prebuilt tree already holds every model of the map.
    if (handed > 0 && !m_resQuadTree) UpdateDirtyHeights();

    // Made anew each tick, so its walk count and sorted copy never outlive the tick.
    ActorUnlinker actors(m_actorList);
    // Most objects that end (effects) were never actors: the index tells without a walk.
    m_actorIndex.Sync(m_actorList, GetWorldActorSeam().actorId);
    for (auto it = m_gameObjectList.begin(); it != m_gameObjectList.end();) {
        CGameObject* object = *it;
        FetchAhead(it, m_gameObjectList.end());
        if (object->OnProcess()) {
            ++it;
            continue;
        }
        // The walk is skipped only when the index covers the whole list and does not hold the
        // object; an index with gaps proves nothing.
        if (!m_actorIndex.Covers(m_actorList) || m_actorIndex.Holds(object)) actors.Unlink(object);
        m_actorIndex.Forget(object);
        m_objectPlaces.Forget(object);
        if (object == m_player) m_player = nullptr;
        delete object;
        it = m_gameObjectList.erase(it);
    }
}

void CWorld::Exit() {
    // Has to come first: the loader may still be appending to m_modelInstances and reading the
    // world resource, both of which are given up below.
    StopLazyLoader();
    m_pendingModelCount.store(0);
    // The tree's leaves point at the models, so it is emptied before they are deleted.
    ClearQuadTree();
    ClearLists();
    for (C3dModelInstance* model : m_modelInstances) delete model;
    m_modelInstances.clear();
    m_insertedModelCount = 0;
    delete m_ground;
    m_ground = nullptr;
    // Comes after the world resource was released and the models and ground deleted, so that what
    // they held can count as unused.
    GetResMgr()->UnloadUnused();
    g_texMgr.PurgeUnusedTextures();
}

void CWorld::StopLazyLoader() {
    if (g_lazyLoadThread) {
        // Nothing here tells the loader to stop early; join waits until its body returns. The
        // deferred entries belong to the world resource, so the list is cleared before the
        // resource is released.
        if (g_lazyLoadThread->joinable()) g_lazyLoadThread->join();
        g_lazyLoadThread.reset();
    }
    g_deferredModels.clear();
    if (m_worldRes) {
        m_worldRes->Release();
        m_worldRes = nullptr;
    }
}

// ---- Quadtree ---------------------------------------------------------------------

void CWorld::ClearQuadTree() {
    // The root is a member and stays; only its children are on the heap. The reference lets each
    // slot be set to null, so a second call finds nothing to do.
    for (CQuadTreeNode*& child : m_quadTree.m_child) {
        if (!child) continue;
        child->Clear();
        delete child;
        child = nullptr;
    }
}

void CWorld::UpdateDirtyHeights() {
    if (m_quadTree.IsLeaf()) return;
    // The root's flag is cleared without taking its own height range; only dirty children are
    // updated.
    m_quadTree.m_dirty = 0;
    for (CQuadTreeNode* child : m_quadTree.m_child)
        if (child->m_dirty) child->UpdateHeights(1);
}

void CWorld::BuildQuadTree() {
    ClearQuadTree();
    const float w = m_ground ? static_cast<float>(m_ground->m_width) : 0.0f;
    const float h = m_ground ? static_cast<float>(m_ground->m_height) : 0.0f;
    const float zoom = m_ground ? m_ground->m_zoom : 0.0f;
    // The tree is centred on the origin: a ground 200 cells wide with zoom 10 spans -1000 to 999.
    m_quadTree.m_minX = -w * zoom * 0.5f;
    m_quadTree.m_maxX = w * zoom * 0.5f - 1.0f;
    m_quadTree.m_minZ = -h * zoom * 0.5f;
    m_quadTree.m_maxZ = h * zoom * 0.5f - 1.0f;
    m_quadTree.Build(0);
    for (C3dModelInstance* model : m_modelInstances)
        for (CQuadTreeNode* child : m_quadTree.m_child)
            if (BoxIntersectsOrientedBox(child->Box(), model->m_obb)) child->InsertModel(model, 1);
    m_quadTree.SetGroundCells(m_ground, 0);
    m_quadTree.SetAttrCells(m_attr, 0);
    // A prebuilt tree brings its own boxes, which replace the need to work out heights from the
    // ground and models.
    if (m_resQuadTree) {
        m_quadTree.CopyBoxes(0, m_resQuadTree);
        return;
    }
    UpdateDirtyHeights();
}

// ---- Point queries ----------------------------------------------------------------

bool CWorld::IsBlocking(const C3dModelInstance* model) {
    return model && !model->m_volumeBoxes.empty() && model->m_volumeSwitch == 0;
}

std::vector<C3dModelInstance*>* CWorld::LeafAt(const vector3d& p) { return m_quadTree.FindLeaf(p.x, p.z, 0); }

// Since y grows downward, a smaller value is higher. The ground height is the start, and a volume
// box replaces it only with a higher surface less than 1 unit above p: with ground 0 and p.y -10,
// a top at -10.5 wins and one at -12 is ignored.
float CWorld::GetHeight(const vector3d& p) {
    float h = m_attr ? m_attr->GetHeight(p.x, p.z) : 0.0f;
    // A point exactly on the ground is answered without looking at any model.
    if (h == p.y) return h;
    for (C3dModelInstance* model : *LeafAt(p))
        if (IsBlocking(model)) model->GetVolumeHeight(p, h);
    return h;
}

// Gives 1 below the ground, 2 inside a blocking model and 0 otherwise. The ground is tested first,
// so a buried point inside a model gives 1.
int CWorld::TestPoint(const vector3d& p) {
    if (m_attr && m_attr->GetHeight(p.x, p.z) < p.y) return 1;
    for (C3dModelInstance* model : *LeafAt(p))
        if (IsBlocking(model) && model->IsInsideVolume(p)) return 2;
    return 0;
}

int CWorld::ClassifyPoint(const vector3d& p) {
    if (m_attr) {
        const int type = m_attr->GetAttr(p.x, p.z);
        // Attributes 1 to 5 become 3 to 7, clear of TestPoint's 0 to 2; other attributes leave the
        // answer to TestPoint.
        if (type >= 1 && type <= 5) return type + 2;
    }
    return TestPoint(p);
}

void CWorld::PushPointOutOfModels(vector3d& p) {
    for (C3dModelInstance* model : *LeafAt(p))
        if (IsBlocking(model) && model->IsInsideVolume(p)) {
            model->PushOutOfVolume(p);
            // The walk ends after one push, because p has moved and the list belongs to the leaf
            // of its old place.
            return;
        }
}

// Moves p in any case, so the caller must already know that it stands in a blocked cell.
void CWorld::PushOutOfBlockedCell(vector3d& p) const {
    if (!m_attr || m_attr->m_zoom <= 0) return;
    const float s = static_cast<float>(m_attr->m_zoom);
    // The offset keeps the remainder from going negative for coordinates down to -10000.
    const float fx = std::fmod(p.x + 10000.0f, s), fz = std::fmod(p.z + 10000.0f, s);
    // Signed distance to the nearer cell border. With s = 5, x = 12 gives fx 2 and ox -2; z = 14
    // gives fz 4 and oz 1.
    const float ox = fx < s / 2 ? -fx : s - fx;
    const float oz = fz < s / 2 ? -fz : s - fz;
    // Half a unit more carries the point past the border instead of onto it.
    const auto step = [](float o) { return o < 0.0f ? o - 0.5f : o + 0.5f; };
    const vector3d start = p;
    // In the example above z is nearer, so p.z becomes 15.5. If that cell is blocked too, p goes
    // back and x is tried, giving 9.5; this second place is kept without a test.
    const bool alongZ = std::fabs(oz) < std::fabs(ox);
    if (alongZ)
        p.z += step(oz);
    else
        p.x += step(ox);
    if (m_attr->GetAttr(p.x, p.z) != 1) return;
    p = start;
    if (std::fabs(oz) > std::fabs(ox))
        p.z += step(oz);
    else
        p.x += step(ox);
}

void CWorld::CellToWorld(int cellX, int cellY, float& x, float& z) const {
    if (!m_attr) {
        x = z = 0.0f;
        return;
    }
    const float size = static_cast<float>(m_attr->m_zoom);
    // The map is centred on the origin, and half a cell more reaches the cell's middle: with width
    // 200 and size 5, cell 0 lies at -497.5 and cell 100 at 2.5.
    x = size * (static_cast<float>(cellX) - static_cast<float>(m_attr->m_width) * 0.5f) + size / 2.0f;
    z = size * (static_cast<float>(cellY) - static_cast<float>(m_attr->m_height) * 0.5f) + size / 2.0f;
}
