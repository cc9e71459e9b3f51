// Runs arbitrary text as the user's chat layout file the way start-up reads it, then
// walks the blocks it left the way the game's layout script does.
#include "app/app_seams.h"
#include "app/lua_bridge.h"
#include "platform/os/message_box.h"

#include <lua.hpp>

#include <cstddef>
#include <cstdint>
#include <string>

namespace {

// The type checks and the "or 0" fallbacks let blocks with missing or odd fields through without a
// script error, so more inputs reach the two Set calls.
constexpr const char* kReadBack = R"(
for n = 1, 12 do
    local t = _G["ChatSubWnd_" .. n]
    if type(t) == "table" and type(t.TabState) == "string" and type(t.TabName) == "string" then
        local index = SetSubChatWndList(t.TabState, t.TabName, tonumber(t.XPos) or 0, tonumber(t.YPos) or 0,
                                        tonumber(t.Width) or 0, tonumber(t.Height) or 0)
        for k = 1, 21 do SetSubChatWndOption(t.TabState, index, k, tonumber(t["option" .. k]) or 0) end
    end
end
)";

// The hooks hand out the addresses of these lists, so they must outlive each run.
SubChatWndList g_on, g_off;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool once = [] {
        tol::os::SetMessageBoxHook([](const std::string&, const std::string&, uint32_t) { return tol::os::IDOK; });
        GetAppSessionSeam().subChatWndOn = [] { return &g_on; };
        GetAppSessionSeam().subChatWndOther = [] { return &g_off; };
        return true;
    }();
    (void)once;
    // The lists persist between runs; without clearing, earlier inputs would count toward the
    // limit checked below.
    g_on.clear();
    g_off.clear();
    CLuaBridge bridge;
    bridge.Open();
    if (bridge.RunUserChunk(std::string(reinterpret_cast<const char*>(data), size), "ChatWndInfo_U")) {
        // A script error is an accepted outcome: its message is popped and the lists are still
        // checked.
        if (luaL_dostring(bridge.GetState(), kReadBack) != 0) lua_pop(bridge.GetState(), 1);
    }
    bridge.GetGlobalNumber("CanDragWnd");
    // The limit covers both lists together, not each one alone.
    if (g_on.size() + g_off.size() > static_cast<size_t>(kSubChatWndMax)) __builtin_trap();
    bridge.Close();
    return 0;
}
