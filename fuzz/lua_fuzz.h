// Shared by the targets that run scripts through the bridge. A script is code: it can
// loop for ever or ask for all the memory there is, which says nothing about the
// client. So the state gets a memory limit and an instruction budget (both end the
// script with a Lua error), and loses the functions that reach the host's files
// (io, dofile, loadfile), so a fuzzed script cannot touch the machine.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" {
#include <lauxlib.h>
#include <lua.h>
}

#include "fuzz_support.h"

namespace lua_fuzz {

inline constexpr int64_t kMemoryLimit = 16 << 20;
inline constexpr int kHookEvery = 1000;
inline constexpr int kBudget = 200;  // hook calls, so about 200,000 instructions

struct Limits {
    int64_t bytes = 0;
    int spent = 0;
};

inline Limits& CurrentLimits() {
    static Limits limits;
    return limits;
}

// Only blocks of a kilobyte and more are refused past the limit: the bridge's own
// small pushes (names, texts of a call) run outside protected calls, where a refusal
// would end the process as no real machine would. Smaller blocks add up to little
// within the instruction budget.
inline constexpr size_t kSmallBlock = 1 << 10;

inline void* LimitedAlloc(void*, void* ptr, size_t oldSize, size_t newSize) {
    Limits& l = CurrentLimits();
    // Blocks made before the limit was installed are not counted in; their frees must
    // not take the count below zero.
    const int64_t old = ptr ? static_cast<int64_t>(oldSize) : 0;
    if (newSize == 0) {
        l.bytes = l.bytes > old ? l.bytes - old : 0;
        std::free(ptr);
        return nullptr;
    }
    if (newSize >= kSmallBlock && l.bytes - old + static_cast<int64_t>(newSize) > kMemoryLimit) return nullptr;
    void* p = std::realloc(ptr, newSize);
    if (p) l.bytes = (l.bytes > old ? l.bytes - old : 0) + static_cast<int64_t>(newSize);
    return p;
}

inline void CountHook(lua_State* L, lua_Debug*) {
    if (++CurrentLimits().spent > kBudget) luaL_error(L, "instruction budget spent");
}

// A new budget for the next script or call.
inline void Refill() { CurrentLimits().spent = 0; }

// A target that fuzzes the file functions themselves keeps them and fences them its
// own way.
enum FileFunctions { DropFileFunctions, KeepFileFunctions };

inline void Confine(lua_State* L, FileFunctions files = DropFileFunctions) {
    CurrentLimits() = {};
    lua_setallocf(L, LimitedAlloc, nullptr);
    lua_sethook(L, CountHook, LUA_MASKCOUNT, kHookEvery);
    if (files == KeepFileFunctions) return;
    for (const char* name : {"io", "dofile", "loadfile"}) {
        lua_pushnil(L);
        lua_setglobal(L, name);
    }
}

}  // namespace lua_fuzz
