// Lua sources as the client takes them: the input is the entry "data\fuzz.lua" of a
// data archive, loaded by the bridge, whose functions are then called the way the
// client calls its scripts' functions, whatever the script made of them. Every call
// leaves the Lua stack as it found it.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

#include "app/app_seams.h"
#include "app/file/file_mgr.h"
#include "app/lua_bridge.h"
#include "lua_fuzz.h"
#include "platform/os/game_path.h"
#include "tools/qpak_writer.h"

namespace {

std::string g_archive;
SubChatWndList g_subChatOn, g_subChatOther;

bool SetUp() {
    SilenceMessageBoxes();
    const std::string dir = ScratchFolder("lua");
    tol::os::SetGameFolder(dir);
    g_archive = dir + "/fuzz.qxf";
    // The fuzz target runs without the session, which keeps these lists in the client;
    // the script's calls fill these stand-ins.
    GetAppSessionSeam().subChatWndOn = [] { return &g_subChatOn; };
    GetAppSessionSeam().subChatWndOther = [] { return &g_subChatOther; };
    return true;
}

void CheckStack(lua_State* L) {
    if (lua_gettop(L) != 0) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool ready = SetUp();
    (void)ready;
    // The file manager keeps every archive it was given; each input starts with none.
    std::destroy_at(&g_fileMgr);
    std::construct_at(&g_fileMgr);
    g_subChatOn.clear();
    g_subChatOther.clear();

    tol::tools::QPakWriter pak;
    pak.Add("data\\fuzz.lua", std::string_view(reinterpret_cast<const char*>(data), size));
    if (!pak.WriteFile(g_archive) || !g_fileMgr.AddPak("fuzz.qxf")) std::abort();

    CLuaBridge bridge;
    bridge.Open();
    lua_State* L = bridge.GetState();
    if (!L) return 0;
    lua_fuzz::Confine(L);
    bridge.LoadScript("fuzz");
    CheckStack(L);

    const auto call = [&](auto&&... args) {
        lua_fuzz::Refill();
        bridge.CallFunc(args...);
        CheckStack(L);
    };
    int w = 0, h = 0, x = 0, y = 0, action = 0, number = 0, key = 0, modifier = 0, size2 = 0;
    bool flag = false;
    double real = 0;
    std::string text, keyText, description;
    call("GetWindowInfo", "d>dddd", 5, &w, &h, &x, &y);
    call("GetBeHaviorOfWindow", "d>s", 3, &text);
    call("GetBehaviorOfHotKey", "dd>d", 65, 17, &action);
    call("l_GetOptionValue", "s>d", "Bgm_Volume", &number);
    call("l_GetOptionValue", "s>s", "SkinName", &text);
    call("l_GetOptionValue", "s>l", "Outdoor_ViewDistance", &real);
    call("GetHotKey", "dd>ddss", 1, 0, &key, &modifier, &keyText, &description);
    call("GetOriginalHotKeyListSize", "d>d", 2, &size2);
    call("ResetTheHotKey", "dddd", 1, 68, 192, 18);
    call("SetCmdOnOffList", "");
    call("SaveToFileCmdOnOffValue", "b>b", 1, &flag);

    lua_fuzz::Refill();
    bridge.GetGlobalNumber("OptionInfoList");
    bridge.IsGlobalTable("HotKeyOriginal");
    bridge.GetTableNumber("OptionInfoList", "Bgm_Volume", 1);
    bridge.GetTableString("CmdOnOffList", 1, 0);
    bridge.GetTableNumber("UserHotKeyList", 0, 2);
    bridge.GetGlobalText("which");
    bridge.IsFieldTable("OptionInfoList");
    CheckStack(L);
    if (g_subChatOn.size() + g_subChatOther.size() > static_cast<size_t>(kSubChatWndMax)) std::abort();
    return 0;
}
