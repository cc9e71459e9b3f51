#include "world/object_id_index.h"

#include <algorithm>
#include <iterator>

CGameObject* ObjectIdIndex::Find(const ObjectList& list, const IdOf& idOf, uint32_t id) {
    if (!idOf) return nullptr;
    if (m_slots.size() != list.size()) TakeNewTail(list, idOf);
    for (int pass = 0; pass < 2; ++pass) {
        const auto it = m_byId.find(id);
        if (it == m_byId.end()) return nullptr;
        bool current = true;
        for (CGameObject* object : it->second) current = current && idOf(object) == id;
        if (current) return it->second.front();
        // An id changed without word: look again over the list as it is.
        Rebuild(list, idOf);
    }
    return nullptr;
}

void ObjectIdIndex::TakeNewTail(const ObjectList& list, const IdOf& idOf) {
    if (list.size() < m_slots.size()) {
        Rebuild(list, idOf);
        return;
    }
    // Only the objects pushed since the last look-up are new; should any other be
    // unknown, the list changed in a way it is not meant to and is read again whole.
    auto from = std::prev(list.end(), static_cast<std::ptrdiff_t>(list.size() - m_slots.size()));
    for (auto it = from; it != list.end(); ++it)
        if (m_slots.count(*it)) {
            Rebuild(list, idOf);
            return;
        }
    for (auto it = from; it != list.end(); ++it) Insert(*it, idOf(*it), m_nextOrder++);
}

void ObjectIdIndex::Rebuild(const ObjectList& list, const IdOf& idOf) {
    Clear();
    for (CGameObject* object : list)
        if (!m_slots.count(object)) Insert(object, idOf(object), m_nextOrder++);
}

void ObjectIdIndex::Insert(CGameObject* object, uint32_t id, uint64_t order) {
    m_slots[object] = Slot{id, order};
    tol::PoolVector<CGameObject*>& same = m_byId[id];
    // Nearly always the last in list order; a renamed object goes in at its place.
    auto at = same.end();
    while (at != same.begin() && m_slots[*std::prev(at)].order > order) --at;
    same.insert(at, object);
}

void ObjectIdIndex::Unfile(const CGameObject* object, uint32_t id) {
    const auto it = m_byId.find(id);
    if (it == m_byId.end()) return;
    std::erase(it->second, object);
    if (it->second.empty()) m_byId.erase(it);
}

void ObjectIdIndex::Forget(const CGameObject* object) {
    const auto it = m_slots.find(object);
    if (it == m_slots.end()) return;
    Unfile(object, it->second.id);
    m_slots.erase(it);
}

void ObjectIdIndex::Clear() {
    m_slots.clear();
    m_byId.clear();
}

void ObjectIdIndex::Renamed(const CGameObject* object, const IdOf& idOf) {
    const auto it = m_slots.find(object);
    if (it == m_slots.end() || !idOf) return;
    const Slot slot = it->second;
    const uint32_t id = idOf(object);
    if (id == slot.id) return;
    Unfile(object, slot.id);
    m_slots.erase(it);
    Insert(const_cast<CGameObject*>(object), id, slot.order);
}
