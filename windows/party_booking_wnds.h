// The party booking list and search (UISeekPartyListWnd, window 169): the search the
// player sets up, the requests it sends straight through the connection, and the
// alarm filter the session's booking list asks about each new advertisement. Also the
// four booking requests' layouts, which the other booking windows send.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "session/party_booking.h"
#include "ui/frame_wnd.h"

class UICheckBox;
class UIEditCtrl;

// The first job code of each type a search names (type index 1 .. 8).
inline constexpr int16_t kBookingTypeFirstCode[8] = {1, 5, 11, 24, 30, 37, 43, 56};

std::vector<uint8_t> BuildBookingRegister(int16_t level, int16_t mapCode, const PartyBookingJobs& jobs);  // 0x893
std::vector<uint8_t> BuildBookingSearch(int16_t level, int16_t mapCode, int16_t job, int32_t lastIndex);  // 0x804
std::vector<uint8_t> BuildBookingCancel();                                                                // 0x806
std::vector<uint8_t> BuildBookingJobs(const PartyBookingJobs& jobs);                                      // 0x808

class UISeekPartyListWnd : public UIFrameWnd {
public:
    static constexpr int kFindCommand = 306, kMoreCommand = 321, kRecruitCommand = 319, kHelpCommand = 284;
    static constexpr int kMaxLevel = 150;

    void OnCreate(int w, int h) override;
    void OnDraw() override;
    void OnWheel(int delta) override;
    int SendMsg(UIWindow* sender, int msg, intptr_t wparam, intptr_t lparam, intptr_t extra1, intptr_t extra2) override;

    // The first row shown after a wheel step over a list of total rows: three rows at
    // a time (fewer than a view), down for a negative delta; none while all fit.
    int WheelRow(int row, int delta, int total) const;
    // The search's level, map and job codes; false (and the player told) for a level
    // that is not a number of 0 .. 150.
    bool SearchCodes(int16_t& level, int16_t& mapCode, int16_t& job) const;
    bool MatchesAlarmFilter(const PartyBookingRecord& record) const;
    void PlayAlarm();
    // Sends the search (find) or its next page (more).
    void Find(bool more);

    UIEditCtrl* m_levelEdit = nullptr;
    UICheckBox* m_alarmBox = nullptr;
    std::string m_levelText;  // the level edit's text when there is no edit
    int32_t m_regionIndex = 0;
    int32_t m_mapIndex = 0;
    int32_t m_typeIndex = 0;
    int32_t m_jobIndex = 1;
    int32_t m_alarmOn = 1;
    int32_t m_scrollRow = 0;
    int32_t m_visibleRows = 5;
    // The last search (-5: none yet).
    int16_t m_lastJob = -5, m_lastLevel = -5, m_lastMap = -5;
};
