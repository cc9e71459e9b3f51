/*
 * Draws and measures code-page text run by run: a run's charset picks a cached font and the code
 * page that turns its bytes into UTF-32 for the DC. The constructor borrows the DC and the
 * destructor gives it back, so a writer should live no longer than its context. SetFont comes
 * before drawing, as it fixes the type, height, weight and the charset of untagged text. TextOut
 * cuts the text at charset tags and moves x on by the measured width of what it has drawn.
 */
#include "render/text_writer.h"

#include <cstring>
#include <string_view>

#include "app/client_info.h"
#include "app/language.h"
#include "platform/text/code_page.h"
#include "render/font_cache.h"

namespace {

constexpr uint32_t kTurkishLanguage = 0x1F;
constexpr int kTagLength = 3;

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

// The bytes the text really holds: length at most, up to a NUL; all of it for a
// negative length.
int TextLength(const char* text, int length) {
    if (!text) return 0;
    if (length < 0) return static_cast<int>(std::strlen(text));
    const void* nul = std::memchr(text, 0, static_cast<size_t>(length));
    return nul ? static_cast<int>(static_cast<const char*>(nul) - text) : length;
}

// Needs a tag that FindCharsetTag has accepted, since HexDigit gives -1 for other characters.
// "|81" gives 8 * 16 + 1 = 129.
int TagCharset(const char* tag) { return HexDigit(tag[1]) * 16 + HexDigit(tag[2]); }

}  // namespace

int FindCharsetTag(const char* text, int length) {
    if (!g_useCharsetTag || !text) return length;
    const int n = TextLength(text, length);
    // The bound leaves room for both digits, so a "|8" at the very end stays plain text.
    for (int i = 0; i + kTagLength <= n; ++i)
        if (text[i] == '|' && HexDigit(text[i + 1]) >= 0 && HexDigit(text[i + 2]) >= 0) return i;
    return length;
}

CDCTextWriter::CDCTextWriter(CDC* context) : m_dc(context) {
    // GetDC is given the writer itself and CDC is a friend, which is how m_hdc gets set. If it
    // stays null, the drawing calls do nothing and extents come out as a default DCSize.
    if (m_dc && m_dc->GetDC(*this) && m_hdc) m_oldFont = m_hdc->GetCurrentFont();
}

CDCTextWriter::~CDCTextWriter() {
    if (!m_hdc) return;
    // The old font has to go back while the DC is still held, so this comes before ReleaseDC.
    m_hdc->RestoreFont(m_oldFont);
    m_dc->ReleaseDC(m_hdc);
}

void CDCTextWriter::SetFont(int type, int height, bool bold) {
    // Type 0 asks for the font of the configured language and may raise the height; other types
    // keep the height given. Language 1 with the Russian service and height 12 ends as type 9,
    // height 15.
    if (type == 0) {
        switch (g_languageType) {
        case 1:
            if (g_serviceType == ServiceType::Indonesia)
                type = 8;
            else if (g_serviceType == ServiceType::Russia)
                type = 9;
            else
                type = g_language && static_cast<uint32_t>(g_language->GetUserLanguage()) == kTurkishLanguage ? 6 : 1;
            height += g_serviceType == ServiceType::Indonesia ? 2 : 3;
            break;
        case 2:
        case 3:
        case 4: type = g_languageType; break;
        case 5:
            type = 5;
            height += 3;
            break;
        case 6:
            type = 7;
            height += (g_serviceType == ServiceType::Brazil || g_serviceType == ServiceType::France) ? 1 : 3;
            break;
        case 7:
            type = 10;
            height += 3;
            break;
        case 11:
            type = 11;
            height += 3;
            break;
        default: type = 0; break;
        }
    }
    m_fontType = type;
    m_height = height;
    m_bold = bold ? 1 : 0;
    m_charset = GetFontTypeCharset(type);
    // Has to follow the line above, whose charset it replaces for embedded fonts under language 0.
    if (g_languageType == 0 && type >= kFirstEmbeddedFontType) m_charset = tol::font::CHARSET_HANGUL;
}

void CDCTextWriter::SetTextColor(uint32_t colour) {
    if (m_hdc) m_hdc->SetTextColor(colour);
}

// Changes the DC's font as a side effect and needs a non-null m_hdc, which both callers check.
// They call it as an argument, so the font is selected before the DC draws or measures.
std::u32string CDCTextWriter::SelectCharset(const char* text, int length, int charset) {
    const int n = TextLength(text, length);
    m_hdc->SelectFont(g_fontCache.GetFont(m_fontType, m_height, charset, m_bold != 0));
    return tol::text::ToUtf32(std::string_view(text ? text : "", static_cast<size_t>(n)),
                              CLanguage::CharsetToCodePage(charset));
}

void CDCTextWriter::TextOutCharset(int x, int y, const char* text, int length, int charset) {
    if (m_hdc) m_hdc->TextOut(x, y, SelectCharset(text, length, charset));
}

void CDCTextWriter::GetTextExtentCharset(const char* text, int length, DCSize* size, int charset) {
    if (!size) return;
    *size = m_hdc ? m_hdc->GetTextExtent(SelectCharset(text, length, charset)) : DCSize{};
}

// Reads one tag at most; a second would be drawn as text. For "ab|81cd", tag is 2: "ab" goes out
// in the default charset, then 7 - 2 - 3 = 2 bytes, "cd", in charset 129 after it.
void CDCTextWriter::TextOutSegment(int x, int y, const char* text, int length) {
    const int n = TextLength(text, length);
    const int tag = FindCharsetTag(text, n);
    if (tag >= n) {
        TextOutCharset(x, y, text, n, m_charset);
        return;
    }
    DCSize before;
    TextOutCharset(x, y, text, tag, m_charset);
    GetTextExtentCharset(text, tag, &before, m_charset);
    TextOutCharset(x + before.cx, y, text + tag + kTagLength, n - tag - kTagLength, TagCharset(text + tag));
}

// Splits the text as TextOutSegment does, so the two agree on width: widths add up, and the taller
// part gives the height.
void CDCTextWriter::GetTextExtent(const char* text, int length, DCSize* size) {
    if (!size) return;
    const int n = TextLength(text, length);
    const int tag = FindCharsetTag(text, n);
    if (tag >= n) {
        GetTextExtentCharset(text, n, size, m_charset);
        return;
    }
    DCSize before, after;
    GetTextExtentCharset(text, tag, &before, m_charset);
    GetTextExtentCharset(text + tag + kTagLength, n - tag - kTagLength, &after, TagCharset(text + tag));
    size->cx = before.cx + after.cx;
    size->cy = before.cy > after.cy ? before.cy : after.cy;
}

void CDCTextWriter::TextOut(int x, int y, const char* text, int length) {
    const int n = TextLength(text, length);
    if (!g_useCharsetTag) {
        TextOutSegment(x, y, text, n);
        return;
    }
    int tag = FindCharsetTag(text, n);
    DCSize size;
    // Text before the first tag. Without a tag, tag equals n, so the whole text is drawn here and
    // the loop is skipped.
    if (tag > 0) {
        TextOutCharset(x, y, text, tag, m_charset);
        GetTextExtentCharset(text, tag, &size, m_charset);
        x += size.cx;
    }
    while (tag < n) {
        const int rest = n - tag - kTagLength;
        // With no further tag the search returns rest, which makes next equal to n and ends the
        // loop. In "ab|81cd|00ef", tag 2 leaves rest 7, the search finds 2 and next is 2 + 3 + 2 =
        // 7.
        const int next = tag + kTagLength + FindCharsetTag(text + tag + kTagLength, rest);
        TextOutSegment(x, y, text + tag, next - tag);
        GetTextExtent(text + tag, next - tag, &size);
        x += size.cx;
        tag = next;
    }
}
