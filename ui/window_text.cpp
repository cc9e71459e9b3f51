/*
 * Steps through text by whole characters of the service's language or code page and builds
 * drawing, measuring, cutting and line splitting on top of that. Most drawing and measuring calls
 * turn the byte count into a length with TextLen, bind a writer to the window's picture, set the
 * font and then measure or paint. Colour codes are recognised by IsColorCode, and ColorRuns draws
 * the stretches between them. Two cores split lines: WrapByLength counts bytes and WrapByWidth
 * counts pixels, and the public functions only choose their options. State kept between calls is
 * the character widths held while a UIWrapWidthsScope lives and the two buffers behind ShortenText
 * and CutTextByLength.
 */
#include "ui/window_text.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <optional>
#include <unordered_map>

#include "app/client_info.h"
#include "app/language.h"
#include "platform/text/code_page.h"
#include "render/text_writer.h"
#include "ui/text_metrics.h"
#include "ui/ui_seams.h"
#include "ui/window.h"

namespace {

// Its pixel width stands for the width of any colour code when codes are taken out of a measured
// text.
constexpr char kBlackCode[] = "^000000";
constexpr int kTagLength = 3;

// The terminator also gives -1, so a scan over digits stops at the end of a string by itself.
int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

// The bytes a call works on: len, or up to the terminator for 0.
int TextLen(const char* text, int len) {
    // A positive len is taken as it is, without looking for a terminator, so the caller must have
    // that many bytes.
    if (!text) return 0;
    return len > 0 ? len : static_cast<int>(std::strlen(text));
}

// One whole character on, never past end and always at least one byte.
const char* NextChar(const char* p, const char* end) {
    if (p >= end) return end;
    // The language's own stepping comes first; the code page is asked only when there is none, or
    // it gives null, for a byte of 0x80 or above.
    const char* next = g_language ? g_language->CharNext(p) : nullptr;
    if (!next && static_cast<uint8_t>(*p) < 0x80) next = p + 1;  // never a lead byte
    if (!next) {
        const size_t n = tol::text::CharLength(std::string_view(p, static_cast<size_t>(end - p)), 0,
                                               tol::text::ResolveCodePage(g_codePage));
        next = p + std::max<size_t>(n, 1);
    }
    // Every loop here relies on this step moving forward; a stepper that stayed in place would
    // make them endless.
    if (next <= p) next = p + 1;
    // A lead byte whose second byte lies beyond end would otherwise carry the pointer past the
    // range.
    return std::min(next, end);
}

// The code page's own stepping, as FindColorCode walks.
const char* NextCodePageChar(const char* p, const char* end) {
    // Whole characters matter here because in some double-byte code pages the second byte can
    // equal '^', which must not be taken for the start of a colour code.
    if (p >= end) return end;
    if (static_cast<uint8_t>(*p) < 0x80) return p + 1;  // never a lead byte
    const size_t n = tol::text::CharLength(std::string_view(p, static_cast<size_t>(end - p)), 0,
                                           tol::text::ResolveCodePage(g_codePage));
    return std::min(p + std::max<size_t>(n, 1), end);
}

// Reads "^RRGGBB" into a value with red in the low byte: "^FF8000" gives 255 + 128 * 256 + 0 =
// 0x0080FF. The digits must have been checked before, since HexValue's -1 would spoil the sum.
uint32_t ColorCodeValue(const char* p) {
    const auto byte = [p](int i) { return static_cast<uint32_t>(HexValue(p[i]) * 16 + HexValue(p[i + 1])); };
    return byte(1) + byte(3) * 256 + byte(5) * 65536;
}

// The charset tag of a text, or null.
const char* CharsetTag(const char* text, int n) {
    // The result points into the text itself, so it lives as long as the text; an offset of n or
    // more means that no tag was found.
    if (!g_useCharsetTag || !text) return nullptr;
    const int tag = FindCharsetTag(text, n);
    return tag < n ? text + tag : nullptr;
}

std::unique_ptr<UITextWriter> Bind(CDC* surface) { return GetUITextMetrics().Bind(surface); }

int Width(UITextWriter& w, const char* text, int len) { return len > 0 ? w.GetTextExtent(text, len).cx : 0; }

// The widths of single characters in one font on one picture, each measured once by
// the first writer that asks: a wrap measures every character of its text alone, and
// the same ones again and again.
class CharWidths {
public:
    // -1 marks a width not measured yet, because 0 is a width a character can really have.
    CharWidths() { m_single.fill(-1); }
    int Of(UITextWriter& w, const char* p, int len) {
        if (len == 1) {
            // The cast keeps bytes of 0x80 and above from becoming negative indexes where char is
            // signed.
            int& known = m_single[static_cast<uint8_t>(*p)];
            if (known < 0) known = Width(w, p, 1);
            return known;
        }
        // Characters of three bytes or more are measured on every call; just one-byte and two-byte
        // ones are remembered.
        if (len != 2) return Width(w, p, len);
        const uint32_t key = static_cast<uint32_t>(static_cast<uint8_t>(p[0])) << 8 | static_cast<uint8_t>(p[1]);
        // One lookup both finds a known pair and makes room for a new one; the 0 put in is
        // replaced at once by the measured width.
        const auto [at, added] = m_double.try_emplace(key, 0);
        if (added) at->second = Width(w, p, 2);
        return at->second;
    }

private:
    std::array<int, 256> m_single;
    std::unordered_map<uint32_t, int> m_double;
};

// The core of both byte-count splitters.
void WrapByLength(const char* text, std::vector<std::string>& lines, int n, bool links, bool breakAtCR) {
    // The limit n is in bytes, and lines are appended to whatever the vector already holds.
    if (!text) return;
    const int total = static_cast<int>(std::strlen(text));
    const char* end = text + total;
    const char* tag = CharsetTag(text, total);
    bool first = true;
    // The first line goes out as it stands; later ones get a copy of the text's charset tag, since
    // each line is drawn on its own and would otherwise lose it.
    auto storeLine = [&](std::string line) {
        if (tag && !first) {
            // With links the tag goes after a leading colour code.
            const size_t at = links && IsColorCode(line.data(), line.data() + line.size()) ? kColorCodeLength : 0;
            line.insert(at, tag, kTagLength);
        }
        lines.push_back(std::move(line));
        first = false;
    };
    auto store = [&](const char* from, const char* to) { storeLine(std::string(from, to)); };

    // start is the first byte not stored yet and brk the place just after the last run of spaces,
    // or null. counted holds the bytes since start, without colour codes when links are on, and
    // countedAtBrk its value at brk.
    const char* start = text;
    const char* brk = nullptr;
    int counted = 0, countedAtBrk = 0;
    const char* p = text;
    while (p < end) {
        if (links) {
            // The text before the break is stored even when empty, so two breaks in a row give an
            // empty line; line feeds after the CR are swallowed.
            if (breakAtCR && *p == '\r') {
                store(start, p);
                ++p;
                while (p < end && *p == '\n') ++p;
                start = p;
                brk = nullptr;
                counted = 0;
                continue;
            }
            int skip = 0, itemId = 0;
            // A link ends the current line, and the item's name becomes a line of its own. An id
            // of 0 adds no name, but the link is still stepped over.
            if (ParseItemLink(p, end, skip, itemId)) {
                store(start, p);
                if (itemId != 0) {
                    storeLine(CallSeamOr(GetUISessionSeam().identifiedItemName, std::string(" "), itemId));
                }
                p += skip;
                start = p;
                brk = nullptr;
                counted = 0;
                continue;
            }
        }
        // With links on, a colour code takes no room in the line; in the plain splitter its seven
        // bytes count like other text.
        if (links && IsColorCode(p, end)) {
            p += kColorCodeLength;
        } else {
            const char* next = NextChar(p, end);
            counted += static_cast<int>(next - p);
            p = next;
        }
        // Spaces stay at the end of the line they follow, so the next line begins with the word,
        // even if they push the count beyond n.
        if (p < end && *p == ' ') {
            while (p < end && *p == ' ') {
                ++p;
                ++counted;
            }
            brk = p;
            countedAtBrk = counted;
        }
        // The test follows the step, so a line may pass n by part of a character or by spaces.
        // With n = 5, "ab cdef" reaches 5 after "d", is cut at the break after "ab ", and goes on
        // with "cd" already counted as 2.
        if (counted >= n) {
            if (brk && brk > start) {
                store(start, brk);
                start = brk;
                counted -= countedAtBrk;
            } else {
                // No space since start: the cut falls at p, which lies between two characters.
                store(start, p);
                start = p;
                counted = 0;
            }
            // The old break now lies at or before start and must not be used for the next line.
            brk = nullptr;
        }
    }
    if (start < end) store(start, end);
}

// The widths a UIWrapWidthsScope keeps for the wraps of its window and picture.
struct WrapWidths {
    // Compared with the wrapping window to decide whether the kept widths apply to it.
    UIWindow* window = nullptr;
    CDC* surface = nullptr;
    CharWidths widths;
};
// Empty while no scope lives; then each wrap measures with widths of its own.
std::optional<WrapWidths> g_wrapWidths;

// The core of both pixel-width splitters.
void WrapByWidth(UIWindow& window, const char* text, std::vector<std::string>& lines, std::vector<bool>* hardBreaks,
                 int width) {
    // A null hardBreaks selects the mode that understands colour codes and drops line breaks;
    // otherwise the breaks stay in the lines and each line gets a flag telling whether a CR ended
    // it.
    if (!text) return;
    const int total = static_cast<int>(std::strlen(text));
    auto writer = Bind(window.GetDC());
    // The font is fixed, which is why widths kept for a window and its picture need no font in
    // their key. The lines fit only text drawn in this font.
    writer->SetFont(0, 12, 0);
    // Text that measures as nothing adds no line at all.
    if (Width(*writer, text, total) < 1) return;
    // A line always takes one character, so a width below one glyph still ends.
    width = std::max(width, 1);
    const bool colorCodes = hardBreaks == nullptr;
    const int blackCode = colorCodes ? Width(*writer, kBlackCode, kColorCodeLength) : 0;
    const char* end = text + total;
    const char* start = text;
    const char* p = text;
    int sum = 0;
    std::optional<CharWidths> own;
    const bool kept = g_wrapWidths && g_wrapWidths->window == &window && g_wrapWidths->surface == window.GetDC();
    // The local table is built only when the scope's widths do not apply; own is declared outside
    // the loop so that the reference stays valid throughout.
    CharWidths& widths = kept ? g_wrapWidths->widths : own.emplace();
    while (p < end) {
        if (*p == '\r') {
            // The break is taken as two bytes, CR and LF; the limit keeps a CR that is the last
            // byte from leading past the end.
            const char* next = std::min(p + 2, end);
            if (hardBreaks) {
                // The line keeps its break bytes, so the stored lines joined together give the
                // text back byte for byte.
                lines.emplace_back(start, next);
                hardBreaks->push_back(true);
            } else {
                // A blank line is stored as one space rather than as an empty string.
                lines.emplace_back(p > start ? std::string(start, p) : std::string(" "));
            }
            start = p = next;
            sum = 0;
            continue;
        }
        const char* next = NextChar(p, end);
        int add = widths.Of(*writer, p, static_cast<int>(next - p));
        // The whole code's width comes off at its '^', and its digits then add theirs one by one.
        // With 6 pixels for each character, 6 - 42 = -36, and six digits bring the sum back by 36
        // to 0.
        if (colorCodes && IsColorCode(p, end)) add -= blackCode;
        // The character that does not fit is not consumed: it is looked at again as the first of
        // the next line, where p equals start lets it in whatever its width. With width 20 and
        // 8-pixel characters, 8 and 16 fit and 24 breaks, so two go on a line.
        if (sum + add > width && p > start) {
            lines.emplace_back(start, p);
            if (hardBreaks) hardBreaks->push_back(false);
            start = p;
            sum = 0;
            continue;
        }
        sum += add;
        p = next;
    }
    if (start < end) {
        lines.emplace_back(start, end);
        if (hardBreaks) hardBreaks->push_back(false);
    }
}

// ShortenText and CutTextByLength return pointers into these, so a result holds only until the
// next call of the same function, in any window. A caller that needs it longer must copy it.
std::string g_shortenBuffer;
std::string g_cutBuffer;

}  // namespace

// ---- Markup ----

bool IsColorCode(const char* p, const char* end) {
    // The length is checked before any digit is read, so nothing at or beyond end is touched.
    if (!p || end - p < kColorCodeLength || *p != '^') return false;
    for (int i = 1; i < kColorCodeLength; ++i)
        if (HexValue(p[i]) < 0) return false;
    return true;
}

// Answers end when there is no code, and also for a null p, so callers compare the result with end
// and not with null.
const char* UIWindow::FindColorCode(const char* p, const char* end) {
    while (p && p < end) {
        if (IsColorCode(p, end)) return p;
        p = NextCodePageChar(p, end);
    }
    return end;
}

const char* UIWindow::ParseColorCode(const char* p, uint32_t& colour) {
    // The digits stop at a terminator, so seven bytes are never read past one.
    if (!p || *p != '^') return p;
    for (int i = 1; i < kColorCodeLength; ++i)
        if (HexValue(p[i]) < 0) return p;
    // colour is written only for a complete code; otherwise the caller keeps its colour and gets p
    // back unmoved.
    colour = ColorCodeValue(p);
    return p + kColorCodeLength;
}

bool ParseItemLink(const char* p, const char* end, int& skip, int& itemId) {
    // Needs the marker and at least one digit; skip and itemId are written only when the answer is
    // true.
    if (!p || end - p < kItemLinkMarkerLength + 1) return false;
    if (std::memcmp(p, kItemLinkMarker, kItemLinkMarkerLength) != 0) return false;
    const char* digits = p + kItemLinkMarkerLength;
    int count = 0;
    while (digits + count < end && HexValue(digits[count]) >= 0) ++count;
    if (count == 0 || count > kItemLinkMaxDigits) return false;
    int64_t value = 0;
    // The digit run is counted in hexadecimal but the id is read in decimal up to the first
    // letter: for "12AB" the link is four digits long and the id is 12.
    for (int i = 0; i < count && digits[i] >= '0' && digits[i] <= '9'; ++i) value = value * 10 + (digits[i] - '0');
    skip = kItemLinkMarkerLength + count;
    // A value no item id can have names no item: the link is still stepped over.
    itemId = value <= INT32_MAX ? static_cast<int>(value) : 0;
    return true;
}

std::string ReverseText(const char* text) {
    if (!text) return {};
    const char* end = text + std::strlen(text);
    std::string out;
    for (const char* p = text; p < end;) {
        const char* next = NextChar(p, end);
        // Each character goes in front with its bytes in their own order, so multi-byte characters
        // survive the reversal.
        out.insert(0, p, static_cast<size_t>(next - p));
        p = next;
    }
    return out;
}

// ---- Drawing ----

void UIWindow::TextOut(int x, int y, const char* text, int len, int fontType, int height, uint32_t colour) {
    const int n = TextLen(text, len);
    if (!m_dc || n == 0) return;
    auto w = Bind(m_dc);
    w->SetFont(fontType, height, 0);
    w->SetTextColor(colour);
    w->TextOut(x, y, text, n);
}

void UIWindow::TextOutRight(int x, int y, const char* text, int len, int fontType, int height, uint32_t colour) {
    if (!m_dc || !text) return;
    auto w = Bind(m_dc);
    w->SetFont(fontType, height, 0);
    const int width = Width(*w, text, static_cast<int>(std::strlen(text)));
    w->SetTextColor(colour);
    // x is the right edge when len is 0: a text 40 pixels wide at x 200 starts at 160.
    w->TextOut(x - width, y, text, TextLen(text, len));
}

void UIWindow::TextOutWithShadow(int x, int y, const char* text, int len, uint32_t colour, uint32_t shadowColour,
                                 int fontType, int height) {
    const int n = TextLen(text, len);
    if (!m_dc || n == 0) return;
    auto w = Bind(m_dc);
    w->SetFont(fontType, height, 0);
    w->SetTextColor(shadowColour);
    // The shadow goes first, so that the text painted after it covers the overlap.
    w->TextOut(x + 1, y + 1, text, n);
    w->SetTextColor(colour);
    w->TextOut(x, y, text, n);
}

namespace {

void OutlinedText(UITextWriter& w, int x, int y, const char* text, int n, uint32_t colour, uint32_t outline) {
    // Four copies, each one pixel off to a side, form the outline; the text itself must come last
    // to lie on top.
    w.SetTextColor(outline);
    w.TextOut(x - 1, y, text, n);
    w.TextOut(x + 1, y, text, n);
    w.TextOut(x, y - 1, text, n);
    w.TextOut(x, y + 1, text, n);
    w.SetTextColor(colour);
    w.TextOut(x, y, text, n);
}

}  // namespace

void UIWindow::TextOutWithOutline(int x, int y, const char* text, int len, uint32_t colour, uint32_t outlineColour,
                                  int fontType, int height, int weight) {
    const int n = TextLen(text, len);
    if (!m_dc || n == 0) return;
    auto w = Bind(m_dc);
    w->SetFont(fontType, height, weight);
    OutlinedText(*w, x, y, text, n, colour, outlineColour);
}

void UIWindow::TextOutBold(int x, int y, const char* text, uint32_t colour1, uint32_t colour2, int len, int fontType,
                           int height) {
    const int n = TextLen(text, len);
    if (!m_dc || n == 0) return;
    auto w = Bind(m_dc);
    w->SetFont(fontType, height, 0);
    w->SetTextColor(colour1);
    w->TextOut(x, y, text, n);
    w->SetTextColor(colour2);
    // The second copy lies one pixel to the left and over the first, which thickens the strokes
    // and leaves colour1 showing at their right edges.
    w->TextOut(x - 1, y, text, n);
}

namespace {

// Coloured runs between the colour codes; draw paints one run at x in a colour.
template <typename Draw>
void ColorRuns(UITextWriter& w, int x, const char* text, int n, uint32_t& colour, Draw draw) {
    // colour is the caller's own variable: text before the first code uses the colour passed in,
    // and the last code's colour is still there afterwards, so a following line can carry on with
    // it.
    const char* tag = CharsetTag(text, n);
    const char* end = text + n;
    const char* p = text;
    std::string run;
    while (p < end) {
        if (IsColorCode(p, end)) {
            colour = ColorCodeValue(p);
            p += kColorCodeLength;
        }
        // When another code follows directly, this returns p itself; the empty run is skipped and
        // the next turn reads that code, so the last of several adjacent codes wins.
        const char* next = UIWindow::FindColorCode(p, end);
        if (next > p) {
            // Every run is drawn in the tag's code page.
            run.assign(tag ? tag : "", tag ? kTagLength : 0);
            run.append(p, next);
            draw(x, run, colour);
            // Measured from the source text, without the tag put in front of the run, so the tag
            // does not shift what follows.
            x += Width(w, p, static_cast<int>(next - p));
        }
        p = next;
    }
}

}  // namespace

// For "ab^FF0000cd", "ab" is drawn in the colour given and "cd" in 0x0000FF, right behind it; the
// caller's colour is then 0x0000FF.
void UIWindow::TextOutWithColorCode(int x, int y, const char* text, int len, uint32_t& colour, int fontType,
                                    int height) {
    const int n = TextLen(text, len);
    if (!m_dc || n == 0) return;
    auto w = Bind(m_dc);
    w->SetFont(fontType, height, 0);
    ColorRuns(*w, x, text, n, colour, [&](int rx, const std::string& run, uint32_t c) {
        w->SetTextColor(c);
        w->TextOut(rx, y, run.data(), static_cast<int>(run.size()));
    });
}

void UIWindow::TextOutWithColorCodeOutline(int x, int y, const char* text, int len, uint32_t& colour,
                                           uint32_t outlineColour, int fontType, int height, int weight) {
    const int n = TextLen(text, len);
    if (!m_dc || n == 0) return;
    auto w = Bind(m_dc);
    w->SetFont(fontType, height, weight);
    ColorRuns(*w, x, text, n, colour, [&](int rx, const std::string& run, uint32_t c) {
        OutlinedText(*w, rx, y, run.data(), static_cast<int>(run.size()), c, outlineColour);
    });
}

void UIWindow::TextOutVertical(int x, int y, const char* text, int len, int fontType, int height, uint32_t colour) {
    const int n = TextLen(text, len);
    if (!m_dc || n == 0) return;
    auto w = Bind(m_dc);
    w->SetFont(fontType, height, 0);
    const char* end = text + n;
    // Two passes are needed: the widest character must be known before the first one can be
    // centred.
    int widest = 0;
    for (const char* p = text; p < end;) {
        const char* next = NextChar(p, end);
        widest = std::max(widest, Width(*w, p, static_cast<int>(next - p)));
        p = next;
    }
    const char* tag = CharsetTag(text, n);
    w->SetTextColor(colour);
    // Starts behind the charset tag, whose bytes would otherwise be stacked as characters.
    for (const char* p = tag ? tag + kTagLength : text; p < end;) {
        const char* next = NextChar(p, end);
        const DCSize size = w->GetTextExtent(p, static_cast<int>(next - p));
        // Centres each character in the column: one 6 pixels wide in a column of 12 moves 3 to the
        // right.
        w->TextOut(x + (widest - size.cx) / 2, y, p, static_cast<int>(next - p));
        y += size.cy;
        p = next;
    }
}

void UIWindow::TextOutVerticalWithOutline(int x, int y, const char* text, int len, uint32_t colour,
                                          uint32_t outlineColour, int fontType, int height, int weight) {
    const int n = TextLen(text, len);
    if (!m_dc || n == 0) return;
    auto w = Bind(m_dc);
    w->SetFont(fontType, height, weight);
    // Unlike TextOutVertical, this does not step through characters: the whole text goes out at
    // once, moved right by its measured height.
    const int shift = w->GetTextExtent(text, n).cy;
    OutlinedText(*w, x + shift, y, text, n, colour, outlineColour);
}

void UIWindow::DrawPriceText(int amount, const char* text, int x, int y) {
    struct Band {
        int from;
        bool bold;
        uint32_t colour1, colour2;
    };
    // Must stay in falling order, because the first band whose lower limit the amount reaches is
    // taken: 2500000 passes the first two and stops at 1000000.
    static constexpr Band kBands[] = {
        {100000000, true, 0x64C8C8, 0},  {10000000, false, 0xFF, 0},     {1000000, true, 0xFF00, 0},
        {100000, false, 0xFF0000, 0},    {10000, false, 0xFF1EFF, 0},    {1000, true, 0xFFFF, 0xFF},
        {100, true, 0xFFFF00, 0xFF0000}, {10, true, 0xC800C8, 0xFF0000},
    };
    // Used for amounts below 10, negative ones included, which reach none of the bands.
    Band band{0, true, 0xFFFF00, 0};
    for (const Band& b : kBands) {
        if (amount >= b.from) {
            band = b;
            break;
        }
    }
    if (band.bold)
        TextOutBold(x, y, text, band.colour1, band.colour2, 0, 0, 12);
    else
        TextOut(x, y, text, 0, 0, 12, band.colour1);
}

// ---- Measuring and cutting ----

namespace {

DCSize Extent(CDC* dc, const char* text, int len, int fontType, int height, int weight) {
    const int n = TextLen(text, len);
    // An empty or null text has the size 0 by 0, and no writer is bound for it.
    if (n == 0) return {};
    auto w = Bind(dc);
    w->SetFont(fontType, height, weight);
    return w->GetTextExtent(text, n);
}

}  // namespace

int UIWindow::GetTextWidth(const char* text, int len, int fontType, int height, int weight) {
    return Extent(m_dc, text, len, fontType, height, weight).cx;
}

int UIWindow::GetTextHeight(const char* text, int len, int fontType, int height, int weight) {
    return Extent(m_dc, text, len, fontType, height, weight).cy;
}

int UIWindow::GetStackedTextHeight(const char* text, int len, int fontType, int height, int weight) {
    const int n = TextLen(text, len);
    if (n == 0) return 0;
    auto w = Bind(m_dc);
    w->SetFont(fontType, height, weight);
    const char* end = text + n;
    const char* tag = CharsetTag(text, n);
    int sum = 0;
    // Adds the same character heights, from the same starting point, by which TextOutVertical
    // moves down, so the sum is the height of that column for the same font and weight.
    for (const char* p = tag ? tag + kTagLength : text; p < end;) {
        const char* next = NextChar(p, end);
        sum += w->GetTextExtent(p, static_cast<int>(next - p)).cy;
        p = next;
    }
    return sum;
}

int UIWindow::GetColorTextWidth(const char* text, int len, int fontType, int height, int weight) {
    const int n = TextLen(text, len);
    if (n == 0) return 0;
    auto w = Bind(m_dc);
    w->SetFont(fontType, height, weight);
    // This width still includes the colour codes, and it must be taken before the font is changed
    // below.
    int width = w->GetTextExtent(text, n).cx;
    const char* end = text + n;
    const char* code = FindColorCode(text, end);
    // Only the first code decides: if its colour is not black, the width of two codes, in the
    // fixed font and not the caller's, comes off and 6 is added. A measured 140 with a code width
    // of 42 gives 140 - 84 + 6 = 62.
    if (code != end && ColorCodeValue(code) != 0) {
        w->SetFont(0, 12, 0);
        width = width - 2 * Width(*w, kBlackCode, kColorCodeLength) + 6;
    }
    return width;
}

const char* UIWindow::ShortenText(const char* text, int width, int fontType, int height, int weight) {
    if (!text) return nullptr;
    const int n = static_cast<int>(std::strlen(text));
    auto w = Bind(m_dc);
    w->SetFont(fontType, height, weight);
    // Text that fits is returned as the caller's own pointer, not as a copy.
    if (Width(*w, text, n) <= width) return text;
    // Room for the dots is set aside first: with width 50 and dots of 6, 44 remain, so five
    // 8-pixel characters are kept before the dots.
    const int limit = width - Width(*w, "...", 3);
    const char* end = text + n;
    const char* p = text;
    int sum = 0;
    // A table of its own, since this font may differ from the one the kept wrap widths were
    // measured in.
    CharWidths widths;
    while (p < end) {
        const char* next = NextChar(p, end);
        const int add = widths.Of(*w, p, static_cast<int>(next - p));
        if (sum + add > limit) break;
        sum += add;
        p = next;
    }
    // If not even the first character fits beside the dots, the whole text comes back uncut.
    if (p == text) return text;
    g_shortenBuffer.assign(text, p);
    g_shortenBuffer += "...";
    return g_shortenBuffer.c_str();
}

const char* UIWindow::CutTextByLength(const char* text, int n) {
    if (!text) return nullptr;
    const int total = static_cast<int>(std::strlen(text));
    if (total <= n) return text;
    const char* end = text + total;
    const char* p = text;
    while (p < end) {
        const char* next = NextChar(p, end);
        // n counts bytes, but a character is never split: with n = 5, a text of two-byte
        // characters is cut to 4 bytes.
        if (next - text > n) break;
        p = next;
    }
    // A first character longer than n leaves nothing to keep, so the full text is returned.
    if (p == text) return text;
    g_cutBuffer.assign(text, p);
    return g_cutBuffer.c_str();
}

// ---- Line splitting ----

void WrapTextByLength(const char* text, std::vector<std::string>& lines, int n) {
    // In this form colour codes, links and CRs are ordinary characters that count towards n.
    WrapByLength(text, lines, n, false, false);
}

void WrapTextByLengthWithLinks(const char* text, std::vector<std::string>& lines, int n, bool breakAtCR) {
    WrapByLength(text, lines, n, true, breakAtCR);
}

UIWrapWidthsScope::UIWrapWidthsScope(UIWindow& window) {
    // An outer scope keeps its widths while inner ones live. An inner scope for another window
    // therefore has no effect, and that window's wraps measure for themselves.
    if (g_wrapWidths) return;
    m_owns = true;
    // The picture is noted now; if the window draws on another one later, WrapByWidth sees the
    // difference and leaves these widths aside.
    g_wrapWidths.emplace(WrapWidths{&window, window.GetDC(), {}});
}

UIWrapWidthsScope::~UIWrapWidthsScope() {
    // Only the scope that made the widths drops them, so the end of an inner scope does not take
    // them from the outer one.
    if (m_owns) g_wrapWidths.reset();
}

void UIWindow::WrapTextByWidth(const char* text, std::vector<std::string>& lines, int width) {
    WrapByWidth(*this, text, lines, nullptr, width);
}

void UIWindow::WrapTextWithBreaks(const char* text, std::vector<std::string>& lines, std::vector<bool>& hardBreaks,
                                  int width) {
    // Lines and flags are appended in pairs, so the two vectors match index by index if they had
    // the same size before the call.
    WrapByWidth(*this, text, lines, &hardBreaks, width);
}
