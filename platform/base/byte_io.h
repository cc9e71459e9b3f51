// Bounds-checked little-endian reading and writing of binary records.
// Every file, archive and packet record is read through ByteReader: a read past the
// end fails (returns false / leaves ok() false) instead of touching memory beyond it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

namespace tol {

// Walks a borrowed run of bytes with a position that moves only when a read succeeds. Each read
// tests its length against remaining() first; a refusal goes through fail(), which clears m_ok.
// Nothing sets m_ok again, so a caller can make a run of value-returning reads and test ok() once
// after the last. The bytes are not copied and must outlive the reader.
class ByteReader {
public:
    ByteReader() = default;
    // A null pointer gets size 0 whatever size was passed, so any read of one byte or more fails.
    ByteReader(const void* data, size_t size) : m_data(static_cast<const uint8_t*>(data)), m_size(data ? size : 0) {}
    explicit ByteReader(std::string_view bytes) : ByteReader(bytes.data(), bytes.size()) {}
    explicit ByteReader(const std::vector<uint8_t>& bytes) : ByteReader(bytes.data(), bytes.size()) {}

    size_t size() const { return m_size; }
    size_t pos() const { return m_pos; }
    size_t remaining() const { return m_pos <= m_size ? m_size - m_pos : 0; }
    bool ok() const { return m_ok; }
    const uint8_t* data() const { return m_data; }
    // At the end of the data this points one past the last byte; test has(n) before reading
    // through it.
    const uint8_t* cursor() const { return m_data + m_pos; }

    // Seeking to exactly m_size is allowed and leaves nothing to read. A refused seek keeps the
    // old position.
    bool seek(size_t pos) {
        if (pos > m_size) return fail();
        m_pos = pos;
        return true;
    }
    bool skip(size_t n) {
        // Comparing n with what is left, not m_pos + n with the size, keeps a huge n from wrapping
        // round and passing.
        if (n > remaining()) return fail();
        m_pos += n;
        return true;
    }
    // Only asks: a false answer leaves ok() as it was.
    bool has(size_t n) const { return n <= remaining(); }

    bool bytes(void* out, size_t n) {
        if (n > remaining()) return fail();
        // An empty reader may hold a null pointer, which memcpy must not be given even for zero
        // bytes.
        if (n) std::memcpy(out, m_data + m_pos, n);
        m_pos += n;
        return true;
    }
    // A view of the next n bytes, advancing past them; empty on failure.
    bool view(size_t n, const uint8_t*& out) {
        // A refused read leaves out untouched, so check the result before using it. On success out
        // points into the reader's own bytes.
        if (n > remaining()) return fail();
        out = m_data + m_pos;
        m_pos += n;
        return true;
    }

    bool u8(uint8_t& v) { return readLE(v); }
    bool i8(int8_t& v) { return readLE(v); }
    bool u16(uint16_t& v) { return readLE(v); }
    bool i16(int16_t& v) { return readLE(v); }
    bool u32(uint32_t& v) { return readLE(v); }
    bool i32(int32_t& v) { return readLE(v); }
    bool u64(uint64_t& v) { return readLE(v); }
    bool f32(float& v) {
        uint32_t bits;
        if (!u32(bits)) return false;
        std::memcpy(&v, &bits, 4);
        return true;
    }

    // Value-returning forms: 0 on failure, with ok() turned false.
    uint8_t u8() {
        // readLE leaves v alone when it fails, so this zero is what the caller then gets.
        uint8_t v = 0;
        u8(v);
        return v;
    }
    int8_t i8() {
        int8_t v = 0;
        i8(v);
        return v;
    }
    uint16_t u16() {
        uint16_t v = 0;
        u16(v);
        return v;
    }
    int16_t i16() {
        int16_t v = 0;
        i16(v);
        return v;
    }
    uint32_t u32() {
        uint32_t v = 0;
        u32(v);
        return v;
    }
    int32_t i32() {
        int32_t v = 0;
        i32(v);
        return v;
    }
    float f32() {
        float v = 0;
        f32(v);
        return v;
    }

    // A fixed-size text field: the bytes up to the first NUL inside the field.
    bool fixedString(size_t fieldSize, std::string& out) {
        if (fieldSize > remaining()) return fail();
        const char* p = reinterpret_cast<const char*>(m_data + m_pos);
        size_t len = 0;
        while (len < fieldSize && p[len] != '\0') ++len;
        out.assign(p, len);
        // The whole field is consumed, however short the text: "ab" in an 8-byte field gives
        // length 2 but advances 8.
        m_pos += fieldSize;
        return true;
    }
    std::string fixedString(size_t fieldSize) {
        std::string s;
        fixedString(fieldSize, s);
        return s;
    }
    // A NUL-terminated text; fails when no terminator lies before the end.
    bool cString(std::string& out) {
        const uint8_t* start = m_data + m_pos;
        const void* nul = remaining() ? std::memchr(start, 0, remaining()) : nullptr;
        if (!nul) return fail();
        size_t len = static_cast<const uint8_t*>(nul) - start;
        out.assign(reinterpret_cast<const char*>(start), len);
        // The extra one steps over the terminator: "abc" advances the position by 4.
        m_pos += len + 1;
        return true;
    }

private:
    template <typename T>
    bool readLE(T& v) {
        if (sizeof(T) > remaining()) return fail();
        std::make_unsigned_t<T> u = 0;
        // Bytes 34 12 (hex) give 0x34 | 0x12 << 8 = 0x1234. Building the value bytewise works at
        // any alignment and on any host byte order.
        for (size_t i = 0; i < sizeof(T); ++i) u |= static_cast<std::make_unsigned_t<T>>(m_data[m_pos + i]) << (8 * i);
        v = static_cast<T>(u);
        m_pos += sizeof(T);
        return true;
    }
    bool fail() {
        m_ok = false;
        return false;
    }

    const uint8_t* m_data = nullptr;
    size_t m_size = 0;
    size_t m_pos = 0;
    bool m_ok = true;
};

// Appends values to a growing buffer it owns, low byte first, as ByteReader expects them.
// Appending calls return the writer so that they chain; a length not yet known can be written as a
// placeholder and patched later.
class ByteWriter {
public:
    ByteWriter() = default;

    const std::vector<uint8_t>& data() const { return m_buf; }
    std::vector<uint8_t>& data() { return m_buf; }
    size_t size() const { return m_buf.size(); }
    std::string str() const { return std::string(m_buf.begin(), m_buf.end()); }

    ByteWriter& bytes(const void* p, size_t n) {
        const uint8_t* b = static_cast<const uint8_t*>(p);
        // The source must not lie in this writer's own buffer, which the insert may move.
        m_buf.insert(m_buf.end(), b, b + n);
        return *this;
    }
    ByteWriter& bytes(std::string_view s) { return bytes(s.data(), s.size()); }
    ByteWriter& zeros(size_t n) {
        m_buf.insert(m_buf.end(), n, 0);
        return *this;
    }
    ByteWriter& u8(uint8_t v) { return writeLE(v); }
    ByteWriter& i8(int8_t v) { return writeLE(v); }
    ByteWriter& u16(uint16_t v) { return writeLE(v); }
    ByteWriter& i16(int16_t v) { return writeLE(v); }
    ByteWriter& u32(uint32_t v) { return writeLE(v); }
    ByteWriter& i32(int32_t v) { return writeLE(v); }
    ByteWriter& u64(uint64_t v) { return writeLE(v); }
    ByteWriter& f32(float v) {
        uint32_t bits;
        std::memcpy(&bits, &v, 4);
        return u32(bits);
    }
    // A text in a fixed-size field, cut to fieldSize - 1 bytes and NUL-padded.
    ByteWriter& fixedString(std::string_view s, size_t fieldSize) {
        // Without this, fieldSize - 1 would wrap to the largest size_t.
        if (fieldSize == 0) return *this;
        // At least one NUL always follows: in a 4-byte field "abcdef" becomes "abc" and one zero,
        // "a" becomes "a" and three.
        size_t n = s.size() < fieldSize - 1 ? s.size() : fieldSize - 1;
        bytes(s.data(), n);
        return zeros(fieldSize - n);
    }
    ByteWriter& cString(std::string_view s) {
        bytes(s);
        return u8(0);
    }
    // Overwrites a little-endian value at an earlier offset (for length fields).
    void patchU16(size_t at, uint16_t v) {
        // Patching never grows the buffer; at() throws std::out_of_range for an offset outside it.
        m_buf.at(at) = v & 0xFF;
        m_buf.at(at + 1) = v >> 8;
    }
    void patchU32(size_t at, uint32_t v) {
        for (int i = 0; i < 4; ++i) m_buf.at(at + i) = (v >> (8 * i)) & 0xFF;
    }

private:
    template <typename T>
    ByteWriter& writeLE(T v) {
        // Going through the unsigned type keeps the bit pattern: an int16_t of -2 is 0xFFFE and is
        // written as FE FF.
        auto u = static_cast<std::make_unsigned_t<T>>(v);
        for (size_t i = 0; i < sizeof(T); ++i) m_buf.push_back(static_cast<uint8_t>(u >> (8 * i)));
        return *this;
    }

    std::vector<uint8_t> m_buf;
};

}  // namespace tol
