// The windows over an actor's head, its pick record and the small per-tick steps.
#include <algorithm>
#include <string>

#include "actor/actor_seams.h"
#include "actor/tol_effect.h"
#include "actor/actor_world.h"
#include "actor/game_actor.h"
#include "platform/os/clock.h"
#include "render/renderer.h"
#include "session/option_bits.h"
#include "app/globals.h"
#include "session/session.h"
#include "ui/controls/balloon_text.h"
#include "ui/controls/bar_graph.h"
#include "ui/controls/small_controls.h"
#include "ui/window.h"
#include "ui/window_mgr.h"
#include "world/pick_node.h"
#include "world/world.h"

namespace {

uint32_t Now() { return tol::os::timeGetTime(); }
// Milliseconds a balloon stays up, counted from the last ShowChat call, so a new line starts the
// time again.
constexpr uint32_t kBalloonLife = 5000;
// Durations (ticks) of the two option effects in the effect duration table.
constexpr int kOptionEffect22Ticks = 270;
constexpr int kOptionEffect33Ticks = 200;

// Height of the head above the actor's screen point at pixel ratio 1: 81/480 of the screen height,
// so 81 at 480 lines and 162 at 960. The first call fixes the value for the rest of the run.
float HeadHeight() {
    static const float k = static_cast<float>(g_renderer ? g_renderer->m_height * 81 / 480 : 480 * 81 / 480);
    return k;
}

// Worked out once, on the first call: an x factor of 1.5 gives 60 pixels, and 40 is used without a
// renderer.
int MinPickSize() {
    static const int v = static_cast<int>((g_renderer ? g_renderer->GetXFactor() : 1.0f) * 40.0f);
    return v;
}

int ScreenWidth() { return g_renderer ? g_renderer->m_width : 640; }
int ScreenHeight() { return g_renderer ? g_renderer->m_height : 480; }

}  // namespace

// Takes the member by reference so that the actor's own pointer becomes null; UpdateWindows and
// the Show methods test it to see whether the window exists.
void CGameActor::RemoveWindow(UIWindow*& window) {
    if (!window) return;
    g_windowMgr.RemoveWindow(window);
    window = nullptr;
}

void CGameActor::PlaySoundHere(const char* name) const { actor::PlaySoundAt(name, m_pos); }

void CGameActor::ShowChat(const char* text, uint32_t colour) {
    if (!text || !*text) return;
    m_chatTime = Now();
    if (!m_chatBalloon) {
        auto* balloon = new UITransBalloonText;
        balloon->Create(8, 8);
        g_windowMgr.AddWindowBottom(balloon);
        m_chatBalloon = balloon;
    }
    auto* balloon = static_cast<UITransBalloonText*>(m_chatBalloon);
    // The player's own lines in the player's chosen font, everyone else's in theirs.
    balloon->m_textKind = static_cast<int16_t>(IsMe() ? g_session.m_myFont : m_font);
    balloon->SetText(text, 35);
    // Colour 0 means no choice was made and leaves the balloon's colours as they are.
    if (colour) {
        balloon->m_fontColor = colour;
        balloon->m_bgColor = 0;
    }
    // Read after SetText and kept, because UpdateWindows centres the balloon on these stored sizes
    // at each step.
    m_balloonW = balloon->GetWidth();
    m_balloonH = balloon->GetHeight();
    balloon->Move(m_screenX - m_balloonW / 2, m_screenY - ScaleToScreenY(110));
}

void CGameActor::ShowSign(int msg, const char* text) {
    // A reference to the member that belongs to the message, so the new window is stored in the
    // right place below. Any message other than the first two selects the buying store sign.
    UIWindow*& window = msg == AM_CHATROOM_TITLE ? m_chatRoomTitle
                        : msg == AM_SHOP_TITLE   ? m_shopTitle
                                                 : m_buyingStoreTitle;
    if (!window) {
        UIWindow* sign = nullptr;
        if (msg == AM_CHATROOM_TITLE)
            sign = new UIChatRoomTitle;
        else
            sign = new UIMerchantShopTitle(msg == AM_BUYSHOP_TITLE ? 1 : 0);
        sign->Create(140, 34);
        g_windowMgr.AddWindowBottom(sign);
        window = sign;
    }
    window->SendMsg(nullptr, UM_SETINFO, reinterpret_cast<intptr_t>(text), m_font, 0, 0);
    // The two shop signs are also given the actor's id; the chat room title is not.
    if (msg != AM_CHATROOM_TITLE) window->SendMsg(nullptr, UM_SETNAID, static_cast<intptr_t>(m_aid), 0, 0, 0);
    // 70 is half the sign's width of 140, which centres it on the actor.
    window->Move(m_screenX - 70, m_screenY - ScaleToScreenY(110));
}

void CGameActor::ShowCastGauge(int ms) {
    if (!m_castGauge) {
        auto* gauge = new UIRechargeGage;
        gauge->Create(60, 6);
        g_windowMgr.AddWindowBottom(gauge);
        gauge->Move(m_screenX - 30, static_cast<int>(static_cast<float>(m_screenY) - m_pixelRatio * HeadHeight()));
        m_castGauge = gauge;
    }
    const uint32_t now = Now();
    // A call while the gauge is already up keeps the window and only restarts its times. At time
    // 1000 with 1500 ms, the cast runs from 1000 to 2500.
    m_castEndTime = now + static_cast<uint32_t>(ms);
    m_castStartTime = now;
}

void CGameActor::UpdateWindows() {
    const uint32_t now = Now();
    const float head = m_pixelRatio * HeadHeight();
    if (m_chatBalloon) {
        if (tol::os::TimeDiff(now, m_chatTime + kBalloonLife) < 0) {
            const int w = m_chatBalloon->GetWidth(), h = m_chatBalloon->GetHeight();
            // Keeps the balloon on screen with at most 3 pixels over an edge: on an 800 wide
            // screen a balloon 100 wide stays between -3 and 703. If it is too big to fit, the
            // right-hand limit wins.
            const int x = std::min(std::max(m_screenX - m_balloonW / 2, -3), ScreenWidth() - w + 3);
            const int y = std::min(std::max(static_cast<int>(static_cast<float>(m_screenY) - head) - m_balloonH, -3),
                                   ScreenHeight() - h + 3);
            m_chatBalloon->Move(x, y);
        } else {
            RemoveWindow(m_chatBalloon);
        }
    }
    const int top = static_cast<int>(static_cast<float>(m_screenY) - head);
    if (m_chatRoomTitle) m_chatRoomTitle->Move(m_screenX - 70, top - 17);
    if (m_shopTitle) m_shopTitle->Move(m_screenX - 70, top - 34);
    if (m_castGauge) {
        // Once the end time has passed the gauge is taken down by message, and the actor stands up
        // only if it is still casting, so a state it has since entered is not disturbed.
        if (tol::os::TimeDiff(now, m_castEndTime) > 0) {
            SendMsg(this, AM_CAST_GAUGE_OFF);
            if (m_stateId == ACTOR_CASTING) SetState(ACTOR_STAND);
        } else {
            m_castGauge->Move(m_screenX - 30, top);
            int span = tol::os::TimeDiff(m_castEndTime, m_castStartTime);
            if (span < 0) span = 1;
            const int elapsed = tol::os::TimeDiff(now, m_castStartTime);
            // Elapsed time is capped at the span, so the bar cannot run over. A cast from 1000 to
            // 2500 seen at 1400 shows 400 of 1500.
            static_cast<UIRechargeGage*>(m_castGauge)->SetValue(std::min(elapsed, span), span);
        }
    }
    if (m_buyingStoreTitle) m_buyingStoreTitle->Move(m_screenX - 70, top - 34);
}

void CGameActor::RegisterPickInfo(const DrawnRect& rect, float x, float y) {
    // An actor that cannot be picked leaves before SetScreenPos too, so its stored screen position
    // is not changed here.
    if (!m_isPickable) return;
    const int j = GetJob();
    const bool force = CallSeamOr(GetActorGameSeam().forceFlag, false);
    CWorld* world = actor::World();
    const bool warMap = world && world->m_isGuildWarMap;
    const bool pet = j >= 1001 && j <= 3999 && m_entryHead == 100;
    int bias = 0;
    // Off a war map players get 100, or 400 with the force flag. On a war map the own guild gets
    // 100 and others 400, and the flag swaps the two.
    if (IsPlayerJob(j)) {
        const bool ownGuild = warMap && g_session.IsMyGuildId(m_guildId);
        if (!force)
            bias = warMap ? (ownGuild ? 100 : 400) : 100;
        else
            bias = warMap ? (ownGuild ? 400 : 100) : 400;
    } else if (j >= 45 && j <= 999) {
        bias = force ? 100 : 200;
    } else if (j >= 1001 && j <= 3999) {
        // A pet keeps 50 whether or not the force flag is set. Jobs outside these branches keep a
        // bias of 0.
        bias = pet ? 50 : (force ? 200 : 400);
    } else if (IsHomunculusJob(j)) {
        bias = 200;
    }
    // The pet test comes first, so a pet is kind 3 even when its object type is 9 or 10.
    const int kind = pet ? 3 : (IsHomunculusJob(j) || m_objectType == 9 || m_objectType == 10) ? 4 : 0;
    AddPickRecord(rect, static_cast<float>(bias), this, m_aid, j, kind, m_entryFlag, MinPickSize());
    SetScreenPos(x, y);
}

void CGameActor::ProcessOptionEffects() {
    if (CallSeamOr(GetActorGameSeam().dueTickCount, 1) > 0 && m_lookFlagsFresh == 1) {
        m_lookFlags = 0;
        m_lookFlagsFresh = 0;
    }
    if (m_effectState == 0) {
        // Larger than both durations, so the first tick after an option appears starts its effect
        // at once instead of waiting out a full period.
        m_optionEffectTick = 36000;
        return;
    }
    // Runs from 1 to 10 and steps every 16 ms: time 1600 gives 1 and 1616 gives 2.
    const int level = static_cast<int>((Now() / 16) % 10 + 1);
    if (IsOptionBit0(m_effectState) && m_optionEffectTick >= kOptionEffect22Ticks) {
        // Both option effects share this counter, so starting 22 also keeps 33 from starting in
        // the same tick.
        m_optionEffectTick = 0;
        if (CTolEffect* e = LaunchEffect(22)) e->SendMsg(this, AM_EFFECT_LEVEL, level);
    }
    if (IsOptionBit13(m_effectState) && m_optionEffectTick >= kOptionEffect33Ticks) {
        m_optionEffectTick = 0;
        if (CTolEffect* e = LaunchEffect(33)) e->SendMsg(this, AM_EFFECT_LEVEL, level);
    }
    ++m_optionEffectTick;
}

void CGameActor::HoldOnBodyState() {
    // Only sets the hold; leaving body state 1 or 2 does not clear it here.
    if (m_bodyState == 1 || m_bodyState == 2) m_holdLastMotion = 1;
}

void CGameActor::MarkPartyMember(uint32_t aid) {
    CWorld* world = actor::World();
    if (!world || (!world->m_isPvpMap && !world->m_isKind2Map)) return;
    const bool member = std::any_of(g_session.m_partyMemberList.begin(), g_session.m_partyMemberList.end(),
                                    [aid](const PartyMemberInfo& m) { return static_cast<uint32_t>(m.m_aid) == aid; });
    // The HasEffect test keeps repeated calls from stacking the mark. Id 160 is in the
    // always-shown table, so the mark appears even with effects switched off.
    if (member && !HasEffect(160)) LaunchEffect(160);
}

void CGameActor::ShowEmblem() {
    if (!g_session.IsGuildWarMap()) return;
    if (g_serviceType == ServiceType::China || g_serviceType == ServiceType::Malaysia ||
        g_serviceType == ServiceType::Singapore)
        return;
    // The factory keeps the window in the actor; it makes none when there is one already.
    CallSeam(GetActorGameSeam().makeEmblemWnd, this, GetGuildId(), GetEmblemVersion());
}
