/*
 * Builds archives in memory, opens them with CQPak and checks contents, flags, lengths, lookups
 * and refusals. OpenPak joins a byte buffer to a reader, and its Read goes from a name to the
 * index record and on to the bytes. The damage tests start from something well formed and change a
 * little of it, then expect either Open to fail and leave an empty reader, or the archive to open
 * and the one entry to be refused. Tables of versions 0x1xx and 0x2xx are laid out differently and
 * have separate damage cases. For compressed streams, zlib's own uncompress decides what must be
 * accepted.
 */
#include "app/file/q_pak.h"

#include "app/file/pak_cipher_constants.h"
#include "platform/base/byte_io.h"
#include "tools/qpak_writer.h"

#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <string>
#include <vector>

#include <zlib.h>

namespace {

using tol::tools::AppendPakRecord200;
using tol::tools::EncodePakEntry;
using tol::tools::PakHeader;
using tol::tools::PakTable200;
using tol::tools::QPakBytesFile;
using tol::tools::QPakWriter;

std::vector<uint8_t> Bytes(const std::string& s) { return std::vector<uint8_t>(s.begin(), s.end()); }

// Random bytes do not shrink under deflate in practice, so a compressed entry made from them
// covers packed data no shorter than its contents. Different seeds keep entries apart, so mixing
// two up is noticed.
std::vector<uint8_t> Noise(size_t n, uint32_t seed) {
    std::mt19937 rng(seed);
    std::vector<uint8_t> v(n);
    for (auto& b : v) b = static_cast<uint8_t>(rng());
    return v;
}

std::vector<uint8_t> Compressible(size_t n) {
    std::vector<uint8_t> v(n);
    // The 13-character phrase repeats, raised by 0, 1 or 2 in turn for each stretch of 997 bytes:
    // from i = 997 each byte is one higher, and from i = 2991 the plain phrase is back. The data
    // packs well without being one simple period.
    for (size_t i = 0; i < n; ++i) v[i] = static_cast<uint8_t>("sprite frame "[i % 13] + (i / 997) % 3);
    return v;
}

// The reader is given the address of file, which is declared before pak and so is destroyed after
// it. A failed open is only recorded in opened, since many tests expect one.
struct OpenPak {
    explicit OpenPak(std::vector<uint8_t> bytes) : file(std::move(bytes)) { opened = pak.Open(&file); }
    // The entry's bytes, or nullopt when it is missing or does not read.
    std::optional<std::vector<uint8_t>> Read(const std::string& name) {
        PakEntry e;
        // A missing name and an unreadable entry both end as nullopt. Tests that must tell them
        // apart call Find themselves.
        if (!pak.Find(PakName(name), &e)) return std::nullopt;
        // The buffer has 8 bytes of room past the contents; the resize below drops them so that
        // the result compares equal to the original data.
        std::vector<uint8_t> out(e.realLength + 8, 0);
        if (!pak.ReadEntry(e, out.data())) return std::nullopt;
        out.resize(e.realLength);
        return out;
    }
    QPakBytesFile file;
    CQPak pak;
    bool opened = false;
};

// flags is what the writer is given. For versions 0x1xx the record read back can hold one more
// bit, the cipher mode taken from the extension.
struct Content {
    std::string name;
    std::vector<uint8_t> data;
    uint8_t flags;
};

// Six flag values times five payloads give 30 entries, data\f0.bin to data\f29.bin. The payloads
// include an empty one, one shorter than a cipher block, and 161 bytes, which is 20 blocks and one
// byte over.
std::vector<Content> MixedContents() {
    std::vector<Content> out;
    const std::vector<std::vector<uint8_t>> datas = {
        {}, Bytes("tiny"), Noise(161, 1), Noise(5000, 2), Compressible(200000),
    };
    int n = 0;
    for (uint8_t flags : {0, 1, 2, 3, 4, 5})
        for (const auto& d : datas) out.push_back({"data\\f" + std::to_string(n++) + ".bin", d, flags});
    return out;
}

TEST(QPak, Version200EntriesReadBackByteForByte) {
    // Both minor numbers read in the same way, and GetVersion must hand back the exact one rather
    // than a rounded 0x200.
    for (uint32_t version : {0x200u, 0x203u}) {
        QPakWriter w(version);
        const auto contents = MixedContents();
        for (const auto& c : contents) w.Add(c.name, c.data, c.flags);
        OpenPak p(w.Build());
        ASSERT_TRUE(p.opened);
        EXPECT_EQ(p.pak.GetVersion(), version);
        EXPECT_EQ(p.pak.GetCount(), contents.size());
        for (const auto& c : contents) {
            PakEntry e;
            ASSERT_TRUE(p.pak.Find(PakName(c.name), &e)) << c.name;
            EXPECT_EQ(e.flags, c.flags);
            EXPECT_EQ(e.realLength, c.data.size());
            EXPECT_EQ(p.Read(c.name), c.data) << c.name << " flags " << int(c.flags);
        }
    }
}

TEST(QPak, StoredEntryIsTheArchiveBytes) {
    QPakWriter w;
    const auto data = Noise(1000, 7);
    w.Add("data\\raw.bin", data, 0);
    const auto bytes = w.Build();
    OpenPak p(bytes);
    PakEntry e;
    ASSERT_TRUE(p.pak.Find(PakName("data\\raw.bin"), &e));
    EXPECT_EQ(e.compressedLength, e.realLength);
    // Entry offsets count from the end of the header, so the header size is added to reach the
    // place in the archive. With flags 0 the contents lie there unchanged.
    EXPECT_TRUE(std::equal(data.begin(), data.end(), bytes.begin() + kPakHeaderSize + e.offset));
    EXPECT_EQ(p.Read("data\\raw.bin"), data);
}

TEST(QPak, Version1xxEntriesTakeTheirCipherModeFromTheExtension) {
    for (uint32_t version : {0x100u, 0x101u, 0x102u, 0x103u}) {
        QPakWriter w(version);
        const std::vector<Content> contents = {
            {"data\\x.GAT", Noise(3000, 3), 0},
            {"data\\x.spr", Noise(3000, 4), 0},
            {"data\\y.act", Compressible(9000), 1},
            {"data\\y.spr", Compressible(9000), 1},
            {"data\\e.str", {}, 0},
            {"data\\long\\name\\with.gnd", Bytes("abc"), 1},
        };
        for (const auto& c : contents) w.Add(c.name, c.data, c.flags);
        OpenPak p(w.Build());
        ASSERT_TRUE(p.opened) << std::hex << version;
        for (const auto& c : contents) {
            PakEntry e;
            ASSERT_TRUE(p.pak.Find(PakName(c.name), &e)) << c.name;
            // The writer got no cipher bit, yet the record shows the one PakOldCipherFlag derives
            // from the name. The upper-case .GAT shows that the extension is matched without
            // regard to case.
            EXPECT_EQ(e.flags, c.flags | PakOldCipherFlag(c.name)) << c.name;
            EXPECT_EQ(p.Read(c.name), c.data) << c.name << " version " << std::hex << version;
        }
        PakEntry e;
        // The loop above has already asserted that this name is found, so the result is not tested
        // again.
        p.pak.Find(PakName("data\\x.gat"), &e);
        EXPECT_EQ(e.flags, PAK_ENCRYPT_HEADER);
        p.pak.Find(PakName("data\\x.spr"), &e);
        EXPECT_EQ(e.flags, PAK_ENCRYPT_WHOLE);
    }
}

TEST(QPak, NamesMatchWithoutRegardToAsciiCase) {
    QPakWriter w;
    w.Add("data\\sprite\\a.spr", "A");
    OpenPak p(w.Build());
    EXPECT_EQ(p.Read("Data\\Sprite\\A.SPR"), Bytes("A"));
    EXPECT_FALSE(p.Read("data\\sprite\\b.spr"));
    // 300 bytes is more than the 251 that fit, so nothing is found and there is no record to copy
    // out; the entry pointer may be null here.
    EXPECT_FALSE(p.pak.Find(PakName(std::string(300, 'a')), nullptr));
}

// Writes the low byte first: 0x300 becomes 00 03 00 00. There is no bounds check, so at + 4 must
// not pass the end of b.
void PatchU32(std::vector<uint8_t>& b, size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) b[at + i] = static_cast<uint8_t>(v >> (8 * i));
}

// The cases patch the table offset at byte 30, the count base at 34, the count field at 38 and the
// version at 42. The number of records is count field - base - 7, so a field of 6 with base 0
// would be negative, and 9 announces two records where one was written. The table offset
// 0xFFFFFFD2 is 46 below 4 GiB: adding 46, where the version field ends, would wrap to 0 in 32
// bits.
TEST(QPak, HeaderChecks) {
    QPakWriter w;
    w.Add("data\\a.txt", "a");
    const auto good = w.Build();
    struct Case {
        const char* what;
        std::function<void(std::vector<uint8_t>&)> damage;
        bool opens;
        uint32_t count;
    } cases[] = {
        {"as written", [](auto&) {}, true, 1},
        {"version 0x0300", [](auto& b) { PatchU32(b, 42, 0x300); }, false, 0},
        {"version 0x0000", [](auto& b) { PatchU32(b, 42, 0); }, false, 0},
        {"16th magic byte", [](auto& b) { b[15] = 'x'; }, false, 0},
        {"first magic byte", [](auto& b) { b[0] = 'v'; }, false, 0},
        {"count base 10, count field 17",
         [](auto& b) {
             // 17 - 10 - 7 = 0, so the archive opens as an empty one and a.txt is not found,
             // although its record is still in the table.
             PatchU32(b, 34, 10);
             PatchU32(b, 38, 17);
         },
         true, 0},
        {"count field below base + 7", [](auto& b) { PatchU32(b, 38, 6); }, false, 0},
        {"count larger than the records", [](auto& b) { PatchU32(b, 38, 9); }, false, 0},
        {"table offset past the end", [](auto& b) { PatchU32(b, 30, 0xFFFFFFF0u); }, false, 0},
        {"table offset wrapping past 4 GiB", [](auto& b) { PatchU32(b, 30, 0xFFFFFFD2u); }, false, 0},
        {"shorter than a header", [](auto& b) { b.resize(40); }, false, 0},
    };
    for (const Case& c : cases) {
        // Each case damages its own copy, so no change carries over into the next.
        auto bytes = good;
        c.damage(bytes);
        OpenPak p(bytes);
        EXPECT_EQ(p.opened, c.opens) << c.what;
        EXPECT_EQ(p.pak.GetCount(), c.count) << c.what;
        if (!c.opens) {
            EXPECT_EQ(p.pak.GetVersion(), 0u) << c.what;
        }
        EXPECT_EQ(p.Read("data\\a.txt").has_value(), c.opens && c.count == 1) << c.what;
    }
}

// A version 0x2xx archive put together by hand: body after the header, then the table.
std::vector<uint8_t> Assemble200(const std::vector<uint8_t>& body, const std::vector<uint8_t>& raw, uint32_t count) {
    // The table offset counts from the end of the header, so the body's size puts the table right
    // behind it. With a base of 0, count + 7 announces count records; count need not agree with
    // raw, which one of the tests uses.
    auto out = PakHeader(static_cast<uint32_t>(body.size()), 0, count + 7, 0x200);
    out.insert(out.end(), body.begin(), body.end());
    const auto table = PakTable200(raw);
    out.insert(out.end(), table.begin(), table.end());
    return out;
}

TEST(QPak, DamagedTablesFailToOpen) {
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
    };
    std::vector<Case> cases;
    {
        std::vector<uint8_t> raw;
        AppendPakRecord200(raw, "data\\a", 0, 0, 0, 0, 0);
        // The cut is made before the table is packed, so the zlib stream is sound and only the
        // record inside it is short.
        raw.resize(raw.size() - 1);
        cases.push_back({"record cut short", Assemble200({}, raw, 1)});
    }
    {
        std::vector<uint8_t> raw(Bytes("data\\no-terminator"));
        cases.push_back({"name with no terminator", Assemble200({}, raw, 1)});
    }
    {
        std::vector<uint8_t> raw;
        AppendPakRecord200(raw, "data\\a", 0, 0, 0, 0, 0);
        cases.push_back({"two records announced, one there", Assemble200({}, raw, 2)});
    }
    {
        std::vector<uint8_t> raw;
        // All numbers are zero as in the other records, so only the length of the name can cause
        // the refusal.
        AppendPakRecord200(raw, std::string(252, 'n'), 0, 0, 0, 0, 0);
        cases.push_back({"name of 252 bytes", Assemble200({}, raw, 1)});
    }
    {
        std::vector<uint8_t> raw;
        AppendPakRecord200(raw, "data\\a", 0, 0, 0, 0, 0);
        auto bytes = Assemble200({}, raw, 1);
        // The table begins with its packed length and its raw length, 4 bytes each, and the zlib
        // stream follows at +8. This flips every bit of the stream's fourth byte, just behind its
        // two header bytes and one byte of data.
        bytes[kPakHeaderSize + 8 + 3] ^= 0xFF;
        cases.push_back({"damaged zlib table", bytes});
    }
    {
        std::vector<uint8_t> raw;
        AppendPakRecord200(raw, "data\\a", 0, 0, 0, 0, 0);
        auto bytes = Assemble200({}, raw, 1);
        // The stream is left whole and gives 9 bytes more than the raw length now allows.
        PatchU32(bytes, kPakHeaderSize + 4, static_cast<uint32_t>(raw.size()) - 9);
        cases.push_back({"raw length below what the stream gives", bytes});
    }
    {
        std::vector<uint8_t> raw;
        AppendPakRecord200(raw, "data\\a", 0, 0, 0, 0, 0);
        auto bytes = Assemble200({}, raw, 1);
        PatchU32(bytes, kPakHeaderSize, 0xFFFFFF00u);
        cases.push_back({"packed length past the end", bytes});
    }
    {
        std::vector<uint8_t> raw;
        AppendPakRecord200(raw, "data\\a", 0, 0, 0, 0, 0);
        auto bytes = Assemble200({}, raw, 1);
        // Deflate expands by roughly a thousand to one at best, so a stream of this size cannot
        // come near 4 GiB.
        PatchU32(bytes, kPakHeaderSize + 4, 0xFFFFFFF0u);
        cases.push_back({"raw length no stream of this size can give", bytes});
    }
    for (const Case& c : cases) {
        OpenPak p(c.bytes);
        EXPECT_FALSE(p.opened) << c.what;
        EXPECT_EQ(p.pak.GetCount(), 0u) << c.what;
        // Several cases hold a sound record for data\a, so this also shows that a failed open
        // leaves no partly filled index behind.
        EXPECT_FALSE(p.pak.Find(PakName("data\\a"), nullptr)) << c.what;
    }

    std::vector<uint8_t> raw;
    // The counterpart of the 252-byte case: the same record with a name one byte shorter opens.
    AppendPakRecord200(raw, std::string(251, 'n'), 0, 0, 0, 0, 0);
    EXPECT_TRUE(OpenPak(Assemble200({}, raw, 1)).opened) << "a name of 251 bytes fits";
}

TEST(QPak, DamagedVersion1xxTablesFailToOpen) {
    // One record "a.txt" (version 0x100: n = 6): n at +0, name field at +4, A at +10,
    // B at +14, real at +18, flags at +22, offset at +23.
    QPakWriter w(0x100);
    w.Add("a.txt", "hello");
    const auto good = w.Build();
    tol::ByteReader r(good);
    r.seek(30);
    // The header stores the table offset at byte 30, relative to the header's end.
    const size_t table = r.u32() + kPakHeaderSize;
    // A holds compressed length + real length + kK1, and real is 5 for "hello", so 5 + kK1 - 1
    // means a compressed length of -1. B holds the aligned length + kK2, so kK2 - 1 means -1
    // there. The terminator patch hits the sixth byte of the name field, right after the five
    // letters of a.txt. Popping one byte shortens the record because the table ends the archive.
    // Among the 0x1xx versions, 0x104 and 0x1FF are refused, while 0x100 to 0x103 open.
    struct Case {
        const char* what;
        std::function<void(std::vector<uint8_t>&)> damage;
    } cases[] = {
        {"negative name length", [&](auto& b) { PatchU32(b, table, 0xFFFFFFFFu); }},
        {"zero name length", [&](auto& b) { PatchU32(b, table, 0); }},
        {"name length past the table", [&](auto& b) { PatchU32(b, table, 1000); }},
        {"name without terminator", [&](auto& b) { b[table + 4 + 5] = 0x11; }},
        {"compressed length would be negative", [&](auto& b) { PatchU32(b, table + 10, 5 + pak_constants::kK1 - 1); }},
        {"aligned length would be negative", [&](auto& b) { PatchU32(b, table + 14, pak_constants::kK2 - 1); }},
        {"record cut short", [&](auto& b) { b.pop_back(); }},
        {"version 0x104", [&](auto& b) { PatchU32(b, 42, 0x104); }},
        {"version 0x1FF", [&](auto& b) { PatchU32(b, 42, 0x1FF); }},
    };
    // If the undamaged archive did not open, the refusals below would prove nothing.
    ASSERT_TRUE(OpenPak(good).opened);
    for (const Case& c : cases) {
        auto bytes = good;
        c.damage(bytes);
        OpenPak p(bytes);
        EXPECT_FALSE(p.opened) << c.what;
        EXPECT_FALSE(p.Read("a.txt")) << c.what;
    }

    QPakWriter w1(0x101);
    w1.Add("a.txt", "hello");
    auto bytes = w1.Build();
    tol::ByteReader r1(bytes);
    r1.seek(30);
    // In version 0x100 a length of 6 was right for a.txt. In 0x101 the same length leaves no bytes
    // for the name itself.
    PatchU32(bytes, r1.u32() + kPakHeaderSize, 6);
    EXPECT_FALSE(OpenPak(bytes).opened) << "0x101 name field without name bytes";
}

TEST(QPak, DamagedEntriesFailToRead) {
    const auto plain = Noise(600, 9);
    // Packed under the name x but recorded as data\e below. That works because only the ciphers
    // take a key from the name, and this entry is compressed without one.
    const auto packed = EncodePakEntry("x", Compressible(4000), PAK_COMPRESSED);
    struct Case {
        const char* what;
        std::vector<uint8_t> body;
        uint32_t compressed, aligned, real;
        uint8_t flags;
        uint32_t offset;
        // CanRead judges from the record and the archive's size alone. A broken stream still
        // counts as readable there and is refused only by ReadEntry.
        bool readable;  // CanRead: lengths and place are consistent
    };
    auto broken = packed.stored;
    broken[broken.size() / 2] ^= 0x55;
    broken[broken.size() / 2 + 1] ^= 0xAA;
    // An offset of 100 with 600 bytes runs 100 past the 600-byte body. The offset 0xFFFFFFF0 plus
    // 600 would wrap to 584 in 32 bits and look like a valid end, so the sum must not be formed
    // that way.
    const Case cases[] = {
        {"intact stored entry", plain, 600, 600, 600, 0, 0, true},
        {"intact compressed entry", packed.stored, packed.compressedLength, packed.alignedLength, 4000, 1, 0, true},
        {"entry past the end", plain, 600, 600, 600, 0, 100, false},
        {"offset near 4 GiB", plain, 600, 600, 600, 0, 0xFFFFFFF0u, false},
        {"real longer than stored", plain, 600, 600, 601, 0, 0, false},
        {"compressed longer than aligned", plain, 600, 500, 500, 0, 0, false},
        {"real no stream can give", packed.stored, packed.compressedLength, packed.alignedLength, 0xFFFFFFFFu, 1, 0,
         false},
        {"damaged zlib stream", broken, packed.compressedLength, packed.alignedLength, 4000, 1, 0, true},
        {"real longer than the stream gives", packed.stored, packed.compressedLength, packed.alignedLength, 4001, 1, 0,
         true},
        {"real shorter than the stream gives", packed.stored, packed.compressedLength, packed.alignedLength, 3999, 1, 0,
         true},
        {"zlib stream cut short", packed.stored, packed.compressedLength - 10, packed.alignedLength - 10, 4000, 1, 0,
         true},
        {"enciphered entry with an unaligned length", plain, 600, 599, 599, 2, 0, true},
    };
    for (const Case& c : cases) {
        std::vector<uint8_t> raw;
        AppendPakRecord200(raw, "data\\e", c.compressed, c.aligned, c.real, c.flags, c.offset);
        OpenPak p(Assemble200(c.body, raw, 1));
        // Impossible lengths or places in a record do not stop the archive from opening; they
        // affect only that entry.
        ASSERT_TRUE(p.opened) << c.what;
        PakEntry e;
        ASSERT_TRUE(p.pak.Find(PakName("data\\e"), &e));
        EXPECT_EQ(p.pak.CanRead(e), c.readable) << c.what;
        // The rfind call tests for a leading "intact". The entry with flags 2 is also expected to
        // read, though its contents are not compared: the case asks only whether an unaligned
        // length is accepted.
        const bool intact = std::string(c.what).rfind("intact", 0) == 0 || c.flags == 2;
        // One case claims a real length of almost 4 GiB, so the buffer is capped at 1 MiB plus 8.
        // That case fails CanRead, and ReadEntry must refuse it before writing anything.
        std::vector<uint8_t> out(std::min<uint32_t>(c.real, 1u << 20) + 8);
        EXPECT_EQ(p.pak.ReadEntry(e, out.data()), c.readable && intact) << c.what;
    }
}

// The reader checks the zlib header and trailer itself; whatever the damage, it must
// accept a stream exactly when zlib's uncompress does (an enciphered entry's stream
// reaching into its zero padding, as it lies in the archive).
TEST(QPak, EntriesReadExactlyWhenUncompressTakesTheirStream) {
    struct Damage {
        std::string what;
        std::function<void(std::vector<uint8_t>&)> apply;
    };
    std::vector<Damage> damages = {{"none", [](auto&) {}}};
    // Bytes 0 and 1 are the zlib header and byte 2 begins the deflate data. The lambdas capture by
    // copy because they run after the loop variables are gone.
    for (size_t at : {0, 1, 2})
        for (uint8_t x : {0x01, 0x08, 0x20, 0x80, 0xFF})
            damages.push_back({"byte " + std::to_string(at) + " ^ " + std::to_string(x), [=](auto& s) { s[at] ^= x; }});
    // A zlib stream ends in a 4-byte Adler-32 checksum; each of its bytes is damaged in turn.
    for (size_t back = 1; back <= 4; ++back)
        damages.push_back({"trailer byte -" + std::to_string(back), [=](auto& s) { s[s.size() - back] ^= 0x10; }});
    // Cuts of 1 to 4 bytes remove only checksum bytes, while 5 and 6 reach into the deflate data.
    for (size_t cut = 1; cut <= 6; ++cut)
        damages.push_back({"cut by " + std::to_string(cut), [=](auto& s) { s.resize(s.size() - cut); }});
    // Headers with right check bits that zlib still refuses, and one it takes.
    auto header = [](uint8_t cmf, uint8_t flg) {
        // A zlib header read as a big-endian 16-bit number must divide by 31. For 0x8800 the
        // remainder is 3, so 28 goes into the low five bits and gives 0x881C. The outer % 31 turns
        // a needed 31 into 0, as for 0x7820, which already divides evenly and would otherwise get
        // wrong check bits.
        flg = static_cast<uint8_t>((flg & 0xE0) | (31 - ((cmf << 8) | (flg & 0xE0)) % 31) % 31);
        return [=](std::vector<uint8_t>& s) {
            s[0] = cmf;
            s[1] = flg;
        };
    };
    damages.push_back({"preset dictionary", header(0x78, 0x20)});
    damages.push_back({"window of 64 KiB", header(0x88, 0x00)});
    damages.push_back({"method 7", header(0x77, 0x00)});
    damages.push_back({"window of 512 bytes", header(0x08, 0x00)});
    damages.push_back({"stream extended by a byte", [](auto& s) { s.push_back(0x42); }});

    for (const size_t size : {10, 3000}) {
        const auto data = size < 100 ? Bytes("tiny entry") : Compressible(size);
        const auto good = EncodePakEntry("x", data, PAK_COMPRESSED).stored;
        // Compression alone, then compression with each of the two cipher modes.
        for (const uint8_t flags : {1, 3, 5})
            for (const Damage& d : damages) {
                auto stream = good;
                d.apply(stream);
                // Sealing comes after the damage, so deciphering gives back exactly the damaged
                // stream and the cipher adds no damage of its own.
                const auto sealed =
                    tol::tools::SealPakEntry("data\\e", stream, static_cast<uint32_t>(data.size()), flags);
                auto input = stream;
                // The reader sees an enciphered stream together with its zero padding, so
                // uncompress must see the same bytes. The padding can matter: if a byte cut from
                // the end was 0, it makes up for the loss.
                if (flags != 1) input.resize(sealed.alignedLength, 0);
                std::vector<uint8_t> expected(data.size() + 1);
                // got passes the allowed output size in and the produced size out. A stream that
                // gives more than data.size() fails in uncompress, and one that gives less fails
                // the comparison of got.
                uLongf got = data.size();
                const bool takes =
                    uncompress(expected.data(), &got, input.data(), input.size()) == Z_OK && got == data.size();

                std::vector<uint8_t> raw;
                AppendPakRecord200(raw, "data\\e", sealed.compressedLength, sealed.alignedLength, sealed.realLength,
                                   flags, 0);
                OpenPak p(Assemble200(sealed.stored, raw, 1));
                ASSERT_TRUE(p.opened);
                const auto read = p.Read("data\\e");
                const std::string label = d.what + ", flags " + std::to_string(flags) + ", " + std::to_string(size);
                EXPECT_EQ(read.has_value(), takes) << label;
                if (read && takes) {
                    EXPECT_TRUE(std::equal(read->begin(), read->end(), expected.begin())) << label;
                }
            }
    }
}

}  // namespace

namespace {

// A lookup key must be lower-cased and hashed exactly like the stored PakName, or lookups would
// miss records that are there. The names cover an empty one, bytes above 0x7F and the longest that
// fits.
TEST(PakLookupKey, MatchesTheOwningNameAndRefusesWhatNoArchiveHolds) {
    const std::vector<std::string> names = {"", "Data\\Sprite\\A.SPR", "\xC1\xB0.bmp", std::string(251, 'Q')};
    for (const std::string& name : names) {
        const PakLookupKey key(name);
        const PakName owned(name);
        EXPECT_TRUE(key.Fits()) << name;
        EXPECT_TRUE(PakNameView(key) == PakNameView(owned)) << name;
    }
    const PakLookupKey tooLong(std::string(252, 'a'));
    EXPECT_FALSE(tooLong.Fits());
    QPakWriter w;
    w.Add(std::string(251, 'a'), "x");
    OpenPak p(w.Build());
    EXPECT_TRUE(p.pak.FindEntry(PakLookupKey(std::string(251, 'A'))));
    // The archive holds 251 letters a, so a key of 252 would match if it were cut to the permitted
    // length instead of refused.
    EXPECT_FALSE(p.pak.FindEntry(tooLong));
}

TEST(QPak, FindEntryHandsBackTheIndexRecord) {
    QPakWriter w;
    for (int i = 0; i < 40; ++i) w.Add("data\\f" + std::to_string(i) + ".txt", std::string(i, 'f'), i % 2);
    OpenPak p(w.Build());
    ASSERT_TRUE(p.opened);
    const auto& index = p.pak.GetIndex();
    ASSERT_EQ(index.size(), 40u);
    // Sorted by PakName's own operator<, not necessarily by the text of the names.
    EXPECT_TRUE(std::is_sorted(index.begin(), index.end(),
                               [](const PakEntry& a, const PakEntry& b) { return a.name < b.name; }));
    for (const PakEntry& e : index) {
        const PakEntry* found = p.pak.FindEntry(e.name);
        ASSERT_NE(found, nullptr);
        // The addresses are compared: FindEntry gives a pointer into the index and not a copy, so
        // it is valid no longer than the index.
        EXPECT_EQ(found, &e);
    }
    const PakEntry* e = p.pak.FindEntry(PakLookupKey("DATA\\F7.TXT"));
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->name.name, "data\\f7.txt");
    // Entry i was written with i letters, so f7.txt has 7 bytes. The last one is f39.txt, which
    // makes f40.txt the first name that is absent.
    EXPECT_EQ(e->realLength, 7u);
    EXPECT_EQ(p.pak.FindEntry(PakLookupKey("data\\f40.txt")), nullptr);
}

// Names that differ only in case are one name, and the record that comes first in the table wins.
// The other entry sits between the two, so they are not neighbours before the index is sorted and
// the order of equal names must survive that sort.
TEST(QPak, ARepeatedNameFindsItsFirstRecord) {
    for (uint32_t version : {0x100u, 0x200u}) {
        QPakWriter w(version);
        w.Add("data\\same.txt", "first", 1);
        w.Add("data\\other.txt", "other", 1);
        w.Add("DATA\\SAME.TXT", "second", 1);
        OpenPak p(w.Build());
        ASSERT_TRUE(p.opened);
        EXPECT_EQ(p.Read("data\\same.txt"), Bytes("first")) << std::hex << version;
    }
}

TEST(QPak, EntryImagesHoldTheEntryAndZeroPadding) {
    QPakWriter w;
    const auto contents = MixedContents();
    for (const auto& c : contents) w.Add(c.name, c.data, c.flags);
    OpenPak p(w.Build());
    ASSERT_TRUE(p.opened);
    for (const auto& c : contents) {
        const PakEntry* e = p.pak.FindEntry(PakLookupKey(c.name));
        ASSERT_NE(e, nullptr);
        // Starts from a value no entry has, so a size that was never set is noticed, for empty
        // entries too.
        uint32_t size = 12345;
        FileImage image = p.pak.ReadEntryImage(*e, &size);
        // An empty entry must also give a non-null image, with size 0 and its padding; null is
        // kept for failure.
        ASSERT_TRUE(image) << c.name;
        ASSERT_EQ(size, c.data.size());
        EXPECT_TRUE(std::equal(c.data.begin(), c.data.end(), image.get())) << c.name << " flags " << int(c.flags);
        for (uint32_t k = 0; k < kFileImagePadding; ++k) EXPECT_EQ(image[size + k], 0) << c.name;
    }

    // A stream that does not inflate leaves the size alone.
    const auto packed = EncodePakEntry("x", Compressible(4000), PAK_COMPRESSED);
    auto broken = packed.stored;
    broken[broken.size() / 2] ^= 0x55;
    std::vector<uint8_t> raw;
    AppendPakRecord200(raw, "data\\e", packed.compressedLength, packed.alignedLength, 4000, PAK_COMPRESSED, 0);
    OpenPak damaged(Assemble200(broken, raw, 1));
    const PakEntry* e = damaged.pak.FindEntry(PakLookupKey("data\\e"));
    ASSERT_NE(e, nullptr);
    // 7 is a marker: it must still be there after the failed read.
    uint32_t size = 7;
    EXPECT_FALSE(damaged.pak.ReadEntryImage(*e, &size));
    EXPECT_EQ(size, 7u);
}

}  // namespace
