// An index by id over one of the world's object lists, giving what a walk of the list
// would give: the first object in list order whose id is the one asked for. A busy map
// looks ids up for nearly every packet over thousands of objects, most of them for ids
// that are not there, which a walk answers only at the list's end.
//
// The lists are pushed to at their back by those who make objects, and taken from only
// by the world, which tells the index (Forget, Clear). An object whose id changes while
// it is listed tells the world (NoteObjectIdChange, world.h), which tells the index
// (Renamed). Objects pushed since the last look-up are taken in at the next one.
#pragma once

#include <cstdint>
#include <functional>

#include "platform/base/pool_allocator.h"
#include "world/object_list.h"

class ObjectIdIndex {
public:
    using IdOf = std::function<uint32_t(const CGameObject*)>;

    CGameObject* Find(const ObjectList& list, const IdOf& idOf, uint32_t id);
    // The object left the list.
    void Forget(const CGameObject* object);
    // The list was emptied.
    void Clear();
    // The object's id is now the one idOf gives; nothing when it is not listed.
    void Renamed(const CGameObject* object, const IdOf& idOf);
    bool Holds(const CGameObject* object) const { return m_slots.count(object) != 0; }
    // Takes in what was pushed since the last look-up.
    void Sync(const ObjectList& list, const IdOf& idOf) {
        if (idOf && m_slots.size() != list.size()) TakeNewTail(list, idOf);
    }
    // Whether the index holds what the list holds (as far as a count tells).
    bool Covers(const ObjectList& list) const { return m_slots.size() == list.size(); }

private:
    struct Slot {
        uint32_t id;
        uint64_t order;  // list order: later pushes have larger numbers
    };
    void TakeNewTail(const ObjectList& list, const IdOf& idOf);
    void Rebuild(const ObjectList& list, const IdOf& idOf);
    void Insert(CGameObject* object, uint32_t id, uint64_t order);
    void Unfile(const CGameObject* object, uint32_t id);

    tol::PoolHashMap<const CGameObject*, Slot> m_slots;
    // The listed objects of each id, in list order.
    tol::PoolHashMap<uint32_t, tol::PoolVector<CGameObject*>> m_byId;
    uint64_t m_nextOrder = 0;
};
