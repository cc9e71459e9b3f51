// Entry reading. Even first byte: the rest becomes one entry of an archive written by
// the archive writer (version and flags from bytes 1 and 2), which must read back
// unchanged. Odd first byte: bytes 1..17 are a table record's lengths, flags and
// offset, the rest the archive body, so every read path meets inconsistent records.
#include "app/file/q_pak.h"
#include "platform/base/byte_io.h"
#include "tools/qpak_writer.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

namespace {

bool ReadAll(CQPak& pak, std::vector<uint8_t>* last) {
    bool all = true;
    for (const PakEntry& e : pak.GetIndex()) {
        if (!pak.CanRead(e)) {
            all = false;
            continue;
        }
        std::vector<uint8_t> out(static_cast<size_t>(e.realLength) + 8, 0);
        const bool read = pak.ReadEntry(e, out.data());
        // The file manager's way: an image of its own, the same bytes or none.
        uint32_t size = 0;
        const FileImage image = pak.ReadEntryImage(e, &size);
        if (read != static_cast<bool>(image)) __builtin_trap();
        if (image && (size != e.realLength || std::memcmp(image.get(), out.data(), size) != 0 ||
                      std::memcmp(image.get() + size, "\0\0\0\0\0\0\0\0", kFileImagePadding) != 0))
            __builtin_trap();
        if (!read) {
            all = false;
            continue;
        }
        out.resize(e.realLength);
        if (last) *last = std::move(out);
    }
    return all;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 3) return 0;
    if ((data[0] & 1) == 0) {
        static const uint32_t kVersions[] = {0x100, 0x101, 0x102, 0x103, 0x200, 0x2FF};
        const uint32_t version = kVersions[data[1] % 6];
        const uint8_t flags = data[2] & 7;
        const std::vector<uint8_t> content(data + 3, data + size);
        tol::tools::QPakWriter writer(version);
        writer.Add("data\\fuzz\\Entry.GAT", content, flags);
        tol::tools::QPakBytesFile file(writer.Build());
        CQPak pak;
        std::vector<uint8_t> back;
        if (!pak.Open(&file) || pak.GetCount() != 1 || !ReadAll(pak, &back) || back != content) __builtin_trap();
        return 0;
    }
    if (size < 18) return 0;
    tol::ByteReader r(data + 1, 17);
    const uint32_t compressed = r.u32();
    const uint32_t aligned = r.u32();
    const uint32_t real = r.u32();
    const uint8_t flags = r.u8();
    const uint32_t offset = r.u32();
    std::vector<uint8_t> raw;
    tol::tools::AppendPakRecord200(raw, "data\\fuzz\\e.spr", compressed, aligned, real, flags, offset);
    const uint32_t bodySize = static_cast<uint32_t>(size - 18);
    std::vector<uint8_t> archive = tol::tools::PakHeader(bodySize, 0, 1 + 7, 0x200);
    archive.insert(archive.end(), data + 18, data + size);
    const std::vector<uint8_t> table = tol::tools::PakTable200(raw);
    archive.insert(archive.end(), table.begin(), table.end());
    tol::tools::QPakBytesFile file(std::move(archive));
    CQPak pak;
    if (!pak.Open(&file)) __builtin_trap();
    ReadAll(pak, nullptr);
    return 0;
}
