#include "platform/base/chunk_pool.h"

#include <sys/mman.h>

#include <array>
#include <cstdint>
#include <mutex>
#include <new>

namespace tol {
namespace {

constexpr size_t kChunkBytes = 64 * 1024;
constexpr size_t kStep = alignof(std::max_align_t);
// A .str effect's layer states (16 KB) are the largest blocks a burst makes.
constexpr size_t kLargestBlock = 16 * 1024;
constexpr size_t kClasses = kLargestBlock / kStep;

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TOL_POOL_UNDER_ASAN 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__) || defined(TOL_POOL_UNDER_ASAN)
// The address sanitizer sees a block's misuse only in blocks of its own allocator.
constexpr bool kPooled = false;
#else
constexpr bool kPooled = true;
#endif

struct FreeBlock {
    FreeBlock* next;
};

// Sits at the start of its chunk, which is aligned to its size, so a block finds it.
struct alignas(std::max_align_t) Chunk {
    Chunk* prev = nullptr;
    Chunk* next = nullptr;
    FreeBlock* free = nullptr;
    size_t blockBytes = 0;
    size_t used = 0;      // blocks handed out and not freed
    size_t unsliced = 0;  // offset of the first block never handed out
};

struct SizeClass {
    Chunk* open = nullptr;  // chunks with room, the one allocated from first
    Chunk* last = nullptr;
};

std::mutex g_lock;
std::array<SizeClass, kClasses> g_classes;
size_t g_chunks = 0;

Chunk* MapChunk(size_t blockBytes) {
    // Twice the size, then the ends cut off, gives a chunk aligned to its size.
    void* bits = mmap(nullptr, 2 * kChunkBytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (bits == MAP_FAILED) throw std::bad_alloc();
    const uintptr_t start = reinterpret_cast<uintptr_t>(bits);
    const uintptr_t aligned = (start + kChunkBytes - 1) & ~(kChunkBytes - 1);
    if (aligned > start) munmap(bits, aligned - start);
    if (aligned + kChunkBytes < start + 2 * kChunkBytes)
        munmap(reinterpret_cast<void*>(aligned + kChunkBytes), start + 2 * kChunkBytes - aligned - kChunkBytes);
    ++g_chunks;
    Chunk* chunk = new (reinterpret_cast<void*>(aligned)) Chunk;
    chunk->blockBytes = blockBytes;
    chunk->unsliced = sizeof(Chunk);
    return chunk;
}

void Unlink(SizeClass& sc, Chunk* chunk) {
    (chunk->prev ? chunk->prev->next : sc.open) = chunk->next;
    (chunk->next ? chunk->next->prev : sc.last) = chunk->prev;
    chunk->prev = chunk->next = nullptr;
}

void PushOpen(SizeClass& sc, Chunk* chunk) {
    chunk->prev = nullptr;
    chunk->next = sc.open;
    (sc.open ? sc.open->prev : sc.last) = chunk;
    sc.open = chunk;
}

void PushOpenLast(SizeClass& sc, Chunk* chunk) {
    chunk->next = nullptr;
    chunk->prev = sc.last;
    (sc.last ? sc.last->next : sc.open) = chunk;
    sc.last = chunk;
}

size_t Capacity(const Chunk* chunk) { return (kChunkBytes - sizeof(Chunk)) / chunk->blockBytes; }

// The whole pages of a freed block go back to the system (what a heap trim does for
// the heap), so the few live blocks of a chunk do not keep the pages of the freed ones.
void ReturnPages(FreeBlock* block, size_t bytes) {
    constexpr uintptr_t kPage = 4096;
    if (bytes < 2 * kPage) return;
    const uintptr_t from = (reinterpret_cast<uintptr_t>(block + 1) + kPage - 1) & ~(kPage - 1);
    const uintptr_t to = (reinterpret_cast<uintptr_t>(block) + bytes) & ~(kPage - 1);
    if (to > from) madvise(reinterpret_cast<void*>(from), to - from, MADV_DONTNEED);
}

bool Full(const Chunk* chunk) { return !chunk->free && chunk->unsliced + chunk->blockBytes > kChunkBytes; }

}  // namespace

void* PoolAllocate(size_t bytes) {
    if (!kPooled || bytes > kLargestBlock) return ::operator new(bytes);
    const size_t index = bytes == 0 ? 0 : (bytes - 1) / kStep;
    std::lock_guard lock(g_lock);
    SizeClass& sc = g_classes[index];
    Chunk* chunk = sc.open;
    if (!chunk) {
        chunk = MapChunk((index + 1) * kStep);
        PushOpen(sc, chunk);
    }
    void* block;
    if (chunk->free) {
        block = chunk->free;
        chunk->free = chunk->free->next;
    } else {
        block = reinterpret_cast<char*>(chunk) + chunk->unsliced;
        chunk->unsliced += chunk->blockBytes;
    }
    ++chunk->used;
    if (Full(chunk)) Unlink(sc, chunk);
    return block;
}

void PoolFree(void* block, size_t bytes) noexcept {
    if (!block) return;
    if (!kPooled || bytes > kLargestBlock) return ::operator delete(block);
    const size_t index = bytes == 0 ? 0 : (bytes - 1) / kStep;
    std::lock_guard lock(g_lock);
    SizeClass& sc = g_classes[index];
    Chunk* chunk = reinterpret_cast<Chunk*>(reinterpret_cast<uintptr_t>(block) & ~(kChunkBytes - 1));
    const bool wasFull = Full(chunk);
    auto* freed = static_cast<FreeBlock*>(block);
    freed->next = chunk->free;
    chunk->free = freed;
    ReturnPages(freed, chunk->blockBytes);
    if (wasFull) PushOpen(sc, chunk);
    --chunk->used;
    if (chunk->used > 0 && chunk->used * 4 == Capacity(chunk)) {
        // A chunk mostly free is filled last, so that it may empty and go back.
        Unlink(sc, chunk);
        PushOpenLast(sc, chunk);
    }
    if (chunk->used > 0) return;
    Unlink(sc, chunk);
    munmap(chunk, kChunkBytes);
    --g_chunks;
}

bool PoolKeepsBlocks() { return kPooled; }

size_t PoolChunks() {
    std::lock_guard lock(g_lock);
    return g_chunks;
}

}  // namespace tol
