/*
 * Draws the text an input method is working on. The candidate and composition windows are filled
 * by a message, which copies the data, measures it in the same font height that OnDraw uses,
 * resizes the window and asks for a redraw. The reading window keeps no copy and asks the language
 * object when it draws. The candidate window reads the language number both when sizing and when
 * drawing, so the two places have to agree on the layout.
 */
#include "windows/menus/input_method_wnds.h"

#include <algorithm>
#include <cstdio>

#include "app/app_seams.h"
#include "app/client_info.h"
#include "app/language.h"
#include "ui/controls/control_links.h"
#include "ui/window_msg.h"

namespace {

constexpr int kFontHeight = 12;
constexpr int kEntryGap = 8;
constexpr int kFrameExtra = 22;
constexpr int kColumnRow = 20;
constexpr uint32_t kArrowOn = 0xFF9F70;
constexpr uint32_t kArrowOff = 0xD2D2D2;
constexpr uint32_t kSelectedColor = 255;
constexpr int kMinWidth = 34;

}  // namespace

// ---- UICandidateWnd (51)

void UICandidateWnd::OnCreate(int, int) {}

std::string UICandidateWnd::EntryText(int i) const {
    char number[16];
    std::snprintf(number, sizeof number, "%d ", i + 1);
    return number + m_candidates[static_cast<size_t>(i)];
}

int UICandidateWnd::SendMsg(UIWindow* sender, int msg, intptr_t wparam, intptr_t lparam, intptr_t extra1,
                            intptr_t extra2) {
    if (msg != UM_SETCANDIDATE) return UIFrameWnd::SendMsg(sender, msg, wparam, lparam, extra1, extra2);
    const auto* texts = reinterpret_cast<const std::array<std::string, kCount>*>(wparam);
    const auto* page = reinterpret_cast<const CandidatePage*>(lparam);
    if (!texts || !page) return 0;
    m_candidates = *texts;
    m_selection = page->selection;
    m_page = page->page;
    m_lastPage = page->lastPage;
    // EntryText indexes the array with no check of its own, so the loops rely on the count being
    // held to 0 .. 9 here; a count of 12 becomes 9.
    m_count = std::clamp(page->count, 0, kCount);

    int width = 0, height = m_h;
    if (g_languageType == 2) {
        for (int i = 0; i < m_count; ++i)
            width = std::max(width, GetTextWidth(EntryText(i).c_str(), 0, 0, kFontHeight, 0));
        // A column is as wide as its widest entry and 20 high per entry: nine entries give 9 * 20
        // + 14 = 194.
        width += kEntryGap;
        height = m_count * kColumnRow + 14;
    } else {
        // A row adds up its entries and keeps its height: entries of 30 and 40 give 38 + 48 = 86,
        // and the frame makes it 108.
        for (int i = 0; i < m_count; ++i) width += GetTextWidth(EntryText(i).c_str(), 0, 0, kFontHeight, 0) + kEntryGap;
    }
    Resize(width + kFrameExtra, height);
    Invalidate();
    return 0;
}

void UICandidateWnd::OnDraw() {
    DrawSysBox(0, 0, 0, 0);
    const int language = g_languageType;
    switch (language) {
    case 0:
    case 3:
    case 4: {
        int x = 14;
        for (int i = 0; i < m_count; ++i) {
            const std::string entry = EntryText(i);
            // Language 0 draws the selected entry like the others.
            const uint32_t colour = language != 0 && i == m_selection ? kSelectedColor : 0;
            TextOut(x, 12, entry.c_str(), 0, 0, kFontHeight, colour);
            x += GetTextWidth(entry.c_str(), 0, 0, kFontHeight, 0) + kEntryGap;
        }
        break;
    }
    case 2: {
        for (int i = 0; i < m_count; ++i) {
            const std::string entry = EntryText(i);
            const int y = 12 + kColumnRow * i;
            if (i == m_selection)
                FillBox(8, y - 2, GetTextWidth(entry.c_str(), 0, 0, kFontHeight, 0) + 4, 16, SkinChipColor(6, 2));
            TextOut(10, y, entry.c_str(), 0, 0, kFontHeight, 0);
        }
        char pages[32];
        std::snprintf(pages, sizeof pages, "%d / %d", m_page + 1, m_lastPage + 1);
        TextOutRight(110, 192, pages, 0, 0, kFontHeight, 0);
        return;
    }
    default: return;
    }
    // The row layouts alone get this far; the column has returned after its page text.
    DrawTriangle(8, 18, 14, 10, 14, 26, m_page >= 1 ? kArrowOn : kArrowOff);
    DrawTriangle(m_w - 8, 18, m_w - 14, 10, m_w - 14, 26, m_page < m_lastPage ? kArrowOn : kArrowOff);
}

// ---- UICompositionWnd (52)

void UICompositionWnd::OnCreate(int, int) {}

int UICompositionWnd::WidthForText(int textWidth) {
    // Narrow texts keep the least width; wider ones grow in steps of 28.
    const int padded = textWidth + 20;
    if (padded <= kMinWidth) return kMinWidth;
    // A text of 14 pads to 34 and keeps the least width; 15 pads to 35, and (35 + 27) / 28 * 28
    // rounds up to 56.
    return (padded + 27) / 28 * 28;
}

int UICompositionWnd::SendMsg(UIWindow* sender, int msg, intptr_t wparam, intptr_t lparam, intptr_t extra1,
                              intptr_t extra2) {
    if (msg != UM_SETCOMPOSITION) return UIFrameWnd::SendMsg(sender, msg, wparam, lparam, extra1, extra2);
    const char* text = reinterpret_cast<const char*>(wparam);
    if (!text) return 0;
    m_text = text;
    const int width = WidthForText(GetTextWidth(m_text.c_str(), 0, 0, kFontHeight, 0));
    if (width != m_w) Resize(width, kMinWidth);
    Invalidate();
    return 0;
}

void UICompositionWnd::OnDraw() {
    DrawSysBox(0, 0, 0, 0);
    TextOut(10, 12, m_text.c_str(), 0, 0, kFontHeight, 0);
}

// ---- UIKeyStrokeWnd (85)

void UIKeyStrokeWnd::OnCreate(int, int) {}

void UIKeyStrokeWnd::OnDraw() {
    if (g_languageType != 4 || !g_language) return;
    FillBox(0, 0, m_w, m_h, SkinChipColor(22, 2));
    FillBox(1, 1, m_w - 2, m_h - 2, SkinChipColor(2, 2));
    const std::string reading = g_language->GetReadingText();
    // Each step draws two bytes, for at most four steps. Both bytes must be there: a reading of 5
    // bytes gives two steps and leaves the last byte out.
    for (size_t i = 0; i < 4 && 2 * i + 1 < reading.size(); ++i)
        TextOut(2 + 14 * static_cast<int>(i), 2, reading.c_str() + 2 * i, 2, 0, kFontHeight, 0);
}
