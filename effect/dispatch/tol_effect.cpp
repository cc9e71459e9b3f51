// The effect object's life, messages and .str player (its Init and .str loading are in
// actor/tol_effect.cpp, its dispatch in effect_dispatch.cpp).
#include "actor/tol_effect.h"

#include <algorithm>
#include <bit>
#include <climits>
#include <cmath>
#include <cstdint>

#include "actor/actor_msg.h"
#include "actor/actor_world.h"
#include "effect/primitives/effect_prim.h"
#include "render/renderer.h"
#include "render/texture.h"
#include "world/view.h"
#include "world/world.h"

CTolEffect::CTolEffect() = default;

CTolEffect::~CTolEffect() {
    for (CEffectPrim* prim : m_primList)
        if (prim) prim->SendMsg(nullptr, AM_MASTER_GONE);
    m_primList.clear();
    if (m_master) m_master->SendMsg(this, AM_EFFECT_DEAD);
    if (m_strRes) m_strRes->Release();
    m_strRes = nullptr;
    m_strAni = nullptr;
}

int CTolEffect::SendMsg(CGameObject* sender, int msg, intptr_t a1, intptr_t a2, intptr_t a3) {
    switch (msg) {
    case AM_SETPOS:
        if (a1) m_offset = *reinterpret_cast<const vector3d*>(a1);
        if (a2) m_targetPos = *reinterpret_cast<const vector3d*>(a2);
        return 1;
    case AM_MASTER_GONE: m_master = nullptr; return 1;
    case AM_REMOVE_PRIMS:
        if (a1) {
            for (CEffectPrim* prim : m_primList)
                if (prim) prim->SendMsg(nullptr, AM_MASTER_GONE);
            m_primList.clear();
        } else if (sender) {
            const auto it = std::find(m_primList.begin(), m_primList.end(), sender);
            if (it != m_primList.end()) m_primList.erase(it);
        }
        return 1;
    case AM_EFFECT_LEVEL:
        if (a1 == 0xFFFF) {
            switch (a2) {
            case 128: m_pos = vector3d{250, 150, 150}; break;
            case 130:
            case 250: m_pos = vector3d{200, 200, 0}; break;
            case 169: m_pos = vector3d{180, 180, 250}; break;
            case 243:
                m_pos = vector3d{250, 250, 250};
                m_duration = static_cast<int32_t>(a3);
                break;
            case 792:
            case 824:
            case 925: m_pos = vector3d{250, 250, 250}; break;
            default: break;
            }
        } else if (a1 == 0xFFFE) {
            if (a2 == 128) m_pos = vector3d{-1, -1, -1};
            if (a2 == 130) m_pos = vector3d{-2, -2, -2};
        } else {
            m_level = static_cast<int32_t>(std::min<intptr_t>(a1, 50));
        }
        return 1;
    case AM_EFFECT_COLOR:
        if (a1) std::copy_n(reinterpret_cast<const float*>(a1), 4, m_color);
        return 1;
    case AM_EFFECT_DURATION: m_duration = static_cast<int32_t>(a1); return 1;
    default: return 0;
    }
}

CEffectPrim* CTolEffect::LaunchEffectPrim(int primId, float dx, float dy, float dz) {
    CWorld* world = actor::World();
    // Without a world nothing could own the primitive.
    if (!world) return nullptr;
    auto* prim = new CEffectPrim;
    prim->Init(this, primId, dx, dy, dz);
    m_primList.push_back(prim);
    world->m_gameObjectList.push_back(prim);
    return prim;
}

namespace {

const matrix& ViewMatrix() {
    const CView* view = actor::View();
    return view ? view->m_viewMatrix : g_identityMatrix;
}

// Texture frame of a layer under a morph key.
float MoveTextureFrame(float frame, const StrKeyFrame& key, int textures, int d) {
    const float t = static_cast<float>(textures);
    switch (key.anitype) {
    case 1: return frame + key.aniframe;
    case 2: frame += key.anidelta; return frame >= t ? t - 1 : frame;
    case 3:
        frame += key.anidelta;
        if (frame >= t && textures > 0) frame -= t * std::trunc(frame / t);
        return frame;
    case 4:
        frame -= key.anidelta;
        if (frame < 0 && textures > 0) {
            frame -= t * std::trunc(frame / t);
            if (frame < 0) frame += t;
        }
        return frame;
    case 5: {
        const int u = textures - 1;
        if (u <= 0) return 0;
        const float f = frame + key.anidelta * static_cast<float>(d);
        // A frame far out of int range (bad data) is held to its end.
        const int t5 = std::isfinite(f) && std::fabs(f) < 1e9f ? static_cast<int>(f) : 0;
        const int q = t5 / u;
        return static_cast<float>(q % 2 != 0 ? u * (q + 1) - t5 : t5 % u);
    }
    default: return frame;
    }
}

void AddMorph(StrKeyFrame& s, const StrKeyFrame& k) {
    for (int i = 0; i < 2; ++i) s.pos[i] += k.pos[i];
    for (int i = 0; i < 4; ++i) s.uv[i] += k.uv[i], s.uv2[i] += k.uv2[i];
    for (int i = 0; i < 8; ++i) s.xy[i] += k.xy[i];
    s.angle += k.angle;
    for (int i = 0; i < 4; ++i) s.color[i] += k.color[i];
}

// A layer's angle counts 1,024 to a turn.
constexpr float kTurn = 1024.0f;

// What is left of an angle after its whole turns, exactly std::fmod(angle, kTurn) with
// its sign: a turn being a power of two, the count of whole turns (angle / kTurn, cut
// toward zero) and those turns' units are exact floats, and so is the difference, as it is
// a float's remainder. Cheaper than std::fmod, which steps through the angle's bits.
float WholeTurnsOff(float angle) {
    if (std::fabs(angle) < kTurn) return angle;
    if (!std::isfinite(angle)) return std::fmod(angle, kTurn);
    // From 2^33 on, a float's step is a whole turn or more: nothing is left.
    if (std::fabs(angle) >= 8589934592.0f) return std::copysign(0.0f, angle);
    const float turns = static_cast<float>(static_cast<int32_t>(angle * (1.0f / kTurn)));
    return std::copysign(angle - turns * kTurn, angle);
}

int ChannelByte(float value) {
    // Out-of-range colours keep only their low byte, as a cast to an integer would.
    if (!std::isfinite(value) || std::fabs(value) > 2e9f) return 0;
    return static_cast<int>(value);
}

}  // namespace

bool CTolEffect::ProcessStr(float dx, float dy, float dz) {
    if (!m_strRes || !m_strAni) return false;
    if (m_strEndedLayers >= m_strLayerCount) {
        // Over: the last keys were shown once, and nothing is drawn from now on.
        m_strLayerVisible.fill(0);
        return false;
    }
    const CRenderObject* master = MasterObject();
    tlvertex3d anchor;
    if (g_renderer) g_renderer->ProjectVertex(master ? master->m_pos : m_pos, ViewMatrix(), &anchor);
    m_strScreenPos[0] = anchor.x + dx;
    m_strScreenPos[1] = anchor.y + dy;
    m_strScreenPos[2] = anchor.z + dz;
    m_strCustomOffset = (dx == 0.0f && dy == -80.0f && dz == 0.0f) ? 0 : 1;
    const int layers = std::clamp(m_strAni->layerCount, 0, StrAnimation::kMaxLayers);
    if (layers == 0) return true;
    // Every layer writes its flag and may step its key: both runs of slots are made here
    // once, not looked up per layer.
    uint8_t* const visible = &m_strLayerVisible[0];
    int32_t* const keyIndex = &m_strKeyIndex[0];
    for (int l = 0; l < layers; ++l) {
        visible[l] = 0;
        const StrLayer& layer = m_strAni->layers[l];
        const int keys = static_cast<int>(layer.aniKeys.size());
        const StrKeyFrame* const keyFrames = layer.aniKeys.data();
        int32_t& index = keyIndex[l];
        if (keys == 0 || index == -1) continue;
        // An index past the keys (it cannot be stepped there) is taken as ended.
        if (index < 0 || index >= keys) {
            index = -1;
            continue;
        }
        int k = index;
        // Key frames are file data: the difference is taken wide, then held to int.
        const int64_t wide = static_cast<int64_t>(m_frame) - keyFrames[k].frame;
        const int d = static_cast<int>(std::clamp<int64_t>(wide, INT32_MIN, INT32_MAX));
        if (d < 0) continue;
        if (d > 0 && k + 1 < keys && keyFrames[k + 1].frame == m_frame) {
            ++k;
            if (k >= keys - 1) {
                index = -1;
                ++m_strEndedLayers;
            } else {
                index = k;
            }
        }
        const StrKeyFrame& key = keyFrames[k];
        StrKeyFrame& state = m_strLayerState[l];
        if (key.type == 0) {
            state = key;
            if (index != -1 && index + 1 < keys && keyFrames[index + 1].frame == key.frame) ++index;
        } else {
            AddMorph(state, key);
            state.aniframe = MoveTextureFrame(state.aniframe, key, layer.texCnt, d);
        }
        visible[l] = 1;
    }
    return true;
}

void CTolEffect::Render(const matrix& view) {
    if (!m_strRes || !m_strAni) return;
    const int layers = std::clamp(m_strAni->layerCount, 0, StrAnimation::kMaxLayers);
    if (!g_renderer || layers <= 1) return;
    // Every layer of a frame stands at the effect's one projected point.
    float px = 0, py = 0, rhw = 0;
    g_renderer->ProjectPoint(m_pos, view, &px, &py, &rhw);
    const float scale = g_renderer->GetProjectedScale(rhw);
    // Layer 0 is stepped but never drawn. The flags and states are only read here.
    const CTolEffect& self = *this;
    for (int l = 1; l < layers; ++l)
        if (self.m_strLayerVisible[l]) DrawStrLayer(l, self.m_strLayerState[l], rhw, scale);
}

void CTolEffect::RenderStrLayer(int layer, const StrKeyFrame& s, const matrix& view) {
    if (!g_renderer || !m_strRes) return;
    float px = 0, py = 0, rhw = 0;
    g_renderer->ProjectPoint(m_pos, view, &px, &py, &rhw);
    DrawStrLayer(layer, s, rhw, g_renderer->GetProjectedScale(rhw));
}

void CTolEffect::DrawStrLayer(int layer, const StrKeyFrame& s, float rhw, float scale) {
    RPQuadFace* rp = g_renderer->BorrowQuadRP();
    rp->UseOwnVerts();
    tlvertex3d* v = rp->verts;
    const float u = s.uv[0], vv = s.uv[1], us = s.uv[2], vs = s.uv[3];
    const float* x = s.xy;
    const float* y = s.xy + 4;
    float vx[4], vy[4], tu[4], tv[4];
    if (x[1] > x[0]) {
        vx[0] = x[3], vx[1] = x[0], vx[2] = x[2], vx[3] = x[1];
        tu[0] = u, tu[1] = u, tu[2] = u + us, tu[3] = u + us;
    } else {
        vx[0] = x[2], vx[1] = x[1], vx[2] = x[3], vx[3] = x[0];
        tu[0] = u + us, tu[1] = u + us, tu[2] = u, tu[3] = u;
    }
    if (y[2] > y[1]) {
        vy[0] = y[3], vy[1] = y[0], vy[2] = y[2], vy[3] = y[1];
        tv[0] = vv + vs, tv[1] = vv, tv[2] = vv + vs, tv[3] = vv;
    } else {
        vy[0] = y[0], vy[1] = y[3], vy[2] = y[1], vy[3] = y[2];
        tv[0] = vv, tv[1] = vv + vs, tv[2] = vv, tv[3] = vv + vs;
    }
    const float frame = std::isfinite(s.aniframe) && s.aniframe > 0 ? std::min(s.aniframe, 1e9f) : 0.0f;
    CTexture* tex = m_strRes->GetTexture(layer, static_cast<int>(frame));
    // The share of the texture its picture uses; a side used whole is exactly 1, without
    // the division.
    float su = 1.0f, sv = 1.0f;
    if (tex && tex->GetWidth() && tex->GetHeight()) {
        if (tex->GetUsedWidth() != tex->GetWidth())
            su = static_cast<float>(tex->GetUsedWidth()) / static_cast<float>(tex->GetWidth());
        if (tex->GetUsedHeight() != tex->GetHeight())
            sv = static_cast<float>(tex->GetUsedHeight()) / static_cast<float>(tex->GetHeight());
    }
    // 1,024 to a turn. A morph key turns a layer on for as long as it plays, so its angle
    // grows without end: the whole turns are taken off first (WholeTurnsOff), which leaves
    // an angle within the first turn as it is and keeps the sine and cosine of a
    // long-turning layer in the range where they are cheap. A layer that stands at angle
    // 0 has the cosine 1 and the sine of its angle (0 with its sign) without the call.
    const float a = WholeTurnsOff(s.angle) * 360.0f / kTurn * 3.14159265f / 180.0f;
    float ca = 1.0f, sa = a;
    if (a != 0.0f) ca = std::cos(a), sa = std::sin(a);
    const uint32_t colour = static_cast<uint32_t>(ChannelByte(s.color[3])) << 24 |
                            (static_cast<uint32_t>(ChannelByte(s.color[0])) & 0xFFu) << 16 |
                            (static_cast<uint32_t>(ChannelByte(s.color[1])) & 0xFFu) << 8 |
                            (static_cast<uint32_t>(ChannelByte(s.color[2])) & 0xFFu);
    const float depth = std::bit_cast<float>(0x38021CC8u);
    const float ox = s.pos[0] - 320.0f, oy = s.pos[1] - 240.0f;
    const float sx = m_strScreenPos[0], sy = m_strScreenPos[1];
    for (int i = 0; i < 4; ++i) {
        const float rx = vx[i] * ca - vy[i] * sa;
        const float ry = vx[i] * sa + vy[i] * ca;
        v[i].x = sx + scale * (ox + rx);
        v[i].y = sy + scale * (oy + ry);
        v[i].z = depth;
        v[i].rhw = rhw;
        v[i].specular = 0xFFFFFFFFu;
        v[i].diffuse = colour;
        v[i].u = tu[i] * su;
        v[i].v = tv[i] * sv;
    }
    rp->tex = tex;
    rp->srcAlphaMode = s.srcalpha;
    rp->destAlphaMode = s.destalpha;
    rp->mtPreset = s.mtpreset;
    g_renderer->AddRP(rp, RP_TRANSPARENT | RP_BLEND);
}
