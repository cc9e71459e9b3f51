// Writes data archives (".qxf") for tests, benchmarks and the demo game folder: versions
// 0x100, 0x101..0x103 and 0x2xx, entries stored, compressed and enciphered in either
// mode. The building blocks (header, packed table, table records) are public too, so a test can
// put together an archive that is damaged in one chosen way.
#pragma once

#include "app/file/mem_map_file.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace tol::tools {

struct QPakEntryBytes {
    std::vector<uint8_t> stored;  // the bytes as they lie in the archive
    uint32_t compressedLength = 0;
    uint32_t alignedLength = 0;
    uint32_t realLength = 0;
    uint8_t flags = 0;
};

// The stored form of one entry. name is the entry's name in the archive (the key of an
// enciphered entry comes from its lower-cased base name).
QPakEntryBytes EncodePakEntry(std::string_view name, const std::vector<uint8_t>& data, uint8_t flags);
// The stored form of an entry whose stream (a zlib stream when compressed) is given as
// it is, damaged or not: padded and enciphered as the flags say.
QPakEntryBytes SealPakEntry(std::string_view name, std::vector<uint8_t> stream, uint32_t realLength, uint8_t flags);

// The 46-byte header.
std::vector<uint8_t> PakHeader(uint32_t tableOffset, uint32_t countBase, uint32_t countField, uint32_t version);
// A version 0x2xx table: packed length, raw length, zlib stream.
std::vector<uint8_t> PakTable200(const std::vector<uint8_t>& rawRecords);
// One record of the inflated version 0x2xx table.
void AppendPakRecord200(std::vector<uint8_t>& raw, std::string_view name, uint32_t compressed, uint32_t aligned,
                        uint32_t real, uint8_t flags, uint32_t offset);

class QPakWriter {
public:
    explicit QPakWriter(uint32_t version = 0x200) : m_version(version) {}

    // flags: 0x01 compressed, 0x02 enciphered whole, 0x04 leading blocks enciphered.
    // Version 0x1xx archives take only 0x01: their cipher mode follows the extension.
    void Add(std::string name, std::vector<uint8_t> data, uint8_t flags = 0);
    void Add(std::string name, std::string_view text, uint8_t flags = 0);
    // Count field = count + countBase + 7 (the reader subtracts both).
    void SetCountBase(uint32_t base) { m_countBase = base; }

    std::vector<uint8_t> Build() const;
    bool WriteFile(const std::string& hostPath) const;

private:
    struct Item {
        std::string name;
        std::vector<uint8_t> data;
        uint8_t flags;
    };

    std::vector<Item> m_items;
    uint32_t m_version;
    uint32_t m_countBase = 0;
};

bool WriteHostFile(const std::string& hostPath, const std::vector<uint8_t>& bytes);

// An archive held in memory, read through the archive reader's interface.
class QPakBytesFile : public CMemFile {
public:
    explicit QPakBytesFile(std::vector<uint8_t> bytes) : m_bytes(std::move(bytes)) {}
    QPakBytesFile(const uint8_t* data, size_t size) : m_bytes(data, data + size) {}
    uint64_t GetSize() override { return m_bytes.size(); }
    const uint8_t* Read(uint64_t offset, uint32_t length) override;

private:
    std::vector<uint8_t> m_bytes;
    std::unique_ptr<uint8_t[]> m_view;
};

}  // namespace tol::tools
