/*
 * Runs a companion's Lua script and provides the functions that script calls. LoadScript creates a
 * state, registers the functions and runs the file; Run then calls the script's global AI function
 * with the companion's id at intervals of at least kStepMs. The functions read actors and session
 * values, and act by sending game messages or calling the game seams. A companion is either the
 * homunculus or the mercenary, and most functions check the id against these before acting. A
 * script error during Run closes the state, which stops the script until it is loaded again.
 */
#include "actor/mercenary_ai.h"

extern "C" {
#include <lauxlib.h>
#include <lua.h>
#include <lualib.h>
}

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

#include "actor/actor_seams.h"
#include "actor/actor_world.h"
#include "actor/game_actor.h"
#include "app/lua_bridge.h"
#include "platform/os/clock.h"
#include "platform/os/message_box.h"
#include "session/option_bits.h"
#include "session/session.h"
#include "session/skill_info.h"
#include "world/world.h"

// Time of the last attack sent, with slot 0 for the homunculus and slot 1 for the mercenary. Being
// global, it outlives a script reload, so reloading does not cut the attack delay short.
uint32_t g_lastCompanionAttack[2] = {};
std::string g_lastTraceAiLine;

namespace {

// In cells, counted as the x distance plus the y distance.
constexpr int kMoveReach = 24;
constexpr uint32_t kFeedingPoseMs = 3000;
constexpr const char* kErrorTitle = "AI.lua error";
// "%d년 %d월 %d일 %d시 %d분 %d초 " in code page 949.
constexpr const char* kTraceTimeFormat = "%d\263\342 %d\277\371 %d\300\317 %d\275\303 %d\272\320 %d\303\312 ";

uint32_t Now() { return tol::os::timeGetTime(); }

// A missing or non-numeric argument raises a Lua error here, so control does not come back to the
// calling function and the script call ends.
int ArgInt(lua_State* L, int n) { return LuaNumberToInt(luaL_checknumber(L, n)); }
uint32_t ArgId(lua_State* L, int n) { return LuaNumberToId(luaL_checknumber(L, n)); }

void DebugTrace(const std::string& text) { std::fputs(text.c_str(), stderr); }

void ShowScriptError(lua_State* L) {
    // The error value is on top of the stack; one that is neither a string nor a number reads as
    // null and is shown as empty text.
    const char* error = lua_tostring(L, -1);
    const std::string text = std::string(error ? error : "") + "\n";
    DebugTrace(text);
    tol::os::MessageBox(false, text, kErrorTitle, tol::os::MB_OK);
}

bool Concealed(const CGameActor* a) {
    return IsConcealBit1(a->m_effectState) || IsConcealBit2(a->m_effectState) || IsConcealBit6(a->m_effectState);
}

CGameActor* InWorld(uint32_t id) {
    CWorld* world = actor::World();
    return world ? world->GetActorByAid(id) : nullptr;
}

// The player's own actor for the player's id, else the world's actor of the id.
CGameActor* PlayerOrActor(uint32_t id) {
    if (id == static_cast<uint32_t>(g_session.m_aid)) return actor::PlayerActor();
    return InWorld(id);
}

bool IsHomun(uint32_t id) { return g_session.IsMyHomunculus(static_cast<int>(id)); }
bool IsMerc(uint32_t id) { return g_session.IsMyMercenary(static_cast<int>(id)); }
bool IsCompanion(uint32_t id) { return IsHomun(id) || IsMerc(id); }
// The kind of the player's companion of an id, or -1.
int KindOf(uint32_t id) { return IsHomun(id) ? 0 : IsMerc(id) ? 1 : -1; }

void PushInt(lua_State* L, int64_t v) { lua_pushnumber(L, static_cast<lua_Number>(v)); }

// Expects the table on top of the stack. After the key and value are pushed it sits at -3, and
// settable pops both, leaving the table on top for the next field.
void SetField(lua_State* L, int index, int64_t v) {
    PushInt(L, index);
    PushInt(L, v);
    lua_settable(L, -3);
}

bool CellOf(const CGameActor* a, int& x, int& y) { return actor::WorldToCell(a->m_pos.x, a->m_pos.z, x, y); }

// ---- The C functions of the scripts

int GetActors(lua_State* L) {
    // Returns a list numbered from 1 with the player's own id appended last, so it has at least
    // one entry even when there is no world.
    lua_newtable(L);
    int n = 0;
    if (CWorld* world = actor::World())
        for (CGameObject* o : world->m_actorList) SetField(L, ++n, static_cast<const CGameActor*>(o)->m_aid);
    SetField(L, ++n, static_cast<uint32_t>(g_session.m_aid));
    return 1;
}

int Trace(lua_State* L) {
    DebugTrace(std::string("AI.lua trace: ") + luaL_checkstring(L, 1) + "\n");
    return 0;
}

int GetTick(lua_State* L) {
    PushInt(L, Now());
    return 1;
}

int SkillGround(lua_State* L) {
    const uint32_t id = ArgId(L, 1);
    const int level = ArgInt(L, 2), skill = ArgInt(L, 3), x = ArgInt(L, 4), y = ArgInt(L, 5);
    if (!IsCompanion(id) || !(CSession::IsHomunSkillId(skill) || CSession::IsMercSkillId(skill))) return 0;
    if (const CGameActor* a = InWorld(id)) {
        // The skill is sent only in states 0, 1 and 4; in other states the request is dropped
        // without telling the script.
        if (a->m_stateId == 0 || a->m_stateId == 1 || a->m_stateId == 4) {
            // The script passes the level before the skill, but the record holds skill, x, y,
            // level. It is a local, so its address is good only during the call.
            const int32_t record[4] = {skill, x, y, level};
            actor::SendGameMsg(MM_USESKILL_GROUND, reinterpret_cast<intptr_t>(record));
        }
    }
    actor::SendGameMsg(MM_SETLBUTTONHOLD, 0);
    return 0;
}

// Answers 1 for jobs 1001 to 3998, except with entry head 100 or object type 9. Players count on
// PvP and kind 2 maps when outside the party, and on guild war maps when of another guild.
// Concealed actors give 0, as do ids not in the world.
int IsMonster(lua_State* L) {
    const CGameActor* a = InWorld(ArgId(L, 1));
    int monster = 0;
    if (a) {
        const int job = const_cast<CGameActor*>(a)->GetJob();
        if (job >= 1001 && job <= 3998 && a->m_entryHead != 100) {
            monster = a->m_objectType != 9;
        } else if (CSession::IsPlayerJob(job)) {
            // Not checked for null: the actor was found through this same world.
            const CWorld* world = actor::World();
            if (world->m_isPvpMap || world->m_isKind2Map)
                monster = !g_session.IsPartyMember(static_cast<int>(a->m_aid), true);
            else if (world->m_isGuildWarMap)
                monster = !g_session.IsMyGuildId(const_cast<CGameActor*>(a)->GetGuildId());
        }
        if (monster && Concealed(a)) monster = 0;
    }
    PushInt(L, monster);
    return 1;
}

std::string TraceFilePath() {
    std::string folder = std::filesystem::current_path().string();
    // A client started from inside its data folder keeps its trace beside it.
    const size_t data = folder.find("/data");
    // Cuts at the first match: "/game/data/ai" becomes "/game", and the trace goes to
    // "/game/TraceAI.txt".
    if (data != std::string::npos) folder.resize(data);
    return folder + "/TraceAI.txt";
}

int TraceAI(lua_State* L) {
    const char* text = luaL_checkstring(L, 1);
    // Text equal to the last line traced is skipped, so a script repeating itself on every step
    // adds one line, not hundreds.
    if (!g_session.m_isTraceAi || g_lastTraceAiLine == text) return 0;
    g_lastTraceAiLine = text;
    DebugTrace(std::string(text) + "\n");
    const std::string path = TraceFilePath();
    // The old content has to be read before the file is opened for writing, which empties it. On
    // the first trace there is no file, the text stays empty and a new file is made.
    std::string old;
    if (std::ifstream in(path, std::ios::binary); in)
        old.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    else
        DebugTrace("Read Failed");
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char stamp[96];
    // tm counts years from 1900 and months from 0, so 100 and 0 print as 2000 and 1.
    std::snprintf(stamp, sizeof stamp, kTraceTimeFormat, local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
                  local.tm_hour, local.tm_min, local.tm_sec);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << old << stamp << text << "\r\n";
    return 0;
}

int MoveToOwner(lua_State* L) {
    const uint32_t id = ArgId(L, 1);
    if (IsCompanion(id) && InWorld(id)) CallSeam(GetActorGameSeam().sendCompanionReturn, id);
    return 0;
}

int Move(lua_State* L) {
    const uint32_t id = ArgId(L, 1);
    const int x = ArgInt(L, 2), y = ArgInt(L, 3);
    const CGameActor* a = IsCompanion(id) ? InWorld(id) : nullptr;
    int cx = 0, cy = 0;
    // In 64 bits: a cell at a bound of the int range is still a distance, not an overflow.
    if (!a || !CellOf(a, cx, cy) || std::llabs(int64_t{x} - cx) + std::llabs(int64_t{y} - cy) > kMoveReach) return 0;
    CallSeam(GetActorGameSeam().sendCompanionMove, id, x, y);
    return 0;
}

// Hands the script the pending command, or the reserved one, as a table whose first entry is the
// command's kind. Without a companion in the world or a message it returns no value, which the
// script sees as nil.
int CommandTable(lua_State* L, bool reserved) {
    const uint32_t id = ArgId(L, 1);
    const int kind = KindOf(id);
    CGameActor* a = kind >= 0 ? InWorld(id) : nullptr;
    if (!a) return 0;
    const AiMsg* pending = reserved ? a->GetAiResMsg(kind) : a->GetAiMsg(kind);
    if (!pending) return 0;
    AiMsg msg = *pending;
    lua_newtable(L);
    SetField(L, 1, msg[0]);
    // Each kind exposes different words in its own order: kind 8 gives {8, msg[3], msg[4], msg[1],
    // msg[2]}. A kind without a case, including 0 for no command, gives a table with the kind
    // alone.
    switch (msg[0]) {
    case 1:
    case 4:
    case 5:
        SetField(L, 2, msg[1]);
        SetField(L, 3, msg[2]);
        break;
    case 3: SetField(L, 2, msg[5]); break;
    case 7:
        SetField(L, 2, msg[3]);
        SetField(L, 3, msg[4]);
        SetField(L, 4, msg[5]);
        break;
    case 8:
        SetField(L, 2, msg[3]);
        SetField(L, 3, msg[4]);
        SetField(L, 4, msg[1]);
        SetField(L, 5, msg[2]);
        break;
    default: break;
    }
    // Writing the message back with kind 0 marks it as taken, so a command is delivered once.
    msg[0] = 0;
    if (reserved)
        a->SetAiResMsg(msg, kind);
    else
        a->SetAiMsg(msg, kind);
    return 1;
}

int GetMsg(lua_State* L) { return CommandTable(L, false); }
int GetResMsg(lua_State* L) { return CommandTable(L, true); }

int SkillObject(lua_State* L) {
    const uint32_t id = ArgId(L, 1);
    const int level = ArgInt(L, 2), skill = ArgInt(L, 3);
    const uint32_t targetId = ArgId(L, 4);
    if (!IsCompanion(id) || !(CSession::IsHomunSkillId(skill) || CSession::IsMercSkillId(skill))) return 0;
    const CGameActor* target = PlayerOrActor(targetId);
    // A concealed target is refused, except when the target is the player.
    if (target && targetId != static_cast<uint32_t>(g_session.m_aid) && Concealed(target)) return 0;
    const CGameActor* a = InWorld(id);
    if (target && a && (a->m_stateId == 0 || a->m_stateId == 1 || a->m_stateId == 4))
        actor::SendGameMsg(MM_USESKILL, skill, targetId, level);
    actor::SendGameMsg(MM_SETLBUTTONHOLD, 0);
    // The script receives 1 for a shift-target skill and no value otherwise, whether or not the
    // skill was sent.
    if (!IsShiftTargetSkill(skill)) return 0;
    PushInt(L, 1);
    return 1;
}

// Answers one value chosen by kind for the actor of an id, generally -1 when it is not known. The
// type selects homunculus or mercenary figures, and an unlisted kind returns nothing.
int GetV(lua_State* L, int type) {
    const int kind = ArgInt(L, 1);
    const uint32_t id = ArgId(L, 2);
    CGameActor* a = PlayerOrActor(id);
    const bool homun = type == CMercenaryAI::HOMUNCULUS;
    const bool isPlayer = id == static_cast<uint32_t>(g_session.m_aid);
    const bool mine = homun ? IsHomun(id) : IsMerc(id);
    // Own figures for the player, companion figures for the companion of this script's type, and
    // -1 for other actors, whose values are not given out.
    const auto value = [&](int32_t player, int32_t companion) -> int64_t {
        return isPlayer ? player : mine ? companion : -1;
    };
    switch (kind) {
    case 0: PushInt(L, static_cast<uint32_t>(g_session.m_aid)); return 1;
    case 1: {
        int x = -1, y = -1;
        // CellOf may have written to x and y before failing, so both are put back to -1.
        if (!a || (!isPlayer && Concealed(a)) || !CellOf(a, x, y)) x = y = -1;
        PushInt(L, x);
        PushInt(L, y);
        return 2;
    }
    // Gives back the last argument the script passed.
    case 2: lua_pushvalue(L, lua_gettop(L)); return 1;
    case 3: PushInt(L, a ? a->m_stateId : -1); return 1;
    case 4: {
        // A range of 0 counts as not known and becomes -1.
        const int range = homun ? g_session.m_homunAttackRange : g_session.m_mercAttackRange;
        PushInt(L, a && range != 0 ? range : -1);
        return 1;
    }
    case 5: PushInt(L, !a || (!homun && a->m_stateId == 3) ? -1 : static_cast<int64_t>(a->m_targetId)); return 1;
    case 6: {
        const int skill = ArgInt(L, 3);
        const SkillInfo info = homun ? g_session.GetHomunSkill(skill) : g_session.GetMercSkill(skill);
        // The id is compared because a skill the companion lacks does not come back under the
        // requested id; its range is then 1.
        PushInt(L, info.m_skillId == skill && info.m_skillId != -1 ? info.m_range : 1);
        return 1;
    }
    case 7:
        if (!homun) return 0;
        // Reduces the job to a small type number: 6001 gives 1 and 6052 gives 52.
        PushInt(L, a ? a->GetJob() % 6000 : -1);
        return 1;
    case 8: PushInt(L, value(g_session.m_hp, homun ? g_session.m_homunHp : g_session.m_mercHp)); return 1;
    case 9: PushInt(L, value(g_session.m_sp, homun ? g_session.m_homunSp : g_session.m_mercSp)); return 1;
    case 10: PushInt(L, value(g_session.m_maxHp, homun ? g_session.m_homunMaxHp : g_session.m_mercMaxHp)); return 1;
    case 11: PushInt(L, value(g_session.m_maxSp, homun ? g_session.m_homunMaxSp : g_session.m_mercMaxSp)); return 1;
    case 12: {
        if (homun) return 0;
        const int job = a ? a->GetJob() : 0;
        // Jobs 6018 to 6052 map to 2 to 36, and other jobs to 1.
        PushInt(L, !a ? -1 : job >= 6018 && job <= 6052 ? job - 6016 : 1);
        return 1;
    }
    default: return 0;
    }
}

int Attack(lua_State* L, int type) {
    const uint32_t id = ArgId(L, 1), target = ArgId(L, 2);
    const bool homun = type == CMercenaryAI::HOMUNCULUS;
    if (!(homun ? IsHomun(id) : IsMerc(id))) return 0;
    // A companion never attacks the other one.
    if (homun ? IsMerc(target) : IsHomun(target)) return 0;
    const CGameActor* t = InWorld(target);
    if (!InWorld(id) || !t || Concealed(t)) return 0;
    // A reference, so the assignment after sending updates the global slot.
    uint32_t& last = g_lastCompanionAttack[homun ? 0 : 1];
    const uint32_t interval = static_cast<uint32_t>(homun ? g_session.m_homunAttackDelay : g_session.m_mercAttackDelay);
    // The delay has to be exceeded, not just reached: after an attack at 10000 with a delay of
    // 500, the next goes out at 10501 at the earliest. Refused attempts do not move the mark.
    if (Now() <= last + interval) return 0;
    CallSeam(GetActorGameSeam().sendCompanionAttack, id, target);
    last = Now();
    return 0;
}

int GetVHomun(lua_State* L) { return GetV(L, CMercenaryAI::HOMUNCULUS); }
int GetVMerc(lua_State* L) { return GetV(L, CMercenaryAI::MERCENARY); }
int AttackHomun(lua_State* L) { return Attack(L, CMercenaryAI::HOMUNCULUS); }
int AttackMerc(lua_State* L) { return Attack(L, CMercenaryAI::MERCENARY); }

void Register(lua_State* L, const char* name, lua_CFunction f) {
    lua_pushstring(L, name);
    lua_pushcclosure(L, f, 0);
    lua_settable(L, LUA_GLOBALSINDEX);
}

}  // namespace

CMercenaryAI::CMercenaryAI(int type) : m_type(type) {}

CMercenaryAI::~CMercenaryAI() { CloseScript(); }

const char* CMercenaryAI::ScriptPath(int type, bool userAi) {
    if (type == HOMUNCULUS) return userAi ? "./AI/USER_AI/AI.lua" : "./AI/AI.lua";
    return userAi ? "./AI/USER_AI/AI_M.lua" : "./AI/AI_M.lua";
}

void CMercenaryAI::CloseScript() {
    if (m_L) lua_close(m_L);
    // The null marks the script as closed, so a second close does nothing and Run skips the call.
    m_L = nullptr;
}

void CMercenaryAI::RegisterFunctions() {
    if (!m_L) return;
    const luaL_Reg functions[] = {
        {"GetActors", GetActors}, {"Trace", Trace},         {"GetTick", GetTick},         {"SkillGround", SkillGround},
        {"IsMonster", IsMonster}, {"TraceAI", TraceAI},     {"MoveToOwner", MoveToOwner}, {"Move", Move},
        {"GetMsg", GetMsg},       {"GetResMsg", GetResMsg}, {"SkillObject", SkillObject},
    };
    for (const luaL_Reg& f : functions) Register(m_L, f.name, f.func);
    // Both types use the same two Lua names, bound to different functions, so a script need not
    // say which companion it drives.
    if (m_type == HOMUNCULUS) {
        Register(m_L, "GetV", GetVHomun);
        Register(m_L, "Attack", AttackHomun);
    } else if (m_type == MERCENARY) {
        Register(m_L, "GetV", GetVMerc);
        Register(m_L, "Attack", AttackMerc);
    }
}

// Returns 0 on success, 1 for a null path, 2 when no state could be made and 3 when the file fails
// to load or run. A null path leaves the current script in place; the other outcomes have already
// closed it.
int CMercenaryAI::LoadScript(const char* path) {
    if (!path) return 1;
    CloseScript();
    m_L = luaL_newstate();
    if (!m_L) return 2;
    OpenLuaLibraries(m_L);
    // A companion script reads and writes its own files; it runs no programs.
    lua_getglobal(m_L, "io");
    if (lua_istable(m_L, -1)) {
        // The nil goes on top, so the io table is at -2 when the field is set.
        lua_pushnil(m_L);
        lua_setfield(m_L, -2, "popen");
    }
    lua_pop(m_L, 1);
    // Comes before the file is run, because its top-level code may already call these functions.
    RegisterFunctions();
    // Loading leaves the compiled chunk on the stack and the protected call runs it, which is what
    // defines the global AI function Run looks up.
    if (luaL_loadfile(m_L, path) == 0 && lua_pcall(m_L, 0, 0, 0) == 0) return 0;
    ShowScriptError(m_L);
    return 3;
}

int CMercenaryAI::Run(uint32_t id) {
    CGameActor* actor = InWorld(id);
    if (actor && (actor->m_stateId == 2 || actor->m_stateId == 7)) {
        // In states 2 and 7 the script waits for the motion to end; the actor then returns to
        // state 0 before the script sees it.
        if (!actor->m_isMotionFinished) return 0;
        actor->SetState(0);
    }
    // A reference into the session, so clearing it below ends the command there too.
    int32_t& command = m_type == HOMUNCULUS ? g_session.m_homunAiCommand : g_session.m_mercAiCommand;
    // A start time of 0 means that no command is in progress.
    if (m_commandStart == 0) {
        if (m_type == HOMUNCULUS && command != 0) {
            m_commandStart = Now();
            if (command == 29) {
                const int job = g_session.m_homunJob;
                if (actor) actor->SetAction(job >= 6048 && job <= 6052 ? 48 : 56, 4, 0);
                // Only command 29 sets a duration. Others keep 0 and end on the first call after
                // the clock has moved on.
                m_commandDuration = kFeedingPoseMs;
            }
            return 0;
        }
    } else if (Now() - m_commandStart > m_commandDuration) {
        if (actor) actor->SetState(0);
        command = 0;
        m_commandStart = 0;
        m_commandDuration = 0;
    }
    // Unsigned subtraction keeps the interval right when the millisecond clock wraps past its
    // maximum.
    if (Now() - m_lastRun < kStepMs) return 0;
    m_lastRun = Now();
    if (!m_L) return 0;
    lua_pushstring(m_L, "AI");
    lua_gettable(m_L, LUA_GLOBALSINDEX);
    lua_pushnumber(m_L, static_cast<lua_Number>(id));
    if (lua_pcall(m_L, 1, 0, 0) == 0) return 0;
    ShowScriptError(m_L);
    // Closing the state after an error keeps the same message box from returning at every step.
    CloseScript();
    return 1;
}
