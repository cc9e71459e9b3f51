/*
 * Bridges the controls to the resource manager, the skin, the current game mode and the text code
 * page. Picture lookups end in GetBitmapRes, with or without a resolved name. The mode helpers
 * fetch the current mode afresh on each call and do nothing, or return 0, when there is none.
 */
#include "ui/controls/control_links.h"

#include "app/client_info.h"
#include "app/file/res_mgr.h"
#include "app/language.h"
#include "app/mode.h"
#include "app/mode_mgr.h"
#include "app/msg_str.h"
#include "platform/text/code_page.h"
#include "resource/bitmap_res.h"
#include "ui/skin_mgr.h"
#include "ui/window.h"

CBitmapRes* GetBitmapRes(const std::string& name) {
    if (name.empty()) return nullptr;
    // A name of another type would come back as another resource class.
    return dynamic_cast<CBitmapRes*>(GetResMgr()->Get(name.c_str()));
}

CBitmapRes* GetUIBitmap(const std::string& name) { return GetBitmapRes(ResolveUIResName(name)); }

std::string SizingName(const std::string& name) {
    return g_serviceType != ServiceType::Korea ? ResolveUIResName(name) : name;
}

uint32_t SkinChipColor(int column, int row) {
    int red = 0, green = 0, blue = 0;
    g_skinMgr.GetColorChip(column, row, red, green, blue);
    return RgbColor(red, green, blue);
}

void ShowModeBalloon(const std::string& text, int x, int y, uint32_t colour) {
    if (CMode* mode = g_modeMgr.GetCurMode()) mode->ShowBalloon(text.c_str(), x, y, colour);
}

void ShowBalloonAt(const UIWindow& control, const std::string& text, int x, int y) {
    // Turns the window-local point into a screen point in place, which is why x and y are taken by
    // value.
    control.GetGlobalCoor(x, y);
    ShowModeBalloon(text, x, y, 0xFFFFFFFF);
}

void SetModeCursor(int cursor) {
    if (CMode* mode = g_modeMgr.GetCurMode()) mode->SetCursor(cursor);
}

int SendModeMsg(int msg, intptr_t a, intptr_t b, intptr_t c) {
    CMode* mode = g_modeMgr.GetCurMode();
    return mode ? mode->SendMsg(msg, a, b, c) : 0;
}

// The language object steps first; if it makes no progress, the code page decides. A lead byte
// counts as two bytes only when another byte follows, so the step cannot pass the terminator.
const char* NextChar(const char* p) {
    if (!p || !*p) return p;
    if (g_language) {
        const char* next = g_language->CharNext(p);
        if (next > p) return next;
    }
    const int cp = tol::text::ResolveCodePage(g_codePage);
    return tol::text::IsLeadByte(cp, static_cast<uint8_t>(*p)) && p[1] ? p + 2 : p + 1;
}

// With three double-byte characters and a limit of 5, the walk stops at 4, since the next boundary
// is 6.
size_t CharBoundaryAtOrBefore(const std::string& text, size_t limit) {
    const char* start = text.c_str();
    const char* p = start;
    while (*p) {
        const char* next = NextChar(p);
        if (static_cast<size_t>(next - start) > limit) break;
        p = next;
    }
    return static_cast<size_t>(p - start);
}
