// The data archive (".qxf"): a 46-byte header, a file table in one of two layouts, and
// entries that may be enciphered and zlib-compressed. CQPak keeps the table as an index
// sorted by PakName and reads single entries.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class CMemFile;

// A lower-cased name with its hash; archive indexes and resource caches are ordered by
// (hash, name).
struct PakName {
    static constexpr size_t kMaxLength = 251;

    uint32_t hash = 5381;
    std::string name;

    PakName() = default;
    explicit PakName(std::string_view text) { Set(text); }
    // Lower-cases 'A'..'Z' and hashes every byte as a signed value (hash * 33 + c).
    void Set(std::string_view text);
    // Longer names exist in no archive.
    bool Fits() const { return name.size() <= kMaxLength; }

    friend bool operator<(const PakName& a, const PakName& b) {
        if (a.hash != b.hash) return a.hash < b.hash;
        return a.name < b.name;
    }
    friend bool operator==(const PakName& a, const PakName& b) { return a.hash == b.hash && a.name == b.name; }
};

inline constexpr uint8_t PAK_COMPRESSED = 0x01;
inline constexpr uint8_t PAK_ENCRYPT_WHOLE = 0x02;
inline constexpr uint8_t PAK_ENCRYPT_HEADER = 0x04;

struct PakEntry {
    uint32_t alignedLength = 0;
    uint32_t compressedLength = 0;
    uint32_t realLength = 0;
    uint32_t offset = 0;
    uint8_t flags = 0;
    PakName name;
};

// Version 0x1xx entries are all enciphered: ".gnd", ".gat", ".act" and ".str" (any
// case) in the leading-blocks mode, every other name whole.
uint8_t PakOldCipherFlag(std::string_view name);

inline constexpr size_t kPakHeaderSize = 46;
inline constexpr char kPakMagic[16] = "Vaziri ra Duved";

class CQPak {
public:
    CQPak() = default;
    virtual ~CQPak();
    CQPak(const CQPak&) = delete;
    CQPak& operator=(const CQPak&) = delete;

    // Reads the header and the table. A bad archive fails silently and finds nothing.
    bool Open(CMemFile* file);
    bool Find(const PakName& name, PakEntry* out) const;
    // Reads one entry into destination, which holds at least the real length.
    bool ReadEntry(const PakEntry& entry, uint8_t* destination);
    // False for an entry whose lengths or place cannot describe readable bytes; checked
    // before a caller allocates the entry's real length.
    bool CanRead(const PakEntry& entry) const;

    uint32_t GetVersion() const { return m_version; }
    uint32_t GetCount() const { return m_count; }
    const std::vector<PakEntry>& GetIndex() const { return m_index; }

private:
    bool ReadTable200();
    bool ReadTable100();
    void Finish(uint32_t largestAligned);
    void Clear();

    uint32_t m_version = 0;
    uint32_t m_count = 0;
    uint64_t m_tableOffset = 0;
    uint64_t m_tableSize = 0;
    std::vector<PakEntry> m_index;
    std::vector<uint8_t> m_work;
    CMemFile* m_file = nullptr;
};
