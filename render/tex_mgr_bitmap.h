// What the texture manager reads of a bitmap resource.
#pragma once

#include <cstdint>

class CRes;

struct TexMgrBitmap {
    CRes* res = nullptr;  // handed back to the resource manager once the texture is made
    int width = 0;
    int height = 0;
    const uint32_t* pixels = nullptr;  // 0xAARRGGBB, top row first
    bool hasAlpha = false;
};

// The bitmap resource of that name from the resource manager; false when there is
// none (or it holds no pixels).
bool FetchTexMgrBitmap(const char* name, TexMgrBitmap& out);
