// The emotion windows. The list (window 87) shows the 64 emotions as still sprite
// buttons on pages of 30: a click writes the emotion's chat phrase into the chat input
// (or into the focused row of the short-cut editor), a double click performs it. The
// short-cut editor (window 86) edits the ten phrases of Alt+1 .. Alt+9 and Alt+0 and
// keeps them in the registry ("\ShortCutList", values "0" .. "9") and the session.
// The emotion script answers GetEmotionActionByWndIdx, GetEmotionMsg and
// ReqEmotionByIndex.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "ui/frame_wnd.h"
#include "ui/window_info.h"

class UISpriteButton;
class UITextButton;
class UIEditCtrl2;
class UIStaticText;

class UIEmotionListWnd : public UIFrameWnd {
public:
    enum : int { kButtonId = 224, kPrevId = 257, kNextId = 258 };
    static constexpr int kCount = 64;
    static constexpr int kPerPage = 30;
    static constexpr int kPageCount = 3;

    ~UIEmotionListWnd() override;
    void StoreInfo() override;
    void OnCreate(int w, int h) override;
    void OnProcess() override;
    void OnDraw() override;
    void OnLBtnDown(int x, int y) override;
    void OnLBtnDblClk(int x, int y) override;
    void OnMouseMove(int x, int y) override;
    int SendMsg(UIWindow* sender, int msg, intptr_t wparam, intptr_t lparam, intptr_t extra1, intptr_t extra2) override;

    void LayoutPage();
    // The emotion number of the hovered cell on the shown page.
    int EmotionNumber() const { return m_hover + (m_page - 1) * kPerPage; }

    int32_t m_lastHover = -1;
    int32_t m_hover = -1;
    EMOTIONLISTWNDINFO* m_info = nullptr;
    std::array<UISpriteButton*, kCount> m_buttons{};
    UITextButton* m_prev = nullptr;
    UITextButton* m_next = nullptr;
    int32_t m_page = 1;

private:
    bool HoverValid() const { return m_hover >= 0 && m_hover < kCount; }
    int Columns() const { return (m_w - 11) / 47; }
};

class UIEmotionWnd : public UIFrameWnd {
public:
    enum : int { kViewId = 224 };
    static constexpr int kRows = 10;

    void StoreInfo() override;
    void OnCreate(int w, int h) override;
    void OnDraw() override;
    void OnLBtnDown(int x, int y) override;
    int SendMsg(UIWindow* sender, int msg, intptr_t wparam, intptr_t lparam, intptr_t extra1, intptr_t extra2) override;

    // row -1: the row whose edit holds the keyboard focus; nothing when none does.
    void SetFocusedEditText(const std::string& text, int row);
    void SaveShortcuts();

    int32_t m_unused = 0;
    std::array<UIStaticText*, kRows> m_labels{};
    std::array<UIEditCtrl2*, kRows> m_edits{};
    EMOTIONWNDINFO* m_info = nullptr;
    UIBitmapButton* m_viewButton = nullptr;
};
