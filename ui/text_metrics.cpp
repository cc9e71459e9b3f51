/*
 * Puts two interchangeable writers behind one interface: one forwards to the font layer, the other
 * records draws and works out sizes from a fixed byte width. Bind creates the writer, and the
 * caller sets font and colour on it before drawing or measuring. Both cut the text with the same
 * Bytes helper, so null or empty text reaches neither the font layer nor the record.
 */
#include "ui/text_metrics.h"

#include <cstring>

#include "render/text_writer.h"

namespace {

int Bytes(const char* text, int len) {
    if (!text || len <= 0) return 0;
    // The search stops at len, so text needs no NUL within it: "abc", NUL, "def" with len 7 gives
    // 3, and "abcdef" with len 4 gives 4.
    const void* nul = std::memchr(text, 0, static_cast<size_t>(len));
    return nul ? static_cast<int>(static_cast<const char*>(nul) - text) : len;
}

class FontWriter : public UITextWriter {
public:
    explicit FontWriter(CDC* surface) : m_writer(surface) {}
    void SetFont(int fontType, int height, int weight) override { m_writer.SetFont(fontType, height, weight != 0); }
    void SetTextColor(uint32_t colour) override { m_writer.SetTextColor(colour); }
    void TextOut(int x, int y, const char* text, int len) override {
        if (const int n = Bytes(text, len)) m_writer.TextOut(x, y, text, n);
    }
    DCSize GetTextExtent(const char* text, int len) override {
        DCSize size;
        if (const int n = Bytes(text, len)) m_writer.GetTextExtent(text, n, &size);
        return size;
    }
    void TextOutCharset(int x, int y, const char* text, int len, int charset) override {
        if (const int n = Bytes(text, len)) m_writer.TextOutCharset(x, y, text, n, charset);
    }
    DCSize GetTextExtentCharset(const char* text, int len, int charset) override {
        DCSize size;
        if (const int n = Bytes(text, len)) m_writer.GetTextExtentCharset(text, n, &size, charset);
        return size;
    }

private:
    CDCTextWriter m_writer;
};

class FixedWriter : public UITextWriter {
public:
    FixedWriter(FixedTextMetrics& metrics, CDC* surface) : m_metrics(metrics), m_surface(surface) {}
    void SetFont(int fontType, int height, int weight) override {
        m_fontType = fontType;
        m_height = height;
        m_weight = weight;
    }
    void SetTextColor(uint32_t colour) override { m_colour = colour; }
    // Shares the charset path, so a draw is recorded in one place.
    void TextOut(int x, int y, const char* text, int len) override { TextOutCharset(x, y, text, len, -1); }
    void TextOutCharset(int x, int y, const char* text, int len, int charset) override {
        const int n = Bytes(text, len);
        // Without a surface nothing is recorded, though measuring still works.
        if (!n || !m_surface) return;
        // The text is copied, so the record outlives the caller's buffer. The surface is kept as a
        // bare pointer and may be gone when the record is read.
        m_metrics.draws.push_back({m_surface, x, y, std::string(text, static_cast<size_t>(n)), m_colour, m_fontType,
                                   m_height, m_weight, charset});
    }
    DCSize GetTextExtent(const char* text, int len) override {
        const int n = Bytes(text, len);
        // With the default glyph width of 6, five bytes at font height 12 measure 30 by 12.
        return n ? DCSize{m_metrics.Width(text, n), m_height} : DCSize{};
    }

private:
    // A reference, so the metrics object must outlive the writers it hands out.
    FixedTextMetrics& m_metrics;
    CDC* m_surface;
    int m_fontType = 0, m_height = 0, m_weight = 0;
    uint32_t m_colour = 0;
};

FontTextMetrics g_fontTextMetrics;
UITextMetrics* g_textMetrics = nullptr;

}  // namespace

std::unique_ptr<UITextWriter> FontTextMetrics::Bind(CDC* surface) {
    // Texts of a window without a picture are measured on a scratch one.
    static CDCBitmap scratch(1, 1);
    return std::make_unique<FontWriter>(surface ? surface : &scratch);
}

int FixedTextMetrics::Width(const char* text, int len) const { return Bytes(text, len) * m_glyphWidth; }

std::unique_ptr<UITextWriter> FixedTextMetrics::Bind(CDC* surface) {
    ++binds;
    return std::make_unique<FixedWriter>(*this, surface);
}

// The pointer is stored without taking ownership: the object must stay alive until it is replaced
// or null is set.
void SetUITextMetrics(UITextMetrics* metrics) { g_textMetrics = metrics; }

UITextMetrics& GetUITextMetrics() { return g_textMetrics ? *g_textMetrics : g_fontTextMetrics; }
