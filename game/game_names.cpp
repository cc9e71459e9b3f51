// Actor and character names: the caches, the throttled requests and the balloons.
#include <cstdio>

#include "app/client_info.h"
#include "app/globals.h"
#include "app/msg_str.h"
#include "game/game_mode.h"
#include "net/outbox.h"
#include "net/login_mode.h"
#include "platform/os/clock.h"
#include "platform/os/registry.h"
#include "render/renderer.h"
#include "session/skill_info.h"
#include "ui/controls/balloon_text.h"
#include "ui/window_mgr.h"
#include "game/zone_packets.h"

namespace {

// The shortest wait, in milliseconds, between two requests for the same id. Actor and character
// names share it but keep separate time books.
constexpr uint32_t kNameRequestGap = 2500;
constexpr uint32_t kNoticeLifetime = 20000;

// GetNameInfo returns a reference, so a miss needs an object that outlives the call. One shared
// static record serves all misses.
const NameInfo& EmptyNameInfo() {
    static const NameInfo empty;
    return empty;
}

// A login id may hold any byte; escaped, it stays one component of the key path.
std::string EscapeKeyComponent(const std::string& text) {
    std::string out;
    // The unsigned type matters: as signed char, bytes from 0x80 up would be negative and pass the
    // c < 0x20 test. Escaping '%' itself keeps different ids on different keys: "a/b" becomes
    // "a%2Fb", while a literal "a%2Fb" becomes "a%252Fb".
    for (unsigned char c : text) {
        if (c == '\\' || c == '/' || c == '%' || c < 0x20) {
            char buf[4];
            std::snprintf(buf, sizeof buf, "%%%02X", c);
            out += buf;
        } else {
            out += static_cast<char>(c);
        }
    }
    return out;
}

std::string BalloonKeyPath() { return g_regPath + "\\NameBaloon\\" + EscapeKeyComponent(g_loginUserId); }

// Takes the pointer by reference so the member is cleared along with the removal. UpdateCaptions
// can therefore call it again and again while no skill is pending.
void RemoveWindow(UIBalloonText*& window) {
    if (!window) return;
    g_windowMgr.RemoveWindow(window);
    window = nullptr;
}

}  // namespace

std::string CGameMode::GetActorName(uint32_t aid) const {
    const auto it = m_actorNames.find(aid);
    return it != m_actorNames.end() ? it->second : std::string();
}

const NameInfo& CGameMode::GetNameInfo(uint32_t aid) {
    const auto it = m_nameInfos.find(aid);
    if (it != m_nameInfos.end()) return it->second;
    RequestActorName(aid);
    return EmptyNameInfo();
}

// Leaves a record that is already filled untouched, because emplace does not overwrite. A direct
// call for a known id asks again without blanking the name.
void CGameMode::RequestActorName(uint32_t aid) {
    if (aid == 0) return;
    const uint32_t now = tol::os::timeGetTime();
    const auto it = m_nameRequestTimes.find(aid);
    // Unsigned subtraction keeps the gap right when the millisecond timer wraps: a last time of
    // 0xFFFFFF00 and a now of 0x100 give 512, still inside the gap.
    if (it != m_nameRequestTimes.end() && now - it->second < kNameRequestGap) return;
    m_nameRequestTimes[aid] = now;
    GetOutbox().Send(BuildReqActorName(aid));
    // The empty record stops further requests for the id until the next map set-up.
    m_nameInfos.emplace(aid, NameInfo{});
}

// Unlike the actor path, a miss stores no placeholder, so each call for an unknown id reaches
// RequestCharName. The gap there holds this to one packet per 2500 ms for each id.
std::string CGameMode::GetCharName(uint32_t cid) {
    const auto it = m_charNames.find(cid);
    if (it != m_charNames.end()) return it->second;
    RequestCharName(cid);
    return {};
}

void CGameMode::RequestCharName(uint32_t cid) {
    if (cid == 0) return;
    const uint32_t now = tol::os::timeGetTime();
    const auto it = m_charNameRequestTimes.find(cid);
    if (it != m_charNameRequestTimes.end() && now - it->second < kNameRequestGap) return;
    m_charNameRequestTimes[cid] = now;
    GetOutbox().Send(BuildReqCharName(cid));
}

uint32_t CGameMode::GetNameRequestAge(uint32_t aid) const {
    const auto it = m_nameRequestTimes.find(aid);
    // An id never asked for reports the full gap, so a caller comparing against it sees the
    // request as due.
    return it != m_nameRequestTimes.end() ? tol::os::timeGetTime() - it->second : kNameRequestGap;
}

uint32_t CGameMode::GetCharNameRequestAge(uint32_t cid) const {
    const auto it = m_charNameRequestTimes.find(cid);
    return it != m_charNameRequestTimes.end() ? tol::os::timeGetTime() - it->second : kNameRequestGap;
}

// The first match wins: the admin test, then a special colour, then the job range. Zero from
// GetSpecialChatColor means none. Jobs outside both ranges, such as 45, 1000 or 4000, end up
// white.
uint32_t CGameMode::GetNameColour(int job, uint32_t aid) {
    if (IsYellowAdmin(aid)) return 0x00ffff;
    if (const uint32_t special = GetSpecialChatColor(aid)) return special;
    if (job >= 46 && job <= 999) return 0xf7b895;
    if (job >= 1001 && job <= 3999) return 0xc3c3ff;
    return 0xffffff;
}

// Fills the slot only when it is empty. The style is read at creation, so a later style change
// does not reach a balloon that already exists.
void CGameMode::MakeNameBalloon(UINameBalloonText*& window) {
    if (window) return;
    window = m_nameBalloonStyle == 2 || m_nameBalloonStyle == 3 ? new UIVerticalNameBalloonText : new UINameBalloonText;
    window->Create(8, 8);
    g_windowMgr.AddWindow(window);
}

void CGameMode::LoadNameBalloonPos() {
    tol::os::RegKey key;
    uint32_t style = 0;
    if (key.Open(tol::os::Hive::LocalMachine, BalloonKeyPath())) key.QueryDword("POS", style);
    // The vertical styles are not restored.
    m_nameBalloonStyle = style == 1 ? 1 : 0;
}

void CGameMode::SaveNameBalloonPos() {
    tol::os::RegKey key;
    if (key.Create(tol::os::Hive::LocalMachine, BalloonKeyPath()))
        key.SetDword("POS", static_cast<uint32_t>(m_nameBalloonStyle));
}

void CGameMode::UpdateCaptions() {
    UpdateNameBalloons();
    const uint32_t now = tol::os::timeGetTime();
    if (m_noticeBalloon && now - m_noticeTime > kNoticeLifetime) {
        g_windowMgr.RemoveWindow(m_noticeBalloon);
        m_noticeBalloon = nullptr;
    }
    const int W = g_renderer ? g_renderer->m_width : 640;
    const int H = g_renderer ? g_renderer->m_height : 480;
    if (m_pendingSkill != 0) {
        const bool fresh = m_captionWnd == nullptr;
        if (fresh) {
            m_captionWnd = new UIBalloonText;
            m_captionWnd->Create(8, 8);
            g_windowMgr.AddWindow(m_captionWnd);
        }
        // The fresh test is needed besides the id test: m_captionSkillId survives the removal
        // below, so aiming the same skill again would otherwise leave the new window without text.
        if (fresh || m_pendingSkillId != m_captionSkillId) {
            m_captionSkillId = m_pendingSkillId;
            std::string text;
            if (m_pendingSkillId == 10000)
                text = "Capture Monster";
            else if (m_pendingSkillId == 20000)
                text = "Please Marry Me";
            else if (m_pendingSkillId == 20001)
                text = "Be my Baby";
            else if (m_pendingSkillId >= 291 && m_pendingSkillId <= 303)
                text = "????";
            else
                text = GetSkillName(m_pendingSkillId);
            m_captionWnd->SetText(text, 35);
            m_captionWnd->m_fontColor = 0x32ff32;
            m_captionWnd->m_bgColor = 0;
            // Centres the caption on W / 2 and scales its height from a 480-line layout. With a
            // 1024 by 768 screen the centre is 192 + 320 = 512 and y is 73. The width is read
            // after SetText so that it belongs to the new text.
            m_captionWnd->Move((W - 640) / 2 - m_captionWnd->GetWidth() / 2 + 320, H * 46 / 480);
        }
        if (!m_captionHintWnd) {
            m_captionHintWnd = new UIBalloonText;
            m_captionHintWnd->Create(8, 8);
            g_windowMgr.AddWindow(m_captionHintWnd);
            m_captionHintWnd->SetText(MsgStr(234), 35);
            m_captionHintWnd->m_fontColor = 0x32ff32;
            m_captionHintWnd->m_bgColor = 0;
            m_captionHintWnd->Move((W - 640) / 2 - m_captionHintWnd->GetWidth() / 2 + 320, H * 400 / 480);
        }
    } else {
        RemoveWindow(m_captionWnd);
        RemoveWindow(m_captionHintWnd);
    }
    PlacePlayerGauge();
}
