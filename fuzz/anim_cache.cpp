// The animation cache over model files: the input is the file of the "move" action of
// set 2 ("data\model\3dmob_bone\2_move.gr2"), which the cache loads on first use.
// An animation it hands out plays on a model of the same skeleton and on the cache's
// own instance through the whole clock, and is the same one when asked again; a file
// that does not load hands out none.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "fuzz_support.h"
#include "platform/model/model.h"
#include "platform/os/game_path.h"
#include "resource/granny_res.h"
#include "tools/granny_writer.h"

namespace model = tol::model;

namespace {

std::string g_file;
// The model the animations play on, for the whole run.
model::File* g_modelFile = nullptr;
const model::Model* g_model = nullptr;

bool SetUp() {
    SilenceMessageBoxes();
    const std::string dir = ScratchFolder("animcache");
    std::filesystem::create_directories(dir + "/data/model/3dmob_bone");
    tol::os::SetGameFolder(dir);
    g_file = dir + "/data/model/3dmob_bone/2_move.gr2";
    const std::vector<uint8_t> bytes = tol::tools::WriteModelFile(tol::tools::TwoBoneModel());
    g_modelFile = model::ReadEntireFileFromMemory(bytes.size(), bytes.data());
    if (!g_modelFile || model::GetFileInfo(g_modelFile)->models.empty()) std::abort();
    g_model = &model::GetFileInfo(g_modelFile)->models[0];
    return true;
}

void Play(const model::Animation* animation, model::ModelInstance* instance, const model::Skeleton* skeleton) {
    if (!instance || !skeleton) return;
    const int bones = static_cast<int>(skeleton->bones.size());
    model::Control* control = model::PlayControlledAnimation(0, animation, instance);
    model::SetControlLoopCount(control, 2);
    model::LocalPose* local = model::NewLocalPose(bones);
    model::WorldPose* world = model::NewWorldPose(bones);
    for (float t : {0.0f, 0.4f, 1.9f, 1e7f}) {
        model::SetModelClock(instance, t);
        model::SampleModelAnimations(instance, 0, bones, local);
        model::BuildWorldPose(skeleton, 0, bones, local, nullptr, world);
    }
    (void)model::GetControlDurationLeft(control);
    model::FreeControl(control);
    model::FreeWorldPose(world);
    model::FreeLocalPose(local);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool ready = SetUp();
    (void)ready;
    WriteWholeFile(g_file, data, size);

    auto cache = std::make_unique<CGrannyAnimCache>();
    const model::Animation* animation = cache->GetAnimation(2, 1);
    if (cache->GetAnimation(2, 1) != animation) std::abort();
    if (animation) {
        model::ModelInstance* instance = model::InstantiateModel(g_model);
        Play(animation, instance, g_model->skeleton);
        model::FreeModelInstance(instance);
        if (const GrannyInstanceRec* own = cache->State().instance.get())
            Play(animation, own->instance.get(), cache->GetSkeleton());
    }
    // Start-up fills set 1 itself, from the same kind of file.
    cache->LoadFile("model\\3dmob_bone\\2_move.gr2", 1, 0);
    // The cache's own file, read by folder and name; it has data exactly when it reads.
    if (cache->ReadFile("model\\3dmob_bone\\", "2_move") != (cache->State().file != nullptr)) std::abort();
    cache->Release();
    if (cache->GetMeshCount() != 0) std::abort();
    return 0;
}
