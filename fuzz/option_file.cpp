// Option file lines: any name and text, written as the option saver writes them and
// run as the Lua file is read back, must assign exactly that text to exactly that key
// and nothing else. The first zero byte splits the input into name and text.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

extern "C" {
#include <lauxlib.h>
#include <lua.h>
}

#include "app/options.h"

namespace {

bool FieldIs(lua_State* L, const std::string& key, const std::string& expected) {
    lua_pushlstring(L, key.data(), key.size());
    lua_gettable(L, -2);
    size_t len = 0;
    const char* s = lua_isstring(L, -1) ? lua_tolstring(L, -1, &len) : nullptr;
    const bool same = s && std::string(s, len) == expected;
    lua_pop(L, 1);
    return same;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string input(reinterpret_cast<const char*>(data), size);
    const size_t split = input.find('\0');
    const std::string name = split == std::string::npos ? "SkinName" : input.substr(0, split);
    const std::string text = split == std::string::npos ? input : input.substr(split + 1);
    // Names are C texts in the program.
    if (name.find('\0') != std::string::npos || name == "Marker" || name == "Float") return 0;

    const std::string chunk = "OptionInfoList = {}\r\n" + OptionLineString(name.c_str(), text) +
                              OptionLineInt("Marker", 7) + OptionLineFloat("Float", -45.0f);
    lua_State* L = luaL_newstate();
    if (!L) return 0;
    if (luaL_loadbuffer(L, chunk.data(), chunk.size(), "opt") != 0 || lua_pcall(L, 0, 0, 0) != 0) std::abort();

    // One global, holding the three keys and nothing more.
    int globals = 0;
    lua_pushnil(L);
    while (lua_next(L, LUA_GLOBALSINDEX) != 0) {
        ++globals;
        lua_pop(L, 1);
    }
    if (globals != 1) std::abort();
    lua_getglobal(L, "OptionInfoList");
    if (!lua_istable(L, -1)) std::abort();
    int keys = 0;
    lua_pushnil(L);
    while (lua_next(L, -2) != 0) {
        ++keys;
        lua_pop(L, 1);
    }
    if (keys != 3 || !FieldIs(L, name, text) || !FieldIs(L, "Marker", "7") || !FieldIs(L, "Float", "-45")) std::abort();
    lua_close(L);
    return 0;
}
