/*
 * Lets the player keep skills and items on slots and use them by double click or message. The bar
 * and the quick slots each hold a filtered copy of the session's slots: a drop writes to the
 * session, then Refresh fills the copy again, and drawing, tips and use read the copy. Mouse
 * positions go through each window's HitTestSlot, and both windows share the helpers for dragging,
 * tips and drawing. The bar's HitTestSlot also stores the row in m_hoverRow and in the session's
 * page, so callers read those after the call.
 */
#include "windows/menus/shortcut_wnd.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "app/mode_mgr.h"
#include "app/msg_str.h"
#include "app/options.h"
#include "app/util.h"
#include "game/game_mode.h"
#include "app/mode_msg.h"
#include "game/zc_actor.h"
#include "platform/os/clock.h"
#include "render/mouse.h"
#include "session/item_info.h"
#include "session/skill_info.h"
#include "ui/controls/button.h"
#include "ui/controls/control_links.h"
#include "ui/controls/small_controls.h"
#include "windows/common/item_text.h"
#include "windows/common/player_windows.h"
#include "ui/window_factory.h"
#include "ui/window_info.h"
#include "ui/window_mgr.h"

namespace {

// "메시지"
// "유저인터페이스\item\고양이발머리핀.bmp": drawn over a skill in delay.
const std::string kDelayCover = kUIFolder + "item\\\xB0\xED\xBE\xE7\xC0\xCC\xB9\xDF\xB8\xD3\xB8\xAE\xC7\xC9.bmp";
const std::string kMissingSkillIcon = kUIFolder + "item\\am_berserkpitcher.bmp";

constexpr int kDragFromBar = 7;
constexpr int kDragFromSkillList = 8;
constexpr int kDragFromQuickSlots = 16;
constexpr int kDragFromInventory = 1;
// The skill that holds every skill in delay.
constexpr int kGlobalDelaySkill = 577;
constexpr int kWornAsArrow = 0x8000;
constexpr uint32_t kHoverColor = 0xB4FFB4;
constexpr uint32_t kBlack = 0x000000;
constexpr uint32_t kWhite = 0xFFFFFF;

// FilterShortcutSlot uses this test, so a skill with no SP cost does not stay on a slot.
bool IsUsableSkill(const SkillInfo& s) { return s.m_skillId > 0 && s.m_level != 0 && s.m_spCost != 0; }

// The player's skill, else the homunculus's, else the mercenary's.
SkillInfo FindOwnedSkill(int id) {
    for (SkillInfo s : {g_session.GetPlayerSkill(id), g_session.GetHomunSkill(id), g_session.GetMercSkill(id)})
        if (IsUsableSkill(s)) return s;
    return EmptySkillInfo();
}

ITEM_INFO InventoryItem(int itemId) { return g_session.GetInventoryItemById(itemId); }

// Item kinds that may sit on a slot; equipment only when it can be worn somewhere.
bool CanHoldItem(const ITEM_INFO& item) {
    switch (item.m_itemType) {
    case 0:
    case 1:
    case 2:
    case 10:
    case 16:
    case 17:
    case 19: return true;
    case 4:
    case 5:
    case 8:
    case 9:
    case 11:
    case 12:
    case 13:
    case 14:
    case 15: return item.m_location != 0;
    default: return false;
    }
}

bool IsSkillDrag(const CGameMode* game, int source) {
    if (source == kDragFromSkillList) return true;
    // The bar and the quick slots hold both kinds, so for them nameOnly decides between skill and
    // item.
    return game && game->m_drag.nameOnly && (source == kDragFromBar || source == kDragFromQuickSlots);
}

// Puts a dropped skill or item on a slot (-1: outside every slot), then ends the drag.
template <typename Set>
void DropOnSlots(int slot, const DragInfo* info, int ownSource, Set set) {
    CGameMode* game = GetGameMode();
    const int source = info->group;
    if (IsSkillDrag(game, source)) {
        if (slot < 0) {
            // A skill pulled out of its own window clears the slot it came from, by storing id 0
            // there. A skill from another window, or an item, changes nothing when dropped outside
            // the slots.
            if (source == ownSource && game && game->m_drag.owner != -1) set(1, 0, 0, game->m_drag.owner);
        } else {
            // For a skill info->slot is the skill's id; in the item branch below it is an
            // inventory index. The drag's count becomes the slot's use level.
            const SkillInfo skill = g_session.GetSkill(info->slot);
            if (skill.m_level != 0 && skill.m_type != 0 && skill.m_spCost != 0)
                set(1, skill.m_skillId, game ? game->m_drag.count : skill.m_level, slot);
        }
    } else if (slot >= 0 && (source == kDragFromInventory || source == kDragFromBar || source == kDragFromQuickSlots)) {
        const ITEM_INFO item = g_session.GetInventoryItem(info->slot);
        if (item.m_itemIndex != 0 && CanHoldItem(item)) set(0, item.GetItemId(), 0, slot);
    }
    // Sent last on each path, also when nothing was set, because the owner and count above are
    // read from the running drag.
    SendModeMsg(MM_ENDDRAG);
}

// A press on a slot drags its skill or item.
void StartSlotDrag(const ShortcutSlot& slot, int source, int index) {
    CGameMode* game = GetGameMode();
    if (!game || slot.id == 0) return;
    if (slot.kind != 0) {
        const SkillInfo skill = FindOwnedSkill(slot.id);
        if (skill.m_level == 0) return;
        game->SetDragItemByName(source, slot.id, skill.GetSkillIdName().c_str(), slot.count, index);
        return;
    }
    const ITEM_INFO item = InventoryItem(slot.id);
    if (item.m_itemIndex != 0) game->SetDragItem(source, item, item.m_num, -1);
}

// The skill description or the item information window of a slot.
void ShowSlotInfo(const ShortcutSlot& slot, int screenX, int screenY) {
    if (slot.id == 0) return;
    if (slot.kind != 0) {
        if (UIWindow* describe = g_windowMgr.MakeWindow(WID_SKILLDESCRIBEWND)) {
            describe->SendMsg(nullptr, UM_SHOWSKILLDESC, slot.id, 0, 0, 0);
            describe->Move(screenX, screenY);
        }
        return;
    }
    const ITEM_INFO item = InventoryItem(slot.id);
    if (item.m_itemIndex == 0) return;
    // The message carries the address of a local, which is gone when this function returns.
    if (UIWindow* info = g_windowMgr.MakeWindow(WID_ITEMCOLLECTIONWND))
        info->SendMsg(nullptr, UM_SHOWITEM, reinterpret_cast<intptr_t>(&item), 0, 0, 0);
}

std::string SkillTip(const ShortcutSlot& slot, const std::string& keyText) {
    const SkillInfo skill = FindOwnedSkill(slot.id);
    int sp = skill.GetLevelUseSpAmount(slot.count);
    // An amount of 0 for the level falls back to the skill's general cost. With key F1, level 5
    // and a cost of 30 the tip reads "F1 name Use Lv 5 (Sp : 30)".
    if (sp == 0) sp = skill.m_spCost;
    const std::string name = skill.GetSkillName();
    char text[512];
    const char* unit = CSession::IsSpPercentSkill(slot.id) ? "%" : "";
    if (keyText.empty())
        std::snprintf(text, sizeof text, "%s Use Lv %d (Sp : %d%s)", name.c_str(), slot.count, sp, unit);
    else
        std::snprintf(text, sizeof text, "%s %s Use Lv %d (Sp : %d%s)", keyText.c_str(), name.c_str(), slot.count, sp,
                      unit);
    return text;
}

// MsgStr 183 "%s : %d 개" / 184 "%s %s : %d 개": the texts are data, so the pieces
// are put in without printf.
std::string ItemTip(const ShortcutSlot& slot, const std::string* keyText) {
    const ITEM_INFO item = InventoryItem(slot.id);
    if (!keyText) return FillNameAndNumber(MsgStr(183), item.GetFullName(), item.m_num);
    return FillNameAndNumber(FillTextArg(MsgStr(184), *keyText).c_str(), item.GetFullName(), item.m_num);
}

// The key text of a bar slot's hot key, empty when the entry has no name.
std::string SlotKeyText(int slot) {
    HotKeyInfo info;
    SessionOptions::GetHotKey(info, 0, slot);
    return info.description.empty() ? std::string() : info.keyText;
}

// The icon, the delay cover and the use level of a skill slot; icon and count of an
// item slot.
void DrawSlot(UIWindow& w, const ShortcutSlot& slot, int x, int y) {
    if (slot.id == 0) return;
    if (slot.kind != 0) {
        char path[512];
        g_session.MakeItemBmpPath(FindOwnedSkill(slot.id).GetSkillIdName().c_str(), path);
        CBitmapRes* icon = GetBitmapRes(path);
        if (!icon) icon = GetBitmapRes(kMissingSkillIcon);
        // The tinted icon has to be drawn before the cover, which lies on top. Asking on each draw
        // is what makes the cover go away when the delay ends.
        if (IsSkillInDelay(slot.id)) {
            w.DrawTintedBitmap(0, x, y, icon, true, false);
            w.DrawBitmap(x, y, GetBitmapRes(kDelayCover), true);
        } else {
            w.DrawBitmap(x, y, icon, true);
        }
        if (slot.count != 0) {
            const std::string level = std::to_string(slot.count);
            w.TextOutWithOutline(x + 14, y + 15, level.c_str(), 0, kBlack, kWhite, 0, 11, 0);
        }
        return;
    }
    const ITEM_INFO item = InventoryItem(slot.id);
    if (item.m_itemIndex != 0) DrawItemWithCount(w, x, y, item, false, false);
}

void LocalMouse(const UIWindow& w, int& x, int& y) {
    int gx = 0, gy = 0;
    w.GetGlobalCoor(gx, gy);
    x = g_mouse.m_x - gx;
    y = g_mouse.m_y - gy;
}

}  // namespace

// Looks for the skill's own delay first, then for the shared one, and drops a found entry whose
// time has passed. A skill with no entry of its own is still held while kGlobalDelaySkill runs.
bool IsSkillInDelay(int skillId) {
    const uint32_t now = tol::os::timeGetTime();
    for (int id : {skillId, kGlobalDelaySkill}) {
        for (auto it = g_skillDelayList.begin(); it != g_skillDelayList.end(); ++it) {
            if (it->skillId != id) continue;
            // The signed difference survives the clock's wrap: an end of 16 seen at 0xFFFFFFF0
            // gives 32, still running.
            if (static_cast<int32_t>(it->endTime - now) > 0) return true;
            // Erasing makes the iterator invalid, so the loop has to be left at once.
            g_skillDelayList.erase(it);
            break;
        }
    }
    return false;
}

// Gives back the slot as it can be used now, or an empty one when the skill or item is gone. The
// slot passed in is left as it is, so it shows again at the next refresh once its item is owned
// again.
ShortcutSlot FilterShortcutSlot(const ShortcutSlot& slot) {
    if (slot.id == 0) return {};
    if (slot.kind != 0) {
        const SkillInfo skill = FindOwnedSkill(slot.id);
        if (!IsUsableSkill(skill)) return {};
        // A use level other than 0 wins; on 0 the skill's own level is taken, so 0 with level 10
        // gives 10.
        const int useLevel = g_session.GetSkillUseLevel(slot.id);
        return {1, slot.id, static_cast<int16_t>(useLevel != 0 ? useLevel : skill.m_level)};
    }
    const ITEM_INFO item = InventoryItem(slot.id);
    if (item.m_itemIndex == 0 || item.m_num == 0) return {};
    return {0, slot.id, 0};
}

void UseShortcutSlot(const ShortcutSlot& slot) {
    if (slot.id == 0) return;
    if (slot.kind != 0) {
        const SkillInfo skill = g_session.GetSkill(slot.id);
        if (skill.m_level != 0 && skill.m_type != 0)
            SendModeMsg(MM_SKILLLIST_SELECT, reinterpret_cast<intptr_t>(&skill), slot.count);
        return;
    }
    // The slot stores an item id, so the inventory entry is looked up at the time of use; the
    // messages below need its index.
    const ITEM_INFO item = InventoryItem(slot.id);
    if (item.m_itemIndex == 0) return;
    switch (item.m_itemType) {
    case 0:
    case 1:
    case 2: SendModeMsg(MM_USEITEM, item.m_itemIndex); break;
    case 10:
    case 16:
    case 17:
    case 19:
        if (item.m_wearState == kWornAsArrow) {
            SendModeMsg(MM_REQ_TAKEOFF_EQUIP, 15);
            SendModeMsg(MM_WEAR_ARROW, item.m_itemIndex, item.m_location);
        }
        break;
    case 18: {
        // Boxes open only for a character whose value for them is 0 or above.
        if (g_session.m_manner < 0) break;
        const std::string question = FillTextArg(MsgStr(1226), item.GetFullName());
        if (g_windowMgr.ErrorMsg(question.c_str(), 2, 0, false, 0, kMessageCaption) == ID_YES)
            SendModeMsg(MM_USEITEM, item.m_itemIndex);
        break;
    }
    default:
        // An item of another kind needs a place to wear it, must not be worn already and must be
        // identified; otherwise the slot does nothing.
        if (item.m_location != 0 && item.m_wearState == 0 && item.m_isIdentified)
            SendModeMsg(MM_REQ_WEAR_EQUIP, item.m_itemIndex, item.m_location);
        break;
    }
}

// ---- The short-cut bar ----

void UIShortCutWnd::StoreInfo() { StoreWindowRect(m_info, *this); }

// Slots are filled again on showing, so changes made while the bar was hidden appear. The snap
// rectangle follows visibility: a hidden bar is taken out.
void UIShortCutWnd::SetShow(int shown) {
    UIFrameWnd::SetShow(shown);
    if (shown) {
        SendMsg(this, UM_REFRESHITEM, 0, 0, 0, 0);
        Invalidate();
        g_windowMgr.UpdateSnapRect(this);
    } else {
        g_windowMgr.RemoveSnapRect(this);
    }
}

void UIShortCutWnd::OnCreate(int w, int h) {
    if (UIBitmapButton* close = AddCloseButton("F12", 0)) close->Move(w - 10, 0);
    m_slots.fill({});
    // m_resizer keeps the grip's address after AddChild, because SetRows and UM_SETINFO have to
    // move it when the height changes.
    m_resizer = new UIResizer;
    m_resizer->SetType(UIResizer::BOTTOM_RIGHT);
    m_resizer->Create(14, 14);
    m_resizer->SetBitmap(kUIFolder + "btn_resize.bmp");
    m_resizer->Resize(14, 14);
    m_resizer->SetColor(0xFFFF00FF, 0xFFFF00FF);
    m_resizer->Move(w - 15, h - 15);
    AddChild(m_resizer);
    SendMsg(this, UM_REFRESHITEM, 0, 0, 0, 0);
}

// Holds the number to 1 .. m_maxRows, so 0 gives 1. The grip moves after the resize, since its
// place is worked out from the new m_h.
void UIShortCutWnd::SetRows(int rows) {
    if (rows < 1) rows = 1;
    if (rows > m_maxRows) rows = m_maxRows;
    m_shownRows = rows;
    if (rows * kRowHeight != m_h) Resize(m_w, rows * kRowHeight);
    if (m_resizer) m_resizer->Move(m_w - 15, m_h - 15);
    Invalidate();
}

void UIShortCutWnd::Refresh() {
    for (size_t i = 0; i < m_slots.size(); ++i) m_slots[i] = FilterShortcutSlot(g_session.m_shortcutBar[i]);
    Invalidate();
}

// Returns the column, or -1 outside the slots, and leaves the row in m_hoverRow. A point inside
// the bar also makes its row the session's page; a point outside leaves the page as it was.
int UIShortCutWnd::HitTestSlot(int x, int y) {
    m_hoverRow = -1;
    if (y <= 3 || y >= m_shownRows * kRowHeight || x <= 3 || x >= 262) return -1;
    const int r = (y - 4) / kRowHeight;
    m_hoverRow = r;
    g_session.m_shortcutPage = static_cast<uint8_t>(r);
    // The gap under an icon clears m_hoverRow but not the page: in row 0 it starts at y 31.
    // DragAndDrop and the double click use the page and so accept the gap, while SlotAt refuses
    // it.
    if (y > r * kRowHeight + 30) m_hoverRow = -1;
    const int c = (x - 4) / kColumnWidth;
    return x <= c * kColumnWidth + 30 ? c : -1;
}

int UIShortCutWnd::SlotAt(int x, int y) {
    const int column = HitTestSlot(x, y);
    // HitTestSlot has to run first, as it sets the m_hoverRow tested here. Both parts must be
    // valid, because callers index m_slots with the result.
    if (column < 0 || m_hoverRow < 0) return -1;
    return m_hoverRow * kColumns + column;
}

// Reads the mouse anew on each pass, so the highlight also goes when the mouse has left the
// window. The steady redraw keeps the delay covers current.
void UIShortCutWnd::OnProcess() {
    int x = 0, y = 0;
    LocalMouse(*this, x, y);
    m_hoverColumn = HitTestSlot(x, y);
    Invalidate();
}

void UIShortCutWnd::DragAndDrop(int x, int y, const DragInfo* info) {
    if (!info) return;
    const int column = HitTestSlot(x, y);
    const int slot = column < 0 ? -1 : g_session.m_shortcutPage * kColumns + column;
    DropOnSlots(slot, info, kDragFromBar,
                [](int kind, int id, int count, int n) { g_session.SetShortcutBarSlot(kind, id, count, n); });
    // The drop wrote to the session; without this the bar would go on showing its old copy.
    Refresh();
}

void UIShortCutWnd::OnLBtnDown(int x, int y) {
    if (x >= 265 || x < 4 || y < 4) {
        UIFrameWnd::OnLBtnDown(x, y);
        return;
    }
    const int slot = SlotAt(x, y);
    if (slot >= 0) StartSlotDrag(m_slots[static_cast<size_t>(slot)], kDragFromBar, slot);
}

void UIShortCutWnd::OnLBtnDblClk(int x, int y) {
    const int column = HitTestSlot(x, y);
    if (column >= 0) SendMsg(this, UM_USESHORTCUT, column, g_session.m_shortcutPage, 0, 0);
}

void UIShortCutWnd::OnRBtnDown(int x, int y) {
    if (x >= 265) return;
    const int slot = SlotAt(x, y);
    if (slot < 0) return;
    int gx = 0, gy = 0;
    GetGlobalCoor(gx, gy);
    ShowSlotInfo(m_slots[static_cast<size_t>(slot)], gx + x + 24, gy + y);
}

void UIShortCutWnd::OnMouseHover(int x, int y) {
    const int before = m_hoverColumn;
    m_hoverColumn = HitTestSlot(x, y);
    if (m_hoverColumn != before) Invalidate();
    if (m_hoverColumn < 0 || m_hoverRow < 0) return;
    const int n = m_hoverRow * kColumns + m_hoverColumn;
    const ShortcutSlot& slot = m_slots[static_cast<size_t>(n)];
    const std::string key = SlotKeyText(n);
    // An empty slot shows its key text alone.
    const std::string text = slot.id == 0 ? key : slot.kind != 0 ? SkillTip(slot, key) : ItemTip(slot, &key);
    int gx = 0, gy = 0;
    GetGlobalCoor(gx, gy);
    ShowModeBalloon(text, gx + m_hoverColumn * kColumnWidth + 4, gy - 17, kWhite);
}

void UIShortCutWnd::OnDraw() {
    CBitmapRes* background = GetUIBitmap(kUIBasicFolder + "shortitem_bg.bmp");
    // Painted from back to front: backgrounds, highlight, icons, row numbers. Another order would
    // hide the highlight or the icons.
    for (int r = 0; r < m_shownRows; ++r) DrawBitmap(0, kRowHeight * r, background, false);
    if (m_hoverColumn >= 0 && m_hoverRow >= 0)
        FillBox(m_hoverColumn * kColumnWidth + 5, m_hoverRow * kRowHeight + 5, 24, 24, kHoverColor);
    for (int r = 0; r < m_shownRows; ++r)
        for (int c = 0; c < kColumns; ++c)
            DrawSlot(*this, m_slots[static_cast<size_t>(r * kColumns + c)], 5 + kColumnWidth * c, 4 + kRowHeight * r);
    for (int r = 0; r < m_shownRows; ++r) {
        const std::string number = std::to_string(r + 1);
        TextOut(m_w - 13, kRowHeight * r + 12, number.c_str(), 0, 0, 12, kBlack);
    }
}

int UIShortCutWnd::SendMsg(UIWindow* sender, int msg, intptr_t wparam, intptr_t lparam, intptr_t extra1,
                           intptr_t extra2) {
    switch (msg) {
    case UM_COMMAND:
        if (wparam == ID_SYS_CLOSE) g_windowMgr.SetWindowShow(WID_SHORTCUTWND, false);
        return 0;
    case UM_RESIZE:
        if (wparam == kResizeDrag) {
            const int height = extra1 < 0 ? kRowHeight : static_cast<int>(extra1);
            // Whole rows count, and the division drops the rest: pulling by half a row changes
            // nothing, by one and a half rows adds one. A negative height is taken as one row.
            SetRows(m_shownRows + (height - m_h) / kRowHeight);
        } else if (wparam == kResizeStep) {
            // With lparam 0 the bar is shown; otherwise a step adds a row, and a step at m_maxRows
            // goes back to one row and hides the bar. That case returns early, so no snap
            // rectangle is set for the hidden bar.
            if (lparam == 0) {
                g_windowMgr.SetWindowShow(WID_SHORTCUTWND, true);
            } else if (m_shownRows >= m_maxRows) {
                SetRows(1);
                g_windowMgr.SetWindowShow(WID_SHORTCUTWND, false);
                return 0;
            } else {
                SetRows(m_shownRows + 1);
            }
        }
        g_windowMgr.UpdateSnapRect(this);
        return 0;
    case UM_REFRESHITEM: Refresh(); return 0;
    case UM_SETINFO: {
        // The record is kept by address and StoreInfo uses it later, so it has to stay alive until
        // then.
        m_info = reinterpret_cast<SHORTCUTWNDINFO*>(wparam);
        if (!m_info) return 0;
        if (!m_info->IsValid()) m_info->SetDefault();
        Resize(m_w, m_info->h);
        // Rows come from the stored height, and a height under one row still gives 1. The resize
        // comes first because the grip is placed from m_h.
        m_shownRows = std::clamp(m_info->h / kRowHeight, 1, m_maxRows);
        if (m_resizer) m_resizer->Move(m_w - 15, m_h - 15);
        Refresh();
        Move(m_info->x, m_info->y);
        return 0;
    }
    case UM_USESHORTCUT: {
        // wparam is the column and lparam the row. The check is against kMaxRows, not the shown
        // rows, so slots of rows not shown can be used too.
        const int n = static_cast<int>(lparam) * kColumns + static_cast<int>(wparam);
        if (wparam >= 0 && wparam < kColumns && lparam >= 0 && lparam < kMaxRows)
            UseShortcutSlot(m_slots[static_cast<size_t>(n)]);
        return 0;
    }
    default: return UIFrameWnd::SendMsg(sender, msg, wparam, lparam, extra1, extra2);
    }
}

// ---- The quick slots ----

void UIQuikSlotWnd::StoreInfo() { StoreWindowRect(m_info, *this); }

void UIQuikSlotWnd::OnCreate(int, int) {}

// Redraws on each pass for the delay covers, which run out without a message.
void UIQuikSlotWnd::OnProcess() { Invalidate(); }

void UIQuikSlotWnd::Refresh() {
    for (size_t i = 0; i < m_slots.size(); ++i) m_slots[i] = FilterShortcutSlot(g_session.m_extraShortcutSlots[i]);
    Invalidate();
}

int UIQuikSlotWnd::HitTestSlot(int x, int y) const {
    if (y > 23 || (x > 58 && x < m_w)) return -1;
    // The division truncates: the margin left of the first slot still gives slot 0.
    const int c = (x - 4) / UIShortCutWnd::kColumnWidth;
    if (c < 0 || c >= kSlots) return -1;
    return x <= c * UIShortCutWnd::kColumnWidth + 30 ? c : -1;
}

void UIQuikSlotWnd::DragAndDrop(int x, int y, const DragInfo* info) {
    if (!info) return;
    // A result of -1 is passed on, since DropOnSlots needs it to see a skill being pulled off.
    DropOnSlots(HitTestSlot(x, y), info, kDragFromQuickSlots,
                [](int kind, int id, int count, int n) { g_session.SetExtraShortcutSlot(kind, id, count, n); });
    Refresh();
}

void UIQuikSlotWnd::OnLBtnDown(int x, int y) {
    if (x > 59 && x < m_w) {
        UIFrameWnd::OnLBtnDown(x, y);
        return;
    }
    const int slot = HitTestSlot(x, y);
    if (slot >= 0) StartSlotDrag(m_slots[static_cast<size_t>(slot)], kDragFromQuickSlots, slot);
}

void UIQuikSlotWnd::OnLBtnDblClk(int x, int y) {
    const int slot = HitTestSlot(x, y);
    if (slot >= 0) SendMsg(this, UM_USESHORTCUT, slot, 0, 0, 0);
}

void UIQuikSlotWnd::OnRBtnDown(int x, int y) {
    const int slot = HitTestSlot(x, y);
    if (slot < 0) return;
    int gx = 0, gy = 0;
    GetGlobalCoor(gx, gy);
    ShowSlotInfo(m_slots[static_cast<size_t>(slot)], gx + x + 24, gy + y);
}

void UIQuikSlotWnd::OnMouseHover(int x, int y) {
    const int before = m_hoverSlot;
    m_hoverSlot = HitTestSlot(x, y);
    if (m_hoverSlot != before) Invalidate();
    if (m_hoverSlot < 0) return;
    const ShortcutSlot& slot = m_slots[static_cast<size_t>(m_hoverSlot)];
    // These slots have no key text to show, so an empty one gives no balloon.
    if (slot.id == 0) return;
    const std::string text = slot.kind != 0 ? SkillTip(slot, {}) : ItemTip(slot, nullptr);
    int gx = 0, gy = 0;
    GetGlobalCoor(gx, gy);
    ShowModeBalloon(text, gx + m_hoverSlot * UIShortCutWnd::kColumnWidth + 4, gy - 17, kWhite);
}

void UIQuikSlotWnd::OnDraw() {
    DrawBitmap(0, 0, GetUIBitmap(kUIBasicFolder + "quickslot.bmp"), false);
    if (m_hoverSlot >= 0) FillBox(m_hoverSlot * UIShortCutWnd::kColumnWidth + 5, 5, 24, 24, kHoverColor);
    for (int c = 0; c < kSlots; ++c)
        DrawSlot(*this, m_slots[static_cast<size_t>(c)], 5 + UIShortCutWnd::kColumnWidth * c, 5);
}

int UIQuikSlotWnd::SendMsg(UIWindow* sender, int msg, intptr_t wparam, intptr_t lparam, intptr_t extra1,
                           intptr_t extra2) {
    switch (msg) {
    case UM_REFRESHITEM: Refresh(); return 0;
    case UM_SETINFO:
        m_info = reinterpret_cast<QUICKSLOTWNDINFO*>(wparam);
        if (!m_info) return 0;
        if (!m_info->IsValid()) m_info->SetDefault();
        Refresh();
        Move(m_info->x, m_info->y);
        return 0;
    case UM_USESHORTCUT:
        // wparam is the slot and is checked before it serves as an index; lparam has no meaning
        // here.
        if (wparam >= 0 && wparam < kSlots) UseShortcutSlot(m_slots[static_cast<size_t>(wparam)]);
        return 0;
    default: return UIFrameWnd::SendMsg(sender, msg, wparam, lparam, extra1, extra2);
    }
}
