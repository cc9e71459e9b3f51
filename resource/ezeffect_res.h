// Effect animations (.str, folder "texture\effect\"): up to 60 layers, each a textured
// quad whose position, corners, texture rectangle, image, rotation, colour and
// blending come from key frames. The effect objects step and draw them.
#pragma once

#include "resource/res.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

class CTexture;

// One key of a layer, 124 bytes in the file. From pos on it is the state a layer
// keeps while it plays.
struct StrKeyFrame {
    int32_t frame = 0;
    int32_t type = 0;       // 0 base key (sets the state), otherwise a delta key
    float pos[2] = {};      // quad position on a 640 x 480 screen
    float uv[4] = {};       // u, v, u size, v size
    float uv2[4] = {};      // not read by the client
    float xy[8] = {};       // x offsets of the four corners, then their y offsets
    float aniframe = 0;     // image number
    int32_t anitype = 0;    // image animation mode, 0 to 5
    float anidelta = 0;     // image animation step
    float angle = 0;        // 1024 units per full turn
    float color[4] = {};    // red, green, blue, alpha, 0-255
    int32_t srcalpha = 0;   // source blend factor
    int32_t destalpha = 0;  // destination blend factor
    int32_t mtpreset = 0;   // multi-texture preset
};

struct StrLayer {
    static constexpr int kMaxTextures = 110;

    // The file's name of texture slot i: "1.bmp" past the layer's own names.
    const char* GetTexName(int i) const;

    int32_t texCnt = 0;  // a negative count in the file reads as 0
    int32_t reserved = 0;
    std::vector<CTexture*> textures;    // texCnt slots, null until first asked for
    std::vector<std::string> texNames;  // texCnt names
    int32_t aniKeyNum = 0;              // a negative count in the file reads as 0
    std::vector<StrKeyFrame> aniKeys;
};

struct StrAnimation {
    static constexpr int kMaxLayers = 60;

    int32_t maxKey = 0;  // the value at file offset 12
    int32_t fps = 0;     // the value at file offset 8
    int32_t layerCount = 0;
    int32_t reserved = 0;
    std::array<StrLayer, kMaxLayers> layers;
};

class CEZeffectRes : public CRes {
public:
    static constexpr int32_t kVersion = 148;
    static constexpr size_t kHeaderSize = 36;
    static constexpr size_t kTexNameSize = 128;
    static constexpr size_t kKeyFrameSize = 124;

    CEZeffectRes() = default;
    // Unlocks every texture it fetched.
    ~CEZeffectRes() override;

    std::unique_ptr<CRes> Clone() const override { return std::make_unique<CEZeffectRes>(); }
    bool Load(const char* path) override;
    // The file image as Load reads it. A wrong version shows its box; a file that does
    // not fit the clip or ends before its counts say is refused silently (the resource
    // manager reports it). Either way the clip is left empty.
    bool Read(const uint8_t* data, size_t size);
    // Zeroes the clip; textures it fetched are unlocked.
    void Reset() override;

    // The texture manager's name of a layer image: "effect\" + the slot's name, with
    // ".bmp" when it has no '.'; empty for an image the layer does not have.
    std::string GetTextureName(int layer, int image) const;
    // The default texture for an image the layer does not have; else the slot's
    // texture, fetched and locked on first use.
    CTexture* GetTexture(int layer, int image);

    StrAnimation m_aniClip;

private:
    void UnlockTextures();
};
