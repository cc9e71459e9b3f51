// A byte queue over a growable buffer: bytes are appended behind the written ones
// and read from the front; the buffer compacts in place and grows only when the
// unread bytes and the new ones do not fit together.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

class CPacketQueue {
public:
    CPacketQueue() = default;
    explicit CPacketQueue(size_t capacity) { Init(capacity); }

    // Empties the queue and sizes the buffer to exactly capacity bytes.
    void Init(size_t capacity);

    size_t GetSize() const { return static_cast<size_t>(m_writePos - m_readPos); }
    size_t GetCapacity() const { return m_buffer.size(); }

    // Each fails and changes nothing when fewer than n bytes are unread.
    bool Read(size_t n, void* dst);
    bool Peek(size_t n, void* dst) const;
    bool Skip(size_t n) {
        if (n > GetSize()) return false;
        m_readPos += static_cast<int32_t>(n);
        return true;
    }

    // Always succeeds (or throws std::bad_alloc / std::length_error).
    void Append(size_t n, const void* src);

    // The unread bytes, GetSize() of them.
    const uint8_t* GetReadPtr() const { return m_data + m_readPos; }

private:
    uint8_t* m_data = nullptr;
    int32_t m_readPos = 0;
    int32_t m_writePos = 0;
    std::vector<uint8_t> m_buffer;
};
