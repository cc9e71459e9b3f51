// A map that keeps at most a set number of entries and, to make room, drops the one
// used least recently. Find and Insert count as uses. A reference it hands out stays
// valid until that entry is dropped, so use it before the next Insert.
#pragma once

#include <cstddef>
#include <list>
#include <unordered_map>
#include <utility>

namespace tol {

template <typename Key, typename Value, typename Hash = std::hash<Key>>
class LruCache {
public:
    explicit LruCache(size_t capacity) : m_capacity(capacity > 0 ? capacity : 1) {}

    // The entry of the key, now the most recently used; null when there is none.
    Value* Find(const Key& key) {
        const auto it = m_index.find(key);
        if (it == m_index.end()) return nullptr;
        m_order.splice(m_order.begin(), m_order, it->second);
        return &it->second->second;
    }

    // Keeps the value under the key (replacing an entry of that key) as the most
    // recently used, dropping the least recently used entry when the cache is full.
    Value& Insert(const Key& key, Value value) {
        if (Value* old = Find(key)) {
            *old = std::move(value);
            return *old;
        }
        if (m_index.size() >= m_capacity) {
            m_index.erase(m_order.back().first);
            m_order.pop_back();
        }
        m_order.emplace_front(key, std::move(value));
        m_index.emplace(key, m_order.begin());
        return m_order.front().second;
    }

    size_t Size() const { return m_index.size(); }
    size_t Capacity() const { return m_capacity; }
    bool Contains(const Key& key) const { return m_index.count(key) != 0; }

private:
    using Order = std::list<std::pair<Key, Value>>;
    size_t m_capacity;
    Order m_order;  // most recently used first
    std::unordered_map<Key, typename Order::iterator, Hash> m_index;
};

}  // namespace tol
