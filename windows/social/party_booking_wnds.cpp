/*
 * Runs the party search: the level, map and job choices become a request, and the session's
 * booking list supplies the rows to draw, scroll and select. The window keeps no rows of its own,
 * just a scroll row and a selected position, so both are checked against the list again when used.
 * Creation fills the combos from the Lua map table and the booking type tables; UM_SETINFO then
 * applies the saved place and size. Buttons, double clicks and combos all arrive through SendMsg,
 * which hands them to the search, whisper and choice methods. The same choices also decide which
 * new records match the alarm.
 */
#include "game/zone_packets.h"
#include "windows/social/party_booking_wnds.h"

#include <algorithm>
#include <cstdio>

#include "app/lua_bridge.h"
#include "app/mode_msg.h"
#include "app/msg_str.h"
#include "resource/wave.h"
#include "session/session.h"
#include "ui/controls/button.h"
#include "ui/controls/combo_box.h"
#include "ui/controls/control_links.h"
#include "ui/controls/edit_ctrl.h"
#include "ui/controls/scroll_bar.h"
#include "ui/controls/static_text.h"
#include "ui/controls/text_button.h"
#include "ui/window_factory.h"
#include "ui/window_mgr.h"
#include "ui/window_msg.h"
#include "windows/social/seek_party_wnds.h"

namespace {

constexpr const char* kAlarmWave = "party_alarm.wav";
constexpr int kAlarmMsg = 1753;
constexpr uint32_t kAlarmColour = 0xFFFF00;
// The kind of chat line the tabs sort the alarm by.
constexpr int kAlarmChatKind = 14;
// How far above the entered level a party may lie: 50 covers 50 to 65. The title and the alarm
// filter share it, so the range shown is the range that rings.
constexpr int kLevelSpan = 15;
// The last of these starts a consecutive run of message numbers, one for each type after the "all"
// choice.
constexpr int kAllChoiceMsg = 1766, kSearchingMsg = 1765, kTypeMsgBase = 1755;
constexpr uint32_t kRowFrameColour = 0xCECECE, kSelectedColour = 0xEF9C73;
constexpr int kPageRows = 4;
constexpr int kResizeCorner = 3;  // the resize message's bottom-right handle
constexpr const char* kMapTable = "map_list";
// Upper bounds for the table reads, so that a script which keeps returning names cannot loop
// forever.
constexpr int kLastRegion = 256, kLastMap = 256;

// Adds the combo to the parent before returning, so the order of calls is the order of the
// children. OnCreate relies on that for overlapping lists.
UIComboBoxDefWnd* Combo(UIWindow* parent, int w, int x, int y) {
    auto* combo = new UIComboBoxDefWnd();
    combo->Create(w, 18);
    combo->Move(x, y);
    parent->AddChild(combo);
    return combo;
}

}  // namespace

// The order matters: the combos must exist before LoadRegions' names go in, and the job captions
// must be built before ChooseType(0) copies them into the job combo.
void UISeekPartyListWnd::OnCreate(int w, int h) {
    m_title = new UIStaticText();
    m_title->Create(w - 32, 15);
    m_title->Move(16, 2);
    m_title->SetTextWithEllipsis(MsgStr(1689));
    m_title->m_drawShadow = 1;
    AddChild(m_title);
    AddCloseButton(nullptr, w);
    AddMiniButton(nullptr, w);
    m_levelEdit = new UIEditCtrl();
    m_levelEdit->Create(40, 16);
    m_levelEdit->SetMaxLength(5);
    m_levelEdit->Move(50, 20);
    AddChild(m_levelEdit);
    m_scrollBar = new UIScrollBar();
    m_scrollBar->Create(515, kHitTop, 1, 200);
    AddChild(m_scrollBar);
    // The lower combos first: a list dropped from the upper ones covers them.
    m_typeCombo = Combo(this, 150, 50, 68);
    m_jobCombo = Combo(this, 200, 220, 68);
    m_regionCombo = Combo(this, 150, 50, 43);
    m_mapCombo = Combo(this, 200, 220, 43);
    m_alarmBox = new UICheckBox();
    m_alarmBox->Create(100, 12);
    m_alarmBox->SetBitmapAndText(kUIFolder + "checkbox_1.bmp", kUIFolder + "checkbox_0.bmp", MsgStr(1694));
    m_alarmBox->Move(430, 43);
    AddChild(m_alarmBox);
    // The tick is kept in the session, so it outlives the window; ID_SYS_CLOSE writes it back.
    m_alarmOn = g_session.m_partyBooking.m_alarmOn;
    m_alarmBox->SetCheck(m_alarmOn);
    m_closeButton = MakeBitmapButton(this, kUIFolder + "btn_ok.bmp", kUIFolder + "btn_ok_a.bmp",
                                     kUIFolder + "btn_ok_b.bmp", ID_SYS_CLOSE, w - 45, h - 24, nullptr);
    MakeBitmapButton(this, kUIFolder + "btn_find.bmp", kUIFolder + "btn_find_a.bmp", kUIFolder + "btn_find_b.bmp",
                     kFindCommand, kFindX, kFindY, nullptr);
    const std::string chat = kUIBasicFolder + "direct_chat.bmp";
    m_directChatButton = MakeBitmapButton(this, chat, chat, chat, kDirectChatCommand, 70, h - 24, nullptr);
    auto* recruit = new UITextButton();
    recruit->CreateWithText(MsgStr(1763), 0xEFB700, 0, 12, 0);
    recruit->SetId(kRecruitCommand);
    recruit->SetToolTip(MsgStr(1764));
    recruit->Move(10, h - 22);
    AddChild(recruit);
    m_recruitButton = recruit;
    const std::string help = kUIFolder + "battle_field\\btn_help";
    m_helpButton =
        MakeBitmapButton(this, help + ".bmp", help + "_a.bmp", help + "_b.bmp", kHelpCommand, w - 110, h - 24, nullptr);

    LoadRegions();
    for (const std::string& region : m_regionNames) m_regionCombo->AddItem(MenuItemInfo(region, 0));
    m_regionCombo->SetSelect(0);
    ChooseRegion(0);
    m_typeCombo->AddItem(MenuItemInfo(MsgStr(kAllChoiceMsg), 0));
    for (int t = 0; t < kTypeEntries - 1; ++t) m_typeCombo->AddItem(MenuItemInfo(MsgStr(kTypeMsgBase + t), 0));
    m_typeCombo->SetSelect(0);
    // Slot 0 holds the single "all" caption and slot t the jobs of booking type t - 1. The search
    // code uses the same shift when it looks up a type's first code.
    m_jobCaptions[0] = {MsgStr(kAllChoiceMsg)};
    for (int t = 1; t < kTypeEntries; ++t) {
        m_jobCaptions[t].clear();
        for (int16_t code : BookingTypeCodes(t - 1)) m_jobCaptions[t].push_back(BookingJobCaption(code));
    }
    ChooseType(0);
    m_unfoldedHeight = h;
    UpdateScroll();
}

// Both lists are emptied first, so without the Lua table the region and map combos simply stay
// empty. Numbering must be unbroken: the first failed call or empty name ends a list, and anything
// after a gap is not read.
void UISeekPartyListWnd::LoadRegions() {
    m_regionNames.clear();
    m_mapLists.clear();
    CLuaBridge* bridge = GetLuaBridge();
    if (!bridge || !bridge->IsGlobalTable(kMapTable)) return;
    // Ends one past the last region found, which bounds the second pass. Names are stored from
    // position 0 but map lists are keyed from kFirstRegion, so a combo row needs kFirstRegion
    // added before it can find its maps.
    int end = kFirstRegion;
    for (; end <= kLastRegion; ++end) {
        int number = 0;
        std::string name;
        if (!bridge->CallFunc("queryRegionInfo", "d>ds", end, &number, &name) || name.empty()) break;
        m_regionNames.push_back(std::move(name));
    }
    for (int region = kFirstRegion; region < end; ++region) {
        std::vector<PartyBookingMap>& maps = m_mapLists[region];
        for (int k = 1; k <= kLastMap; ++k) {
            int first = 0, second = 0, a = 0, b = 0, c = 0;
            std::string name;
            if (!bridge->CallFunc("queryMapInfo", "dd>ddsddd", region, k, &first, &second, &name, &a, &b, &c) ||
                name.empty())
                break;
            // Packs the three numbers with the first in the lowest byte: 0x12, 0x34, 0x56 become
            // 0x563412. The masks keep a larger number from spilling into its neighbour.
            maps.push_back({std::move(name), (c & 0xFF) << 16 | (b & 0xFF) << 8 | (a & 0xFF)});
        }
    }
}

// An out-of-range type leaves the current choice alone. The job index counts from 1, so combo row
// 0 is job 1, and it goes back to 1 because the old index belonged to another type's list.
void UISeekPartyListWnd::ChooseType(int type) {
    if (type < 0 || type >= kTypeEntries) return;
    m_typeIndex = type;
    m_jobIndex = 1;
    if (!m_jobCombo) return;
    m_jobCombo->ClearItems();
    for (const std::string& caption : m_jobCaptions[type]) m_jobCombo->AddItem(MenuItemInfo(caption, 0));
    m_jobCombo->SetSelect(0);
}

// Takes the combo row, counted from 0; row 0 means no map filter in the searches. The map index is
// reset before any early return, since the old one pointed into the previous region's list.
void UISeekPartyListWnd::ChooseRegion(int region) {
    m_regionIndex = region;
    m_mapIndex = 0;
    if (!m_mapCombo) return;
    m_mapCombo->ClearItems();
    const auto it = m_mapLists.find(region + kFirstRegion);
    if (it == m_mapLists.end()) return;
    for (const PartyBookingMap& map : it->second)
        m_mapCombo->AddItem(MenuItemInfo(map.name, static_cast<uint32_t>(map.value)));
    m_mapCombo->SetSelect(0);
}

void UISeekPartyListWnd::StoreInfo() {
    if (!m_info) return;
    m_info->x = GetX();
    m_info->y = GetY();
    m_info->w = GetWidth();
    m_info->h = GetHeight();
}

int UISeekPartyListWnd::EntryCount() const { return static_cast<int>(g_session.m_partyBooking.ShownList().size()); }

// Finds an entry by its position in the shown list, not by its key. A negative index, such as the
// -1 of no selection, or one past the end gives null and leaves key untouched.
const PartyBookingEntry* UISeekPartyListWnd::EntryAt(int index, int32_t* key) const {
    if (index < 0) return nullptr;
    for (const auto& [k, entry] : g_session.m_partyBooking.ShownList())
        if (index-- == 0) {
            if (key) *key = k;
            return &entry;
        }
    return nullptr;
}

// Brings the scroll state back in line with a list that can change outside the window. With 10
// entries and 4 visible rows the maximum is 6, so a scroll row of 8 drops to 6; with 4 entries or
// fewer it becomes 0.
void UISeekPartyListWnd::UpdateScroll() {
    const int total = EntryCount();
    m_canScroll = total > m_visibleRows ? 1 : 0;
    m_scrollRow = std::clamp(m_scrollRow, 0, std::max(0, total - m_visibleRows));
    if (!m_scrollBar) return;
    const int maximum = std::max(0, total - m_visibleRows);
    // Only a change redraws the bar.
    if (m_scrollBar->m_maxPos != maximum || m_scrollBar->m_totalCount != total ||
        m_scrollBar->m_visibleCount != m_visibleRows)
        m_scrollBar->SetRange(maximum, m_visibleRows, total);
    if (m_scrollBar->GetPos() != m_scrollRow) {
        m_scrollBar->SetPos(m_scrollRow);
        m_scrollBar->Invalidate();
    }
}

void UISeekPartyListWnd::OnDraw() {
    const int w = GetWidth(), h = GetHeight();
    DrawTitleBar(false, nullptr, 0);
    if (m_folded) return;
    FillBox(0, 17, w, h - 38, SkinChipColor(2, 2));
    TextOut(10, 23, "LEVEL", 0, 0, 12, 0);
    TextOut(10, 45, "MAP", 0, 0, 12, 0);
    TextOut(10, 70, "JOB", 0, 0, 12, 0);
    static constexpr int kCaptions[4][2] = {{33, 1697}, {106, 407}, {220, 408}, {365, 1698}};
    for (const auto& [x, msg] : kCaptions) TextOut(x, 104, MsgStr(msg), 0, 0, 12, 0);
    const int total = EntryCount();
    for (int row = 0; row < m_visibleRows; ++row) {
        const int index = m_scrollRow + row;
        const PartyBookingEntry* entry = EntryAt(index, nullptr);
        if (!entry) break;
        const int y = kRowsTop + kRowHeight * row;
        FillBox(20, y - 1, 510, kRowHeight, kRowFrameColour);
        // The white box covers the frame's bottom line, because the next row's top line serves
        // instead. The last entry has no next row, so its box is one pixel shorter and leaves its
        // own bottom line showing.
        FillBox(21, y, 508, index == total - 1 ? kRowHeight - 2 : kRowHeight - 1, 0xFFFFFF);
        if (entry->isMoreMarker) {
            DrawBitmap(22, y + 1, GetUIBitmap(kUIBasicFolder + "more_info.bmp"), false);
            // A marker row carries a picture in place of the texts, and skipping ahead also means
            // it is not coloured when selected.
            continue;
        }
        if (index == m_selIndex) FillBox(20, y - 1, 510, kRowHeight, kSelectedColour);
        TextOut(22, y + 2, entry->timeText.c_str(), 0, 0, 12, 0);
        TextOut(76, y + 2, entry->shownName.c_str(), 0, 0, 12, 0);
        TextOut(215, y + 2, entry->levelText.c_str(), 0, 0, 12, 0);
        TextOut(280, y + 2, entry->locationText.c_str(), 0, 0, 12, 0);
        TextOut(22, y + 22, entry->jobText.c_str(), 0, 0, 12, 0);
    }
    UpdateScroll();
    DrawButtonBar(0, 0, 2);
    TextOut(100, h - 20, MsgStr(1834), 0, 0, 12, 0);
}

// Gives a position in the whole list, not on the screen: with scroll row 2, a point in the second
// row gives 3. Points in the side margins, near the bottom bar or below the last entry give -1.
int UISeekPartyListWnd::HitRow(int x, int y) const {
    if (x < 20 || x > GetWidth() - 20 || y < kHitTop || y > GetHeight() - 30) return -1;
    const int index = (y - kHitTop) / kRowHeight + m_scrollRow;
    return index < EntryCount() ? index : -1;
}

// Clicks above the list belong to the frame. Below that line, a click that hits no entry clears
// the selection.
void UISeekPartyListWnd::OnLBtnDown(int x, int y) {
    if (y < kHitTop) {
        UIFrameWnd::OnLBtnDown(x, y);
        return;
    }
    m_selIndex = HitRow(x, y);
    Invalidate();
}

// Selects afresh and then takes the same path as the chat button; with no entry under the point,
// DirectChat finds nothing and stops.
void UISeekPartyListWnd::OnLBtnDblClk(int x, int y) {
    m_selIndex = HitRow(x, y);
    Invalidate();
    SendMsg(this, UM_COMMAND, kDirectChatCommand, 0, 0, 0);
}

// A negative delta moves down the list. The step is at most 3 and one less than the visible rows,
// so a row stays in view as a landmark. With 10 entries, 4 visible and row 5, a step down would
// reach 8 and is held at 6.
int UISeekPartyListWnd::WheelRow(int row, int delta, int total) const {
    if (total <= m_visibleRows || delta == 0) return row;
    const int step = std::min(m_visibleRows - 1, 3);
    return std::clamp(delta < 0 ? row + step : row - step, 0, total - m_visibleRows);
}

// Returns the rows really moved, which may be fewer than asked: from row 5 of a maximum 6, a page
// down of 4 returns 1. The first update refreshes m_canScroll, which guarantees a valid clamp
// range; the second moves the bar to the new row.
int UISeekPartyListWnd::ScrollBy(int rows) {
    UpdateScroll();
    if (!m_canScroll) return 0;
    const int total = EntryCount();
    const int row = std::clamp(m_scrollRow + rows, 0, total - m_visibleRows);
    const int moved = row - m_scrollRow;
    m_scrollRow = row;
    UpdateScroll();
    if (moved) Invalidate();
    return moved;
}

void UISeekPartyListWnd::OnWheel(int delta) {
    const int row = WheelRow(m_scrollRow, delta, EntryCount());
    if (row == m_scrollRow) return;
    ScrollBy(row - m_scrollRow);
}

// Turns the controls into the three numbers of a request. Text with anything but digits, or a
// level above kMaxLevel, shows a message and returns false before any output is written. An empty
// level becomes 0, meaning no level limit.
bool UISeekPartyListWnd::SearchCodes(int16_t& level, int16_t& mapCode, int16_t& job) const {
    const std::string text = m_levelEdit ? m_levelEdit->GetText() : m_levelText;
    if (!std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        g_windowMgr.ErrorMsg(MsgStr(1770), 0, 0, false, 0, kMessageCaption);
        return false;
    }
    const long value = text.empty() ? 0 : std::strtol(text.c_str(), nullptr, 10);
    if (value > kMaxLevel) {
        g_windowMgr.ErrorMsg(MsgStr(1771), 0, 0, false, 0, kMessageCaption);
        return false;
    }
    level = static_cast<int16_t>(value);
    // Region in the high byte, map in the low one: region 2, map 5 gives 0x0205, or 517. Region 0
    // gives 0 whatever the map.
    mapCode = m_regionIndex != 0 ? static_cast<int16_t>(m_regionIndex << 8 | m_mapIndex) : 0;
    // The job index counts from 1, so job 3 of a type is its first code plus 2; -1 stands for all
    // jobs.
    job = m_typeIndex <= 0 || m_typeIndex > 8
              ? -1
              : static_cast<int16_t>(kBookingTypeFirstCode[m_typeIndex - 1] + m_jobIndex - 1);
    return true;
}

std::string UISeekPartyListWnd::SearchTitle(int16_t level) const {
    std::string title = MsgStr(kSearchingMsg);
    if (level > 0) {
        // Capped at kMaxLevel, so the title does not promise levels that cannot be entered.
        const int upper = level > kMaxLevel - kLevelSpan ? kMaxLevel : level + kLevelSpan;
        title += " Level: " + std::to_string(level) + " ~ " + std::to_string(upper);
    }
    if (m_regionIndex != 0) {
        const size_t region = static_cast<size_t>(m_regionIndex);
        title += " Map: ";
        if (region < m_regionNames.size()) title += m_regionNames[region];
        title += " ";
        const auto maps = m_mapLists.find(m_regionIndex + kFirstRegion);
        if (maps != m_mapLists.end() && m_mapIndex >= 0 && static_cast<size_t>(m_mapIndex) < maps->second.size())
            title += maps->second[static_cast<size_t>(m_mapIndex)].name;
    }
    if (m_typeIndex > 0 && m_typeIndex < kTypeEntries) {
        const std::vector<std::string>& captions = m_jobCaptions[m_typeIndex];
        const size_t job = static_cast<size_t>(m_jobIndex - 1);
        title += " Job: ";
        title += job < captions.size() ? captions[job]
                                       : BookingJobCaption(kBookingTypeFirstCode[m_typeIndex - 1] + m_jobIndex - 1);
    }
    return title;
}

// With more false this starts a new search from index 0; with more true it continues the one on
// show, asking the server only while the board's m_hold is set.
void UISeekPartyListWnd::Find(bool more) {
    int16_t level = 0, mapCode = 0, job = -1;
    if (!SearchCodes(level, mapCode, job)) return;
    CPartyBookingList& board = g_session.m_partyBooking;
    int32_t lastIndex = 0;
    if (!more) {
        // Repeating the last search leaves the list as it is and sends nothing. The test has to
        // come before ClearLists, or the results would be lost without a new request.
        if (job == m_lastJob && level == m_lastLevel && mapCode == m_lastMap) return;
        board.ClearLists();
        m_scrollRow = 0;
        m_selIndex = -1;
    } else if (!board.m_hold) {
        // The server has sent everything: only the waiting entries are left to show.
        board.MovePending();
        UpdateScroll();
        Invalidate();
        return;
    } else {
        lastIndex = board.m_lastKey;
    }
    const BookingSearchRequest request{level, mapCode, job, lastIndex};
    // The request is a local passed by address, so it is valid only during this call.
    SendModeMsg(MM_REQ_BOOKING_SEARCH, reinterpret_cast<intptr_t>(&request));
    m_lastJob = job;
    m_lastLevel = level;
    m_lastMap = mapCode;
    board.SetFilter(level, mapCode, job);
    if (m_title) m_title->SetTextWithEllipsis(SearchTitle(level));
    UpdateScroll();
    Invalidate();
}

void UISeekPartyListWnd::DirectChat() {
    // The key is taken before the marker's command runs, because Find may bring waiting entries
    // into the list and shift positions. The marker is then removed by key, and the selection is
    // dropped since its position no longer means the same entry.
    int32_t key = 0;
    const PartyBookingEntry* entry = EntryAt(m_selIndex, &key);
    if (!entry) return;
    if (entry->isMoreMarker) {
        SendMsg(this, UM_COMMAND, kMoreCommand, 0, 0, 0);
        g_session.m_partyBooking.RemoveEntry(key);
        m_selIndex = -1;
        UpdateScroll();
        Invalidate();
        return;
    }
    // The player's own entry opens no whisper.
    if (entry->fullName == g_session.GetPlayerName()) return;
    g_windowMgr.SendMsg(UIWM_WHISPER_OPEN, entry->fullName.c_str(), 0);
}

// Tests a record against the controls as they stand now, not against the last search sent. Unlike
// SearchCodes it shows no message: a level that is empty or not all digits just sets no level
// limit.
bool UISeekPartyListWnd::MatchesAlarmFilter(const PartyBookingRecord& record) const {
    int16_t level = 0, mapCode = 0, job = -1;
    const std::string text = m_levelEdit ? m_levelEdit->GetText() : m_levelText;
    if (!text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }))
        level = static_cast<int16_t>(std::min(std::strtol(text.c_str(), nullptr, 10), 32767L));
    if (level > 0 && (record.level < level || record.level > level + kLevelSpan)) return false;
    if (m_regionIndex != 0) {
        mapCode = static_cast<int16_t>(m_regionIndex << 8 | m_mapIndex);
        // Region 128 and above sets the sign bit of the 16-bit code. The cast back to unsigned
        // stops such a code from comparing as a negative number.
        if (record.location != static_cast<uint16_t>(mapCode)) return false;
    }
    if (m_typeIndex > 0 && m_typeIndex <= 8) {
        job = static_cast<int16_t>(kBookingTypeFirstCode[m_typeIndex - 1] + m_jobIndex - 1);
        // One matching job among the record's jobs is enough.
        if (std::find(record.jobs.begin(), record.jobs.end(), job) == record.jobs.end()) return false;
    }
    return true;
}

// Reads the window's own copy of the tick, so a change works at once, before it is stored in the
// session.
void UISeekPartyListWnd::PlayAlarm() {
    if (!m_alarmOn) return;
    PlayWave(kAlarmWave, 0.0f, 0.0f, 0.0f, 250, 40, 1.0f);
    g_windowMgr.SendMsg(UIWM_CHAT_ADD, MsgStr(kAlarmMsg), kAlarmColour, kAlarmChatKind);
}

// Repeats the offsets used in OnCreate, so the two must change together. The find button is absent
// because its place does not depend on the window's size.
void UISeekPartyListWnd::PlaceBottomButtons() {
    const int w = GetWidth(), h = GetHeight();
    if (m_closeButton) m_closeButton->Move(w - 45, h - 24);
    if (m_directChatButton) m_directChatButton->Move(70, h - 24);
    if (m_recruitButton) m_recruitButton->Move(10, h - 22);
    if (m_helpButton) m_helpButton->Move(w - 110, h - 24);
}

int UISeekPartyListWnd::SendMsg(UIWindow* sender, int msg, intptr_t wparam, intptr_t lparam, intptr_t extra1,
                                intptr_t extra2) {
    switch (msg) {
    case UM_SETINFO: {
        auto* info = reinterpret_cast<BOOKINGLISTWNDINFO*>(wparam);
        if (!info) return 0;
        if (!info->IsValid()) info->SetDefault();
        // The record is kept, not just read: StoreInfo writes the place and size back into it, so
        // it must outlive the window.
        m_info = info;
        Move(info->x, info->y);
        SendMsg(this, UM_RESIZE, kResizeCorner, info->w, info->h, 0);
        SendMsg(this, UM_REFRESHITEM, 0, 0, 0, 0);
        return 0;
    }
    case UM_RESIZE:
        // lparam is the new width and extra1 the new height. Other handles, sizes of zero or less
        // and an unchanged size are ignored.
        if (wparam == kResizeCorner && lparam > 0 && extra1 > 0 && (lparam != GetWidth() || extra1 != GetHeight())) {
            Resize(static_cast<int>(lparam), static_cast<int>(extra1));
            m_unfoldedHeight = GetHeight();
            PlaceBottomButtons();
        }
        return 0;
    case UM_REFRESHITEM:
        UpdateScroll();
        Invalidate();
        return 0;
    case UM_COMBOBOX_SELECTED:
        if (sender == m_typeCombo)
            ChooseType(static_cast<int>(wparam));
        else if (sender == m_jobCombo)
            m_jobIndex = static_cast<int32_t>(wparam) + 1;
        else if (sender == m_regionCombo)
            ChooseRegion(static_cast<int>(wparam));
        else if (sender == m_mapCombo)
            m_mapIndex = static_cast<int32_t>(wparam);
        return 0;
    case UM_SCROLL: return ScrollBy(static_cast<int>(wparam));
    case UM_PAGEUP: return ScrollBy(-kPageRows);
    case UM_PAGEDOWN: return ScrollBy(kPageRows);
    case UM_TEXTBUTTONCLICK:
        // Works as a toggle: the recruit window is made only when there was none to delete.
        if (wparam == kRecruitCommand && !g_windowMgr.DeleteWindow(WID_SEEKPARTYMBWND))
            g_windowMgr.MakeWindow(WID_SEEKPARTYMBWND);
        return 0;
    case UM_COMMAND:
        switch (wparam) {
        case kFindCommand: Find(false); return 0;
        case kMoreCommand: Find(true); return 0;
        case kDirectChatCommand: DirectChat(); return 0;
        case kHelpCommand: g_windowMgr.MakeWindow(WID_PARTYBOOKINGHELPWND); return 0;
        case ID_CHECKBOX: m_alarmOn = static_cast<int32_t>(lparam); return 0;
        case ID_SYS_CLOSE:
            // Stored before the window is deleted, since its members must not be touched
            // afterwards.
            g_session.m_partyBooking.m_alarmOn = static_cast<uint8_t>(m_alarmOn ? 1 : 0);
            g_windowMgr.DeleteWindow(WID_SEEKPARTYLISTWND);
            return 0;
        case ID_SYS_MINI:
            m_folded = !m_folded;
            // The height is noted before folding shrinks it. Unfolding returns to that same
            // height, so the bottom buttons still fit and need no new placing.
            if (m_folded) m_unfoldedHeight = GetHeight();
            Resize(GetWidth(), m_folded ? kFoldedHeight : m_unfoldedHeight);
            Invalidate();
            return 0;
        default: break;
        }
        break;
    default: break;
    }
    return UIFrameWnd::SendMsg(sender, msg, wparam, lparam, extra1, extra2);
}
