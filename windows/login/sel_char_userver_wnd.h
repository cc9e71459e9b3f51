// The character choice of merged servers (window 127): the account holds more
// characters than it may keep; the player ticks at most nine, and OK sends the kept
// ones (0x28c) while the server deletes the others. A balloon shows the numbers of the
// character under the pointer.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "net/login_mode.h"
#include "ui/controls/balloon_text.h"
#include "ui/frame_wnd.h"
#include "windows/login/char_slot_view.h"

class UICheckBox;

class UICharInfoBalloonText : public UITransBalloonText {
public:
    void OnDraw() override;
};

class UISelCharForUServerWnd : public UIFrameWnd {
public:
    static constexpr int kSlots = 18;
    static constexpr int kMaxKept = 9;

    UISelCharForUServerWnd();
    ~UISelCharForUServerWnd() override;

    void OnCreate(int w, int h) override;
    void OnDraw() override;
    void OnMouseMove(int x, int y) override;
    int SendMsg(UIWindow* sender, int msg, intptr_t wparam, intptr_t lparam, intptr_t extra1, intptr_t extra2) override;

    // The record of the character drawn at a window point, or null.
    CHARACTER_INFO* GetSlotAt(int x, int y) const;
    void ShowCharInfo(int x, int y);

    std::array<CharSlotView, kSlots> m_previews;
    int m_columns = 6;
    std::array<uint8_t, kSlots> m_emptyFlags{};
    std::array<int16_t, kSlots> m_headTops{};
    uint32_t m_startTime = 0;
    std::vector<UICheckBox*> m_checkBoxes;
    UIWindow* m_okButton = nullptr;
    int m_tickedCount = 0;
    int m_charCount = 0;
    UICharInfoBalloonText* m_balloon = nullptr;

private:
    void Submit();
    void CloseBalloon();
};
