// The companion AI host over arbitrary scripts: the script is loaded from a file as the
// client loads the user's AI.lua, then its AI function runs for some steps of the
// host's clock in a world that holds the player, both companions, a monster, a player
// and an NPC. Input: [flags][script]. flags bit 0: the mercenary's host, else the
// homunculus's; bit 1: a file that does not compile; bits 2-3: an owner command;
// bit 4: the trace file on.
// The script runs as the body of AI (its id is "..."), compiled by the file's own top
// level, so only AI's calls run it: those happen under the instruction budget and the
// memory limit (and without the functions that reach the host's files) that a load's
// top level could not be given.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "actor/actor_seams.h"
#include "actor/actor_world.h"
#include "actor/game_actor.h"
#include "actor/mercenary_ai.h"
#include "game/zone_packets.h"
#include "lua_fuzz.h"
#include "platform/os/clock.h"
#include "render/math/trig_table.h"
#include "resource/attr_res.h"
#include "session/session.h"
#include "tools/map_writer.h"
#include "wiring.h"
#include "world/world.h"

extern "C" {
#include <lua.h>
}

#include <unistd.h>

namespace {

class FuzzActor : public CGameActor {
public:
    bool OnProcess() override { return ProcessState(); }
};

constexpr uint32_t kPlayer = 1, kHomun = 77, kMerc = 88, kMonster = 500, kOther = 600, kNpc = 700;

CWorld g_world;
C3dAttr g_attr;
size_t g_packets = 0;

// A request as the bytes it leaves as: always its packet's whole fixed length.
void Sent(const std::vector<uint8_t>& packet, size_t length) {
    if (packet.size() != length) std::abort();
    ++g_packets;
}

FuzzActor* Add(uint32_t aid, int job, int x, int y) {
    auto* a = new FuzzActor;
    a->m_aid = aid;
    a->m_job = job;
    actor::CellToWorld(x, y, a->m_pos.x, a->m_pos.z);
    g_world.m_gameObjectList.push_back(a);
    g_world.m_actorList.push_back(a);
    return a;
}

bool SetUp() {
    SilenceMessageBoxes();
    InitTrigTables();
    WireWorldSeams();
    // The host writes its trace file beside the script.
    if (chdir(ScratchFolder("mercenary_ai").c_str()) != 0) return false;
    tol::os::SetFakeClock(100000);
    ActorGameSeam& seam = GetActorGameSeam();
    seam.world = [] { return &g_world; };
    seam.sendMsg = [](int, intptr_t, intptr_t, intptr_t) { return 0; };
    seam.sendCompanionMove = [](uint32_t id, int x, int y) { Sent(BuildCompanionMove(id, x, y), 9); };
    seam.sendCompanionAttack = [](uint32_t id, uint32_t target) { Sent(BuildCompanionAttack(id, target), 11); };
    seam.sendCompanionReturn = [](uint32_t id) { Sent(BuildCompanionReturn(id), 6); };
    const std::vector<uint8_t> bytes = tol::tools::WriteFlatGat(60);
    if (!g_attr.Read(bytes.data(), bytes.size())) return false;
    g_world.m_attr = &g_attr;
    g_session.m_aid = static_cast<int32_t>(kPlayer);
    g_session.m_homunId = kHomun;
    g_session.m_mercId = kMerc;
    g_session.m_hp = 420;
    return true;
}

// A level of long brackets the script cannot close: its own closing brackets of that
// level are cut.
std::string Bracketed(std::string_view script) {
    std::string body(script);
    const std::string close = "]==]";
    for (size_t at; (at = body.find(close)) != std::string::npos;) body.erase(at, close.size());
    return "[==[" + body + "]==]";
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool ready = SetUp();
    if (!ready) std::abort();
    if (size < 1) return 0;
    const uint8_t flags = data[0];
    const std::string_view script(reinterpret_cast<const char*>(data + 1), size - 1);

    g_world.ClearLists();
    Add(kHomun, 6001 + flags % 52, 30, 30);
    Add(kMerc, 6017 + flags % 36, 31, 30);
    Add(kMonster, 1002, 33, 31);
    Add(kOther, 7, 28, 29);
    Add(kNpc, 46, 40, 40);
    // None, feeding, or another command that holds the script back for its time.
    const int32_t commands[] = {0, 0, 29, 3};
    g_session.m_homunAiCommand = commands[(flags >> 2) & 3];
    g_session.m_mercAiCommand = 0;
    g_session.m_isTraceAi = (flags >> 4) & 1;

    // The host rewrites its whole trace file for each line: one left by the inputs
    // before would make every input slower than the last.
    std::remove("TraceAI.txt");
    std::string file = "AI = loadstring(" + Bracketed(script) + ")\n";
    if (flags & 2) file += "function AI(\n";
    WriteWholeFile("AI.lua", file);

    const int type = flags & 1 ? CMercenaryAI::MERCENARY : CMercenaryAI::HOMUNCULUS;
    CMercenaryAI ai(type);
    if (ai.LoadScript("AI.lua") == 0 && ai.m_L) {
        lua_fuzz::Confine(ai.m_L);
        // Each TraceAI line rewrites the whole trace file, so a loop of them costs the
        // square of its length: the budget here is some 5,000 instructions.
        lua_sethook(ai.m_L, lua_fuzz::CountHook, LUA_MASKCOUNT, 25);
        for (const char* name : {"loadstring", "load"}) {
            lua_pushnil(ai.m_L);
            lua_setglobal(ai.m_L, name);
        }
        const uint32_t id = type == CMercenaryAI::MERCENARY ? kMerc : kHomun;
        for (int step = 0; step < 4 && ai.HasScript(); ++step) {
            lua_fuzz::Refill();
            ai.Run(id);
            tol::os::AdvanceFakeClock(CMercenaryAI::kStepMs + 1);
        }
    }
    ai.CloseScript();
    g_world.ClearLists();
    return 0;
}
