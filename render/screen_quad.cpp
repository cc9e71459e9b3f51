/*
 * Turns a screen rectangle into four corners and hands them to the renderer as one transparent
 * quad without depth. DrawScreenTexture works out the corners, the depth and the texture range,
 * then SubmitScreenQuad fills a face borrowed from the renderer and adds it to the list.
 */
#include "render/screen_quad.h"

#include "render/math/trig_table.h"
#include "render/renderer.h"
#include "render/texture.h"

namespace {

constexpr uint32_t kScreenQuadFlags = RP_TRANSPARENT | RP_NODEPTH;

}  // namespace

void SubmitScreenQuad(CTexture* texture, const float xs[4], const float ys[4], float z, float rhw, uint32_t colour,
                      float u0, float v0, float u1, float v1) {
    // Dereferences g_renderer untested; DrawScreenTexture checks it before coming here.
    RPQuadFace* rp = g_renderer->BorrowQuadRP();
    rp->UseOwnVerts();
    rp->tex = texture;
    const float us[4] = {u0, u1, u0, u1}, vs[4] = {v0, v0, v1, v1};
    for (int i = 0; i < 4; ++i) {
        tlvertex3d& v = rp->quadVerts[i];
        v = tlvertex3d{};
        v.x = xs[i];
        v.y = ys[i];
        v.z = z;
        v.rhw = rhw;
        v.diffuse = colour;
        v.u = us[i];
        v.v = vs[i];
    }
    g_renderer->AddRP(rp, kScreenQuadFlags);
}

void DrawScreenTexture(int left, int top, int right, int bottom, float angle, float rhw, uint32_t colour,
                       CTexture* texture, float s0, float t0, float s1, float t1) {
    if (!g_renderer) return;
    if (!texture) texture = &g_defaultTexture;

    float xs[4], ys[4];
    if (angle == 0.0f) {
        xs[0] = xs[2] = static_cast<float>(left);
        xs[1] = xs[3] = static_cast<float>(right);
        ys[0] = ys[1] = static_cast<float>(top);
        ys[2] = ys[3] = static_cast<float>(bottom);
    } else {
        // The angle is cut to whole degrees for the tables, so 0.5 draws unturned. With y pointing
        // down, positive angles turn clockwise.
        const int deg = static_cast<int>(angle);
        const float c = CosTable(deg), s = SinTable(deg);
        const float hw = static_cast<float>(right - left) / 2.0f, hh = static_cast<float>(bottom - top) / 2.0f;
        const float cx = static_cast<float>(left) + hw, cy = static_cast<float>(top) + hh;
        const float dx[4] = {-hw, hw, -hw, hw}, dy[4] = {-hh, -hh, hh, hh};
        for (int i = 0; i < 4; ++i) {
            xs[i] = cx + dx[i] * c - dy[i] * s;
            ys[i] = cy + dx[i] * s + dy[i] * c;
        }
    }
    // Scales the caller's 0 to 1 onto the filled part: 300 used of 512 texels makes s1 = 1 end at
    // about 0.586. A zero size scales by 1 instead of dividing by zero.
    const float su = texture->m_width ? static_cast<float>(texture->m_usedWidth) / texture->m_width : 1.0f;
    const float sv = texture->m_height ? static_cast<float>(texture->m_usedHeight) / texture->m_height : 1.0f;
    SubmitScreenQuad(texture, xs, ys, GetDepthFromRhw(rhw), rhw, colour, s0 * su, t0 * sv, s1 * su, t1 * sv);
}
