/*
 * Inflates an emblem file into a stack buffer and hands the result to the bitmap loader as a BMP;
 * failure at either step gives the blank emblem, so Load succeeds whenever the file opens.
 */
#include "resource/emblem_res.h"

#include "app/file/file.h"

#include <zlib.h>

#include <algorithm>
#include <array>

CEmblemRes::CEmblemRes() = default;

CEmblemRes::~CEmblemRes() = default;

std::unique_ptr<CRes> CEmblemRes::Clone() const { return std::make_unique<CEmblemRes>(); }

bool CEmblemRes::Load(const char* path) {
    CFile file;
    if (!path || !file.Open(path, 0)) return false;
    LoadFromFileImage(file.GetBuf(), file.GetLength());
    file.Close();
    return true;
}

void CEmblemRes::LoadFromFileImage(const uint8_t* data, uint32_t size) {
    std::array<uint8_t, kBufferSize> out;
    // Goes in as the buffer's capacity and comes back as the inflated length.
    uLongf outLength = kBufferSize;
    // A file larger than the input buffer is refused before it is read.
    const bool inflated = data && size <= kBufferSize && uncompress(out.data(), &outLength, data, size) == Z_OK &&
                          outLength < kBufferSize;
    // The name matters only for its extension, and the last argument refuses any size but 24 x 24.
    if (!inflated || !m_bitmap.LoadFromMemory("_emblem.bmp", out.data(), static_cast<uint32_t>(outLength), true)) {
        m_bitmap.CreateBlank(kEmblemSize, kEmblemSize);
        return;
    }
    m_bitmap.m_width = std::min(m_bitmap.m_width, kEmblemSize);
    m_bitmap.m_height = std::min(m_bitmap.m_height, kEmblemSize);
}

void CEmblemRes::Reset() { m_bitmap.Reset(); }

void CEmblemRes::OnLoadError(const char*) {}
