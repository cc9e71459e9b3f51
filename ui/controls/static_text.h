// The passive display controls: a one-line label that can shorten itself with "..."
// (and then shows the whole text in a balloon on hover), one picture, and a picture
// that stands for one numbered slot and reports clicks on it. A label hands every
// mouse event to its parent, so it never hides the parent's own click handling.
#pragma once

#include <cstdint>
#include <string>

#include "ui/window.h"

class UIStaticText : public UIWindow {
public:
    UIStaticText() = default;

    void OnDraw() override;
    void OnLBtnDown(int x, int y) override;
    void OnLBtnDblClk(int x, int y) override;
    void OnMouseMove(int x, int y) override;
    void OnMouseHover(int x, int y) override;
    void OnMouseShape(int x, int y) override;
    void OnLBtnUp(int x, int y) override;
    void OnRBtnDown(int x, int y) override;
    void OnRBtnUp(int x, int y) override;
    void OnWheel(int delta) override;

    void SetText(const std::string& text, int outline);
    // Shortened to the control's width; the whole text stays in GetText.
    void SetTextWithEllipsis(const std::string& text);
    // Sized to the text (its width + 2, the height kept).
    void SetTextAndFit(const std::string& text);
    void SetNumber(int n);
    void SetTextColor(int red, int green, int blue);
    // Callers set the font before the text: no redraw.
    void SetFont(int fontType, int fontHeight);
    const std::string& GetText() const { return m_fullText; }
    const std::string& GetShownText() const { return m_text; }
    bool IsClipped() const { return m_isClipped != 0; }

    int32_t m_drawBackGround = 0;
    int32_t m_backR = 255, m_backG = 255, m_backB = 255;
    int32_t m_textR = 0, m_textG = 0, m_textB = 0;
    int32_t m_drawShadow = 0;
    int32_t m_drawOutline = 0;
    int32_t m_fontHeight = 12;
    int32_t m_fontType = 0;
    int32_t m_isClipped = 0;
    std::string m_text;
    std::string m_fullText;

private:
    int MeasureText(const std::string& text);
};

class UIStaticBitmap : public UIWindow {
public:
    UIStaticBitmap() = default;

    void OnDraw() override;
    void OnLBtnDown(int x, int y) override;
    void OnMouseMove(int x, int y) override;
    void OnLBtnUp(int x, int y) override;

    // Takes the picture's size into the size fields; the caller then creates the
    // control with them.
    void SetBitmap(const std::string& name);
    const std::string& GetBitmapName() const { return m_bitmapName; }

    std::string m_bitmapName;
};

class UISlotBitmap : public UIStaticBitmap {
public:
    explicit UISlotBitmap(int slot) : m_slot(slot) {}

    void OnLBtnDown(int x, int y) override;
    void OnLBtnDblClk(int x, int y) override;
    int SendMsg(UIWindow* sender, int msg, intptr_t wparam, intptr_t lparam, intptr_t extra1, intptr_t extra2) override;

    int GetSlot() const { return m_slot; }

    int32_t m_slot;
};
