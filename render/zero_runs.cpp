/*
 * Each call decodes one run, so the bytes 5 0 3 0 0 come out as one 5, three zero pixels and one
 * more zero pixel.
 */
#include "render/zero_runs.h"

bool ZeroRunReader::Next(uint8_t& index, uint32_t& count) {
    if (m_pos >= m_length) return false;
    // Bytes that remain after the last pixel count as an overrun.
    if (m_left == 0) {
        m_overran = true;
        return false;
    }
    index = m_coded[m_pos++];
    count = 1;
    if (index == 0) {
        if (m_pos >= m_length) {
            m_overran = true;
            return false;
        }
        // A count of 0 stands for one pixel.
        count = m_coded[m_pos++];
        if (count == 0) count = 1;
        if (count > m_left) {
            m_overran = true;
            count = static_cast<uint32_t>(m_left);
        }
    }
    m_left -= count;
    return true;
}
