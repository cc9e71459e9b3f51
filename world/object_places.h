// Where each object stands in the world's object list, so taking one out is not a walk
// of the list: a busy map takes out hit digits and effects all the time from a list of
// thousands. The list is pushed to at its back by those who make objects and taken from
// only by the world, which tells the places (Forget, Clear); what was pushed since the
// last look-up is taken in at the next one.
#pragma once

#include <iterator>

#include "platform/base/pool_allocator.h"
#include "world/object_list.h"

// The list's nodes and objects lie all over the heap, and a walk of the thousand
// objects of a busy map waits on memory at each step: while one object is worked on,
// the next one and the node after it are fetched. (GCC drops __builtin_prefetch
// under a branch here, so the fetch is written out.)
inline void FetchLine(const void* p) {
#if defined(__x86_64__) || defined(__i386__)
    asm volatile("prefetcht0 (%0)" : : "r"(p));
#else
    __builtin_prefetch(p);
#endif
}

inline void FetchAhead(ObjectList::const_iterator it, ObjectList::const_iterator end) {
    if (it == end || ++it == end) return;
    FetchLine(*it);
    if (++it != end) FetchLine(&*it);
}

class ObjectPlaces {
public:
    using List = ObjectList;

    // The object's first place in the list; the list's end when it is not there.
    List::iterator Find(List& list, const CGameObject* object) {
        if (m_places.size() != list.size()) TakeNewTail(list);
        const auto it = m_places.find(object);
        return it == m_places.end() ? list.end() : it->second;
    }
    void Forget(const CGameObject* object) { m_places.erase(object); }
    void Clear() { m_places.clear(); }

private:
    void TakeNewTail(List& list) {
        if (list.size() > m_places.size()) {
            const auto from = std::prev(list.end(), static_cast<std::ptrdiff_t>(list.size() - m_places.size()));
            bool known = false;
            for (auto it = from; it != list.end() && !known; ++it) known = m_places.count(*it) != 0;
            if (!known) {
                for (auto it = from; it != list.end(); ++it) m_places.emplace(*it, it);
                return;
            }
        }
        // The list changed in a way it is not meant to (or holds an object twice): read
        // it again whole, keeping each object's first place.
        m_places.clear();
        for (auto it = list.begin(); it != list.end(); ++it) m_places.emplace(*it, it);
    }

    tol::PoolHashMap<const CGameObject*, List::iterator> m_places;
};
