// The window manager's side of input: each frame's mouse state goes to the window
// holding the capture or to the window under the pointer, the keyboard focus moves
// between the edit controls of a window, and the standard keys (Tab, Enter, Escape,
// arrows, Page Up and Down, Print Screen) find the window they are meant for.
#include <vector>

#include "app/mode_mgr.h"
#include "app/msg_str.h"
#include "platform/os/keys.h"
#include "render/mouse.h"
#include "ui/controls/edit_ctrl.h"
#include "ui/ui_seams.h"
#include "ui/window_factory.h"
#include "ui/window_mgr.h"

namespace {

using tol::os::GetAsyncKeyState;

// Controls of the world map that Tab and Alt press.
constexpr int kTlMapTabCommand = 133;
constexpr int kTlMapAltCommand = 160;
// Edits parked out of sight sit here; Escape leaves them alone.
constexpr int kParkedEditX = -100;
// "메시지" in code page 949: the caption of the quit question.

enum MouseState : int { kUp = 0, kPressed = 1, kHeld = 2, kReleased = 3, kDoubleClicked = 4 };

// A window counts as inside itself, so a click on the modal box or drop list proper is accepted
// like one on its children.
bool IsInside(const UIWindow* w, const UIWindow* outer) { return w == outer || w->IsDescendantOf(outer); }

// Only frames are raised; a root window of another kind keeps its place in the order.
void RaiseFrameOf(UIWindowMgr& mgr, UIWindow* w) {
    UIWindow* root = w->GetRootWindow();
    if (root->IsFrameWnd()) mgr.MoveToTop(root);
}

// Whether a window is still part of a listed window: a handler may have emptied the
// lists under our feet (a mode changing screens from a click).
bool IsAlive(const UIWindowMgr& mgr, const UIWindow* w) {
    // The pointer is only handed to listed windows for comparison and is not dereferenced here, so
    // it may belong to a window that has already gone.
    if (!w) return false;
    for (const UIWindow* top : mgr.m_windows)
        if (top->IsSelfOrDescendant(w)) return true;
    return false;
}

// Null when there is no chat window or the hook for this part is not set, so callers that compare
// against it must rule out a null focus first.
UIWindow* ChatPart(const std::function<UIWindow*(UIWindow*)>& part, UIWindow* chat) {
    return chat && part ? part(chat) : nullptr;
}

void SendToMode(int msg) {
    if (CMode* mode = g_modeMgr.GetCurMode()) mode->SendMsg(msg, 0, 0, 0);
}

}  // namespace

// ---- The mouse ----

int UIWindowMgr::RouteMouse() {
    const int x = g_mouse.m_x;
    const int y = g_mouse.m_y;
    // With swapped buttons the second device button is the primary one.
    const bool swapped = g_mouse.m_buttonsSwapped != 0;
    const int left = swapped ? g_mouse.m_rightState : g_mouse.m_leftState;
    const int right = swapped ? g_mouse.m_leftState : g_mouse.m_rightState;
    const int wheel = g_mouse.m_wheel;
    // Compared with the position stored at the end of the previous call; it decides between
    // OnMouseMove and OnMouseHover below.
    const bool moved = x != m_lastMouseX || y != m_lastMouseY;
    // Answers 0 when no window took the mouse, 1 when one did, and 2 when the window hit lets
    // input pass through.
    int result = 0;

    // While a window holds the capture it gets the events wherever the pointer is, even with a
    // modal box open. The right button is not delivered, and the drop list and last-hit handling
    // below are skipped.
    if (m_captureWnd) {
        // The capture is read again for every event: a handler may hand it on or
        // drop it, and a window that went away has taken it with it.
        auto toCapture = [&](auto call) {
            UIWindow* c = m_captureWnd;
            if (!c) return;
            int sx = 0, sy = 0;
            c->GetGlobalCoor(sx, sy);
            call(c, x - sx, y - sy);
        };
        // A captured window sees a double click as a press followed by the double click; in the
        // branch without capture only OnLBtnDblClk is called.
        if (left == kPressed) {
            toCapture([&](UIWindow* c, int lx, int ly) {
                RaiseFrameOf(*this, c);
                c->OnLBtnDown(lx, ly);
            });
        } else if (left == kDoubleClicked) {
            toCapture([](UIWindow* c, int lx, int ly) { c->OnLBtnDown(lx, ly); });
            toCapture([](UIWindow* c, int lx, int ly) { c->OnLBtnDblClk(lx, ly); });
        }
        toCapture([](UIWindow* c, int lx, int ly) { c->OnMouseShape(lx, ly); });
        toCapture([moved](UIWindow* c, int lx, int ly) {
            if (moved)
                c->OnMouseMove(lx, ly);
            else
                c->OnMouseHover(lx, ly);
        });
        if (wheel != 0) toCapture([wheel](UIWindow* c, int, int) { c->OnWheel(wheel); });
        // The release comes after the move, so a dragged frame reaches the final pointer position
        // before its OnLBtnUp gives up the capture.
        if (left == kReleased) toCapture([](UIWindow* c, int lx, int ly) { c->OnLBtnUp(lx, ly); });
        result = 1;
    } else {
        UIWindow* w = GetWindowAt(x, y);
        // A modal box takes every click: what lies outside it is nobody.
        if (w && m_modalBox && !IsInside(w, m_modalBox)) w = nullptr;
        if (w) {
            // Taken before any handler runs, so the answer stands even if the click destroys the
            // window.
            result = w->IsPassThrough() ? 2 : 1;
            auto toHit = [&](auto call) {
                // Checked before each event, because the previous handler may have deleted the
                // window. The origin is also computed anew, since a handler may have moved it.
                if (!IsAlive(*this, w)) return;
                int sx = 0, sy = 0;
                w->GetGlobalCoor(sx, sy);
                call(w, x - sx, y - sy);
            };
            if (left == kDoubleClicked) toHit([](UIWindow* t, int lx, int ly) { t->OnLBtnDblClk(lx, ly); });
            if (right == kDoubleClicked) toHit([](UIWindow* t, int lx, int ly) { t->OnRBtnDblClk(lx, ly); });
            if (left == kPressed) {
                toHit([&](UIWindow* t, int lx, int ly) {
                    RaiseFrameOf(*this, t);
                    t->OnLBtnDown(lx, ly);
                });
            }
            if (right == kPressed) {
                toHit([&](UIWindow* t, int lx, int ly) {
                    RaiseFrameOf(*this, t);
                    t->OnRBtnDown(lx, ly);
                });
            }
            toHit([](UIWindow* t, int lx, int ly) { t->OnMouseShape(lx, ly); });
            toHit([moved](UIWindow* t, int lx, int ly) {
                if (moved)
                    t->OnMouseMove(lx, ly);
                else
                    t->OnMouseHover(lx, ly);
            });
            if (wheel != 0) toHit([wheel](UIWindow* t, int, int) { t->OnWheel(wheel); });
            if (right == kReleased) toHit([](UIWindow* t, int lx, int ly) { t->OnRBtnUp(lx, ly); });
            if (left == kReleased) toHit([](UIWindow* t, int lx, int ly) { t->OnLBtnUp(lx, ly); });
            // From here on a window that went away during its own events is treated as no hit, so
            // the code below does not touch it.
            if (!IsAlive(*this, w)) w = nullptr;
        }

        // A press anywhere else closes the drop list.
        if (left == kPressed) {
            UIWindow* list = GetWindow(WID_COMBOBOXWND);
            // A null w also closes the list: the press hit nothing, fell outside the modal box, or
            // removed its target.
            if (list && (!w || !IsInside(w, list))) DeleteWindow(WID_COMBOBOXWND);
        }

        // These windows are repainted on each call made without a capture, whether or not the
        // mouse did anything.
        for (int id : {WID_SELECTCHARWND, WID_EQUIPWND, WID_PCOINWND, WID_OTHEREQUIPWND, WID_SELCHARFORUSERVERWND})
            if (UIWindow* animated = GetWindow(id)) animated->Invalidate();
        if (UIWindow* skillTree = GetWindow(WID_NEWSKILLLISTWND)) {
            if (!CallSeamOr(GetUIWindowSeam().skillTreePaused, false, skillTree)) skillTree->Invalidate();
        }

        // The window the pointer leaves hears of it once, with a point outside it.
        if (w && w != m_lastHitWnd) {
            // With no window under the pointer m_lastHitWnd is kept, so the old window is told
            // only once another one is hit. The second call is guarded because OnMouseMove may
            // have removed it.
            if (UIWindow* last = m_lastHitWnd) {
                int sx = 0, sy = 0;
                last->GetGlobalCoor(sx, sy);
                last->OnMouseMove(x - sx, y - sy);
                if (IsAlive(*this, last)) last->OnMouseShape(x - sx, y - sy);
            }
            m_lastHitWnd = w;
        }
    }

    // The focused control and its root window are repainted on every call, with or without a
    // capture; for the guild position window only the control is.
    if (UIWindow* focus = m_focusEdit) {
        focus->Invalidate();
        UIWindow* root = focus->GetRootWindow();
        if (root->GetId() != WID_GUILDPOSITIONMANAGEWND) root->Invalidate();
    }
    m_lastMouseX = x;
    m_lastMouseY = y;
    return result;
}

// ---- The keyboard focus ----

void UIWindowMgr::SetFocusEdit(UIWindow* control) {
    // The old control finishes while m_focusEdit still names it, and only then does the new one
    // begin. Passing the current control makes it finish and begin again; passing null just ends
    // the focus.
    if (m_focusEdit) m_focusEdit->OnFinishEdit();
    m_focusEdit = control;
    if (control) control->OnBeginEdit();
}

// Only notifies the control; m_focusEdit keeps pointing to it, unlike in SetFocusEdit with null.
void UIWindowMgr::EndFocusEdit() {
    if (m_focusEdit) m_focusEdit->OnFinishEdit();
}

void UIWindowMgr::FocusChatEdit() {
    // If the chat window exists but its message edit cannot be found, the focus is cleared.
    if (UIWindow* chat = GetWindow(WID_NEWCHATWND)) SetFocusEdit(ChatPart(GetUIWindowSeam().chatMessageEdit, chat));
}

void UIWindowMgr::FocusFirstEdit() {
    for (UIWindow* window : m_windows) {
        if (!window->m_show) continue;
        // Windows keep spare edits at negative places; those never take the focus.
        for (UIWindow* child : window->GetChildren()) {
            // Only direct children of shown windows are looked at, and a control at exactly 0 on
            // either axis is passed over too.
            if (child->CanGetFocus() && child->m_x > 0 && child->m_y > 0) {
                SetFocusEdit(child);
                return;
            }
        }
    }
}

namespace {

UIWindow* FirstFocusable(const std::list<UIWindow*>& children) {
    for (UIWindow* child : children)
        if (child->CanGetFocus()) return child;
    return nullptr;
}

UIWindow* LastFocusable(const std::list<UIWindow*>& children) {
    for (auto it = children.rbegin(); it != children.rend(); ++it)
        if ((*it)->CanGetFocus()) return *it;
    return nullptr;
}

}  // namespace

namespace {

// Moves the focus to the control that pick finds beside the focus; with none the
// focus ends.
template <typename Pick>
void MoveFocus(UIWindowMgr& mgr, Pick pick) {
    UIWindow* focus = mgr.m_focusEdit;
    if (!focus) return;
    // A control without a parent has no neighbours, so it takes the path that ends the focus.
    UIWindow* target = focus->m_parent ? pick(focus->m_parent, focus) : nullptr;
    if (target) {
        mgr.SetFocusEdit(target);
    } else {
        // OnFinishEdit runs before the pointer is cleared, in the same order as in SetFocusEdit.
        focus->OnFinishEdit();
        mgr.m_focusEdit = nullptr;
    }
}

}  // namespace

void UIWindowMgr::FocusNextEdit() {
    MoveFocus(*this, [](UIWindow* parent, UIWindow* focus) { return parent->GetNextFocusable(focus); });
}

void UIWindowMgr::FocusPrevEdit() {
    MoveFocus(*this, [](UIWindow* parent, UIWindow* focus) { return parent->GetPrevFocusable(focus); });
}

// When the focused control is the only one that takes the focus, it is picked again and so
// finishes and restarts its edit.
void UIWindowMgr::FocusFirstInParent() {
    MoveFocus(*this, [](UIWindow* parent, UIWindow*) { return FirstFocusable(parent->GetChildren()); });
}

void UIWindowMgr::FocusLastInParent() {
    MoveFocus(*this, [](UIWindow* parent, UIWindow*) { return LastFocusable(parent->GetChildren()); });
}

namespace {

// No control that takes the focus comes before control in the range's direction.
template <typename It>
bool NoFocusableBefore(It begin, It end, const UIWindow* control) {
    // For children label, editA, editB the forward walk to editA passes only the label and gives
    // true, while the walk to editB meets editA and gives false. With reverse iterators the same
    // test finds the last control.
    for (It it = begin; it != end && *it != control; ++it)
        if ((*it)->CanGetFocus()) return false;
    return true;
}

}  // namespace

bool UIWindowMgr::IsFirstFocusable(UIWindow* control) {
    if (!control) return false;
    // A control without a parent counts as both first and last. Tab then chooses a wrap-around,
    // which finds no parent and ends the focus.
    if (!control->m_parent) return true;
    const auto& children = control->m_parent->GetChildren();
    return NoFocusableBefore(children.begin(), children.end(), control);
}

bool UIWindowMgr::IsLastFocusable(UIWindow* control) {
    if (!control) return false;
    if (!control->m_parent) return true;
    const auto& children = control->m_parent->GetChildren();
    return NoFocusableBefore(children.rbegin(), children.rend(), control);
}

bool UIWindowMgr::IsChatEditFocused() {
    UIWindow* chat = GetWindow(WID_NEWCHATWND);
    // The null test matters: a missing chat part is null as well and would otherwise equal an
    // empty focus.
    if (!chat || !m_focusEdit) return false;
    const UIWindowSeam& parts = GetUIWindowSeam();
    return m_focusEdit == ChatPart(parts.chatMessageEdit, chat) || m_focusEdit == ChatPart(parts.chatWhisperEdit, chat);
}

bool UIWindowMgr::IsFocusInShownFrame() {
    UIWindow* parent = m_focusEdit ? m_focusEdit->m_parent : nullptr;
    // Looks at the visibility of the direct parent only, not at windows further up.
    return parent && parent != GetWindow(WID_NEWCHATWND) && parent->m_show;
}

void UIWindowMgr::ResetFocusedChatEdit() {
    UIWindow* chat = GetWindow(WID_NEWCHATWND);
    // The cast gives null both for no focus and for a control of another type, and either one
    // stops here.
    auto* edit = dynamic_cast<UIEditCtrl*>(m_focusEdit);
    if (!chat || !edit) return;
    const UIWindowSeam& parts = GetUIWindowSeam();
    if (edit == ChatPart(parts.chatMessageEdit, chat)) {
        edit->SetText("");
    } else if (edit == ChatPart(parts.chatWhisperEdit, chat)) {
        // The same text again: the language object starts over from it.
        const std::string text = edit->GetText();
        // Set from a copy, so the argument does not depend on storage that the control rewrites.
        edit->SetText(text.c_str());
    }
}

// ---- Keys ----

namespace {

// Every window of the z-order list that is a frame, shown or not; a handler may add
// or remove windows meanwhile.
void ToEveryFrame(UIWindowMgr& mgr, int msg, intptr_t wparam = 0) {
    // The loop runs over a copy, so changes to the real list do not upset it. IsAlive is asked
    // before each window is used, which skips those removed by an earlier handler; windows added
    // meanwhile get nothing.
    const std::vector<UIWindow*> windows(mgr.m_windows.begin(), mgr.m_windows.end());
    for (UIWindow* window : windows)
        if (IsAlive(mgr, window) && window->IsFrameWnd()) window->SendMsg(nullptr, msg, wparam, 0, 0, 0);
}

}  // namespace

bool UIWindowMgr::ProcessKeyDown(int vk, bool firstPress) {
    using namespace tol::os;
    // Enter, Escape and the screenshot keys act only on the first press, while Tab, Alt, the
    // arrows and the page keys act on every call. The method answers false for every key.
    switch (vk) {
    case VK_TAB: {
        // Ctrl+Tab does nothing here. The mask keeps the high byte, which tells that the key is
        // down at this moment.
        if (GetAsyncKeyState(VK_CONTROL) & 0xFF00) break;
        // With no modifier recorded and the world map present, Tab belongs to the map and the
        // focus stays where it is.
        if (m_lastModifier == 0) {
            auto map = m_idMap.find(WID_TLMAPWND);
            if (map != m_idMap.end() && map->second) {
                map->second->SendMsg(nullptr, UM_COMMAND, kTlMapTabCommand, 0, 0, 0);
                break;
            }
        }
        if (!m_focusEdit) {
            FocusFirstEdit();
        } else if (GetAsyncKeyState(VK_SHIFT) != 0) {
            // Shift+Tab walks backwards and wraps from the first control to the last; plain Tab
            // below does the reverse.
            if (IsFirstFocusable(m_focusEdit))
                FocusLastInParent();
            else
                FocusPrevEdit();
        } else if (IsLastFocusable(m_focusEdit)) {
            FocusFirstInParent();
        } else {
            FocusNextEdit();
        }
        break;
    }
    case VK_MENU: {
        if (m_lastModifier != 0) break;
        auto map = m_idMap.find(WID_TLMAPWND);
        if (map != m_idMap.end() && map->second) map->second->SendMsg(nullptr, UM_COMMAND, kTlMapAltCommand, 0, 0, 0);
        break;
    }
    case VK_RETURN:
        if (firstPress) SendEnter();
        break;
    case VK_ESCAPE: {
        // The steps that follow are tried in order, and the first that applies uses up the key:
        // chat mode, chat input, modal box, special windows, the most recent window, and last the
        // options or quit question.
        if (!firstPress) break;
        const UIWindowSeam& classes = GetUIWindowSeam();
        // This step does not end the chain, so the same press goes on to the ones below.
        if (GetWindow(WID_AUTOMESSAGEWND)) CallSeam(classes.clearAutoMessage);
        if ((IsChatEditFocused() || GetRecentWindowId() == WID_NEWCHATWND) && m_chatMode && m_bCanSetChatMode) {
            m_chatMode = 0;
            if (UIWindow* chat = GetWindow(WID_NEWCHATWND)) CallSeam(classes.applyChatMode, chat);
            break;
        }
        if (EscapeFocusEdit()) break;
        if (IsModalBoxOpen()) {
            // Only the result is recorded here; the box itself gets no message.
            m_modalResult = ID_NO;
            break;
        }
        // An id of -1 means no recent window. EscapeSpecialWindow refuses it through its default
        // case, and the deletion below tests for it.
        const int recent = GetRecentWindowId();
        if (EscapeSpecialWindow(recent)) break;
        // The NPC dialog is looked for after the close: closing the dialog itself
        // lets the game close the NPC and shop windows with it.
        const auto sayDialogOpen = [this] { return m_idMap.count(WID_SAYDIALOGWND) != 0; };
        if (recent != -1 && DeleteWindow(recent)) {
            if (!sayDialogOpen()) SendToMode(MM_CLOSE_SHOPWINDOWS);
            break;
        }
        // Neither the options window nor the quit question appears while quitting, with no mode
        // running, or during an NPC dialog.
        if (g_sysQuit || !g_modeMgr.IsRunning() || sayDialogOpen()) break;
        if (g_modeMgr.GetModeType() == MODE_GAME) {
            // Works as a toggle: a successful delete means the window was open, otherwise it is
            // created.
            if (!DeleteWindow(WID_ESCOPTIONWND)) MakeWindow(WID_ESCOPTIONWND);
        } else if (g_modeMgr.GetModeType() == MODE_LOGIN) {
            // Only a yes goes further, and the connection is dropped before the mode is told to
            // quit.
            if (ErrorMsg(MsgStr(17), 2, 1, false, 0, kMessageCaption) == ID_YES) {
                CallSeam(GetUINetSeam().disconnect);
                SendToMode(MM_QUIT);
            }
        }
        break;
    }
    case VK_PRIOR:
    case VK_NEXT:
        // Outside an active chat line the page keys do nothing.
        if (IsChatEditFocused() && m_chatMode) {
            if (vk == VK_PRIOR)
                OnPageUp();
            else
                OnPageDown();
        }
        break;
    case VK_LEFT: OnArrowLeft(); break;
    case VK_RIGHT: OnArrowRight(); break;
    case VK_UP: OnArrowUp(); break;
    case VK_DOWN: OnArrowDown(); break;
    case VK_SNAPSHOT:
    case VK_SCROLL:
        // A screenshot, without a file name prefix.
        if (firstPress) SendToMode(MM_SETTEXT);
        break;
    default: break;
    }
    return false;
}

bool UIWindowMgr::SendEnter() {
    // Enter goes to the first taker in this order: modal box, listed dialogs, focused control, and
    // finally every frame. True means that a single window received it.
    if (m_modalBox) {
        m_modalBox->SendMsg(nullptr, UM_ENTER, 0, 0, 0, 0);
        return true;
    }
    // The order of the ids is their priority: with both a choice list and an NPC dialog open, only
    // the choice list gets Enter.
    for (int id : {WID_QUITWND, WID_NPCEDITDIALOGWND, WID_NPCTEXTEDITDIALOGWND, WID_CHOOSEWND, WID_SAYDIALOGWND,
                   WID_COMBOBOXWND, WID_CHOOSEWARPWND, WID_MAKETARGETLISTWND, WID_MAKETARGETPROCESSWND}) {
        if (UIWindow* w = GetWindow(id)) {
            w->SendMsg(nullptr, UM_ENTER, 0, 0, 0, 0);
            return true;
        }
    }
    if (UIWindow* focus = m_focusEdit) {
        // Enter in the chat line belongs to the game, which switches the chat mode.
        if (m_bCanSetChatMode && focus->m_parent && focus->m_parent == GetWindow(WID_NEWCHATWND)) return false;
        focus->SendMsg(nullptr, UM_ENTER, 0, 0, 0, 0);
        return true;
    }
    // Each frame may turn this into its default command, as UIFrameWnd::SendMsg does. The answer
    // is still false, since no single window took the key.
    ToEveryFrame(*this, UM_ENTER);
    return false;
}

bool UIWindowMgr::EscapeFocusEdit() {
    UIWindow* chat = GetWindow(WID_NEWCHATWND);
    UIWindow* focus = m_focusEdit;
    // True is answered only when the key was used; any of these cases lets the caller go on with
    // its next Escape step.
    if (!chat || !focus || !focus->m_parent || focus->m_x == kParkedEditX) return false;
    UIWindow* parent = focus->m_parent;
    bool chatInput = parent == ChatPart(GetUIWindowSeam().chatInputWnd, chat);
    // The input line of a detached chat counts just like that of the main chat window.
    for (const auto& [index, subChat] : m_subChatMap)
        if (subChat == parent) chatInput = true;
    if (!chatInput) return false;
    // The parent gets UM_ENTER with wparam 1 and the edit as sender, whereas a plain Enter goes to
    // the edit itself with 0 and no sender.
    parent->SendMsg(focus, UM_ENTER, 1, 0, 0, 0);
    return true;
}

// These windows receive a cancel or close command, so their own handler does the closing; the
// caller would delete other windows directly by id.
bool UIWindowMgr::EscapeSpecialWindow(int id) {
    int command = 0;
    switch (id) {
    case WID_MERCHANTSHOPMAKEWND:
    case WID_MERCHANTITEMPURCHASEWND:
    case WID_BUYINGSTOREMAKEWND:
    case WID_BUYINGSTOREITEMSELLWND: command = ID_CANCEL; break;
    case WID_BATTLEMSGOPTIONWND:
    case WID_SEARCHSTOREINFOWND: command = ID_SYS_CLOSE; break;
    default: return false;
    }
    UIWindow* window = GetWindow(id);
    // With the window absent the caller continues and tries DeleteWindow with the same id.
    if (!window) return false;
    window->SendMsg(nullptr, UM_COMMAND, command, 0, 0, 0);
    return true;
}

void UIWindowMgr::OnPageUp() { ToEveryFrame(*this, UM_PAGEUPKEY); }
void UIWindowMgr::OnPageDown() { ToEveryFrame(*this, UM_PAGEDOWNKEY); }

namespace {

void ArrowSideways(UIWindowMgr& mgr, int msg) {
    // The first of these windows that exists takes the key alone. The focused control is not
    // consulted here, unlike for up and down.
    for (int id : {WID_CHANGENAMEWND, WID_BOOKWND}) {
        if (UIWindow* w = mgr.GetWindow(id)) {
            w->SendMsg(nullptr, msg, 0, 0, 0, 0);
            return;
        }
    }
    ToEveryFrame(mgr, msg);
}

void ArrowUpDown(UIWindowMgr& mgr, int msg) {
    for (int id : {WID_CHOOSEWND, WID_SAYDIALOGWND, WID_COMBOBOXWND, WID_CHOOSEWARPWND, WID_MAKETARGETLISTWND}) {
        if (UIWindow* w = mgr.GetWindow(id)) {
            w->SendMsg(nullptr, msg, 0, 0, 0, 0);
            return;
        }
    }
    // Reached only when none of the lists and dialogs above exists, so an open list takes the
    // arrows ahead of the focused control.
    if (UIWindow* focus = mgr.m_focusEdit) {
        focus->SendMsg(nullptr, msg, 0, 0, 0, 0);
        return;
    }
    ToEveryFrame(mgr, msg);
}

}  // namespace

void UIWindowMgr::SendEscape() {
    // The focused control comes before the modal box here, the opposite of SendEnter. Frames hear
    // of it only when neither exists.
    if (UIWindow* focus = m_focusEdit) {
        focus->SendMsg(nullptr, UM_ESCAPE, 0, 0, 0, 0);
    } else if (UIWindow* box = m_modalBox) {
        box->SendMsg(nullptr, UM_ESCAPE, 0, 0, 0, 0);
    } else {
        ToEveryFrame(*this, UM_ESCAPE);
    }
}

// The value travels as wparam and reaches hidden frames as well as shown ones.
void UIWindowMgr::BroadcastMsg(int value) { ToEveryFrame(*this, UM_BROADCAST, value); }

void UIWindowMgr::BroadcastMsg33() { ToEveryFrame(*this, UM_BROADCAST33); }

void UIWindowMgr::ResetAllStates() {
    // Covers every listed window, not just frames. The list is walked directly rather than through
    // a copy, so ResetStateAll must not add or remove top-level windows.
    for (UIWindow* window : m_windows) window->ResetStateAll();
}

void UIWindowMgr::OnArrowLeft() { ArrowSideways(*this, UM_ARROWLEFT); }
void UIWindowMgr::OnArrowRight() { ArrowSideways(*this, UM_ARROWRIGHT); }
// Up and down are sent as selection messages, so lists move their choice, while left and right
// keep arrow messages of their own.
void UIWindowMgr::OnArrowUp() { ArrowUpDown(*this, UM_SELECTUP); }
void UIWindowMgr::OnArrowDown() { ArrowUpDown(*this, UM_SELECTDOWN); }
