// The consumers of the settings values: the input is a hive file, put in place of
// both hives, and read by everything that reads settings at start-up or at the
// character's entry: the display and sound settings, the window layout records, the
// short-cut slots and chosen skill levels of a character, the operator list, the
// zone key seed, the intro's seen flag, the login screen's code text, the login
// windows' remembered choices, the registry wrapper's typed reads and the emotion
// short-cuts, the login window's remembered id, the option window's modes and the
// renderer's kept texel offset. Whatever the values are, each lands in its field's range.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "app/client_info.h"
#include "app/globals.h"
#include "app/intro_movie.h"
#include "app/startup.h"
#include "app/util.h"
#include "fuzz_support.h"
#include "net/packet_key_seed.h"
#include "render/3d_device.h"
#include "platform/os/registry.h"
#include "tools/demo_folder.h"
#include "ui/login_background.h"
#include "ui/ui_seams.h"
#include "ui/window_factory.h"
#include "ui/window_mgr.h"
#include "session/session.h"
#include "windows/login/login_wnd.h"
#include "windows/common/login_wnd_common.h"

namespace {

constexpr size_t kShortcutNameBytes = 32;

void CheckSlot(int slot) {
    if (slot < 0 || slot >= 36) std::abort();
}

// The session's side of the short-cut slots and skill levels, checking what it is given.
void FillCheckingSession(UISessionSeam& s) {
    s.resetShortcutNames = [] {};
    s.clearShortcutSkillLevels = [] {};
    s.setShortcutPage = [](int page) {
        if (page < 0 || page > 3) std::abort();
    };
    s.setShortcutName = [](const std::string& name, int slot) {
        CheckSlot(slot);
        if (name.size() > kShortcutNameBytes || name.find('\0') != std::string::npos) std::abort();
    };
    s.setShortcutSlot = [](const std::string& name, int, int slot) {
        CheckSlot(slot);
        if (name.empty() || name[0] != '#' || name.size() > kShortcutNameBytes) std::abort();
    };
    s.setShortcutSkillLevel = [](int, int slot) { CheckSlot(slot); };
    s.shortcutName = [](int) { return std::string("nothing"); };
    s.shortcutSkillLevel = [](int) { return 0; };
    s.serverName = [] { return std::string("Server"); };
    s.charSlot = [] { return 0; };
    s.setSkillUseLevel = [](int, int) {};
    s.setHomunSkillUseLevel = [](int, int) {};
    s.setMercSkillUseLevel = [](int, int) {};
    s.skillUseLevel = [](int) { return 0; };
    s.homunSkillUseLevel = [](int) { return 0; };
    s.mercSkillUseLevel = [](int) { return 0; };
    // Most ids have no name in the script; a few do.
    s.skillIdName = [](int id) { return id % 100 == 5 ? "SKILL_" + std::to_string(id) : std::string("Zero Skill"); };
    s.isLevelUseSkill = [](int id) { return id % 2 == 1; };
}

std::string g_hives[2];

bool SetUp() {
    SilenceMessageBoxes();
    const std::string dir = ScratchFolder("settings");
    setenv("TOLCLIENT_CONFIG_DIR", dir.c_str(), 1);
    g_hives[0] = tol::os::SettingsFolder() + "/hklm.reg";
    g_hives[1] = tol::os::SettingsFolder() + "/hkcu.reg";
    FillCheckingSession(GetUISessionSeam());
    g_regPath = tol::tools::kClientRegPath;
    return true;
}

void Check(bool ok) {
    if (!ok) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool ready = SetUp();
    (void)ready;
    for (const std::string& hive : g_hives) WriteWholeFile(hive, data, size);
    tol::os::ReloadRegistry();

    // Service type 15 asks for "ISFULLSCREENMODE"; the input's length picks it.
    g_serviceType = size % 2 ? ServiceType::Vietnam : ServiceType::Korea;
    if (ReadDisplaySettings()) {
        Check(g_spriteHalveX <= 1 && g_spriteHalveY <= 1 && (!g_spriteHalveX || g_spriteHalveY));
        Check(g_textureDivisor == 1 || g_textureDivisor == 2 || g_textureDivisor == 4);
        Check(g_useLightmap <= 1 && g_showTipsAtStartup <= 1);
        Check(g_deviceName.size() <= 40 && g_providerName.size() <= 1024);
        // A window of no size cannot be opened.
        Check(g_screenWidth != 0 && g_screenHeight != 0);
    }
    g_serviceType = ServiceType::Korea;

    UIWindowMgr& mgr = g_windowMgr;
    mgr.LoadUIRectInfo();
    Check(mgr.m_minimapColor == 0xFFFFFFFFu || mgr.m_minimapColor == 0xAAFFFFFFu);
    Check(mgr.m_isDragAll == 0 || mgr.m_isDragAll == 1);
    mgr.LoadShortcutItem();
    // The skill levels ask for each of 2,800 skill ids, every ask a fresh look at the
    // hive file; one input in sixteen (by its middle byte) reads them.
    if (size > 0 && data[size / 2] % 16 == 0) mgr.LoadSkillUseLevelInfo();

    LoadOperatorAidList();
    for (uint32_t aid : {0u, 100u, 0xFFFFFFFFu}) IsOperatorAid(aid);
    (void)ReadZoneKeySeed();
    IntroMovie intro;
    intro.GetBinkMode();
    ReloadLoginCodeText();
    Check(IsLoginCodeTextForm(GetLoginCodeText()));

    // The login windows' remembered choices (character slot, save-id check, server).
    uint32_t value = 0;
    for (const char* name : {"CURSLOT", "CHECKSAVE", "SERVERNUM", "SPRITEMODE", "TEXTUREMODE"})
        ReadClientDword(name, value);
    // The registry wrapper's typed reads: each fits its buffer or fails.
    CRegistryKey wrapper;
    if (wrapper.Open(tol::os::Hive::LocalMachine, g_regPath)) {
        for (const tol::os::RegType type :
             {tol::os::RegType::String, tol::os::RegType::Binary, tol::os::RegType::Dword})
            for (const char* name : {"ID", "WIDTH", "DEVICENAME", "TEXELOFFSETRENDERER"}) {
                char buffer[64];
                size_t room = sizeof buffer;
                size_t stored = 0;
                wrapper.GetValueSize(name, stored);
                if (wrapper.GetValue(name, type, buffer, room)) Check(room <= sizeof buffer);
            }
    }
    // The emotion short-cuts of the chat line.
    g_session.InitEmotionShortcuts();
    // The login window's remembered id (no edit controls: the reads alone) and save check.
    {
        UILoginWnd login;
        login.LoadRegistry();
        Check(login.m_isSaveId == 0 || login.m_isSaveId == 1);
    }
    // The option window's modes and the renderer's kept calibration.
    RegistryModeIsTwo("SPRITEMODE");
    RegistryModeIsTwo("TEXTUREMODE");
    for (const char* renderer : {"llvmpipe", "", "Mesa"})
        if (const std::optional<uint32_t> k = KeptTexelOffset(renderer)) Check(*k <= 0xFFFF && *renderer);
    return 0;
}
