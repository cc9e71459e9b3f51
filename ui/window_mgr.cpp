/*
 * Keeps the windows in one list ordered from bottom to top and runs their frame: deletion, mouse
 * input, processing and drawing. Closing goes in stages: RemoveWindow only queues, ProcessInput
 * flushes the queue when no modal box is open and no nested call is running, and FreeWindow
 * deletes at once or, while nested, puts the window on a second list. Before a window is freed,
 * its settings are stored and ForgetWindow clears the pointers that lead to it. Code taking a
 * window off the list also raises m_windowsTakenOff, which OnProcess watches. Edge snapping, group
 * messages and number formatting follow.
 */
#include "ui/window_mgr.h"

#include <algorithm>
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <unordered_set>
#include <vector>

#include "app/client_info.h"
#include "app/mode_msg.h"
#include "platform/os/clock.h"
#include "render/dc.h"
#include "render/renderer.h"
#include "ui/controls/control_links.h"
#include "ui/controls/small_controls.h"
#include "ui/snap_mgr.h"
#include "ui/ui_seams.h"
#include "ui/window_factory.h"

UIWindowMgr g_windowMgr;
// A reference to the member, not a copy: a write through either name is seen through the other.
int& g_modalResult = g_windowMgr.m_modalResult;
uint8_t g_snapWindows = 1;

namespace {

// A null candidate answers false, so callers can pass pointers that may be unset.
bool IsSelfOrInside(const UIWindow* candidate, const UIWindow* window) {
    return candidate && (candidate == window || candidate->IsDescendantOf(window));
}

void Rect(const UIWindow* w, int out[4]) {
    out[0] = w->m_x;
    out[1] = w->m_y;
    out[2] = w->m_w;
    out[3] = w->m_h;
}

// The edge test pulls only where a side of one rectangle is near the facing side of
// the other; a rectangle with none near is passed over without it.
bool AnySideNear(const LastRect& fixed, const int moving[4]) {
    // The limit itself counts as near. Only facing sides are compared: a moving window at x 100,
    // 200 wide, has its right side at 300 tested against the fixed left side, while two left sides
    // are not compared.
    const auto near = [](int a, int b) { return std::abs(a - b) <= kSnapDistance; };
    return near(moving[0] + moving[2], fixed.x) || near(moving[0], fixed.x + fixed.width) ||
           near(moving[1] + moving[3], fixed.y) || near(moving[1], fixed.y + fixed.height);
}

}  // namespace

UIWindowMgr::UIWindowMgr() {
    // Built before the configuration sets the language, so this is always 0 in a
    // running client (the candidate window keeps its first layout).
    m_candidateLayout = g_languageType == 2 ? 1 : 0;
}

UIWindowMgr::~UIWindowMgr() {
    // With the depth at 0 FreeWindow deletes at once; a depth left above 0 would only move the
    // windows to the deferred list, and they would never be freed.
    m_nestingDepth = 0;
    RemoveAllWindows();
    FreeWallpaper();
    m_lastRects.clear();
}

void UIWindowMgr::SetUISize(int width, int height) {
    m_uiWidth = width;
    m_uiHeight = height;
    m_chatWndX = 0;
    // Puts the chat window at the bottom left, so m_chatWndHeight has to hold its height before
    // this call.
    m_chatWndY = height - m_chatWndHeight;
}

// ---- Z-order and the delete queue ----

void UIWindowMgr::AddWindow(UIWindow* window) { m_windows.push_back(window); }

void UIWindowMgr::AddWindowBottom(UIWindow* window) { m_windows.push_front(window); }

void UIWindowMgr::MoveToTop(UIWindow* window) {
    // The full-screen world map stays on top.
    if (GetWindow(WID_TLMAPWND)) return;
    // Searched from the top: the window raised is most often the one just opened, and
    // a window is in the list once, so the far end costs nothing when the list is long.
    auto it = std::find(m_windows.rbegin(), m_windows.rend(), window);
    if (!window || it == m_windows.rend()) return;
    // A reverse iterator's base() is the element after the one it refers to, so one more step is
    // needed to erase the window itself.
    m_windows.erase(std::next(it).base());
    // Counted although the window goes straight back: a running OnProcess then rebuilds its set
    // once and still finds the window in it.
    ++m_windowsTakenOff;
    m_windows.push_back(window);
}

// The window stays alive and in the list until the queue is flushed. The three ids here lose their
// reference at once, so m_windowRefs no longer leads to a window that is closing; the other
// entries go in ForgetWindow.
void UIWindowMgr::RemoveWindow(UIWindow* window) {
    for (int id : {WID_SELECTCHARWND, WID_SELCHARFORUSERVERWND, WID_CHANGENAMEWND})
        if (window && m_windowRefs[static_cast<size_t>(id)] == window) m_windowRefs[static_cast<size_t>(id)] = nullptr;
    m_deleteQueue.push_back(window);
}

void UIWindowMgr::ForgetWindow(UIWindow* window) {
    // However it goes, a window leaves its snap group: the group would reach it again.
    g_snapMgr.RemoveWindow(window);
    // These pointers may name a control inside the window, so the parent chain is walked. That
    // needs the controls still alive, which is why this runs before the window is deleted.
    for (UIWindow** ref : {&m_captureWnd, &m_focusEdit, &m_modalBox, &m_lastHitWnd})
        if (IsSelfOrInside(*ref, window)) *ref = nullptr;
    // Every way back to the window goes, so a later GetWindow never answers it.
    std::erase_if(m_idMap, [window](const auto& e) { return e.second == window; });
    std::erase_if(m_subChatMap, [window](const auto& e) { return e.second == window; });
    std::erase_if(m_whisperMap, [window](const auto& e) { return e.second == window; });
    for (UIWindow*& ref : m_windowRefs)
        if (ref == window) ref = nullptr;
    if (m_hotKeyWnd == window) m_hotKeyWnd = nullptr;
}

void UIWindowMgr::FlushDeleteQueue() {
    // A window may be queued twice (closed twice in one frame); it is deleted once.
    std::list<UIWindow*> queue;
    // The queue is emptied into a local list first, so a window closed while others are being
    // deleted waits for the next flush and does not disturb this loop.
    queue.swap(m_deleteQueue);
    while (!queue.empty()) {
        UIWindow* window = queue.front();
        // Removes every entry for this address, not just the first, so a window queued twice is
        // not touched again after its deletion.
        queue.remove(window);
        if (!window) continue;
        for (UIWindow** ref : {&m_captureWnd, &m_focusEdit, &m_modalBox, &m_lastHitWnd})
            if (IsSelfOrInside(*ref, window)) *ref = nullptr;
        DeleteQueuedWindow(window);
    }
}

void UIWindowMgr::DeleteQueuedWindow(UIWindow* window) {
    auto it = std::find(m_windows.begin(), m_windows.end(), window);
    // A window no longer in the list has been dealt with by another path; stopping here keeps it
    // from being freed a second time.
    if (!window || it == m_windows.end()) return;
    // Whether snapping is on now or not, a rectangle kept while it was must go with its window.
    ForgetSnapRect(window);
    g_snapMgr.RemoveWindow(window);
    // Settings are stored while the window is still registered and whole; after ForgetWindow its
    // id no longer leads to it.
    window->StoreInfo();
    ForgetWindow(window);
    // Drops entries made since the flush began, for instance if the window was queued again by its
    // own StoreInfo.
    std::erase(m_deleteQueue, window);
    m_windows.erase(it);
    ++m_windowsTakenOff;
    FreeWindow(window);
}

void UIWindowMgr::FreeWindow(UIWindow* window) {
    if (!window) return;
    // While nested, a handler of this very window may still be on the call stack, so deletion
    // waits. The search keeps one entry per window, as a second would delete it twice.
    if (IsNested()) {
        if (std::find(m_deferredDeletes.begin(), m_deferredDeletes.end(), window) == m_deferredDeletes.end())
            m_deferredDeletes.push_back(window);
        return;
    }
    delete window;
}

void UIWindowMgr::FreeDeferredWindows() {
    if (IsNested()) return;
    std::list<UIWindow*> deferred;
    // Swapped out first, so the loop does not walk a member list that a destructor might change.
    deferred.swap(m_deferredDeletes);
    for (UIWindow* window : deferred) delete window;
}

void UIWindowMgr::RemoveAllWindows() {
    std::list<UIWindow*> windows;
    // The member list is empty from here on, so hooks called in the loop do not find half-removed
    // windows in it.
    windows.swap(m_windows);
    m_windowsTakenOff += windows.size();
    for (UIWindow* window : windows) {
        window->StoreInfo();
        ForgetWindow(window);
        FreeWindow(window);
    }
    m_deleteQueue.clear();
    m_snapRects.clear();
    ClearWindowPointers();
    // Does nothing when called from inside a handler; the windows then stay on the deferred list
    // until ProcessInput runs outside any nesting.
    FreeDeferredWindows();
}

void UIWindowMgr::StoreAllWindowInfo() {
    for (UIWindow* window : m_windows) window->StoreInfo();
}

void UIWindowMgr::ClearWindowPointers() {
    m_idMap.clear();
    m_subChatMap.clear();
    m_captureWnd = nullptr;
    m_focusEdit = nullptr;
    m_modalBox = nullptr;
    m_lastHitWnd = nullptr;
    m_windowRefs.fill(nullptr);
    m_hotKeyWnd = nullptr;
}

// Without a chat window there is nothing to keep, and this becomes RemoveAllWindows. Otherwise the
// kept windows are collected first, the others are stored, forgotten and freed, and then the
// lookup tables are rebuilt for the kept ones.
void UIWindowMgr::RemoveAllWindowsExceptChat() {
    UIWindow* chat = m_windowRefs[WID_NEWCHATWND];
    if (!chat) {
        RemoveAllWindows();
        return;
    }
    // The chat window, the sub-chat windows of the map and the extra chat windows 130,
    // 131 and 133 live on across the map change.
    std::vector<UIWindow*> kept = {chat};
    // Relies on the sub-chat keys running from 0 without gaps: with three entries, keys 0, 1 and 2
    // are looked up.
    const int subChats = static_cast<int>(m_subChatMap.size());
    for (int key = 0; key < subChats; ++key)
        if (auto it = m_subChatMap.find(key); it != m_subChatMap.end() && it->second) kept.push_back(it->second);
    const int extraIds[] = {WID_SUBCHATWNDST, WID_SUBCHATWNDBT, WID_SUBCHATMINIWND};
    for (int id : extraIds)
        if (UIWindow* w = m_windowRefs[static_cast<size_t>(id)]) kept.push_back(w);
    auto isKept = [&kept](UIWindow* w) { return std::find(kept.begin(), kept.end(), w) != kept.end(); };

    for (auto it = m_windows.begin(); it != m_windows.end();) {
        UIWindow* window = *it;
        if (isKept(window)) {
            ++it;
            continue;
        }
        // Remembers where this window stood, but only if it was shown; a hidden one leaves the
        // earlier position in place.
        if (window == m_windowRefs[WID_MEMORIALDUNWND] && window->m_show) {
            m_memorialDunX = window->m_x;
            m_memorialDunY = window->m_y;
        }
        window->StoreInfo();
        ForgetWindow(window);
        it = m_windows.erase(it);
        ++m_windowsTakenOff;
        FreeWindow(window);
    }
    // A kept window that was already queued stays queued, so its closing still happens at the next
    // flush.
    std::erase_if(m_deleteQueue, [&isKept](UIWindow* w) { return !isKept(w); });
    // Of the kept windows only the chat keeps its rectangle; the others get one again when
    // UpdateSnapRect is next called for them.
    erase_if(m_snapRects, [chat](const auto& e) { return e.first != chat; });

    // ClearWindowPointers wipes every table, so the four references and the sub-chat map are
    // copied out before it and put back after. Capture, focus and modal box stay null even if they
    // pointed into a kept window.
    std::array<UIWindow*, 4> refs{};
    const int refIds[4] = {WID_NEWCHATWND, WID_SUBCHATWNDST, WID_SUBCHATWNDBT, WID_SUBCHATMINIWND};
    for (size_t i = 0; i < refs.size(); ++i) refs[i] = m_windowRefs[static_cast<size_t>(refIds[i])];
    std::map<int, UIWindow*> subChatMap = m_subChatMap;
    ClearWindowPointers();
    for (size_t i = 0; i < refs.size(); ++i) {
        m_windowRefs[static_cast<size_t>(refIds[i])] = refs[i];
        if (refs[i]) m_idMap[refIds[i]] = refs[i];
    }
    m_subChatMap = std::move(subChatMap);
}

// ---- The frame ----

int UIWindowMgr::ProcessInput() {
    // Nothing is deleted under an open modal box or inside a handler, where callers further up may
    // still hold window pointers.
    if (!IsModalBoxOpen() && !IsNested()) {
        FlushDeleteQueue();
        FreeDeferredWindows();
    }
    int result = 0;
    {
        // A handler the mouse reaches may close windows, its own among them.
        const UINestedScope nesting(*this);
        result = RouteMouse();
    }
    // Asked again after the mouse was routed, so a modal box opened by a handler in this call
    // already makes the answer 1.
    return IsModalBoxOpen() ? 1 : result;
}

void UIWindowMgr::OnProcess() {
    // A window's hook may add windows; those join next frame. One a hook took off the
    // list is skipped: the list is looked at again only after a window left it, so a
    // frame over a thousand windows waiting for deletion stays linear.
    const std::vector<UIWindow*> windows(m_windows.begin(), m_windows.end());
    uint64_t takenOff = m_windowsTakenOff;
    bool anyTakenOff = false;
    std::unordered_set<UIWindow*> listed;
    for (UIWindow* window : windows) {
        if (m_windowsTakenOff != takenOff) {
            takenOff = m_windowsTakenOff;
            anyTakenOff = true;
            listed = std::unordered_set<UIWindow*>(m_windows.begin(), m_windows.end());
        }
        // The address is only looked up in the set, not followed, until it is known to be listed.
        if (!anyTakenOff || listed.count(window) != 0) window->OnProcess();
    }
}

// Goes from the bottom of the list to the top, so later windows cover earlier ones.
void UIWindowMgr::Render() {
    const UIWindowSeam& classes = GetUIWindowSeam();
    auto found = m_idMap.find(WID_BUTTONSOFBASICWND);
    UIWindow* basicButtons = found != m_idMap.end() ? found->second : nullptr;
    for (UIWindow* window : m_windows) {
        if (!window->m_show) continue;
        // The vending signs over the characters change every frame.
        if (window->m_id == WID_MERCHANTSHOPTITLE) {
            const auto* sign = dynamic_cast<const UIMerchantShopTitle*>(window);
            // A sign is redrawn only when it reports it would draw something else; a window with
            // this id but another class is redrawn each time.
            if (!sign || sign->WouldDrawOther()) window->Invalidate();
        }
        window->DrawTree(false);
        TransBoxInfo box;
        // The box is drawn before the window's own surface and so lies beneath it. The second kind
        // is asked for only if the first is absent, and the window draws that one itself.
        if (window->GetTransBoxInfo(&box)) {
            DrawFilledRect(box.x, box.y, box.width, box.height, box.color);
        } else if (window->GetTransBoxInfo2(&box)) {
            window->DrawBoxScreen();
        }
        if (window->m_id == WID_TLMAPWND) CallSeam(classes.worldMapDrawToScreen, window);
        // These buttons are put on screen by their own call, which replaces the surface copy
        // below; the world map gets both.
        if (window == basicButtons) {
            CallSeam(classes.basicButtonsDrawToScreen, window);
            continue;
        }
        const uint32_t colour = window->GetColor();
        if (window->m_dc) window->m_dc->DrawToScreen(window->m_x, window->m_y, window->m_w, window->m_h, colour);
    }
}

void UIWindowMgr::InvalidateAll() {
    for (UIWindow* window : m_windows) window->InvalidateAll();
}

void UIWindowMgr::InvalidatePlayerDataWnds() {
    // While the flag is set further calls return at once, so many data changes lead to one walk
    // over the windows.
    if (m_playerDataInvalidated) return;
    m_playerDataInvalidated = 1;
    for (UIWindow* window : m_windows)
        if (window->IsPlayerDataWnd()) window->InvalidateAll();
}

UIWindow* UIWindowMgr::GetWindowAt(int x, int y) {
    for (auto it = m_windows.rbegin(); it != m_windows.rend(); ++it) {
        UIWindow* hit = (*it)->HitTest(x, y);
        // The hit may be a control inside the window. A hidden hit does not end the search; the
        // windows below are still tried.
        if (hit && hit->m_show) return hit;
    }
    return nullptr;
}

bool UIWindowMgr::DragAndDrop(int x, int y, const DragInfo& info) {
    UIWindow* window = GetWindowAt(x, y);
    if (!window) return false;
    int sx = 0, sy = 0;
    GetWindowScreenPos(window, sx, sy);
    // The window gets coordinates relative to its own corner: a drop at (310, 220) on one at (300,
    // 200) arrives as (10, 20). The true returned below means delivered, not accepted.
    window->DragAndDrop(x - sx, y - sy, &info);
    return true;
}

// ---- Redraw later ----

void UIWindowMgr::AddRedrawLater(UIWindow* window) {
    if (std::find(m_redrawLater.begin(), m_redrawLater.end(), window) == m_redrawLater.end())
        m_redrawLater.push_back(window);
}

// ForgetWindow does not touch this list, so a window still waiting here has to be taken off before
// it is deleted.
void UIWindowMgr::RemoveRedrawLater(UIWindow* window) { m_redrawLater.remove(window); }

void UIWindowMgr::RedrawPendingWindows() {
    for (UIWindow* window : m_redrawLater) window->Invalidate();
    m_redrawLater.clear();
}

// ---- Snap rectangles ----

void UIWindowMgr::UpdateSnapRect(UIWindow* window) {
    if (!g_snapWindows || !window) return;
    m_snapRects[window] = LastRect{window->m_x, window->m_y, window->m_w, window->m_h};
}

void UIWindowMgr::RemoveSnapRect(UIWindow* window) {
    if (g_snapWindows) m_snapRects.erase(window);
}

void UIWindowMgr::ForgetSnapRect(UIWindow* window) { m_snapRects.erase(window); }

// Finds how far to shift a moving window so its edges meet the screen's or another window's. The
// axes are settled separately and the first non-zero offset wins, screen edges before windows. If
// the screen gives (-4, 0) and a window then gives (3, 6), the result is (-4, 6).
void UIWindowMgr::GetSnapOffset(UIWindow* window, int& dx, int& dy, bool groupMove) {
    dx = dy = 0;
    if (!window) return;
    int moving[4];
    Rect(window, moving);
    bool haveX = false, haveY = false;
    auto take = [&](int ox, int oy) {
        if (!haveX && ox != 0) {
            dx = ox;
            haveX = true;
        }
        if (!haveY && oy != 0) {
            dy = oy;
            haveY = true;
        }
    };
    const int screen[4] = {0, 0, m_uiWidth, m_uiHeight};
    int ox = 0, oy = 0;
    GetEdgeSnapOffset(screen, true, moving, ox, oy);
    take(ox, oy);
    if (haveX && haveY) return;

    const bool isRoot = g_snapMgr.IsRootWindow(window);
    for (const auto& [other, rect] : m_snapRects) {
        if (other == window) continue;
        // Windows that travel along must not attract the mover. A group move passes over roots and
        // everything linked to the root or to this window; a root moved otherwise passes over its
        // linked windows.
        if (groupMove) {
            if (g_snapMgr.IsRootWindow(other) || g_snapMgr.IsLinked(window, other) || g_snapMgr.IsLinkedToRoot(other))
                continue;
        } else if (isRoot && (g_snapMgr.IsLinkedToRoot(other) || g_snapMgr.IsLinked(other, window))) {
            continue;
        }
        if (!AnySideNear(rect, moving)) continue;
        const int fixed[4] = {rect.x, rect.y, rect.width, rect.height};
        ox = oy = 0;
        GetEdgeSnapOffset(fixed, false, moving, ox, oy);
        take(ox, oy);
        if (haveX && haveY) return;
    }
}

// ---- Broadcasts ----

void UIWindowMgr::RefreshItemWnds() {
    for (int id : {WID_ITEMWND, WID_SHORTCUTWND})
        if (UIWindow* w = m_windowRefs[static_cast<size_t>(id)]) w->SendMsg(nullptr, UM_REFRESHITEM, 0, 0, 0, 0);
    if (auto it = m_idMap.find(WID_QUICKSLOTWND); it != m_idMap.end() && it->second)
        it->second->SendMsg(nullptr, UM_REFRESHITEM, 0, 0, 0, 0);
}

int UIWindowMgr::UpdateGuildWnds() {
    int answer = 0;
    // Covers the whole id range between the two constants, so an id added between them gets the
    // message too. The answer is that of the last window present, or 0 if there is none.
    for (int id = WID_GUILDINFOMANAGEWND; id <= WID_GUILDTOTALINFOWND; ++id)
        if (UIWindow* w = m_windowRefs[static_cast<size_t>(id)]) answer = w->SendMsg(nullptr, UM_UPDATE, 0, 0, 0, 0);
    return answer;
}

void UIWindowMgr::HideChatWnd() {
    if (UIWindow* chat = m_windowRefs[WID_NEWCHATWND]) chat->SetShow(0);
}

bool UIWindowMgr::IsFriend(const char* name) { return name && CallSeamOr(GetUISessionSeam().isFriend, false, name); }

// The game mode builds and sends the request.
void UIWindowMgr::ReqAddFriend(const char* name) { SendModeMsg(MM_REQ_ADD_FRIEND, reinterpret_cast<intptr_t>(name)); }

void UIWindowMgr::TestLaunchEffects(int) {
    const auto& launch = GetUIActorSeam().playerLaunchEffect;
    if (!launch) return;
    for (int effect : {159, 166}) launch(effect);
    // The pause after a launch: 200 ms plus an extra that grows by 5 - k after each
    // launch, k the earlier launched ids that leave 1 divided by 20.
    int extra = 0, k = 0;
    for (int effect = 0; effect <= 159; ++effect) {
        if (effect == 19 || effect == 61 || effect == 113 || effect == 145 || effect == 156 || effect == 157) continue;
        launch(effect);
        // Blocks the calling thread after each launch. The 154 launches of this loop take over 30
        // seconds together.
        tol::os::Sleep(static_cast<uint32_t>(200 + extra));
        // The pauses start 200, 205, 210, 214. Skipped ids do not raise k, so it reaches 5 at
        // effect 101, where the extra stands at 244; from 121 on the step is negative and the
        // extra falls to 194, never below 0.
        extra += 5 - k;
        if (effect % 20 == 1) ++k;
    }
}

// ---- Free functions ----

void GetWindowScreenPos(const UIWindow* window, int& x, int& y) {
    x = y = 0;
    if (window) window->GetGlobalCoor(x, y);
}

std::string IntToPaddedString(int value, unsigned digits) {
    char text[32];
    if (digits == 0) {
        std::snprintf(text, sizeof text, "%d", value);
        return text;
    }
    // Pads with zeros to ten digits, then keeps the last ones: 42 with 4 digits gives 0042, and
    // 12345 with 3 gives 345. A minus sign stands in front and is cut as well unless digits is at
    // least 11; the padding does not go beyond ten digits.
    std::snprintf(text, sizeof text, "%.10d", value);
    std::string s = text;
    if (s.size() > digits) s.erase(0, s.size() - digits);
    return s;
}

namespace {

std::string GroupDigits(uint64_t magnitude, bool negative, bool plusSign) {
    const std::string digits = std::to_string(magnitude);
    std::string out;
    for (size_t i = 0; i < digits.size(); ++i) {
        // A comma goes in wherever a multiple of three digits remains: 1234567 gets one before the
        // 2 and one before the 5. The test on i keeps 123 from starting with a comma.
        if ((digits.size() - i) % 3 == 0 && i != 0) out += ',';
        out += digits[i];
    }
    if (negative) return "-" + out;
    if (plusSign && magnitude != 0) return "+" + out;
    return out;
}

}  // namespace

std::string FormatNumberText(int value, bool separators, bool plusSign) {
    // Without separators plusSign has no effect.
    if (!separators) return std::to_string(value);
    // Widened first, because the lowest int has no positive counterpart in 32 bits.
    const int64_t v = value;
    return GroupDigits(static_cast<uint64_t>(v < 0 ? -v : v), v < 0, plusSign);
}

std::string FormatNumberText64(int64_t value, bool plusSign) {
    // Subtracting in unsigned arithmetic is defined for the lowest int64 value too, giving
    // 9223372036854775808, where negating the signed value would overflow.
    const uint64_t magnitude = value < 0 ? 0 - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
    return GroupDigits(magnitude, value < 0, plusSign);
}
