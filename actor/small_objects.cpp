/*
 * Runs four small render objects from the millisecond clock instead of a count of passes, so their
 * pace does not depend on the frame rate. The corpse starts its clock in its constructor, while
 * the sound source, the hit spark and the digit start theirs when AM_SETPOS places them. From then
 * on OnProcess works out motion, alpha, height or zoom afresh from the time passed and returns
 * false once the object is finished. The sound source alone returns true on every path, so it
 * never ends itself.
 */
#include "actor/small_objects.h"

#include <algorithm>
#include <cmath>

#include "actor/actor_msg.h"
#include "actor/actor_world.h"
#include "platform/os/clock.h"
#include "resource/act_res.h"
#include "resource/wave.h"
#include "resource/world_res.h"

namespace {

constexpr const char* kEffectAct = "\300\314\306\321\306\256\\\300\314\306\321\306\256.act";  // 이팩트\이팩트
constexpr const char* kEffectSpr = "\300\314\306\321\306\256\\\300\314\306\321\306\256.spr";
constexpr const char* kDigitAct = "\300\314\306\321\306\256\\\274\375\300\332.act";  // 이팩트\숫자
constexpr const char* kDigitSpr = "\300\314\306\321\306\256\\\274\375\300\332.spr";

uint32_t Now() { return tol::os::timeGetTime(); }

// Time passed in units of 24 ms: 2400 ms gives 100. The unsigned subtraction stays right when the
// clock wraps past zero.
float Units(uint32_t start) { return static_cast<float>(Now() - start) / 24.0f; }

void SetAlpha(uint32_t& color, int alpha) {
    color = (color & 0xFFFFFFu) | (static_cast<uint32_t>(std::clamp(alpha, 0, 255)) << 24);
}

}  // namespace

CCorpse::CCorpse(const vector3d& pos, const char* actName, const char* sprName, int baseAction, int motion,
                 float facing) {
    m_pos = pos;
    if (actName) SetAct(actName);
    if (sprName) SetSprite(sprName);
    m_baseAction = baseAction;
    m_curMotion = motion;
    m_roty = facing;
    m_isVisible = 1;
    // DrawSprite slopes the depth of a dead body's rows the opposite way from a living one's.
    m_isDead = 1;
    m_motionStartTime = Now();
}

bool CCorpse::OnProcess() {
    m_curAction = m_baseAction + GetDirection(m_roty);
    const int count = m_act ? m_act->GetMotionCount(m_curAction) : 0;
    // Holds the last motion of the action, the end of the fall. With no act or no motions it falls
    // back to motion 0.
    m_curMotion = std::max(0, count - 1);
    const float t = Units(m_motionStartTime);
    // One alpha step is lost per unit, so the corpse is gone after 255 units, about 6.1 seconds.
    SetAlpha(m_color, 255 - static_cast<int>(t));
    return t < 255.0f;
}

CSoundMaker::CSoundMaker() { m_lastPlay = Now() - 4000; }

int CSoundMaker::SendMsg(CGameObject* sender, int msg, intptr_t a1, intptr_t a2, intptr_t a3) {
    if (msg != AM_SETPOS) return CRenderObject::SendMsg(sender, msg, a1, a2, a3);
    if (!a1) return 0;
    const auto& e = *reinterpret_cast<const WorldSoundInfo*>(a1);
    m_waveName = e.waveName;
    m_volume = e.vol;
    m_width = e.width;
    m_height = e.height;
    m_range = e.range;
    m_pos = e.pos;
    // The entry gives seconds: 2.5 becomes 2500 ms, and a negative cycle becomes 0.
    m_cycle = static_cast<uint32_t>(std::max(0.0f, e.cycle * 1000.0f));
    m_diagonal = std::sqrt(static_cast<float>(m_width * m_width + m_height * m_height));
    // Backdated by a whole cycle so that the first sound is due almost at once instead of one
    // cycle after placing.
    m_lastPlay = Now() - m_cycle;
    return 1;
}

vector3d CSoundMaker::EdgePointToward(const vector3d& p) const {
    // A source of no width or height is a point: it plays from its own place.
    if (m_width == 0 || m_height == 0) return m_pos;
    const float dx = p.x - m_pos.x, dz = p.z - m_pos.z;
    const float sx = dx >= 0 ? 1.0f : -1.0f;
    const float sz = dz >= 0 ? 1.0f : -1.0f;
    // A listener straight ahead in z would divide by zero, so a huge slope with the sign of dz
    // stands in for it.
    const float slope = dx != 0 ? dz / dx : (dz >= 0 ? 1e9f : -1e9f);
    const float limit = static_cast<float>(m_height / m_width);
    vector3d e = m_pos;
    if (std::fabs(slope) > limit) {
        e.z = m_pos.z + static_cast<float>(m_height) * sz / 2.0f;
        e.x = m_pos.x + (static_cast<float>(m_height) * sz / 2.0f) / slope;
    } else {
        e.x = m_pos.x + static_cast<float>(m_width) * sx / 2.0f;
        e.z = m_pos.z + slope * (static_cast<float>(m_width) * sx / 2.0f);
    }
    return e;
}

bool CSoundMaker::OnProcess() {
    const CRenderObject* player = actor::PlayerObject();
    if (!player) return true;
    const vector3d& p = player->m_pos;
    // Cheap early exit measured from the centre. The diagonal is added so that a large area is not
    // dropped while its edge may still be near.
    if (GetDistance(p.x, p.z) - (m_diagonal + m_range) > 130.0f) return true;
    const vector3d e = EdgePointToward(p);
    const float toEdge = std::sqrt((e.x - p.x) * (e.x - p.x) + (e.z - p.z) * (e.z - p.z));
    if (toEdge - m_range > 75.0f || m_waveName.empty()) return true;
    const uint32_t now = Now();
    if (now - m_lastPlay > m_cycle) {
        m_lastPlay = now;
        // The offset runs from the listener to the edge point, with height left out as 0.
        PlayWave(m_waveName.c_str(), e.x - p.x, 0.0f, e.z - p.z, static_cast<int>(m_range),
                 static_cast<int>(m_range / 6.0f), m_volume);
    }
    return true;
}

CBlowEffect::CBlowEffect() {
    SetAct(kEffectAct);
    SetSprite(kEffectSpr);
    m_baseAction = 0;
}

int CBlowEffect::SendMsg(CGameObject* sender, int msg, intptr_t a1, intptr_t a2, intptr_t a3) {
    if (msg != AM_SETPOS) return CRenderObject::SendMsg(sender, msg, a1, a2, a3);
    if (a1) {
        const auto* v = reinterpret_cast<const float*>(a1);
        m_pos = {v[0], v[1], v[2]};
    }
    m_isVisible = 1;
    // A nonzero a2 tints the spark red; otherwise it keeps its own colours.
    m_color = a2 ? 0xFFFF0000u : 0xFFFFFFFFu;
    m_motionStartTime = Now();
    return 1;
}

bool CBlowEffect::OnProcess() {
    m_curAction = m_baseAction;
    const int count = m_act ? std::max(1, m_act->GetMotionCount(m_curAction)) : 1;
    const float delay = std::max(1.0f, m_motionDelay);
    const float t = Units(m_motionStartTime);
    m_curMotion = static_cast<int>(t / delay) % count;
    PlayActSounds();
    // Ends after one pass through the motions: 8 motions at a delay of 4 last 32 units, or 768 ms.
    // The modulo above keeps the index in range on that last call too.
    return t / delay / static_cast<float>(count) < 1.0f;
}

CNumEffect::CNumEffect() {
    SetAct(kDigitAct);
    SetSprite(kDigitSpr);
    m_baseAction = 0;
    m_isFlat = 1;
}

int CNumEffect::SendMsg(CGameObject* sender, int msg, intptr_t a1, intptr_t a2, intptr_t a3) {
    if (msg == AM_MSG_OWNER) return 0;
    if (msg != AM_SETPOS) return CRenderObject::SendMsg(sender, msg, a1, a2, a3);
    if (a1) {
        const auto* v = reinterpret_cast<const float*>(a1);
        m_pos = {v[0], v[1] - 12.0f, v[2]};
    }
    // Taken after the position is set, because OnProcess measures the rise from here. With a null
    // a1 the digit starts from where it already is.
    m_startY = m_pos.y;
    m_isVisible = 1;
    // The digit is the motion index, and a value outside 0 to 9 shows as 0.
    m_curMotion = a2 >= 0 && a2 <= 9 ? static_cast<int>(a2) : 0;
    m_zoom = m_startScale = 5.0f;
    m_sprShift = static_cast<int32_t>(a3);
    m_motionStartTime = Now();
    return 1;
}

bool CNumEffect::OnProcess() {
    m_curAction = m_baseAction;
    const float t = Units(m_motionStartTime);
    // Computed from the start height instead of step by step, so a late pass adds no error. At 100
    // units y is 18 lower than at the start.
    m_pos.y = m_startY - t * 0.18f;
    SetAlpha(m_color, 255 - static_cast<int>(2.0f * t));
    // Shrinks from 5 to 1 in about 17 units, or 400 ms, then stays at 1 while the digit goes on
    // fading.
    if (m_zoom > 1.0f) m_zoom = std::max(1.0f, m_startScale - t * 0.24f);
    // Stops at 120 units, about 2.9 seconds, when the alpha is down to 15.
    return t <= 120.0f;
}
