/*
 * Takes one small sprite from its first message to its end. SendMsg stores the kind first, because
 * the start, follow and animation rules branch on it, and then sets the picture, the place and the
 * master. After that OnProcess moves the sprite after its master on each step, picks frame, colour
 * and zoom from the time since the start, and returns false when the sprite is finished. Being
 * detached only sets a flag; the end itself comes in a later OnProcess.
 */
#include "actor/msg_effect.h"

#include <algorithm>
#include <cmath>

#include "actor/actor_msg.h"
#include "actor/actor_world.h"
#include "platform/os/clock.h"
#include "resource/act_res.h"
#include "session/session.h"

namespace {

// "이팩트\숫자" in code page 949.
constexpr const char* kDigitSpr = "\300\314\306\321\306\256\\\274\375\300\332.spr";
constexpr const char* kDigitAct = "\300\314\306\321\306\256\\\274\375\300\332.act";
constexpr const char* kKyrieWave = "effect\\kyrie_guard.wav";

uint32_t Now() { return tol::os::timeGetTime(); }

bool KindIn(int kind, std::initializer_list<int> kinds) {
    return std::find(kinds.begin(), kinds.end(), kind) != kinds.end();
}

bool KindBetween(int kind, int first, int last) { return kind >= first && kind <= last; }

// The clamp comes before the shift, so a fade that runs below zero stays at alpha 0 instead of
// wrapping to a bright value: 250 - 3.4 * 74 gives -1 and ends as 0.
void SetAlpha(uint32_t& color, float alpha) {
    const int a = std::clamp(static_cast<int>(alpha), 0, 255);
    color = (color & 0xFFFFFFu) | (static_cast<uint32_t>(a) << 24);
}

float GroundDistance(const vector3d& a, const vector3d& b) {
    const float dx = a.x - b.x, dz = a.z - b.z;
    return std::sqrt(dx * dx + dz * dz);
}

// Puts `pos` on the ground line from `to` at `distance` from it.
void PlaceOnLine(vector3d& pos, const vector3d& to, float current, float distance) {
    // A sprite already on its target stays put, as zero would be divided by. With current 8 and
    // distance 5, k is 0.625 and an x offset of 8 shrinks to 5.
    if (current <= 0) return;
    const float k = distance / current;
    pos.x = to.x + (pos.x - to.x) * k;
    pos.z = to.z + (pos.z - to.z) * k;
}

}  // namespace

CMsgEffect::CMsgEffect() {
    m_isFlat = 1;
    m_depthIndex = -1;
}

CMsgEffect::~CMsgEffect() {
    // The master may hold a pointer to this sprite, as CNpc does in m_mark, and can clear it on
    // this message. m_master must be null once the master is gone, which AM_OWNER_GONE sees to.
    if (m_master) m_master->SendMsg(this, AM_ATTACHED_GONE);
}

// At least 1, also without an act, because callers use it as the divisor of a remainder.
int CMsgEffect::FrameCount() const { return m_act ? std::max(1, m_act->GetMotionCount(m_curAction)) : 1; }

// Smaller y is higher here, so the lift is subtracted. A null pos keeps the present position but
// still renews the start values that the rising kinds measure from.
void CMsgEffect::StartAt(const float* pos, float lift) {
    if (pos) m_pos = {pos[0], pos[1] - lift, pos[2]};
    m_startY = m_pos.y;
    m_startX = m_pos.x;
    // A digit or balloon that never gets a master rises where it was started.
    m_base.x = m_pos.x;
    m_base.z = m_pos.z;
}

void CMsgEffect::StartDigit(const float* pos, int value, int offset, float lift) {
    SetSprite(kDigitSpr);
    SetAct(kDigitAct);
    m_baseAction = m_curAction = 0;
    const float keptX = m_startX;
    StartAt(pos, lift);
    if (m_kind == 114) m_startX = keptX;
    m_curMotion = value >= 0 && value <= 9 ? value : 0;
    m_zoom = m_startZoom = 5.0f;
    m_sprShift = offset;
    m_depthIndex = -2;
    m_isVisible = 1;
    m_motionStartTime = Now();
}

int CMsgEffect::SendMsg(CGameObject* sender, int msg, intptr_t a1, intptr_t a2, intptr_t a3) {
    const auto* pos = reinterpret_cast<const float*>(a1);
    switch (msg) {
    case AM_MSG_OWNER:
        m_kind = static_cast<int>(a2);
        m_masterId = static_cast<int>(a1);
        if (KindIn(m_kind, {3, 27, 31})) {
            m_shadowZoom = m_kind == 27 ? 2.0f : 1.0f;
            m_isFlat = 0;
            m_depthIndex = 0;
            m_shadowOn = 1;
        } else if (m_kind == 4) {
            SetArgb(127, 255, 0, 0);
        } else if (m_kind == 5 || m_kind == 6 || m_kind == 7) {
            if (m_kind == 7) SetArgb(127, -1, -1, -1);
            m_isFlat = 0;
            m_depthIndex = 5;
        } else if (m_kind == 18) {
            m_isFlat = 0;
            m_depthIndex = 0;
        }
        return 1;
    case AM_SETPOS: {
        if (const auto* sprite = reinterpret_cast<const MsgEffectSprite*>(a2)) {
            if (sprite->spr) SetSprite(sprite->spr);
            if (sprite->act) SetAct(sprite->act);
        }
        m_isVisible = 1;
        m_motionStartTime = Now();
        // 1000 is not an act index but asks for the looping variant: action 10 in red, with the
        // state that Looping() tests later, for instance to hang some kinds 10 instead of 20 above
        // the master.
        if (a3 == 1000) {
            SetAction(10, 4, 0);
            m_stateId = kLoopingState;
            m_color = 0xFFFF0000u;
        } else {
            SetAction(static_cast<int>(a3), 4, 1);
        }
        m_storedAction = m_baseAction;
        switch (m_kind) {
        case 3:
        case 27:
        case 31: break;
        case 6: StartAt(pos, 0); break;
        case 11:
        // These two stay invisible and serve as a clock: OnProcess uses them to send
        // AM_BALLOON_TICK to the master.
        case 12:
            m_curMotion = 1;
            m_isVisible = 0;
            break;
        case 13:
            StartAt(pos, 12);
            m_zoom = m_startZoom = 5.0f;
            m_curMotion = 0;
            m_depthIndex = -5;
            break;
        case 15:
        case 25:
            StartAt(pos, 12);
            m_curMotion = 1;
            m_depthIndex = -5;
            m_color = 0xFFAAAAAAu;
            m_zoom = m_startZoom = 3.0f;
            break;
        case 19:
            StartAt(pos, 12);
            m_curMotion = 0;
            m_depthIndex = -5;
            break;
        case 24:
            StartAt(pos, 2);
            m_zoom = m_startZoom = 1.0f;
            m_curMotion = 0;
            m_depthIndex = -5;
            break;
        default: StartAt(pos, 20); break;
        }
        return 1;
    }
    case AM_SETPOS_POINT:
        if (KindIn(m_kind, {14, 16, 21, 114}))
            StartDigit(pos, static_cast<int>(a2), static_cast<int>(a3), 12);
        else if (m_kind == 22)
            StartDigit(pos, static_cast<int>(a2), static_cast<int>(a3), 27);
        else if (m_kind == 13 && pos)
            m_startX = pos[0];
        return 1;
    case AM_FLY_TO:
        if (!KindIn(m_kind, {18, 27, 31}) || !pos) return 1;
        // One tenth of the way from where the sprite is now. For a target 50 away that is 5 a
        // step; the wolf applies it for 8 steps and so covers 40, stopping short of the target.
        m_base = {(pos[0] - m_pos.x) / 10.0f, (pos[1] - m_pos.y) / 10.0f, (pos[2] - m_pos.z) / 10.0f};
        m_moving = 1;
        if (m_kind == 18)
            m_arrived = 0;
        else
            m_stepCounter = 0;
        return 1;
    case AM_OWNER_GONE:
        m_master = nullptr;
        // The kinds named here end on a timer of their own and may play on where the master
        // vanished. The others would have nothing left to follow and are marked to end.
        if (!KindIn(m_kind, {6, 21, 22, 25}) && !KindBetween(m_kind, 13, 17)) m_detached = 1;
        return 1;
    case AM_SET_OWNER: {
        m_master = dynamic_cast<CRenderObject*>(sender);
        if (!m_master) return 1;
        const vector3d& mp = m_master->m_pos;
        if (KindIn(m_kind, {3, 18, 27, 31})) {
            const float rad = m_master->m_roty * 3.141592f / 180.0f;
            m_pos.x = mp.x - 5.0f * std::sin(rad);
            m_pos.z = mp.z + 5.0f * std::cos(rad);
        } else if (m_kind == 6) {
            m_pos = mp;
        }
        return 1;
    }
    case AM_DETACH: m_detached = 1; return 1;
    default: return CAbleToMakeEffect::SendMsg(sender, msg, a1, a2, a3);
    }
}

// Works like a rope of 5 units: the cart rests while the master is nearer and is pulled to exactly
// 5 when it is farther. The frame comes from the distance pulled, not from time, so the animation
// stops with the cart; m_travelled 10 at a delay of 4 gives 2.3, frame 2.
void CMsgEffect::FollowCart() {
    const vector3d& mp = m_master->m_pos;
    const float d = GroundDistance(m_pos, mp);
    if (d > 5.0f) {
        PlaceOnLine(m_pos, mp, d, 5.0f);
        m_travelled += d - 5.0f;
        const float delay = std::max(1.0f, m_motionDelay);
        m_curMotion = static_cast<int>(m_travelled * 0.23f * 4.0f / delay) % FrameCount();
    }
    FaceToward(mp.x, mp.z);
    m_pos.y = actor::GroundHeight(m_pos.x, m_pos.z);
    m_curAction = m_baseAction + GetDirection(m_roty);
}

// FalconStep moves the falcon while it flies out, so this stays away then. On the way back it
// covers a 25th of the gap each step, 4 units at 100, until it is within 25. From then on it
// closes in by 1 unit, from 12 down by a 20th of the gap, and hovers within 3.
void CMsgEffect::FollowFalcon() {
    if (m_moving) return;
    const vector3d& mp = m_master->m_pos;
    const float d = GroundDistance(m_pos, mp);
    float step = 0;
    if (!m_arrived) {
        step = d / 25.0f;
        m_curMotion = 8;
        if (d < 25.0f) m_arrived = 1;
    } else if (d > 12.0f) {
        step = 1.0f;
    } else if (d > 3.0f) {
        step = d / 20.0f;
    }
    if (step > 0 && d > 0) PlaceOnLine(m_pos, mp, d, d - step);
    m_travelled += step;
    FaceToward(mp.x, mp.z);
    m_pos.y = actor::GroundHeight(m_pos.x, m_pos.z) - 25.0f;
}

void CMsgEffect::FollowWolf() {
    const int dir = GetDirection(m_roty);
    if (m_moving) {
        m_curAction = m_baseAction + 16 + (dir + 4) % 8;
        m_pos.y = actor::GroundHeight(m_pos.x, m_pos.z);
        return;
    }
    const vector3d& mp = m_master->m_pos;
    const float d = GroundDistance(m_pos, mp);
    const int masterState = m_master->m_stateId;
    if (d > 15.0f) {
        // The wolf gains 0.7 a step, so 20 becomes 19.3. A step that would reach 15 or less is set
        // to 14.9, just inside the limit, and the chase rests until the master moves on.
        PlaceOnLine(m_pos, mp, d, d - 0.7f > 15.0f ? d - 0.7f : 14.9f);
        FaceToward(mp.x, mp.z);
        const int runDir = GetDirection(m_roty);
        m_curAction = masterState == 0 && d < 16.0f ? m_baseAction + runDir : m_baseAction + runDir + 8;
    } else if (masterState == 4) {
        m_curAction = m_baseAction + dir + 24;
    } else if (masterState == 3) {
        m_curAction = m_baseAction + dir + 32;
    } else if (masterState == 0 || d <= 14.0f) {
        // Between 14 and 15 units, with the master in some other state, no branch is taken and the
        // last action stays, so a wolf that has just caught up does not flicker between running
        // and standing.
        m_curAction = m_baseAction + dir;
    }
    m_pos.y = actor::GroundHeight(m_pos.x, m_pos.z);
}

void CMsgEffect::FollowMaster() {
    if (!m_master) return;
    const vector3d& mp = m_master->m_pos;
    const int k = m_kind;
    if (KindIn(k, {1, 2, 8, 9, 10})) {
        m_pos = {mp.x, mp.y - (Looping() ? 10.0f : 20.0f), mp.z};
    } else if (k == 4 || k == 11) {
        m_pos = {mp.x, mp.y - 15.0f, mp.z};
    } else if (k == 5) {
        m_pos = mp;
    } else if (k == 7) {
        m_pos = {mp.x, mp.y - 15.0f, mp.z};
        m_roty = m_master->m_roty;
        const int dir = GetDirection(m_roty);
        m_curAction = m_baseAction + dir;
        m_depthIndex = (dir <= 1 || dir >= 6) ? -3 : 3;
    } else if (k == 12 || k == 26) {
        m_pos = {mp.x, mp.y - 20.0f, mp.z};
    } else if (KindBetween(k, 28, 30)) {
        m_pos = {mp.x - 3.0f, mp.y - (Looping() ? 10.0f : 20.0f), mp.z};
    } else if (k == 3) {
        FollowCart();
    } else if (k == 18) {
        FollowFalcon();
    } else if (k == 27 || k == 31) {
        FollowWolf();
    } else if (KindBetween(k, 13, 17) || KindIn(k, {21, 22, 24, 25})) {
        // Only x and z follow the master, because the rising kinds get their y from m_startY in
        // OnProcess. m_base moves along as the origin to which DriftDigit adds its offset.
        m_pos.x = m_base.x = mp.x;
        m_pos.z = m_base.z = mp.z;
    } else if (k == 114) {
        m_pos.x = mp.x;
        m_pos.z = mp.z;
    }
}

bool CMsgEffect::DriftDigit(float t, float drift, float minZoom, float zoomFactor) {
    // Chosen once, while both parts are still zero, so a master that turns later does not bend the
    // path. The double fmod brings the angle into 0 to 360: -90 becomes 270, the last quarter.
    if (m_driftX == 0 && m_driftZ == 0 && m_master) {
        const float facing = std::fmod(std::fmod(m_master->m_roty, 360.0f) + 360.0f, 360.0f);
        if (facing < 90.0f)
            m_driftX = -drift, m_driftZ = drift;
        else if (facing < 180.0f)
            m_driftX = -drift, m_driftZ = -drift;
        else if (facing < 270.0f)
            m_driftX = drift, m_driftZ = -drift;
        else
            m_driftX = drift, m_driftZ = drift;
    }
    m_pos.x = m_base.x + m_driftX * (t / 3.0f + 3.0f);
    m_pos.z = m_base.z + m_driftZ * (t / 3.0f + 3.0f);
    // A parabola with its top at t = 30, where the digit is 22 above m_startY before the bounce is
    // added; at t = 60 it is back at its first height and falls on.
    m_pos.y = m_startY + 8.0f - t * (2.0f - t / 30.0f) + m_bounce;
    m_bounce = 4.0f / 3.0f;
    if (m_zoom > minZoom)
        m_zoom = m_startZoom - zoomFactor * t;
    else if (m_zoom < minZoom)
        m_zoom = minZoom;
    return t <= 70.0f;
}

bool CMsgEffect::FalconStep() {
    if (m_moving && m_master) {
        FaceToward(m_master->m_pos.x, m_master->m_pos.z);
        m_roty = std::fmod(m_roty + 180.0f, 360.0f);
        m_curAction = GetDirection(m_roty) + 8;
        m_pos.x += m_base.x;
        m_pos.z += m_base.z;
        // The early steps change the height, steps 11 to 24 are level, and at 25 the y part is
        // reversed and made 1.9 times as large: a drop of 2 a step becomes a climb of 3.8.
        if (m_stepCounter < 11 || m_stepCounter > 24) m_pos.y += m_base.y;
        if (m_stepCounter == 25) {
            // Here the flag does not mean the end: while m_moving is set, OnProcess lets the
            // falcon go on until the counter passes 35, then clears both, and FollowFalcon brings
            // it home.
            m_detached = 1;
            m_base.y *= -1.9f;
        }
        ++m_stepCounter;
        m_curMotion = 0;
        return true;
    }
    const int delay = std::max(1, static_cast<int>(m_motionDelay));
    if (m_stepCounter % delay == 0) {
        m_stepCounter = 0;
        if (m_arrived) m_curMotion = (m_curMotion + 1) % FrameCount();
    }
    ++m_stepCounter;
    return true;
}

bool CMsgEffect::WolfStep() {
    const float delay = std::max(1.0f, m_motionDelay);
    const int frames = FrameCount();
    m_curMotion = static_cast<int>(static_cast<float>(m_stepCounter) / delay) % frames;
    if (m_moving) {
        if (m_stepCounter < 8) {
            m_pos.x += m_base.x;
            m_pos.y += m_base.y;
            m_pos.z += m_base.z;
        }
        // The leap ends on the last frame, not on arrival: with a delay of 4 and 9 frames that is
        // step 32, long after the 8 steps that move the wolf.
        if (m_curMotion == frames - 1) m_moving = 0;
    }
    ++m_stepCounter;
    return true;
}

bool CMsgEffect::OnProcess() {
    const int k = m_kind;
    if (m_detached) {
        if (k != 18 || !m_moving) return false;
        if (m_stepCounter > 35) m_moving = m_detached = 0;
    }
    FollowMaster();
    if (!KindBetween(k, 13, 18) && !KindIn(k, {21, 22, 25, 114})) PlayActSounds();

    const bool digitOrBalloon = KindBetween(k, 13, 16) || KindIn(k, {21, 22, 24, 25, 114});
    // The kinds left out here use an action that depends on direction, which a reset would lose.
    // FrameCount below reads m_curAction, so this has to come first.
    if (digitOrBalloon || !KindIn(k, {3, 7, 18, 27, 31})) m_curAction = m_baseAction;
    // Time runs in units of 24 ms: 1200 ms is t = 50. The unsigned subtraction stays right when
    // the millisecond clock wraps.
    const float t = static_cast<float>(Now() - m_motionStartTime) / 24.0f;
    const float delay = std::max(1.0f, m_motionDelay);
    const int frames = FrameCount();

    // Played once: with a delay of 4 and 10 frames they end at t = 40, after 960 ms. The looping
    // kind 1 holds one frame instead and has no end of its own.
    if (KindIn(k, {0, 1, 2, 17})) {
        if (k == 1 && Looping()) {
            m_curMotion = std::min(15, frames - 1);
            SetArgb(255, 250, 80, 80);
            return true;
        }
        m_curMotion = static_cast<int>(t / delay) % frames;
        if (t / delay < static_cast<float>(frames)) return true;
        if (k == 1 && static_cast<uint32_t>(m_masterId) == static_cast<uint32_t>(g_session.m_aid))
            actor::SendGameMsg(MM_EMOTION_DONE);
        return false;
    }
    if (KindIn(k, {4, 5, 7, 8, 9, 10, 26}) || KindBetween(k, 28, 30)) {
        m_curMotion = static_cast<int>(t / delay) % frames;
        return true;
    }
    switch (k) {
    case 6: m_curMotion = static_cast<int>(1.2f * t) % frames; return 1.2f * t < static_cast<float>(frames);
    case 11:
    case 12:
        if (m_master && static_cast<int>(t) % 34 == 0) m_master->SendMsg(this, AM_BALLOON_TICK);
        return true;
    case 13:
        m_pos.y = m_startY - 0.54f * t;
        SetAlpha(m_color, 250.0f - 3.0f * t);
        m_zoom = 1.0f;
        return t <= 80.0f;
    case 14:
    case 21: SetAlpha(m_color, 250.0f - 3.4f * t); return DriftDigit(t, 0.8f, 1.2f, 0.24f);
    case 15: {
        m_curMotion = std::min(static_cast<int>(t / 2.0f), frames - 1);
        SetAlpha(m_color, 255.0f - 3.45f * t);
        return DriftDigit(t, 0.5f, 1.0f, 0.24f * 0.6f);
    }
    case 16: SetAlpha(m_color, 250.0f - 3.4f * t); return DriftDigit(t, 0.5f, 1.3f, 0.24f);
    case 18: return FalconStep();
    case 22:
        m_pos.y = m_startY - 0.1f * t;
        SetAlpha(m_color, t > 90.0f ? 250.0f - 8.0f * (t - 90.0f) : 250.0f);
        m_zoom = std::min(3.0f, m_zoom + 0.18f * t);
        return t <= 120.0f;
    case 24:
        // The wave plays while the frame is 0, and the next line moves on, so with more than one
        // frame it is heard once.
        if (m_curMotion == 0) actor::PlaySoundAt(kKyrieWave, m_pos);
        m_curMotion = std::min(m_curMotion + 1, frames - 1);
        SetAlpha(m_color, 250.0f);
        m_zoom = 1.2f;
        return t <= 10.0f;
    case 25: {
        m_pos.y = m_startY - 0.1f * t - 15.0f;
        m_curMotion = 0;
        // Falls below zero after t = 116, before the end at 120. The test below catches that,
        // because converting a negative float to an unsigned integer is undefined.
        const float alpha = t > 90.0f ? 210.0f - 8.0f * (t - 90.0f) : 210.0f;
        if (alpha < 0)
            m_color = 0x00FFFFFFu;
        else
            m_color = (static_cast<uint32_t>(alpha) << 24) | 0x009696FFu;
        m_zoom = std::min(2.0f, m_zoom + 0.15f * t);
        return t <= 120.0f;
    }
    case 27:
    case 31: return WolfStep();
    case 114:
        m_pos.y = m_startY - 0.18f * t;
        SetAlpha(m_color, 250.0f - 2.0f * t);
        if (m_zoom > 1.0f)
            m_zoom = m_startZoom - 0.24f * t;
        else if (m_zoom < 1.0f)
            m_zoom = 1.0f;
        return t <= 120.0f;
    default: return true;
    }
}
