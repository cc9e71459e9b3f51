// The pool of small blocks: blocks of each size are whole and apart, and a chunk goes
// back to the system with its last block.
#include "platform/base/chunk_pool.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <list>
#include <memory>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/base/pool_allocator.h"

namespace {

TEST(ChunkPool, BlocksOfEachSizeAreAlignedApartAndKeepWhatIsWritten) {
    for (size_t bytes :
         {size_t{1}, size_t{16}, size_t{17}, size_t{112}, size_t{1920}, size_t{4096}, size_t{16384}, size_t{20000}}) {
        SCOPED_TRACE(bytes);
        std::vector<unsigned char*> blocks;
        for (int i = 0; i < 200; ++i) {
            auto* block = static_cast<unsigned char*>(tol::PoolAllocate(bytes));
            ASSERT_EQ(reinterpret_cast<uintptr_t>(block) % alignof(std::max_align_t), 0u);
            std::memset(block, i, bytes);
            blocks.push_back(block);
        }
        std::set<unsigned char*> apart(blocks.begin(), blocks.end());
        EXPECT_EQ(apart.size(), blocks.size());
        for (size_t i = 0; i < blocks.size(); ++i) {
            EXPECT_EQ(blocks[i][0], static_cast<unsigned char>(i));
            EXPECT_EQ(blocks[i][bytes - 1], static_cast<unsigned char>(i));
        }
        for (unsigned char* block : blocks) tol::PoolFree(block, bytes);
    }
}

TEST(ChunkPool, ChunksGoBackWithTheirLastBlockInAnyOrderOfFreeing) {
    if (!tol::PoolKeepsBlocks()) GTEST_SKIP() << "the sanitizer's allocator keeps every block";
    constexpr size_t kBytes = 320;
    // More than a chunk holds, so new chunks are mapped whatever blocks others hold.
    constexpr int kBlocks = 3 * 64 * 1024 / kBytes;
    for (bool backwards : {false, true}) {
        SCOPED_TRACE(backwards);
        const size_t before = tol::PoolChunks();
        std::vector<void*> blocks;
        for (int i = 0; i < kBlocks; ++i) blocks.push_back(tol::PoolAllocate(kBytes));
        EXPECT_GE(tol::PoolChunks(), before + 2);
        // Every other block first: chunks with room come back to be allocated from.
        for (size_t i = backwards ? 1 : 0; i < blocks.size(); i += 2) tol::PoolFree(blocks[i], kBytes);
        EXPECT_GE(tol::PoolChunks(), before + 2);
        std::vector<void*> again;
        for (int i = 0; i < kBlocks / 2; ++i) again.push_back(tol::PoolAllocate(kBytes));
        for (size_t i = backwards ? 0 : 1; i < blocks.size(); i += 2) tol::PoolFree(blocks[i], kBytes);
        for (void* block : again) tol::PoolFree(block, kBytes);
        EXPECT_EQ(tol::PoolChunks(), before);
    }
}

struct Counted {
    static inline int live = 0;
    int value = 7;
    Counted() { ++live; }
    Counted(const Counted&) = delete;
    ~Counted() { --live; }
};

TEST(ChunkPool, AnArrayIsMadeWholeAndUnmadeWithItsOwner) {
    {
        auto slots = tol::MakePoolArray<Counted, 50>();
        EXPECT_EQ(Counted::live, 50);
        EXPECT_EQ(slots[49].value, 7);
        auto zeros = tol::MakePoolArray<int32_t, 128>();
        for (int i = 0; i < 128; ++i) EXPECT_EQ(zeros[i], 0);
    }
    EXPECT_EQ(Counted::live, 0);
}

// A base that puts its class in the pool puts every class made from it there: a
// derived object is freed with its own size through the virtual destructor.
struct PooledBase {
    TOL_POOLED_OBJECTS
    virtual ~PooledBase() = default;
    int value = 3;
};

struct PooledDerived : PooledBase {
    char bytes[3000] = {};
};

TEST(ChunkPool, DerivedObjectsAndContainerBlocksGoBackWithTheirChunks) {
    if (!tol::PoolKeepsBlocks()) GTEST_SKIP() << "the sanitizer's allocator keeps every block";
    const size_t before = tol::PoolChunks();
    {
        std::vector<std::unique_ptr<PooledBase>> objects;
        for (int i = 0; i < 100; ++i) {
            if (i % 2)
                objects.push_back(std::make_unique<PooledBase>());
            else
                objects.push_back(std::make_unique<PooledDerived>());
        }
        std::list<int, tol::PoolAllocator<int>> list;
        std::unordered_map<int, std::string, std::hash<int>, std::equal_to<>,
                           tol::PoolAllocator<std::pair<const int, std::string>>>
            map;
        std::vector<int64_t, tol::PoolAllocator<int64_t>> vector;
        for (int i = 0; i < 3000; ++i) {
            list.push_back(i);
            map.emplace(i, std::to_string(i));
            vector.push_back(i);
        }
        EXPECT_GT(tol::PoolChunks(), before);
        for (int i = 0; i < 3000; ++i) {
            EXPECT_EQ(map.at(i), std::to_string(i));
            EXPECT_EQ(vector[static_cast<size_t>(i)], i);
        }
        EXPECT_EQ(list.back(), 2999);
        EXPECT_EQ(objects.back()->value, 3);
        list.remove_if([](int i) { return i % 3 == 0; });
        EXPECT_EQ(list.size(), 2000u);
    }
    EXPECT_EQ(tol::PoolChunks(), before);
}

// Containers through the pool: aligned elements that keep their values as the buffer
// grows and moves, and every block back with the container.
TEST(ChunkPool, ContainersThroughTheAllocatorKeepTheirValuesAndGiveTheirBlocksBack) {
    const size_t before = tol::PoolChunks();
    {
        tol::PoolVector<double> values;
        for (int i = 0; i < 3000; ++i) {  // past the pool's largest block, then back to operator new
            values.push_back(i * 0.5);
            ASSERT_EQ(reinterpret_cast<uintptr_t>(values.data()) % alignof(std::max_align_t), 0u) << i;
        }
        for (int i = 0; i < 3000; ++i) ASSERT_EQ(values[i], i * 0.5) << i;
        tol::PoolVector<double> copy = values;
        values.clear();
        values.shrink_to_fit();
        EXPECT_EQ(copy[2999], 1499.5);

        std::list<int, tol::PoolAllocator<int>> nodes;
        for (int i = 0; i < 5000; ++i) nodes.push_back(i);
        if (tol::PoolKeepsBlocks()) {
            EXPECT_GT(tol::PoolChunks(), before);
        }
        for (auto it = nodes.begin(); it != nodes.end();) it = *it % 3 ? nodes.erase(it) : std::next(it);
        EXPECT_EQ(nodes.size(), 1667u);
        EXPECT_EQ(nodes.back(), 4998);
        EXPECT_TRUE(tol::PoolAllocator<int>() == tol::PoolAllocator<double>());
    }
    EXPECT_EQ(tol::PoolChunks(), before);
}

}  // namespace
