// Text output into a drawing context. A writer picks a font by font type, height and
// bold; text is code-page bytes, turned into characters with the code page of its
// charset just before drawing. With charset tags on, a "|" and two hex digits
// (written "|%02x") switch the charset in mid-text.
//
// Takes: g_languageType, g_serviceType, g_useCharsetTag and the language object
// (configuration); CLanguage::CharsetToCodePage.
#pragma once

#include <cstdint>
#include <string>

#include "render/dc.h"

class CDCTextWriter {
public:
    explicit CDCTextWriter(CDC* context);
    ~CDCTextWriter();
    CDCTextWriter(const CDCTextWriter&) = delete;
    CDCTextWriter& operator=(const CDCTextWriter&) = delete;

    void SetFont(int type, int height, bool bold);
    // colour as the system writes colours (0x00BBGGRR).
    void SetTextColor(uint32_t colour);

    // text holds length bytes or ends earlier at a NUL; a negative length means up to
    // the NUL.
    void TextOut(int x, int y, const char* text, int length);
    void TextOutSegment(int x, int y, const char* text, int length);
    void TextOutCharset(int x, int y, const char* text, int length, int charset);
    void GetTextExtent(const char* text, int length, DCSize* size);
    void GetTextExtentCharset(const char* text, int length, DCSize* size, int charset);

    CTextDC* GetDC() const { return m_hdc; }
    int GetFontType() const { return m_fontType; }
    int GetHeight() const { return m_height; }
    int GetCharset() const { return m_charset; }
    bool IsBold() const { return m_bold != 0; }

private:
    friend class CDC;

    // The characters of the text in the charset's code page, with the charset's font
    // selected into the DC.
    std::u32string SelectCharset(const char* text, int length, int charset);

    CTextDC* m_hdc = nullptr;
    FontHandle m_oldFont = nullptr;
    CDC* m_dc = nullptr;
    int32_t m_fontType = 0;
    int32_t m_height = 0;
    int32_t m_charset = 0;
    uint8_t m_bold = 0;
};

// Index of the first charset tag in the text (at most length bytes, up to a NUL), or
// length when there is none or tags are off.
int FindCharsetTag(const char* text, int length);
