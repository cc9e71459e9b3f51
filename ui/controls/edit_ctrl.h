// The one-line text entry controls. An edit control does not process keys itself:
// while it holds the keyboard focus, the text, the caret, the selection and the input
// method composition live in the language object g_language, which the window
// procedure feeds with characters and keys. The control loads the language object
// when it gains the focus and copies the text back each time it is drawn, read or
// left; a control without the focus keeps its own copy.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "ui/window.h"

class UIEditCtrl : public UIWindow {
public:
    // The largest limit SetMaxLength takes.
    static constexpr int kMaxLengthLimit = 246;

    UIEditCtrl();

    bool CanGetFocus() override;
    void OnDraw() override;
    void OnBeginEdit() override;
    void OnFinishEdit() override;
    void OnLBtnDown(int x, int y) override;
    void OnMouseHover(int x, int y) override;
    int SendMsg(UIWindow* sender, int msg, intptr_t wparam, intptr_t lparam, intptr_t extra1, intptr_t extra2) override;

    // ---- Operations added to the window's table
    // Selects everything; the parent is invalidated, the control itself is not.
    virtual void SetText(const char* text);
    virtual void DrawText();
    // Cuts a text longer than the limit at a character boundary and pads it with
    // spaces to exactly the limit.
    virtual void ApplyLimit();

    const std::string& GetText();
    int GetTextLength() const;
    void SelectAll();
    void SetMaxLength(int n);
    void SetCaret(int position);
    void SetTextColor(int red, int green, int blue);
    void SetBackColor(int red, int green, int blue);
    void SetFrameColor(int red, int green, int blue);
    bool HasFocus() const;

    int32_t m_selectionOrigin = 0;  // anchor
    int32_t m_selectionCursor = 0;  // cursor
    int32_t m_maskchar = 0;
    int32_t m_maxchar = 255;
    int32_t m_isSingleColorFrame = 1;  // filled
    int32_t m_r = 255, m_g = 255, m_b = 255;
    int32_t m_frameR = 0, m_frameG = 0, m_frameB = 0;
    int32_t m_textR = 0, m_textG = 0, m_textB = 0;
    int32_t m_xScroll = 0;
    int32_t m_textTop = 2;
    uint8_t m_noScroll = 0;  // fixed view
    std::string m_toolTip;
    uint8_t m_isDisabled = 0;
    std::string m_text;

protected:
    // Copies the language object's text, selection and composition back (the control
    // must hold the focus) and keeps the caret inside the box.
    void Sync();
    // What the box shows: the text, or the mask repeated once per byte.
    std::string ShownText(const std::string& text) const;
    uint32_t BackColor() const;
    uint32_t TextColor() const;
    // Width in font type 0, height 12.
    int Width(const std::string& text, size_t bytes);
    bool CaretHidden() const;
};

// Enter moves the focus to the next field (or back to the first) before the parent
// hears of it.
class UIEditCtrl2 : public UIEditCtrl {
public:
    int SendMsg(UIWindow* sender, int msg, intptr_t wparam, intptr_t lparam, intptr_t extra1, intptr_t extra2) override;
};

// Reports its value as UM_COMMAND (control id) on Enter and when it is left.
class UIEditCtrlVarId : public UIEditCtrl {
public:
    void OnFinishEdit() override;
    void OnWheel(int delta) override;
    int SendMsg(UIWindow* sender, int msg, intptr_t wparam, intptr_t lparam, intptr_t extra1, intptr_t extra2) override;
    void SetText(const char* text) override;
};

// The whisper name box: remembers the names it was left with.
class UIWhisperEditCtrl : public UIEditCtrl {
public:
    static constexpr size_t kHistoryMax = 30;

    void OnBeginEdit() override;
    void OnFinishEdit() override;
    int SendMsg(UIWindow* sender, int msg, intptr_t wparam, intptr_t lparam, intptr_t extra1, intptr_t extra2) override;
    void SetText(const char* text) override;

    std::vector<std::string> m_history;
    int32_t m_historyPos = 0;
};

// The chat line: a history of the lines sent, browsed with Up and Down.
class UIChatEditCtrl : public UIEditCtrl {
public:
    static constexpr size_t kHistoryMax = 30;

    UIChatEditCtrl();

    void OnLBtnDown(int x, int y) override;
    int SendMsg(UIWindow* sender, int msg, intptr_t wparam, intptr_t lparam, intptr_t extra1, intptr_t extra2) override;

    // Called by the chat windows after they have sent the line.
    void StoreHistory();

    std::vector<std::string> m_history;
    std::string m_savedText;
    int32_t m_historyPos = 0;
};

// Drawn over a picture that gives its size.
class UIBitmapEditCtrl : public UIEditCtrl {
public:
    void OnDraw() override;
    void SetBitmap(const std::string& name);

    std::string m_bitmapName;
};
