// The .str player: any clip that loads (or is refused and left empty) steps and draws on
// an effect for its key frames and more without reading outside the clip, and every
// quad it hands over lands in the renderer's blend list.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "actor/render_object.h"
#include "effect/scripts/scripted_effect.h"
#include "fuzz_support.h"
#include "render/math/trig_table.h"
#include "render/renderer.h"
#include "render/texture.h"
#include "resource/ezeffect_res.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    SilenceMessageBoxes();
    static const bool once = [] {
        InitTrigTables();
        return true;
    }();
    (void)once;
    static CRenderer renderer;
    renderer.SetSize(640, 480);
    g_renderer = &renderer;
    // Textures stay the default one: the layers' images come from the texture manager.
    CEZeffectRes str;
    str.Read(data, size);
    for (int l = 0; l < StrAnimation::kMaxLayers; ++l)
        for (CTexture*& t : str.m_aniClip.layers[l].textures) t = &g_defaultTexture;
    CRenderObject master;
    master.m_pos = vector3d{0, 0, 100};
    CScriptedEffect effect;
    effect.m_master = &master;
    effect.m_strRes = &str;
    effect.m_strAni = &str.m_aniClip;
    effect.ResetStrLayers();
    for (int f = 0; f < 300; ++f) {
        renderer.EndFrame();
        const bool playing = effect.ProcessStr(0, -80, 0);
        effect.Render(g_identityMatrix);
        if (!playing && !renderer.m_blendList.empty()) std::abort();
        if (renderer.m_blendList.size() > static_cast<size_t>(StrAnimation::kMaxLayers)) std::abort();
        ++effect.m_frame;
    }
    effect.m_strRes = nullptr;
    effect.m_master = nullptr;
    renderer.EndFrame();
    g_renderer = nullptr;
    return 0;
}
