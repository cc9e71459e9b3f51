// The party options (UIPartySettingWnd, window 53): the experience, pick-up and
// distribution rules of a party. Before a party exists it is the create-party dialog
// (small); inside one it shows the party's rules, which only the leader may change.
#pragma once

#include <cstdint>

#include "ui/frame_wnd.h"
#include "ui/window_info.h"

class UIRadioBtn;

class UIPartySettingWnd : public UIFrameWnd {
public:
    static constexpr int kLargeHeight = 245;

    void StoreInfo() override;
    void OnCreate(int w, int h) override;
    void OnDraw() override;
    void OnLBtnDown(int x, int y) override;
    int SendMsg(UIWindow* sender, int msg, intptr_t wparam, intptr_t lparam, intptr_t extra1, intptr_t extra2) override;

    // The player may change the rules: no party yet, or its leader.
    static bool MayChange();

    UIRadioBtn* m_exp[2] = {};
    int32_t m_expOption = 0;
    UIRadioBtn* m_pickup[2] = {};
    int32_t m_pickupOption = 0;
    UIRadioBtn* m_share[2] = {};
    int32_t m_shareOption = 0;
    WndRect* m_info = nullptr;
    int32_t m_offset = 0;

private:
    void ShowStates();
};
