// An embedded-font file as start-up loads it by name from the data folder (the
// client's font table names it), through the client's font object: the file's
// status maps to one of the client's codes, and a font that loads is deleted again.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/embed_font.h"
#include "fuzz_support.h"
#include "platform/os/game_path.h"

namespace {

std::string g_file;

bool SetUp() {
    SilenceMessageBoxes();
    const std::string dir = ScratchFolder("embedfont");
    std::filesystem::create_directories(dir + "/data");
    tol::os::SetGameFolder(dir);
    g_file = dir + "/data/Fuzz_10.eot";
    CEmbedFont::Create();
    g_embedFont->SetRootUrl("http://home.example/");
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool ready = SetUp();
    (void)ready;
    WriteWholeFile(g_file, data, size);
    EmbedFontRef ref = 0;
    const int status = g_embedFont->LoadFontFile(&ref, "Fuzz_10.eot");
    if (status == kFontFileMissing) std::abort();
    if (status < -5 || status > 2) std::abort();
    if (status < 0 && ref != 0) std::abort();
    g_embedFont->DeleteEmbeddedFont(ref);
    return 0;
}
