/*
 * Keeps one Lua interpreter for the game's scripts and carries calls and data both ways between it
 * and the program. Open builds the state in a fixed order: libraries, then the replacements that
 * restrict them, then the C functions scripts may call. Chunks then come in as game scripts, which
 * run on the real globals, or as user files, which run in a table of their own and hand back only
 * data. The program calls script functions through a format string and reads globals through
 * lookups that run protected, so a script's metatable cannot end the process. Methods that need
 * the state return a default while it is closed.
 */
#include "app/lua_bridge.h"

#include "app/app_seams.h"
#include "app/file/file.h"
#include "app/file/file_mgr.h"
#include "app/mode.h"
#include "app/mode_mgr.h"
#include "app/msg_str.h"
#include "platform/os/game_path.h"
#include "platform/os/message_box.h"

extern "C" {
#include <lauxlib.h>
#include <lua.h>
#include <lualib.h>
}

#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <optional>
#include <string>
#include <vector>

CLuaBridge* g_luaBridge = nullptr;

// Clamps before the cast, since casting a double outside the int range is undefined. Fractions are
// cut toward zero: 2.9 gives 2, -2.9 gives -2, 1e10 gives 2147483647, and NaN gives 0.
int LuaNumberToInt(double n) {
    if (std::isnan(n)) return 0;
    if (n >= static_cast<double>(std::numeric_limits<int32_t>::max())) return std::numeric_limits<int32_t>::max();
    if (n <= static_cast<double>(std::numeric_limits<int32_t>::min())) return std::numeric_limits<int32_t>::min();
    return static_cast<int>(n);
}

uint32_t LuaNumberToId(double n) {
    if (std::isnan(n)) return 0;
    // Ids run over the whole unsigned range and a negative one wraps as the 32-bit
    // value it stands for, so the bounds are those of both kinds together.
    if (n >= static_cast<double>(std::numeric_limits<uint32_t>::max())) return std::numeric_limits<uint32_t>::max();
    // The lower bound itself comes out as 2147483648, the unsigned form of -2147483648; anything
    // below it is held there.
    if (n <= static_cast<double>(std::numeric_limits<int32_t>::min()))
        return static_cast<uint32_t>(std::numeric_limits<int32_t>::min());
    // The step through int64_t makes a negative wrap well defined: -1 becomes 4294967295. A direct
    // cast of a negative double to unsigned is undefined.
    return static_cast<uint32_t>(static_cast<int64_t>(n));
}

// The bridge is created on first use, but this does not open the interpreter; Open has to be
// called for that.
CLuaBridge* GetLuaBridge() {
    if (!g_luaBridge) g_luaBridge = new CLuaBridge;
    return g_luaBridge;
}

namespace {

// Lua marks a precompiled chunk by this first byte, and source text cannot validly begin with it.
constexpr char kBinarySignature = '\033';
constexpr const char kRefusedBinary[] = "compiled chunks are accepted only from the archives";

// A value that is no number, nor a string that reads as one, raises a Lua error and does not
// return here, so callers check their arguments before they create C++ objects.
int CheckInt(lua_State* L, int index) { return LuaNumberToInt(luaL_checknumber(L, index)); }

// Scripts get no way around the rule that compiled chunks come only from the
// archives: the loaders of the base library refuse binary chunks, and io.popen
// (a shell command) is not offered.
int SafeLoadString(lua_State* L) {
    size_t len = 0;
    const char* s = luaL_checklstring(L, 1, &len);
    const char* chunkName = luaL_optstring(L, 2, s);
    if (len && s[0] == kBinarySignature) {
        lua_pushnil(L);
        lua_pushstring(L, kRefusedBinary);
        return 2;
    }
    if (luaL_loadbuffer(L, s, len, chunkName) == 0) return 1;
    // The compiler left its message on top; putting nil beneath it gives the script the usual pair
    // of nil and message.
    lua_pushnil(L);
    lua_insert(L, -2);
    return 2;
}

// Carried from one ReadPiece call to the next within a single load. Only the first non-empty piece
// is tested, because the signature counts only at the very start of a chunk.
struct PieceReader {
    bool first = true;
    bool binary = false;
};

// Called by lua_load for each piece. It runs on SafeLoad's stack, so index 1 is the script's
// reader function and index 3 is the slot kept free for the current piece.
const char* ReadPiece(lua_State* L, void* ud, size_t* size) {
    auto* reader = static_cast<PieceReader*>(ud);
    luaL_checkstack(L, 2, "too many nested functions");
    lua_pushvalue(L, 1);
    lua_call(L, 0, 1);
    if (lua_isnil(L, -1)) {
        *size = 0;
        return nullptr;
    }
    if (!lua_isstring(L, -1)) luaL_error(L, "reader function must return a string");
    // The string has to stay on the stack while the parser reads it, or the collector could free
    // it. Slot 3 holds it until the next piece takes its place.
    lua_replace(L, 3);
    const char* s = lua_tolstring(L, 3, size);
    if (reader->first && *size > 0) {
        reader->first = false;
        if (s[0] == kBinarySignature) {
            reader->binary = true;
            *size = 0;
            return nullptr;
        }
    }
    return s;
}

int SafeLoad(lua_State* L) {
    const char* chunkName = luaL_optstring(L, 2, "=(load)");
    luaL_checktype(L, 1, LUA_TFUNCTION);
    // Fixes the layout ReadPiece relies on: the function at 1, the chunk name at 2, the current
    // piece at 3.
    lua_settop(L, 3);
    PieceReader reader;
    const int status = lua_load(L, ReadPiece, &reader, chunkName);
    // The status alone is not enough: a refused binary chunk ends the input early, and an empty
    // chunk compiles without error. The flag tells the two apart.
    if (status == 0 && !reader.binary) return 1;
    if (reader.binary) {
        lua_pushnil(L);
        lua_pushstring(L, kRefusedBinary);
        return 2;
    }
    lua_pushnil(L);
    lua_insert(L, -2);
    return 2;
}

// Loads a host file as source; a first line starting with '#' is skipped as Lua does.
int LoadSourceFile(lua_State* L, const char* path) {
    // Leaves one value on the stack, the compiled function when the status is 0 and an error
    // message otherwise, in the same way as Lua's own file loader.
    if (!path) return luaL_error(L, "no file name given");
    std::FILE* f = std::fopen(path, "rb");
    if (!f) {
        lua_pushfstring(L, "cannot open %s", path);
        return LUA_ERRFILE;
    }
    std::string bytes;
    char chunk[4096];
    size_t n = 0;
    while ((n = std::fread(chunk, 1, sizeof chunk, f)) > 0) bytes.append(chunk, n);
    std::fclose(f);
    size_t start = 0;
    if (!bytes.empty() && bytes[0] == '#') {
        // The newline itself stays in the chunk, so the line numbers in error messages still match
        // the file. A file with nothing but the '#' line becomes an empty chunk.
        start = bytes.find('\n');
        if (start == std::string::npos) start = bytes.size();
    }
    // Tested after the skip, because the byte at start is the first one the compiler sees; a '#'
    // line in front must not hide a binary chunk.
    if (start < bytes.size() && bytes[start] == kBinarySignature) {
        lua_pushstring(L, kRefusedBinary);
        return LUA_ERRSYNTAX;
    }
    // The leading '@' tells Lua that the chunk name is a file name. The string stays on the stack
    // during the load and is then removed from under the result.
    lua_pushfstring(L, "@%s", path);
    const int status = luaL_loadbuffer(L, bytes.data() + start, bytes.size() - start, lua_tostring(L, -1));
    lua_remove(L, -2);
    return status;
}

int SafeLoadFile(lua_State* L) {
    const char* path = luaL_optstring(L, 1, nullptr);
    if (LoadSourceFile(L, path) == 0) return 1;
    lua_pushnil(L);
    lua_insert(L, -2);
    return 2;
}

int SafeDoFile(lua_State* L) {
    const char* path = luaL_optstring(L, 1, nullptr);
    // Taken before the load, so the difference at the end is the number of values the file
    // returned.
    const int top = lua_gettop(L);
    // Unlike loadfile, a failure is raised as an error in the calling script instead of being
    // returned.
    if (LoadSourceFile(L, path) != 0) lua_error(L);
    lua_call(L, 0, LUA_MULTRET);
    return lua_gettop(L) - top;
}

// io.open over game paths: the scripts name files as the game does ("data\\UserKeys.lua"),
// relative to the game folder, and the one resolver keeps them inside it.
int GamePathIoOpen(lua_State* L) {
    // Stands in for io.open; the original function is kept as upvalue 1 and does the opening once
    // the path is resolved.
    const char* path = luaL_checkstring(L, 1);
    const char* mode = luaL_optstring(L, 2, "r");
    // "w", "a" and any mode with '+' count as writing, so "r+" takes the write resolver while "rb"
    // takes the read one.
    const bool writes = std::strpbrk(mode, "wa+") != nullptr;
    const std::optional<std::string> host =
        writes ? tol::os::ResolveGamePathForWrite(path) : tol::os::ResolveGamePath(path);
    if (!host) {
        lua_pushnil(L);
        lua_pushfstring(L, "%s: not a file of the game folder", path);
        return 2;
    }
    const int base = lua_gettop(L);
    lua_pushvalue(L, lua_upvalueindex(1));
    lua_pushstring(L, host->c_str());
    lua_pushstring(L, mode);
    lua_call(L, 2, LUA_MULTRET);
    // Opening for writing can create a file, so path lookups cached earlier may no longer hold.
    if (writes) tol::os::InvalidateGamePathCache();
    return lua_gettop(L) - base;
}

// Has to run after the libraries are opened, because it overwrites functions they put in place;
// opened later, they would bring the originals back.
void HardenState(lua_State* L) {
    lua_getglobal(L, "io");
    if (lua_istable(L, -1)) {
        lua_pushnil(L);
        lua_setfield(L, -2, "popen");
        lua_getfield(L, -1, "open");
        if (lua_isfunction(L, -1)) {
            // Takes the original io.open off the stack and binds it to the closure, where
            // GamePathIoOpen finds it.
            lua_pushcclosure(L, GamePathIoOpen, 1);
            lua_setfield(L, -2, "open");
        } else {
            lua_pop(L, 1);
        }
    }
    lua_pop(L, 1);
    lua_register(L, "loadstring", SafeLoadString);
    lua_register(L, "load", SafeLoad);
    lua_register(L, "loadfile", SafeLoadFile);
    lua_register(L, "dofile", SafeDoFile);
}

// Registered C functions.

int TraceValue(lua_State* L) {
    const char* text = luaL_checkstring(L, 1);
    tol::os::MessageBox(false, text, "Lua error", tol::os::MB_OK);
    lua_pushstring(L, text);
    return 1;
}

int DrawTitleBar(lua_State* L) {
    luaL_checknumber(L, 1);
    luaL_checknumber(L, 2);
    luaL_checkstring(L, 3);
    luaL_checkstring(L, 4);
    const char* last = luaL_checkstring(L, 5);
    lua_pushstring(L, last);
    return 1;
}

int GetMsgString(lua_State* L) {
    const int id = CheckInt(L, 1);
    // A negative id gives an empty string without asking the message table.
    lua_pushstring(L, id >= 0 ? MsgStr(id) : "");
    return 1;
}

int SetSubChatWndList(lua_State* L) {
    const char* on = luaL_checkstring(L, 1);
    const char* name = luaL_checkstring(L, 2);
    std::array<int32_t, 4> values{};
    for (int i = 0; i < 4; ++i) values[static_cast<size_t>(i)] = CheckInt(L, 3 + i);
    const AppSessionSeam& s = GetAppSessionSeam();
    SubChatWndList* onList = CallSeamOr(s.subChatWndOn, static_cast<SubChatWndList*>(nullptr));
    SubChatWndList* otherList = CallSeamOr(s.subChatWndOther, static_cast<SubChatWndList*>(nullptr));
    // The two lists share one limit. When it is reached, or a list is not available, nothing is
    // added and the script gets its own sixth argument back.
    if (!onList || !otherList || onList->size() + otherList->size() >= static_cast<size_t>(kSubChatWndMax)) {
        lua_pushvalue(L, 6);
        return 1;
    }
    SubChatWndList& list = std::strcmp(on, "On") == 0 ? *onList : *otherList;
    // The current size serves as the new key, so entries number from 0 within each list, and the
    // script receives that number for later SetSubChatWndOption calls.
    const auto index = static_cast<int32_t>(list.size());
    SubChatWndEntry& entry = list[index];
    entry.name = name;
    entry.options.fill(0);
    entry.values = values;
    lua_pushnumber(L, index);
    return 1;
}

int SetSubChatWndOption(lua_State* L) {
    const char* on = luaL_checkstring(L, 1);
    const int index = CheckInt(L, 2);
    const int option = CheckInt(L, 3);
    const int value = CheckInt(L, 4);
    const AppSessionSeam& s = GetAppSessionSeam();
    SubChatWndList* list = CallSeamOr(std::strcmp(on, "On") == 0 ? s.subChatWndOn : s.subChatWndOther,
                                      static_cast<SubChatWndList*>(nullptr));
    // Scripts count options from 1 to 24 while the array starts at 0: option 1 is slot 0. An
    // unknown index or option is ignored, and the script gets 1 either way.
    if (list && option >= 1 && option <= 24) {
        const auto it = list->find(index);
        if (it != list->end()) it->second.options[static_cast<size_t>(option - 1)] = value != 0 ? 1 : 0;
    }
    lua_pushnumber(L, 1);
    return 1;
}

int ReqEmotion(lua_State* L) {
    // Two numbers stand for a random pick: 58 becomes one of 58 to 63, and 81 one of 81 to 87. The
    // script gets the number picked; a negative one is returned but not sent.
    int emotion = CheckInt(L, 1);
    if (emotion >= 0) {
        if (emotion == 58)
            emotion = 58 + std::rand() % 6;
        else if (emotion == 81)
            emotion = 81 + std::rand() % 7;
        if (CMode* mode = g_modeMgr.GetCurMode()) mode->SendMsg(MM_REQ_EMOTION, emotion);
    }
    lua_pushnumber(L, emotion);
    return 1;
}

int GetEFSTMsg(lua_State* L) {
    const int status = CheckInt(L, 1);
    const char* icon = nullptr;
    if (const auto& get = GetAppSessionSeam().getStateIconTexture)
        for (int group = 0; group < 4 && !icon; ++group) icon = get(status, group);
    const int msg = EfstMsgId(status);
    lua_pushstring(L, icon ? icon : "");
    lua_pushstring(L, msg >= 0 ? MsgStr(msg) : "");
    return 2;
}

int SetCmdOnOffList(lua_State* L) {
    const char* name = luaL_checkstring(L, 1);
    const int value = CheckInt(L, 2);
    CallSeam(GetAppGameSeam().setCmdOnOff, name, value);
    return 0;
}

int GetCmdOnOffValue(lua_State* L) {
    const char* name = luaL_checkstring(L, 1);
    const std::optional<int> value = CallSeamOr(GetAppGameSeam().findCmdOnOff, std::optional<int>(), name);
    // An unknown name gives -1, which a script cannot tell from a stored -1.
    lua_pushnumber(L, value ? *value : -1);
    return 1;
}

int AddSkillList(lua_State* L) {
    // Every argument is checked before the entry (and its text) exists: a failed check
    // leaves by a long jump, past any destructor.
    int kind = CheckInt(L, 1);
    const int skillId = CheckInt(L, 2);
    const char* name = luaL_checkstring(L, 3);
    const int x = CheckInt(L, 4);
    const int y = CheckInt(L, 5);
    const int maxLevel = CheckInt(L, 6);
    SkillTreeEntry entry;
    entry.skillId = skillId;
    entry.name = name;
    entry.x = x;
    entry.y = y;
    entry.maxLevel = maxLevel;
    // An empty name or a coordinate of -1 marks an entry to leave out; the script still gets its
    // sixth argument, the maximum level, back.
    if (!entry.name.empty() && entry.x != -1 && entry.y != -1) {
        // Skill ids from 2000 to 2532 go to kind 2 whatever kind the script passed. This comes
        // before the range check, so even an invalid kind is accepted for them.
        if (entry.skillId >= 2000 && entry.skillId <= 2532) kind = 2;
        const auto& add = GetAppSessionSeam().addSkillTreeEntry;
        if (add && kind >= 0 && kind < kSkillTreeKinds) add(kind, entry);
    }
    lua_pushvalue(L, 6);
    return 1;
}

int AddNeedSkillList(lua_State* L) {
    const int skill = CheckInt(L, 1);
    const int needed = CheckInt(L, 2);
    const int level = CheckInt(L, 3);
    if (skill != -1 && needed != -1 && level != -1) CallSeam(GetAppSessionSeam().addNeedSkill, skill, needed, level);
    lua_pushvalue(L, 3);
    return 1;
}

// Body of the protected lookup: the table is at 1 and the key on top. It honours __index, so
// script code may run here.
int IndexValue(lua_State* L) {
    lua_gettable(L, 1);
    return 1;
}

// t[k] for the table and the key on the top of the stack, which it replaces by the
// value. A script can give a table, the globals too, a metatable whose lookups raise
// errors, and an error outside a protected call ends the process: so the lookup runs
// protected, and a failed one leaves its error message in place of the value (false).
bool IndexProtected(lua_State* L) {
    lua_pushcfunction(L, IndexValue);
    // Moves the function under its two arguments, from table, key, function to function, table,
    // key, the order lua_pcall expects.
    lua_insert(L, -3);
    return lua_pcall(L, 2, 1, 0) == 0;
}

// The global's value on the stack; nil when its lookup failed.
void PushGlobal(lua_State* L, const char* name) {
    lua_pushvalue(L, LUA_GLOBALSINDEX);
    lua_pushstring(L, name);
    if (IndexProtected(L)) return;
    // The error message is swapped for nil, so callers can count on exactly one pushed value and
    // pop one.
    lua_pop(L, 1);
    lua_pushnil(L);
}

// Pushes the global table's entry for a key; false (nothing pushed) when the
// global is no table, the key kind looks nothing up or the lookup failed.
bool PushTableValue(lua_State* L, const char* table, const LuaKey& key, int keyKind) {
    if (keyKind != 0 && keyKind != 1) return false;
    PushGlobal(L, table);
    if (!lua_istable(L, -1)) {
        lua_pop(L, 1);
        return false;
    }
    // Kind 0 looks up a number and kind 1 a string, which are different keys in Lua: the text "12"
    // with kind 0 reads t[12], and the number 12 with kind 1 reads t["12"].
    if (keyKind == 0) {
        if (key.text)
            lua_pushnumber(L, std::atoi(key.text));
        else
            lua_pushnumber(L, key.number);
    } else {
        if (key.text)
            lua_pushstring(L, key.text);
        else
            lua_pushfstring(L, "%d", key.number);
    }
    // The lookup consumed the table as well, so on success only the value remains on the stack.
    if (IndexProtected(L)) return true;
    lua_pop(L, 1);
    return false;
}

}  // namespace

// Compiles in a throwaway state without running anything, so the bridge's own state is left as it
// was.
bool CompilesAsLua(std::string_view source) {
    lua_State* L = luaL_newstate();
    if (!L) return false;
    const bool compiles = luaL_loadbuffer(L, source.data(), source.size(), "check") == 0;
    lua_close(L);
    return compiles;
}

// Several statuses may share one message: 241 and 271 both give 1231. A status without a message
// gives -1, which GetEFSTMsg turns into an empty string.
int EfstMsgId(int status) {
    switch (status) {
    case 2:
    case 68:
    case 161:
    case 37:
    case 38:
    case 39:
    case 40: return 463;
    case 6: return 469;
    case 7: return 620;
    case 8: return 622;
    case 9: return 624;
    case 10: return 626;
    case 12:
    case 41:
    case 42: return 209;
    case 13: return 210;
    case 14: return 630;
    case 15: return 465;
    case 16: return 467;
    case 17:
    case 64: return 470;
    case 18: return 472;
    case 19: return 474;
    case 20: return 632;
    case 21: return 634;
    case 22: return 636;
    case 23:
    case 147: return 638;
    case 24: return 476;
    case 25:
    case 188: return 478;
    case 26: return 480;
    case 30: return 646;
    case 31: return 648;
    case 32: return 650;
    case 33: return 652;
    case 241:
    case 271: return 1231;
    case 242:
    case 272: return 1233;
    case 243:
    case 273: return 1235;
    case 244:
    case 274: return 1239;
    case 245:
    case 275: return 1237;
    case 246:
    case 276: return 1241;
    case 247: return 1243;
    case 248: return 1245;
    case 249: return 1247;
    case 251: return 1250;
    case 252: return 1251;
    case 253: return 1252;
    case 312: return 1383;
    default: return -1;
    }
}

CLuaBridge::~CLuaBridge() { Close(); }

// The os, debug, package and table libraries are not opened, so scripts have none of their
// functions.
void OpenLuaLibraries(lua_State* L) {
    const luaL_Reg libs[] = {
        {"", luaopen_base},
        {LUA_IOLIBNAME, luaopen_io},
        {LUA_STRLIBNAME, luaopen_string},
        {LUA_MATHLIBNAME, luaopen_math},
    };
    for (const luaL_Reg& lib : libs) {
        // Lua requires library openers to be run through a call, not as plain C functions, with
        // the library name as argument.
        lua_pushcfunction(L, lib.func);
        lua_pushstring(L, lib.name);
        lua_call(L, 1, 0);
    }
}

void CLuaBridge::Open() {
    // Opening again starts from an empty state: all globals and loaded scripts of the old one are
    // gone, so scripts must be loaded anew.
    Close();
    m_L = luaL_newstate();
    if (!m_L) return;
    OpenLuaLibraries(m_L);
    HardenState(m_L);
    RegisterFunctions();
}

void CLuaBridge::RegisterFunctions() {
    if (!m_L) return;
    const luaL_Reg functions[] = {
        {"TraceValue", TraceValue},
        {"DrawTitleBar", DrawTitleBar},
        {"c_GetMsgString", GetMsgString},
        {"SetSubChatWndList", SetSubChatWndList},
        {"SetSubChatWndOption", SetSubChatWndOption},
        {"c_ReqEmotion", ReqEmotion},
        {"c_GetEFSTMsg", GetEFSTMsg},
        {"c_SetCmdOnOffList", SetCmdOnOffList},
        {"c_GetCmdOnOffValue", GetCmdOnOffValue},
        {"c_AddSkillList", AddSkillList},
        {"c_AddNeedSkillList", AddNeedSkillList},
    };
    for (const luaL_Reg& f : functions) {
        lua_pushstring(m_L, f.name);
        lua_pushcclosure(m_L, f.func, 0);
        lua_settable(m_L, LUA_GLOBALSINDEX);
    }
}

void CLuaBridge::Close() {
    if (m_L) lua_close(m_L);
    m_L = nullptr;
    // The reference pointed into the registry of the closed state and would mean nothing, or
    // something else, in a new one.
    m_threadRef = LUA_NOREF;
}

// The name comes without an extension: "foo" tries "foo.lub" through the file manager first and
// "foo.lua" only if that is not found. When neither exists the result is false with no message
// box.
bool CLuaBridge::LoadScript(const char* name) {
    if (!m_L || !name) return false;
    const std::string base = name;

    // A compiled chunk runs unchecked inside the interpreter, so it is taken only from
    // the archives; a loose folder may hold sources only.
    std::string chunk;
    bool haveChunk = false;
    const std::string lub = NormalizeDataPath(base + ".lub");
    uint32_t size = 0;
    if (FileImage image = g_fileMgr.GetData(lub.c_str(), &size)) {
        chunk.assign(reinterpret_cast<const char*>(image.get()), size);
        haveChunk = true;
    }
    if (!haveChunk) {
        const std::string lua = base + ".lua";
        if (!CFile::IsExist(lua.c_str())) return false;
        CFile file;
        if (!file.Open(lua.c_str(), 0)) return false;
        chunk.assign(reinterpret_cast<const char*>(file.GetBuf()), file.GetLength());
        file.Close();
        if (!chunk.empty() && chunk[0] == kBinarySignature) {
            ShowError(name, "%s\n", kRefusedBinary);
            return false;
        }
    }

    // Loading leaves a function that the call consumes. If either step fails, exactly one message
    // is on the stack, and it is popped after being shown.
    if (luaL_loadbuffer(m_L, chunk.data(), chunk.size(), "buf") == 0 && lua_pcall(m_L, 0, 0, 0) == 0) return true;
    const char* error = lua_tostring(m_L, -1);
    ShowError(name, "%s\n", error ? error : "");
    lua_pop(m_L, 1);
    return false;
}

namespace {

// A user file is data: a few thousand assignments at most.
constexpr int kUserChunkStepLimit = 1000000;

// Runs as a count hook; the error it raises unwinds to the lua_pcall in RunUserChunk and is
// reported like any other script error.
void StopLongChunk(lua_State* L, lua_Debug*) { luaL_error(L, "the file runs too long"); }

// The globals a user file may read: data tables the scripts made, never a library
// table or a function.
bool IsReadableGlobal(lua_State* L, int key, int value) {
    static constexpr const char* kLibraries[] = {"_G",     "io",    "os",   "debug",    "package",
                                                 "string", "table", "math", "coroutine"};
    // The type is tested first because lua_tostring turns a number key into a string in place,
    // which would confuse a lua_next traversal using that key.
    if (lua_type(L, key) == LUA_TSTRING)
        for (const char* name : kLibraries)
            if (std::strcmp(lua_tostring(L, key), name) == 0) return false;
    return lua_type(L, value) != LUA_TFUNCTION;
}

int ReadDataGlobal(lua_State* L) {
    // (env, key): the real global of that key when it is data, else nil.
    lua_pushvalue(L, 2);
    // Inside a C function this index means the real globals, not the chunk's own table, so the
    // lookup does not come back to this handler.
    lua_gettable(L, LUA_GLOBALSINDEX);
    if (!IsReadableGlobal(L, 2, 3)) lua_pushnil(L);
    return 1;
}

}  // namespace

bool CLuaBridge::LoadUserScript(const char* name) {
    if (!m_L || !name) return false;
    const std::string lua = std::string(name) + ".lua";
    if (!CFile::IsExist(lua.c_str())) return false;
    CFile file;
    if (!file.Open(lua.c_str(), 0)) return false;
    const std::string chunk(reinterpret_cast<const char*>(file.GetBuf()), file.GetLength());
    file.Close();
    return RunUserChunk(chunk, name);
}

// Stack during the run, upward from top: the compiled function, its table of globals at env, an
// empty string, and the saved string metatable if there was one. Every path after loading restores
// top.
bool CLuaBridge::RunUserChunk(const std::string& chunk, const char* name) {
    if (!m_L) return false;
    if (!chunk.empty() && chunk[0] == kBinarySignature) {
        ShowError(name, "%s\n", kRefusedBinary);
        return false;
    }
    lua_State* L = m_L;
    const int top = lua_gettop(L);
    if (luaL_loadbuffer(L, chunk.data(), chunk.size(), "buf") != 0) {
        const char* error = lua_tostring(L, -1);
        ShowError(name, "%s\n", error ? error : "");
        lua_settop(L, top);
        return false;
    }
    // The chunk's own table of globals; reads fall through to data globals only.
    lua_newtable(L);
    lua_newtable(L);
    lua_pushcfunction(L, ReadDataGlobal);
    lua_setfield(L, -2, "__index");
    lua_setmetatable(L, -2);
    lua_pushvalue(L, -1);
    // Makes the new table the chunk's globals, so an assignment such as x = 5 lands there and
    // leaves the real globals untouched until the copy below.
    lua_setfenv(L, -3);
    const int env = lua_gettop(L);
    // Strings lose their methods meanwhile, so a text cannot reach the string library.
    lua_pushstring(L, "");
    const bool hadStringMethods = lua_getmetatable(L, -1) != 0;
    if (hadStringMethods) {
        // All strings share one metatable, so clearing it on this empty string clears it for every
        // string in the state.
        lua_pushnil(L);
        lua_setmetatable(L, -3);
    }
    const int saved = lua_gettop(L);
    lua_pushvalue(L, env - 1);
    lua_sethook(L, StopLongChunk, LUA_MASKCOUNT, kUserChunkStepLimit);
    const int status = lua_pcall(L, 0, 0, 0);
    // The hook and the string metatable are put back before the status is looked at, so a failed
    // file cannot leave later scripts with a step limit or without string methods.
    lua_sethook(L, nullptr, 0, 0);
    if (hadStringMethods) {
        lua_pushvalue(L, saved);
        lua_setmetatable(L, saved - 1);
    }
    if (status != 0) {
        const char* error = lua_tostring(L, -1);
        ShowError(name, "%s\n", error ? error : "");
        lua_settop(L, top);
        return false;
    }
    lua_pushnil(L);
    // Only data reaches the globals, and never over a library or a function.
    while (lua_next(L, env) != 0) {
        if (lua_type(L, -2) == LUA_TSTRING && lua_type(L, -1) != LUA_TFUNCTION) {
            lua_pushvalue(L, -2);
            lua_gettable(L, LUA_GLOBALSINDEX);
            // The key is at -3 and the current global at -1. A name not yet in use reads as nil
            // and may be set; with x = 5 and print = 1 in the file, x is copied and print keeps
            // its function.
            const bool replaceable = IsReadableGlobal(L, -3, -1);
            lua_pop(L, 1);
            if (replaceable) {
                lua_pushvalue(L, -2);
                lua_pushvalue(L, -2);
                lua_settable(L, LUA_GLOBALSINDEX);
            }
        }
        // Drops the value but keeps the key, which lua_next needs to find the following entry.
        lua_pop(L, 1);
    }
    lua_settop(L, top);
    return true;
}

// Letters before '>' push arguments and letters after it store results, all drawn in order from
// args. With "ds>b" and {7, "x", &flag}, it passes 7 and "x", asks for one result and writes it to
// flag. Success and failure alike empty the whole stack, including values the caller had left
// there.
bool CLuaBridge::CallFuncList(const char* name, const char* format, const LuaArg* args, size_t count) {
    if (!m_L || !name || !format) return false;
    lua_pushvalue(m_L, LUA_GLOBALSINDEX);
    lua_pushstring(m_L, name);
    if (!IndexProtected(m_L)) {
        const char* error = lua_tostring(m_L, -1);
        ShowError(name, "%s\n", error ? error : "");
        lua_settop(m_L, 0);
        return false;
    }

    const char* p = format;
    size_t next = 0;
    int pushed = 0;
    for (; *p && *p != '>'; ++p) {
        if (!lua_checkstack(m_L, 1)) {
            ShowError(name, "%s\n", "too many arguments");
            lua_settop(m_L, 0);
            return false;
        }
        const char code = *p;
        const bool known = code == 'b' || code == 'd' || code == 's';
        const LuaArg* arg = known && next < count ? &args[next] : nullptr;
        // A known letter uses up its argument even when the kind does not match, so the letters
        // after it stay lined up. The mismatch is shown, and the call goes ahead without that
        // argument.
        if (known && next < count) ++next;
        if (arg && (code == 'b' || code == 'd') && arg->kind() == LuaArg::Kind::Int) {
            // Only the low byte decides a boolean: 1 gives true and 256 gives false.
            if (code == 'b')
                lua_pushboolean(m_L, static_cast<int>(arg->Int() & 0xFF));
            else
                lua_pushnumber(m_L, static_cast<lua_Number>(static_cast<int>(arg->Int())));
            ++pushed;
        } else if (arg && code == 's' && arg->kind() == LuaArg::Kind::Text) {
            lua_pushstring(m_L, arg->Text() ? arg->Text() : "");
            ++pushed;
        } else {
            ShowError(name, "invalid option (%c)", code);
        }
    }

    // The count of letters after '>' is the number of results asked for; Lua fills with nil when
    // the function returns fewer and drops extras.
    const int nres = *p == '>' ? static_cast<int>(std::strlen(p + 1)) : 0;
    if (lua_pcall(m_L, pushed, nres, 0) != 0) {
        const char* error = lua_tostring(m_L, -1);
        ShowError(name, "%s\n", error ? error : "");
        lua_settop(m_L, 0);
        return false;
    }

    if (*p == '>') ++p;
    for (int k = 1; *p; ++p, ++k) {
        // Results are read from the top down by negative index: with two results, the first is at
        // -2 and the second at -1.
        const int index = k - nres - 1;
        const char code = *p;
        const LuaArg* out = next < count ? &args[next] : nullptr;
        const bool known = code == 'b' || code == 'd' || code == 'l' || code == 's';
        if (known && out) ++next;
        if (out && code == 'b' && out->kind() == LuaArg::Kind::BoolOut) {
            *out->Out<bool>() = lua_toboolean(m_L, index) != 0;
        } else if (out && code == 'd' && out->kind() == LuaArg::Kind::IntOut) {
            *out->Out<int>() = LuaNumberToInt(lua_tonumber(m_L, index));
        } else if (out && code == 'l' && out->kind() == LuaArg::Kind::DoubleOut) {
            *out->Out<double>() = lua_tonumber(m_L, index);
        } else if (out && code == 's' && out->kind() == LuaArg::Kind::TextOut) {
            size_t len = 0;
            // Taking the length keeps zero bytes inside the text. A result that is neither string
            // nor number gives null and clears the output.
            const char* s = lua_tolstring(m_L, index, &len);
            if (s)
                out->Out<std::string>()->assign(s, len);
            else
                out->Out<std::string>()->clear();
        } else {
            ShowError(name, "invalid option (%c)", code);
        }
    }
    lua_pop(m_L, nres);
    lua_settop(m_L, 0);
    return true;
}

int CLuaBridge::GetGlobalNumber(const char* name) {
    if (!m_L) return 0;
    PushGlobal(m_L, name);
    // Gives -1 for a missing global or one of another type, and a string such as "5" is not
    // converted; 0 is also the answer when no state is open.
    const int v = lua_type(m_L, -1) == LUA_TNUMBER ? LuaNumberToInt(lua_tonumber(m_L, -1)) : -1;
    lua_pop(m_L, 1);
    return v;
}

bool CLuaBridge::IsGlobalTable(const char* name) {
    if (!m_L) return false;
    PushGlobal(m_L, name);
    const bool table = lua_type(m_L, -1) == LUA_TTABLE;
    lua_pop(m_L, 1);
    return table;
}

int CLuaBridge::GetTableNumber(const char* table, LuaKey key, int keyKind) {
    if (!m_L) return 0;
    const int top = lua_gettop(m_L);
    int v = -1;
    if (PushTableValue(m_L, table, key, keyKind) && lua_type(m_L, -1) == LUA_TNUMBER)
        v = LuaNumberToInt(lua_tonumber(m_L, -1));
    // Resetting to the saved top works whether or not PushTableValue left a value.
    lua_settop(m_L, top);
    return v;
}

std::string CLuaBridge::GetTableString(const char* table, LuaKey key, int keyKind) {
    if (!m_L) return "";
    const int top = lua_gettop(m_L);
    std::string v;
    // A number in the table is not turned into text here and gives an empty string, unlike in
    // GetGlobalText.
    if (PushTableValue(m_L, table, key, keyKind) && lua_type(m_L, -1) == LUA_TSTRING) {
        size_t len = 0;
        const char* s = lua_tolstring(m_L, -1, &len);
        v.assign(s, len);
    }
    lua_settop(m_L, top);
    return v;
}

void CLuaBridge::ShowError(const char* caption, const char* format, ...) {
    // Longer messages are cut to 500 characters. Script messages are passed as an argument to
    // "%s\n", so percent signs in them are not read as format codes.
    char text[501];
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    tol::os::MessageBox(false, text, caption ? caption : "", tol::os::MB_OK);
}

lua_State* CLuaBridge::NewThread() {
    if (!m_L) return nullptr;
    lua_State* thread = lua_newthread(m_L);
    // The registry reference takes the thread off the stack and keeps it from being collected. The
    // pointer returned is valid no longer than the state, so it must not be used after Close.
    m_threadRef = luaL_ref(m_L, LUA_REGISTRYINDEX);
    return thread;
}

std::string CLuaBridge::GetGlobalText(const char* name) {
    if (!m_L) return "";
    PushGlobal(m_L, name);
    size_t len = 0;
    const char* s = lua_tolstring(m_L, -1, &len);
    // Copied before the pop, because the characters belong to Lua and may be freed once the value
    // leaves the stack. Numbers are converted to text.
    std::string v = s ? std::string(s, len) : std::string();
    lua_pop(m_L, 1);
    return v;
}

bool CLuaBridge::IsFieldTable(const char* field) {
    if (!m_L || !lua_istable(m_L, -1)) return false;
    // The lookup consumes this copy, so the caller's table is still on top afterwards, ready for
    // another field.
    lua_pushvalue(m_L, -1);
    lua_pushstring(m_L, field);
    const bool table = IndexProtected(m_L) && lua_istable(m_L, -1);
    lua_pop(m_L, 1);
    return table;
}

void CLuaBridge::ClearStack() {
    if (m_L) lua_settop(m_L, 0);
}
