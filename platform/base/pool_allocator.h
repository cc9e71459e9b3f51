// Containers over the chunk pool's allocator (platform/base/chunk_pool.h): the nodes and
// small arrays of the lists and tables that a busy map's objects fill and empty together
// then leave no holes in the main heap between the blocks that outlive them.
#pragma once

#include <functional>
#include <list>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/base/chunk_pool.h"

namespace tol {

template <class T>
using PoolList = std::list<T, PoolAllocator<T>>;
template <class T>
using PoolVector = std::vector<T, PoolAllocator<T>>;
using PoolString = std::basic_string<char, std::char_traits<char>, PoolAllocator<char>>;
template <class K, class V>
using PoolHashMap = std::unordered_map<K, V, std::hash<K>, std::equal_to<K>, PoolAllocator<std::pair<const K, V>>>;

}  // namespace tol
