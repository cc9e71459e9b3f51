// CRenderObject's sprite drawing: every clip of the current motion as one screen quad
// around the projected position, tinted, sorted by depth through the renderer, with the
// copies, glows, squashes and shakes the look flags ask for; the shadow; and the screen
// quad itself.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>

#include "actor/actor_msg.h"
#include "actor/actor_seams.h"
#include "actor/actor_world.h"
#include "actor/frame_res.h"
#include "actor/render_object.h"
#include "app/file/res_mgr.h"
#include "app/globals.h"
#include "render/math/math3d.h"
#include "render/math/trig_table.h"
#include "render/render_record.h"
#include "render/renderer.h"
#include "render/texture.h"
#include "resource/act_res.h"
#include "resource/palette_res.h"
#include "resource/spr_res.h"
#include "session/session.h"
#include "world/ground.h"
#include "world/world.h"
#include "platform/text/cp949_literal.h"

using namespace tol::text::literals;

namespace {

// The NPC body drawn without shadow and a little nearer.
constexpr int kFlatShadowlessJob = 565;
constexpr float kJob565DepthPull = 3e-7f;

// Inlined: every clip and shadow of every actor asks it, most of them off screen.
[[gnu::always_inline]] inline bool OffScreen(float top, float bottom, float left, float right) {
    const float w = g_renderer ? static_cast<float>(g_renderer->m_width) : 0.0f;
    const float h = g_renderer ? static_cast<float>(g_renderer->m_height) : 0.0f;
    // Mirrored clips have left greater than right, hence the min and max. A quad that only touches
    // an edge counts as off screen.
    return top >= h || bottom <= 0 || std::min(left, right) >= w || std::max(left, right) <= 0;
}

uint32_t WithAlpha(uint32_t rgb, int alpha) {
    return (static_cast<uint32_t>(std::clamp(alpha, 0, 255)) << 24) | (rgb & 0xFFFFFFu);
}

SpriteQuad Widened(const SpriteQuad& q, float by) {
    SpriteQuad c = q;
    // Left and right may be exchanged (mirrored clips): widen away from the centre.
    const float dir = q.right >= q.left ? 1.0f : -1.0f;
    // A mirrored quad from 100 to 60 widened by 5 runs from 105 to 55 and stays mirrored.
    c.left -= by * dir;
    c.right += by * dir;
    c.top -= by;
    c.bottom += by;
    return c;
}

// Changes depth only and leaves the screen corners alone. A larger rhw is nearer the eye, so a
// negative d puts the copy behind the original.
SpriteQuad Nearer(const SpriteQuad& q, float d) {
    SpriteQuad c = q;
    c.rhwTop += d;
    c.rhwBottom += d;
    return c;
}

// The alpha of the blue and red glows by their counter; -1 draws none.
int GlowAlpha(int b) {
    // Rises to 150 at 10, holds 160 to 20, then falls from 150 at 21 to 5 at 50.
    if (b <= 10) return 15 * b;
    if (b <= 20) return 0xA0;
    if (b <= 50) return 255 - 5 * b;
    return -1;
}

}  // namespace

// Turns look sizes given in pixels into sizes that follow the camera: 1 at distance 400, 0.5 at
// 800.
float CRenderObject::LookDistanceFactor() { return 400.0f / actor::CameraDistance(); }

void CRenderObject::GetGroundLight(float& r, float& g, float& b) const {
    r = g = b = 1.0f;
    // The lightmaps' colour of the attribute cell the object stands on, when the ground
    // has them and they are on.
    const CWorld* world = actor::World();
    const C3dGround15* ground = world ? world->m_ground : nullptr;
    // Leaving here keeps all three factors at 1, so the tint in DrawSprite is unchanged.
    if (!g_useLightmap || !ground || !ground->IsLightmapped()) return;
    int cellX = 0, cellY = 0;
    actor::WorldToCell(m_pos.x, m_pos.z, cellX, cellY);
    ground->GetAttrCellColor(cellX, cellY, r, g, b);
}

void CRenderObject::ScaleLook(float& scale) {
    if (m_lookFlags & LOOK_PULSE) {
        const int i = m_lookCounter[LOOK_COUNTER_PULSE];
        // The counter times 5 is an angle in degrees: the factor is 1 at 0, 0.75 at 18 and 0.5 at
        // 36, and it holds 0.5 from 45 on.
        scale *= i <= 44 ? (CosTable(5 * i) + 1.0f) * 0.25f + 0.5f : 0.5f;
    }
    if (m_lookFlags & LOOK_SWELL) {
        const int i = m_lookCounter[LOOK_COUNTER_SWELL];
        // The pulse turned round: 1 at counter 0, 1.5 at 36, and held at 1.5 from 45 on.
        scale *= i <= 44 ? 1.5f - (CosTable(5 * i) + 1.0f) * 0.25f : 1.5f;
    }
}

void CRenderObject::SquashLook(float& top, float& bottom) {
    const int a = m_lookTime;
    // Measured before the squash changes top, so a clip with both looks lifts by its full height.
    const float height = bottom - top;
    // Flattens to 0.4 of the height by time 3, trembles between 0.35 and 0.4 up to 33, then
    // returns to full height. Only top moves, so the lower edge stays where it was.
    if (m_lookFlags & LOOK_SQUASH) {
        float s = 1.0f;
        if (a <= 3)
            s = static_cast<float>(100 - 20 * a) / 100.0f;
        else if (a <= 33)
            s = 0.4f - static_cast<float>(std::rand() % 6) * 0.01f;
        top = bottom - height * s;
    }
    // Moves both edges up by a share of the height: 0.3 at time 18, held to 20, then 0.2, 0.1 and
    // 0 at 21, 22 and 23.
    if (m_lookFlags & LOOK_LIFT) {
        float f = 0.0f;
        if (a <= 18)
            f = SinTable(5 * a) * 0.3f;
        else if (a <= 20)
            f = 0.3f;
        else if (a <= 23)
            f = static_cast<float>(23 - a) * 0.1f;
        top -= height * f;
        bottom -= height * f;
    }
}

// Adds the turning looks and brings the result into 0 up to but not including 360. DrawSprite also
// calls it for angles out of that range when no look is set, so the wrapping must run regardless
// of the flags.
void CRenderObject::AngleLook(float& angle) {
    if (m_lookFlags & LOOK_ROTATE) {
        const int a = m_lookTime;
        // One full turn over 36 steps, slow at both ends: 0 at time 0, 180 at 18 and 360, which
        // wraps to 0, at 36.
        angle += a <= 36 ? 180.0f - CosTable(5 * a) * 180.0f : 0.0f;
    }
    if (m_lookFlags & LOOK_TILT) angle += 60.0f;
    while (angle >= 360.0f) angle -= 360.0f;
    while (angle < 0.0f) angle += 360.0f;
}

void CRenderObject::DrawGlowLook(const SpriteQuad& quad, const uint32_t* palette) {
    // The counter is an angle in degrees: the glow swells and shrinks over its 180 steps.
    const float c = DegToRad(static_cast<float>(m_glowCounter));
    // At camera distance 400 the copy is 5 pixels wider on each side at counter 0 and 6.5 at 90.
    // DrawSprite steps the counter, so several clips of one body share the same width.
    const float widen = (std::sin(c) * 1.5f + 5.0f) * LookDistanceFactor();
    // The negative shift puts the glow behind the body, leaving mainly its rim in view.
    DrawSpriteQuad(Nearer(Widened(quad, widen), -0.00005f), palette, SPRITE_FLAGS_ADDITIVE);
}

// Draws the looks that belong behind a clip, so DrawSprite calls it before the body quad. The mask
// in only limits which of the object's looks this call may draw.
void CRenderObject::DrawPreLooks(const SpriteQuad& quad, const uint32_t* palette, uint32_t flags, uint32_t only) {
    // Every clip of every actor comes here; most have no look to add.
    const uint32_t looks = m_lookFlags & only;
    if (!(looks & kPreLooks)) return;
    const float k = LookDistanceFactor();
    if (looks & LOOK_GLOW) DrawGlowLook(quad, palette);
    if ((looks & LOOK_WHITE_RINGS) && flags != SPRITE_FLAGS_ADDITIVE) {
        // Four rings 5 pixels apart grow outward and start again at 20. With the counter at 0 the
        // sizes are 5, 10, 15 and 0; since it runs from 0 to 199 and adds a tenth of itself, its
        // return to 0 causes no jump.
        for (int n = 1; n <= 4; ++n) {
            const float size =
                std::fmod(5.0f * static_cast<float>(n) + static_cast<float>(m_ringCounter) * 0.1f, 20.0f);
            // The wider the ring, the farther back it goes, so smaller rings and the body lie in
            // front of it.
            SpriteQuad r = Nearer(Widened(quad, size * k), -(size * 0.000005f) - 0.00001f);
            // Alpha falls from 100 at the body's edge to 0 at size 20, so a ring has faded out by
            // the time it starts again.
            r.color = WithAlpha(0xFFFFFF, static_cast<int>(100.0f - 5.0f * size));
            DrawSpriteQuad(r, palette, flags);
        }
    }
}

// Draws the looks that lie over a clip, after its body quad. Most of them are timed by m_lookTime,
// while the coloured glows use their own counters.
void CRenderObject::DrawExtraLooks(const SpriteQuad& quad, const uint32_t* palette, uint32_t /*flags*/, uint32_t only) {
    const uint32_t looks = m_lookFlags & only;
    if (!(looks & kExtraLooks)) return;
    const float k = LookDistanceFactor();
    const int a = m_lookTime;
    if (looks & LOOK_WHITE_FLASH) {
        // Climbs by 50 a step to 250 at time 5, holds 255 from 6 to 8, then drops through 175, 95
        // and 15. From 12 on nothing is drawn.
        const int alpha = a <= 5 ? 50 * a : a <= 8 ? 255 : a == 9 ? 0xAF : a == 10 ? 0x5F : a == 11 ? 0x0F : -1;
        if (alpha >= 0) {
            SpriteQuad w = quad;
            w.color = WithAlpha(0xFFFFFF, alpha);
            DrawSpriteQuad(w, palette, SPRITE_FLAGS_ADDITIVE);
        }
    }
    if (looks & LOOK_WHITE_TRAIL) {
        for (int n = 1; n <= 10; ++n) {
            const float size = 3.0f * static_cast<float>(n);
            // The outer copies appear later and leave sooner: copy 1 shows from time 56 until 235,
            // copy 10 from 101 until 145. Outside its span a copy's value is negative or 0 and
            // clamps to alpha 0.
            const int y = a <= 130 ? a - 5 * n - 50 : 245 - 10 * n - a;
            SpriteQuad w = Nearer(Widened(quad, size * k), size * 0.000005f + 0.00001f);
            w.color = WithAlpha(0xFFFFFF, std::clamp(y, 0, 200));
            DrawSpriteQuad(w, palette, SPRITE_FLAGS_ADDITIVE);
        }
    }
    if (looks & LOOK_WHITE_CROSS) {
        // Four copies slide up, down, left and right by a twentieth of the clip's height per step.
        // At time 10 a clip 100 high has them 50 pixels out at distance 400 with alpha 100, and
        // they are fully faded from time 30.
        const float shift = static_cast<float>(a) * (quad.bottom - quad.top) * 0.05f * k;
        const float dx[4] = {0, 0, -shift, shift}, dy[4] = {-shift, shift, 0, 0};
        for (int n = 0; n < 4; ++n) {
            SpriteQuad w = Nearer(quad, 0.1f);
            w.left += dx[n];
            w.right += dx[n];
            w.top += dy[n];
            w.bottom += dy[n];
            w.color = WithAlpha(0xFFFFFF, std::max(0, 150 - 5 * a));
            DrawSpriteQuad(w, palette, SPRITE_FLAGS_OVERLAY);
        }
    }
    const auto glow = [&](uint32_t rgb, int counter) {
        const int alpha = GlowAlpha(counter);
        if (alpha < 0) return;
        SpriteQuad g = quad;
        g.color = WithAlpha(rgb, alpha);
        DrawSpriteQuad(g, palette, SPRITE_FLAGS_ADDITIVE);
        // The same additive quad a second time doubles the light it adds.
        DrawSpriteQuad(g, palette, SPRITE_FLAGS_ADDITIVE);
    };
    if (looks & LOOK_BLUE_GLOW) glow(0x0505FF, m_lookCounter[LOOK_COUNTER_GLOW]);
    if (looks & LOOK_RED_GLOW) glow(0xFF0505, m_lookCounter[LOOK_COUNTER_GLOW]);
    if (looks & LOOK_GREEN_GLOW) {
        // Reads m_lookFlags instead of the masked looks, so LOOK_BLUE picks the colour even when
        // the caller's mask leaves it out.
        const uint32_t rgb = (m_lookFlags & LOOK_BLUE) ? 0x3737FF : 0x059B05;
        for (int n = 1; n <= 2; ++n) {
            SpriteQuad g = Widened(quad, static_cast<float>(n) * k);
            // The counter is itself the alpha, clamped to 255 by WithAlpha.
            g.color = WithAlpha(rgb, m_lookCounter[LOOK_COUNTER_GREEN]);
            DrawSpriteQuad(g, palette, SPRITE_FLAGS_ADDITIVE);
        }
    }
}

int CRenderObject::FloatOffset() {
    // Every call moves the phase on, so the speed of the bobbing depends on how often this is
    // called.
    m_floatPhase = static_cast<int16_t>((m_floatPhase + 2) % 360);
    const bool rising = m_stateId == 0 || m_stateId == 1 || (m_lookFlags & LOOK_RED_GLOW);
    if (rising || m_stateId == 6) {
        const int goal = m_stateId == 6 ? 100 : 20;
        // Reached once in 15 calls when the phase is even, so rising to 20 takes about 300 calls.
        // Outside the floating states the amplitude drops by 1 on each call instead.
        if (m_floatPhase % 30 == 0) {
            if (m_floatAmplitude < goal)
                ++m_floatAmplitude;
            else if (m_floatAmplitude > goal)
                --m_floatAmplitude;
        }
    } else if (m_floatAmplitude > 0) {
        --m_floatAmplitude;
    }
    // With the amplitude at 20 the offset bobs between 16 and 24 pixels at camera distance 400.
    const int v = static_cast<int>(
        LookDistanceFactor() * static_cast<float>(static_cast<int>(SinTable(m_floatPhase) * 4.0f + m_floatAmplitude)));
    return std::max(0, v);
}

void CRenderObject::SwingOffset(int layer, float x, float y, float& outX, float& outY) const {
    outX = x;
    outY = y;
    // Layer 0 is the one the others swing about, so it keeps its position.
    if (!(m_lookFlags & LOOK_ROTATE) || layer == 0) return;
    const int a = m_lookTime;
    const int c = static_cast<int>(180.0f - CosTable(5 * a) * 180.0f);
    const float r = layer == 1 ? 40.0f : 10.0f;
    outX = x + SinTable(c) * r;
    // The layer runs round a circle that begins and ends at its own place: at time 18 the angle is
    // 180 and y is twice the radius lower, 80 pixels for layer 1.
    outY = y - (CosTable(c) * r - r);
}

void CRenderObject::DrawSpriteQuad(const SpriteQuad& quad, const uint32_t* palette, uint32_t flags) {
    if (!g_renderer || !quad.image) return;
    const SprImage& image = *quad.image;
    CTexture* tex = nullptr;
    float uv[4] = {0, 0, 1, 1};
    if (image.tex) {
        tex = image.tex;
        // The image may fill only part of its texture: 24 pixels of a 32 pixel texture end at
        // 0.75.
        uv[2] = tex->m_width ? static_cast<float>(image.width) / static_cast<float>(tex->m_width) : 1.0f;
        uv[3] = tex->m_height ? static_cast<float>(image.height) / static_cast<float>(tex->m_height) : 1.0f;
    } else {
        // Only images without a texture of their own need a palette, so a null one is accepted
        // above.
        if (image.spriteBits.empty() || !palette) return;
        const SpriteImageRef ref{&image, image.width, image.height, image.spriteBits.data(), image.spriteBits.size()};
        // Looked up by image and palette together, so one image in two palettes gives two
        // textures. One is added only when none is found.
        tex = g_renderer->FindSpriteTexture(ref, palette, uv);
        if (!tex) tex = g_renderer->AddSpriteTexture(ref, palette, uv);
        if (!tex) return;
    }
    // Borrowed after the texture checks, so no record is taken for a quad that has nothing to
    // show.
    RPQuadFace* rp = g_renderer->BorrowQuadRP();
    if (!rp) return;
    rp->UseOwnVerts();
    rp->tex = tex;
    // Both vertices of a row share its depth.
    const float zTop = GetDepthFromRhw(quad.rhwTop), zBottom = GetDepthFromRhw(quad.rhwBottom);
    const auto vertex = [&](tlvertex3d& out, float x, float y, float z, float rhw, float u, float v) {
        out = tlvertex3d{.x = x + 0.5f, .y = y + 0.5f, .z = z, .rhw = rhw, .diffuse = quad.color, .u = u, .v = v};
    };
    if (quad.angle != 0.0f) {
        float xs[4] = {quad.left, quad.right, quad.left, quad.right};
        float ys[4] = {quad.top, quad.top, quad.bottom, quad.bottom};
        // The tables take whole degrees, so the fraction is dropped: 45.9 turns by 45.
        const int deg = static_cast<int>(quad.angle);
        const float c = CosTable(deg), s = SinTable(deg);
        const float cx = (quad.left + quad.right) / 2.0f, cy = (quad.top + quad.bottom) / 2.0f;
        for (int i = 0; i < 4; ++i) {
            const float dx = xs[i] - cx, dy = ys[i] - cy;
            // Screen y grows downward, so a positive angle turns the quad clockwise about its
            // centre.
            xs[i] = cx + dx * c - dy * s;
            ys[i] = cy + dx * s + dy * c;
        }
        // The corners keep the depth of the row they came from; turning moves them on the screen
        // only.
        vertex(rp->quadVerts[0], xs[0], ys[0], zTop, quad.rhwTop, uv[0], uv[1]);
        vertex(rp->quadVerts[1], xs[1], ys[1], zTop, quad.rhwTop, uv[2], uv[1]);
        vertex(rp->quadVerts[2], xs[2], ys[2], zBottom, quad.rhwBottom, uv[0], uv[3]);
        vertex(rp->quadVerts[3], xs[3], ys[3], zBottom, quad.rhwBottom, uv[2], uv[3]);
    } else {
        // Most quads are upright: their corners are the sides themselves.
        vertex(rp->quadVerts[0], quad.left, quad.top, zTop, quad.rhwTop, uv[0], uv[1]);
        vertex(rp->quadVerts[1], quad.right, quad.top, zTop, quad.rhwTop, uv[2], uv[1]);
        vertex(rp->quadVerts[2], quad.left, quad.bottom, zBottom, quad.rhwBottom, uv[0], uv[3]);
        vertex(rp->quadVerts[3], quad.right, quad.bottom, zBottom, quad.rhwBottom, uv[2], uv[3]);
    }
    rp->srcAlphaMode = 5;
    // Additive quads differ from all others in this target mode as well as in the flags passed to
    // AddRP.
    rp->destAlphaMode = flags == SPRITE_FLAGS_ADDITIVE ? 2 : 6;
    g_renderer->AddRP(rp, flags);
}

void CRenderObject::DrawShadow(const matrix& view, float zoom) {
    if (m_sprJob == kFlatShadowlessJob || !m_shadowOn || m_shadowZoom == 0.0f || zoom == 0.0f || !g_renderer) return;
    // Drawn on the main thread only, so one pair serves every actor.
    static CFrameRes<CActRes> s_act("shadow.act");
    static CFrameRes<CSprRes> s_spr("shadow.spr");
    // The same clip and image for every actor, found again only when the pair or the
    // manager's contents change (a reloaded pair may come back at the same addresses).
    static struct {
        const CActRes* act = nullptr;
        const CSprRes* spr = nullptr;
        uint32_t generation = 0;
        const CSprClip* clip = nullptr;
        const SprImage* image = nullptr;
    } s_shape;
    // What the first shadow of a frame found serves the frame's other shadows while the
    // manager's contents stay: the pair's own fetches would give it again.
    static struct {
        bool made = false;
        uint32_t frame = 0, generation = 0;
        CSprRes* spr = nullptr;  // null: no pair to draw
    } s_frame;
    const uint32_t frame = g_renderer->m_frameCounter;
    CResMgr* mgr = GetResMgr();
    // The generation is read before the fetches because they may load the pair and change it. If
    // they do, the next shadow no longer matches the stored number and fetches again.
    if (const uint32_t before = mgr->Generation();
        !s_frame.made || s_frame.frame != frame || s_frame.generation != before) {
        CActRes* act = s_act.Get(frame);
        CSprRes* spr = s_spr.Get(frame);
        s_frame = {true, frame, before, act ? spr : nullptr};
        if (act && spr) {
            // Read again after the fetches, so the clip and image are filed under the contents
            // they were actually found in.
            const uint32_t generation = mgr->Generation();
            if (s_shape.act != act || s_shape.spr != spr || s_shape.generation != generation) {
                const CMotion* motion = act->GetMotion(0, 0);
                // Both pointers lead into the resources themselves, so they hold only as long as
                // the pair and the generation match.
                s_shape.clip = motion && !motion->sprClips.empty() ? &motion->sprClips[0] : nullptr;
                s_shape.image = s_shape.clip ? spr->GetSprite(s_shape.clip->clipType, s_shape.clip->sprIndex) : nullptr;
                s_shape.act = act;
                s_shape.spr = spr;
                s_shape.generation = generation;
            }
        }
    }
    CSprRes* spr = s_frame.spr;
    if (!spr || !s_shape.clip || !s_shape.image) return;
    const CSprClip& clip = *s_shape.clip;
    const SprImage* image = s_shape.image;
    // Uses the ground's height instead of the object's own, so the shadow stays on the ground when
    // the body is above it.
    const vector3d ground{m_pos.x, actor::GroundHeight(m_pos.x, m_pos.z), m_pos.z};
    float sx = 0, sy = 0, rhw0 = 0;
    g_renderer->ProjectPoint(ground, view, &sx, &sy, &rhw0);
    // Written as a negation so that a NaN is turned away too.
    if (!(rhw0 > 0.0f)) return;
    const float s = g_renderer->GetProjectedScale(rhw0);
    const float k = zoom * m_shadowZoom;
    // An image flagged as half width counts double: 32 stored pixels are laid out as 64.
    const float w = static_cast<float>(image->width * (image->isHalfW + 1));
    const float h = static_cast<float>(image->height * (image->isHalfH + 1));
    SpriteQuad q;
    q.top = sy + k * (static_cast<float>(clip.y) * s * clip.zoomy);
    q.bottom = sy + k * clip.zoomy * s * (static_cast<float>(clip.y) + h) + 1.0f;
    q.left = sx + k * (static_cast<float>(clip.x) * s * clip.zoomx);
    q.right = sx + k * clip.zoomx * s * (static_cast<float>(clip.x) + w) + 1.0f;
    if (OffScreen(q.top, q.bottom, q.left, q.right)) return;
    q.left += static_cast<float>(m_sprShift);
    q.right += static_cast<float>(m_sprShift);
    // Each edge gets the depth of its own screen row, and the small addition lifts the shadow just
    // in front of the ground.
    q.rhwTop = RhwOfRowDown(q.top, sy, 1.0f / rhw0) + 0.00001f;
    q.rhwBottom = RhwOfRowDown(q.bottom, sy, 1.0f / rhw0) + 0.00001f;
    q.color = (uint32_t(clip.a) << 24) | (uint32_t(clip.r) << 16) | (uint32_t(clip.g) << 8) | clip.b;
    q.image = image;
    DrawSpriteQuad(q, spr->m_pal, SPRITE_FLAGS_ALPHA_ZWRITE);
}

void CRenderObject::DrawSprite(const matrix& view, int monsterLook) {
    CActRes* act = m_act;
    CSprRes* spr = m_spr;
    if (monsterLook == 1 && CallSeamOr(GetActorGameSeam().isPlayerHallucinating, false)) {
        static constexpr int kHalluJobNames[3] = {1312, 1389, 1272};
        const std::time_t t = std::time(nullptr);
        std::tm local{};
        localtime_r(&t, &local);
        const auto& names = g_session.m_jobNames;
        // The day of the month picks the body: on the 14th the remainder is 2, which gives entry
        // 1272.
        const size_t entry = static_cast<size_t>(kHalluJobNames[local.tm_mday % 3]);
        if (entry < names.size()) {
            char buf[300];
            std::snprintf(buf, sizeof buf, "몬스터\\%s.act"_cp949, names[entry].c_str());
            // The act and the sprite are replaced separately, and one that cannot be fetched
            // leaves the object's own in place.
            if (auto* a = dynamic_cast<CActRes*>(GetResMgr()->Get(buf))) act = a;
            std::snprintf(buf, sizeof buf, "몬스터\\%s.spr"_cp949, names[entry].c_str());
            if (auto* s = dynamic_cast<CSprRes*>(GetResMgr()->Get(buf))) spr = s;
        }
    }
    // Set ahead of the exits below, so a call that draws nothing sets it too.
    m_lookFlagsFresh = 1;
    if (!act || !spr || !g_renderer) return;
    const CMotion* motion = act->GetMotion(m_curAction, m_curMotion);
    float sx = 0, sy = 0, rhw0 = 0;
    float z0 = 0;
    g_renderer->ProjectPoint(m_pos, view, &sx, &sy, &rhw0, &z0);
    if (!(rhw0 > 0.0f)) return;  // behind the eye
    float s = g_renderer->GetProjectedScale(rhw0);
    // Taken before ScaleLook changes s, so a pulsing or swelling body keeps its sideways shift and
    // depth offset.
    m_pixelRatio = s / g_pixelRatioBase;
    const float shift = g_renderer->GetXFactor() * static_cast<float>(m_sprShift) * m_zoom * m_pixelRatio;
    ScaleLook(s);
    // Stepped here once per draw and not in the clip loop, so the look runs at the same speed for
    // bodies of one clip or many.
    if (m_lookFlags & LOOK_GLOW) m_glowCounter = static_cast<int16_t>((m_glowCounter + 1) % 180);
    if (m_lookFlags & LOOK_WHITE_RINGS) m_ringCounter = static_cast<uint8_t>((m_ringCounter + 1) % 200);
    const uint32_t* palette = spr->m_pal;
    DrawnRect rect;
    rect.depth = rhw0;
    bool drawn = false;
    // The light of the cell the object stands on, the same for each of its clips.
    float lightR = 1, lightG = 1, lightB = 1;
    bool lit = false;
    const int clipCount = motion ? static_cast<int>(motion->sprClips.size()) : 0;
    for (int k = 0; k < clipCount; ++k) {
        const CSprClip& clip = motion->sprClips[static_cast<size_t>(k)];
        if (clip.sprIndex < 0) continue;
        const SprImage* image = spr->GetSprite(clip.clipType, clip.sprIndex);
        if (!image) continue;  // an index past the sprite's images draws nothing
        const float zx = clip.zoomx * s * m_zoom, zy = clip.zoomy * s * m_zoom;
        const float w = static_cast<float>(image->width * (image->isHalfW + 1));
        const float h = static_cast<float>(image->height * (image->isHalfH + 1));
        SpriteQuad q;
        q.top = sy + zy * static_cast<float>(clip.y);
        q.bottom = sy + zy * (static_cast<float>(clip.y) + h) + 1.0f;
        // A mirrored clip exchanges left and right, which flips the texture across the quad. With
        // sx 100, scale 1, x -10 and width 20, left is 110 and right is 91.
        if (clip.flags & 1) {
            q.left = sx + zx * (static_cast<float>(clip.x) + w);
            q.right = sx + zx * static_cast<float>(clip.x) + 1.0f;
        } else {
            q.left = sx + zx * static_cast<float>(clip.x);
            q.right = sx + zx * (static_cast<float>(clip.x) + w) + 1.0f;
        }
        q.left += shift;
        q.right += shift;
        if (OffScreen(q.top, q.bottom, q.left, q.right)) continue;
        // Squash and shake come before the depths are worked out, because those depend on the
        // final top and bottom rows.
        if (m_lookFlags & kSquashLooks) SquashLook(q.top, q.bottom);
        if (m_lookFlags & LOOK_SHAKE) {
            const float f = LookDistanceFactor();
            // Each side gets its own offset from -10 to 10, so the clip is distorted as well as
            // moved.
            q.top += static_cast<float>(std::rand() % 21 - 10) * f;
            q.bottom += static_cast<float>(std::rand() % 21 - 10) * f;
            q.left += static_cast<float>(std::rand() % 21 - 10) * f;
            q.right += static_cast<float>(std::rand() % 21 - 10) * f;
        }
        // Each further clip is offset by one more g_sprDepthStep, which keeps the overlapping
        // clips of one body from sharing a depth.
        const float extra = static_cast<float>(m_depthIndex + k + 3) * g_sprDepthStep + m_pixelRatio * g_sprDepthStep2;
        if (m_isFlat) {
            // Flat objects such as the damage digit ignore their distance: both rows get one depth
            // set by the index and clip order alone.
            q.rhwTop = q.rhwBottom = static_cast<float>(m_depthIndex + k - 20) * g_sprDepthStep + 0.1f;
        } else if (m_isDead) {
            // With positive slopes the rows above the projected point get farther away, as for a
            // body lying on the ground. In the living branch below, the same rows come nearer.
            q.rhwTop = 1.0f / (z0 - (q.top - sy) * g_rhwSlopeDown) + extra;
            q.rhwBottom = 1.0f / (z0 - (q.bottom - sy) * g_rhwSlopeDown) + extra;
        } else {
            q.rhwTop = 1.0f / (z0 + (q.top - sy) * g_rhwSlopeUp) + extra;
            q.rhwBottom = 1.0f / (z0 + (q.bottom - sy) * g_rhwSlopeUp) + extra;
        }
        if (m_sprJob == kFlatShadowlessJob) {
            q.rhwTop -= kJob565DepthPull;
            q.rhwBottom -= kJob565DepthPull;
        }
        q.angle = static_cast<float>(clip.angle + m_sprAngle);
        if ((m_lookFlags & kAngleLooks) || !(q.angle >= 0.0f && q.angle < 360.0f)) AngleLook(q.angle);
        // A flash colour replaces the tint, the ground light and the object's alpha. The value
        // 0xFFFF0000 is the exception and goes through the normal tint.
        if (m_flashOn && m_flashColor != 0xFFFF0000u) {
            q.color = m_flashColor;
        } else {
            // The ground is asked at most once per draw, and not at all when every clip is off
            // screen or flashing.
            if (!lit) {
                GetGroundLight(lightR, lightG, lightB);
                lit = true;
            }
            const float fr = lightR, fg = lightG, fb = lightB;
            // Clip colour, object colour and light multiply: 200 with 128 under a light of 0.5
            // gives 50.
            const int r = static_cast<int>(clip.r * (Red() * fr) / 255.0f);
            const int g = static_cast<int>(clip.g * (Green() * fg) / 255.0f);
            const int b = static_cast<int>(clip.b * (Blue() * fb) / 255.0f);
            const int a = clip.a * Alpha() / 255;
            q.color = (uint32_t(std::clamp(a, 0, 255)) << 24) | (uint32_t(std::clamp(r, 0, 255)) << 16) |
                      (uint32_t(std::clamp(g, 0, 255)) << 8) | uint32_t(std::clamp(b, 0, 255));
        }
        // Overrides the flash and the tint alike. Its alpha of 100 also means the clip is not
        // treated as opaque below.
        if (m_lookFlags & LOOK_BLUE) q.color = 0x643737FFu;
        // Only a fully opaque clip gets the flag with depth writing, so a fading corpse changes
        // flags at alpha 254.
        uint32_t flags = (q.color >> 24) == 255 ? SPRITE_FLAGS_ALPHA_ZWRITE : SPRITE_FLAGS_ALPHA;
        if (m_lookFlags & LOOK_ADDITIVE) flags = SPRITE_FLAGS_ADDITIVE;
        q.image = image;
        const uint32_t* pal = palette;
        // The named palette replaces the sprite's own only if it can be fetched; otherwise the
        // clip is drawn in its usual colours.
        if (m_bodyPalette != 0 && !m_palName.empty())
            if (auto* p = dynamic_cast<CPaletteRes*>(GetResMgr()->Get(m_palName.c_str()))) pal = p->m_pal;
        if (m_lookFlags & kPreLooks) DrawPreLooks(q, pal, flags);
        // A copy, so the rings can turn the body half white while the extra looks still start from
        // the tinted quad.
        SpriteQuad body = q;
        if ((m_lookFlags & LOOK_WHITE_RINGS) && flags != SPRITE_FLAGS_ADDITIVE) body.color = 0x96FFFFFFu;
        DrawSpriteQuad(body, pal, flags);
        if (m_lookFlags & kExtraLooks) DrawExtraLooks(q, pal, flags);
        // The pick rectangle grows around the plain clip quads, leaving out the widened glow and
        // ring copies.
        if (m_isPickable) ExpandRect(rect, q);
        drawn = true;
    }
    // When every clip was skipped or off screen there is no rectangle to register, but the
    // projected position is still passed on.
    if (drawn)
        RegisterPickInfo(rect, sx, sy);
    else
        SetScreenPos(sx, sy);
    m_lookFlagsFresh = 1;
}
