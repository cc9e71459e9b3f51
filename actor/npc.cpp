/*
 * Runs the actors whose look and behaviour follow from a job number: NPCs, monsters, companions,
 * and a few jobs that only mark a place. Messages and SetState choose the action; OnProcess
 * advances it on each step and then serves the companion's script, the gauges and the mark; Render
 * draws the actor or at least updates the screen position by which the gauges are placed. The job
 * is tested anew in many of these methods, so a change to one group of jobs has to be carried
 * through them.
 */
#include "actor/npc.h"

#include <cstdio>
#include <functional>
#include <cstdlib>

#include "actor/actor_seams.h"
#include "actor/actor_world.h"
#include "actor/mercenary_ai.h"
#include "platform/os/clock.h"
#include "render/renderer.h"
#include "session/session.h"
#include "ui/window.h"
#include "ui/window_mgr.h"

namespace {

constexpr const char* kHumanBodyFolder = "\300\316\260\243\301\267\\\270\366\305\353\\";  // 인간족\몸통\ .
constexpr const char* kMonsterFolder = "\270\363\275\272\305\315\\";                      // 몬스터\ .

bool In(int v, int lo, int hi) { return v >= lo && v <= hi; }

}  // namespace

CNpc::CNpc() { m_effectTime = tol::os::timeGetTime(); }

CNpc::~CNpc() {
    // std::ref makes host an alias of the member, so the null written below lands in the field and
    // not in a copy.
    for (CMercenaryAI*& host : {std::ref(m_homunAI), std::ref(m_mercAI)}) {
        if (host) host->CloseScript();
        delete host;
        host = nullptr;
    }
    if (m_companionGage) g_windowMgr.RemoveWindow(m_companionGage);
    if (m_hpGage) g_windowMgr.RemoveWindow(m_hpGage);
}

void CNpc::RunCompanionAI() {
    const int id = static_cast<int>(m_aid);
    // One stage per step: the first call makes the host, the next loads the script, later ones run
    // it. When Run closes the state after a script error, HasScript turns false and the next step
    // loads the file again.
    const auto step = [this](CMercenaryAI*& host, int type, bool userAi) {
        if (!host) {
            host = new CMercenaryAI(type);
            return;
        }
        if (host->HasScript()) {
            host->Run(m_aid);
            return;
        }
        host->LoadScript(CMercenaryAI::ScriptPath(type, userAi));
        // For the player's own companion ShowHpBar only makes and places the gauge, so the zeros
        // are not used as hit points.
        SendMsg(this, AM_SHOW_HPBAR, 0, 0, 0);
    };
    if (g_session.IsMyHomunculus(id)) step(m_homunAI, CMercenaryAI::HOMUNCULUS, g_session.m_onHoUserAI != 0);
    if (g_session.IsMyMercenary(id)) step(m_mercAI, CMercenaryAI::MERCENARY, g_session.m_onMerUserAI != 0);
}

// RegisterCellPos and UnregisterCellPos both ask this, so a marker neither claims a cell nor gives
// up one it did not claim.
bool CNpc::IsCellMarker() const { return m_job == 45 || m_job == 104 || m_job == 111 || m_job == 139; }

void CNpc::SetJobAndSex(int job, int sex, int) {
    SetJob(job);
    SetSex(sex);
    m_bodyPalette = 0;
}

void CNpc::SetSprJob(int job) {
    m_sprJob = 0;
    m_shadowZoom = g_session.GetSpriteScale(job);
    const auto& names = g_session.m_jobSpriteNames;
    // A job outside the name table gives an empty name instead of a read past its end.
    const std::string name =
        job >= 0 && static_cast<size_t>(job) < names.size() ? names[static_cast<size_t>(job)] : std::string();
    std::string stem;
    // The order decides: the mercenary test comes before the 6001 to 6052 range, and whatever is
    // above 999 and fits neither goes to the monster folder. m_sprJob stays 0 in all but the first
    // branch.
    if (job <= 999) {
        m_sprJob = job;
        stem = "NPC\\" + name;
    } else if (IsMercenaryJob(job)) {
        stem = kHumanBodyFolder + name;
    } else if (In(job, 6001, 6052)) {
        stem = "homun\\" + name;
    } else {
        stem = kMonsterFolder + name;
    }
    SetSprite((stem + ".spr").c_str());
    SetAct((stem + ".act").c_str());
}

void CNpc::RegisterCellPos() {
    if (IsCellMarker()) return;
    CGameActor::RegisterCellPos();
}

void CNpc::UnregisterCellPos() {
    if (IsCellMarker()) return;
    CGameActor::UnregisterCellPos();
}

void CNpc::MoveGage(UIWindow* gage, bool perspective) const {
    if (!gage) return;
    // The gap is 12 rows on a screen 480 high and grows with it, to 24 at 960. The 30 in the move
    // below is half of the 60 that ShowHpBar asks for as the gauge's width.
    const int rows = g_renderer ? g_renderer->m_height * 12 / 480 : 12;
    const float down = perspective ? static_cast<float>(rows) * m_pixelRatio : static_cast<float>(rows);
    gage->Move(m_screenX - 30, m_screenY + static_cast<int>(down));
}

void CNpc::ShowHpBar(int hp, int maxHp) {
    if (g_session.IsMyCompanion(static_cast<int>(m_aid))) {
        if (!m_companionGage)
            m_companionGage =
                CallSeamOr(GetActorWindowSeam().makeGage, static_cast<UIWindow*>(nullptr), m_objectType, 60, 9);
        MoveGage(m_companionGage, false);
        return;
    }
    if (!m_hpGage) m_hpGage = CallSeamOr(GetActorWindowSeam().makeGage, static_cast<UIWindow*>(nullptr), 0, 60, 5);
    if (!m_hpGage) return;
    CallSeam(GetActorWindowSeam().setGage, m_hpGage, hp, maxHp, 0, 0);
    MoveGage(m_hpGage, false);
}

int CNpc::SendMsg(CGameObject* sender, int msg, intptr_t a1, intptr_t a2, intptr_t a3) {
    if (msg == AM_APPEAR) {
        const int r = CGameActor::SendMsg(sender, msg, a1, a2, a3);
        m_isVisible = m_job == 45 || m_job == 104 || m_job == 111 ? 0 : 1;
        if (a1) {
            const auto* info = reinterpret_cast<const ACTOR_INFO*>(a1);
            SetGuildInfo(info->guildId, info->emblemVersion);
        }
        return r;
    }
    if (msg == AM_SHOW_HPBAR) {
        ShowHpBar(static_cast<int>(a1), static_cast<int>(a2));
        return 1;
    }
    // A mark that UpdateMark has replaced can still report its end later; comparing the sender
    // keeps it from wiping the new one. Clearing the kind as well makes UpdateMark build the mark
    // again if it is still wanted.
    if (msg == AM_ATTACHED_GONE && sender && sender == m_mark) {
        m_mark = nullptr;
        m_markKind = m_markColour = 0;
    }
    return CGameActor::SendMsg(sender, msg, a1, a2, a3);
}

void CNpc::SetState(int state) {
    if (state == -1) return;
    const int job = GetJob();
    const int previous = m_stateId;
    if (job == 45) {
        if (m_isBodyVisible && !m_portalEffectOn) {
            LaunchEffect(321);
            m_portalEffectOn = true;
        }
    } else if (job == 104) {
        m_pos.y -= static_cast<float>(m_ySize * 5);
    } else if (job == 111) {
        m_xSize *= 2;
        m_ySize *= 2;
    } else if (job == 139) {
    } else if (job >= 1000 || job == 565) {
        // A dead actor, or one playing dead, takes no further state; the return also skips the
        // shared lines at the end.
        if (m_stateId == ACTOR_DEAD || m_isPlayingDead) return;
        // A slide cut short by another state jumps to its destination, so the actor does not go on
        // from a point halfway.
        if (previous == ACTOR_KNOCKBACK && state != ACTOR_KNOCKBACK) {
            m_pos.x = m_knockDestX;
            m_pos.z = m_knockDestZ;
            m_pos.y = actor::GroundHeight(m_pos.x, m_pos.z);
        }
        const bool merc = IsMercenaryJob(job);
        switch (state) {
        case ACTOR_STAND:
            SetAction(ACT_STAND, 4, 0);
            m_isDead = 0;
            m_isPickable = 1;
            if (m_entryFlag != 0) {
                static constexpr int kGroups[] = {40, 48, 56, 64};
                static constexpr int kSituations[] = {7, 8, 9, 5};
                // The flag is a one-based index into both tables: 2 plays group 48 and asks for
                // situation 8. Another nonzero value falls back to group 40 without talk. Clearing
                // the flag below makes the gesture play once.
                const bool known = m_entryFlag >= 1 && m_entryFlag <= 4;
                const int i = known ? m_entryFlag - 1 : 0;
                const int talk = known ? g_session.GetPetTalkId(job, kSituations[i],
                                                                CSession::GetPetHungerLevel(g_session.m_petFullness))
                                       : 0;
                SetAction(kGroups[i], 4, 1);
                if (static_cast<int32_t>(m_aid) == g_session.m_petActorId) actor::SendGameMsg(MM_PET_EMOTION, talk);
                m_entryFlag = 0;
                m_isMotionFinished = 0;
            } else {
                if (previous != ACTOR_STAND) m_petTalkTime = tol::os::timeGetTime();
                CallSeam(GetActorGameSeam().clearCompanionMoveCells);
            }
            RegisterCellPos();
            break;
        case ACTOR_WALK:
            if (m_bodyState != 1 && m_bodyState != 2) m_holdLastMotion = 0;
            SetAction(ACT_WALK, merc ? 6 : 4, 0);
            UnregisterCellPos();
            break;
        case ACTOR_ATTACK:
            if (m_bodyState != 1 && m_bodyState != 2) m_holdLastMotion = 0;
            // The ACT_ names serve as group numbers here and do not describe the picture: an actor
            // that is neither type 8 nor a mercenary attacks with ACT_SIT, and one that is no
            // mercenary dies with ACT_STANDBY.
            if (m_objectType == 8)
                SetAction(std::rand() % 2 == 0 ? 48 : 16, 4, 1);
            else if (merc)
                SetAction(ACT_ATTACK, 3, 1);
            else
                SetAction(ACT_SIT, 4, 1);
            m_attackMotion = static_cast<float>(GetAttackFrame());
            RegisterCellPos();
            // The missile waits for the attack frame: frame 3 at a motion delay of 4 gives 12.
            LaunchAttackMissile(m_targetId, m_motionDelay * m_attackMotion);
            break;
        case ACTOR_DEAD:
            m_rangeMode = m_seqMode = 0;
            m_holdLastMotion = 0;
            if (m_bodyState == 2) {
                SendMsg(this, AM_ICE_OFF, 0, 0, 0);
                SendMsg(this, AM_ICE_BREAK, 0, 0, 0);
            }
            m_isDead = 1;
            m_isPickable = 0;
            if (merc)
                SetAction(ACT_DEAD, 4, 1);
            else
                SetAction(ACT_STANDBY, 8, 1);
            UnregisterCellPos();
            break;
        case ACTOR_KNOCKBACK:
            // Returning here, as in the last branch, leaves m_stateId and the motion's start time
            // untouched, so the running action goes on as if no knockback had come.
            if (m_rangeMode || m_seqMode) return;
            if (merc) {
                SetAction(ACT_KNOCKBACK, 5, 1);
            } else if (m_curAction < 40) {
                SetAction(ACT_PICKUP, 4, 1);
                RegisterCellPos();
            } else {
                ProcessMotion();
                return;
            }
            break;
        case ACTOR_ATTACK_VARIANT:
            if (m_objectType == 8 || m_objectType == 10)
                SetAction(ACT_HURT, 4, 1);
            else if (m_objectType == 9)
                SetAction(ACT_SIT, 4, 1);
            else if (merc)
                SetAction(ACT_CAST, 6, 1);
            break;
        case ACTOR_POSE:
            if (m_bodyState == 2) {
                SendMsg(this, AM_ICE_OFF, 0, 0, 0);
                SendMsg(this, AM_ICE_BREAK, 0, 0, 0);
            }
            m_isDead = 0;
            m_isMotionFinished = 1;
            m_holdLastMotion = 1;
            SetAction(ACT_STAND, 8, 1);
            break;
        default: CGameActor::SetState(state); return;
        }
    } else {
        SetAction(ACT_STAND, 4, 0);
        RegisterCellPos();
    }
    m_stateId = state;
    m_curAction = m_baseAction + GetDirection(m_roty);
    m_motionStartTime = tol::os::timeGetTime();
}

bool CNpc::OnProcess() {
    if (!UpdateFadeOut()) return false;
    const uint32_t now = tol::os::timeGetTime();
    if (m_flashOn && now - m_flashTime > 100) {
        m_flashColor = 0xFFFF0000u;
        m_flashOn = 0;
    }
    const int job = GetJob();
    bool alive = true;
    // For job 104 the size and speed fields carry other values: m_xSize is the pause in seconds,
    // so 3 means a launch after more than 3000 ms, and m_moveSpeed is the effect number.
    if (job == 104 && now - m_effectTime > static_cast<uint32_t>(m_xSize) * 1000u) {
        m_effectTime = now;
        LaunchEffect(m_moveSpeed);
    }
    // These markers stop here: no state, script, gauge or mark is run for them.
    if (job == 45 || job == 104 || job == 139) return true;
    if (job == 111) {
        ProcessDelayedMsgs();
        UpdateWindows();
        alive = ProcessState();
    } else {
        HoldOnBodyState();
        ProcessOptionEffects();
        ProcessDelayedMsgs();
        if (m_color != 0xFFFFFFFFu) AddArgb(8, 8, 8, 8);
        UpdateWindows();
        alive = ProcessState();
    }
    if (m_entryHead != 100) PlayActSounds();
    RunCompanionAI();
    for (UIWindow* gage : {m_companionGage, m_hpGage}) {
        MoveGage(gage, true);
        if (gage) gage->Invalidate();
    }
    const bool activeCompanion = (g_session.IsMyHomunculus(static_cast<int>(m_aid)) && g_session.m_homunActive) ||
                                 (g_session.IsMyMercenary(static_cast<int>(m_aid)) && g_session.m_mercActive);
    SendMsg(this, activeCompanion ? 134 : 135, 0, 0, 0);
    UpdateMark();
    return alive;
}

void CNpc::UpdateMark() {
    const int job = GetJob();
    if (job < 45 || job > 999) return;
    int kind = 0, colour = 0;
    const bool marked = CallSeamOr(GetActorGameSeam().questMark, false, m_aid, kind, colour) && kind != 0;
    // An unchanged mark is left alone; building it anew on each step would keep restarting its
    // animation.
    if (marked && kind == m_markKind && colour == m_markColour) return;
    // A changed mark replaces the one shown, so two never pile up.
    if (m_mark) {
        m_mark->SendMsg(this, AM_DETACH);
        m_mark = nullptr;
    }
    m_markKind = m_markColour = 0;
    if (!marked) return;
    // Kind and colour fold into one effect kind, each colour step adding 2: kind 1 with colour 2
    // gives 40. A colour above 2 gives 0.
    const int msgKind = colour == 0 ? kind + 35 : colour == 1 ? kind + 37 : colour == 2 ? kind + 39 : 0;
    m_mark = CallSeamOr(GetActorGameSeam().makeMsgEffect, static_cast<CGameObject*>(nullptr), msgKind, m_pos, m_aid);
    Attach(m_mark);
    m_markKind = static_cast<uint16_t>(kind);
    m_markColour = static_cast<uint16_t>(colour);
}

void CNpc::Render(const matrix& view) {
    const int job = GetJob();
    if (job == 45) {
        if (m_isBodyVisible && g_renderer) {
            float sx = 0, sy = 0, rhw = 0;
            g_renderer->ProjectPoint(m_pos, view, &sx, &sy, &rhw);
            const float w = 50.0f * g_renderer->GetXFactor() * m_pixelRatio;
            const float h = 50.0f * g_renderer->GetYFactor() * m_pixelRatio;
            RegisterPickInfo(DrawnRect{sx - w, sy - h, sx + w, sy + h, rhw, false}, sx, sy);
            // With effects switched off the shadow, three times the usual size, shows where the
            // portal is.
            if (!CallSeamOr(GetActorGameSeam().isOptionOn, true, ACTOR_OPTION_EFFECT)) DrawShadow(view, 3.0f * m_zoom);
            return;
        }
        UpdateScreenPos(view);
        return;
    }
    // Nothing of these is drawn, yet balloons and signs over them follow the point.
    if (job == 104 || job == 139) {
        UpdateScreenPos(view);
        return;
    }
    if (job == 111) {
        if (!g_renderer) return;
        float sx = 0, sy = 0, rhw = 0;
        g_renderer->ProjectPoint(m_pos, view, &sx, &sy, &rhw);
        // Half the size goes to each side of the point, so an m_xSize of 10 reaches 5 both ways
        // before scaling. This gives the actor an area that can be picked although nothing is
        // drawn.
        const float w = static_cast<float>(m_xSize) / 2.0f * g_renderer->GetXFactor() * m_pixelRatio;
        const float h = static_cast<float>(m_ySize) / 2.0f * g_renderer->GetYFactor() * m_pixelRatio;
        RegisterPickInfo(DrawnRect{sx - w, sy - h, sx + w, sy + h, rhw, false}, sx, sy);
        return;
    }
    // An alpha below 255 turns the shadow off, so a fading body does not stand on a full one.
    const bool opaque = (m_color >> 24) == 0xFF;
    if (IsMercenaryJob(job)) {
        if (m_isVisible) {
            if (opaque) DrawShadow(view, m_zoom);
            if (m_isBodyVisible) {
                DrawMercenary(view, job);
                return;
            }
        }
        UpdateScreenPos(view);
        return;
    }
    const bool blackout = CallSeamOr(GetActorGameSeam().playerHasStatus, false, 184);
    // Under this status an actor that would otherwise not be shown is drawn as a black shape.
    if (blackout && !(m_isVisible && m_isBodyVisible)) {
        SetArgb(-1, 0, 0, 0);
        DrawSprite(view, 0);
        return;
    }
    if (m_isVisible) {
        if (opaque) DrawShadow(view, m_zoom);
        if (m_isBodyVisible) {
            DrawSprite(view, job >= 1000 && job <= 3998 ? 1 : 0);
            return;
        }
    }
    // Nothing was drawn, but m_screenX and m_screenY still have to follow the actor, as MoveGage
    // places the gauges by them.
    UpdateScreenPos(view);
}
