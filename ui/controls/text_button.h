// A button that is only its caption (UITextButton, a UIButton), drawn in a colour that
// changes on hover; it reports a left click as UI message 98 and a right press or
// click as 99 to its parent, with its id and a caller-chosen value. UIBitmapButton2
// does the same for a picture button with 100 and 101.
#pragma once

#include <string>

#include "ui/controls/button.h"
#include "ui/window.h"

struct TextButtonLayout {
    std::string shown;  // the caption as drawn
    int width = 0;
    int height = 0;
};

// The size CreateWithText gives before any text is measured.
TextButtonLayout TextButtonCreateLayout(const std::string& text, int fontHeight, bool bold);
// FitToText: the caption's width in the button's font (weight = bold) + 2.
TextButtonLayout TextButtonFitToText(UIWindow& measurer, const std::string& caption, int fontType, int fontHeight,
                                     int bold);
// FitWidth (w, h): fitted, then shortened to w ("..." where it cuts) with size w x h
// when w is less than the fitted width. An empty caption keeps current.
TextButtonLayout TextButtonFitWidth(UIWindow& measurer, const std::string& caption, int fontType, int fontHeight,
                                    int bold, int w, int h, const TextButtonLayout& current);

class UITextButton : public UIButton {
public:
    ~UITextButton() override;
    void OnDraw() override;
    void OnMouseMove(int x, int y) override;
    void OnMouseHover(int x, int y) override;
    void OnLBtnUp(int x, int y) override;
    void OnRBtnDown(int x, int y) override;
    void OnRBtnUp(int x, int y) override;

    void CreateWithText(const std::string& text, int colour, int fontType, int fontHeight, int bold);
    void FitToText();
    void FitWidth(int w, int h);

    int m_currentColour = 0;
    int m_normalColour = 0;
    int m_hoverColour = 0;
    int m_outlineColour = 0xFFFFFF;
    int m_bold = 0;
    int m_fontHeight = 0;
    int m_fontType = 0;
    int m_userValue = 0;
    std::string m_shownText;

private:
    void Report(int msg);
};

class UIBitmapButton2 : public UIBitmapButton {
public:
    ~UIBitmapButton2() override;
    void DragAndDrop(int x, int y, const DragInfo* info) override;
    void OnLBtnUp(int x, int y) override;
    void OnRBtnDown(int x, int y) override;
    void OnRBtnUp(int x, int y) override;
};
