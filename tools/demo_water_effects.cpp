// The textures and the sound of the wave wall, double ring, flat square, counter layer,
// water wall, spark orb and orbit launcher effects, drawn by this project: glows for the
// bubbles, fire, dust, sparks and symbols, blue bands for the water.
#include <cstdio>
#include <string>

#include "tools/bitmap_writer.h"
#include "tools/demo_effects.h"
#include "tools/demo_folder.h"
#include "tools/qpak_writer.h"
#include "tools/wave_writer.h"

namespace tol::tools {
namespace {

constexpr const char* kFolder = "data\\texture\\effect\\";

std::string Numbered(const char* pattern, int n) {
    char name[64];
    std::snprintf(name, sizeof name, pattern, n);
    return name;
}

}  // namespace

void AddDemoWaterEffectTextures(QPakWriter& pak, uint8_t flags) {
    const auto glowTga = WriteTga(GlowDisc(32), 2, 32);
    const auto glowBmp = WriteBmp24(GlowDisc(32));
    const auto water = WriteTga(WallBand(32, 32, 0x3070FF), 2, 32);
    struct Run {
        const char* pattern;
        int first, last;
        const std::vector<uint8_t>* bytes;
    };
    const Run runs[] = {
        {"W_bubble%02d.tga", 1, 27, &glowTga},
        {"YBfire_%02d.bmp", 1, 4, &glowBmp},
        {"W_C_water_%02d.tga", 0, 29, &water},
        {"W_B_water_%02d.tga", 0, 29, &water},
        {"W_A_water_%02d.tga", 0, 29, &water},
        {"torch_red%02d.bmp", 1, 13, &glowBmp},
        {"W_c_%02d.tga", 0, 50, &water},
        {"dust%02d.bmp", 1, 9, &glowBmp},
        {"W_Comp_%02d.tga", 0, 0, &water},
        {"W_Comp_%02d.tga", 24, 24, &glowTga},
        {"\xC8\xB8\xC0\xFC\xC4\xAB\xBF\xEE\xC5\xCD%d.tga", 1, 10, &glowTga},  // "회전카운터%d.tga"
    };
    for (const Run& run : runs)
        for (int n = run.first; n <= run.last; ++n) pak.Add(kFolder + Numbered(run.pattern, n), *run.bytes, flags);
    for (const char* name : {"priest_spell.bmp", "kiss2.bmp", "freeze_a.bmp"})
        pak.Add(std::string(kFolder) + name, glowBmp, flags);
    pak.Add("data\\wav\\effect\\EF_BeginSpell.wav", WritePcmWave(22050, 1, 16, ToneSamples(22050, 1, 520.0, 0.08, 600)),
            flags);
}

}  // namespace tol::tools
