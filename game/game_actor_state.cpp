// What the game mode reads of the local player and the actors: their state, their
// balloons and the markers over them.
#include <algorithm>
#include <cstring>

#include "actor/item.h"
#include "actor/map_objects.h"
#include "app/client_info.h"
#include "app/globals.h"
#include "game/game_mode.h"
#include "net/outbox.h"
#include "app/mode_msg.h"
#include "render/renderer.h"
#include "session/session.h"
#include "ui/controls/balloon_text.h"
#include "ui/window_mgr.h"
#include "world/world.h"
#include "game/zone_packets.h"

namespace {

constexpr int kStateWalking = 1;
constexpr int kStateSitting = 6;

int ScreenW() { return g_renderer ? g_renderer->m_width : 640; }
int ScreenH() { return g_renderer ? g_renderer->m_height : 480; }

}  // namespace

// Null without a world, so callers test the result before using it.
CPlayer* CGameMode::Player() const { return m_world ? m_world->GetPlayer<CPlayer>() : nullptr; }

// The player's own id is answered by Player() and not by the world's lookup. Null is a normal
// result for an actor that is not there.
CGameActor* CGameMode::ActorByAid(uint32_t aid) const {
    if (!m_world) return nullptr;
    if (aid == static_cast<uint32_t>(g_session.m_aid)) return Player();
    return m_world->GetActorByAid<CGameActor>(aid);
}

// Busy while the player has a pending action: an attack, a pick-up or a skill still
// on its way to the target.
bool CGameMode::IsPlayerBusy() const {
    const CPlayer* p = Player();
    return p && p->m_pendingType != 0;
}

bool CGameMode::IsPlayerSitting() const {
    const CPlayer* p = Player();
    return p && p->m_stateId == kStateSitting;
}

// Compares the last cell of the path, so it tells where the walk ends and not the next step. The
// empty test is needed before back().
bool CGameMode::IsPlayerWalkingTo(int cx, int cy) const {
    const CPlayer* p = Player();
    if (!p || p->m_stateId != kStateWalking || p->m_path.m_cells.empty()) return false;
    const PathCell& end = p->m_path.m_cells.back();
    return end.x == cx && end.y == cy;
}

bool CGameMode::IsSittingFarViewPlayer() const {
    const CPlayer* p = Player();
    return p && p->m_job == 4047 && p->m_stateId == kStateSitting && !m_hasViewPoint &&
           g_session.GetPlayerSkill(441).m_level == 0;
}

float CGameMode::PlayerFacing() const {
    const CPlayer* p = Player();
    return p ? p->m_roty : 0.0f;
}

void CGameMode::MakeMousePointer() {
    if (!m_world) return;
    auto* pointer = new CMousePointer;
    m_world->m_gameObjectList.push_back(pointer);
    // A second raw pointer to the object in the world's list, valid only as long as that object
    // lives.
    m_mousePointer = pointer;
}

void CGameMode::SendContactNpc(uint32_t npcId) { GetOutbox().Send(BuildContactNpc(npcId, 1)); }

// ---- Balloons ----

void CGameMode::PlaceBalloon(UIWindow* balloon, const CRenderObject* actor) {
    if (!balloon || !actor) return;
    const int w = balloon->GetWidth(), h = balloon->GetHeight();
    const int W = ScreenW(), H = ScreenH();
    const float z = actor->m_pixelRatio;
    // The chosen style is for player characters, and the rest use the default place.
    const int style = actor->m_isPc ? m_nameBalloonStyle : 0;
    float dx = static_cast<float>(-w / 2), dy = 0.0f;
    // The offsets are written for a 640 by 480 screen and scaled to the real one. At a height of
    // 960 and a pixel ratio of 1, style 1 gives 960 * -100 / 480 = -200, so the balloon goes 200
    // pixels up.
    switch (style) {
    case 1: dy = z * static_cast<float>(H * -100 / 480); break;
    case 2:
        dy = z * static_cast<float>(H * -25 / 480) - static_cast<float>(h / 2);
        dx = z * static_cast<float>(W * -30 / 640) - static_cast<float>(w / 2);
        break;
    case 3:
        dy = z * static_cast<float>(H * -25 / 480) - static_cast<float>(h / 2);
        dx = z * static_cast<float>(W * 30 / 640) - static_cast<float>(w / 2);
        break;
    default: dy = z * static_cast<float>(H * 20 / 480); break;
    }
    // Lets the balloon stick out by at most three pixels: on a width of 640, one 100 wide stays
    // between -3 and 543. For a balloon wider than the screen the inner max keeps the upper limit
    // from falling below the lower one, which std::clamp does not allow.
    const int x = std::clamp(actor->m_screenX + static_cast<int>(dx), -3, std::max(-3, W - w + 3));
    const int y = std::clamp(actor->m_screenY + static_cast<int>(dy), -3, std::max(-3, H - h + 3));
    balloon->Move(x, y);
}

// While the name is unknown it returns at once, leaving the balloon's text and place as they were.
void CGameMode::FillNameBalloon(UINameBalloonText* balloon, const CGameActor* actor, bool target) {
    NameInfo info = GetNameInfo(actor->m_aid);
    if (info.name.empty()) return;
    info.name = GetActorName(actor->m_aid);
    const int job = const_cast<CGameActor*>(actor)->GetJob();
    balloon->SetNameRecord({info.name, info.partyName, info.guildName, info.positionTitle},
                           !CGameActor::IsPlayerJob(job));
    const int guild = const_cast<CGameActor*>(actor)->GetGuildId();
    if (guild && g_session.m_isShowEmblem) {
        char emblem[256];
        g_session.MakeEmblemFileName(emblem, guild, const_cast<CGameActor*>(actor)->GetEmblemVersion());
        balloon->SetEmblem(emblem);
    } else {
        // The balloon is reused from actor to actor, so the emblem of the one before must be taken
        // off.
        balloon->SetEmblem("");
    }
    m_balloonWidth = balloon->GetWidth();
    m_balloonHeight = balloon->GetHeight();
    balloon->m_fontColor = GetNameColour(job, actor->m_aid);
    balloon->m_bgColor = 0;
    // The hovered monster's name tells how it measures up to the player.
    if (!target && actor->m_level > 0 && g_session.IsMonsterActor(actor)) {
        // For a player of level 50, a monster of level 61 gives -11 and the first colour, one of
        // level 34 gives 16 and the second. From level 35 to 60 the name's usual colour stays.
        const int d = g_session.m_baseLevel - actor->m_level;
        if (d < -10)
            balloon->m_fontColor = 0x0000ff;
        else if (d >= 16)
            balloon->m_fontColor = 0x9b9b9b;
    }
    PlaceBalloon(balloon, actor);
}

void CGameMode::ShowNameBalloon(CGameActor* actor) {
    MakeNameBalloon(m_nameBalloon);
    FillNameBalloon(m_nameBalloon, actor, false);
}

void CGameMode::ShowTargetNameBalloon(CGameActor* actor) {
    MakeNameBalloon(m_targetNameBalloon);
    FillNameBalloon(m_targetNameBalloon, actor, true);
}

void CGameMode::ShowPickName(uint32_t aid) {
    // Stored first because UpdateNameBalloons uses it to find what the balloon must follow on
    // later passes.
    m_balloonAid = aid;
    if (aid == static_cast<uint32_t>(g_session.m_aid)) {
        if (CPlayer* p = Player()) ShowNameBalloon(p);
        return;
    }
    if (CGameActor* actor = ActorByAid(aid)) {
        if (actor->m_job == 45) return;
        // Marks the balloon as refreshed, so the next pass of UpdateNameBalloons keeps it.
        if (m_nameBalloon) m_nameBalloon->m_isFlag = 0;
        ShowNameBalloon(actor);
        if (m_copyNameMode && actor->m_isPc && IsAdminAid(static_cast<uint32_t>(g_session.m_aid)))
            g_windowMgr.SetWhisperTarget(GetActorName(aid));
        return;
    }
    // Reached only when no actor has this id, so an actor goes before an item on the ground.
    if (CItem* item = m_world ? m_world->GetItemByAid(aid) : nullptr) {
        MakeNameBalloon(m_nameBalloon);
        m_nameBalloon->m_isFlag = 0;
        m_nameBalloon->SetSingleName(item->m_name);
        m_nameBalloon->m_fontColor = 0x95efff;
        m_nameBalloon->m_bgColor = 0;
        m_balloonWidth = m_nameBalloon->GetWidth();
        m_balloonHeight = m_nameBalloon->GetHeight();
        PlaceBalloon(m_nameBalloon, item);
    }
}

// Each pass raises the flag of a balloon it keeps, and the next pass removes the balloon if the
// flag is still up. One that is no longer refreshed thus lasts one more pass, during which it
// still follows its actor.
void CGameMode::UpdateNameBalloons() {
    // A balloon nobody refreshed since the last pass goes.
    for (UINameBalloonText** balloon : {&m_nameBalloon, &m_targetNameBalloon}) {
        if (!*balloon) continue;
        if ((*balloon)->m_isFlag) {
            g_windowMgr.RemoveWindow(*balloon);
            *balloon = nullptr;
            continue;
        }
        (*balloon)->m_isFlag = 1;
        // The target's balloon follows the followed actor, or the last attacked one when nobody is
        // followed.
        const uint32_t aid = balloon == &m_nameBalloon ? m_balloonAid : (g_followAid ? g_followAid : m_lastAttackAid);
        if (CGameActor* actor = ActorByAid(aid))
            PlaceBalloon(*balloon, actor);
        else if (balloon == &m_nameBalloon && m_world)
            PlaceBalloon(*balloon, m_world->GetItemByAid(aid));
    }
}

void CGameMode::PlacePlayerGauge() {
    CPlayer* p = Player();
    if (!m_playerGauge || !p) return;
    const int H = ScreenH();
    // The height is scaled in whole numbers before the pixel ratio is applied: 768 * 12 / 480
    // gives 19.
    m_playerGauge->Move(p->m_screenX - 30, p->m_screenY + static_cast<int>((H * 12 / 480) * p->m_pixelRatio));
}

void CGameMode::UpdateTargetMarker() {
    // The last attacked actor counts only while the left button is held, and a followed one always
    // goes first.
    const uint32_t aid = g_followAid ? g_followAid : (m_lButtonHeld ? m_lastAttackAid : 0);
    CGameActor* actor = aid ? ActorByAid(aid) : nullptr;
    if (!actor) {
        SendMsg(MM_MOUSEPOINTER_MSG, 0);
        return;
    }
    ShowTargetNameBalloon(actor);
    // An actor of job 45 gets its name balloon but no pointer marker.
    if (actor->m_job == 45) {
        SendMsg(MM_MOUSEPOINTER_MSG, 0);
        return;
    }
    // The two floats travel as their bits, as the pointer's message reads them.
    float x = actor->m_pos.x, z = actor->m_pos.z;
    int32_t bx, bz;
    std::memcpy(&bx, &x, 4);
    std::memcpy(&bz, &z, 4);
    SendMsg(MM_SETMOUSEPOINTER, bx, bz);
}

// Offers a click on a ground cell to the homunculus first, then to the mercenary. It returns -1
// when neither took it, the given state when an Alt press was used up, and 1 when a mercenary
// skill was aimed at the cell.
int CGameMode::GroundCompanionCommands(int cx, int cy, int state) {
    const int secondary = GetSecondaryButtonState();
    const bool press2 = secondary == 1 || secondary == 4;
    for (CompanionCommandState* c : {&g_homunCommand, &g_mercCommand}) {
        if (!c->present) continue;
        CGameActor* companion = ActorByAid(c->id);
        const bool hasAi = companion && (c == &g_homunCommand ? companion->m_homunAI : companion->m_mercAI);
        if (!hasAi) continue;
        if (IsAltHeld() && press2) {
            // The mark is good for one press: it is cleared and the press is used up without an
            // order.
            if (c->swallowGround) {
                c->swallowGround = 0;
                return state;
            }
            const AiMsg msg{1, cx, cy, 0, 0, 0};
            // With Shift the order goes through SetAiResMsg and the stored ground cell and first
            // target stay untouched.
            if (IsShiftHeld()) {
                companion->SetAiResMsg(msg, 0);
            } else {
                companion->SetAiMsg(msg, 0);
                c->groundX = cx;
                c->groundY = cy;
                c->firstPressed = 0;
                c->firstTarget = 0;
            }
            return state;
        }
        // A press without Alt does not end the loop, so both companions can have their status
        // cleared by one click.
        if (press2) {
            if (c == &g_homunCommand)
                g_session.ClearHomunStatus();
            else
                g_session.ClearMercStatus();
        }
        // Needs a pending skill of the mercenary's own and one of the states 0, 1 or 4. In another
        // state the click is not taken, and the function goes on to return -1.
        if (c == &g_mercCommand && m_pendingSkill == 1 && CSession::IsMercSkillId(m_pendingSkillId) &&
            (companion->m_stateId == 0 || companion->m_stateId == 1 || companion->m_stateId == 4)) {
            companion->SetAiMsg(AiMsg{8, cx, cy, m_pendingSkillLevel, m_pendingSkillId, 0}, 0);
            return 1;
        }
    }
    return -1;
}
