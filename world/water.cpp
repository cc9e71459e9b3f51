// The water animation, and textures drawn flat on single attribute cells.
#include <cstdio>
#include <string>

#include "app/file/res_mgr.h"

#include "render/renderer.h"
#include "render/tex_mgr.h"
#include "render/texture.h"
#include "world/geometry.h"
#include "world/ground.h"

namespace {

// "워터\water%d%02d.jpg" in the code page the data is stored in.
constexpr const char kWaterTextureFormat[] = "\xBF\xF6\xC5\xCD\\water%d%02d.jpg";
constexpr int kDefaultTexPeriod = 3;

std::string WaterTextureName(int type, int index) {
    char name[64];
    std::snprintf(name, sizeof name, kWaterTextureFormat, type, index);
    return name;
}

bool HasTexture(const std::string& name) {
    return g_texMgr.FindTexture(name.c_str()) || GetResMgr()->IsExist(name.c_str());
}

}  // namespace

void C3dGround15::SetWaterParams(float level, int type, int texPeriod, int wavePitch, int waveSpeed, float waveHeight) {
    m_waterLevel = level;
    m_waterType = type;
    // The animation divides by the period.
    m_waterTexPeriod = texPeriod > 0 ? texPeriod : kDefaultTexPeriod;
    m_wavePitch = wavePitch;
    m_waveSpeed = waveSpeed % 360;
    m_waveHeight = waveHeight;
}

void C3dGround15::ProcessWater() {
    if (m_waterTexPeriod <= 0) m_waterTexPeriod = kDefaultTexPeriod;
    if (++m_waterAnimCounter >= m_waterTexPeriod * kWaterTextures) m_waterAnimCounter = 0;
    const int index = m_waterAnimCounter / m_waterTexPeriod;
    std::string name = WaterTextureName(m_waterType, index);
    // A type without pictures of its own takes those of type mod 8.
    if (!HasTexture(name)) name = WaterTextureName(m_waterType % 8, index);
    m_waterTexture = g_texMgr.GetTexture(name.c_str(), 0);
    m_wavePhase += m_waveSpeed;
    if (m_wavePhase > 180) m_wavePhase -= 360;
}

void C3dGround15::DrawCellTexture(const matrix& view, int a, int b, uint32_t colour, CTexture* texture,
                                  const float uv[4][2]) const {
    CRenderer* r = g_renderer;
    float c[12];
    if (!r || !GetCellCorners(c, a, b)) return;
    // Cut to the attribute cell's half along one axis (0 x, 2 z): the lower half toward
    // corner 0, the upper half toward corner far (1 for x, 2 for z).
    const auto half = [&c](int axis, int far, bool upper) {
        const auto at = [&c, axis](int i) -> float& { return c[3 * i + axis]; };
        if (!upper) {
            const float lo = at(0);
            for (int i = 0; i < 4; ++i)
                if (at(i) > lo) at(i) = (at(i) + lo) / 2.0f;
            return;
        }
        const float hi = at(far);
        if (at(0) < hi) at(0) = (at(0) + hi) / 2.0f;
        for (int i = 1; i < 4; ++i)
            if (at(i) < hi) at(i) = (at(i) + hi) / 2.0f;
    };
    half(0, 1, a % 2 != 0);
    half(2, 2, b % 2 != 0);
    RPQuadFace* rp = r->BorrowQuadRP();
    rp->UseOwnVerts();
    const float us = TexUScale(texture), vs = TexVScale(texture);
    for (int i = 0; i < 4; ++i) {
        tlvertex3d& v = rp->quadVerts[i];
        r->ProjectVertex(vector3d{c[3 * i], c[3 * i + 1], c[3 * i + 2]}, view, &v);
        // Just in front of the ground under it.
        v.z -= 1.0f / 32768.0f;
        v.u = uv[i][0] * us;
        v.v = uv[i][1] * vs;
        v.diffuse = colour;
        v.specular = 0xFF000000u;
    }
    rp->tex = texture;
    rp->srcAlphaMode = 5;
    rp->destAlphaMode = 6;
    rp->mtPreset = 0;
    r->AddRP(rp, RP_TRANSPARENT);
}
