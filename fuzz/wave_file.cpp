// A sound file as the game loads it by name ("wav\x.wav"), with the real sound layer
// on SDL's dummy audio driver, so the MP3 branch decodes through the layer's decoder
// as it does in the game. A load that succeeds has data; one that fails has none.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "fuzz_support.h"
#include "platform/audio/audio.h"
#include "platform/os/game_path.h"
#include "resource/wave.h"

namespace {

std::string g_file;

bool SetUp() {
    SilenceMessageBoxes();
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    namespace audio = tol::audio;
    if (!audio::SelectBackend(audio::BackendKind::Sdl) || !audio::Startup()) std::abort();
    if (!audio::Layer().OpenDigitalDriver(22050, 16, 2)) std::abort();
    const std::string dir = ScratchFolder("wavefile");
    std::filesystem::create_directories(dir + "/data/wav");
    tol::os::SetGameFolder(dir);
    g_file = dir + "/data/wav/x.wav";
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool ready = SetUp();
    (void)ready;
    WriteWholeFile(g_file, data, size);
    CWave wave;
    const bool loaded = wave.Load("wav\\x.wav");
    if (!loaded && wave.GetSize() != 0) std::abort();
    if (loaded && !wave.IsDecoded() && wave.GetSize() != size) std::abort();
    return 0;
}
