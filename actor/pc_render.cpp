// The layered drawing of a player character: up to eight sprite layers in the order
// the facing and the job's .imf give, the head and headgear pinned to the body frame's
// attach points, each clip a quad one depth step nearer than the layer before.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "actor/actor_seams.h"
#include "actor/actor_world.h"
#include "actor/layer_draw.h"
#include "actor/pc.h"
#include "app/file/res_mgr.h"
#include "app/lua_bridge.h"
#include "app/util.h"
#include "render/renderer.h"
#include "resource/act_res.h"
#include "resource/imf_res.h"
#include "resource/palette_res.h"
#include "resource/spr_res.h"
#include "session/option_bits.h"
#include "session/session.h"

namespace {

// This act and the sprite below stand in for the head layer's own pair while IsOptionBit11 holds
// for the effect state. The names are raw octal bytes, so the source file's encoding does not
// change them.
constexpr const char* kOrcFaceAct = "\300\314\306\321\306\256\\orcface.act";  // 이팩트\orcface.act
constexpr const char* kOrcFaceSpr = "\300\314\306\321\306\256\\orcface.spr";

// Gives null for an empty name and for a resource of another type, as the dynamic_cast fails, so
// callers must test the result before use.
template <class T>
T* Fetch(const std::string& name) {
    return name.empty() ? nullptr : dynamic_cast<T*>(GetResMgr()->Get(name.c_str()));
}

// A null result tells the caller to fall back to the palette held by the sprite itself.
const uint32_t* PaletteOf(const std::string& name) {
    const CPaletteRes* pal = Fetch<CPaletteRes>(name);
    return pal ? pal->m_pal : nullptr;
}

// Only the first attach point of each frame counts. If either frame has none, or their attr values
// differ, the caller leaves the layer unpinned rather than shift it by unrelated points.
bool SameFirstAttach(const CMotion* a, const CMotion* b) {
    return a && b && !a->attachInfo.empty() && !b->attachInfo.empty() && a->attachInfo[0].attr == b->attachInfo[0].attr;
}

// Both ends are included.
bool In(int v, int lo, int hi) { return v >= lo && v <= hi; }

// The frame of another action that jobs 4046..4048 show for the head and headgear in
// their second attack and cast actions; false when the current frame stands.
bool SubstituteFrame(int job, int sex, int action, int motion, int& outAction) {
    // Earlier actions are left alone, which also keeps the table index below from going negative.
    if (!In(job, 4046, 4048) || action < 88) return false;
    if (action <= 95) {
        const int first = sex == 0 ? 4 : 3;
        if (motion != first && motion != first + 1) return false;
        // Two neighbouring actions share a row, and the column is the first or second replaced
        // motion. Action 91 at motion 5 with sex 0 gives row (91 - 88) / 2 = 1 and column 5 - 4 =
        // 1, so action 7 is shown.
        static constexpr int kPairs[4][2] = {{6, 5}, {6, 7}, {2, 1}, {2, 3}};
        outAction = kPairs[(action - 88) / 2][motion - first];
        return true;
    }
    // From action 96 on just motion 1 is replaced, again by pairs of actions: 96 and 97 show
    // action 0, 98 and 99 show 6, 100 and 101 show 4, and anything above shows 2.
    if (motion != 1) return false;
    outAction = action <= 97 ? 0 : action <= 99 ? 6 : action <= 101 ? 4 : 2;
    return true;
}

// The tests run from weakest to strongest, each overwriting the one before: an additive look beats
// the accessory rules, including the zero flags of accessory 185. RenderLayers may still replace
// the result.
uint32_t LayerFlags(int layer, uint32_t lookFlags, int accessory3) {
    uint32_t flags = SPRITE_FLAGS_ALPHA_ZWRITE;
    if (layer == kPcAccessory1 || layer == kPcAccessory2) flags = SPRITE_FLAGS_ALPHA;
    if (layer == kPcAccessory3) flags = accessory3 == 185 ? 0u : static_cast<uint32_t>(SPRITE_FLAGS_ALPHA);
    if ((lookFlags & LOOK_ADDITIVE) && layer <= kPcAccessory3) flags = SPRITE_FLAGS_ADDITIVE;
    if ((lookFlags & LOOK_BLUE) && layer == kPcWeapon) flags = SPRITE_FLAGS_ADDITIVE;
    return flags;
}

// The result is added to both depth values of a quad, where larger means nearer. The weapon gets
// its nudge at any camera distance, the head and headgear only below 320. Accessory 2 is given
// more than accessory 3, so the nudges do not follow the layer numbers.
float DepthNudge(int layer, float cameraDistance) {
    if (layer == kPcWeapon) return 0.00006f;
    if (cameraDistance >= 320.0f) return 0.0f;
    switch (layer) {
    case kPcHead: return 0.000025f;
    case kPcAccessory1: return 0.000027f;
    case kPcAccessory2: return 0.00004f;
    case kPcAccessory3: return 0.00003f;
    default: return 0.0f;
    }
}

// The clip a layer draws of a frame (the head its second), null when there is none
// or its image is missing.
void FrameClip(int layer, const CMotion& frame, const CSprRes& spr, const CSprClip*& clip, const SprImage*& image) {
    // Cleared first, so that each early return leaves both outputs null. The clip is set only
    // along with its image, so a caller never gets a clip without something to draw.
    clip = nullptr;
    image = nullptr;
    // The head is drawn from the second clip, so a head frame with a single clip draws nothing.
    const size_t index = layer == kPcHead ? 1 : 0;
    if (index >= frame.sprClips.size() || frame.sprClips[index].sprIndex < 0) return;
    image = spr.GetSprite(frame.sprClips[index].clipType, frame.sprClips[index].sprIndex);
    if (image) clip = &frame.sprClips[index];
}

// Works out everything about a layer's frame that depends only on the arguments, so RenderLayers
// can keep the result until the act, sprite or stamp changes. Both act and spr must be non-null.
// The skip mark is cleared only once a frame is found; the clip and image may still be null then,
// and the frame's attach points remain usable.
CPc::LayerFrame FindLayerFrame(int layer, const CActRes* act, const CSprRes* spr, const CActRes* headAct,
                               uint64_t stamp, int action, int motion, int job, int sex) {
    CPc::LayerFrame f;
    f.act = act;
    f.spr = spr;
    f.stamp = stamp;
    // The range is checked on the character's own action, before any substitution.
    if (motion >= act->GetMotionCount(action)) return f;
    f.drawAction = action;
    f.drawMotion = motion;
    f.substituted =
        layer >= kPcHead && layer <= kPcAccessory3 && SubstituteFrame(job, sex, action, motion, f.substitute);
    // A substituted action is shown by its first motion, whatever motion the character is in.
    if (f.substituted) {
        f.drawAction = f.substitute;
        f.drawMotion = 0;
    }
    if (layer >= kPcAccessory1 && layer <= kPcAccessory3 && !f.substituted && headAct) {
        // Headgear may hold several motions for each one of the head. With 3 head motions and 9
        // headgear motions, head motion 2 starts at headgear motion 2 * (9 / 3) = 6. The count
        // must divide evenly, or the plain motion stands. The mark set here makes RenderLayers ask
        // the session which motion of the run is due.
        const int c1 = headAct->GetMotionCount(action), cl = act->GetMotionCount(action);
        if (c1 > 0 && cl > 0 && c1 < cl && cl % c1 == 0) {
            f.drawMotion = motion * (cl / c1);
            f.syncsWithHead = true;
        }
    }
    f.frame = act->GetMotion(f.drawAction, f.drawMotion);
    if (!f.frame) return f;
    f.skip = false;
    FrameClip(layer, *f.frame, *spr, f.clip, f.image);
    return f;
}

}  // namespace

// Fills the depth at the quad's top and bottom edges; larger is nearer. A flat object takes one
// depth from its index alone. Others start from the projected z0 and lean with the distance of
// each edge from the ground point sy, so the top and bottom differ. The quad's edges must be final
// enough before the call, since later moves of top or bottom do not alter the depth.
void SetQuadDepth(SpriteQuad& q, const CRenderObject& o, float sy, float z0, int depthIndex) {
    if (o.m_isFlat) {
        q.rhwTop = q.rhwBottom = static_cast<float>(depthIndex - 20) * g_sprDepthStep + 0.1f;
        return;
    }
    // Each index adds one step, which keeps later layers in front of earlier ones at the same
    // place. The pixel ratio must already be set for this drawing.
    const float add = static_cast<float>(depthIndex + 3) * g_sprDepthStep + o.m_pixelRatio * g_sprDepthStep2;
    // The dead branch subtracts its slope where the living one adds, so slopes of the same sign
    // lean the two opposite ways.
    if (o.m_isDead) {
        q.rhwTop = 1.0f / (z0 - (q.top - sy) * g_rhwSlopeDown) + add;
        q.rhwBottom = 1.0f / (z0 - (q.bottom - sy) * g_rhwSlopeDown) + add;
    } else {
        q.rhwTop = 1.0f / (z0 + (q.top - sy) * g_rhwSlopeUp) + add;
        q.rhwBottom = 1.0f / (z0 + (q.bottom - sy) * g_rhwSlopeUp) + add;
    }
}

// Passes three integers to the named Lua function and takes two back. The answer is added to dx
// and dy, so successive calls accumulate; without a bridge or after a failed call both stay as
// they were.
bool CPc::LayerEditOffset(const char* function, int action, int motion, int& dx, int& dy) const {
    if (!g_luaBridge) return false;
    int x = 0, y = 0;
    if (!g_luaBridge->CallFunc(function, "ddd>dd", m_job, action, motion, &x, &y)) return false;
    dx += x;
    dy += y;
    return true;
}

// Projects the ground point, settles the layer order, then decides whether the layers need walking
// at all. For each layer walked it finds the frame, pins it to the body or head, places the quad,
// tests it against the screen, sets depth, colour and palette, and draws it with the extra passes
// of the active looks. Counters and the screen position are updated at the end even when no layer
// was walked. A non-zero weaponFlags replaces the weapon layer's draw flags.
void CPc::RenderLayers(const matrix& view, int weaponFlags) {
    if (!g_renderer) return;
    float sx = 0, sy = 0, rhw0 = 0, z0 = 0;
    g_renderer->ProjectPoint(m_pos, view, &sx, &sy, &rhw0, &z0);
    float s = g_renderer->GetProjectedScale(rhw0);
    // Taken before the look and job scaling below, so a smaller job does not change the depth
    // SetQuadDepth derives from it.
    m_pixelRatio = g_pixelRatioBase != 0.0f ? s / g_pixelRatioBase : 1.0f;
    ScaleLook(s);
    const int job = GetJob();
    if (In(job, 4023, 4029) || job == 4045)
        s *= 0.75f;
    else if (In(job, 4030, 4044) || In(job, 4096, 4112) || In(job, 4158, 4182))
        s *= 0.82f;
    const float camDistance = actor::CameraDistance();
    const float d = LookDistanceFactor();
    const int screenW = g_renderer->m_width, screenH = g_renderer->m_height;

    const CImfRes* imf = Fetch<CImfRes>(m_imfName);
    const int action = m_curAction;
    const int motion = m_curMotion;
    // Without the .imf the body is drawn under the head. The order asks for the
    // layers of priorities 0 and 1 only.
    const auto byPriority = [&](int p) {
        return imf ? imf->GetLayerByPriority(p, action, motion) : PcDefaultLayerByPriority(p);
    };
    // The direction is the offset of the current action from the base action. The order is rebuilt
    // only when the direction or one of the two priority answers changes, so a motion change that
    // leaves them alone reuses it.
    const int dir = action - m_baseAction, first = byPriority(0), second = byPriority(1);
    if (!m_layerOrder.made || m_layerOrder.dir != dir || m_layerOrder.first != first || m_layerOrder.second != second)
        m_layerOrder = {true, dir, first, second,
                        PcLayerDrawOrder(dir, [first, second](int p) { return p == 0 ? first : second; })};
    const auto order = m_layerOrder.order;

    float lr = 1.0f, lg = 1.0f, lb = 1.0f;
    GetGroundLight(lr, lg, lb);
    const CActRes* bodyAct = LayerAct(kPcBody);
    const CActRes* headAct = LayerAct(kPcHead);
    const uint32_t generation = GetResMgr()->Generation();
    // A change in any part of the key raises the stamp, which makes all cached layer frames and
    // the held reach stale at once. The resource manager's generation is included so that frame
    // pointers found under an earlier generation are not used again.
    if (const LayerFramesKey key{headAct, generation, action, motion, job, m_sex}; !(key == m_layerFramesKey)) {
        m_layerFramesKey = key;
        ++m_layerFramesStamp;
    }
    const uint64_t stamp = m_layerFramesStamp;
    DrawnRect rect;
    int drawn = 0;
    const uint32_t look = m_lookFlags;
    // Only job 4048 floats. A positive offset lessens shiftY and so draws the character higher;
    // with no lift, bit 0x100000 at a camera distance of 240 lowers it by 24000 / 240 = 100
    // pixels.
    const float lift = job == 4048 ? static_cast<float>(FloatOffset()) : 0.0f;
    // What every layer's quad is lowered by, less the lift.
    const float shiftY = ((look & 0x100000) ? 24000.0f / camDistance : 0.0f) - lift;

    // The reach of the last drawing's layers holds while all they were placed from but
    // the point, the scale and the lowering stays. Wholly off the screen, no layer would
    // pass the screen test below, and walking them would change nothing but the head's
    // offset, which they set as before.
    const bool reachable =
        !(look & (LOOK_ROTATE | LOOK_SHAKE)) && m_isTransformed != 1 && !IsOptionBit11(m_effectState);
    // The reach is stored without scale, so one held reach can be tested at any distance or zoom.
    const float reachScale = s * m_zoom;
    const auto reachOffScreen = [&](const LayerReach& r) {
        // The last walk placed no layer, so there is nothing that could be on the screen.
        if (!r.any) return true;
        const float ax = reachScale * r.minX, bx = reachScale * r.maxX;
        const float ay = reachScale * r.minY, by = reachScale * r.maxY;
        const float left = sx + std::min(ax, bx), right = sx + std::max(ax, bx) + 1.0f;
        const float top = sy + std::min(ay, by) + shiftY, bottom = sy + std::max(ay, by) + 1.0f + shiftY;
        // The layers' own sums round apart from these by far less than this margin.
        const float e = 1.0f + 1e-4f * (std::fabs(sx) + std::fabs(sy) + std::fabs(shiftY) + std::fabs(ax) +
                                        std::fabs(bx) + std::fabs(ay) + std::fabs(by));
        return top - e >= static_cast<float>(screenH) || bottom + e <= 0.0f ||
               left - e >= static_cast<float>(screenW) || right + e <= 0.0f;
    };
    LayerReach& held = m_layerReach;
    // Any difference from what the held reach was made with forces a walk. The head offsets are
    // compared as they stood before that walk, because headgear uses the offset left by an earlier
    // drawing when the head does not set a new one.
    const bool walk = !reachable || !held.made || held.stamp != stamp || held.order != order || held.acts != m_actRes ||
                      held.sprs != m_sprRes || held.headOffsetX != m_headOffsetX || held.headOffsetY != m_headOffsetY ||
                      !reachOffScreen(held);
    // Walked, the layers make the reach anew in place.
    LayerReach& reach = held;
    if (walk) {
        // May still be cleared during the walk by a layer whose work must be repeated on each
        // drawing.
        reach.made = reachable;
        reach.any = false;
        reach.stamp = stamp;
        reach.order = order;
        reach.acts = m_actRes;
        reach.sprs = m_sprRes;
        reach.headOffsetX = m_headOffsetX;
        reach.headOffsetY = m_headOffsetY;
    } else {
        // Leaves the head offset as the skipped walk would have left it, so the next drawing
        // starts from the same state.
        m_headOffsetX = held.headOffsetXAfter;
        m_headOffsetY = held.headOffsetYAfter;
    }

    for (size_t at = 0; walk && at < order.size(); ++at) {
        const int layer = order[at];
        CActRes* act = LayerAct(layer);
        CSprRes* spr = LayerSprite(layer);
        if (layer == kPcHead && IsOptionBit11(m_effectState)) {
            act = Fetch<CActRes>(kOrcFaceAct);
            spr = Fetch<CSprRes>(kOrcFaceSpr);
        }
        if (!act || !spr) continue;
        if (layer >= kPcWeapon && !PcActionShowsWeapon(action)) continue;
        LayerFrame& found = m_layerFrames[static_cast<size_t>(layer)];
        // The act and sprite are compared as well as the stamp, because the orc face can replace
        // the head's pair without changing the key, which holds the head's own act.
        if (found.act != act || found.spr != spr || found.stamp != stamp)
            found = FindLayerFrame(layer, act, spr, headAct, stamp, action, motion, job, m_sex);
        if (found.skip) continue;
        const int drawAction = found.drawAction, drawMotion = found.drawMotion;
        const int substitute = found.substitute;
        const bool substituted = found.substituted;
        const CMotion* frame = found.frame;

        // A glow frame's event names a sound to be played. Clearing the reach makes the next
        // drawing walk the layers even off the screen, so the event is not missed.
        if (layer == kPcGlow && frame->eventId != -1) {
            reach.made = false;
            m_hasPendingSound = 1;
            if (const char* ev = act->GetEventName(frame->eventId); ev && std::strstr(ev, ".wav")) {
                std::strncpy(m_pendingSoundName, ev, sizeof m_pendingSoundName - 1);
                // strncpy writes no terminator when the name fills the buffer, so the last byte is
                // set by hand.
                m_pendingSoundName[sizeof m_pendingSoundName - 1] = 0;
            }
        }

        int dx = 0, dy = 0;
        // While transformed, the head takes the body's edit offset too, so the two move together;
        // a head of sex 0 then adds its own on top.
        if (layer <= kPcHead && m_isTransformed == 1) LayerEditOffset("GetBodySprEditInfo", action, motion, dx, dy);
        if (layer == kPcHead && m_isTransformed == 1 && m_sex == 0)
            LayerEditOffset("GetHeadSprEditInfo", action, motion, dx, dy);
        if (layer == kPcHead) {
            const CMotion* body = bodyAct ? bodyAct->GetMotion(action, motion) : nullptr;
            if (SameFirstAttach(body, frame)) {
                // Moves the head so that its attach point falls on the body's. With the body's
                // point at (2, -60) and the head's at (0, -20), the head shifts by (2, -40).
                dx += body->attachInfo[0].x - frame->attachInfo[0].x;
                dy += body->attachInfo[0].y - frame->attachInfo[0].y;
                // Kept in members for the headgear layers below, and kept across drawings: a head
                // with no matching attach point leaves the former values standing.
                m_headOffsetX = dx;
                m_headOffsetY = dy;
            }
        } else if (layer >= kPcAccessory1 && layer <= kPcAccessory3) {
            int synced = drawMotion;
            if (headAct && !substituted && found.syncsWithHead) {
                reach.made = false;  // kept in time with the clock
                // The session picks the headgear motion due since the motion began. The cached
                // frame stands unless a different motion comes back.
                if (const CMotion* m =
                        g_session.GetSyncedLayerMotion(headAct, act, action, motion, m_motionStartTime, &synced);
                    m && synced != drawMotion) {
                    frame = m;
                }
            }
            const CMotion* headFrame = headAct ? headAct->GetMotion(drawAction, drawMotion) : nullptr;
            if (substituted && headAct) headFrame = headAct->GetMotion(substitute, 0);
            if (SameFirstAttach(headFrame, frame)) {
                dx += headFrame->attachInfo[0].x - frame->attachInfo[0].x;
                dy += headFrame->attachInfo[0].y - frame->attachInfo[0].y;
            }
            // Headgear is pinned to the head, so it also needs the head's own shift from the body.
            dx += m_headOffsetX;
            dy += m_headOffsetY;
        }
        float fdx = static_cast<float>(dx), fdy = static_cast<float>(dy);
        if (look & LOOK_ROTATE) SwingOffset(layer, fdx, fdy, fdx, fdy);

        // A headgear frame kept in time with the head's is not the layer's own.
        const CSprClip* clipOf = found.clip;
        const SprImage* image = found.image;
        // The cached clip and image belong to the cached frame, so a frame swapped in by the clock
        // needs its own lookup.
        if (frame != found.frame) FrameClip(layer, *frame, *spr, clipOf, image);
        // This comes after the attach work on purpose of order: a head without an image has still
        // set the offset its headgear needs.
        if (!clipOf || !image) continue;
        const CSprClip& clip = *clipOf;

        // The quad at the look scale raised by `grow`, lifted and lowered as the layer is.
        const auto place = [&](float grow) {
            SpriteQuad p = PlaceClip(clip, image, sx, sy, clip.zoomx * s * grow * m_zoom,
                                     clip.zoomy * s * grow * m_zoom, fdx, fdy);
            p.top += shiftY;
            p.bottom += shiftY;
            return p;
        };
        SpriteQuad q = place(1.0f);
        // Widens the reach with this layer's extent relative to the ground point, before scale. It
        // must happen ahead of the screen test, or layers now off the screen would be left out. A
        // half-width image counts double: width 40 gives w = 80, and with x offset -40 and clip
        // zoom 1 it spans -40 to 40, or 80 pixels each way at a reach scale of 2.
        if (reach.made) {
            const float w = static_cast<float>(image->width) * static_cast<float>(image->isHalfW + 1);
            const float h = static_cast<float>(image->height) * static_cast<float>(image->isHalfH + 1);
            const float ox = static_cast<float>(clip.x) + fdx, oy = static_cast<float>(clip.y) + fdy;
            const float x0 = clip.zoomx * ox, x1 = clip.zoomx * (ox + w);
            const float y0 = clip.zoomy * oy, y1 = clip.zoomy * (oy + h);
            const float lo[2] = {std::min(x0, x1), std::min(y0, y1)}, hi[2] = {std::max(x0, x1), std::max(y0, y1)};
            reach.minX = reach.any ? std::min(reach.minX, lo[0]) : lo[0];
            reach.maxX = reach.any ? std::max(reach.maxX, hi[0]) : hi[0];
            reach.minY = reach.any ? std::min(reach.minY, lo[1]) : lo[1];
            reach.maxY = reach.any ? std::max(reach.maxY, hi[1]) : hi[1];
            reach.any = true;
        }
        if (look & LOOK_SHAKE) {
            // Each edge draws its own random step from -5 to 5, so the quad is stretched as well
            // as moved.
            q.top += static_cast<float>(std::rand() % 11 - 5) * d;
            q.bottom += static_cast<float>(std::rand() % 11 - 5) * d;
            q.left += static_cast<float>(std::rand() % 11 - 5) * d;
            q.right += static_cast<float>(std::rand() % 11 - 5) * d;
        }
        // Left and right can be swapped, so they are sorted before the test. A layer that fails it
        // takes no depth step, as drawn is raised only at the end of the loop.
        const float ql = std::min(q.left, q.right), qr = std::max(q.left, q.right);
        if (q.top >= static_cast<float>(screenH) || q.bottom <= 0 || ql >= static_cast<float>(screenW) || qr <= 0)
            continue;
        if (look & kSquashLooks) SquashLook(q.top, q.bottom);

        SetQuadDepth(q, *this, sy, z0, m_depthIndex + drawn);
        const float nudge = DepthNudge(layer, camDistance);
        q.rhwTop += nudge;
        q.rhwBottom += nudge;

        float angle = static_cast<float>(clip.angle + m_sprAngle);
        // An angle outside 0 up to 360 goes through AngleLook even when no angle look is set.
        if ((look & kAngleLooks) || !(angle >= 0.0f && angle < 360.0f)) AngleLook(angle);
        q.angle = angle;

        // A flash colour replaces the clip's colour and the ground light altogether, except for
        // the value 0xFFFF0000, which is treated as no flash.
        q.color = m_flashOn && m_flashColor != 0xFFFF0000u ? m_flashColor : ModulateClip(clip, m_color, lr, lg, lb);
        uint32_t flags = LayerFlags(layer, look, m_accessory3);
        if (layer == kPcWeapon && weaponFlags) flags = static_cast<uint32_t>(weaponFlags);
        // Comes after the weapon override and wins over it. The body, weapon, glow and shield
        // become faint additive shapes, while the head and headgear keep their colour and flags.
        if ((look & 0x100000) && (layer == kPcBody || layer >= kPcWeapon)) {
            q.color = 0x1E373737u;
            flags = SPRITE_FLAGS_ADDITIVE;
        }
        if (look & 0x10000) {
            // Rises and fades with the look time: at 5 the alpha is 255 - 100 = 155, and from 13
            // on it is 0. This look takes precedence over 0x20000.
            const int a = m_lookTime;
            const float rise = 20.0f * static_cast<float>(a) * d;
            q.top -= rise;
            q.bottom -= rise;
            q.color = (static_cast<uint32_t>(std::max(0, 255 - 20 * a)) << 24) | 0xFFFFFFu;
        } else if (look & 0x20000) {
            // Sinks into place from 500 * d above, arriving at count 25 (500 - 20 * 25 = 0). The
            // alpha stays 0 below count 10, then climbs by 17 a count to 17 * 25 - 170 = 255 at
            // the same moment.
            const int b = m_lookCounter[LOOK_COUNTER_GLOW];
            const float rise = std::max(0.0f, (500.0f - 20.0f * static_cast<float>(b)) * d);
            q.top -= rise;
            q.bottom -= rise;
            const int alpha = b < 10 ? 0 : b <= 25 ? 17 * b - 170 : 255;
            q.color = (q.color & 0xFFFFFFu) | (static_cast<uint32_t>(std::clamp(alpha, 0, 255)) << 24);
        }

        // Only the body and the head can have a palette of their own; other layers, and a palette
        // that fails to load, use the sprite's.
        const std::string* palName = layer == kPcBody && m_bodyPalette != 0   ? &m_palName
                                     : layer == kPcHead && m_headPalette != 0 ? &m_headPaletteName
                                                                              : nullptr;
        const uint32_t* palette = !palName || palName->empty() ? nullptr : PaletteOf(*palName);
        if (!palette) palette = spr->m_pal;

        const bool plainLooks = !(look & 0x10000) && !(look & 0x20000);
        if (plainLooks && (look & LOOK_GLOW) && layer <= kPcAccessory3) {
            // The counter runs through half a sine turn in degrees, so the copies swell and shrink
            // without going below their base: the first widens by 3 to 4 times d a side, the
            // second by 5 to 7. Both lie slightly behind the layer and are drawn before it.
            const float c = static_cast<float>(m_glowCounter) * 3.141592f / 180.0f;
            const float widen[2] = {(std::sin(c) + 3.0f) * d, (2.0f * std::sin(c) + 5.0f) * d};
            const uint32_t colours[2] = {0x64FFFFFFu, 0x78FFFFFFu};
            for (int i = 0; i < 2; ++i) {
                SpriteQuad g = q;
                g.left -= widen[i];
                g.right += widen[i];
                g.color = colours[i];
                g.rhwTop -= 0.00005f;
                g.rhwBottom -= 0.00005f;
                DrawSpriteQuad(g, palette, SPRITE_FLAGS_ADDITIVE);
            }
        }
        if (plainLooks && (look & LOOK_WHITE_CROSS)) {
            // Four white copies move apart by 4 * d for each unit of look time while fading: at 10
            // they are 40 * d away with alpha 100, and from 30 on the alpha is 0.
            const int a = m_lookTime;
            const float off = 4.0f * static_cast<float>(a) * d;
            const uint32_t alpha = static_cast<uint32_t>(std::max(0, 150 - 5 * a));
            const float shifts[4][2] = {{0, -off}, {0, off}, {off, 0}, {-off, 0}};
            for (const auto& sh : shifts) {
                SpriteQuad c = q;
                c.left += sh[0];
                c.right += sh[0];
                c.top += sh[1];
                c.bottom += sh[1];
                c.color = (alpha << 24) | 0xFFFFFFu;
                c.rhwTop += 0.1f;
                c.rhwBottom += 0.1f;
                DrawSpriteQuad(c, palette, SPRITE_FLAGS_OVERLAY);
            }
        }
        // The after-images of 0x800 and 0x80000: two additive copies a little larger and nearer.
        if ((look & (LOOK_WHITE_TRAIL | LOOK_GREEN_GLOW)) && !(look & 0x20000)) {
            // When both looks are set the white trail decides the colour and the counter.
            const bool blue = (look & LOOK_WHITE_TRAIL) != 0;
            const int alpha = blue ? m_lookTime : m_lookCounter[LOOK_COUNTER_GREEN];
            const float grows[2] = {1.01f, 1.02f}, nearer[2] = {0.000015f, 0.00004f};
            for (int i = 0; i < 2; ++i) {
                // Placed afresh from the clip, so the copies do not carry the shake or squash
                // already applied to q; only its depth and angle are taken over.
                SpriteQuad c = place(grows[i]);
                c.rhwTop = q.rhwTop + nearer[i];
                c.rhwBottom = q.rhwBottom + nearer[i];
                c.angle = q.angle;
                c.color = (static_cast<uint32_t>(std::clamp(alpha, 0, 255)) << 24) | (blue ? 0x3737FFu : 0x056405u);
                DrawSpriteQuad(c, palette, SPRITE_FLAGS_ADDITIVE);
            }
        }
        // The layered drawing draws the glow, the cross and the after-images above; of
        // the single-sprite looks it keeps the rings and the flashes.
        const bool rings = plainLooks && (look & LOOK_WHITE_RINGS) && flags != SPRITE_FLAGS_ADDITIVE;
        if (look & kPreLooks)
            DrawPreLooks(q, palette, flags, plainLooks ? static_cast<uint32_t>(LOOK_WHITE_RINGS) : 0u);
        // Set after the pre-looks are drawn, so they still receive the layer's own colour; the
        // main quad and the extra looks after it get the pale one.
        if (rings) q.color = 0x96FFFFFFu;
        DrawSpriteQuad(q, palette, flags);
        if (layer == kPcWeapon && (look & 0x4)) {
            // The toggle flips at each weapon drawing, so the additive second pass appears every
            // other time and the weapon flickers.
            m_weaponToggle = !m_weaponToggle;
            if (m_weaponToggle) DrawSpriteQuad(q, palette, SPRITE_FLAGS_ADDITIVE);
        }
        if (look & kExtraLooks) DrawExtraLooks(q, palette, flags, LOOK_WHITE_FLASH | LOOK_BLUE_GLOW | LOOK_RED_GLOW);
        // Only the body and head make up the pick rectangle, so weapons and headgear do not
        // enlarge the area.
        if (m_isPickable && layer <= kPcHead) ExpandRect(rect, q);
        ++drawn;
    }
    if (walk) {
        // Recorded after the loop, to be restored by a later drawing that skips the walk.
        reach.headOffsetXAfter = m_headOffsetX;
        reach.headOffsetYAfter = m_headOffsetY;
    }
    // Advances once a drawing rather than once a layer, so all layers of one drawing share a
    // phase; 179 is followed by 0.
    if (look & LOOK_GLOW) m_glowCounter = static_cast<int16_t>((m_glowCounter + 1) % 180);
    if (look & LOOK_WHITE_RINGS) m_ringCounter = static_cast<uint8_t>((m_ringCounter + 1) % 200);
    // Without a drawn body or head there is no rectangle to register, but the screen position is
    // still brought up to date.
    if (drawn > 0 && !rect.empty) {
        rect.depth = rhw0;
        RegisterPickInfo(rect, sx, sy);
    } else {
        SetScreenPos(sx, sy);
    }
    m_lookFlagsFresh = 1;
}

// Draws all clips of the body layer's frame and nothing of the other layers. No look flags, screen
// test or attach points are applied, but the depth, colour and picking follow the same rules as
// RenderLayers.
void CPc::RenderOperator(const matrix& view) {
    if (!g_renderer) return;
    float sx = 0, sy = 0, rhw0 = 0, z0 = 0;
    g_renderer->ProjectPoint(m_pos, view, &sx, &sy, &rhw0, &z0);
    const float s = g_renderer->GetProjectedScale(rhw0);
    m_pixelRatio = g_pixelRatioBase != 0.0f ? s / g_pixelRatioBase : 1.0f;
    const CActRes* act = LayerAct(kPcBody);
    const CSprRes* spr = LayerSprite(kPcBody);
    const CMotion* frame = act ? act->GetMotion(m_curAction, m_curMotion) : nullptr;
    DrawnRect rect;
    int drawn = 0;
    float lr = 1.0f, lg = 1.0f, lb = 1.0f;
    GetGroundLight(lr, lg, lb);
    const uint32_t* palette = m_bodyPalette != 0 ? PaletteOf(m_palName) : nullptr;
    if (!palette && spr) palette = spr->m_pal;
    if (frame && spr) {
        for (const CSprClip& clip : frame->sprClips) {
            if (clip.sprIndex < 0) continue;
            const SprImage* image = spr->GetSprite(clip.clipType, clip.sprIndex);
            if (!image) continue;
            SpriteQuad q = PlaceClip(clip, image, sx, sy, clip.zoomx * s * m_zoom, clip.zoomy * s * m_zoom, 0, 0);
            // Each clip drawn takes the next depth step, so later clips of the frame lie in front.
            SetQuadDepth(q, *this, sy, z0, m_depthIndex + drawn);
            q.angle = static_cast<float>(clip.angle + m_sprAngle);
            q.color = m_flashOn && m_flashColor != 0xFFFF0000u ? m_flashColor : ModulateClip(clip, m_color, lr, lg, lb);
            DrawSpriteQuad(q, palette, SPRITE_FLAGS_ALPHA_ZWRITE);
            if (m_isPickable) ExpandRect(rect, q);
            ++drawn;
        }
    }
    if (drawn > 0 && !rect.empty) {
        rect.depth = rhw0;
        RegisterPickInfo(rect, sx, sy);
    } else {
        SetScreenPos(sx, sy);
    }
}

void CPc::Render(const matrix& view) {
    // Footprints come before the visibility tests, so a character that is not drawn can leave them
    // too.
    if (IsOptionBit14(m_effectState)) MakeFootprint(1);
    if (m_lookFlags & 0x8000) MakeFootprint(2);
    // While the player has status 184, characters that are hidden or have conceal bit 6 set are
    // drawn in black through RenderLayers, with no shadow. Others fall through to the usual path.
    const bool blackout = CallSeamOr(GetActorGameSeam().playerHasStatus, false, 184);
    if (blackout && (!(m_isVisible && m_isBodyVisible) || IsConcealBit6(m_effectState))) {
        SetArgb(-1, 0, 0, 0);
        RenderLayers(view);
        return;
    }
    if (m_isVisible) {
        const bool seated = m_stateId == ACTOR_HELD || m_stateId == ACTOR_DEAD;
        // A held or dead character has no shadow, except job 4048 while held. The shadow needs
        // only m_isVisible, so it is drawn even when the body is hidden.
        if (!seated || (m_stateId == ACTOR_HELD && GetJob() == 4048)) DrawShadow(view, m_zoom);
        if (m_isBodyVisible) {
            if (IsOperatorAid(m_aid))
                RenderOperator(view);
            else
                RenderLayers(view);
            return;
        }
    }
    // Reached when no render function ran; they set the screen position themselves, so it must be
    // updated here for a hidden character.
    UpdateScreenPos(view);
}
