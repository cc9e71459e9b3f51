/*
 * Builds the booking packets and runs the search window over the list held in
 * g_session.m_partyBooking. Find reads the inputs through SearchCodes, resets the list for a new
 * search and sends the request; OnDraw then shows a slice of that list, starting at m_scrollRow,
 * which the wheel moves. MatchesAlarmFilter tests an advertisement against the same inputs, and
 * PlayAlarm sounds if the alarm is on. The alarm switch is read from the session on creation and
 * written back on close.
 */
#include "windows/party_booking_wnds.h"

#include <algorithm>
#include <cstdio>

#include "app/msg_str.h"
#include "net/tol_connection.h"
#include "platform/base/byte_io.h"
#include "resource/wave.h"
#include "session/session.h"
#include "ui/controls/button.h"
#include "ui/controls/control_links.h"
#include "ui/controls/edit_ctrl.h"
#include "ui/controls/text_button.h"
#include "ui/window_factory.h"
#include "ui/window_mgr.h"
#include "ui/window_msg.h"

namespace {

constexpr const char* kMessageCaption = "\xB8\xDE\xBD\xC3\xC1\xF6";  // "메시지"
constexpr const char* kAlarmWave = "party_alarm.wav";
constexpr int kAlarmMsg = 1753;
constexpr uint32_t kAlarmColour = 0xFFFF00;
constexpr int kSearchCount = 10;
constexpr int kLevelSpan = 15;

// Moves the buffer out, so this has to be the last use of the writer.
std::vector<uint8_t> Finish(tol::ByteWriter& w) { return std::move(w.data()); }

// Without a connection the packet is dropped and the caller is not told.
void Send(std::vector<uint8_t> packet) {
    if (CTolConnection* connection = GetTolConnection())
        connection->SendPacket(static_cast<int>(packet.size()), packet.data());
}

}  // namespace

std::vector<uint8_t> BuildBookingRegister(int16_t level, int16_t mapCode, const PartyBookingJobs& jobs) {
    tol::ByteWriter w;
    w.u16(0x0893).i16(level).i16(mapCode);
    for (int16_t job : jobs) w.i16(job);
    return Finish(w);
}

std::vector<uint8_t> BuildBookingSearch(int16_t level, int16_t mapCode, int16_t job, int32_t lastIndex) {
    tol::ByteWriter w;
    // 14 bytes: five 2-byte fields and the 4-byte index.
    w.u16(0x0804).i16(level).i16(mapCode).i16(job).i32(lastIndex).i16(kSearchCount);
    return Finish(w);
}

std::vector<uint8_t> BuildBookingCancel() {
    tol::ByteWriter w;
    w.u16(0x0806);
    return Finish(w);
}

std::vector<uint8_t> BuildBookingJobs(const PartyBookingJobs& jobs) {
    tol::ByteWriter w;
    w.u16(0x0808);
    for (int16_t job : jobs) w.i16(job);
    return Finish(w);
}

void UISeekPartyListWnd::OnCreate(int w, int h) {
    AddCloseButton(nullptr, w);
    m_levelEdit = new UIEditCtrl();
    m_levelEdit->Create(40, 16);
    // Five digits at most keep strtol in SearchCodes far from overflow.
    m_levelEdit->SetMaxLength(5);
    m_levelEdit->Move(50, 20);
    AddChild(m_levelEdit);
    m_alarmBox = new UICheckBox();
    m_alarmBox->Create(100, 12);
    m_alarmBox->SetBitmapAndText(kUIFolder + "checkbox_1.bmp", kUIFolder + "checkbox_0.bmp", MsgStr(1694));
    m_alarmBox->Move(430, 43);
    AddChild(m_alarmBox);
    m_alarmOn = g_session.m_partyBooking.m_alarmOn;
    m_alarmBox->SetCheck(m_alarmOn);
    MakeBitmapButton(this, kUIFolder + "btn_find.bmp", kUIFolder + "btn_find_a.bmp", kUIFolder + "btn_find_b.bmp",
                     kFindCommand, 480, 37, nullptr);
    auto* recruit = new UITextButton();
    recruit->CreateWithText(MsgStr(1763), 0xEFB700, 0, 12, 0);
    recruit->SetId(kRecruitCommand);
    recruit->SetToolTip(MsgStr(1764));
    recruit->Move(10, h - 22);
    AddChild(recruit);
    const std::string help = kUIFolder + "battle_field\\btn_help";
    MakeBitmapButton(this, help + ".bmp", help + "_a.bmp", help + "_b.bmp", kHelpCommand, w - 110, h - 24, nullptr);
}

void UISeekPartyListWnd::OnDraw() {
    DrawTitleBar(false, MsgStr(1689), 0);
    FillBox(0, 17, GetWidth(), GetHeight() - 17, SkinChipColor(2, 2));
    TextOut(10, 23, "LEVEL", 0, 0, 12, 0);
    TextOut(10, 45, "MAP", 0, 0, 12, 0);
    TextOut(10, 70, "JOB", 0, 0, 12, 0);
    static constexpr int kCaptions[4][2] = {{33, 1697}, {106, 407}, {220, 408}, {365, 1698}};
    for (const auto& [x, msg] : kCaptions) TextOut(x, 104, MsgStr(msg), 0, 0, 12, 0);
    int row = 0, skipped = 0;
    for (const auto& [key, entry] : g_session.m_partyBooking.ShownList()) {
        // With m_scrollRow 3 and five visible rows, entries 3 to 7 (counted from 0) are drawn, at
        // y 125 to 285.
        if (skipped++ < m_scrollRow) continue;
        if (row >= m_visibleRows) break;
        const int y = 125 + 40 * row++;
        FillBox(20, y - 1, 510, 40, 0xCECECE);
        FillBox(21, y, 508, 39, 0xFFFFFF);
        // The marker entry takes up a row and gets its box, but no text.
        if (entry.isMoreMarker) continue;
        TextOut(22, y + 2, entry.timeText.c_str(), 0, 0, 12, 0);
        TextOut(76, y + 2, entry.shownName.c_str(), 0, 0, 12, 0);
        TextOut(215, y + 2, entry.levelText.c_str(), 0, 0, 12, 0);
        TextOut(280, y + 2, entry.locationText.c_str(), 0, 0, 12, 0);
        TextOut(22, y + 22, entry.jobText.c_str(), 0, 0, 12, 0);
    }
}

int UISeekPartyListWnd::WheelRow(int row, int delta, int total) const {
    if (total <= m_visibleRows || delta == 0) return row;
    const int step = std::min(m_visibleRows - 1, 3);
    // The early return keeps the upper bound above 0. With 12 entries and 5 rows that bound is 7:
    // row 6 goes down to 9 and is held at 7, row 2 goes up to -1 and is held at 0.
    return std::clamp(delta < 0 ? row + step : row - step, 0, total - m_visibleRows);
}

void UISeekPartyListWnd::OnWheel(int delta) {
    const int total = static_cast<int>(g_session.m_partyBooking.ShownList().size());
    const int row = WheelRow(m_scrollRow, delta, total);
    if (row == m_scrollRow) return;
    m_scrollRow = row;
    Invalidate();
}

bool UISeekPartyListWnd::SearchCodes(int16_t& level, int16_t& mapCode, int16_t& job) const {
    const std::string text = m_levelEdit ? m_levelEdit->GetText() : m_levelText;
    // An empty text passes this test and becomes level 0; a minus sign or a space fails it.
    if (!std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        g_windowMgr.ErrorMsg(MsgStr(1770), 0, 0, false, 0, kMessageCaption);
        return false;
    }
    const long value = text.empty() ? 0 : std::strtol(text.c_str(), nullptr, 10);
    if (value > kMaxLevel) {
        g_windowMgr.ErrorMsg(MsgStr(1771), 0, 0, false, 0, kMessageCaption);
        return false;
    }
    // The outputs are written from here on, after both checks, so a failed call leaves the
    // caller's values alone.
    level = static_cast<int16_t>(value);
    // Region in the high byte, map in the low one: region 2 and map 5 give 517. Region 0 gives 0
    // whatever the map index.
    mapCode = m_regionIndex != 0 ? static_cast<int16_t>(m_regionIndex << 8 | m_mapIndex) : 0;
    // The job index counts from 1: type 3 with job 2 gives 11 + 2 - 1 = 12. A type outside 1 to 8
    // gives -1.
    job = m_typeIndex <= 0 || m_typeIndex > 8
              ? -1
              : static_cast<int16_t>(kBookingTypeFirstCode[m_typeIndex - 1] + m_jobIndex - 1);
    return true;
}

void UISeekPartyListWnd::Find(bool more) {
    int16_t level = 0, mapCode = 0, job = -1;
    // Returning before ClearLists keeps the old results in the list when the level is refused.
    if (!SearchCodes(level, mapCode, job)) return;
    CPartyBookingList& board = g_session.m_partyBooking;
    if (!more) {
        board.ClearLists();
        board.SetFilter(level, mapCode, job);
    }
    m_lastJob = job;
    m_lastLevel = level;
    m_lastMap = mapCode;
    // Index 0 starts a new search; the next page continues from the list's last key.
    Send(BuildBookingSearch(level, mapCode, job, more ? board.m_lastKey : 0));
    Invalidate();
}

// Reports no errors, unlike SearchCodes: a level that is not a number simply drops that condition.
// Conditions that are set must hold together; unset ones are skipped.
bool UISeekPartyListWnd::MatchesAlarmFilter(const PartyBookingRecord& record) const {
    int16_t level = 0, mapCode = 0, job = -1;
    const std::string text = m_levelEdit ? m_levelEdit->GetText() : m_levelText;
    if (!text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }))
        level = static_cast<int16_t>(std::min(std::strtol(text.c_str(), nullptr, 10), 32767L));
    // Both ends count: level 50 accepts 50 to 65.
    if (level > 0 && (record.level < level || record.level > level + kLevelSpan)) return false;
    if (m_regionIndex != 0) {
        mapCode = static_cast<int16_t>(m_regionIndex << 8 | m_mapIndex);
        if (record.location != static_cast<uint16_t>(mapCode)) return false;
    }
    if (m_typeIndex > 0 && m_typeIndex <= 8) {
        job = static_cast<int16_t>(kBookingTypeFirstCode[m_typeIndex - 1] + m_jobIndex - 1);
        if (std::find(record.jobs.begin(), record.jobs.end(), job) == record.jobs.end()) return false;
    }
    return true;
}

void UISeekPartyListWnd::PlayAlarm() {
    if (!m_alarmOn) return;
    PlayWave(kAlarmWave, 0.0f, 0.0f, 0.0f, 250, 40, 1.0f);
    g_windowMgr.SendMsg(UIWM_CHAT_ADD, MsgStr(kAlarmMsg), kAlarmColour);
}

int UISeekPartyListWnd::SendMsg(UIWindow* sender, int msg, intptr_t wparam, intptr_t lparam, intptr_t extra1,
                                intptr_t extra2) {
    if (msg == UM_TEXTBUTTONCLICK && wparam == kRecruitCommand) {
        if (!g_windowMgr.DeleteWindow(WID_SEEKPARTYMBWND)) g_windowMgr.MakeWindow(WID_SEEKPARTYMBWND);
        return 0;
    }
    if (msg == UM_COMMAND) {
        switch (wparam) {
        case kFindCommand: Find(false); return 0;
        case kHelpCommand: g_windowMgr.MakeWindow(WID_PARTYBOOKINGHELPWND); return 0;
        case kMoreCommand: Find(true); return 0;
        case ID_CHECKBOX: m_alarmOn = static_cast<int32_t>(lparam); return 0;
        case ID_SYS_CLOSE:
            // Saved before the deletion, since m_alarmOn is a member; until then a change of the
            // check box stays in this window.
            g_session.m_partyBooking.m_alarmOn = static_cast<uint8_t>(m_alarmOn ? 1 : 0);
            g_windowMgr.DeleteWindow(WID_SEEKPARTYLISTWND);
            return 0;
        default: break;
        }
    }
    return UIFrameWnd::SendMsg(sender, msg, wparam, lparam, extra1, extra2);
}
