// The client's one Lua state: the registered C functions its scripts call, loading
// of script files (".lub" from the archives before ".lua"), calls of global functions
// by name with a format string such as "d>d", and reads of globals and tables.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

struct lua_State;

// A script's number truncated toward zero to 32 bits; NaN is 0 and a number out of
// range takes the nearest bound, where a cast would be undefined.
int LuaNumberToInt(double n);
// The same for an actor id, which may stand above the signed range.
uint32_t LuaNumberToId(double n);

// One argument or result of CLuaBridge::CallFunc. Arguments: integers and bools
// (codes 'd', 'b') and texts ('s'); results: int* ('d'), bool* ('b'), double* ('l')
// and std::string* ('s': the text is copied before the stack is popped).
class LuaArg {
public:
    enum class Kind { Int, Text, IntOut, BoolOut, DoubleOut, TextOut };

    template <typename T, std::enable_if_t<std::is_integral_v<T>, int> = 0>
    LuaArg(T v) : m_kind(Kind::Int), m_int(static_cast<long long>(v)) {}
    template <typename T, std::enable_if_t<std::is_enum_v<T>, int> = 0>
    LuaArg(T v) : m_kind(Kind::Int), m_int(static_cast<long long>(v)) {}
    LuaArg(const char* s) : m_kind(Kind::Text), m_text(s) {}
    LuaArg(char* s) : m_kind(Kind::Text), m_text(s) {}
    LuaArg(const std::string& s) : m_kind(Kind::Text), m_text(s.c_str()) {}
    LuaArg(int* p) : m_kind(Kind::IntOut), m_out(p) {}
    LuaArg(bool* p) : m_kind(Kind::BoolOut), m_out(p) {}
    LuaArg(double* p) : m_kind(Kind::DoubleOut), m_out(p) {}
    LuaArg(std::string* p) : m_kind(Kind::TextOut), m_out(p) {}
    // A text owned by the Lua state would not survive its next collection.
    LuaArg(const char** p) = delete;

    Kind kind() const { return m_kind; }
    long long Int() const { return m_int; }
    const char* Text() const { return m_text; }
    template <typename T>
    T* Out() const {
        return static_cast<T*>(m_out);
    }

private:
    Kind m_kind;
    long long m_int = 0;
    const char* m_text = nullptr;
    void* m_out = nullptr;
};

// A key of CLuaBridge::GetTableNumber / GetTableString.
struct LuaKey {
    LuaKey(int n) : number(n) {}
    LuaKey(const char* t) : text(t) {}
    LuaKey(const std::string& t) : text(t.c_str()) {}
    int number = 0;
    const char* text = nullptr;
};

// Opens the base, io, string and math libraries into a state, in this order.
void OpenLuaLibraries(lua_State* L);

class CLuaBridge {
public:
    CLuaBridge() = default;
    ~CLuaBridge();
    CLuaBridge(const CLuaBridge&) = delete;
    CLuaBridge& operator=(const CLuaBridge&) = delete;

    void Open();
    void RegisterFunctions();
    void Close();
    bool IsOpen() const { return m_L != nullptr; }
    lua_State* GetState() const { return m_L; }

    // name without extension.
    bool LoadScript(const char* name);
    // A file the client writes for the user (name without extension, a source file
    // only): it runs with no library and no function of the state, a bounded number
    // of steps, and what it assigns at its top level that is not a function becomes
    // a global. False when it is missing, refused or fails.
    bool LoadUserScript(const char* name);
    // The same over a text already read (the fuzz target's and the tests' entry).
    bool RunUserChunk(const std::string& chunk, const char* name);

    template <typename... A>
    bool CallFunc(const char* name, const char* format, A&&... args) {
        const std::array<LuaArg, sizeof...(A)> list{LuaArg(args)...};
        return CallFuncList(name, format, list.data(), list.size());
    }
    bool CallFuncList(const char* name, const char* format, const LuaArg* args, size_t count);

    int GetGlobalNumber(const char* name);
    bool IsGlobalTable(const char* name);
    // keyKind 0: the key is a number, 1: a text, 2: nothing is looked up.
    int GetTableNumber(const char* table, LuaKey key, int keyKind);
    std::string GetTableString(const char* table, LuaKey key, int keyKind);

    // A message box with at most 500 characters of the formatted text.
    void ShowError(const char* caption, const char* format, ...)
#if defined(__GNUC__)
        __attribute__((format(printf, 3, 4)))
#endif
        ;

    // Kept for scripts' use of threads and for clean-up; the client itself calls none.
    lua_State* NewThread();
    std::string GetGlobalText(const char* name);
    bool IsFieldTable(const char* field);
    void ClearStack();

private:
    lua_State* m_L = nullptr;
    int m_threadRef = -2;  // LUA_NOREF
};

// The session's bridge, built on first use and kept to the end of the process.
extern CLuaBridge* g_luaBridge;
CLuaBridge* GetLuaBridge();

// What the registered C functions keep in the session and the game mode (through
// AppSessionSeam and AppGameSeam); while an entry is empty, its function checks its
// arguments and answers as for "nothing found".
struct SubChatWndEntry {
    std::string name;
    std::array<uint8_t, 24> options{};  // option numbers 1 .. 24
    std::array<int32_t, 4> values{};
};
using SubChatWndList = std::map<int32_t, SubChatWndEntry>;

struct SkillTreeEntry {
    int32_t valid = 1;
    int32_t skillId = 0;
    std::string name;
    int32_t x = 0;
    int32_t y = 0;
    int32_t maxLevel = 0;
};
constexpr int kSkillTreeKinds = 3;
constexpr int kSubChatWndMax = 10;

// True when the text compiles as a Lua chunk (it is not run).
bool CompilesAsLua(std::string_view source);

// The description message of a status id for c_GetEFSTMsg; -1 when it has none.
int EfstMsgId(int statusId);
