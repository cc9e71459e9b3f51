// How window text is measured and drawn. The window text operations bind a writer to
// a window's picture for one call, choose the font, set the colour, draw or measure
// and let it go. The font layer's CDCTextWriter does it for the client; a stand-in
// with fixed glyph widths gives layout tests exact widths and a record of what was
// drawn where.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "render/dc.h"

// One binding of a writer to a picture.
class UITextWriter {
public:
    virtual ~UITextWriter() = default;
    // weight 0 is normal; anything else bold.
    virtual void SetFont(int fontType, int height, int weight) = 0;
    // As the system writes colours: red in the low byte.
    virtual void SetTextColor(uint32_t colour) = 0;
    // len bytes (a NUL ends the text earlier).
    virtual void TextOut(int x, int y, const char* text, int len) = 0;
    virtual DCSize GetTextExtent(const char* text, int len) = 0;
    // A text of one language whatever the service's code page (charset: its Windows
    // charset number); a writer without charsets takes it as any other text.
    virtual void TextOutCharset(int x, int y, const char* text, int len, int /*charset*/) { TextOut(x, y, text, len); }
    virtual DCSize GetTextExtentCharset(const char* text, int len, int /*charset*/) { return GetTextExtent(text, len); }
};

class UITextMetrics {
public:
    virtual ~UITextMetrics() = default;
    // surface may be null: a window without a picture still measures its texts.
    virtual std::unique_ptr<UITextWriter> Bind(CDC* surface) = 0;
};

// Text through CDCTextWriter and the font cache.
class FontTextMetrics : public UITextMetrics {
public:
    std::unique_ptr<UITextWriter> Bind(CDC* surface) override;
};

// Every byte is glyphWidth pixels wide (a double-byte character twice that), every
// text as high as its font height. Draws are recorded, not painted.
class FixedTextMetrics : public UITextMetrics {
public:
    struct Draw {
        CDC* surface;
        int x, y;
        std::string text;
        uint32_t colour;
        int fontType, height, weight;
        int charset = -1;  // -1: the service's own
    };

    explicit FixedTextMetrics(int glyphWidth = 6) : m_glyphWidth(glyphWidth) {}
    std::unique_ptr<UITextWriter> Bind(CDC* surface) override;

    int GlyphWidth() const { return m_glyphWidth; }
    int Width(const char* text, int len) const;

    std::vector<Draw> draws;
    int binds = 0;

private:
    int m_glyphWidth;
};

// The metrics the window text operations use; null puts back the font layer.
void SetUITextMetrics(UITextMetrics* metrics);
UITextMetrics& GetUITextMetrics();
