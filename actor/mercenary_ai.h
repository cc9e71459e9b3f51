// The host of a companion's AI script (CMercenaryAI): the player's homunculus (type 0)
// or mercenary (type 1) is steered by a Lua script of the user's. The host owns a Lua
// state of its own, gives the script a fixed set of C functions, calls its global "AI"
// with the companion's id at most every 140 ms, and turns what the script asks for into
// mode messages (skills) and zone packets (move, attack, return to the owner).
#pragma once

#include <cstdint>
#include <string>

struct lua_State;

class CMercenaryAI {
public:
    static constexpr uint32_t kStepMs = 140;
    enum Type : int { HOMUNCULUS = 0, MERCENARY = 1 };

    explicit CMercenaryAI(int type);
    virtual ~CMercenaryAI();
    CMercenaryAI(const CMercenaryAI&) = delete;
    CMercenaryAI& operator=(const CMercenaryAI&) = delete;

    // 0 loaded; 1 no path; 2 no state; 3 the script failed (its error shown, the state
    // kept open).
    int LoadScript(const char* path);
    void RegisterFunctions();
    // 0, or 1 after a script error (the state is then closed, so the script reloads).
    int Run(uint32_t id);
    void CloseScript();
    bool HasScript() const { return m_L != nullptr; }

    // The script path of a companion kind and the user-AI option.
    static const char* ScriptPath(int type, bool userAi);

    lua_State* m_L = nullptr;
    uint32_t m_commandStart = 0;
    uint32_t m_commandDuration = 0;
    int32_t m_type = 0;
    uint32_t m_lastRun = 0;
};

// The last time each kind sent an attack, and the last "TraceAI" line.
extern uint32_t g_lastCompanionAttack[2];
extern std::string g_lastTraceAiLine;
