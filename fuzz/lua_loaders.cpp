// The bridge's own loaders as scripts use them: loadstring and load (which refuse
// compiled chunks), loadfile and dofile (source files only) and io.open over game
// paths. The input is a script loaded from the archive; the same bytes also lie in
// the game folder as "data/fuzz_loose.lua" for the file loaders to find.
// A script here keeps those functions, so they are fenced by a first script of the
// target's own: io.open reads only (a write could fill the machine's disk within the
// instruction budget), and the file loaders take only names inside the game folder,
// which is the working folder (a device such as /dev/zero would be read for ever),
// and load at most 16 files (a file that loads itself under pcall would branch out
// for ever, each error of the budget caught).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include <unistd.h>

#include "app/file/file_mgr.h"
#include "app/lua_bridge.h"
#include "lua_fuzz.h"
#include "platform/os/game_path.h"
#include "tools/qpak_writer.h"

namespace {

constexpr const char kFence[] = R"lua(
local open, loadfile_, dofile_ = io.open, loadfile, dofile
local f = open("data\\fuzz_written.txt", "wb")
if f then f:write("written by the fence") f:close() end
io.open = function(path, mode)
  if type(mode) == "string" and mode:find("[wa+]") then mode = "rb" end
  return open(path, mode)
end
local loads = 0
local function allowed(path)
  loads = loads + 1
  if loads > 16 then return false end
  return path == nil or (type(path) == "string" and not path:find("^[/\\]") and not path:find("%.%."))
end
loadfile = function(path, ...)
  if allowed(path) then return loadfile_(path, ...) end
  return nil, "outside the game folder, or too many loads"
end
dofile = function(path, ...)
  if allowed(path) then return dofile_(path, ...) end
  error("outside the game folder, or too many loads")
end
)lua";

std::string g_dir, g_archive;

bool SetUp() {
    SilenceMessageBoxes();
    g_dir = ScratchFolder("lua_loaders");
    tol::os::SetGameFolder(g_dir);
    std::filesystem::create_directories(g_dir + "/data");
    if (chdir(g_dir.c_str()) != 0) return false;
    g_archive = g_dir + "/fuzz.qxf";
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool ready = SetUp();
    if (!ready) std::abort();
    std::destroy_at(&g_fileMgr);
    std::construct_at(&g_fileMgr);
    const std::string_view script(reinterpret_cast<const char*>(data), size);
    WriteWholeFile(g_dir + "/data/fuzz_loose.lua", script);
    tol::os::InvalidateGamePathCache();

    tol::tools::QPakWriter pak;
    pak.Add("data\\fence.lua", kFence);
    pak.Add("data\\fuzz.lua", script);
    if (!pak.WriteFile(g_archive) || !g_fileMgr.AddPak("fuzz.qxf")) std::abort();

    CLuaBridge bridge;
    bridge.Open();
    lua_State* L = bridge.GetState();
    if (!L) return 0;
    lua_fuzz::Confine(L, lua_fuzz::KeepFileFunctions);
    if (!bridge.LoadScript("fence")) std::abort();
    lua_fuzz::Refill();
    bridge.LoadScript("fuzz");
    if (lua_gettop(L) != 0) std::abort();
    return 0;
}
