// The party booking windows around the list: the registration editor
// (UISeekPartyMBWnd, 168), the running advertisement with its animated sign
// (UISeekPartyWnd, 164), the editor of its wanted jobs (UIJobListWnd, 170) and the help
// text (UIPartyBookingHelpWnd, 173). Their requests go straight through the connection.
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
class UIStaticText;
class UITextViewer;

// The running advertisement's wanted jobs: job code -> still wanted.
extern std::map<int16_t, uint8_t> g_wantedJobs;

// The caption of a booking job code: a role below 5, a job from 5.
std::string BookingJobCaption(int code);
// The codes of a job type (0 the roles, 1 .. 7 the job groups).
std::vector<int16_t> BookingTypeCodes(int type);

class UIPartyBookingHelpWnd : public UIFrameWnd {
public:
    void OnCreate(int w, int h) override;
    void OnDraw() override;
    int SendMsg(UIWindow* sender, int msg, intptr_t wparam, intptr_t lparam, intptr_t extra1, intptr_t extra2) override;

    UITextViewer* m_viewer = nullptr;
};

class UIJobListWnd : public UIFrameWnd {
public:
    void StoreInfo() override;
    void OnCreate(int w, int h) override;
    void OnDraw() override;
    int SendMsg(UIWindow* sender, int msg, intptr_t wparam, intptr_t lparam, intptr_t extra1, intptr_t extra2) override;

    // One check box per wanted job, checked as it is still wanted.
    void Rebuild();
    // Takes the boxes into the wanted jobs and sends them; false (and the player told)
    // when none is checked.
    bool SendJobs();

    UIStaticText* m_title = nullptr;
    UICheckBox* m_boxes[kPartyBookingJobSlots] = {};
    int16_t m_codes[kPartyBookingJobSlots] = {};
    UIWindow* m_ok = nullptr;
    WndRect* m_info = nullptr;
};

class UISeekPartyWnd : public UIFrameWnd {
public:
    static constexpr int kRewrite = 225;
    static constexpr int kFoldedHeight = 44;
    // The last frame of each sign type.
    static constexpr int kLastFrame[6] = {5, 5, 17, 11, 11, 11};

    UISeekPartyWnd();
    void StoreInfo() override;
    void OnCreate(int w, int h) override;
    void OnProcess() override;
    void OnDraw() override;
    int SendMsg(UIWindow* sender, int msg, intptr_t wparam, intptr_t lparam, intptr_t extra1, intptr_t extra2) override;

    // Steps the sign once the step time has passed since the last step (now in ms).
    void Step(uint32_t now);
    // The sign's bitmap name for its type and frame.
    std::string SignName() const;
    // The elapsed time as "hh:mm:ss", each part taken modulo 60.
    static std::string ClockText(uint32_t elapsedMs);
    // The wanted jobs of a registration: up to six codes, ending at the first negative.
    static void SetWantedJobs(const PartyBookingJobs& jobs);

    UIStaticText* m_title = nullptr;
    UIWindow* m_cancel = nullptr;
    UIWindow* m_rewrite = nullptr;
    int32_t m_frame = 1;
    int32_t m_type = 0;
    uint32_t m_stepTime = 1000;
    uint32_t m_elapsed = 0;
    uint32_t m_lastStep = 0;
    int32_t m_hideSign = 0;
    int32_t m_folded = 0;
    int32_t m_unfoldedHeight = 0;
    WndRect* m_info = nullptr;
};

class UISeekPartyMBWnd : public UIFrameWnd {
public:
    static constexpr int kTypes = 8;
    static constexpr int kFirstRegion = 2;  // the editor offers no "any region"

    void StoreInfo() override;
    void OnCreate(int w, int h) override;
    void OnDraw() override;
    int SendMsg(UIWindow* sender, int msg, intptr_t wparam, intptr_t lparam, intptr_t extra1, intptr_t extra2) override;

    void FillTypeList();
    // Hides the boxes of the type shown and shows those of another.
    void ShowType(int type);
    // The registration the form describes; false (and the player told) when it is not one.
    bool ReadForm(PartyBookingJobs& jobs, int16_t& level, int16_t& mapCode);
    void Register();

    UIStaticText* m_title = nullptr;
    UIEditCtrl* m_levelEdit = nullptr;
    UIComboBoxDefWnd* m_typeCombo = nullptr;
    UIComboBoxDefWnd* m_regionCombo = nullptr;
    UIComboBoxDefWnd* m_mapCombo = nullptr;
    std::map<int16_t, UICheckBox*> m_boxes[kTypes];
    std::string m_levelText;  // the level when there is no edit
    int32_t m_typeShown = -1;
    int32_t m_regionIndex = 0;
    int32_t m_mapIndex = 0;
    PartyBookingJobs m_jobs{-1, -1, -1, -1, -1, -1};
    int16_t m_level = 0;
    int16_t m_mapCode = 0;
    int32_t m_stopDrawing = 0;  // folded
    int32_t m_unfoldedHeight = 0;
    WndRect* m_info = nullptr;

private:
    void LoadMaps(int region);
};
