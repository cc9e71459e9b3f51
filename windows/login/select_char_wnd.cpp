/*
 * Runs the character list of the login: three slots per page, with texts and buttons for the
 * selected one. The globals at the top hold counts and slot limits, and the constructor sizes the
 * window's tables from them, so they must be set first. OnCreate restores the last selection,
 * builds the controls and fills the previews. From then on a click or an arrow key ends in
 * SelectBox, which updates selection, texts, buttons and saved slot together. Play, Delete and the
 * make command publish the slot in g_selectedSlot before they message the login mode, because
 * those messages carry no slot.
 */
#include "windows/login/select_char_wnd.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <ctime>

#include "app/mode.h"
#include "app/mode_mgr.h"
#include "app/msg_str.h"
#include "net/login_mode.h"
#include "platform/font/font.h"
#include "platform/os/clock.h"
#include "session/session.h"
#include "ui/controls/button.h"
#include "ui/controls/control_links.h"
#include "ui/controls/static_text.h"
#include "ui/text_metrics.h"
#include "windows/common/login_wnd_common.h"
#include "ui/window_factory.h"
#include "ui/window_mgr.h"

int g_charCount = 0;
int g_charSlotCount = 9;
// The first premium slot lies past the last, so by default no slot is premium. The last one is
// also the highest slot that can be played, filled or deleted; slots above it show as not
// available.
int g_premiumSlotFirst = 9;
int g_premiumSlotLast = 8;
int g_unifiedCharCount = 0;

// Stores the limits even with no window open, for the constructor to read later. A window already
// open is just redrawn; its page count stays as it was built.
void SetCharListSlots(UIWindow* select, int slotCount, int premiumFirst, int premiumLast) {
    g_charSlotCount = slotCount;
    g_premiumSlotFirst = premiumFirst;
    g_premiumSlotLast = premiumLast;
    if (select) select->Invalidate();
}

void SetCharListCount(UIWindow* window, int count) {
    // The two lists are never there at once: the count is the one of the list that came.
    g_charCount = count;
    g_unifiedCharCount = count;
    if (window) window->Invalidate();
}

// The mode answers by writing through the address passed as the last value, and the result stays
// null when it writes nothing. The record is not copied here, so ID_RENAMEDONE edits what the mode
// handed out.
CHARACTER_INFO* GetCharSlotRecord(int slot) {
    CHARACTER_INFO* record = nullptr;
    SendModeMsg(MM_GETCHARSLOT, slot, reinterpret_cast<intptr_t>(&record));
    return record;
}

namespace {

using namespace charinfo;

constexpr int kOff = -100;
constexpr int kButtonY = 334;
constexpr int kCancelX = 530;
constexpr int kDeleteX = 5;
constexpr int kDeletingAction = 16;
constexpr uint32_t kCounterColour = RgbColor(90, 111, 153);
constexpr uint32_t kOverColour = RgbColor(255, 60, 127);
constexpr uint32_t kWhite = 0xFFFFFF;
// "(캐릭터/총 슬롯)" and "%d월 %d일 %d시 %d분 %d초" in code page 949.
constexpr const char kCounterLabel[] = "(\xC4\xB3\xB8\xAF\xC5\xCD/\xC3\xD1 \xBD\xBD\xB7\xD4)";
constexpr const char kDateFormat[] = "%d\xBF\xF9 %d\xC0\xCF %d\xBD\xC3 %d\xBA\xD0 %d\xC3\xCA";

// The local date of a server time, or an empty text when it has none.
std::string DeletionText(uint32_t seconds) {
    const std::time_t t = static_cast<std::time_t>(seconds);
    std::tm local{};
    if (!localtime_r(&t, &local)) return "";
    char text[64];
    std::snprintf(text, sizeof text, kDateFormat, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min,
                  local.tm_sec);
    return text;
}

}  // namespace

UISelectCharWnd::UISelectCharWnd() {
    // The larger count wins, so characters above the allowed number still get a cell. Pages round
    // up: 10 slots make 12 / 3 = 4 pages and 12 cells.
    m_slotCount = std::max(g_charSlotCount, g_charCount);
    m_overLimit = g_charCount > g_charSlotCount ? 1 : 0;
    m_pageCount = std::max(0, (m_slotCount + 2) / 3);
    m_cells = m_pageCount * 3;
    m_previews.resize(static_cast<size_t>(m_cells));
    m_emptyFlags.assign(static_cast<size_t>(m_cells), 1);
    m_headTops.assign(static_cast<size_t>(m_cells), 0);
    m_startTime = tol::os::timeGetTime();
    m_defPushId = ID_OK;
}

UIBitmapButton* UISelectCharWnd::GetButton(int id) const {
    auto it = m_buttons.find(id);
    return it != m_buttons.end() ? it->second : nullptr;
}

// An index outside the tables counts as empty, so a false result also means the slot can be used
// as an index.
bool UISelectCharWnd::IsSlotEmpty(int slot) const {
    return slot < 0 || slot >= m_cells || m_emptyFlags[static_cast<size_t>(slot)] != 0;
}

CHARACTER_INFO* UISelectCharWnd::GetSelectedRecord() const { return GetCharSlotRecord(GetSelectedSlot()); }

void UISelectCharWnd::SelectedToLoginMode() { g_selectedSlot = GetSelectedSlot(); }

void UISelectCharWnd::LoadCurSlot() {
    uint32_t value = 0;
    if (!ReadClientDword("CURSLOT", value)) {
        m_page = m_slot = 0;
        return;
    }
    // A saved 7 means page 2, box 1. If the list has fewer pages now, the page falls back to 0 but
    // the box within it is kept.
    m_page = static_cast<int>(value / 3);
    m_slot = static_cast<int>(value % 3);
    if (m_page >= m_pageCount) m_page = 0;
}

void UISelectCharWnd::SaveCurSlot() { WriteClientDword("CURSLOT", static_cast<uint32_t>(GetSelectedSlot())); }

void UISelectCharWnd::Place(int id, int x, int y, bool shown) {
    UIBitmapButton* button = GetButton(id);
    if (!button) return;
    button->Move(x, y);
    button->SetShow(shown ? 1 : 0);
}

void UISelectCharWnd::OnCreate(int, int) {
    // The selection has to be known first: the box states, the texts and the buttons below are set
    // from m_page and m_slot.
    LoadCurSlot();
    SelectedToLoginMode();

    for (int k = 0; k < 3; ++k) {
        auto* box = new UISlotBitmap(k);
        box->SetBitmap(kUIFolder + "login_interface\\box_select.bmp");
        box->Create(box->m_w, box->m_h);
        box->Move(56 + 163 * k, 40);
        box->SetId(ID_SLOTBOX);
        box->SendMsg(this, UM_SETSTATE, k == m_slot ? 0 : 1, 0, 0, 0);
        AddChild(box);
        m_slotBoxes[static_cast<size_t>(k)] = box;
    }
    if (m_pageCount > 1) {
        m_buttons[ID_PAGELEFT] = AddPictureButton(this, "scroll1left.bmp", ID_PAGELEFT, 44, 110);
        m_buttons[ID_PAGERIGHT] = AddPictureButton(this, "scroll1right.bmp", ID_PAGERIGHT, 520, 110);
    }
    m_buttons[ID_RENAME] = AddLoginButton(this, "login_interface\\", "btn_change_name", ID_RENAME, kOff, kOff);

    for (int k = 0; k < 12; ++k) {
        auto* text = new UIStaticText;
        text->Create(90, 15);
        // Two columns of six: text 7 goes to 213, 222. The order matches the values in
        // UpdateInfoTexts.
        text->Move(69 + 144 * (k / 6), 206 + 16 * (k % 6));
        AddChild(text);
        m_infoTexts[static_cast<size_t>(k)] = text;
    }
    // Comes after the rename button and the texts exist, since it moves the one and fills the
    // others.
    UpdateInfoTexts();

    for (int j = 0; j < m_slotCount; ++j) {
        CHARACTER_INFO* record = GetCharSlotRecord(j);
        if (!record) continue;
        // j is the index the mode is asked for, while p is the slot the record itself names. The
        // tables used for drawing go by p, m_slotIds by j.
        const int p = record->Slot();
        m_slotIds[j] = record->Gid();
        if (p < 0 || p >= m_cells) continue;
        m_emptyFlags[static_cast<size_t>(p)] = 0;
        CharSlotView& preview = m_previews[static_cast<size_t>(p)];
        preview.Fill(*record);
        // The page doesn't matter for the position: slot 4 is the second of its page and goes to x
        // 287.
        preview.x = (p % 3) * 163 + 124;
        preview.y = 157;
        m_headTops[static_cast<size_t>(p)] = S16(*record, kHeadTop);
        preview.baseAction = preview.action = record->DeleteTime() != 0 ? kDeletingAction : 0;
    }

    const std::pair<int, const char*> commands[] = {{ID_DELETE, "btn_del"},      {ID_CANCEL, "btn_cancel"},
                                                    {ID_OK, "btn_ok"},           {ID_MAKE, "btn_make"},
                                                    {ID_PLAYTIME, "btn_charge"}, {ID_PLAYTIME2, "btn_charge"}};
    for (const auto& [id, name] : commands) {
        // Buttons start hidden outside the window, and ShowButtons gives them their places; those
        // it is not called for stay out of sight.
        m_buttons[id] = AddLoginButton(this, "", name, id, kOff, kOff);
        m_buttons[id]->SetShow(0);
    }
    ShowButtons(ID_CANCEL);
    if (GetSelectedSlot() <= g_premiumSlotLast) {
        if (IsSlotEmpty(GetSelectedSlot())) {
            ShowButtons(ID_MAKE);
        } else {
            ShowButtons(ID_OK);
            ShowButtons(ID_DELETE);
        }
    }
    ShowButtons(ID_PLAYTIME);
    m_buttons[ID_RESERVEDELETE] = AddLoginButton(this, "", "btn_del_res", ID_RESERVEDELETE, kDeleteX, kButtonY);
    m_buttons[ID_CANCELRESERVE] = AddLoginButton(this, "", "btn_cancel_res", ID_CANCELRESERVE, 50, kButtonY);
    m_buttons[ID_RESERVEDELETE]->SetShow(0);
    m_buttons[ID_CANCELRESERVE]->SetShow(0);
    // Has to follow ShowButtons, which shows ID_DELETE for an occupied slot; this hides it again
    // unless a deletion date is set.
    UpdateDeleteButtons();
    m_defPushId = ID_OK;
}

void UISelectCharWnd::ShowButtons(int id) {
    auto width = [this](int button) { return GetButton(button) ? GetButton(button)->m_w : 0; };
    switch (id) {
    case ID_OK:
        // OK and make share the corner ending at x 525, so placing one parks the other. A button
        // 42 wide starts at 483.
        Place(ID_OK, 525 - width(ID_OK), kButtonY, true);
        Place(ID_MAKE, kOff, kOff, false);
        break;
    case ID_MAKE:
        Place(ID_MAKE, 525 - width(ID_MAKE), kButtonY, true);
        Place(ID_OK, kOff, kOff, false);
        Place(ID_DELETE, kOff, kOff, false);
        break;
    case ID_CANCEL: Place(ID_CANCEL, kCancelX, kButtonY, true); break;
    case ID_DELETE:
        Place(ID_MAKE, kOff, kOff, false);
        Place(ID_DELETE, kDeleteX, kButtonY, true);
        break;
    case ID_PLAYTIME:
    case ID_PLAYTIME2: Place(id, 397 - width(ID_CANCEL) - width(id), kButtonY, true); break;
    default: break;
    }
}

void UISelectCharWnd::HideButton(int id) {
    if (id == ID_OK || id == ID_MAKE || id == ID_DELETE) Place(id, kOff, kOff, false);
}

// Changes visibility and not position, so ID_DELETE appears where ShowButtons last put it. Without
// a deletion date just the reserve button shows; with one, cancel and delete take its place.
void UISelectCharWnd::UpdateDeleteButtons() {
    auto show = [this](int id, bool shown) {
        if (UIBitmapButton* b = GetButton(id)) b->SetShow(shown ? 1 : 0);
    };
    CHARACTER_INFO* record = IsSlotEmpty(GetSelectedSlot()) ? nullptr : GetSelectedRecord();
    if (!record) {
        show(ID_RESERVEDELETE, false);
        show(ID_CANCELRESERVE, false);
        show(ID_DELETE, false);
        return;
    }
    const bool deleting = record->DeleteTime() != 0;
    show(ID_RESERVEDELETE, !deleting);
    show(ID_CANCELRESERVE, deleting);
    show(ID_DELETE, deleting);
}

void UISelectCharWnd::UpdateInfoTexts() {
    // Parked first, so the button stays out of sight unless the character's renamed mark is 0 and
    // the account is within its limit.
    if (UIBitmapButton* rename = GetButton(ID_RENAME)) rename->Move(kOff, kOff);
    CHARACTER_INFO* record = GetSelectedRecord();
    if (!record) {
        for (UIStaticText* text : m_infoTexts)
            if (text) text->SetText("", 0);
        return;
    }
    if (S16(*record, kRenamed) == 0 && !m_overLimit)
        if (UIBitmapButton* rename = GetButton(ID_RENAME)) rename->Move(360, kButtonY);
    const uint8_t* stats = record->bytes.data() + kStats;
    const std::string values[12] = {
        record->Name(),
        g_session.GetJobName(S16(*record, kJob)),
        std::to_string(S16(*record, kLevel)),
        std::to_string(record->U32(kExp)),
        std::to_string(record->U32(kHp)),
        std::to_string(S16(*record, kSp)),
        std::to_string(stats[0]),
        std::to_string(stats[1]),
        std::to_string(stats[2]),
        std::to_string(stats[3]),
        std::to_string(stats[4]),
        std::to_string(stats[5]),
    };
    for (size_t k = 0; k < m_infoTexts.size(); ++k) {
        if (!m_infoTexts[k]) continue;
        if (k == 0)
            m_infoTexts[k]->SetTextWithEllipsis(values[k]);
        else
            m_infoTexts[k]->SetText(values[k], 0);
    }
}

void UISelectCharWnd::ShowOverLimitBox() {
    g_windowMgr.ErrorMsg(FormatIntArg(MsgStr(1429), g_charSlotCount).c_str(), 0, 1, true);
}

bool UISelectCharWnd::ShowIfBlocked(uint32_t gid) {
    for (const BlockedChar& blocked : g_blockedChars)
        if (blocked.gid == gid) {
            // Copied: the box's frames may replace the list.
            const std::string text = FormatTextArg(MsgStr(823), blocked.until);
            // Nothing of g_blockedChars is read after the box, which is why this returns at once
            // instead of going on with the loop.
            g_windowMgr.ErrorMsg(text.c_str(), 0, 1, true);
            return true;
        }
    return false;
}

void UISelectCharWnd::Play() {
    if (m_overLimit) {
        ShowOverLimitBox();
        return;
    }
    UIBitmapButton* play = GetButton(ID_OK);
    UIBitmapButton* make = GetButton(ID_MAKE);
    const int selected = GetSelectedSlot();
    SelectedToLoginMode();
    // What happens depends on which of the two buttons is visible, so the OK command also leads to
    // character creation on an empty slot.
    if (play && play->m_show) {
        CHARACTER_INFO* record = GetSelectedRecord();
        // A character with a deletion date can't be chosen for play while that date is set.
        if (!record || record->DeleteTime() != 0) return;
        // Name and id are taken before the calls below, so the record pointer isn't used after a
        // message box has run.
        const std::string name = record->Name();
        const uint32_t gid = record->Gid();
        g_session.SetPlayerName(name.c_str());
        // Stops StepSlot and the page arrows from changing the selection. It is lifted when the
        // character is blocked and stays set once the choice has been sent.
        m_busy = 1;
        if (ShowIfBlocked(gid)) {
            m_busy = 0;
            return;
        }
        PlayButtonSound();
        SendModeMsg(MM_COMMAND, MM_SELECTCHAR);
        return;
    }
    if (make && make->m_show && IsSlotEmpty(selected) && selected <= g_premiumSlotLast) {
        g_windowMgr.RemoveWindow(this);
        SendModeMsg(MM_COMMAND, MM_MAKECHAR);
    }
}

void UISelectCharWnd::Delete() {
    UIBitmapButton* del = GetButton(ID_DELETE);
    const int selected = GetSelectedSlot();
    if (!del || !del->m_show || IsSlotEmpty(selected) || selected > g_premiumSlotLast) return;
    CHARACTER_INFO* record = GetSelectedRecord();
    if (!record) return;
    SelectedToLoginMode();
    if (ShowIfBlocked(record->Gid())) return;
    // Two steps must both succeed: the yes to this question and ID_OK from the address prompt.
    // Leaving either one sends no delete message.
    if (g_windowMgr.ErrorMsg(MsgStr(19), 2, 0) != ID_YES) return;
    m_busy = 1;
    if (g_windowMgr.AskEmailAddress() == ID_OK) {
        g_windowMgr.RemoveWindow(this);
        SendModeMsg(MM_COMMAND, MM_DELETECHAR);
    }
    m_busy = 0;
}

void UISelectCharWnd::SelectBox(UIWindow* box) {
    if (g_windowMgr.IsModalBoxOpen()) return;
    Invalidate();
    // A sender that is no slot box leaves m_slot alone, and the rest is refreshed all the same.
    if (auto* slotBox = dynamic_cast<UISlotBitmap*>(box)) m_slot = slotBox->GetSlot();
    SelectedToLoginMode();
    for (size_t k = 0; k < m_slotBoxes.size(); ++k)
        if (m_slotBoxes[k]) {
            m_slotBoxes[k]->SendMsg(this, UM_SETSTATE, static_cast<int>(k) == m_slot ? 0 : 1, 0, 0, 0);
            m_slotBoxes[k]->Invalidate();
        }
    UpdateInfoTexts();
    const int selected = GetSelectedSlot();
    if (selected > g_premiumSlotLast) {
        HideButton(ID_OK);
        HideButton(ID_MAKE);
        HideButton(ID_DELETE);
    } else if (IsSlotEmpty(selected)) {
        ShowButtons(ID_MAKE);
    } else {
        ShowButtons(ID_OK);
        ShowButtons(ID_DELETE);
    }
    UpdateDeleteButtons();
    SaveCurSlot();
}

void UISelectCharWnd::StepSlot(int delta) {
    if (g_windowMgr.IsModalBoxOpen() || m_busy || m_pageCount <= 0) return;
    // Steps wrap through the pages and then around the list: with 3 pages, a step right from box 2
    // of page 2 goes to box 0 of page 0, and a step left from there goes back.
    m_slot += delta;
    if (m_slot < 0) {
        m_slot = 2;
        m_page = m_page > 0 ? m_page - 1 : m_pageCount - 1;
    } else if (m_slot > 2) {
        m_slot = 0;
        m_page = m_page + 1 < m_pageCount ? m_page + 1 : 0;
    }
    // Sent as if the box had been clicked, with the box as sender because SelectBox takes the slot
    // from it.
    SendMsg(m_slotBoxes[static_cast<size_t>(m_slot)], UM_COMMAND, ID_SLOTBOX, 0, 0, 0);
}

int UISelectCharWnd::SendMsg(UIWindow* sender, int msg, intptr_t wparam, intptr_t lparam, intptr_t extra1,
                             intptr_t extra2) {
    switch (msg) {
    case UM_ENTER:
    case UM_ESCAPE: return UIFrameWnd::SendMsg(sender, msg, wparam, lparam, extra1, extra2);
    case UM_SETSTATE:
        // Clamped because m_slot indexes the three boxes.
        m_slot = std::clamp(static_cast<int>(wparam), 0, 2);
        return UIWindow::SendMsg(sender, msg, wparam, lparam, extra1, extra2);
    case UM_ARROWLEFT: StepSlot(-1); return 0;
    case UM_ARROWRIGHT: StepSlot(1); return 0;
    case UM_COMMAND: break;
    default: return UIWindow::SendMsg(sender, msg, wparam, lparam, extra1, extra2);
    }
    switch (wparam) {
    case ID_OK: Play(); return 0;
    case ID_MAKE: {
        UIBitmapButton* make = GetButton(ID_MAKE);
        if (!make || !make->m_show) return 0;
        if (m_overLimit) {
            ShowOverLimitBox();
            return 0;
        }
        const int selected = GetSelectedSlot();
        if (IsSlotEmpty(selected) && selected <= g_premiumSlotLast) {
            SelectedToLoginMode();
            g_windowMgr.RemoveWindow(this);
            SendModeMsg(MM_COMMAND, MM_MAKECHAR);
        }
        return 0;
    }
    case ID_CANCEL:
        if (g_windowMgr.ErrorMsg(MsgStr(17), 2, 1) == ID_YES) {
            SendModeMsg(MM_QUIT);
            g_windowMgr.RemoveWindow(this);
        }
        return 0;
    case ID_SLOTBOX: SelectBox(sender); return 0;
    case ID_DELETE: Delete(); return 0;
    case ID_PAGERIGHT:
    case ID_PAGELEFT:
        // The arrows move one slot, not a page; the page changes when the step crosses its edge.
        if (!m_busy) SendMsg(this, wparam == ID_PAGERIGHT ? UM_ARROWRIGHT : UM_ARROWLEFT, 0, 0, 0, 0);
        return 0;
    case ID_PLAYTIME:
    case ID_PLAYTIME2: {
        char text[kPlayTimeTextSize] = {};
        SendModeMsg(MM_GETPLAYTIMETEXT, reinterpret_cast<intptr_t>(text));
        const std::string shown(text, strnlen(text, sizeof text));
        g_windowMgr.ErrorMsg(shown.c_str(), 0, 1);
        return 0;
    }
    case ID_RENAME: {
        CHARACTER_INFO* record = GetSelectedRecord();
        // An open rename window is replaced, so the new one gets the record of the current
        // selection.
        if (g_windowMgr.GetWindow(WID_CHANGENAMEWND)) g_windowMgr.DeleteWindow(WID_CHANGENAMEWND);
        if (UIWindow* rename = g_windowMgr.MakeWindow(WID_CHANGENAMEWND))
            rename->SendMsg(this, UM_SETINFO, reinterpret_cast<intptr_t>(record), 0, 0, 0);
        return 0;
    }
    case ID_RENAMEDONE: {
        CHARACTER_INFO* record = GetSelectedRecord();
        // The selection may have moved since the rename was asked for, so a result for another id
        // is ignored.
        if (!record || record->Gid() != g_renameCharId) return 0;
        std::copy(std::begin(g_renameNewName), std::end(g_renameNewName), record->bytes.begin() + kName);
        // Sets the mark UpdateInfoTexts checks, so the rename button stays away when this
        // character is selected again.
        SetS16(*record, kRenamed, 1);
        if (UIBitmapButton* rename = GetButton(ID_RENAME)) rename->Move(kOff, kOff);
        if (m_infoTexts[0]) m_infoTexts[0]->SetTextWithEllipsis(record->Name());
        Invalidate();
        return 0;
    }
    case ID_RESERVEDELETE: {
        const int selected = GetSelectedSlot();
        CHARACTER_INFO* record = GetSelectedRecord();
        if (!record || IsSlotEmpty(selected) || selected > g_premiumSlotLast) return 0;
        SendModeMsg(MM_REQ_CHAR_DELETE_RESERVE, record->Gid());
        return 0;
    }
    case ID_CANCELRESERVE: {
        auto it = m_slotIds.find(GetSelectedSlot());
        // Uses the id noted in OnCreate, not the record, and sends 0 when the slot had none.
        SendModeMsg(MM_REQ_CHAR_DELETE_CANCEL, it != m_slotIds.end() ? it->second : 0);
        return 0;
    }
    default: return 0;
    }
}

void UISelectCharWnd::DrawSlot(int i) {
    const int p = m_page * 3 + i;
    if (p >= g_premiumSlotFirst && p <= g_premiumSlotLast) {
        TextOut(163 * i + 66, 107, "Premium Service", 0, 1, 18, 0);
        TextOut(163 * i + 136, 50, "Premium ", 0, 1, 15, RgbColor(255, 0, 0));
        TextOut(163 * i + 142, 63, "Service", 0, 1, 15, RgbColor(255, 0, 0));
    }
    if (!IsSlotEmpty(p)) {
        CharSlotView::DrawOptions options;
        options.headgearVariants = true;
        options.startTime = m_startTime;
        m_previews[static_cast<size_t>(p)].Draw(*this, options);
    }
    // Drawn after the preview, so that the words lie over a character in a slot above the limit.
    if (p > g_premiumSlotLast) TextOut(163 * i + 82, 107, "Not Available", 0, 1, 18, 0);
    if (IsSlotEmpty(p)) return;
    CHARACTER_INFO* record = GetCharSlotRecord(p);
    if (!record) return;
    CharSlotView& preview = m_previews[static_cast<size_t>(p)];
    const uint32_t deleteTime = record->DeleteTime();
    if (deleteTime == 0) {
        // The preview was drawn further up, so a changed action takes effect at the next draw.
        // Resetting it here is how a character whose deletion was cancelled gets back to action 0.
        preview.baseAction = preview.action = 0;
        return;
    }
    const std::string when = DeletionText(deleteTime);
    const bool passed = static_cast<int64_t>(std::time(nullptr)) > static_cast<int64_t>(deleteTime);
    const int width = GetTextWidth(when.c_str(), 0, 0, 11, 0);
    // Centres the date in 126 pixels from x 64 of the slot: a text 100 wide starts at 77 in the
    // first box. It turns from red to blue once the time has passed.
    TextOut((126 - width) / 2 + 163 * i + 64, 68, when.c_str(), 0, 0, 11,
            passed ? RgbColor(0, 0, 255) : RgbColor(255, 0, 0));
    if (UIBitmapButton* del = GetButton(ID_DELETE)) {
        // The button is enabled when the time has passed, so equal values mean its state is out of
        // date. Testing first avoids a forced redraw on each frame.
        if (del->IsDisabled() == passed) del->SetDisabledAndRedraw(passed ? 0 : 1);
    }
    preview.baseAction = preview.action = kDeletingAction;
}

void UISelectCharWnd::OnDraw() {
    DrawBitmap(0, 0, GetUIBitmap(kUIFolder + "login_interface\\win_select2.bmp"), false);
    if (m_overLimit)
        TextOut(15, 23, FormatIntArg(MsgStr(1429), g_charSlotCount).c_str(), 0, 0, 11, RgbColor(255, 0, 0));

    // The label is Korean in every service: in the Korean charset it reads right
    // whatever the code page.
    const int labelLength = static_cast<int>(std::strlen(kCounterLabel));
    auto label = GetUITextMetrics().Bind(GetDC());
    label->SetFont(0, 12, 0);
    const int labelWidth = label->GetTextExtentCharset(kCounterLabel, labelLength, tol::font::CHARSET_HANGUL).cx;
    // The line is laid out from the right edge: the label first, then the counter 10 pixels to its
    // left.
    const int x1 = m_w - labelWidth - 10;
    if (GetDC()) {
        label->SetFont(0, 11, 0);
        label->SetTextColor(RgbColor(92, 92, 92));
        label->TextOutCharset(x1, 200, kCounterLabel, labelLength, tol::font::CHARSET_HANGUL);
    }
    char counter[32];
    std::snprintf(counter, sizeof counter, "%d / %d", g_charCount, g_charSlotCount);
    const int x2 = x1 - GetTextWidth(counter, 0, 0, 12, 0) - 10;
    DrawRoundBoxOutline(x2 - 10, 195, m_w - x2, 20, RgbColor(197, 207, 227));
    TextOutWithOutline(x2, 200, counter, 0, m_overLimit ? kOverColour : kCounterColour, kWhite, 0, 11, 0);

    char pages[32], current[16], total[24];
    std::snprintf(pages, sizeof pages, "%d / %d", m_page + 1, m_pageCount);
    std::snprintf(current, sizeof current, "%d", m_page + 1);
    std::snprintf(total, sizeof total, " / %d", m_pageCount);
    // The whole text is measured for centring, then drawn in two parts for two colours: on the
    // first of 3 pages, "1" and " / 3".
    const int px = (m_w - GetTextWidth(pages, 0, 0, 12, 0)) / 2;
    TextOutWithOutline(px, 187, current, 0, kOverColour, kWhite, 0, 11, 0);
    TextOutWithOutline(px + GetTextWidth(current, 0, 0, 12, 0), 187, total, 0, RgbColor(102, 102, 102), kWhite, 0, 11,
                       0);

    if (CHARACTER_INFO* record = GetSelectedRecord()) {
        const std::string map = record->MapName();
        const char* shown = g_session.GetMapDisplayName(map.c_str());
        TextOut(70, 302, shown ? shown : "", 0, 0, 12, 0);
    }
    for (int i = 0; i < 3; ++i) DrawSlot(i);
}
