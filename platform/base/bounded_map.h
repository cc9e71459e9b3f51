// A map ordered by key, like std::map, that keeps at most a set number of entries: to
// make room for a new key it forgets the entry used least recently. A write (operator[],
// emplace) and a lookup through the non-const find count as uses; const lookups and
// walks do not. Entries for which the keep test holds (an id still in sight, say) are
// passed over while others remain, and count as used when they are.
// For tables filled by ids that come from outside: a peer that names ever new ids
// costs bounded memory, while the ids in use stay. References and iterators stay
// valid until their entry is erased or forgotten, so use them before the next write.
#pragma once

#include <cstddef>
#include <functional>
#include <initializer_list>
#include <list>
#include <map>
#include <unordered_map>
#include <utility>

namespace tol {

template <class Key, class Value>
class BoundedMap {
    using Items = std::map<Key, Value>;

public:
    using value_type = typename Items::value_type;
    using iterator = typename Items::iterator;
    using const_iterator = typename Items::const_iterator;
    using KeepTest = std::function<bool(const Key&)>;

    explicit BoundedMap(size_t bound) : m_bound(bound > 0 ? bound : 1) {}
    // A copy holds the same entries in the same order of use, and no keep test: a test
    // reads the table's owner, which a copy does not have.
    BoundedMap(const BoundedMap& other) : m_bound(other.m_bound) { CopyEntries(other); }
    BoundedMap& operator=(const BoundedMap& other) {
        if (this == &other) return *this;
        clear();
        m_bound = other.m_bound;
        m_keep = nullptr;
        CopyEntries(other);
        return *this;
    }

    // Replaces the entries with these, in their order of use (the last the most recent).
    BoundedMap& operator=(std::initializer_list<value_type> items) {
        clear();
        for (const value_type& item : items) (*this)[item.first] = item.second;
        return *this;
    }

    void SetKeep(KeepTest keep) { m_keep = std::move(keep); }
    size_t Bound() const { return m_bound; }

    Value& operator[](const Key& key) { return emplace(key, Value{}).first->second; }

    // Like std::map::emplace: an existing entry is left as it is (and counts as used).
    std::pair<iterator, bool> emplace(const Key& key, Value value) {
        if (const iterator at = find(key); at != m_items.end()) return {at, false};
        MakeRoom();
        const iterator at = m_items.emplace(key, std::move(value)).first;
        m_order.push_front(at);
        m_useOf.emplace(key, m_order.begin());
        return {at, true};
    }

    iterator find(const Key& key) {
        const auto use = m_useOf.find(key);
        if (use == m_useOf.end()) return m_items.end();
        m_order.splice(m_order.begin(), m_order, use->second);
        return *use->second;
    }
    const_iterator find(const Key& key) const { return m_items.find(key); }
    size_t count(const Key& key) const { return m_items.count(key); }

    size_t erase(const Key& key) {
        const auto use = m_useOf.find(key);
        if (use == m_useOf.end()) return 0;
        m_items.erase(*use->second);
        m_order.erase(use->second);
        m_useOf.erase(use);
        return 1;
    }
    iterator erase(iterator at) {
        const iterator next = std::next(at);
        erase(Key(at->first));
        return next;
    }
    void clear() {
        m_items.clear();
        m_order.clear();
        m_useOf.clear();
    }

    size_t size() const { return m_items.size(); }
    bool empty() const { return m_items.empty(); }
    iterator begin() { return m_items.begin(); }
    iterator end() { return m_items.end(); }
    const_iterator begin() const { return m_items.begin(); }
    const_iterator end() const { return m_items.end(); }

private:
    void CopyEntries(const BoundedMap& other) {
        for (auto use = other.m_order.rbegin(); use != other.m_order.rend(); ++use)
            emplace((*use)->first, (*use)->second);
    }

    // Forgets entries until one more fits. A kept entry moves to the front; when every
    // entry is kept, the least recently used goes all the same: the bound holds.
    void MakeRoom() {
        size_t passes = m_items.size();
        while (m_items.size() >= m_bound) {
            const auto oldest = std::prev(m_order.end());
            if (m_keep && passes > 0 && m_keep((*oldest)->first)) {
                --passes;
                m_order.splice(m_order.begin(), m_order, oldest);
                continue;
            }
            erase(Key((*oldest)->first));
        }
    }

    size_t m_bound;
    KeepTest m_keep;
    Items m_items;
    std::list<iterator> m_order;  // most recently used first
    std::unordered_map<Key, typename std::list<iterator>::iterator> m_useOf;
};

// Appends to a list that keeps at most `bound` entries, the oldest going first: for
// lists a peer appends to without end.
template <class Sequence, class Value>
void PushBackBounded(Sequence& list, Value&& value, size_t bound) {
    while (!list.empty() && list.size() >= bound) list.erase(list.begin());
    list.push_back(std::forward<Value>(value));
}

}  // namespace tol
