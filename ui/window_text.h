// The in-band text markup and the line splitters beside UIWindow's text operations.
// Texts are bytes in the current code page; characters are stepped whole.
//   colour code  "^RRGGBB"                 (value RR + GG * 256 + BB * 65536)
//   item link    "^nItemID^" and digits    (at most eleven digit characters)
//   charset tag  "|" and two hex digits    (only while charset tags are on)
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class UIWindow;

inline constexpr char kItemLinkMarker[] = "^nItemID^";
inline constexpr int kItemLinkMarkerLength = 9;
inline constexpr int kItemLinkMaxDigits = 11;
inline constexpr int kColorCodeLength = 7;

// p is at "^" and six hexadecimal digits follow before end.
bool IsColorCode(const char* p, const char* end);
// The marker and one to eleven hexadecimal-digit characters before end: skip = 9 +
// their count, itemId = the decimal value of their leading 0-9 run (0 when that does
// not fit an int).
bool ParseItemLink(const char* p, const char* end, int& skip, int& itemId);

// The characters of a text in reverse order.
std::string ReverseText(const char* text);

// By byte count, breaking after runs of spaces.
void WrapTextByLength(const char* text, std::vector<std::string>& lines, int n);
// The same, stepping over colour codes and item links without counting them; an
// item link ends the line before it and adds the item's name as a line of its own.
void WrapTextByLengthWithLinks(const char* text, std::vector<std::string>& lines, int n, bool breakAtCR);

// While one lives, the width wraps of its window measure each character once for all
// of them, not once a text: for a caller that wraps many texts in a row in one font
// (a chat box wrapping its entries again). The outermost of nested ones counts.
class UIWrapWidthsScope {
public:
    explicit UIWrapWidthsScope(UIWindow& window);
    ~UIWrapWidthsScope();
    UIWrapWidthsScope(const UIWrapWidthsScope&) = delete;
    UIWrapWidthsScope& operator=(const UIWrapWidthsScope&) = delete;

private:
    bool m_owns = false;
};
