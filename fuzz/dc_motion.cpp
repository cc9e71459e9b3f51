// Zero-run coded sprite images drawn as motion clips into a drawing context: the
// decoder must stay inside the coded bytes, the image and the picture.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "render/dc.h"

namespace {

struct OneImage : DCSpriteImages {
    DCSprImage image;
    bool GetPaletteImage(int index, DCSprImage& out) const override {
        if (index != 0) return false;
        out = image;
        return true;
    }
};

struct Clips : DCMotionClips {
    DCClip clip[2];
    int GetClipCount() const override { return 2; }
    DCClip GetClip(int index) const override { return clip[index]; }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 6) return 0;
    OneImage sprite;
    sprite.image.width = data[0] % 64;
    sprite.image.height = data[1] % 64;
    const int x = static_cast<int8_t>(data[2]);
    const int y = static_cast<int8_t>(data[3]);
    Clips motion;
    motion.clip[0] = {0, data[4] & 1, 0};
    motion.clip[1] = {0, (data[4] >> 1) & 1, 0};
    // Exactly the coded bytes, so a read past them shows.
    std::vector<uint8_t> coded(data + 5, data + size);
    sprite.image.coded = coded.data();
    sprite.image.codedLength = coded.size();
    std::vector<uint32_t> palette(256, 0x8000);
    CDCBitmap dc(17 + data[4] % 16, 9 + data[4] % 8);
    dc.DrawActMotion(x, y, &sprite, &motion, palette.data());
    return 0;
}
