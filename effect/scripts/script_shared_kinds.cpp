// The later scripts that launch primitive kinds other effects use too: snow and healing
// motes (59), sparks around the master on the screen (16), expanding rings (63), sliding
// ground stripes (56) and the spark fountain (150).
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "effect/scripts/script_steps.h"
#include "render/renderer.h"
#include "world/view.h"

using namespace script;

namespace {

// A mote of primitive 59 rising from a point.
void RisingMote(EffectBand& b, float radius, const vector3d& centre, float rise, uint8_t colour) {
    b.m_on = 1;
    b.m_tick = 0;
    b.m_radius = radius;
    b.m_seg[8] = 0;
    b.m_alpha = 0;
    b.m_center = centre;
    b.m_startAngle = 0;
    b.m_seg[1] = 0;
    b.m_seg[2] = rise;
    b.m_arc = 0;
    b.m_segDone[0] = 0;
    b.m_segDone[1] = 1;
    b.m_segDone[2] = colour;
    b.m_seg[7] = 0;
}

// The sparks of 813 and 847 around the master's projected point.
CEffectPrim* ScreenSpark(CScriptedEffect& e, float lift, float accel) {
    // Without a master or a renderer the screen point keeps its last value, and the spark can
    // still be launched.
    if (const CRenderObject* master = e.MasterObject(); master && g_renderer) {
        const CView* view = actor::View();
        tlvertex3d v;
        g_renderer->ProjectVertex(master->m_pos, view ? view->m_viewMatrix : g_identityMatrix, &v);
        e.m_strScreenPos[0] = v.x;
        e.m_strScreenPos[1] = v.y;
    }
    Follow(e);
    // The screen point and Follow are brought up to date on every tick, a spark comes on even
    // frames only. Callers take nullptr as nothing to colour or finish.
    if (e.m_frame % 2 != 0) return nullptr;
    CEffectPrim* p = Launch(e, 16, {}, -1);
    if (!p) return nullptr;
    p->m_duration = 50;
    // The matrix is used here only to turn the offset to a drawn direction. The turn of -90 about
    // X then replaces it, so the offset has to be computed in between.
    p->m_matrix.MakeRotationY(DegToRadTable(R(360)));
    p->m_masterOffset = p->m_matrix.TransformPoint(vector3d{0, 0, static_cast<float>(3 + R(7))});
    p->m_masterOffset.y -= lift;
    p->m_matrix.MakeRotationX(DegToRadTable(-90));
    p->m_accel = accel;
    p->m_width = static_cast<float>(30 + R(60)) / 10;
    p->m_height = 0.18f;
    // Starts invisible; FinishScreenSpark derives the fade-in from m_alphaMax.
    p->m_alpha = 0;
    p->m_alphaMax = 200;
    return p;
}

// Needs the duration and m_alphaMax from ScreenSpark. With 50 and 200 the alpha rises by 10 a
// step, reaching its maximum after 20, and the fade-out starts at frame 30.
void FinishScreenSpark(CEffectPrim& p) {
    p.m_alphaSpeed = p.m_alphaMax / 20;
    p.m_fadeStart = p.m_duration - 20;
    SetTextures(p, {"effect\\ac_center2.tga"});
    p.UpdateMode() = 0;  // logic ticks only
}

}  // namespace

void CScriptedEffect::ScriptEffect726(const char* /*unused*/, int kind) {
    Follow(*this);
    // Launches on frames 0, 8 and so on up to 96, thirteen times in all.
    if (m_frame < 0 || m_frame > 100 || m_frame % 8 != 0) return;
    CEffectPrim* p = Launch(*this, 59, {"effect\\E9_snow03.tga", "effect\\E9_snow02.tga"});
    if (!p) return;
    p->m_scale = 0;
    p->m_pos = m_pos;
    const int k = kind & 0xFF;
    const uint8_t colour = k == 0 ? 11 : k == 3 ? 13 : 1;
    for (EffectBand& b : p->m_band) {
        const float radius = 1.5f + 0.1f * static_cast<float>(R(6));
        // An angle and a distance are drawn separately to place the mote around the effect. The
        // result is added to m_pos, so m_center holds a world position, not an offset.
        const int t = R(360);
        const float d = static_cast<float>(R(41));
        const float x = m_pos.x + d * g_cosTable[t];
        const float z = m_pos.z + d * g_sinTable[t];
        const float y = m_pos.y - 6 - static_cast<float>(R(31));
        RisingMote(b, radius, vector3d{x, y, z}, 0, colour);
        // RisingMote writes this slot with the 0 passed as rise, so the value has to be set after
        // it. A draw of 10 gives 0.2.
        b.m_seg[2] = 0.1f + 0.01f * static_cast<float>(R(20));
    }
}

void CScriptedEffect::ScriptHealGlow(const char* texture, int kind) {
    Follow(*this);
    const int k = kind & 0xFF;
    if (m_frame == 0) {
        if (k == 0) SoundAtEffect(*this, "_heal_effect.wav", -40);
        if (k == 1) SoundAtEffect(*this, "effect\\\xC8\xED\xB1\xE2.wav", -80);  // "effect\흡기.wav"
    }
    // Launches on frames 0, 4, 8, 12, 16 and 20. The sound above belongs to frame 0 and is played
    // even if no primitive can be launched.
    if (m_frame < 0 || m_frame > 20 || m_frame % 4 != 0) return;
    CEffectPrim* p =
        k == 2 ? Launch(*this, 59, {texture, texture}) : Launch(*this, 59, {"effect\\pok1.tga", "effect\\pok3.tga"});
    if (!p) return;
    p->m_scale = 0;
    p->m_pos = m_pos;
    const uint8_t colour = k == 3 ? 18 : k == 1 ? 1 : 11;
    for (int i = 0; i < 4; ++i) {
        EffectBand& b = p->m_band[i];
        float radius = 0, x = 0, z = 0;
        if (k == 2) {
            // For kind 2 the last two bands keep a radius of 0; they are switched off at the end
            // of the loop.
            if (i < 2) radius = 2.0f + 0.1f * static_cast<float>(R(11));
            x = m_pos.x + static_cast<float>(R(19) - 9);
            z = m_pos.z + static_cast<float>(R(19) - 9);
        } else {
            radius = 1.5f + 0.1f * static_cast<float>(R(10));
            x = m_pos.x + static_cast<float>(R(7) - 3);
            z = m_pos.z + static_cast<float>(R(7) - 3);
        }
        RisingMote(b, radius, vector3d{x, m_pos.y - 6, z}, 0.2f + 0.01f * static_cast<float>(R(20)), colour);
        // The icon shows two motes only.
        if (k == 2 && i >= 2) b.m_on = 0;
    }
}

void CScriptedEffect::ScriptEffect813(int /*unused*/) {
    CEffectPrim* p = ScreenSpark(*this, 20, 0.015f);
    if (!p) return;
    // The channels are drawn one by one, so mixed colours such as red 255 with green and blue at
    // 140 can come up.
    p->m_red = R(3) == 0 ? 255 : 140;
    p->m_green = R(3) == 0 ? 255 : 140;
    p->m_blue = R(3) == 0 ? 255 : 140;
    FinishScreenSpark(*p);
}

void CScriptedEffect::ScriptEffect847(int kind) {
    CEffectPrim* p = ScreenSpark(*this, 5, -0.015f);
    if (!p) return;
    if ((kind & 0xFF) == 2) {
        // One draw for both channels keeps the colour between blue and white: 0 is pure blue, 255
        // is white. The other branch does the same between red and white.
        p->m_red = p->m_green = R(256);
        p->m_blue = 255;
    } else {
        p->m_red = 255;
        p->m_green = p->m_blue = R(256);
    }
    FinishScreenSpark(*p);
}

void CScriptedEffect::ScriptEffect822(int kind) {
    // Frame 0 passes too, so a set of rings starts at once and another follows every 100 frames.
    if (m_frame % 100 != 0) return;
    CEffectPrim* p = Launch(*this, 63, {"effect\\ring_white.tga"});
    if (!p) return;
    const int k = kind & 0xFF;
    p->m_scale = k == 1 ? 8.0f : k == 2 ? 6.0f : 4.0f;
    for (int i = 0; i < 3; ++i) {
        EffectBand& b = p->m_band[i];
        b.m_on = 1;
        // The rings follow each other by 10 ticks: they start at 0, -10 and -20, with start angles
        // 0, 25 and 50 and tilts 2, 3 and 4.
        b.m_tick = -10 * i;
        b.m_arc = 360;
        b.m_height = 6.001f;
        b.m_startAngle = static_cast<int16_t>(25 * i);
        b.m_alpha = 0;
        b.m_radius = 0;
        b.m_tilt = static_cast<int16_t>(2 + i);
        b.m_yaw = 100;
        b.m_center.y = 0;
        Segments(b, 0, 1);
    }
    // The fourth band is not a ring: it stays off and only carries settings for the primitive.
    EffectBand& mode = p->m_band[3];
    mode.m_on = 0;
    mode.m_tick = 0;
    mode.m_yaw = 4;
}

void CScriptedEffect::ScriptEffect836(int code, const char* texture) {
    Follow(*this);
    if (m_frame != 0) return;
    CEffectPrim* p = Launch(*this, 56, {texture}, 0x201);
    if (!p) return;
    // The last decimal digit of code picks the side: 20 gives 0 and a negative slot 0, 31 gives 1
    // and a positive one. The remainder keeps its sign, so -11 gives -1, which matches neither and
    // leaves slot 0 as it was.
    const int side = static_cast<int16_t>(code) % 10;
    for (EffectBand& b : p->m_band) {
        b.m_on = 1;
        b.m_tick = 0;
        b.m_radius = 100;
        if (side == 0) b.m_seg[0] = static_cast<float>(-15 - R(11));
        if (side == 1) b.m_seg[0] = static_cast<float>(15 + R(11));
        b.m_seg[1] = static_cast<float>(R(200));
        b.m_height = 0.5f + 0.1f * static_cast<float>(R(6));
        b.m_seg[2] = static_cast<float>(40 + R(31));
        b.m_segDone[0] = static_cast<uint8_t>(10 + R(3));
        b.m_seg[3] = 1.0f + 0.1f * static_cast<float>(R(11));
        b.m_tilt = static_cast<int16_t>(TowardTarget(*this));
        b.m_alpha = 0;
    }
}

void CScriptedEffect::ScriptEffect846(int /*unused*/, int /*unused*/) {
    Follow(*this);
    if (m_frame != 0) return;
    // Decided once per launch, so that the texture and the size factor below belong together.
    const bool water = R(10) == 0;
    CEffectPrim* p = Launch(*this, 150, {water ? "effect\\waterp1.tga" : "effect\\freeze_a_small.bmp"});
    if (!p) return;
    p->m_scale = 4.0f;
    const float sizeFactor = water ? 7.0f : 4.5f;
    // Colour values beyond an int come from the owner; they are cut, not trusted.
    auto whole = [](float v) -> int64_t {
        return std::isfinite(v) && std::fabs(v) < 9e18f ? static_cast<int64_t>(v) : 0;
    };
    for (EffectBand& b : p->m_band) {
        // The second remainder brings negative angles into 0 to 359, as the table lookups below
        // need: -30 becomes 330, and 750 becomes 30.
        const int a = static_cast<int>(((whole(m_color[1]) % 360) + 360) % 360);
        b.m_arc = static_cast<int16_t>(a);
        // The raised value is stored in the effect itself. A value of 10 gives s = 1, so small
        // inputs don't shrink the fountain below that size.
        if (m_color[0] < 10) m_color[0] = 10;
        // Held to the 16-bit range before the cast, so a huge value gives the largest tilt instead
        // of wrapping to a negative one.
        b.m_tilt = static_cast<int16_t>(std::clamp<int64_t>(whole(m_color[0]), INT16_MIN, INT16_MAX));
        const float s = static_cast<float>(b.m_tilt) / 10;
        // Six decimal digits carry three numbers of two digits: 120340 splits into 12, 3 and 40. A
        // negative value is moved up first, so -1 counts as 999999.
        int64_t n = whole(m_color[2]) % 1000000;
        if (n < 0) n += 1000000;
        b.m_segDone[10] = static_cast<uint8_t>(n / 10000);
        b.m_segDone[11] = static_cast<uint8_t>((n % 10000) / 100);
        b.m_segDone[12] = static_cast<uint8_t>(n % 100);
        b.m_on = 1;
        b.m_height = 0.05f;
        b.m_radius = s * sizeFactor;
        for (int i = 0; i < 16; ++i) b.m_seg[i] = static_cast<float>(R(360));
        vector3d* const sparks[4] = {&b.m_shift, &b.m_center, &b.m_to, &b.m_from};
        for (vector3d* spark : sparks) {
            // The point is drawn along the fountain's own axes and scaled by s, then turned by a
            // about the vertical. With a = 90, (x, z) becomes (-z, x), and y is unchanged.
            const float x = static_cast<float>(R(45) - 22) * s;
            const float y = static_cast<float>(R(30)) * s;
            const float z = static_cast<float>(R(11) - 5) * s;
            *spark = vector3d{x * g_cosTable[a] - z * g_sinTable[a], y, x * g_sinTable[a] + z * g_cosTable[a]};
        }
        b.m_segDone[0] = 2;
    }
}
