// The chunk pool (platform/base/chunk_pool.h) as a container's allocator: the nodes and
// small arrays of the lists and tables that a busy map's objects fill and empty together
// then leave no holes in the main heap between the blocks that outlive them.
#pragma once

#include <cstddef>
#include <functional>
#include <list>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/base/chunk_pool.h"

namespace tol {

template <class T>
struct PoolAllocator {
    using value_type = T;

    PoolAllocator() = default;
    template <class U>
    PoolAllocator(const PoolAllocator<U>& /*other*/) noexcept {}

    T* allocate(size_t count) { return static_cast<T*>(PoolAllocate(count * sizeof(T))); }
    void deallocate(T* block, size_t count) noexcept { PoolFree(block, count * sizeof(T)); }

    template <class U>
    bool operator==(const PoolAllocator<U>& /*other*/) const noexcept {
        return true;
    }
};

template <class T>
using PoolList = std::list<T, PoolAllocator<T>>;
using PoolString = std::basic_string<char, std::char_traits<char>, PoolAllocator<char>>;
template <class T>
using PoolVector = std::vector<T, PoolAllocator<T>>;
template <class K, class V>
using PoolHashMap = std::unordered_map<K, V, std::hash<K>, std::equal_to<K>, PoolAllocator<std::pair<const K, V>>>;

}  // namespace tol
