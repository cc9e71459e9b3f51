// A map kept as one sorted vector: the same order and the same lookups as std::map,
// for small records that are walked whole far more often than they change (a walk of
// a thousand map nodes is a thousand cache misses). An insert or erase moves the
// records after it, and invalidates references and iterators.
#pragma once

#include <algorithm>
#include <cstddef>
#include <functional>
#include <utility>
#include <vector>

namespace tol {

template <class Key, class Value, class Less = std::less<Key>>
class FlatMap {
public:
    using value_type = std::pair<Key, Value>;
    using iterator = typename std::vector<value_type>::iterator;
    using const_iterator = typename std::vector<value_type>::const_iterator;

    iterator begin() { return m_items.begin(); }
    iterator end() { return m_items.end(); }
    const_iterator begin() const { return m_items.begin(); }
    const_iterator end() const { return m_items.end(); }
    size_t size() const { return m_items.size(); }
    bool empty() const { return m_items.empty(); }
    void clear() { m_items.clear(); }

    iterator find(const Key& key) {
        const iterator at = LowerBound(key);
        return at != end() && !Less{}(key, at->first) ? at : end();
    }
    const_iterator find(const Key& key) const { return const_cast<FlatMap*>(this)->find(key); }
    size_t count(const Key& key) const { return find(key) != end() ? 1 : 0; }

    Value& operator[](const Key& key) {
        iterator at = LowerBound(key);
        if (at == end() || Less{}(key, at->first)) at = m_items.insert(at, value_type(key, Value{}));
        return at->second;
    }

    size_t erase(const Key& key) {
        const iterator at = find(key);
        if (at == end()) return 0;
        m_items.erase(at);
        return 1;
    }

    // Drops every record for which drop(record) is true.
    template <class Pred>
    friend size_t erase_if(FlatMap& map, Pred drop) {
        return std::erase_if(map.m_items, drop);
    }

private:
    iterator LowerBound(const Key& key) {
        return std::lower_bound(m_items.begin(), m_items.end(), key,
                                [](const value_type& item, const Key& k) { return Less{}(item.first, k); });
    }

    std::vector<value_type> m_items;
};

}  // namespace tol
