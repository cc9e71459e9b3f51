// What a click on the world means: the pick under the mouse, targeting, following and
// the companions' commands.
#include "app/msg_str.h"
#include "game/cmd_on_off.h"
#include "actor/map_objects.h"
#include "game/game_mode.h"
#include "game/zc_actor.h"
#include "app/mode_msg.h"
#include "game/player_msgs.h"
#include "platform/os/clock.h"
#include "render/mouse.h"
#include "session/session.h"
#include "ui/window_factory.h"
#include "ui/window_mgr.h"
#include "world/pick_node.h"
#include "world/world.h"

namespace {

// Both are differences of timeGetTime, so milliseconds: a follow step at most about once a second,
// and the follow ends after more than ten seconds without the target.
constexpr uint32_t kFollowStepGap = 1000;
constexpr uint32_t kFollowGiveUp = 10000;

void CloseMenuWnd() {
    if (g_windowMgr.GetWindow(WID_MENUWND)) g_windowMgr.DeleteWindow(WID_MENUWND);
}

}  // namespace

// ClickGround gets ProcessPick's result rather than the original taken, so what the object under
// the mouse claimed decides how the ground press is read. The order of the two therefore matters.
int CGameMode::ProcessWorldInput(int taken) {
    const ActorPickInfo* pick =
        g_actorPickRoot.FindPickInfo(static_cast<float>(g_mouse.m_x), static_cast<float>(g_mouse.m_y));
    if (!g_windowMgr.GetWindow(WID_EXCHANGEWND)) OpenActorMenu(pick, taken);
    UpdateHoverOffset(pick, taken);
    const bool busy = m_npcDialogBusy || g_windowMgr.GetWindow(WID_EXCHANGEWND) ||
                      g_windowMgr.GetWindow(WID_ITEMSTOREWND) || g_windowMgr.GetWindow(WID_MAILLISTWND) ||
                      g_windowMgr.GetWindow(WID_MAILVIEWWND) || g_windowMgr.GetWindow(WID_AUCTIONWND);
    // With one of these windows open only the name is shown. ProcessPick does not run, so the
    // hover, lock and hold fields keep their values until the window closes.
    if (busy) {
        if (pick && taken == 0) ShowPickName(pick->id);
        return taken;
    }
    const int state = ClickGround(ProcessPick(taken, pick));
    UpdateTargetMarker();
    return state;
}

void CGameMode::UpdateHoverOffset(const ActorPickInfo* pick, int taken) {
    // The offset is cleared before the early returns, so a frame without a snapping pick leaves
    // none behind from the last one.
    SetCursorOffset(0.0f, 0.0f);
    if (taken) return;
    const bool aimingActor = m_pendingSkill == 2 || m_pendingSkill == 4;
    g_session.UpdateMonsterSnap(aimingActor ? 1 : 0);
    if (!pick) return;
    bool counts;
    // While skill 231 is pending only picks of kind 4 draw the cursor, whatever the snap options
    // say.
    if (m_pendingSkillId == 231 && m_pendingSkill != 0)
        counts = pick->kind == 4;
    else
        counts = (pick->job >= 1001 && pick->job <= 3998 && g_session.m_monsterSnapOn) ||
                 (pick->kind == 1 && g_session.m_isItemSnap);
    if (!counts) return;
    // The offset runs from the mouse to the middle of the pick's rectangle: left 100, right 140
    // and mouse x 110 give 120 - 110 = 10.
    SetCursorOffset((pick->left + pick->right) / 2.0f - static_cast<float>(g_mouse.m_x),
                    (pick->top + pick->bottom) / 2.0f - static_cast<float>(g_mouse.m_y));
}

// Whole percent, rounded down: 899 of 1000 gives 89 and passes, 900 gives 90 and stops. A maximum
// below 2 counts as 1, so there is no division by zero, and the 64-bit product cannot overflow. A
// true result also opens the chat and adds a message, so call it only when an action is really
// being tried.
bool CGameMode::IsOverweight90() {
    const int w = g_session.m_weight;
    const int m = g_session.m_maxWeight < 2 ? 1 : g_session.m_maxWeight;
    if (static_cast<int64_t>(w) * 100 / m < 90) return false;
    g_windowMgr.SendMsg(UIWM_CHAT_OPEN, nullptr, 0);
    g_windowMgr.SendMsg(UIWM_CHAT_ADD, MsgStr(307), 255);
    return true;
}

// An argument of -1 leaves that time as it is.
void CGameMode::SetFollowTimes(int32_t lastStep, int32_t firstMiss) {
    if (lastStep != -1) g_followLastStepTime = static_cast<uint32_t>(lastStep);
    if (firstMiss != -1) g_followMissTime = static_cast<uint32_t>(firstMiss);
}

void CGameMode::ProcessFollowTarget() {
    if (!g_followAid) return;
    if (GetPrimaryButtonState() != 0) {
        g_followAid = 0;
        return;
    }
    const uint32_t now = tol::os::timeGetTime();
    CGameActor* target = ActorByAid(g_followAid);
    if (!target) {
        // The first missing frame starts the clock, so the difference below is 0 in that frame.
        // The unsigned subtraction stays right when the timer wraps.
        if (g_followMissTime == 0) g_followMissTime = now;
        if (now - g_followMissTime > kFollowGiveUp) g_followAid = 0;
        return;
    }
    // Seeing the target again clears the clock, so only an unbroken absence ends the follow.
    g_followMissTime = 0;
    if (now - g_followLastStepTime <= kFollowStepGap) return;
    // Stored before the checks below, so an attempt that finds no way also waits out the gap.
    g_followLastStepTime = now;
    CPlayer* player = Player();
    if (!player) return;
    int cx, cy;
    WorldToCell(target->m_pos.x, target->m_pos.z, &cx, &cy);
    if (g_windowMgr.GetWindow(WID_CHATROOMWND) || IsPlayerSitting()) {
        player->SendMsg(nullptr, PM_TURN_TO_CELL, cx, cy);
        return;
    }
    // The search runs only when the target's own cell cannot be walked to. It takes cx and cy by
    // address, so the walk may go to another cell.
    if (CanWalkTo(cx, cy) || FindReachableCell(&cx, &cy)) {
        CloseMenuWnd();
        player->SendMsg(nullptr, PM_WALK_TO_CELL, cx, cy);
    }
}

void ForgetCompanionTarget(uint32_t aid) {
    for (CompanionCommandState* c : {&g_homunCommand, &g_mercCommand})
        if (c->firstTarget == aid) {
            c->firstTarget = 0;
            c->firstPressed = 0;
            c->swallowGround = 0;
        }
    // The player's own companion left the map: its windows go and its status words.
    if (g_session.IsMyHomunculus(static_cast<int>(aid))) {
        for (int id : {WID_HOMUNINFOWND, WID_HOMUNSKILLLISTWND}) g_windowMgr.DeleteWindow(id);
        g_session.ClearHomunStatus();
        g_isHomunOnMap = 0;
    }
    if (g_session.IsMyMercenary(static_cast<int>(aid))) {
        for (int id : {WID_MERINFOWND, WID_MERSKILLLISTWND}) g_windowMgr.DeleteWindow(id);
        g_session.ClearMercStatus();
        g_isMercOnMap = 0;
    }
    // The present flag is tested because an empty record has id 0. Resetting the whole record also
    // stops ActorCompanionCommands from looking this companion up.
    if (g_homunCommand.present && g_homunCommand.id == aid) {
        g_homunCommand = {};
        g_session.m_hasHomun = 0;
        g_session.ClearHomunStatus();
    }
    if (g_mercCommand.present && g_mercCommand.id == aid) {
        g_mercCommand = {};
        g_session.m_hasMerc = 0;
        g_session.ClearMercStatus();
    }
}
