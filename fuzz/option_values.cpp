// The user's option file from any bytes: "data\OptionInfo.lua" as the input, run
// after the option scripts, then the options read as start-up reads them. Whatever
// the file held, every value comes out inside its range, and what the client saves
// at exit reads back, in a new state, as exactly the values it had.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "app/app_seams.h"
#include "app/globals.h"
#include "app/lua_bridge.h"
#include "app/options.h"
#include "lua_fuzz.h"
#include "platform/os/game_path.h"
#include "tools/option_scripts.h"
#include "wiring.h"

namespace {

// The record the target loads and saves, as the session does with its own.
SessionOptions g_options;

std::string g_userFile;

bool SetUp() {
    SilenceMessageBoxes();
    const std::string dir = ScratchFolder("options");
    if (!tol::tools::WriteOptionScripts(dir)) std::abort();
    tol::os::SetGameFolder(dir);
    g_userFile = dir + "/data/OptionInfo.lua";
    // The volumes, the skin and the chat mode go to their owners as in the program.
    WireAppSeams();
    return true;
}

struct Values {
    uint32_t trilinear;
    int bgm, effect, whisper, whisperFriend, whisperSound, simpleSkills, skillDescript, chatMode, lockMouse, channel;
    std::string skin;
    float outLat, outDist, inLat, inDist;
    bool operator==(const Values&) const = default;
};

// A process that starts: the option scripts, the user's file, the options read; one
// that is to save does it at exit, while its scripts still stand, as the session does.
Values Start(bool save) {
    g_options = SessionOptions{};
    g_trilinearFilter = 0;
    CLuaBridge bridge;
    bridge.Open();
    if (!bridge.GetState()) std::abort();
    lua_fuzz::Confine(bridge.GetState());
    g_luaBridge = &bridge;
    // The hot-key scripts that the session loads first touch no option.
    for (const char* script : {tol::tools::kOptionInfoScript, tol::tools::kOptionInfoFunctionsScript}) {
        lua_fuzz::Refill();
        bridge.LoadScript(script);
    }
    lua_fuzz::Refill();
    bridge.LoadUserScript(tol::tools::kUserOptionScript);
    // The reads of start-up are calls into the scripts too.
    lua_fuzz::Refill();
    g_options.LoadOptions();
    const SessionOptions& o = g_options;
    const AppUISeam& ui = GetAppUISeam();
    const Values values{g_trilinearFilter,
                        o.Bgm_Volume,
                        CallSeamOr(GetAppRenderSeam().getEffectVolume, 0),
                        o.m_isShowWhisperWnd,
                        o.m_isShowWhisperWnd_Friend,
                        o.m_isPlayWhisperOpenSound,
                        o.m_isSimpleSkillWnd,
                        o.m_bShowSkillDescript,
                        CallSeamOr(ui.getCanSetChatMode, 0),
                        o.m_bLockMouse,
                        o.m_channelCopId,
                        CallSeamOr(ui.getCurSkinName, std::string()),
                        g_outdoorViewLatitude,
                        g_outdoorViewDistance,
                        g_indoorViewLatitude,
                        g_indoorViewDistance};
    if (save) g_options.SaveOptions();
    g_luaBridge = nullptr;
    return values;
}

bool Within(float v, float low, float high) { return std::isfinite(v) && v >= low && v <= high; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool ready = SetUp();
    (void)ready;
    WriteWholeFile(g_userFile, data, size);

    const Values first = Start(true);
    if (!Within(first.outLat, kMinOutdoorViewLatitude, kMaxOutdoorViewLatitude) ||
        !Within(first.inLat, kMinIndoorViewLatitude, kMaxIndoorViewLatitude) ||
        !Within(first.outDist, g_minViewDistance, g_maxOutdoorViewDistance) ||
        !Within(first.inDist, g_minViewDistance, g_maxIndoorViewDistance))
        std::abort();
    if ((first.chatMode != 0 && first.chatMode != 1) || (first.lockMouse != 0 && first.lockMouse != 1)) std::abort();

    if (!(Start(false) == first)) std::abort();
    return 0;
}
