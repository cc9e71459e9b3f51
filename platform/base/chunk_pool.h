// Blocks for the many small objects a busy map makes and drops together (its objects,
// effects and their primitives, the containers they fill). They come from 64 KB chunks
// mapped for the pool alone, and a chunk goes back to the system once its last block is
// freed: a burst of them then neither grows the main heap nor leaves its pages held there
// by the few small blocks made meanwhile that outlive the burst.
#pragma once

#include <cstddef>
#include <memory>
#include <new>

namespace tol {

// A block of at least bytes, aligned as operator new aligns; larger blocks than the
// pool keeps come from operator new. Throws std::bad_alloc when there is no memory.
void* PoolAllocate(size_t bytes);
// Frees a block PoolAllocate gave for the same number of bytes.
void PoolFree(void* block, size_t bytes) noexcept;
// False under the address sanitizer: every block then comes from operator new.
bool PoolKeepsBlocks();
// The chunks the pool holds from the system now.
size_t PoolChunks();

// Puts a class's objects in the pool: `TOL_POOLED_OBJECTS` inside its definition.
#define TOL_POOLED_OBJECTS                                                                             \
    static void* operator new(size_t bytes) { return ::tol::PoolAllocate(bytes); }                     \
    static void operator delete(void* block, size_t bytes) noexcept { ::tol::PoolFree(block, bytes); } \
    static void* operator new[](size_t bytes) { return ::tol::PoolAllocate(bytes); }                   \
    static void operator delete[](void* block, size_t bytes) noexcept { ::tol::PoolFree(block, bytes); }

template <class T, size_t N>
struct PoolArrayDelete {
    void operator()(T* slots) const noexcept {
        std::destroy_n(slots, N);
        PoolFree(slots, sizeof(T) * N);
    }
};

// N value-initialised T in one block of the pool.
template <class T, size_t N>
using PoolArray = std::unique_ptr<T[], PoolArrayDelete<T, N>>;

template <class T, size_t N>
PoolArray<T, N> MakePoolArray() {
    T* slots = static_cast<T*>(PoolAllocate(sizeof(T) * N));
    try {
        std::uninitialized_value_construct_n(slots, N);
    } catch (...) {
        PoolFree(slots, sizeof(T) * N);
        throw;
    }
    return PoolArray<T, N>(slots);
}

// A standard allocator over the pool, for the nodes and small buffers of containers
// that a burst fills and empties; the containers are in platform/base/pool_allocator.h.
template <class T>
struct PoolAllocator {
    static_assert(alignof(T) <= alignof(std::max_align_t), "the pool aligns as operator new does");
    using value_type = T;
    PoolAllocator() = default;
    template <class U>
    PoolAllocator(const PoolAllocator<U>&) noexcept {}
    T* allocate(size_t n) {
        if (n > static_cast<size_t>(-1) / sizeof(T)) throw std::bad_array_new_length();
        return static_cast<T*>(PoolAllocate(n * sizeof(T)));
    }
    void deallocate(T* block, size_t n) noexcept { PoolFree(block, n * sizeof(T)); }
    template <class U>
    bool operator==(const PoolAllocator<U>&) const noexcept {
        return true;
    }
};

}  // namespace tol
