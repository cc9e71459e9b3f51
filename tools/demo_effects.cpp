#include "tools/demo_effects.h"

#include <cmath>
#include <string>
#include <vector>

#include "actor/tol_effect.h"
#include "tools/bitmap_writer.h"
#include "tools/format_writer.h"
#include "tools/qpak_writer.h"

namespace tol::tools {
namespace {

constexpr const char* kEffectFolder = "data\\texture\\effect\\";
constexpr const char* kSparkTexture = "demo_spark.bmp";
constexpr const char* kRingTexture = "demo_ring.bmp";

// Light on black, which the effect layers add to the scene: a soft spark, or a ring.
ArgbImage Light(int size, bool ring) {
    ArgbImage image{size, size, std::vector<uint32_t>(static_cast<size_t>(size) * size, 0xFF000000u)};
    const float r = static_cast<float>(size) / 2;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const float dx = static_cast<float>(x) + 0.5f - r, dy = static_cast<float>(y) + 0.5f - r;
            const float d = std::sqrt(dx * dx + dy * dy) / r;
            const float v = ring ? 1 - std::abs(d - 0.8f) * 6 : 1 - d * d;
            if (v <= 0) continue;
            const auto c = static_cast<uint32_t>(255 * v);
            image.pixels[static_cast<size_t>(y) * size + x] = 0xFF000000u | c << 16 | c << 8 | c;
        }
    return image;
}

struct Colour {
    float red, green, blue;
};

// A square of half size `half` at (dx, dy) from the effect's anchor, opaque enough to see.
StrKeyFrame Base(int frame, float dx, float dy, float half, Colour c) {
    StrKeyFrame k;
    k.frame = frame;
    k.pos[0] = 320 + dx, k.pos[1] = 240 + dy;
    k.uv[2] = 1, k.uv[3] = 1;
    const float corners[8] = {-half, half, half, -half, -half, -half, half, half};
    for (int i = 0; i < 8; ++i) k.xy[i] = corners[i];
    k.color[0] = c.red, k.color[1] = c.green, k.color[2] = c.blue, k.color[3] = 230;
    k.srcalpha = 5, k.destalpha = 2;  // source alpha over one: light adds up
    return k;
}

// A delta key: each frame the square grows by `grow`, moves by (mx, my), turns and fades.
StrKeyFrame Morph(int frame, float grow, float mx, float my, float fade) {
    StrKeyFrame k;
    k.frame = frame;
    k.type = 1;
    const float step[8] = {-grow, grow, grow, -grow, -grow, -grow, grow, grow};
    for (int i = 0; i < 8; ++i) k.xy[i] = step[i];
    k.pos[0] = mx, k.pos[1] = my;
    k.angle = 6;
    k.color[3] = -fade;
    return k;
}

StrFileLayer Layer(const char* texture, std::vector<StrKeyFrame> keys) {
    StrFileLayer l;
    l.textures = {texture};
    l.keys = std::move(keys);
    return l;
}

// A ring that widens and fades at the anchor, and sparks that fly out of it, `frames`
// long; layer 0 is stepped but never drawn.
std::vector<uint8_t> Burst(Colour c, int frames, int sparks) {
    StrFile str;
    str.maxKey = frames;
    str.layers.push_back(Layer(kRingTexture, {Base(0, 0, 0, 8, c)}));
    StrKeyFrame last = Base(frames, 0, 0, 8, c);
    last.color[3] = 0;
    str.layers.push_back(Layer(kRingTexture, {Base(0, 0, 0, 12, c), Morph(0, 2.5f, 0, 0, 230.0f / frames), last}));
    for (int i = 0; i < sparks; ++i) {
        const float a = 6.2831853f * static_cast<float>(i) / static_cast<float>(sparks);
        const int start = 2 * (i % 3);
        StrKeyFrame end = Base(frames, 0, 0, 6, c);
        end.color[3] = 0;
        str.layers.push_back(Layer(
            kSparkTexture,
            {Base(start, 0, 0, 10, Colour{255, 255, 255}),
             Morph(start, -0.1f, 3 * std::cos(a), 3 * std::sin(a), 230.0f / static_cast<float>(frames - start)), end}));
    }
    return WriteStr(str);
}

}  // namespace

std::vector<uint8_t> DemoBurstStr(uint32_t rgb, int frames, int sparks) {
    return Burst(
        {static_cast<float>(rgb >> 16 & 0xFF), static_cast<float>(rgb >> 8 & 0xFF), static_cast<float>(rgb & 0xFF)},
        frames, sparks);
}

void AddDemoEffectFiles(QPakWriter& pak, uint8_t flags) {
    const std::string folder = kEffectFolder;
    pak.Add(folder + kSparkTexture, WriteBmp24(Light(32, false)), flags);
    pak.Add(folder + kRingTexture, WriteBmp24(Light(64, true)), flags);
    // The skill's hit on its target (a spear's gold), the arrow shot of the viewer's
    // pictures (green), and the monsters' wind hits, in each of their variants.
    pak.Add(folder + StrFileOfEffect(kDemoSkillEffect, false), Burst({255, 210, 90}, 40, 8), flags);
    // The spear's burst by the player as the skill is used.
    pak.Add(folder + "brandish2.str", Burst({255, 210, 90}, 40, 8), flags);
    pak.Add(folder + StrFileOfEffect(kDemoStrOnlyEffect, false), Burst({120, 255, 140}, 40, 6), flags);
    for (int variant = 1; variant <= 3; ++variant)
        pak.Add(folder + "WindHit" + std::to_string(variant) + ".str", Burst({170, 220, 255}, 24, 3 + variant), flags);
    AddDemoWaterEffectTextures(pak, flags);
    AddDemoFamilyEffectFiles(pak, flags);
    AddDemoPrimEffectFiles(pak, flags);
    AddDemoEffectStandIns(pak, flags);
}

}  // namespace tol::tools
