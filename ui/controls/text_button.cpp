#include "ui/controls/text_button.h"

TextButtonLayout TextButtonCreateLayout(const std::string& text, int fontHeight, bool bold) {
    TextButtonLayout out;
    out.shown = text;
    out.width = fontHeight * static_cast<int>(text.size()) / 2 + 6 - (bold ? 0 : 4);
    out.height = fontHeight + 2;
    return out;
}

TextButtonLayout TextButtonFitToText(UIWindow& measurer, const std::string& caption, int fontType, int fontHeight,
                                     int bold) {
    TextButtonLayout out;
    out.shown = caption;
    out.width = measurer.GetTextWidth(caption.c_str(), 0, fontType, fontHeight, bold) + 2;
    out.height = fontHeight + 2;
    return out;
}

TextButtonLayout TextButtonFitWidth(UIWindow& measurer, const std::string& caption, int fontType, int fontHeight,
                                    int bold, int w, int h, const TextButtonLayout& current) {
    TextButtonLayout out =
        caption.empty() ? current : TextButtonFitToText(measurer, caption, fontType, fontHeight, bold);
    if (w < out.width) {
        out.shown = measurer.ShortenText(caption.c_str(), w, fontType, fontHeight, bold);
        out.width = w;
        out.height = h;
    }
    return out;
}
