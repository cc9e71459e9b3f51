// A monster's skinned model as an actor loads it by name ("x_2.gr2" under
// "data\model\3dmob\"): the resource, its instance and the per-mesh buffers sized from
// the file's triangle counts, then one posing step. A load that fails keeps nothing.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "actor/granny_actor.h"
#include "app/file/res_mgr.h"
#include "fuzz_support.h"
#include "platform/os/game_path.h"
#include "resource/res_types.h"

namespace {

std::string g_file;

bool SetUp() {
    SilenceMessageBoxes();
    RegisterResourceTypes(*GetResMgr());
    const std::string dir = ScratchFolder("grannydraw");
    std::filesystem::create_directories(dir + "/data/model/3dmob");
    tol::os::SetGameFolder(dir);
    g_file = dir + "/data/model/3dmob/x_2.gr2";
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool ready = SetUp();
    (void)ready;
    WriteWholeFile(g_file, data, size);
    {
        GrannyDrawState state;
        if (state.Load("x_2.gr2")) {
            if (!state.m_modelRes) std::abort();
            state.StepClock(1.0f);
            state.StepClock(0.5f);
        } else if (state.m_modelRes || state.m_modelInstance) {
            std::abort();
        }
        state.Release();
    }
    GetResMgr()->UnloadAll();
    return 0;
}
