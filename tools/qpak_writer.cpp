/*
 * Builds pak archives in memory, for tables of version 0x1xx and for the packed table used
 * otherwise, and can write them to disk or serve them from a byte buffer. Entries are compressed
 * first, then padded and encrypted, and placed one after another behind the header, with the table
 * last. Offsets count from the end of the header, not from the start of the file. The lower-level
 * functions can be called on their own to assemble an archive with chosen field values.
 */
#include "tools/qpak_writer.h"

#include "app/file/pak_cipher.h"
#include "app/file/pak_cipher_constants.h"
#include "app/file/q_pak.h"
#include "platform/base/byte_io.h"

#include <cstring>
#include <fstream>
#include <zlib.h>

namespace tol::tools {

namespace {

// 0x4A becomes 0xA4; a second swap restores the byte.
uint8_t SwapNibbles(uint8_t b) { return static_cast<uint8_t>((b << 4) | (b >> 4)); }

std::vector<uint8_t> Deflate(const std::vector<uint8_t>& data) {
    uLongf size = compressBound(data.size());
    std::vector<uint8_t> out(size);
    compress2(out.data(), &size, data.data(), data.size(), Z_BEST_COMPRESSION);
    out.resize(size);
    return out;
}

// The name field of a version 0x1xx record.
std::vector<uint8_t> OldNameField(uint32_t version, uint32_t index, std::string_view name) {
    // The closing zero is part of what gets padded and encrypted. "abc" gives 4 bytes, padded to
    // 8, and with 2 zero bytes before and 4 after the field is 14 bytes long. A name of 8
    // characters needs 9 and is padded to 16. Version 0x100 stores the swapped bytes alone.
    std::vector<uint8_t> swapped;
    for (char c : name) swapped.push_back(SwapNibbles(static_cast<uint8_t>(c)));
    swapped.push_back(0);
    if (version == 0x100) return swapped;
    swapped.resize((swapped.size() + 7) / 8 * 8, 0);
    uint8_t key[8];
    // The key depends on the record's index, so a record moved to another place in the table needs
    // its name encrypted again.
    PakTableKey(version, index, key);
    PakCipher cipher;
    cipher.SetKey(key);
    std::vector<uint8_t> field(2, 0);
    field.resize(2 + swapped.size());
    uint32_t out = 0;
    PakEncryptEntry(cipher, swapped.data(), static_cast<uint32_t>(swapped.size()), field.data() + 2, &out, 1);
    field.insert(field.end(), 4, 0);
    return field;
}

}  // namespace

QPakEntryBytes EncodePakEntry(std::string_view name, const std::vector<uint8_t>& data, uint8_t flags) {
    return SealPakEntry(name, (flags & PAK_COMPRESSED) ? Deflate(data) : data, static_cast<uint32_t>(data.size()),
                        flags);
}

// Takes the stream as it is, so realLength need not agree with it; EncodePakEntry passes the size
// before compression.
QPakEntryBytes SealPakEntry(std::string_view name, std::vector<uint8_t> stream, uint32_t realLength, uint8_t flags) {
    QPakEntryBytes e;
    e.flags = flags;
    e.realLength = realLength;
    e.stored = std::move(stream);
    e.compressedLength = static_cast<uint32_t>(e.stored.size());
    e.alignedLength = e.compressedLength;
    if (flags & (PAK_ENCRYPT_WHOLE | PAK_ENCRYPT_HEADER)) {
        // The cipher works on blocks of 8 bytes: 13 bytes are padded to 16, while compressedLength
        // stays 13 so the padding can be told from the data.
        e.alignedLength = (e.compressedLength + 7) / 8 * 8;
        e.stored.resize(e.alignedLength, 0);
        uint8_t key[8];
        // The key comes from the name, so an entry sealed under one name cannot be listed under
        // another.
        PakEntryKey(PakName(name).name, key);
        PakCipher cipher;
        cipher.SetKey(key);
        uint32_t out = 0;
        // With both flags set, whole encryption wins.
        if (flags & PAK_ENCRYPT_WHOLE)
            PakEncryptEntry(cipher, e.stored.data(), e.alignedLength, e.stored.data(), &out,
                            PakDigitCount(e.compressedLength));
        else
            PakEncryptHeader(cipher, e.stored.data(), e.alignedLength, e.stored.data(), &out);
    }
    return e;
}

std::vector<uint8_t> PakHeader(uint32_t tableOffset, uint32_t countBase, uint32_t countField, uint32_t version) {
    ByteWriter w;
    w.bytes(kPakMagic, sizeof kPakMagic).zeros(14).u32(tableOffset).u32(countBase).u32(countField).u32(version);
    return w.data();
}

// The packed size goes first, then the unpacked size, then the stream.
std::vector<uint8_t> PakTable200(const std::vector<uint8_t>& rawRecords) {
    const std::vector<uint8_t> packed = Deflate(rawRecords);
    ByteWriter w;
    w.u32(static_cast<uint32_t>(packed.size())).u32(static_cast<uint32_t>(rawRecords.size()));
    w.bytes(packed.data(), packed.size());
    return w.data();
}

// After the name come 17 bytes: three sizes, the flags and the offset.
void AppendPakRecord200(std::vector<uint8_t>& raw, std::string_view name, uint32_t compressed, uint32_t aligned,
                        uint32_t real, uint8_t flags, uint32_t offset) {
    ByteWriter w;
    w.cString(name).u32(compressed).u32(aligned).u32(real).u8(flags).u32(offset);
    raw.insert(raw.end(), w.data().begin(), w.data().end());
}

// Names are not compared, so a repeated name gives two entries; the order of adding is the order
// in the archive.
void QPakWriter::Add(std::string name, std::vector<uint8_t> data, uint8_t flags) {
    m_items.push_back({std::move(name), std::move(data), flags});
}

void QPakWriter::Add(std::string name, std::string_view text, uint8_t flags) {
    Add(std::move(name), std::vector<uint8_t>(text.begin(), text.end()), flags);
}

std::vector<uint8_t> QPakWriter::Build() const {
    const bool old = (m_version & 0xFF00) == 0x100;
    // Zeros hold the header's place, as the table offset is known only after the entries are laid
    // out.
    std::vector<uint8_t> out(kPakHeaderSize, 0);
    std::vector<uint8_t> raw;
    ByteWriter oldTable;
    uint32_t index = 0;
    for (const Item& item : m_items) {
        // In the old layout the name decides the encryption: cipher flags given to Add are
        // dropped, and the table stores just the compression bit.
        const uint8_t flags =
            old ? static_cast<uint8_t>((item.flags & PAK_COMPRESSED) | PakOldCipherFlag(item.name)) : item.flags;
        const QPakEntryBytes e = EncodePakEntry(item.name, item.data, flags);
        const uint32_t offset = static_cast<uint32_t>(out.size() - kPakHeaderSize);
        out.insert(out.end(), e.stored.begin(), e.stored.end());
        if (!old) {
            AppendPakRecord200(raw, item.name, e.compressedLength, e.alignedLength, e.realLength, e.flags, offset);
            continue;
        }
        const std::vector<uint8_t> field = OldNameField(m_version, index++, item.name);
        oldTable.i32(static_cast<int32_t>(field.size())).bytes(field.data(), field.size());
        // The lengths are stored disguised: the real length and a constant are added to the
        // compressed one, a second constant to the aligned one, so a reader has to subtract them.
        oldTable.u32(e.compressedLength + e.realLength + pak_constants::kK1);
        oldTable.u32(e.alignedLength + pak_constants::kK2);
        oldTable.u32(e.realLength).u8(item.flags & PAK_COMPRESSED).u32(offset);
    }
    const uint32_t tableOffset = static_cast<uint32_t>(out.size() - kPakHeaderSize);
    const std::vector<uint8_t> table = old ? oldTable.data() : PakTable200(raw);
    out.insert(out.end(), table.begin(), table.end());
    const uint32_t count = static_cast<uint32_t>(m_items.size());
    // The count is stored shifted: 3 entries with a base of 10 give 3 + 10 + 7 = 20.
    const std::vector<uint8_t> header = PakHeader(tableOffset, m_countBase, count + m_countBase + 7, m_version);
    std::copy(header.begin(), header.end(), out.begin());
    return out;
}

bool WriteHostFile(const std::string& hostPath, const std::vector<uint8_t>& bytes) {
    std::ofstream f(hostPath, std::ios::binary | std::ios::trunc);
    f.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(f);
}

bool QPakWriter::WriteFile(const std::string& hostPath) const { return WriteHostFile(hostPath, Build()); }

const uint8_t* QPakBytesFile::Read(uint64_t offset, uint32_t length) {
    // The offset is tested first so the subtraction cannot wrap. With 10 bytes held, offset 8 and
    // length 5 fail, as 5 is more than 2.
    if (offset > m_bytes.size() || length > m_bytes.size() - offset) return nullptr;
    // A fresh allocation of exactly the asked bytes, so a reader that strays past
    // them is caught by the address sanitizer.
    m_view = std::make_unique<uint8_t[]>(length ? length : 1);
    // The pointer returned is good until the next Read, which replaces the buffer; a zero length
    // still gives a non-null one.
    if (length) std::memcpy(m_view.get(), m_bytes.data() + offset, length);
    return m_view.get();
}

}  // namespace tol::tools
