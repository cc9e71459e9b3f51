// Archive opening: the input is a whole archive file.
#include "app/file/q_pak.h"
#include "tools/qpak_writer.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    tol::tools::QPakBytesFile file(data, size);
    CQPak pak;
    if (!pak.Open(&file)) {
        if (pak.GetCount() != 0 || pak.Find(PakName("data\\a"), nullptr)) __builtin_trap();
        return 0;
    }
    // Every indexed name must be found again through the sorted index.
    for (const PakEntry& e : pak.GetIndex()) {
        PakEntry found;
        if (!pak.Find(e.name, &found) || !(found.name == e.name)) __builtin_trap();
    }
    pak.Find(PakName("Data\\Sprite\\A.SPR"), nullptr);
    // Start-up counts the entries a cut copy lost before it uses the archive.
    if (pak.CountEntriesPastEnd() > pak.GetIndex().size()) __builtin_trap();
    return 0;
}
