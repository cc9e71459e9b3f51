// The party booking list and search (UISeekPartyListWnd, window 169): the search the
// player sets up, the requests it sends straight through the connection, and the
// alarm filter the session's booking list asks about each new advertisement. Also the
// four booking requests' layouts, which the other booking windows send.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "session/party_booking.h"
#include "ui/frame_wnd.h"
#include "ui/window_info.h"

class UICheckBox;
class UIComboBoxDefWnd;
class UIEditCtrl;
class UIScrollBar;
class UIStaticText;

// The first job code of each type a search names (type index 1 .. 8).
inline constexpr int16_t kBookingTypeFirstCode[8] = {1, 5, 11, 24, 30, 37, 43, 56};

class UISeekPartyListWnd : public UIFrameWnd {
public:
    static constexpr int kFindCommand = 306, kMoreCommand = 321, kRecruitCommand = 319, kHelpCommand = 284;
    static constexpr int kDirectChatCommand = 322;
    static constexpr int kMaxLevel = 150;
    // Rows of the result list: where they start, how tall, how many show.
    static constexpr int kRowsTop = 125, kRowHeight = 40, kHitTop = 120;
    static constexpr int kFoldedHeight = 17;
    // Entries of the type combo: "all" and the eight job types.
    static constexpr int kTypeEntries = 9;
    // The list offers the script's first region, which stands for any region.
    static constexpr int kFirstRegion = 1;
    static constexpr int kFindX = 480, kFindY = 37;

    void StoreInfo() override;
    void OnCreate(int w, int h) override;
    void OnDraw() override;
    void OnLBtnDown(int x, int y) override;
    void OnLBtnDblClk(int x, int y) override;
    void OnWheel(int delta) override;
    int SendMsg(UIWindow* sender, int msg, intptr_t wparam, intptr_t lparam, intptr_t extra1, intptr_t extra2) override;

    // The first row shown after a wheel step over a list of total rows: three rows at
    // a time (fewer than a view), down for a negative delta; none while all fit.
    int WheelRow(int row, int delta, int total) const;
    // Moves the first row shown by rows (clamped to the list); the rows really moved.
    int ScrollBy(int rows);
    // The shown entry under a window point, -1 when none.
    int HitRow(int x, int y) const;
    // The search's level, map and job codes; false (and the player told) for a level
    // that is not a number of 0 .. 150.
    bool SearchCodes(int16_t& level, int16_t& mapCode, int16_t& job) const;
    bool MatchesAlarmFilter(const PartyBookingRecord& record) const;
    void PlayAlarm();
    // Sends the search (find) or its next page (more).
    void Find(bool more);
    // The selected entry: a more-results row asks for the next page, a player's row
    // opens a whisper to the leader.
    void DirectChat();
    // The combos' choices.
    void ChooseType(int type);
    void ChooseRegion(int region);
    // The title while a search runs: what it looks for.
    std::string SearchTitle(int16_t level) const;
    // The regions and their maps from the booking scripts, from the first region on.
    void LoadRegions();

    UIStaticText* m_title = nullptr;
    UIEditCtrl* m_levelEdit = nullptr;
    UICheckBox* m_alarmBox = nullptr;
    UIScrollBar* m_scrollBar = nullptr;
    UIComboBoxDefWnd* m_typeCombo = nullptr;
    UIComboBoxDefWnd* m_jobCombo = nullptr;
    UIComboBoxDefWnd* m_regionCombo = nullptr;
    UIComboBoxDefWnd* m_mapCombo = nullptr;
    UIWindow* m_closeButton = nullptr;
    UIWindow* m_directChatButton = nullptr;
    UIWindow* m_recruitButton = nullptr;
    UIWindow* m_helpButton = nullptr;
    std::vector<std::string> m_regionNames;
    std::map<int, std::vector<PartyBookingMap>> m_mapLists;  // by the script's region index
    std::vector<std::string> m_jobCaptions[kTypeEntries];
    std::string m_levelText;  // the level edit's text when there is no edit
    int32_t m_regionIndex = 0;
    int32_t m_mapIndex = 0;
    int32_t m_typeIndex = 0;
    int32_t m_jobIndex = 1;
    int32_t m_alarmOn = 1;
    int32_t m_scrollRow = 0;
    int32_t m_selIndex = -1;
    int32_t m_columns = 1;
    int32_t m_visibleRows = 5;
    int32_t m_canScroll = 0;
    int32_t m_folded = 0;
    int32_t m_unfoldedHeight = 0;
    // The last search (-5: none yet).
    int16_t m_lastJob = -5, m_lastLevel = -5, m_lastMap = -5;
    WndRect* m_info = nullptr;

private:
    // The shown entry at an index of the list's order, null past its end.
    const PartyBookingEntry* EntryAt(int index, int32_t* key) const;
    int EntryCount() const;
    void PlaceBottomButtons();
    void UpdateScroll();
};
