// The session's scripts as the client loads them at start: the input is one of the
// scripts of the list (the first byte picks which), the others missing; then the
// tables built from what the scripts answer run: the job and accessory names, every
// look path for a spread of jobs, heads, accessories and palettes, skill names, the
// emotion words, the party booking's map tables and the pet tables.
// Input: [pick][script].
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <iterator>
#include <memory>
#include <string>
#include <string_view>

#include "app/file/file_mgr.h"
#include "app/lua_bridge.h"
#include "lua_fuzz.h"
#include "platform/os/game_path.h"
#include "session/session.h"
#include "session/skill_info.h"
#include "tools/qpak_writer.h"

namespace {

constexpr const char* kScripts[] = {
    "Lua Files\\DataInfo\\jobName_F",      "Lua Files\\DataInfo\\accName_F",     "Lua Files\\Emotion\\EmotionList_F",
    "Lua Files\\SkillInfoz\\SkillID",      "Lua Files\\SkillInfoz\\SkillInfo_F", "Lua Files\\DataInfo\\NPCIdentity",
    "Lua Files\\ChatWndInfo\\ChatWndInfo", "Lua Files\\Admin\\PCIdentity",       "Lua Files\\Common",
};

std::string g_archive;

bool SetUp() {
    SilenceMessageBoxes();
    const std::string dir = ScratchFolder("session_scripts");
    tol::os::SetGameFolder(dir);
    g_archive = dir + "/fuzz.qxf";
    return true;
}

// A buffer of the size the look path builders are given by their callers.
struct Path {
    char text[256];
};

void LookPaths(const CSession& s, int job) {
    Path p;
    for (int sex = 0; sex < 2; ++sex) {
        s.GetBodyActName(job, sex, p.text);
        s.GetBodySprName(job, sex, p.text);
        s.GetBodyBaseName(job, sex, p.text);
        s.GetFixedDyeBodySprName(job, sex, p.text);
        s.GetImfName(job, 3, sex, p.text);
        for (int head : {0, 1, 13, 27, 31, -1}) {
            int h = head;
            s.GetHeadActName(job, h, sex, p.text);
            h = head;
            s.GetHeadSprName(job, h, sex, p.text);
            for (int accessory : {0, 1, 17, 999, -3}) {
                s.GetAccessoryActName(job, head, sex, accessory, p.text);
                s.GetAccessorySprName(job, head, sex, accessory, p.text);
            }
            for (int palette : {0, 1, 8, -1}) s.GetHeadPaletteName(head, job, sex, palette, p.text);
        }
        for (int palette : {0, 1, 8, -1}) s.GetBodyPaletteName(job, sex, palette, p.text);
        for (int shield : {0, 1, 2, 3, 4, 5, 9999}) {
            s.GetShieldActName(job, sex, shield, p.text);
            s.GetShieldSprName(job, sex, shield, p.text);
        }
    }
    s.GetJobName(job);
    s.GetJobHitSound(job);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool ready = SetUp();
    (void)ready;
    if (size < 1) return 0;
    std::destroy_at(&g_fileMgr);
    std::construct_at(&g_fileMgr);

    tol::tools::QPakWriter pak;
    const std::string name = kScripts[data[0] % std::size(kScripts)];
    pak.Add("data\\" + name + ".lua", std::string_view(reinterpret_cast<const char*>(data + 1), size - 1));
    if (!pak.WriteFile(g_archive) || !g_fileMgr.AddPak("fuzz.qxf")) std::abort();

    // The session owns the program's bridge and deletes it with itself.
    auto session = std::make_unique<CSession>();
    delete g_luaBridge;
    g_luaBridge = new CLuaBridge;
    g_luaBridge->Open();
    if (!g_luaBridge->GetState()) return 0;
    lua_fuzz::Confine(g_luaBridge->GetState());

    lua_fuzz::Refill();
    session->LoadLuaScripts();
    lua_fuzz::Refill();
    session->InitJobSpriteNameTable();
    lua_fuzz::Refill();
    session->InitJobNameTable();
    session->InitPetEmotionTable();
    for (int job : {0, 1, 7, 23, 45, 46, 125, 400, 999, 1002, 3998, 4001, 4218, 6001, 6017, 6050, 9999, -1})
        LookPaths(*session, job);
    for (int skill : {0, 1, 28, 2538, 8001, 8013, 8201, 10000, -1}) GetSkillName(skill);
    session->IsEmotionText("/lv");
    session->IsEmotionText(std::string(reinterpret_cast<const char*>(data + 1), size - 1).c_str());
    for (int item : {0, 501, 10001, -1}) CSession::GetPetAccessoryActName(item);
    Path p;
    for (int pet : {1002, 1113, 0, -1}) CSession::GetPetIllustName(pet, p.text);
    for (int f : {0, 10, 50, 100, 1000, -1}) session->GetPetEmotion(f % 6, f % 7, f % 5);

    session.reset();
    if (g_luaBridge) std::abort();
    return 0;
}
