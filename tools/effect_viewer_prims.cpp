#include "tools/effect_viewer_prims.h"

#include <initializer_list>

#include "actor/tol_effect.h"
#include "effect/primitives/effect_prim.h"
#include "render/tex_mgr.h"

namespace tol::tools {
namespace {

// Textures the demo folder holds for the launching scripts.
constexpr const char* kGlow = "effect\\lens1.tga";
constexpr const char* kWhite = "effect\\white02.bmp";
constexpr int kQuietEffect = 1000;

void Textures(CEffectPrim& p, std::initializer_list<const char*> names) {
    p.m_texCount = static_cast<int32_t>(names.size());
    p.m_textures.assign(names.size(), nullptr);
    int i = 0;
    for (const char* name : names) p.m_textures[i++] = g_texMgr.GetTexture(name, 0);
}

// Screen kinds sit above the middle of the screen, where the player stands, by an
// absolute anchor (flag 4): they do not hang on the carrier's projection.
void ScreenAnchorAt(CEffectPrim& p, int width, int height) {
    p.m_flags |= 4;
    p.m_masterOffset = vector3d{static_cast<float>(width) / 2, static_cast<float>(height) / 2 - 60, 0};
}

CEffectPrim* Launch(CTolEffect& carrier, int kind, std::initializer_list<const char*> textures) {
    CEffectPrim* p = carrier.LaunchEffectPrim(kind, 0, 0, 0);
    if (!p) return nullptr;
    p->m_duration = carrier.GetDuration();
    Textures(*p, textures);
    return p;
}

}  // namespace

bool ViewerLaunchesKind(int kind) {
    switch (kind) {
    case 1:
    case 10:
    case 11:
    case 17:
    case 18:
    case 19:
    case 20:
    case 22:
    case 74:
    case 83:
    case 95:
    case 138: return true;
    default: return false;
    }
}

// An id past the last one with a case: no script, no .str, nothing of its own drawn.
int ViewerPrimCarrierId() { return kQuietEffect; }

int LaunchViewerPrims(CTolEffect& carrier, int kind, int width, int height) {
    if (!ViewerLaunchesKind(kind)) return 0;
    const vector3d at = carrier.m_pos;
    if (kind == 20) {
        // One streak is a pixel wide: a curtain of them, falling from different heights,
        // so that every picture holds some above the ground.
        int n = 0;
        for (int i = 0; i < 48; ++i) {
            CEffectPrim* p = Launch(carrier, 20, {});
            if (!p) break;
            const float x = static_cast<float>(i % 12 - 6) * 3.0f, z = static_cast<float>(i / 12 - 2) * 3.0f;
            p->m_pos = vector3d{at.x + x, at.y - 40.0f - static_cast<float>((i * 37) % 400), at.z + z};
            ++n;
        }
        return n;
    }
    CEffectPrim* p = Launch(carrier, kind, {kGlow});
    if (!p) return 0;
    switch (kind) {
    case 1:  // a glow circling the anchor
        ScreenAnchorAt(*p, width, height);
        p->m_size = 50, p->m_angleSpeed = 6;
        p->m_width = p->m_height = 16;
        break;
    case 10:
    case 11:  // a climbing ribbon with a trail of eight panels
        Textures(*p, {kWhite});
        p->m_size = 14, p->m_angleSpeed = 15, p->m_heightSpeed = -0.4f, p->m_scale = 8;
        p->m_copyCount = 8;
        p->InitSpriteRecords();
        break;
    case 19:  // a turning fan
        ScreenAnchorAt(*p, width, height);
        p->m_height = 70, p->m_halfAngle = 25, p->m_angleSpeed = 4;
        break;
    case 22:  // a panel where it was launched, above the player
        p->m_masterOffset = vector3d{-8, -20, 0};
        p->m_width = p->m_height = 16;
        break;
    case 74:  // a ring wall of equal heights, in its launcher's texture
        Textures(*p, {kWhite});
        for (EffectBand& b : p->m_band) b.m_on = 0;
        p->m_band[0].m_on = 1;
        p->m_band[0].m_radius = 10, p->m_band[0].m_arc = 360, p->m_band[0].m_tilt = 90;
        p->m_band[0].m_alpha = 90;
        for (float& h : p->m_band[0].m_seg) h = 25;
        break;
    case 95: {  // a white rhombus standing above the player
        for (EffectBand& b : p->m_band) b.m_on = 0;
        EffectBand& b = p->m_band[0];
        b.m_on = 1, b.m_radius = 15;
        b.m_segDone[2] = 17;
        b.m_shift.y = at.y - 15;
        b.m_center = vector3d{at.x, at.y - 15, at.z};
        break;
    }
    default:  // 17, 18, 83, 138: nothing to draw, whatever their fields
        p->m_limit = p->m_limit2 = 10, p->m_height = 20, p->m_halfAngle = 36;
        break;
    }
    return 1;
}

}  // namespace tol::tools
