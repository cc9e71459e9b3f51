// The game mode's input pass: the window manager first, then the camera, the pick
// state machine, the ground click and the drag record.
#include <algorithm>
#include <cmath>

#include "game/cmd_on_off.h"
#include "actor/map_objects.h"
#include "game/game_mode.h"
#include "app/mode_msg.h"
#include "game/player_msgs.h"
#include "platform/os/clock.h"
#include "platform/os/keys.h"
#include "render/mouse.h"
#include "render/sound_mgr.h"
#include "session/session.h"
#include "ui/window.h"
#include "ui/window_factory.h"
#include "ui/window_mgr.h"
#include "world/view.h"
#include "world/world.h"

namespace {

// A button has one state at a time, so the second press of a double click arrives as kButtonDouble
// and not as kButtonPressed. IsPress accepts both.
enum : int { kButtonUp = 0, kButtonPressed = 1, kButtonHeld = 2, kButtonReleased = 3, kButtonDouble = 4 };

constexpr float kWheelStep = 24.3f;
// The gaps are in milliseconds, as timeGetTime counts. They are compared as now minus the last
// time, which with unsigned 32-bit values still works when the clock wraps.
constexpr uint32_t kClickWalkGap = 225;
constexpr uint32_t kHeldWalkGap = 600;
constexpr uint32_t kPortalClearGap = 5000;
constexpr uint32_t kEmblemRequestGap = 5000;
constexpr uint32_t kWindowRedrawGap = 1000;

// The mask keeps the high byte, which holds the key-is-down bit, and drops the low bit, which
// reports a press since an earlier call.
bool KeyHeld(int vk) { return (tol::os::GetAsyncKeyState(vk) & 0xff00) != 0; }

// Primary and secondary follow the swapped-buttons setting. The input code asks these two instead
// of the left and right states, so both hands work alike.
int PrimaryState() { return g_mouse.m_buttonsSwapped ? g_mouse.m_rightState : g_mouse.m_leftState; }
int SecondaryState() { return g_mouse.m_buttonsSwapped ? g_mouse.m_leftState : g_mouse.m_rightState; }
bool IsPress(int state) { return state == kButtonPressed || state == kButtonDouble; }

void CloseMenuWnd() {
    if (g_windowMgr.GetWindow(WID_MENUWND)) g_windowMgr.DeleteWindow(WID_MENUWND);
}

}  // namespace

bool IsShiftHeld() { return KeyHeld(tol::os::VK_SHIFT); }
bool IsCtrlHeld() { return KeyHeld(tol::os::VK_CONTROL); }
bool IsAltHeld() { return KeyHeld(tol::os::VK_MENU); }
int GetPrimaryButtonState() { return PrimaryState(); }
int GetSecondaryButtonState() { return SecondaryState(); }

float CGameMode::MaxViewDistance() const { return m_isOutdoor ? 400.0f : 300.0f; }

// A map with a view point sets its own bounds. Elsewhere they depend on the margin: with a margin
// of 20 the range is -65 to -50, and Ctrl raises the top to -25 while the camera is no further
// than 400.
float CGameMode::ClampLatitude(float latitude, bool ctrl) const {
    if (m_hasViewPoint)
        return std::clamp(latitude, static_cast<float>(m_viewPoint[7]), static_cast<float>(m_viewPoint[6]));
    const float m = LatitudeMargin();
    const float distance = m_view ? m_view->m_distance : 0.0f;
    // The lower bound goes first, so where the two cross the upper one wins.
    latitude = std::max(latitude, -45.0f - m);
    return std::min(latitude, ctrl && distance <= 400.0f ? m - 45.0f : m - 70.0f);
}

// With a view point, entry 0 is the least distance and entry 1 the span above it: 200 and 150
// allow 200 to 350. Otherwise the maximum is applied last and wins if the minimum is larger.
float CGameMode::ClampDistance(float distance) const {
    if (m_hasViewPoint)
        return std::clamp(distance, static_cast<float>(m_viewPoint[0]),
                          static_cast<float>(m_viewPoint[0] + m_viewPoint[1]));
    return std::min(std::max(distance, g_minViewDistance), MaxViewDistance());
}

// The order matters: the mouse is read before anything uses it, the windows get the input first,
// and the camera follows before the world sees the click.
void CGameMode::ProcessInput() {
    g_mouse.ReadState();
    int taken = g_windowMgr.ProcessInput();
    g_windowMgr.OnProcess();
    UpdateCaptions();
    UpdateBalloon();
    ProcessCameraDrag();
    ProcessWheel(taken);
    PeriodicChecks();
    // A result of 2 still counts as taken for the wheel but not for the world, so this reset has
    // to stay after ProcessWheel and before ProcessWorldInput.
    if (taken == 2) taken = 0;

    // While a skill is being aimed the wheel changes its level, and ProcessWheel leaves it alone.
    // The flag covers a notch already spent on the shortcut bar, which may itself have started the
    // aim and must not change its level too.
    if (m_pendingSkill != 0 && g_mouse.m_wheel != 0 && !m_wheelUsedByBar)
        SendMsg(g_mouse.m_wheel > 0 ? MM_SKILLLEVEL_UP : MM_SKILLLEVEL_DOWN, 1);
    m_wheelUsedByBar = 0;

    const int primary = PrimaryState();
    if (primary == kButtonReleased) {
        if (Player()) Player()->SendMsg(nullptr, PM_STOP_REQUEST);
        SendMsg(MM_DROPDRAG, g_mouse.m_x, g_mouse.m_y);
        CloseMenuWnd();
        // Releasing the button allows walking by holding it again.
        m_canHoldWalk = 1;
    }

    const int state = ProcessWorldInput(taken);

    const uint32_t now = tol::os::timeGetTime();
    // Only a plain press ends the aim: the double click that chose a skill in its
    // window has just set it.
    if (primary == kButtonPressed) {
        // Runs after ProcessWorldInput so that the press can still use the aim there before it is
        // cancelled. The walk time is also set late: set earlier, it would fail the click gap in
        // ClickGround. It also makes a held button wait its full gap from the press.
        g_shortcutSkillStarted = 0;
        SendMsg(MM_CANCEL_SKILLTARGET);
        if (now - m_leavingMapTime > kPortalClearGap) m_leavingMap = 0;
        m_lastWalkTime = now;
    }
    if (g_session.m_isStateInfoOn) UpdateStateIconTooltip(g_mouse.m_x, g_mouse.m_y);
    // State 0 means nothing in the world claimed the mouse. With the secondary button down the
    // cursor is left alone, so the one set by the camera drag stays.
    if (state == 0) {
        if (m_pendingSkill != 0)
            SetCursor(10);
        else if (SecondaryState() == kButtonUp)
            SetCursor(0);
    }
    // Saved last, because ProcessCameraDrag takes the movement since the previous pass from these;
    // saved before it, the movement would be zero.
    m_prevMouseX = g_mouse.m_x;
    m_prevMouseY = g_mouse.m_y;
}

void CGameMode::ProcessCameraDrag() {
    CView* v = m_view;
    if (!v) return;
    const int secondary = SecondaryState();
    // A press of the secondary button gives up whatever was in progress: the menu, the drag and
    // the aim. A double click passes here as well before its camera reset below.
    if (IsPress(secondary)) {
        CloseMenuWnd();
        SendMsg(MM_ENDDRAG);
        SendMsg(MM_CANCEL_SKILLTARGET);
        m_rDownX = g_mouse.m_x;
        m_rDownY = g_mouse.m_y;
        if (g_session.m_isQuickSpell == 1)
            if (UIWindow* bar = g_windowMgr.GetWindow(WID_SHORTCUTWND))
                bar->SendMsg(nullptr, UM_USESHORTCUT, 8, 0, 0, 0);
    }
    const bool shift = IsShiftHeld(), ctrl = IsCtrlHeld(), alt = IsAltHeld();
    // Ctrl resets the distance and Shift the tilt, and both keys together reset both. Without
    // either, the view turns back to yaw 0, but only outdoors and when the button is not used for
    // a shortcut.
    if (secondary == kButtonDouble && !m_hasViewPoint) {
        if (ctrl) v->m_distanceDest = 300.0f;
        if (shift) v->m_latitudeDest = -50.0f;
        if (m_isOutdoor && g_session.m_isQuickSpell != 1 && !shift && !ctrl) v->m_yawDest = 0.0f;
    }
    if (secondary != kButtonHeld) return;
    const int dx = g_mouse.m_x - m_prevMouseX;
    const int dy = g_mouse.m_y - m_prevMouseY;
    // The keys are not exclusive: a plain drag turns, Shift tilts, Ctrl alone turns and zooms, and
    // Ctrl with Shift tilts and zooms. Indoors the turn stays within 20 degrees of the base yaw:
    // base 0, yaw 15 and a movement of 10 give 20.
    if (!alt && !shift) {
        SetCursor(4);
        if (m_hasViewPoint)
            v->m_yawDest = std::clamp(v->m_yaw + static_cast<float>(dx), static_cast<float>(m_viewPoint[3]),
                                      static_cast<float>(m_viewPoint[4]));
        else if (m_isOutdoor)
            v->RotateYaw(static_cast<float>(dx));
        else
            v->m_yawDest =
                std::clamp(v->m_yaw + static_cast<float>(dx), m_indoorBaseYaw - 20.0f, m_indoorBaseYaw + 20.0f);
        g_soundMgr.SetListenerOrientation(v->m_yawDest);
    }
    if (shift && !alt) {
        // The halving is done in integers, so a movement of one pixel does nothing and 5 counts as
        // 2. The result is also stored outside the view, as the distance is below.
        g_viewLatitude = ClampLatitude(v->m_latitude - static_cast<float>(dy / 2), ctrl);
        v->m_latitudeDest = g_viewLatitude;
    }
    if (ctrl) {
        g_viewDistance = ClampDistance(v->m_distance - static_cast<float>(dy / 2));
        v->m_distanceDest = g_viewDistance;
    }
}

// One notch does one thing, in this order: Shift tilts even over a window, a window that took the
// input ends it unless Ctrl is held, then comes the shortcut bar, and last the zoom.
void CGameMode::ProcessWheel(int taken) {
    CView* v = m_view;
    if (!v || g_mouse.m_wheel == 0 || m_pendingSkill != 0) return;
    const bool up = g_mouse.m_wheel > 0;
    const bool ctrl = IsCtrlHeld();
    if (IsShiftHeld()) {
        g_viewLatitude = ClampLatitude(v->m_latitude + (up ? 5.0f : -5.0f), ctrl);
        v->m_latitudeDest = g_viewLatitude;
        return;
    }
    if (taken && !ctrl) return;
    if (g_session.m_isQuickSpell2 == 1) {
        if (UIWindow* bar = g_windowMgr.GetWindow(WID_SHORTCUTWND))
            bar->SendMsg(nullptr, UM_USESHORTCUT, up ? 7 : 6, 0, 0, 0);
        // Set even when the bar window is absent, so the notch counts as spent either way.
        m_wheelUsedByBar = 1;
        return;
    }
    float distance = v->m_distance + (up ? kWheelStep : -kWheelStep);
    if (IsSittingFarViewPlayer()) {
        // This view may go to three times the usual distance, 1200 outdoors and 900 indoors. Past
        // the usual limit the camera is also tilted to at least -50.
        distance = std::clamp(distance, g_minViewDistance, 3.0f * MaxViewDistance());
        if (distance > MaxViewDistance() && v->m_latitude > -50.0f) {
            g_viewLatitude = -50.0f;
            v->m_latitudeDest = g_viewLatitude;
        }
    } else {
        distance = ClampDistance(distance);
    }
    g_viewDistance = distance;
    v->m_distanceDest = distance;
}

// Takes the claim made on the mouse so far and returns the new one. A companion command of 0 or
// more replaces it, and a negative answer means the click is still free.
int CGameMode::ClickGround(int state) {
    if (m_pendingSkill >= 2 && m_pendingSkill <= 4) return state;
    int cx, cy;
    if (!PickGroundCell(&cx, &cy)) return state;
    if (const int companion = GroundCompanionCommands(cx, cy, state); companion >= 0) return companion;

    const int primary = PrimaryState();
    CPlayer* player = Player();
    if (m_pendingSkill == 1 && IsPress(primary) && (state == 0 || state == 2)) {
        if (player) {
            player->SendMsg(nullptr, PM_GROUND_SKILL, m_pendingSkillId, cx, cy);
            player->SendMsg(nullptr, PM_SET_SKILL_LEVEL, m_pendingSkillLevel);
        }
        // Marks the click as used, so the test below returns before the same press can also make
        // the player walk.
        state = 1;
    }
    if (IsCtrlHeld() || m_leavingMap || state == 1 || m_drag.source != 0) return state;

    if (g_showCellAttribute) {
        const int type = GetCellType(cx, cy);
        g_cursorCellX = cx;
        g_cursorCellY = cy;
        g_cursorCellHidden = type == 1 || type == 5 ? 0 : 1;
        g_cursorCellColor = type == 1 ? 0xfeff0000u : type == 5 ? 0xfeffff00u : 0x6600ffaau;
    }

    const uint32_t now = tol::os::timeGetTime();
    // A click walks only with the secondary button up, so turning the camera does not start a
    // walk. Holding the button repeats the walk at the longer gap.
    const bool click = IsPress(primary) && SecondaryState() == kButtonUp && now - m_lastWalkTime > kClickWalkGap;
    const bool held = primary == kButtonHeld && m_canHoldWalk && !IsPlayerBusy() && now - m_lastWalkTime > kHeldWalkGap;
    if (!click && !held) return state;
    // Counted from the attempt, not from its success: a click on an unreachable cell also waits
    // out the gap, which limits how often paths are searched.
    m_lastWalkTime = now;
    if (!player) return state;
    if (IsShiftHeld() || g_windowMgr.GetWindow(WID_CHATROOMWND) || IsPlayerSitting()) {
        player->SendMsg(nullptr, PM_TURN_TO_CELL, cx, cy);
        return state;
    }
    // FindReachableCell runs only if the cell itself was refused, and then replaces cx and cy, so
    // the walk message carries the substitute.
    if (CanWalkTo(cx, cy) || FindReachableCell(&cx, &cy)) {
        CloseMenuWnd();
        player->SendMsg(nullptr, PM_WALK_TO_CELL, cx, cy);
    }
    return state;
}

void CGameMode::PeriodicChecks() {
    const uint32_t now = tol::os::timeGetTime();
    // The first request is only read here, not removed, so it is sent again at each gap for as
    // long as it stays at the front.
    if (!m_emblemRequests.empty() && now - m_lastEmblemRequestTime > kEmblemRequestGap) {
        m_lastEmblemRequestTime = now;
        SendMsg(MM_REQ_GUILD_EMBLEM, static_cast<intptr_t>(m_emblemRequests.front()));
    }
    // Pairs each slot of m_pendingStatRaise with the id to send. The ids are not in ascending
    // order: slot 2 sends 18 and slot 4 sends 15. Each slot sends one raise per pass, so 3 pending
    // raises take 3 passes.
    static constexpr int kStatIds[6] = {13, 14, 18, 16, 15, 17};
    for (int i = 0; i < 6; ++i)
        if (m_pendingStatRaise[i] > 0) {
            --m_pendingStatRaise[i];
            SendMsg(MM_REQ_STATUS_UP, kStatIds[i], 1);
        }
    if (now - m_lastWndRedrawTime > kWindowRedrawGap) {
        m_lastWndRedrawTime = now;
        g_windowMgr.RedrawPendingWindows();
    }
}

void CGameMode::ClearDragInfo() { m_drag = GameDragInfo{}; }

void CGameMode::SetDragItemByName(int source, int index, const char* resName, int count, int ownerWnd) {
    // DrawDragItem draws nothing while the amount window is shown, so it is hidden before the new
    // drag begins.
    g_windowMgr.SetWindowShow(WID_ITEMDROPCNTWND, false);
    ClearDragInfo();
    m_drag.index = index;
    m_drag.source = source;
    // A null name becomes an empty string, as a std::string must not be made from null. If no
    // sprite is found the sprite name stays empty, and DrawDragItem then ends the drag.
    const char* sprite = g_session.GetItemSpriteNameByRes(resName ? resName : "");
    m_drag.spriteName = sprite ? sprite : "";
    m_drag.displayName = m_drag.resName = resName ? resName : "";
    m_drag.count = count;
    m_drag.nameOnly = 1;
    m_drag.owner = ownerWnd;
}

// Sources 1 and 2 look the item up afresh, so an item that has gone gives an empty name. For
// source 2 the owner is the equipment slot and is checked against the slot count first.
std::string CGameMode::GetDragItemName() const {
    if (m_drag.source == 1) {
        for (const ITEM_INFO& item : g_session.m_inventoryList)
            if (item.m_itemIndex == m_drag.index) return item.m_itemName;
        return {};
    }
    if (m_drag.source == 2) {
        if (m_drag.owner >= 0 && m_drag.owner < kEquipSlots) return g_session.GetEquipSlotItem(m_drag.owner).m_itemName;
        return {};
    }
    return m_drag.displayName;
}

void CGameMode::DrawDragItem() {
    if (m_drag.source == 0) return;
    if (UIWindow* amount = g_windowMgr.GetWindow(WID_ITEMDROPCNTWND); amount && amount->GetShow()) return;
    if (m_drag.spriteName.empty()) {
        ClearDragInfo();
        return;
    }
    DrawNamedSprite(static_cast<float>(g_mouse.m_x), static_cast<float>(g_mouse.m_y), m_drag.spriteName + ".act",
                    m_drag.spriteName + ".spr", 0, 0, 1.0f, 0xfaffffff);
}
