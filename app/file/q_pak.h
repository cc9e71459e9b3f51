// The data archive (".qxf"): a 46-byte header, a file table in one of two layouts, and
// entries that may be enciphered and zlib-compressed. CQPak keeps the table as an index
// sorted by PakName and reads single entries.
#pragma once

#include "app/file/file.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class CMemFile;
struct z_stream_s;

// Lower-cases 'A'..'Z' of n bytes into out (out may be in) and returns their hash,
// every byte added as a signed value (hash * 33 + c): one pass for both.
uint32_t PakLowerHash(const char* in, size_t n, char* out);

// A lower-cased name with its hash whose bytes live elsewhere (an archive's name
// table, a lookup key); archive indexes and resource caches are ordered by (hash,
// name).
struct PakNameView {
    uint32_t hash = 5381;
    std::string_view name;

    friend bool operator<(const PakNameView& a, const PakNameView& b) {
        if (a.hash != b.hash) return a.hash < b.hash;
        return a.name < b.name;
    }
    friend bool operator==(const PakNameView& a, const PakNameView& b) { return a.hash == b.hash && a.name == b.name; }
};

// The same owning its bytes, for keys kept beyond one lookup.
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
    operator PakNameView() const { return {hash, name}; }

    friend bool operator<(const PakName& a, const PakName& b) {
        if (a.hash != b.hash) return a.hash < b.hash;
        return a.name < b.name;
    }
    friend bool operator==(const PakName& a, const PakName& b) { return a.hash == b.hash && a.name == b.name; }
};

// A key for one lookup, made on the stack: no heap name per lookup.
// A name too long for any archive keeps one byte more than fits, so its view is
// refused by length.
class PakLookupKey {
public:
    explicit PakLookupKey(std::string_view text);
    bool Fits() const { return m_length <= PakName::kMaxLength; }
    operator PakNameView() const { return {m_hash, std::string_view(m_name, m_length)}; }

private:
    char m_name[PakName::kMaxLength + 1];
    size_t m_length = 0;
    uint32_t m_hash = 5381;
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
    PakNameView name;  // in the archive's name table, good while the archive is open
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
    // The index's own record; null when the name is not there.
    const PakEntry* FindEntry(const PakNameView& name) const;
    bool Find(const PakNameView& name, PakEntry* out) const;
    // Reads one entry into destination, which holds at least the real length.
    bool ReadEntry(const PakEntry& entry, uint8_t* destination);
    // The entry in a file image of its own; null when it cannot be read. *size is
    // set only on success.
    FileImage ReadEntryImage(const PakEntry& entry, uint32_t* size);
    // False for an entry whose lengths or place cannot describe readable bytes; checked
    // before a caller allocates the entry's real length.
    bool CanRead(const PakEntry& entry) const;

    // Entries of the index whose bytes would lie past the end of the file: a cut
    // archive (a copy that stopped early) still has its index but not its data.
    size_t CountEntriesPastEnd() const;

    uint32_t GetVersion() const { return m_version; }
    uint32_t GetCount() const { return m_count; }
    const std::vector<PakEntry>& GetIndex() const { return m_index; }

private:
    bool ReadTable200();
    bool ReadTable100();
    void Finish(std::vector<PakEntry>& tableOrder, uint32_t largestAligned);
    void Clear();
    // ReadEntry once CanRead has passed.
    bool ReadReadable(const PakEntry& entry, uint8_t* destination);
    // Inflates the pieces in turn as one zlib stream into exactly length bytes.
    bool Inflate(const uint8_t* first, uint32_t firstLength, const uint8_t* rest, uint32_t restLength,
                 uint8_t* destination, uint32_t length);

    uint32_t m_version = 0;
    uint32_t m_count = 0;
    uint64_t m_tableOffset = 0;
    uint64_t m_tableSize = 0;
    std::vector<PakEntry> m_index;
    // The bytes of every entry's name: the inflated table itself (version 0x2xx) or
    // the decoded names one after another (version 0x1xx).
    std::unique_ptr<char[]> m_names;
    std::vector<uint8_t> m_work;
    CMemFile* m_file = nullptr;
    // Kept from one read to the next, so a read does not set up zlib afresh.
    std::unique_ptr<z_stream_s, void (*)(z_stream_s*)> m_inflate{nullptr, nullptr};
};
