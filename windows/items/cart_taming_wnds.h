// Two windows a skill or an item opens: the cart looks the player may change to, and
// the slot machine of a taming attempt, which stops on the server's answer.
#pragma once

#include <array>
#include <cstdint>

#include "ui/frame_wnd.h"

class UISpriteButton;

// How many cart looks a base level allows (1 to 5).
int CartLookCount(int baseLevel);

class UISelectCartWnd : public UIFrameWnd {
public:
    static constexpr int kFirstLookId = 9000;

    void OnCreate(int w, int h) override;
    void OnDraw() override;
    void OnLBtnDown(int x, int y) override;
    int SendMsg(UIWindow* sender, int msg, intptr_t wparam, intptr_t lparam, intptr_t extra1, intptr_t extra2) override;

    std::array<UISpriteButton*, 5> m_looks{};
};

class UIPetTamingDeceiveWnd : public UIFrameWnd {
public:
    static constexpr int kCloseDelayMs = 2000;
    static constexpr int kFirstStopPicture = 7;

    void OnProcess() override;
    void OnDraw() override;
    void OnLBtnDown(int x, int y) override;
    int SendMsg(UIWindow* sender, int msg, intptr_t wparam, intptr_t lparam, intptr_t extra1, intptr_t extra2) override;

    int Picture() const { return m_speedDivisor > 0 ? m_stepCounter / m_speedDivisor : 0; }
    bool IsStopped() const { return Picture() == m_stopPicture && m_slowDownLimit >= m_speedDivisor; }
    // One step of the machine after a picture is drawn; pictureCount is the count of
    // the playing action.
    void Advance(int pictureCount);

    int32_t m_speedDivisor = 1;
    int32_t m_action = 0;
    int32_t m_stepCounter = 0;
    uint32_t m_targetId = 0;
    int32_t m_stopPicture = -1;
    int32_t m_slowDownLimit = 10000;
    int64_t m_stopTime = -1;
    bool m_clicked = false;
};

// The window of id 91 or 95; null for other ids.
UIWindow* NewCartTamingWindow(int id);
