/*
 * Lays out and draws text balloons and name plates. Changing the text rebuilds m_strings, resizes
 * the window to fit and invalidates it; OnDraw later walks the same lines with matching steps. The
 * translucent kind also mirrors its rectangle into m_transBox, which others read through
 * GetTransBoxInfo. Name plates build their lines from a record, keep their size without the
 * emblem, and widen or heighten from that when an emblem is set. The free functions at the end
 * drive one translucent balloon through the window manager.
 */
#include "ui/controls/balloon_text.h"

#include <algorithm>
#include <string>
#include <utility>

#include "app/client_info.h"
#include "app/file/res_mgr.h"
#include "render/dc.h"
#include "resource/emblem_res.h"
#include "ui/window_mgr.h"
#include "ui/window_text.h"

namespace {

constexpr int kEmblemSize = CEmblemRes::kEmblemSize;
// 『 and 』 in code page 949: the home service's brackets of name plates.
constexpr char kOpenBracket[] = "\xA1\xBA";
constexpr char kCloseBracket[] = "\xA1\xBB";

}  // namespace

int BalloonFontType(int textKind) {
    // The first two are out of sequence: kind 1 gives font 21, kind 2 gives 20, and from 3 on the
    // fonts rise from 22 to 28.
    static constexpr int kFonts[9] = {21, 20, 22, 23, 24, 25, 26, 27, 28};
    return textKind >= 1 && textKind <= 9 ? kFonts[textKind - 1] : 0;
}

// ---- UIBalloonText

bool UIBalloonText::IsHitTestable() { return false; }

void UIBalloonText::OnProcess() { ++m_reserved; }

void UIBalloonText::SetText(const std::string& text, int maxBytes) {
    // An empty text leaves the old lines standing; it does not clear the balloon.
    if (text.empty()) return;
    m_strings.clear();
    WrapTextByLength(text.c_str(), m_strings, maxBytes);
    Relayout();
}

void UIBalloonText::AddLine(const std::string& text) {
    m_strings.push_back(text);
    Relayout();
}

void UIBalloonText::SetLine(const std::string& text, int index) {
    if (m_strings.empty() || text.empty()) return;
    const int last = static_cast<int>(m_strings.size()) - 1;
    if (index == -1) index = last;
    if (index < 0 || index > last) return;
    m_strings[static_cast<size_t>(index)] = text;
    // There is no Relayout here, so the balloon keeps its size until SetText, AddLine or
    // SetFontHeight runs.
    Invalidate();
}

void UIBalloonText::SetFontHeight(int height) {
    m_fontHeight = height;
    Relayout();
}

void UIBalloonText::Relayout() {
    const int widthFont = BalloonFontType(m_textKind);
    // Only kind 3 measures its height with its own font; the other kinds use font 0, though widths
    // follow the kind's font.
    const int heightFont = m_textKind == 3 ? 22 : 0;
    int width = 0;
    int height = 4;
    for (const std::string& line : m_strings) {
        width = std::max(width, GetTextWidth(line.c_str(), 0, widthFont, m_fontHeight, 0));
        height += GetTextHeight(line.c_str(), 0, heightFont, m_fontHeight, 0) + 4;
    }
    // Resize is virtual, so for a translucent balloon this also updates its box.
    Resize(width + 12, height);
    Invalidate();
}

void UIBalloonText::OnDraw() {
    ClearDC(0xFFFFFF);
    int y = 4;
    for (const std::string& line : m_strings) {
        TextOut(6, y, line.c_str(), 0, 0, m_fontHeight, m_fontColor);
        y += GetTextHeight(line.c_str(), 0, 0, m_fontHeight, 0) + 4;
    }
}

// ---- UITransBalloonText

void UITransBalloonText::OnCreate(int w, int h) {
    // The box starts as the window's rectangle; the Resize and Move overrides keep it in step
    // afterwards.
    m_transBox = TransBoxInfo{m_x, m_y, w, h, 0, kBoxColor, 0};
    // Creation resets the text kind, so an owner must set it after Create.
    m_textKind = 0;
}

void UITransBalloonText::Resize(int w, int h) {
    UIBalloonText::Resize(w, h);
    m_transBox.width = w;
    m_transBox.height = h;
}

void UITransBalloonText::Move(int x, int y) {
    UIBalloonText::Move(x, y);
    m_transBox.x = x;
    m_transBox.y = y;
}

bool UITransBalloonText::GetTransBoxInfo(TransBoxInfo* box) {
    // A null box only asks whether the window has one, and the answer is still true.
    if (box) *box = m_transBox;
    return true;
}

void UITransBalloonText::SetTextColored(const std::string& text, uint32_t colour) {
    // Both lists are cleared together because colours belong to lines by index.
    m_strings.clear();
    m_lineColors.clear();
    AddLine(text);
    m_lineColors.push_back(colour);
}

void UITransBalloonText::AddTextColored(const std::string& text, uint32_t colour) {
    AddLine(text);
    // The colour lands on the new line only if every earlier line also has one, so do not mix this
    // with plain AddLine.
    m_lineColors.push_back(colour);
}

void UITransBalloonText::OnDraw() {
    ClearDC(kColorKey);
    DrawRoundBoxOutline(0, 0, m_w, m_h, m_outlineColor);
    const int font = BalloonFontType(m_textKind);
    // Any text kind but 0 is drawn at height 12, whatever m_fontHeight says.
    const int height = m_textKind ? 12 : m_fontHeight;
    int y = 4;
    for (size_t i = 0; i < m_strings.size(); ++i) {
        const char* line = m_strings[i].c_str();
        // A missing colour and a colour of 0 both fall back to m_fontColor, so 0 cannot be chosen
        // for a single line.
        const uint32_t own = i < m_lineColors.size() ? m_lineColors[i] : 0;
        TextOutWithShadow(6, y, line, 0, own ? own : m_fontColor, m_bgColor, font, height);
        y += GetTextHeight(line, 0, 0, height, 0) + 4;
    }
}

// ---- UIColorTransBalloonText

void UIColorTransBalloonText::OnDraw() {
    ClearDC(kColorKey);
    if (m_strings.empty()) return;
    uint32_t colour = 0xFFFFFF;
    // Only the first line is drawn, at a fixed height of 12; this kind has no outline.
    TextOutWithColorCode(6, 4, m_strings.front().c_str(), 0, colour, 0, 12);
}

// ---- UINameBalloonText

int UINameBalloonText::NameWeight() const { return g_boldNameFont ? 1 : 0; }

// Measures with the height and weight that OnDraw uses, so the plate fits the drawn text.
int UINameBalloonText::NameWidth(const std::string& text) {
    return GetTextWidth(text.c_str(), 0, 0, g_nameFontHeight, NameWeight());
}

int UINameBalloonText::NameStackedHeight(const std::string& text) {
    return GetStackedTextHeight(text.c_str(), 0, 0, g_nameFontHeight, NameWeight());
}

void UINameBalloonText::SetEmblem(const char* name) {
    if (!name) return;
    m_emblemName = name;
    // Widening starts from m_plateWidth, not the current width, so repeated calls do not add up: a
    // plate of 88 becomes 113 each time. An empty name removes the emblem but leaves the size
    // alone.
    if (!m_emblemName.empty()) Resize(m_plateWidth + 25, std::max(m_h, kEmblemSize));
    Invalidate();
}

// Leaves one or two lines and never none, which lets callers use front() and back() freely.
void UINameBalloonText::BuildNameLines(const NameBalloonRecord& record, bool cutAtHash, bool plainBrackets) {
    m_strings.clear();
    std::string name = record.name;
    // Without a "#" find gives npos and substr keeps the whole name; "Guard#2" becomes "Guard".
    if (cutAtHash) name = name.substr(0, name.find('#'));
    // In this mode the fourth text stands above the name, and the second and third are not shown.
    if (g_showPartyName) {
        if (!record.fourth.empty()) m_strings.push_back(record.fourth);
        m_strings.push_back(name);
        return;
    }
    // Chooses the bracket style for both lines. With plain brackets, "A" and "B" give "A (B)", and
    // "C" and "D" give "C [D]".
    const bool home = g_serviceType == ServiceType::Korea && !plainBrackets;
    if (record.second.empty())
        m_strings.push_back(name);
    else if (home)
        m_strings.push_back(name + kOpenBracket + record.second + kCloseBracket);
    else
        m_strings.push_back(name + " (" + record.second + ")");
    // The fourth text needs the third; alone it is dropped here.
    if (record.third.empty()) return;
    if (home)
        m_strings.push_back(record.third + kOpenBracket + record.fourth + kCloseBracket);
    else
        m_strings.push_back(record.third + " [" + record.fourth + "]");
}

void UINameBalloonText::SetNameRecord(const NameBalloonRecord& record, bool cutAtHash) {
    BuildNameLines(record, cutAtHash, false);
    // A party plate without its fourth text starts from nothing, not from 32.
    const bool bare = g_showPartyName && record.fourth.empty();
    m_plateWidth = bare ? 0 : std::max(32, NameWidth(m_strings.front()) + 8);
    // With at most two lines, front and back cover them all.
    m_plateWidth = std::max(m_plateWidth, NameWidth(m_strings.back()) + 8);
    // This is the size without an emblem, so SetEmblem must come after a new record to make room
    // again. Two lines at font height 12 give 2 * 14 + 6 = 34.
    Resize(m_plateWidth, static_cast<int>(m_strings.size()) * (g_nameFontHeight + 2) + 6);
    Invalidate();
}

void UINameBalloonText::SetSingleName(const std::string& text) {
    // An unchanged name returns early, which also keeps the extra room made for an emblem.
    if (!m_strings.empty() && m_strings.front() == text) return;
    m_strings.assign(1, text);
    m_plateWidth = std::max(32, NameWidth(text) + 8);
    Resize(m_plateWidth, g_nameFontHeight + 8);
    Invalidate();
}

bool UINameBalloonText::DrawEmblem(int x, int y) {
    if (m_emblemName.empty() || !GetResMgr()->IsExist(m_emblemName.c_str())) return false;
    if (auto* emblem = dynamic_cast<CEmblemRes*>(GetResMgr()->Get(m_emblemName.c_str())))
        DrawBitmap(x, y, &emblem->GetBitmap(), true);
    // True once the file exists, even if it is no emblem resource, so the text is still shifted
    // aside.
    return true;
}

void UINameBalloonText::OnDraw() {
    ClearDC(kColorKey);
    // The emblem is centred in the height, and the text moves from 4 to 32 to clear it.
    const int x = DrawEmblem(4, (m_h - kEmblemSize) / 2) ? 32 : 4;
    int y = 4;
    for (const std::string& line : m_strings) {
        TextOutWithOutline(x, y, line.c_str(), 0, m_fontColor, m_bgColor, 0, g_nameFontHeight, NameWeight());
        y += g_nameFontHeight + 2;
    }
}

// ---- UIVerticalNameBalloonText

void UIVerticalNameBalloonText::SetEmblem(const char* name) {
    // Unlike the horizontal plate, an empty name is ignored too, so an emblem once set stays.
    if (!name || !*name) return;
    m_emblemName = name;
    // Adds to m_plateHeight for the same reason the horizontal plate adds to its width: repeated
    // calls must not pile up.
    Resize(std::max(m_w, kEmblemSize), m_plateHeight + 25);
    Invalidate();
}

void UIVerticalNameBalloonText::SetNameRecord(const NameBalloonRecord& record, bool cutAtHash) {
    BuildNameLines(record, cutAtHash, true);
    m_plateHeight = 32;
    for (const std::string& line : m_strings) m_plateHeight = std::max(m_plateHeight, NameStackedHeight(line) + 8);
    // Width and height swap roles: each line is a column of font height + 2, and the longest
    // stacked line sets the height.
    Resize(static_cast<int>(m_strings.size()) * (g_nameFontHeight + 2) + 6, m_plateHeight);
    Invalidate();
}

void UIVerticalNameBalloonText::SetSingleName(const std::string& text) {
    if (!m_strings.empty() && m_strings.front() == text) return;
    m_strings.assign(1, text);
    m_plateHeight = std::max(32, NameStackedHeight(text) + 8);
    Resize(g_nameFontHeight + 8, m_plateHeight);
    Invalidate();
}

void UIVerticalNameBalloonText::OnDraw() {
    ClearDC(kColorKey);
    // The emblem sits centred at the top, and the columns start below it at 28 instead of 4.
    const int y = DrawEmblem((m_w - kEmblemSize) / 2, 0) ? 28 : 4;
    int x = 4;
    for (const std::string& line : m_strings) {
        TextOutVerticalWithOutline(x, y, line.c_str(), 0, m_fontColor, m_bgColor, 0, g_nameFontHeight, NameWeight());
        x += g_nameFontHeight + 2;
    }
}

UITransBalloonText* MakeModeBalloon() {
    auto* balloon = new UITransBalloonText;
    // 8 x 8 is only a starting size; SetText fits the balloon to its lines.
    balloon->Create(8, 8);
    g_windowMgr.AddWindow(balloon);
    return balloon;
}

void RaiseModeBalloon(UITransBalloonText* balloon) { g_windowMgr.MoveToTop(balloon); }

void SetModeBalloonText(UITransBalloonText* balloon, const std::string& text, int wrapBytes, uint32_t textColour,
                        uint32_t boxColour) {
    // An empty text keeps the old lines, yet both colours below still change.
    balloon->SetText(text, wrapBytes);
    balloon->m_fontColor = textColour;
    balloon->SetBoxColor(boxColour);
}

std::pair<int, int> ModeBalloonSize(UITransBalloonText* balloon) { return {balloon->m_w, balloon->m_h}; }

int MoveModeBalloon(UITransBalloonText* balloon, int x, int y) {
    balloon->Move(x, y);
    return 1;
}

void RemoveModeBalloon(UITransBalloonText* balloon) { g_windowMgr.RemoveWindow(balloon); }
