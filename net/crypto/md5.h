// MD5 digest (RFC 1321), a value type made on the caller's stack for one digest:
// Init, any number of Update calls, one Final.
#pragma once

#include <cstdint>

class CMD5 {
public:
    void Init();
    // A length of 0 or less does nothing.
    void Update(const void* data, int32_t length);
    // Writes the 16-byte digest; the object is not reset.
    void Final(uint8_t* digest);
    // One compression of a 64-byte block into the state.
    void Transform(const uint8_t* block);

private:
    uint32_t m_count[2] = {0, 0};  // bits so far, low word first
    uint32_t m_state[4] = {0, 0, 0, 0};
    uint8_t m_buffer[64] = {};
};
