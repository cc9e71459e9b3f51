// A guild emblem: a 24 x 24 bitmap kept zlib-compressed in a ".ebm" file. The image is
// always usable: a file that does not decode gives a blank white emblem.
#pragma once

#include "resource/bitmap_res.h"
#include "resource/res.h"

#include <cstdint>
#include <memory>

class CEmblemRes : public CRes {
public:
    // Both the file and what it uncompresses to must stay below this.
    static constexpr uint32_t kBufferSize = 8192;
    static constexpr int kEmblemSize = 24;

    CEmblemRes();
    ~CEmblemRes() override;

    std::unique_ptr<CRes> Clone() const override;
    // False only when the file does not open.
    bool Load(const char* path) override;
    void Reset() override;
    // A missing emblem is not reported.
    void OnLoadError(const char* name) override;

    // Decodes a whole .ebm file image into the bitmap, the blank emblem when it does not.
    void LoadFromFileImage(const uint8_t* data, uint32_t size);

    const CBitmapRes& GetBitmap() const { return m_bitmap; }
    CBitmapRes& GetBitmap() { return m_bitmap; }

private:
    CBitmapRes m_bitmap;
};
