// The windows around the chat tabs' settings: the message-kind options
// (UIBattleMsgOptionWnd, window 132), which switch the kinds of lines one tab or
// sub-chat window shows, and the strip of two toggles that follows the main chat
// window (UISubChatMiniWnd, window 133).
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "ui/frame_wnd.h"
#include "windows/chat/command_list_wnd.h"  // UILampListWnd

class UICheckBox;
class UIScrollBar;

class UIBattleMsgOptionWnd : public UILampListWnd {
public:
    static constexpr int kRows = 20;
    static constexpr int kFlags = 21;
    static constexpr int kRowHeight = 20;

    UIBattleMsgOptionWnd();

    void OnCreate(int w, int h) override;
    void OnDraw() override;
    void OnLBtnDown(int x, int y) override;
    void OnLBtnDblClk(int x, int y) override;
    void OnMouseHover(int x, int y) override;
    int SendMsg(UIWindow* sender, int msg, intptr_t wparam, intptr_t lparam, intptr_t extra1, intptr_t extra2) override;
    void UpdateScroll() override;

    // The row under a window point; -1 none.
    int HitTestRow(int x, int y) const;

    UIScrollBar* m_scrollBar = nullptr;
    int32_t m_hover = -1;
    std::vector<std::string> m_rowTexts;
    std::string m_title;
    std::array<uint8_t, kFlags> m_flags{};
    int32_t m_index = -1;
    bool m_onMap = false;
    bool m_allOn = false;
    UICheckBox* m_allOnBox = nullptr;

private:
    // The record edited, or null.
    std::array<uint8_t, 24>* RecordFlags() const;
    void ShowAllOn();
};

// Its two toggles are the manager's "ONSTSUBCHAT" and "ONBTSUBCHAT", kept with the
// window layout; nothing else reads them.
class UISubChatMiniWnd : public UIFrameWnd {
public:
    void OnCreate(int w, int h) override;
    void OnDraw() override;
    void OnLBtnDown(int x, int y) override;
    int SendMsg(UIWindow* sender, int msg, intptr_t wparam, intptr_t lparam, intptr_t extra1, intptr_t extra2) override;

    int32_t m_buttons = 2;
    int32_t m_buttonWidth = 32;
    int32_t m_buttonHeight = 32;
};
