/*
 * Holds bytes in one contiguous vector, the unread ones lying between m_readPos and m_writePos.
 * Taking bytes out only advances the read position, so the space in front is reclaimed later, when
 * Append finds no room behind the write position. Append can move or reallocate the bytes, which
 * ends the life of a pointer from GetReadPtr.
 */
#include "net/packet_queue.h"

#include <cstring>
#include <limits>
#include <stdexcept>

void CPacketQueue::Init(size_t capacity) {
    if (capacity > static_cast<size_t>(std::numeric_limits<int32_t>::max()))
        throw std::length_error("CPacketQueue capacity");
    m_readPos = 0;
    m_writePos = 0;
    m_buffer.resize(capacity);  // new bytes are zero
    m_buffer.shrink_to_fit();
    m_data = m_buffer.data();
}

bool CPacketQueue::Read(size_t n, void* dst) {
    if (!Peek(n, dst)) return false;
    m_readPos += static_cast<int32_t>(n);
    return true;
}

bool CPacketQueue::Peek(size_t n, void* dst) const {
    if (n > GetSize()) return false;
    if (n) std::memcpy(dst, m_data + m_readPos, n);
    return true;
}

void CPacketQueue::Append(size_t n, const void* src) {
    if (n == 0) return;
    const size_t capacity = m_buffer.size();
    const size_t unread = GetSize();
    constexpr size_t kMax = static_cast<size_t>(std::numeric_limits<int32_t>::max());
    if (n > kMax - unread) throw std::length_error("CPacketQueue append");
    if (static_cast<size_t>(m_writePos) + n > capacity) {
        if (unread + n > capacity) {
            size_t grown = capacity ? capacity : 1;
            while (grown < unread + n) grown = grown > kMax / 2 ? kMax : grown * 2;
            m_buffer.resize(grown);  // new bytes are zero
            m_data = m_buffer.data();
        }
        // With capacity 8, positions 5 and 7 and 3 new bytes, 7 + 3 passes the end but 2 + 3 fits:
        // the 2 unread bytes move to the front.
        std::memmove(m_data, m_data + m_readPos, unread);
        m_writePos -= m_readPos;
        m_readPos = 0;
    }
    std::memcpy(m_data + m_writePos, src, n);
    m_writePos += static_cast<int32_t>(n);
}
