/*
 * Picks the act frame a map object shows and keeps the state that drawing reads. SetAction stores
 * a base action and its frame delay; ProcessMotion then adds the direction seen from the camera
 * and turns the time since m_motionStartTime into a frame, unless a scripted sequence or range
 * takes over. PlayActSounds compares that frame with the last one it handled, so it belongs after
 * ProcessMotion in a tick. Sprite and act are counted references, swapped through one helper and
 * released by the destructor.
 */
#include "actor/render_object.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "actor/actor_seams.h"
#include "actor/actor_world.h"
#include "app/file/res_mgr.h"
#include "world/pick_node.h"
#include "platform/os/clock.h"
#include "render/renderer.h"
#include "resource/act_res.h"
#include "resource/spr_res.h"
#include "resource/wave.h"
#include "session/session.h"
#include "world/view.h"
#include "world/world.h"
#include "platform/text/cp949_literal.h"

using namespace tol::text::literals;

float g_sprDepthStep = 0.0000001f;
float g_sprDepthStep2 = 0.0f;
float g_pixelRatioBase = 1.0f;
// While both slopes are 0, every screen row of a sprite gets the same depth, 1 / rhw0.
float g_rhwSlopeUp = 0.0f;
float g_rhwSlopeDown = 0.0f;

namespace {

constexpr float kAnglePi = 3.141592f;  // as the angle conversions take it
// The job sprite-name entry every render object starts with.
constexpr int kDefaultSpriteJob = 46;

float CameraYaw() {
    CView* view = actor::View();
    return view ? view->m_yaw : 0.0f;
}

// A tiny negative angle plus 360 can round to exactly 360.0f, so callers still clamp the sector or
// take % 360.
float Wrap360(float a) {
    while (a >= 360.0f) a -= 360.0f;
    while (a < 0.0f) a += 360.0f;
    return a;
}

// Holds one reference on the resource in `held`. A resource of another type counts as missing,
// because the cast yields null.
template <class T>
void Replace(T*& held, const char* name, bool keepOnMissing) {
    auto* res = name ? dynamic_cast<T*>(GetResMgr()->Get(name)) : nullptr;
    // Must come before the Release, so that the kept resource does not lose its reference.
    if (!res && keepOnMissing && held) return;
    if (held) held->Release();
    held = res;
    if (held) held->AddRef();
}

}  // namespace

float GetAngleBetween(float x1, float z1, float x2, float z2) {
    // From (0, 0), the point (1, 0) gives 90, (0, 1) gives 180 and (-1, 0) gives -90, wrapped to
    // 270 below. Two equal points give 180, since atan2(0, -0) is pi.
    float a = std::atan2(x2 - x1, -(z2 - z1)) * 180.0f / kAnglePi;
    if (a >= 360.0f) a -= 360.0f;
    if (a < 0.0f) a += 360.0f;
    return a;
}

float RhwOfRowUp(float y, float y0, float rhw0) { return 1.0f / ((y - y0) * g_rhwSlopeUp + rhw0); }

float RhwOfRowDown(float y, float y0, float rhw0) { return 1.0f / (rhw0 - (y - y0) * g_rhwSlopeDown); }

// A mirrored quad has left > right, so the sides are sorted first; top and bottom are taken as
// they come. The depth is left to the caller.
void ExpandRect(DrawnRect& rect, const SpriteQuad& quad) {
    const float left = std::min(quad.left, quad.right), right = std::max(quad.left, quad.right);
    // The first quad replaces the zero rectangle; merging with it would stretch the result to the
    // screen origin.
    if (rect.empty) {
        rect.left = left;
        rect.right = right;
        rect.top = quad.top;
        rect.bottom = quad.bottom;
        rect.empty = false;
        return;
    }
    rect.left = std::min(rect.left, left);
    rect.right = std::max(rect.right, right);
    rect.top = std::min(rect.top, quad.top);
    rect.bottom = std::max(rect.bottom, quad.bottom);
}

CRenderObject::CRenderObject() { Reset(); }

CRenderObject::~CRenderObject() {
    if (m_spr) m_spr->Release();
    if (m_act) m_act->Release();
}

// Leaves m_motionStartTime, m_oldStateId and the scripted frame bytes as they are; with both
// script modes at 0 ProcessMotion does not read those bytes.
void CRenderObject::Reset() {
    m_pos = vector3d{};
    m_palName.clear();
    m_baseAction = m_curAction = m_curMotion = 0;
    m_soundAction = m_soundMotion = 0;
    m_bodyPalette = 0;
    m_roty = 0;
    m_zoom = m_shadowZoom = m_motionDelay = m_pixelRatio = m_repeatCount = m_delayFactor = m_attackSpeedFactor = 1.0f;
    m_motionType = 0;
    m_stateId = 0;
    m_sprShift = m_sprAngle = m_depthIndex = 0;
    m_flashColor = 0xFFFF0000u;
    m_flashTime = tol::os::timeGetTime();
    std::memset(m_savedColor, 0, sizeof m_savedColor);
    std::memset(m_overrideColor, 0, sizeof m_overrideColor);
    m_color = 0xFFFFFFFFu;
    m_isDead = m_isMotionFinished = m_holdLastMotion = m_flashOn = 0;
    m_isVisible = m_isBodyVisible = 1;
    m_isFlat = m_colorLocked = m_shadowOn = m_isPickable = 0;
    m_isPc = 0;
    m_rangeMode = m_seqMode = m_scriptHeld = m_scriptTimed = m_scriptLoop = m_scriptTick = 0;
    m_scriptEndTime = 0;
    m_poseSpeed = 10;
    m_lookFlags = 0;
    m_lookFlagsFresh = 1;
    std::memset(m_lookCounter, 0, sizeof m_lookCounter);
    m_lookTime = 0;
    m_floatPhase = 0;
    m_floatAmplitude = 0;
    m_glowCounter = 0;
    m_ringCounter = 0;
    m_font = 0;
    const auto& names = g_session.m_jobSpriteNames;
    // With a shorter name table the sprite and act stay as they were, which for a new object means
    // null.
    if (names.size() > static_cast<size_t>(kDefaultSpriteJob)) {
        char buf[300];
        std::snprintf(buf, sizeof buf, "NPC\\%s.spr", names[kDefaultSpriteJob].c_str());
        SetSprite(buf);
        std::snprintf(buf, sizeof buf, "NPC\\%s.act", names[kDefaultSpriteJob].c_str());
        SetAct(buf);
    }
}

void CRenderObject::Render(const matrix& view) {
    if (!m_isVisible) return;
    DrawShadow(view, m_zoom);
    DrawSprite(view, 0);
}

// The result is added to a base action, so an action takes eight consecutive act entries, one per
// 45 degrees. With the camera yaw at 0, an angle of 90 becomes 270 and gives 6.
int CRenderObject::GetDirection(float angle) {
    const float a = Wrap360(-CameraYaw() - angle);
    return std::clamp(static_cast<int>(a / 45.0f), 0, 7);
}

int CRenderObject::GetCameraDirection(float angle, bool rounded) const {
    const float a = Wrap360(-CameraYaw() - angle);
    if (!rounded) return std::clamp(static_cast<int>(a / 45.0f), 0, 7);
    // Rounded sectors are centred on multiples of 45: 30 degrees gives 1 here but 0 unrounded.
    // Sector 0 straddles the wrap, so 340 has to be caught before the division.
    if (a < 22.5f || a > 337.5f) return 0;
    return std::clamp(static_cast<int>((a + 22.5f) / 45.0f), 0, 7);
}

int CRenderObject::GetCameraAngle(float angle) const { return static_cast<int>(Wrap360(-CameraYaw() - angle)) % 360; }

void CRenderObject::RegisterPickInfo(const DrawnRect&, float, float) {}

void CRenderObject::SetScreenPos(float x, float y) {
    m_screenX = static_cast<int>(x);
    m_screenY = static_cast<int>(y);
}

void CRenderObject::SetSprite(const char* name) { Replace(m_spr, name, false); }

// A missing act keeps the one held: the motion clock and drawing always have one.
void CRenderObject::SetAct(const char* name) { Replace(m_act, name, true); }

const char* CRenderObject::GetActName() const { return m_act ? m_act->GetName() : nullptr; }

void CRenderObject::SetMotionDelay(float delay) {
    // The delay divides the motion clock, so zero and negative values are ignored.
    if (delay > 0) m_motionDelay = delay;
}

// A channel of -1 keeps its present value; other values are cut to their low byte, so 256 becomes
// 0. Unlike AddArgb this ignores m_colorLocked.
void CRenderObject::SetArgb(int a, int r, int g, int b) {
    const auto put = [this](int v, int shift) {
        if (v == -1) return;
        m_color = (m_color & ~(0xFFu << shift)) | (static_cast<uint32_t>(v & 0xFF) << shift);
    };
    put(a, 24);
    put(r, 16);
    put(g, 8);
    put(b, 0);
}

void CRenderObject::AddArgb(int da, int dr, int dg, int db) {
    if (m_colorLocked) return;
    const auto add = [this](int d, int shift) {
        // Saturates instead of wrapping, so a channel at 250 raised by 10 stops at 255 and does
        // not spill into its neighbour.
        const int v = std::clamp(static_cast<int>((m_color >> shift) & 0xFF) + d, 0, 255);
        m_color = (m_color & ~(0xFFu << shift)) | (static_cast<uint32_t>(v) << shift);
    };
    add(da, 24);
    add(dr, 16);
    add(dg, 8);
    add(db, 0);
}

float CRenderObject::GetDistance(float x, float z) const {
    const float dx = x - m_pos.x, dz = z - m_pos.z;
    return std::sqrt(dx * dx + dz * dz);
}

float CRenderObject::GetDistance3d(float x, float y, float z) const {
    const float dx = x - m_pos.x, dy = y - m_pos.y, dz = z - m_pos.z;
    return std::sqrt(dy * dy + dx * dx + dz * dz);
}

void CRenderObject::FaceToward(float x, float z) { m_roty = GetAngleBetween(m_pos.x, m_pos.z, x, z); }

// Fills `out` in both cases; the result tells whether it is a real actor's position.
bool CRenderObject::GetTargetPos(uint32_t id, vector3d& out) const {
    CWorld* world = CallSeamOr(GetActorGameSeam().world, static_cast<CWorld*>(nullptr));
    const auto* player = world ? world->GetPlayer<CRenderObject>() : nullptr;
    const CRenderObject* target = nullptr;
    if (world) {
        if (player && id == static_cast<uint32_t>(g_session.m_aid))
            target = player;
        else
            target = world->GetActorByAid<CRenderObject>(id);
    }
    if (target) {
        out = target->m_pos;
        return true;
    }
    // With no target, takes the point opposite the player: own x 15 and player x 10 give 20.
    const vector3d p = player ? player->m_pos : vector3d{};
    out = vector3d{2 * m_pos.x - p.x, 2 * m_pos.y - p.y, 2 * m_pos.z - p.z};
    return false;
}

void CRenderObject::UpdateScreenPos(const matrix& view) {
    if (!g_renderer) return;
    float x = 0, y = 0, rhw = 0;
    g_renderer->ProjectPoint(m_pos, view, &x, &y, &rhw);
    SetScreenPos(x, y);
}

// Does not touch m_motionStartTime, so a caller that wants the motion to begin at its first frame
// sets that too. An action without a positive delay in the act keeps the previous delay.
void CRenderObject::SetAction(int action, int /*speed*/, int mode) {
    if (m_act) {
        const float d = m_act->GetDelay(action);
        if (d > 0) m_motionDelay = d;
    }
    if (m_motionDelay < 1.0f) m_motionDelay = 1.0f;
    // The factor applies after the floor of 1, so the delay can end below it. An act delay of 4
    // with a factor of 0.5 gives 2 units, or 48 ms a frame.
    const float p = m_delayFactor * m_motionDelay;
    if (p > 0) m_motionDelay = p;
    // Both values serve one action: set m_delayFactor before this call and m_repeatCount after it,
    // or they are lost.
    m_repeatCount = 1.0f;
    m_delayFactor = 1.0f;
    m_baseAction = m_curAction = action;
    m_curMotion = 0;
    m_motionType = mode;
    m_isMotionFinished = 0;
    m_rangeMode = 0;
    m_seqMode = 0;
}

void CRenderObject::ShowScripted(int action, int motion) {
    m_baseAction = action;
    m_curAction = action + GetDirection(m_roty);
    m_curMotion = motion;
}

// Shows the current step first and advances afterwards, so a new step appears on the next tick.
// Without m_scriptTimed the step and tick counter stand still.
void CRenderObject::ProcessSequence() {
    const int step = std::min<int>(m_scriptFirstMotion, 4);
    m_scriptAction = m_seqActions[step];
    m_scriptMotion = m_seqMotions[step];
    if (m_scriptHeld) {
        ShowScripted(m_seqActions[4], m_seqMotions[4]);
        // An end time of 0 means none, so a held script hands over to the act clock, which plays
        // once.
        if (m_scriptEndTime == 0) {
            m_seqMode = 0;
            m_motionType = 1;
        }
    } else {
        ShowScripted(m_scriptAction, m_scriptMotion);
    }
    if (!m_scriptTimed) return;
    if (tol::os::TimeDiff(tol::os::timeGetTime(), m_scriptEndTime) >= 0) {
        m_seqMode = 0;
        m_scriptEndTime = 0;
        m_motionType = 1;
        m_isMotionFinished = 1;
    }
    const int speed = m_poseSpeed ? m_poseSpeed : 1;  // a speed of 0 counts as 1
    int next = m_scriptFirstMotion;
    // Tick 0 also passes this test: at speed 10, counting from 0, the first step lasts one tick
    // and the following ones ten each.
    if (!m_scriptHeld && m_scriptTick % speed == 0) ++next;
    if (next > m_scriptLastMotion) {
        if (m_scriptLoop) {
            next = 0;
        } else {
            next = m_scriptLastMotion;
            m_scriptHeld = 1;
        }
    }
    m_scriptFirstMotion = static_cast<uint8_t>(next);
    ++m_scriptTick;
}

// Plays frames m_scriptFirstMotion to m_scriptLastMotion of one action, then holds the end action
// and frame. Like the sequence, it advances only while m_scriptTimed is set.
void CRenderObject::ProcessRange() {
    if (m_scriptHeld) {
        ShowScripted(m_scriptEndAction, m_scriptEndMotion);
        if (m_scriptEndTime == 0) {
            m_rangeMode = 0;
            m_motionType = 1;
        }
    } else {
        ShowScripted(m_scriptAction, m_scriptMotion);
    }
    if (!m_scriptTimed) return;
    if (tol::os::TimeDiff(tol::os::timeGetTime(), m_scriptEndTime) >= 0) {
        m_rangeMode = 0;
        m_scriptEndTime = 0;
        m_motionType = 1;
        m_isMotionFinished = 1;
    }
    const int speed = m_poseSpeed ? m_poseSpeed : 1;
    int motion = m_scriptMotion;
    // A loop without an end action runs back and forth and reuses m_scriptEndMotion as its
    // backward flag. With first 2 and last 4 the frames run 2, 3, 4, 3, 2, 3, 4.
    const bool pingPong = m_scriptLoop && m_scriptEndAction == 0;
    if (!m_scriptHeld && m_scriptTick % speed == 0) {
        if (pingPong && m_scriptEndMotion != 0) {
            --motion;
            m_scriptEndMotion = 0;
        } else {
            ++motion;
        }
    }
    if (motion > m_scriptLastMotion) {
        if (pingPong) {
            motion = m_scriptFirstMotion + 1;
            m_scriptEndMotion = 1;
        } else if (m_scriptLoop) {
            motion = m_scriptFirstMotion;
        } else {
            m_scriptHeld = 1;
            motion = m_scriptLastMotion;
        }
    }
    // Stepping back from frame 0 gives -1, which would become 255 in the byte.
    m_scriptMotion = static_cast<uint8_t>(std::max(motion, 0));
    ++m_scriptTick;
}

void CRenderObject::ProcessMotion() {
    // Worked out anew on each call, so a turn of the object or camera changes the direction
    // without restarting the motion.
    m_curAction = m_baseAction + GetDirection(m_roty);
    const float t = static_cast<float>(tol::os::timeGetTime() - m_motionStartTime) / 24.0f;
    CActRes* act = m_act;
    // In state 45 this act supplies the frame count only; m_act is unchanged. If it cannot be had,
    // scripted motions do not advance either.
    if (m_stateId == 45) act = dynamic_cast<CActRes*>(GetResMgr()->Get("인간족\\몸통\\여\\아크비숍_여2.Act"_cp949));
    if (!act) return;
    if (m_seqMode) {
        ProcessSequence();
        return;
    }
    if (m_rangeMode) {
        ProcessRange();
        return;
    }
    const int count = std::max(1, act->GetMotionCount(m_curAction));
    if (m_isMotionFinished || m_holdLastMotion) {
        // The count can differ for the new direction or action, so a frozen frame is still kept
        // inside it.
        if (m_curMotion > count - 1) m_curMotion = count - 1;
        return;
    }
    const float delay = m_motionDelay > 0 ? m_motionDelay : 1.0f;
    if (m_motionType == 0) {
        // After 480 ms t is 20; with a delay of 4 that is step 5, and of 4 frames it shows frame
        // 1.
        m_curMotion = static_cast<int>(t / delay) % count;
    } else if (m_motionType == 1) {
        m_curMotion = static_cast<int>(t / delay) % count;
        // Repeats are not replayed: after one pass the last frame stays until the repeat count is
        // reached. With 8 frames, delay 4 and a count of 2, it freezes at 768 ms and finishes at
        // 1536 ms.
        const float plays = (t / delay) / static_cast<float>(count);
        if (plays >= 1.0f) {
            m_curMotion = count - 1;
            if (plays >= m_repeatCount) m_isMotionFinished = 1;
        }
    }
}

// Visits the frames passed since the last call, so a slow tick that skips frames does not drop
// their sounds.
void CRenderObject::PlayActSounds() {
    if (m_curMotion == m_soundMotion && m_baseAction == m_soundAction) return;
    if (m_baseAction != m_soundAction) m_soundMotion = 0;
    CWorld* world = CallSeamOr(GetActorGameSeam().world, static_cast<CWorld*>(nullptr));
    const auto* player = world ? world->GetPlayer<CRenderObject>() : nullptr;
    if (m_act) {
        const int count = std::max(1, m_act->GetMotionCount(m_curAction));
        int s = m_soundMotion;
        const int m = m_curMotion;
        const auto visit = [&](int motion) {
            const CMotion* mo = m_act->GetMotion(m_curAction, motion);
            if (!mo || mo->eventId == -1) return;
            const char* name = m_act->GetEventName(mo->eventId);
            // Events whose name lacks ".wav" are passed over. Sounds are placed relative to the
            // player, so without one nothing plays.
            if (!name || !std::strstr(name, ".wav") || !player) return;
            PlayWave(name, m_pos.x - player->m_pos.x, 0.0f, m_pos.z - player->m_pos.z, 250, 40, 1.0f);
        };
        if (s < m) {
            for (int i = s + 1; i <= m; ++i) visit(i);
        } else if (s > m) {
            // A wrapped motion finishes the old pass and starts the new one: from 6 to 1 of 8
            // frames visits 7, 0 and 1. The limit covers a last frame beyond the present count.
            s = std::min(s, count - 1);
            for (int i = s + 1; i < count; ++i) visit(i);
            for (int i = 0; i <= m; ++i) visit(i);
        }
    }
    m_soundMotion = m_curMotion;
    m_soundAction = m_baseAction;
}

// ---- CMousePointer

CMousePointer::CMousePointer() { Reset(); }

// The act must be set before SetAction, which reads the frame delay from it. The marker stays
// hidden until AM_POINTER_SHOW.
void CMousePointer::Reset() {
    m_hideCountdown = 0;
    m_isFlat = 1;
    m_isVisible = 0;
    m_motionStartTime = tol::os::timeGetTime();
    SetSprite("cursors.spr");
    SetAct("cursors.act");
    SetAction(3, 2, 0);
}

bool CMousePointer::OnProcess() {
    // No direction is added, so the marker looks the same from any camera yaw.
    m_curAction = m_baseAction;
    if (m_act) {
        const int count = std::max(1, m_act->GetMotionCount(m_curAction));
        const float t = static_cast<float>(tol::os::timeGetTime() - m_motionStartTime) / 24.0f;
        m_curMotion = static_cast<int>(t / (m_motionDelay > 0 ? m_motionDelay : 1.0f)) % count;
    }
    if (m_hideCountdown > 0) {
        // A countdown of 3 hides the marker on the third tick.
        if (m_hideCountdown == 1) m_isVisible = 0;
        --m_hideCountdown;
    }
    return true;
}

int CMousePointer::SendMsg(CGameObject* sender, int msg, intptr_t a1, intptr_t a2, intptr_t a3) {
    switch (msg) {
    case AM_POINTER_SHOW: {
        const auto* xz = reinterpret_cast<const float*>(a1);
        if (!xz) return 0;
        m_pos = vector3d{xz[0], actor::GroundHeight(xz[0], xz[1]), xz[1]};
        m_isVisible = 1;
        // Cancels a pending hide, which would otherwise remove the newly placed marker.
        m_hideCountdown = 0;
        m_color = a2 ? 0xFFFF0000u : 0xFFFFFFFFu;
        return 1;
    }
    case AM_POINTER_HIDE:
        // A nonzero a1 is the number of ticks to wait; 0 hides at once.
        if (a1)
            m_hideCountdown = static_cast<int32_t>(a1);
        else
            m_isVisible = 0;
        return 1;
    default: return CRenderObject::SendMsg(sender, msg, a1, a2, a3);
    }
}

void AddPickRecord(const DrawnRect& rect, float bias, void* object, uint32_t id, int job, int kind, int flag,
                   int minSize) {
    auto* info = g_actorPickRoot.NewPickInfo();
    info->left = std::min(rect.left, rect.right);
    info->right = std::max(rect.left, rect.right);
    info->top = rect.top;
    info->bottom = rect.bottom;
    info->rank1 = info->rank2 = rect.depth + bias;
    info->object = object;
    info->id = id;
    info->job = job;
    info->kind = kind;
    info->flag = flag;
    const int width = static_cast<int>(info->right - info->left);
    // A width of 10 with a minSize of 20 moves each side out by 5, keeping the centre, so small
    // objects stay easy to hit.
    if (width < minSize) {
        info->left -= static_cast<float>((minSize - width) / 2);
        info->right += static_cast<float>((minSize - width) / 2);
    }
    const int height = static_cast<int>(info->bottom - info->top);
    if (height < minSize) {
        info->top -= static_cast<float>((minSize - height) / 2);
        info->bottom += static_cast<float>((minSize - height) / 2);
    }
    // Added last, once the sides and ranks have their final values.
    g_actorPickRoot.AddPickInfo(info);
}
