// Effect animations: a clip that loads holds no more layers, names or keys than it
// has room for, each count matching its records; a refused one is zeroed.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "fuzz_support.h"
#include "render/texture.h"
#include "resource/ezeffect_res.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    SilenceMessageBoxes();
    CEZeffectRes str;
    const bool ok = str.Read(data, size);
    const StrAnimation& clip = str.m_aniClip;
    if (!ok && clip.layerCount != 0) std::abort();
    if (clip.layerCount < 0 || clip.layerCount > StrAnimation::kMaxLayers) std::abort();
    for (int l = 0; l < StrAnimation::kMaxLayers; ++l) {
        const StrLayer& layer = clip.layers[l];
        if (layer.texCnt < 0 || layer.texCnt > StrLayer::kMaxTextures) std::abort();
        if (layer.texNames.size() != static_cast<size_t>(layer.texCnt) ||
            layer.textures.size() != layer.texNames.size())
            std::abort();
        if (layer.aniKeyNum < 0 || layer.aniKeys.size() != static_cast<size_t>(layer.aniKeyNum)) std::abort();
        if (l >= clip.layerCount && (layer.texCnt || layer.aniKeyNum)) std::abort();
        for (int i = -1; i <= layer.texCnt; ++i) {
            if (str.GetTextureName(l, i).empty() != (i < 0 || i >= layer.texCnt)) std::abort();
            // An image the layer does not have is the default texture (the layer's own
            // images come from the texture manager, not from the file).
            if ((i < 0 || i >= layer.texCnt) && str.GetTexture(l, i) != &g_defaultTexture) std::abort();
        }
    }
    return 0;
}
