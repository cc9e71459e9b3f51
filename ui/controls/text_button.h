// A button that is only its caption (UITextButton, a UIButton), drawn in a colour that
// changes on hover; it reports a left click as UI message 98 and a right press or
// click as 99 to its parent, with its id and a caller-chosen value. UIBitmapButton2
// does the same for a picture button with 100 and 101.
//
// Both classes stand on the buttons (UIButton, UIBitmapButton), which are not linked
// in here yet; what follows is their messages and the caption sizing they use.
#pragma once

#include <string>

#include "ui/window.h"

enum : int {
    UM_TEXTBUTTON_CLICK = 98,
    UM_TEXTBUTTON_RCLICK = 99,
    UM_BITMAPBUTTON2_CLICK = 100,
    UM_BITMAPBUTTON2_RCLICK = 101,
};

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
