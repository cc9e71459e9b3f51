/*
 * Shows worn equipment with a preview of the character, for the player or for another player, as
 * IsOwn() decides. Mouse points become slot numbers, and GetSlotItem looks a slot up in one of
 * four session lists, chosen by owner and tab. Clicks, drags and drops become mode messages; the
 * session's items are not changed here. For the preview, UpdateLook gathers the look,
 * PlanEquipPreview lists the sprite passes and DrawPass draws them in order, each placed by
 * offsets that earlier passes left. The player's own window also carries a bottom strip and keeps
 * the status window attached beneath it.
 */
#include "windows/player/equip_wnd.h"

#include "app/file/res_mgr.h"
#include "app/mode_mgr.h"
#include "app/msg_str.h"
#include "app/util.h"
#include "game/game_mode.h"
#include "platform/os/clock.h"
#include "resource/act_res.h"
#include "resource/palette_res.h"
#include "resource/spr_res.h"
#include "session/option_bits.h"
#include "session/session.h"
#include "ui/controls/button.h"
#include "ui/controls/control_links.h"
#include "ui/controls/tab_ctrl.h"
#include "ui/controls/text_button.h"
#include "ui/snap_mgr.h"
#include "windows/common/item_text.h"
#include "windows/common/player_windows.h"
#include "windows/player/status_wnd.h"
#include "ui/window_factory.h"
#include "ui/window_info.h"
#include "ui/window_mgr.h"

namespace {

constexpr size_t kNameBuffer = 256;
constexpr int kMsgOwnTitle = 104;
constexpr int kMsgStatusButton = 105;
constexpr int kMsgNameAndCount = 183;
constexpr int kMsgShopOpen = 525;
constexpr int kMsgOtherTitle = 1361;
constexpr int kMsgEquipOpen = 1362;
constexpr int kMsgNormalTab = 1805;
constexpr int kMsgCostumeTab = 1806;
constexpr uint32_t kRed = 0x0000FF;

// "sprite\악세사리\"
constexpr char kVariantFolder[] = "sprite\\\xBE\xC7\xBC\xBC\xBB\xE7\xB8\xAE\\";
// These endings complete the names of the extra headgear pictures that PlanEquipPreview adds after
// some layers.
constexpr char kFairyEars[] = "_\xBF\xE4\xC1\xA4\xC0\xC7\xB1\xCD";  // _요정의귀
constexpr char kBlindfold[] = "_\xB4\xAB\xB0\xA1\xB8\xAE\xB0\xB3";  // _눈가리개
constexpr char kHelm[] = "_\xC7\xEF\xB8\xA7";                       // _헬름

// Gives null for an empty name and also for a resource of another type, so callers have to test
// the result.
template <class T>
T* Res(const std::string& name) {
    return name.empty() ? nullptr : dynamic_cast<T*>(GetResMgr()->Get(name.c_str()));
}

// Two motions can be lined up only when both have a first attach point and the two points are of
// the same kind. Callers subtract the points only after this succeeds, and otherwise leave the
// offset at zero.
bool SameFirstAnchor(const CMotion* a, const CMotion* b) {
    return a && b && !a->attachInfo.empty() && !b->attachInfo.empty() && a->attachInfo[0].attr == b->attachInfo[0].attr;
}

CGameMode* Game() { return GetGameMode(); }

std::string Basic(const char* name) { return kUIBasicFolder + name; }

// The highlight point of a slot, or false for the ammunition.
bool HighlightPoint(int slot, int& x, int& y) {
    // Slots 8 and 9 form the top row, left and right.
    if (slot == 8 || slot == 9) {
        x = slot == 8 ? 4 : 248;
        y = 45;
        return true;
    }
    // Slots 0 to 3 run down the left column and 4 to 7 down the right, 26 pixels apart. Slot 6
    // gives x 248 and y 71 + 26 * 2 = 123. A slot of -1 fits neither case, so an unused highlight
    // draws nothing.
    if (slot >= 0 && slot <= 7) {
        x = slot <= 3 ? 4 : 248;
        y = 71 + 26 * (slot % 4);
        return true;
    }
    return false;
}

}  // namespace

// Lists the passes from back to front: body 0, head 1, lower, middle and top headgear 2 to 4. It
// only works out file names; whether the files load is found out in DrawPass.
std::vector<EquipPreviewPass> PlanEquipPreview(const EquipLook& look) {
    std::vector<EquipPreviewPass> passes;
    // Two buffers, because both names of a pair are built within a single call to add. The strings
    // are copied into the pass, so the buffers can be used again for the next pair.
    char act[kNameBuffer], spr[kNameBuffer];
    int head = look.head;
    const auto add = [&passes](int layer, const std::string& a, const std::string& s, bool extra) {
        // A pass needs both its action and its sprite. With either name empty nothing is added,
        // and the result tells the caller so.
        if (a.empty() || s.empty()) return false;
        passes.push_back({layer, a, s, extra});
        return true;
    };
    add(0, g_session.GetBodyActName(look.job, look.sex, act), g_session.GetBodySprName(look.job, look.sex, spr), false);
    const std::string headAct = g_session.GetHeadActName(look.job, head, look.sex, act);
    const std::string headSpr = g_session.GetHeadSprName(look.job, head, look.sex, spr);
    add(1, headAct, headSpr, false);

    const auto& folders = g_session.m_sexFolderNames;
    // The sex may come from another player's data, so it is checked before it is used as an index.
    const std::string sexFolder =
        look.sex >= 0 && static_cast<size_t>(look.sex) < folders.size() ? folders[static_cast<size_t>(look.sex)] : "";
    const auto variant = [&](int layer, const char* suffix) {
        // The sex folder's name appears twice, once as the folder and once at the start of the
        // file name, followed by the suffix.
        const std::string base = kVariantFolder + sexFolder + "\\" + sexFolder + suffix;
        add(layer, base + ".act", base + ".spr", true);
    };
    // In layer order, so that layer - 2 is the index: lower for 2, middle for 3, top for 4.
    const int looks[3] = {look.lower, look.middle, look.top};
    for (int layer = 2; layer <= 4; ++layer) {
        const int view = looks[layer - 2];
        const bool drawn = add(layer, g_session.GetAccessoryActName(look.job, head, look.sex, view, act),
                               g_session.GetAccessorySprName(look.job, head, look.sex, view, spr), false);
        // A layer without files gets no extra pass either.
        if (!drawn) continue;
        if (layer == 3 && (look.middle == 290 || look.middle == 291)) variant(3, kHelm);
        if (layer == 4) {
            // The extra passes of the top layer depend on the lower headgear's view. With lower
            // view 288 and a drawn top, the extra pass follows the top; with no top headgear it is
            // left out.
            if (look.lower == 288 || look.lower == 289) variant(4, kFairyEars);
            if (look.lower == 292 || look.lower == 293) variant(4, kBlindfold);
        }
    }
    return passes;
}

// The creation time is the starting point from which DrawPass times the headgear's motion.
UIEquipWnd::UIEquipWnd(int mode) : m_mode(mode), m_createTime(tol::os::timeGetTime()) {}

void UIEquipWnd::OnCreate(int w, int h) {
    (void)w;
    // The player's own window gets 20 more pixels for the bottom strip. The resize must come
    // before the controls are made, since they are placed from the bottom edge.
    m_extraHeight = IsOwn() ? 20 : 0;
    if (h != m_h + m_extraHeight) Resize(m_w, m_h + m_extraHeight);
    if (IsOwn()) {
        m_checkBox = new UICheckBox;
        m_checkBox->Create(80, 12);
        m_checkBox->SetBitmapAndText(kUIFolder + "checkbox_1.bmp", kUIFolder + "checkbox_0.bmp", MsgStr(kMsgEquipOpen));
        m_checkBox->Move(m_w - 80, m_h - 15);
        // Set without a report: only the user's click asks the server.
        m_checkBox->m_state = g_session.m_equipOpen ? 1 : 0;
        AddChild(m_checkBox);
    }
    AddBaseButton();
    AddCloseButton("Alt+Q", 0);
    AddMiniButton("Ctrl+Q", 0);
    if (IsOwn()) {
        const std::string off = Basic("btn_off.bmp");
        // The same picture serves for all three button states. Both buttons start at 0, 0, and
        // PlaceOptionButtons gives them their real places.
        m_optionButton = MakeBitmapButton(this, off, off, off, ID_REMOVE_OPTION, 0, 0, GetRemoveOptionTip().c_str());
        m_cartButton = MakeBitmapButton(this, Basic("btn_items_off.bmp"), Basic("btn_items_on.bmp"),
                                        Basic("btn_items_on.bmp"), ID_CART, 0, 0, GetCartButtonTip().c_str());
        PlaceOptionButtons();
    }
    // Taken after the resize, so that unfolding brings back the full height with the strip.
    m_orgHeight = m_h;
    m_highlight = {-1, -1, -1};
    if (IsOwn()) {
        m_statusButton = new UITextButton;
        m_statusButton->CreateWithText(MsgStr(kMsgStatusButton), 0, 0, 12, 0);
        m_statusButton->m_hoverColour = 0xEFB700;
        m_statusButton->Move(15, m_h - 15);
        m_statusButton->SetId(ID_STATUS);
        AddChild(m_statusButton);
        // The flag can already be set when the window is made; the status window then opens along
        // with it. Its place follows from Move, which UM_SETINFO calls.
        if (m_statusFlag) g_windowMgr.MakeWindow(WID_STATUSWND);
    }
    m_tabCtrl = new UITabControl;
    m_tabCtrl->Init(UITabControl::STYLE_TOP, 90, 17, false, false, 0, 0, 0, 0, 0, 0);
    m_tabCtrl->Create(90, 18);
    m_tabCtrl->Move(0, 17);
    AddChild(m_tabCtrl);
    // The order matters: the costume tab must be the second one, because m_tab == 1 selects the
    // extra equipment lists.
    m_tabCtrl->AddTab(MsgStr(kMsgNormalTab));
    m_tabCtrl->AddTab(MsgStr(kMsgCostumeTab));
}

// ---- Options of the player's mounts and cart

bool UIEquipWnd::HasNoRemovableOption() {
    const int32_t o = g_session.m_option;
    return !(IsCartOn(o) || IsFalconOn(o) || IsRidingMount(o) || IsDragonMount1(o) || IsDragonMount2(o) ||
             IsDragonMount3(o) || IsDragonMount4(o) || IsDragonMount5(o) || IsMechMount(o));
}

static bool IsOnDragon(int32_t o) {
    return IsDragonMount1(o) || IsDragonMount2(o) || IsDragonMount3(o) || IsDragonMount4(o) || IsDragonMount5(o);
}

// Tests the options in the same order as RemoveOption, so the tip names the thing the next click
// will remove. The two must be changed together.
std::string UIEquipWnd::GetRemoveOptionTip() {
    const int32_t o = g_session.m_option;
    if (IsCartOn(o)) return MsgStr(223);
    if (IsFalconOn(o)) return MsgStr(441);
    if (IsRidingMount(o)) return MsgStr(442);
    if (IsOnDragon(o)) return MsgStr(1463);
    if (IsMechMount(o)) return MsgStr(1464);
    return {};
}

std::string UIEquipWnd::GetCartButtonTip() { return IsCartOn(g_session.m_option) ? MsgStr(237) : std::string(); }

// Removes one thing per call, the cart before the falcon and the falcon before a mount. With a
// cart and a falcon, the first click asks for the cart's removal only. All mounts share one
// message. The result is false when there was nothing to ask for.
bool UIEquipWnd::RemoveOption() {
    const int32_t o = g_session.m_option;
    if (IsCartOn(o)) return SendModeMsg(MM_REMOVE_OPTION), true;
    if (IsFalconOn(o)) return SendModeMsg(MM_REMOVE_OPTION2), true;
    if (IsRidingMount(o) || IsOnDragon(o) || IsMechMount(o)) return SendModeMsg(MM_REMOVE_OPTION3), true;
    return false;
}

// Hides a button by pushing it 230 pixels down: the option button then lies 190 below the base,
// while the window ends 20 below it. It has to run again whenever the player's options change, and
// it refreshes the tips as well.
void UIEquipWnd::PlaceOptionButtons() {
    const int base = m_h - m_extraHeight;
    if (m_optionButton) {
        m_optionButton->Move(m_w / 2 - 18, base - 40 + (HasNoRemovableOption() ? 230 : 0));
        m_optionButton->SetToolTip(GetRemoveOptionTip().c_str());
    }
    if (m_cartButton) {
        m_cartButton->Move(m_w / 2 - 14, base - 60 + (IsCartOn(g_session.m_option) ? 0 : 230));
        m_cartButton->SetToolTip(GetCartButtonTip().c_str());
    }
}

// ---- Slots

int UIEquipWnd::FirstWornSlot(int location) {
    int slots[3];
    CSession::GetEquipSlotsByLocation(location, slots);
    return slots[0];
}

ITEM_INFO UIEquipWnd::GetSlotItem(int slot) const {
    // A negative slot gives an empty item, so the mouse handlers may call this before they test
    // the slot.
    if (slot < 0) return {};
    if (m_tab == 1) return IsOwn() ? g_session.GetExtraEquipSlotItem(slot) : g_session.GetOtherExtraEquipSlotItem(slot);
    return IsOwn() ? g_session.GetEquipSlotItem(slot) : g_session.GetOtherEquipSlotItem(slot);
}

// The inverse of HighlightPoint, with rows 26 pixels high starting at y 37. For y 100 the row is
// 63 / 26 = 2, which is slot 1 in the left column and slot 5 in the right. Row 0 holds slots 8 and
// 9. The upper limit of 165 keeps the row at 4 or less. Points between the columns give -1.
int UIEquipWnd::GetSlotAtPoint(int x, int y) const {
    if (y < 37 || y > 165) return -1;
    // The ammunition spot lies between the columns and exists only on the first tab of the
    // player's own window.
    if (IsOwn() && m_tab == 0 && m_w / 2 - 25 < x && x < m_w / 2 - 1 && y >= 65 && y <= 87) return kAmmunitionSlot;
    const int r = (y - 37) / 26;
    if (5 < x && x < 30) return r == 0 ? 8 : r - 1;
    if (251 <= x && x <= 274) return r == 0 ? 9 : r + 3;
    return -1;
}

// ---- Status window below

void UIEquipWnd::PlaceStatusWnd() {
    if (!IsOwn()) return;
    UIWindow* status = g_windowMgr.GetWindow(WID_STATUSWND);
    if (status) status->Move(m_x, m_y + m_h);
}

// The flag, not the window's presence, decides which way to switch; OnDraw also reads it to choose
// the button picture, hence the redraw.
void UIEquipWnd::ToggleStatus() {
    if (m_statusFlag) {
        m_statusFlag = 0;
        g_windowMgr.DeleteWindow(WID_STATUSWND);
    } else {
        m_statusFlag = 1;
        g_windowMgr.MakeWindow(WID_STATUSWND);
        PlaceStatusWnd();
    }
    Invalidate();
}

void UIEquipWnd::Move(int x, int y) {
    // The base class goes first, because the status window is placed from the new m_x and m_y.
    UIFrameWnd::Move(x, y);
    PlaceStatusWnd();
}

void UIEquipWnd::Fold() { FoldWindow(*this, m_orgHeight, kFoldedHeight); }

void UIEquipWnd::StoreInfo() {
    StoreWindowRect(m_info, *this);
    // The unfolded height is saved next to the rectangle, since the window may be folded at this
    // moment.
    if (m_info) m_info->orgHeight = m_orgHeight;
}

int UIEquipWnd::SendMsg(UIWindow* sender, int msg, intptr_t wparam, intptr_t lparam, intptr_t extra1, intptr_t extra2) {
    switch (msg) {
    case UM_COMMAND:
        switch (wparam) {
        case ID_SYS_CLOSE: g_windowMgr.DeleteWindow(IsOwn() ? WID_EQUIPWND : WID_OTHEREQUIPWND); return 0;
        case ID_SYS_MINI: Fold(); return 0;
        case ID_CHECKBOX:
            // Only a click comes this way, and it asks for the change. UM_UPDATE later sets the
            // box from the session's value.
            if (IsOwn()) SendModeMsg(MM_SET_EQUIP_OPEN, lparam);
            return 0;
        case ID_REMOVE_OPTION:
            // Nothing may be removed while the player's own shop is open. The chat is opened and
            // the reason written there in red.
            if (g_windowMgr.GetWindow(WID_MERCHANTITEMMYSHOPWND)) {
                g_windowMgr.SendMsg(UIWM_CHAT_OPEN, nullptr, 0);
                g_windowMgr.SendMsg(UIWM_CHAT_ADD, MsgStr(kMsgShopOpen), kRed);
                return 0;
            }
            RemoveOption();
            PlaceOptionButtons();
            Invalidate();
            return 0;
        case ID_CART:
            // One button both opens and closes: if the cart window was there it is now closed and
            // nothing more happens. Otherwise it opens, provided the player has a cart.
            if (!g_windowMgr.DeleteWindow(WID_MERCHANTITEMWND) && IsCartOn(g_session.m_option))
                g_windowMgr.MakeWindow(WID_MERCHANTITEMWND);
            return 0;
        default: return 0;
        }
    case UM_TABSELECTED:
        m_tab = static_cast<int32_t>(wparam);
        Invalidate();
        return 0;
    case UM_SETINFO:
        m_info = reinterpret_cast<EQUIPWNDINFO*>(wparam);
        if (!m_info) return 0;
        // The record is repaired before its position is used, and the pointer is kept for
        // StoreInfo.
        if (!m_info->IsValid()) m_info->SetDefault();
        Move(m_info->x, m_info->y);
        return 0;
    case UM_UPDATE:
        if (IsOwn()) {
            if (m_checkBox) {
                // The state is written directly, so no ID_CHECKBOX command goes back out for a
                // value that came from the session.
                m_checkBox->m_state = g_session.m_equipOpen ? 1 : 0;
                m_checkBox->Invalidate();
            }
            PlaceOptionButtons();
        }
        Invalidate();
        return 0;
    case UM_TEXTBUTTONCLICK:
        if (wparam == ID_STATUS) ToggleStatus();
        return 0;
    default: return UIFrameWnd::SendMsg(sender, msg, wparam, lparam, extra1, extra2);
    }
}

// ---- Mouse

void UIEquipWnd::OnLBtnDown(int x, int y) {
    // A press on the title bar may start moving the window, so the attached status window turns
    // half transparent until OnLBtnUp restores it.
    if (y < 17) {
        UIFrameWnd::OnLBtnDown(x, y);
        if (IsOwn())
            if (UIWindow* status = g_windowMgr.GetWindow(WID_STATUSWND)) status->SetTargetAlpha(128);
    }
    if (!IsOwn()) return;
    const int slot = GetSlotAtPoint(x, y);
    const ITEM_INFO item = GetSlotItem(slot);
    // An empty slot, or a point outside the slots, starts no drag. A press on the title bar ends
    // here too, since slots begin at y 37.
    if (slot < 0 || item.m_itemIndex == 0 || item.m_num <= 0) return;
    // Source 2 marks the drag as coming from worn equipment; source 1, tested in OnMouseHover, is
    // the inventory.
    if (CGameMode* game = Game()) game->SetDragItem(2, item, item.m_num, FirstWornSlot(item.m_wearState));
}

void UIEquipWnd::OnLBtnUp(int x, int y) {
    UIFrameWnd::OnLBtnUp(x, y);
    if (IsOwn())
        if (UIWindow* status = g_windowMgr.GetWindow(WID_STATUSWND)) status->SetTargetAlpha(255);
}

void UIEquipWnd::OnLBtnDblClk(int x, int y) {
    if (y < 17) SendMsg(this, UM_COMMAND, ID_SYS_MINI, 0, 0, 0);
    if (!IsOwn()) return;
    const int slot = GetSlotAtPoint(x, y);
    const ITEM_INFO item = GetSlotItem(slot);
    if (slot < 0 || item.m_itemIndex == 0 || item.m_num <= 0) return;
    // The last argument tells which set the slot belongs to: 1 for the costume tab, 0 for normal
    // equipment.
    SendModeMsg(MM_REQ_TAKEOFF_EQUIP, FirstWornSlot(item.m_wearState), m_tab == 1 ? 1 : 0);
}

// Has no owner test, so another player's items can be looked at as well.
void UIEquipWnd::OnRBtnDown(int x, int y) {
    const int slot = GetSlotAtPoint(x, y);
    const ITEM_INFO item = GetSlotItem(slot);
    if (slot < 0 || item.m_itemIndex == 0) return;
    // The item is a local copy, and its address is good only while this message is being handled.
    if (UIWindow* description = g_windowMgr.MakeWindow(WID_ITEMCOLLECTIONWND))
        description->SendMsg(this, UM_SHOWITEM, reinterpret_cast<intptr_t>(&item), 0, 0, 0);
}

void UIEquipWnd::OnMouseMove(int x, int y) {
    UIFrameWnd::OnMouseMove(x, y);
    OnMouseHover(x, y);
    // While this window holds the mouse capture it may be moving, so the status window is placed
    // again after the base class has handled the move.
    if (IsOwn() && g_windowMgr.GetCapture() == this) PlaceStatusWnd();
}

void UIEquipWnd::OnMouseHover(int x, int y) {
    const int slot = GetSlotAtPoint(x, y);
    ITEM_INFO item = GetSlotItem(slot);
    if (slot >= 0 && item.m_itemIndex != 0) {
        // Set on the local copy only, so that the balloon gives the full name; the session's item
        // keeps its own state.
        item.m_isIdentified = 1;
        std::string text = item.GetFullName();
        if (item.m_num > 1) text = FillNameAndNumber(MsgStr(kMsgNameAndCount), text, item.m_num);
        int bx = x < m_w / 3 ? 6 : x > 2 * m_w / 3 ? 251 : m_w / 2 - 20;
        // The whole-number division comes first, which makes the balloon jump in steps: y 100
        // gives 63 / 24 = 2, then 2 * 26 + 17 = 69. GetGlobalCoor then turns this window position
        // into a screen position.
        int by = (y - 37) / 24 * 26 + 17;
        GetGlobalCoor(bx, by);
        ShowModeBalloon(text, bx, by, g_session.GetItemNameColor(item));
    }
    // The highlights are worked out anew on each call, and the old set is kept so that a redraw is
    // asked for only when they differ. Leaving the window or ending the drag thus clears them.
    const std::array<int32_t, 3> before = m_highlight;
    m_highlight = {-1, -1, -1};
    const CGameMode* game = Game();
    // Only a drag from the inventory lights up slots, and only with the pointer inside the window.
    if (game && game->m_drag.source == 1 && x >= 0 && y >= 0 && x < m_w && y < m_h) {
        const ITEM_INFO dragged = g_session.GetInventoryItem(game->m_drag.index);
        int slots[3];
        CSession::GetEquipSlotsByLocation(dragged.m_location, slots);
        for (int i = 0; i < 3; ++i) m_highlight[static_cast<size_t>(i)] = slots[i];
    }
    if (m_highlight != before) Invalidate();
}

void UIEquipWnd::DragAndDrop(int x, int y, const DragInfo* info) {
    // The drag ends here whatever it was: its slot highlights go with it.
    if (m_highlight != std::array<int32_t, 3>{-1, -1, -1}) {
        m_highlight = {-1, -1, -1};
        Invalidate();
    }
    // Every other drop ends the drag here too, so none is left hanging on this window.
    if (!IsOwn() || !info || g_windowMgr.GetWindow(WID_EXCHANGEWND)) {
        UIWindow::DragAndDrop(x, y, info);
        return;
    }
    if (info->group == 1) {
        const ITEM_INFO item = g_session.GetInventoryItem(info->slot);
        if (item.m_itemIndex != 0) {
            switch (item.m_itemType) {
            // These item types go out as ammunition, with their own message and without the checks
            // below.
            case 10:
            case 16:
            case 17:
            case 19: SendModeMsg(MM_WEAR_ARROW, item.m_itemIndex, item.m_location); break;
            default:
                // Other items must have a place to be worn, must not be worn already and must be
                // identified; otherwise nothing is asked for.
                if (item.m_location != 0 && item.m_wearState == 0 && item.m_isIdentified)
                    SendModeMsg(MM_REQ_WEAR_EQUIP, item.m_itemIndex, item.m_location);
                break;
            }
        }
    }
    // Sent whether or not a request went out, so a refused item does not stay on the pointer.
    SendModeMsg(MM_ENDDRAG);
}

// ---- Drawing

void UIEquipWnd::UpdateLook() {
    if (IsOwn()) {
        m_look.job = g_session.GetDisplayJob();
        m_look.sex = g_session.GetSex();
        m_look.head = g_session.m_head;
        m_look.bodyPalette = g_session.m_bodyPalette;
        m_look.headPalette = g_session.m_headPalette;
    } else {
        m_look.job = g_session.m_otherJob;
        m_look.sex = g_session.m_otherSex;
        m_look.head = g_session.m_otherHead;
        m_look.bodyPalette = g_session.m_otherBodyPalette;
        m_look.headPalette = g_session.m_otherHeadPalette;
    }
    // The newest list formats carry the headgear's view id in the last item word.
    m_look.top = GetSlotItem(8).m_extraWord;
    m_look.middle = GetSlotItem(9).m_extraWord;
    m_look.lower = GetSlotItem(0).m_extraWord;
}

// Draws one pass and returns false if any piece of it is missing. The four offsets belong to the
// caller and link the passes: the head pass sets headX and headY, and a headgear pass adds them
// and leaves its own place in layerX and layerY. The passes must therefore come in planned order.
bool UIEquipWnd::DrawPass(const EquipPreviewPass& pass, int& headX, int& headY, int& layerX, int& layerY) {
    auto* act = Res<CActRes>(pass.act);
    auto* spr = Res<CSprRes>(pass.spr);
    if (!act || !spr) return false;
    const CMotion* motion = act->GetMotion(0, 0);
    char name[kNameBuffer];
    int head = m_look.head;
    int dx = 0, dy = 0;
    if (pass.layer == 1) {
        const auto* body = Res<CActRes>(g_session.GetBodyActName(m_look.job, m_look.sex, name));
        const CMotion* bodyMotion = body ? body->GetMotion(0, 0) : nullptr;
        headX = headY = 0;
        if (SameFirstAnchor(bodyMotion, motion)) {
            // Moves the head so that its anchor falls on the body's. A body anchor at (0, -60) and
            // a head anchor at (1, -2) give an offset of (-1, -58).
            headX = bodyMotion->attachInfo[0].x - motion->attachInfo[0].x;
            headY = bodyMotion->attachInfo[0].y - motion->attachInfo[0].y;
        }
        dx = headX;
        dy = headY;
    } else if (pass.layer >= 2) {
        const auto* headAct = Res<CActRes>(g_session.GetHeadActName(m_look.job, head, m_look.sex, name));
        const CMotion* headMotion = headAct ? headAct->GetMotion(0, 0) : nullptr;
        // The headgear may move in step with the head. Without a synced motion the first one stays
        // in use.
        if (const CMotion* synced = g_session.GetSyncedLayerMotion(headAct, act, 0, 0, m_createTime, nullptr))
            motion = synced;
        if (pass.extra) {
            // The extra pass sits where the layer it repeats was placed.
            dx = layerX;
            dy = layerY;
        } else {
            // Headgear is lined up with the head's anchor, then shifted by the head's own offset,
            // as the head itself has been moved.
            if (SameFirstAnchor(headMotion, motion)) {
                dx = headMotion->attachInfo[0].x - motion->attachInfo[0].x;
                dy = headMotion->attachInfo[0].y - motion->attachInfo[0].y;
            }
            dx += headX;
            dy += headY;
            // Two middle headgear views sit 7 pixels higher than their anchors say.
            if (pass.layer == 3 && (m_look.middle == 181 || m_look.middle == 197)) dy -= 7;
            layerX = dx;
            layerY = dy;
        }
    }
    if (motion->sprClips.empty()) return false;
    // The head's picture is its second clip; a motion with just one clip falls back to the first.
    // The check for an empty list above makes index 0 usable.
    int clipIndex = pass.layer == 1 ? 1 : 0;
    if (clipIndex >= static_cast<int>(motion->sprClips.size())) clipIndex = 0;
    const CSprClip& clip = motion->GetClip(clipIndex);
    // A sprite index of -1 marks a clip without a picture.
    if (clip.sprIndex == -1) return false;
    const SprImage* image = spr->GetSprite(clip.clipType, clip.sprIndex);
    if (!image) return false;
    // The sprite's own colours are the default. A palette number other than 0 replaces them, but
    // only if that palette loads.
    const uint32_t* palette = spr->m_pal;
    if (pass.layer == 0 && m_look.bodyPalette != 0) {
        if (auto* pal =
                Res<CPaletteRes>(g_session.GetBodyPaletteName(m_look.job, m_look.sex, m_look.bodyPalette, name)))
            palette = pal->m_pal;
    } else if (pass.layer == 1 && m_look.headPalette != 0) {
        if (auto* pal =
                Res<CPaletteRes>(g_session.GetHeadPaletteName(head, m_look.job, m_look.sex, m_look.headPalette, name)))
            palette = pal->m_pal;
    }
    // A top above the window is cut off by the window's clip, not moved down.
    const int x = m_w / 2 + dx + clip.x + 1;
    // Measured from the bottom without the strip, so the character stands at the same height in
    // both kinds of window.
    const int y = m_h - m_extraHeight - 18 + dy + clip.y;
    // An image loaded at half size is drawn back at its own size.
    DrawSpriteImage(*this, x, y, *image, clip.clipType, palette, (clip.flags & 1) != 0, image->isHalfW + 1,
                    image->isHalfH + 1);
    return true;
}

void UIEquipWnd::DrawCharacter() {
    // These offsets live across the whole loop, because each pass builds on what the ones before
    // it found.
    int headX = 0, headY = 0, layerX = 0, layerY = 0;
    bool layerDrawn = false;
    for (const EquipPreviewPass& pass : PlanEquipPreview(m_look)) {
        // An extra pass follows only a layer that was drawn.
        if (pass.extra && !layerDrawn) continue;
        const bool drawn = DrawPass(pass, headX, headY, layerX, layerY);
        // Only ordinary passes change this, so it still describes the repeated layer when its
        // extra pass comes. A layer that was planned but whose files failed to load loses its
        // extra pass too.
        if (!pass.extra) layerDrawn = drawn;
    }
}

void UIEquipWnd::OnDraw() {
    DrawBitmap(0, 0, GetUIBitmap(Basic("titlebar_fix.bmp")), false);
    DrawBackground(17, 0, nullptr);
    const int tabWidth = m_tabCtrl ? m_tabCtrl->m_w : 0;
    FillBox(tabWidth, 34, m_w - tabWidth, 1, 0xC3C3C3);
    const std::string title =
        IsOwn() ? MsgStr(kMsgOwnTitle) : FillTextArg(MsgStr(kMsgOtherTitle), g_session.m_otherName);
    // White one pixel down and to the right, then black on top, which gives the title a light
    // edge.
    TextOut(17, 4, title.c_str(), 0, 0, 12, 0xFFFFFF);
    TextOut(16, 3, title.c_str(), 0, 0, 12, 0x000000);
    // A folded window is only its title bar.
    if (m_h == kFoldedHeight) return;
    DrawBitmap(0, m_slotTop + 17, GetUIBitmap(Basic(IsOwn() ? "equipwin_bg2.bmp" : "equipwin_bg.bmp")), false);
    // Drawn before the items, so that the icons stay on top of the highlight.
    for (int32_t slot : m_highlight) {
        int hx = 0, hy = 0;
        if (HighlightPoint(slot, hx, hy)) DrawBitmap(hx, hy, GetUIBitmap(Basic("item_invert.bmp")), true);
    }
    DrawEquippedItems(*this, !IsOwn(), m_tab == 1, m_slotTop);
    // Must run before DrawCharacter, which reads m_look; running it on each draw lets the preview
    // follow changes of equipment and tab.
    UpdateLook();
    DrawCharacter();
    if (!IsOwn()) return;
    // The ammunition is found in the inventory by its index and drawn here, apart from the
    // equipped items.
    const ITEM_INFO ammo = g_session.GetInventoryItem(g_session.m_arrowIndex);
    if (ammo.m_itemIndex != 0) {
        DrawItemIcon(m_w / 2 - 25, 64, ammo, false);
        DrawItemName(*this, m_w / 2 - 25, 88, ammo, 0, 0);
    }
    DrawBitmap(0, m_h - 20, GetUIBitmap(Basic("equipwin_bg3.bmp")), true);
    // The picture offers the opposite of the present state: "viewoff" while the status window is
    // open, "viewon" while it is closed. When closed, a line also finishes the bottom edge.
    if (m_statusFlag) {
        DrawBitmap(5, m_h - 17, GetUIBitmap(Basic("viewoff.bmp")), true);
    } else {
        FillBox(0, m_h - 1, m_w, 1, 0xC0C0C0);
        DrawBitmap(5, m_h - 17, GetUIBitmap(Basic("viewon.bmp")), true);
    }
}
