// The map's files together, as the game loads a map: the input is split into the
// world file, its ground and its attribute grid (each part but the last after its
// length), written as "m.rsw", "m.gnd" and "m.gat" with the demo box model beside them,
// then loaded by the world with no device and the models built in the loading pass.
// A load that fails leaves no ground and no player; one that succeeds has both, and
// exiting the world leaves nothing behind.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>

#include "app/file/res_mgr.h"
#include "app/mode.h"
#include "fuzz_support.h"
#include "platform/os/game_path.h"
#include "render/math/trig_table.h"
#include "resource/res_types.h"
#include "tools/map_writer.h"
#include "tools/model_writer.h"
#include "wiring.h"
#include "world/world.h"

namespace {

class NamedMode : public CMode {
public:
    int SendMsg(int msg, intptr_t a, intptr_t b, intptr_t c) override {
        if (msg != MM_GETWORLDNAME) return CMode::SendMsg(msg, a, b, c);
        *reinterpret_cast<const char**>(a) = "m.rsw";
        return 1;
    }
};

std::string g_data;

bool SetUp() {
    SilenceMessageBoxes();
    RegisterResourceTypes(*GetResMgr());
    WireRenderSeams();
    WireWorldSeams();
    InitTrigTables();
    const std::string dir = ScratchFolder("worldload");
    g_data = dir + "/data";
    std::filesystem::create_directories(g_data + "/model");
    tol::os::SetGameFolder(dir);
    const std::vector<uint8_t> box = tol::tools::WriteRsm(tol::tools::DemoBoxModel());
    WriteWholeFile(g_data + "/model/box.rsm", box.data(), box.size());
    g_loaderThreadFactory = [](CWorld*) -> std::unique_ptr<std::thread> { return nullptr; };
    g_startCellX = g_startCellY = 64;
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool ready = SetUp();
    (void)ready;
    const std::vector<std::string_view> parts = SplitInput(data, size, 3);
    WriteWholeFile(g_data + "/m.rsw", parts[0]);
    WriteWholeFile(g_data + "/m.gnd", parts[1]);
    WriteWholeFile(g_data + "/m.gat", parts[2]);

    NamedMode mode;
    auto world = std::make_unique<CWorld>();
    world->m_mode = &mode;
    const bool loaded = world->Load();
    if (loaded != (world->m_ground != nullptr) || loaded != (world->m_player != nullptr)) std::abort();
    if (loaded) world->Process();
    world->Exit();
    if (world->m_ground || world->m_player || !world->m_gameObjectList.empty() || !world->m_modelInstances.empty())
        std::abort();
    world.reset();
    // Each input is read afresh, not from the cache of the last one.
    GetResMgr()->UnloadAll();
    return 0;
}
