/*
 * Runs a player's own booking advertisement: a form to register it, a sign window with a clock, a
 * list to change the wanted jobs, and a help page. The form checks its fields in ReadForm, then
 * Register sends the request. On UM_COPYBOOKING the form copies its jobs into g_wantedJobs, the
 * map the job list builds its rows from and writes ticks back to. The sign window's rewrite button
 * opens that list and makes it rebuild, so the map has to be filled by then.
 */
#include "game/zone_packets.h"
#include "windows/social/seek_party_wnds.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "app/client_info.h"
#include "app/language.h"
#include "app/lua_bridge.h"
#include "app/mode_msg.h"
#include "app/msg_str.h"
#include "game/zc_social.h"
#include "platform/os/clock.h"
#include "session/session.h"
#include "ui/controls/button.h"
#include "ui/controls/combo_box.h"
#include "ui/controls/control_links.h"
#include "ui/controls/edit_ctrl.h"
#include "ui/controls/image_menu.h"
#include "ui/controls/static_text.h"
#include "ui/controls/text_viewer.h"
#include "ui/window_factory.h"
#include "ui/window_mgr.h"
#include "ui/window_msg.h"
#include "windows/social/party_booking_wnds.h"

// Job code to tick: 1 for wanted, 0 for unticked. Unticked codes stay in the map so that their
// rows are still there when the list is rebuilt. SetWantedJobs is what empties it.
std::map<int16_t, uint8_t> g_wantedJobs;

namespace {

// Codes below 5 count from the first base and the rest from the second, so code 4 is message 1715
// and code 5 is message 1629.
constexpr int kRoleMsgBase = 1711, kJobMsgBase = 1624;
constexpr int kTypeMsgBase = 1755;
constexpr int kMaxLevel = 150;
// The first and last code of each job type.
constexpr int16_t kTypeRange[UISeekPartyMBWnd::kTypes][2] = {{1, 4},   {5, 10},  {11, 23}, {24, 29},
                                                             {30, 36}, {37, 42}, {43, 55}, {56, 63}};
// The sign pictures' name words: types 0-1, 2-3 and 4-5 share one.
constexpr const char* kSignWords[6] = {"sword", "sword", "shield", "shield", "staff", "staff"};

void Box(const char* text) { g_windowMgr.ErrorMsg(text, 0, 0, false, 0, kMessageCaption); }

UIStaticText* Title(UIWindow* parent, int w, const std::string& text) {
    auto* title = new UIStaticText();
    title->Create(w - 32, 15);
    title->Move(16, 2);
    title->SetTextWithEllipsis(text);
    title->m_drawShadow = 1;
    parent->AddChild(title);
    return title;
}

UIWindow* LoginStyleButton(UIWindow* parent, const std::string& stem, int id, int x, int y) {
    return MakeBitmapButton(parent, kUIFolder + stem + ".bmp", kUIFolder + stem + "_a.bmp", kUIFolder + stem + "_b.bmp",
                            id, x, y, nullptr);
}

UIComboBoxDefWnd* Combo(UIWindow* parent, int w, int x, int y) {
    auto* combo = new UIComboBoxDefWnd();
    combo->Create(w, 18);
    combo->Move(x, y);
    parent->AddChild(combo);
    return combo;
}

// Keeps the saved rectangle the manager hands over, defaulted when it is not valid.
template <typename Info>
WndRect* TakeInfo(UIWindow& wnd, intptr_t wparam) {
    // The window keeps this pointer and not a copy, so the rectangle has to outlive the window.
    // StoreInfo later writes through it.
    auto* info = reinterpret_cast<Info*>(wparam);
    // Without a rectangle the window stays where it was created, and Store has nothing to write
    // to.
    if (!info) return nullptr;
    if (!info->IsValid()) info->SetDefault();
    wnd.Move(info->x, info->y);
    return info;
}

void Store(const UIWindow& wnd, WndRect* info) {
    if (!info) return;
    info->x = wnd.GetX();
    info->y = wnd.GetY();
    info->w = wnd.GetWidth();
    info->h = wnd.GetHeight();
}

// An empty text passes, because all_of is true for an empty range. ReadForm then turns it into
// level 0 and refuses it with the level range message, not the digits one.
bool AllDigits(const std::string& text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace

std::string BookingJobCaption(int code) { return MsgStr(code < 5 ? kRoleMsgBase + code : kJobMsgBase + code); }

// Types count from 0 here, and both ends of a range belong to it: type 1 gives the six codes 5 to
// 10. A type outside the table gives an empty list.
std::vector<int16_t> BookingTypeCodes(int type) {
    std::vector<int16_t> codes;
    if (type < 0 || type >= UISeekPartyMBWnd::kTypes) return codes;
    for (int16_t c = kTypeRange[type][0]; c <= kTypeRange[type][1]; ++c) codes.push_back(c);
    return codes;
}

// ---- UIPartyBookingHelpWnd ----

void UIPartyBookingHelpWnd::OnCreate(int w, int h) {
    AddBaseButton();
    AddCloseButton(nullptr, w);
    m_viewer = new UITextViewer();
    // Style 1: the viewer lets the window's body show through.
    m_viewer->CreateAt(10, 25, w - 20, h - 35, 1);
    AddChild(m_viewer);
    std::string text;
    CLuaBridge* bridge = GetLuaBridge();
    // Without the bridge, or when the script call fails or yields no text, the window stays open
    // with an empty viewer.
    if (!bridge || !bridge->CallFunc("GetPartyBookingHelp", "d>s", -1, &text) || text.empty()) return;
    // The charset tag goes in front of the text when a language object exists. The joined string
    // is a local, so the pointer sent below is good only until this method returns.
    const std::string tagged = (g_language ? g_language->GetCharsetTag(false) : std::string()) + text;
    m_viewer->SendMsg(this, UM_ADDTEXT, reinterpret_cast<intptr_t>(tagged.c_str()), 0, 1, 1);
}

void UIPartyBookingHelpWnd::OnDraw() {
    const int top = DrawTitleBar(true, MsgStr(1716), 0);
    (void)top;
    DrawBackground(17, 0, nullptr);
}

int UIPartyBookingHelpWnd::SendMsg(UIWindow* sender, int msg, intptr_t wparam, intptr_t lparam, intptr_t extra1,
                                   intptr_t extra2) {
    if (msg == UM_COMMAND) {
        if (wparam == ID_SYS_CLOSE) g_windowMgr.DeleteWindow(WID_PARTYBOOKINGHELPWND);
        return 0;
    }
    return UIFrameWnd::SendMsg(sender, msg, wparam, lparam, extra1, extra2);
}

// ---- UIJobListWnd ----

void UIJobListWnd::OnCreate(int w, int h) {
    m_title = Title(this, w, "Job List");
    AddCloseButton(nullptr, w);
    m_ok = LoginStyleButton(this, "btn_ok", ID_OK, w - 92, h - 24);
    std::fill(std::begin(m_codes), std::end(m_codes), int16_t{0});
}

void UIJobListWnd::StoreInfo() { Store(*this, m_info); }

// Replaces the check boxes with one row per entry of g_wantedJobs, in rising code order. Ticks
// changed since the last SendJobs are lost, because the new boxes take their state from the map.
void UIJobListWnd::Rebuild() {
    for (int k = 0; k < kPartyBookingJobSlots; ++k) {
        if (m_boxes[k]) {
            // The box leaves the child list before it is deleted, so the window does not keep a
            // pointer to freed memory.
            RemoveChild(m_boxes[k]);
            delete m_boxes[k];
        }
        m_boxes[k] = nullptr;
        // Slots without a box hold -1 as their code; SendJobs skips them by their null box.
        m_codes[k] = -1;
    }
    int k = 0;
    for (const auto& [code, wanted] : g_wantedJobs) {
        // m_boxes and m_codes have one element per job slot, so entries beyond that get no row.
        if (k >= kPartyBookingJobSlots) break;
        auto* box = new UICheckBox();
        box->Create(120, 15);
        box->SetBitmapAndText(kUIBasicFolder + "grp_online.bmp", kUIBasicFolder + "grp_offline.bmp",
                              BookingJobCaption(code));
        box->Move(10, 25 + 25 * k);
        AddChild(box);
        box->m_state = wanted ? 1 : 0;
        m_boxes[k] = box;
        m_codes[k++] = code;
    }
    Invalidate();
}

bool UIJobListWnd::SendJobs() {
    // Ticked codes are packed from the front and the rest stays -1. With rows 3, 7 and 12 and only
    // 7 unticked, the request is 3, 12, -1, -1, -1, -1.
    PartyBookingJobs jobs{-1, -1, -1, -1, -1, -1};
    size_t n = 0;
    for (int k = 0; k < kPartyBookingJobSlots; ++k) {
        if (!m_boxes[k]) continue;
        const bool checked = m_boxes[k]->GetState() != 0;
        // The tick is stored before the empty check below, so even a refused attempt updates the
        // map.
        g_wantedJobs[m_codes[k]] = checked ? 1 : 0;
        if (checked) jobs[n++] = m_codes[k];
    }
    if (n == 0) {
        Box(MsgStr(1767));
        return false;
    }
    // The request points at a local array, which is gone once this method returns.
    SendModeMsg(MM_REQ_BOOKING_JOBS, reinterpret_cast<intptr_t>(&jobs));
    return true;
}

void UIJobListWnd::OnDraw() {
    DrawTitleBar(true, nullptr, 0);
    FillBox(0, 17, GetWidth(), GetHeight() - 38, SkinChipColor(2, 2));
    DrawButtonBar(0, 0, 2);
}

int UIJobListWnd::SendMsg(UIWindow* sender, int msg, intptr_t wparam, intptr_t lparam, intptr_t extra1,
                          intptr_t extra2) {
    switch (msg) {
    case UM_SETINFO: m_info = TakeInfo<BOOKINGMBCHECKWNDINFO>(*this, wparam); return 0;
    case UM_REFRESHITEM: Rebuild(); return 0;
    case UM_COMMAND:
        if (wparam == ID_OK) {
            // A refused list, with nothing ticked, keeps the window open so the player can correct
            // it.
            if (SendJobs()) g_windowMgr.DeleteWindow(WID_JOBLISTWND);
        } else if (wparam == ID_SYS_CLOSE) {
            g_windowMgr.DeleteWindow(WID_JOBLISTWND);
        }
        return 0;
    default: return UIFrameWnd::SendMsg(sender, msg, wparam, lparam, extra1, extra2);
    }
}

// ---- UISeekPartyWnd ----

UISeekPartyWnd::UISeekPartyWnd() : m_elapsed(tol::os::timeGetTime() - LastBookingRegisterTime()) {}

// Starts the map afresh with each given code ticked. The first negative code ends the list, which
// relies on the packing from the front that ReadForm and SendJobs do.
void UISeekPartyWnd::SetWantedJobs(const PartyBookingJobs& jobs) {
    g_wantedJobs.clear();
    for (int16_t code : jobs) {
        if (code < 0) break;
        g_wantedJobs[code] = 1;
    }
}

void UISeekPartyWnd::OnCreate(int w, int h) {
    m_title = Title(this, w, MsgStr(1754));
    AddCloseButton(nullptr, w);
    AddMiniButton(nullptr, w);
    m_cancel = LoginStyleButton(this, "btn_cancel", ID_SYS_CLOSE, w - 46, h - 24);
    m_rewrite = LoginStyleButton(this, "btn_rewrite", kRewrite, w - 92, h - 24);
    // Picks one of the sign types 0 to 4 for the life of the window; Step and SignName both depend
    // on it.
    m_type = std::rand() % 5;
    m_stepTime = 1000;
    // Folding changes the height, so the full one is kept here for unfolding.
    m_unfoldedHeight = h;
}

void UISeekPartyWnd::StoreInfo() { Store(*this, m_info); }

// Moves the picture and the clock on together, at most once per call. The subtraction is unsigned,
// so it still gives the right gap when the millisecond timer wraps: from 0xFFFFFF00 to 0x64 is
// 356.
void UISeekPartyWnd::Step(uint32_t now) {
    if (now - m_lastStep <= m_stepTime) return;
    // The last frame is shown too before the cycle returns to 0.
    m_frame = m_frame < kLastFrame[m_type % 6] ? m_frame + 1 : 0;
    // A step counts as one second on the clock, whatever the real gap was. The count began at the
    // time since the last registration, so a reopened window does not start from zero.
    m_elapsed += 1000;
    m_lastStep = now;
    Invalidate();
}

void UISeekPartyWnd::OnProcess() { Step(tol::os::timeGetTime()); }

// Builds the picture path from type and frame: type 2 at frame 3 gives
// seekparty\type_02\seekparty_shield_02_3.bmp under the basic folder.
std::string UISeekPartyWnd::SignName() const {
    char name[260];
    std::snprintf(name, sizeof name, "%sseekparty\\type_0%d\\seekparty_%s_0%d_%d.bmp", kUIBasicFolder.c_str(), m_type,
                  kSignWords[m_type % 6], m_type, m_frame);
    return name;
}

// Whole seconds only, the remainder is dropped: 3,725,900 ms is 3725 seconds and reads 01:02:05.
std::string UISeekPartyWnd::ClockText(uint32_t elapsedMs) {
    const uint32_t seconds = elapsedMs / 1000;
    char text[32];
    std::snprintf(text, sizeof text, "%02u:%02u:%02u", (seconds / 3600) % 60, (seconds / 60) % 60, seconds % 60);
    return text;
}

void UISeekPartyWnd::OnDraw() {
    const int h = GetHeight();
    DrawTitleBar(true, nullptr, 0);
    FillBox(0, 17, GetWidth(), h - 38, SkinChipColor(2, 2));
    if (!m_hideSign && !m_folded) DrawBitmap(1, 18, GetUIBitmap(SignName()), false);
    DrawButtonBar(0, 0, 2);
    TextOut(10, h - 20, ClockText(m_elapsed).c_str(), 0, 0, 12, 0);
}

int UISeekPartyWnd::SendMsg(UIWindow* sender, int msg, intptr_t wparam, intptr_t lparam, intptr_t extra1,
                            intptr_t extra2) {
    switch (msg) {
    case UM_SETINFO: m_info = TakeInfo<BOOKINGWNDINFO>(*this, wparam); return 0;
    case UM_COMMAND:
        switch (wparam) {
        // The cancel button carries this id as well, so both ways out ask for the booking to be
        // cancelled. The window is not deleted here.
        case ID_SYS_CLOSE: SendModeMsg(MM_REQ_BOOKING_CANCEL); return 0;
        case ID_SYS_MINI: {
            m_folded = !m_folded;
            const int h = m_folded ? kFoldedHeight : m_unfoldedHeight;
            Resize(GetWidth(), h);
            // Both buttons hang 24 pixels above the bottom edge, so they have to follow each
            // change of height.
            m_cancel->Move(GetWidth() - 46, h - 24);
            m_rewrite->Move(GetWidth() - 92, h - 24);
            Invalidate();
            return 0;
        }
        case kRewrite:
            // When MakeWindow returns null, the list that is already open gets the refresh
            // instead, so its rows match the map either way.
            if (UIWindow* jobs = g_windowMgr.MakeWindow(WID_JOBLISTWND))
                jobs->SendMsg(this, UM_REFRESHITEM, 0, 0, 0, 0);
            else if (UIWindow* open = g_windowMgr.GetWindow(WID_JOBLISTWND))
                open->SendMsg(this, UM_REFRESHITEM, 0, 0, 0, 0);
            return 0;
        default: return 0;
        }
    default: return UIFrameWnd::SendMsg(sender, msg, wparam, lparam, extra1, extra2);
    }
}

// ---- UISeekPartyMBWnd ----

void UISeekPartyMBWnd::OnCreate(int w, int h) {
    m_title = Title(this, w, MsgStr(1688));
    AddCloseButton(nullptr, w);
    AddMiniButton(nullptr, w);
    LoginStyleButton(this, "btn_ok", ID_OK, w - 93, h - 24);
    LoginStyleButton(this, "btn_cancel", ID_CANCEL, w - 46, h - 24);
    // The boxes of all types are made once and hidden. Switching types only shows or hides them,
    // so ticks made under one type survive a look at another.
    for (int t = 0; t < kTypes; ++t) {
        int k = 0;
        for (int16_t code : BookingTypeCodes(t)) {
            auto* box = new UICheckBox();
            box->Create(110, 12);
            box->SetBitmapAndText(kUIFolder + "checkbox_1.bmp", kUIFolder + "checkbox_0.bmp", BookingJobCaption(code));
            // The first eight boxes fill the left column and the rest the right one, 25 pixels
            // apart. In a type of 13 codes, box 7 sits at 54, 274 and box 8 at 180, 99.
            box->Move(k < 8 ? 54 : 180, 99 + 25 * (k < 8 ? k : k - 8));
            AddChild(box);
            box->SetHide(1);
            m_boxes[t][code] = box;
            ++k;
        }
    }
    m_levelEdit = new UIEditCtrl2();
    m_levelEdit->Create(40, 16);
    m_levelEdit->SetMaxLength(5);
    m_levelEdit->Move(50, 20);
    AddChild(m_levelEdit);
    m_typeCombo = Combo(this, 150, 50, 68);
    m_regionCombo = Combo(this, 100, 50, 43);
    m_mapCombo = Combo(this, 190, 155, 43);
    const std::vector<std::string>& regions = g_session.m_partyBooking.RegionNames();
    // The session's regions start at the editor's first one.
    for (const std::string& region : regions) m_regionCombo->AddItem(MenuItemInfo(region, 0));
    m_regionCombo->SetSelect(0);
    // These three calls need the combos and boxes made above: the first two return early without
    // their combo, and ShowType walks the box map.
    LoadMaps(0);
    FillTypeList();
    ShowType(0);
    m_unfoldedHeight = h;
}

// Takes the region combo's index, which kFirstRegion shifts to the key of the map lists. The map
// choice goes back to 0 because an index from the old region means nothing in the new one.
void UISeekPartyMBWnd::LoadMaps(int region) {
    m_regionIndex = region;
    m_mapIndex = 0;
    if (!m_mapCombo) return;
    m_mapCombo->ClearItems();
    const auto& lists = g_session.m_partyBooking.MapLists();
    const auto it = lists.find(region + kFirstRegion);
    // A region without maps leaves the combo empty and the map index at 0.
    if (it == lists.end()) return;
    for (const PartyBookingMap& map : it->second)
        m_mapCombo->AddItem(MenuItemInfo(map.name, static_cast<uint32_t>(map.value)));
    m_mapCombo->SetSelect(0);
}

void UISeekPartyMBWnd::FillTypeList() {
    if (!m_typeCombo) return;
    for (int t = 0; t < kTypes; ++t) m_typeCombo->AddItem(MenuItemInfo(MsgStr(kTypeMsgBase + t), 0));
    m_typeCombo->SetSelect(0);
}

// Hides the boxes of the type shown before and shows the new one's. A type out of range changes
// nothing.
void UISeekPartyMBWnd::ShowType(int type) {
    if (type < 0 || type >= kTypes) return;
    if (m_typeShown >= 0)
        for (auto& [code, box] : m_boxes[m_typeShown]) box->SetHide(1);
    for (auto& [code, box] : m_boxes[type]) box->SetHide(0);
    m_typeShown = type;
    Invalidate();
}

void UISeekPartyMBWnd::StoreInfo() { Store(*this, m_info); }

// Collects the ticks of all types, hidden ones included, then checks the level. The outputs are
// written along the way, so they are complete only when it returns true; on false the player has
// already been told why.
bool UISeekPartyMBWnd::ReadForm(PartyBookingJobs& jobs, int16_t& level, int16_t& mapCode) {
    jobs.fill(-1);
    int checked = 0;
    for (int t = 0; t < kTypes; ++t)
        for (const auto& [code, box] : m_boxes[t])
            if (box->GetState()) {
                // Counting goes on past the last slot so that the message can name the full number
                // of ticks, while the array takes only what fits.
                if (checked < kPartyBookingJobSlots) jobs[static_cast<size_t>(checked)] = code;
                ++checked;
            }
    if (checked == 0) {
        Box(MsgStr(1768));
        return false;
    }
    if (checked > kPartyBookingJobSlots) {
        char text[256];
        std::snprintf(text, sizeof text, "%s", FormatMsgText(MsgStr(1769), "d", static_cast<int>(checked)).c_str());
        Box(text);
        return false;
    }
    const std::string text = m_levelEdit ? m_levelEdit->GetText() : m_levelText;
    if (!AllDigits(text)) {
        Box(MsgStr(1770));
        return false;
    }
    level = static_cast<int16_t>(std::atoi(text.c_str()));
    if (level < 1 || level > kMaxLevel) {
        Box(MsgStr(1771));
        return false;
    }
    // The region, counted from 1, goes in the high byte and the map's index in the low one: region
    // index 2 with map index 5 gives 3 * 256 + 5 = 773.
    mapCode = static_cast<int16_t>((m_regionIndex + 1) << 8 | m_mapIndex);
    return true;
}

void UISeekPartyMBWnd::Register() {
    if (!ReadForm(m_jobs, m_level, m_mapCode)) return;
    // While the sign window is open, OK closes that window and sends no request.
    if (g_windowMgr.GetWindow(WID_SEEKPARTYWND)) {
        g_windowMgr.DeleteWindow(WID_SEEKPARTYWND);
        return;
    }
    const BookingRegisterRequest request{m_level, m_mapCode, m_jobs};
    SendModeMsg(MM_REQ_BOOKING_REGISTER, reinterpret_cast<intptr_t>(&request));
}

void UISeekPartyMBWnd::OnDraw() {
    const int w = GetWidth(), h = GetHeight();
    DrawTitleBar(true, nullptr, 0);
    // When folded, only the title bar is drawn.
    if (m_stopDrawing) return;
    FillBox(0, 17, w, h - 38, SkinChipColor(2, 2));
    FillBox(50, 95, 260, 198, 0);
    // One pixel smaller on each side than the box before it, which leaves that one visible as a
    // thin frame.
    FillBox(51, 96, 258, 196, RgbColor(240, 240, 240));
    TextOut(10, 23, "LEVEL", 0, 0, 12, 0);
    TextOut(10, 45, "MAP", 0, 0, 12, 0);
    TextOut(10, 70, "JOB", 0, 0, 12, 0);
    DrawButtonBar(0, 0, 2);
}

int UISeekPartyMBWnd::SendMsg(UIWindow* sender, int msg, intptr_t wparam, intptr_t lparam, intptr_t extra1,
                              intptr_t extra2) {
    switch (msg) {
    case UM_SETINFO: m_info = TakeInfo<BOOKINGMBWNDINFO>(*this, wparam); return 0;
    // Hands over the jobs last read by ReadForm, not the boxes' present ticks.
    case UM_COPYBOOKING: UISeekPartyWnd::SetWantedJobs(m_jobs); return 0;
    case UM_COMBOBOX_SELECTED:
        if (sender == m_typeCombo)
            ShowType(static_cast<int>(wparam));
        else if (sender == m_regionCombo)
            LoadMaps(static_cast<int>(wparam));
        else if (sender == m_mapCombo)
            m_mapIndex = static_cast<int32_t>(wparam);
        return 0;
    case UM_COMMAND:
        switch (wparam) {
        case ID_OK: Register(); return 0;
        case ID_CANCEL:
        case ID_SYS_CLOSE: g_windowMgr.DeleteWindow(WID_SEEKPARTYMBWND); return 0;
        case ID_SYS_MINI:
            m_stopDrawing = !m_stopDrawing;
            // The folded height of 17 matches the title bar, as the body is filled from y = 17
            // down.
            Resize(GetWidth(), m_stopDrawing ? 17 : m_unfoldedHeight);
            Invalidate();
            return 0;
        default: return 0;
        }
    default: return UIFrameWnd::SendMsg(sender, msg, wparam, lparam, extra1, extra2);
    }
}
