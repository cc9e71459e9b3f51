#include "ui/frame_wnd.h"

#include <cstdio>
#include <cstdlib>

#include "app/file/res_mgr.h"
#include "app/msg_str.h"
#include "resource/bitmap_res.h"
#include "ui/skin_mgr.h"
#include "ui/snap_mgr.h"
#include "ui/ui_services.h"
#include "ui/window_mgr.h"

namespace {

// "유저인터페이스\" and "유저인터페이스\basic_interface\" in code page 949.
#define UI_DIR "\xC0\xAF\xC0\xFA\xC0\xCE\xC5\xCD\xC6\xE4\xC0\xCC\xBD\xBA\\"
#define BASIC_DIR UI_DIR "basic_interface\\"

constexpr const char kTitleLeft[] = BASIC_DIR "titlebar_left.bmp";
constexpr const char kTitleMid[] = BASIC_DIR "titlebar_mid.bmp";
constexpr const char kTitleRight[] = BASIC_DIR "titlebar_right.bmp";
constexpr const char kSysBaseOff[] = BASIC_DIR "sys_base_off.bmp";
constexpr const char kItemWinMid[] = BASIC_DIR "itemwin_mid.bmp";
// The panel pieces: left, middle, right of the up, middle and down rows.
constexpr const char kSysBoxLU[] = UI_DIR "sysbox_lu.bmp";
constexpr const char kSysBoxMU[] = UI_DIR "sysbox_mu.bmp";
constexpr const char kSysBoxRU[] = UI_DIR "sysbox_ru.bmp";
constexpr const char kSysBoxLM[] = UI_DIR "sysbox_lm.bmp";
constexpr const char kSysBoxRM[] = UI_DIR "sysbox_rm.bmp";
constexpr const char kSysBoxLD[] = UI_DIR "sysbox_ld.bmp";
constexpr const char kSysBoxMD[] = UI_DIR "sysbox_md.bmp";
constexpr const char kSysBoxRD[] = UI_DIR "sysbox_rd.bmp";
constexpr int kSysBoxPiece = 14;

constexpr uint32_t kDragAlpha = 128;
constexpr uint32_t kOpaque = 255;

int Width(const CBitmapRes* b) { return b ? b->GetWidth() : 0; }
int Height(const CBitmapRes* b) { return b ? b->GetHeight() : 0; }

// Whole pieces of size step needed to cover span, rounded up; none for a span that
// is not positive.
int PiecesFor(int span, int step) { return span > 0 && step > 0 ? (span + step - 1) / step : 0; }

// The left, right and tiled middle pieces of one bar row at y: the middle tiles come
// last, so the last one may cover part of the right piece.
void DrawBarRow(UIWindow& w, int y, int width, CBitmapRes* left, CBitmapRes* mid, CBitmapRes* right) {
    w.DrawBitmap(0, y, left, false);
    w.DrawBitmap(width - Width(right), y, right, false);
    const int tiles = PiecesFor(width - Width(right) - Width(left), Width(mid));
    for (int k = 0; k < tiles; ++k) w.DrawBitmap(Width(left) + k * Width(mid), y, mid, false);
}

CBitmapRes* GetUIBitmap(const std::string& name) {
    return dynamic_cast<CBitmapRes*>(GetResMgr()->Get(ResolveUIResName(name).c_str()));
}

// A skin colour chip as a system colour (red in the low byte).
uint32_t GetChipColor(int column, int row) {
    int r = 0, g = 0, b = 0;
    g_skinMgr.GetColorChip(column, row, r, g, b);
    return static_cast<uint32_t>(r & 0xFF) | static_cast<uint32_t>(g & 0xFF) << 8 |
           static_cast<uint32_t>(b & 0xFF) << 16;
}

}  // namespace

// ---- Moving ----

void UIFrameWnd::Move(int x, int y) {
    m_x = x;
    m_y = y;
    OnMoved();
}

void UIFrameWnd::OnMoved() {
    int dx = 0, dy = 0;
    g_windowMgr.GetSnapOffset(this, dx, dy, false);
    m_x += dx;
    m_y += dy;
    g_windowMgr.UpdateSnapRect(this);
}

void UIFrameWnd::SaveOriginalPos() {
    m_orgX = m_x;
    m_orgY = m_y;
}

void UIFrameWnd::MoveDelta(int dx, int dy) {
    m_x = m_orgX + dx;
    m_y = m_orgY + dy;
}

// ---- Dragging ----

void UIFrameWnd::OnLBtnDown(int x, int y) {
    // A press that was not followed by a release leaves the recent list alone.
    if (m_id != g_windowMgr.m_pressedFrameId) {
        g_windowMgr.TouchWindowOrder(m_id);
        g_windowMgr.m_pressedFrameId = m_id;
    }
    g_windowMgr.SetCapture(this);
    int gx = x, gy = y;
    GetGlobalCoor(gx, gy);
    m_startGlobalX = gx;
    m_startGlobalY = gy;
    m_orgX = m_x;
    m_orgY = m_y;
    SetTargetAlpha(kDragAlpha);
    g_snapMgr.BeginMove(this);
}

void UIFrameWnd::OnMouseMove(int x, int y) {
    if (g_windowMgr.GetCapture() != this) return;
    int gx = x, gy = y;
    GetGlobalCoor(gx, gy);
    const int dx = gx - m_startGlobalX;
    const int dy = gy - m_startGlobalY;
    if (!g_snapMgr.HasWindow(this)) {
        Move(m_orgX + dx, m_orgY + dy);
        return;
    }
    MoveDelta(dx, dy);
    int sx = 0, sy = 0;
    g_windowMgr.GetSnapOffset(this, sx, sy, false);
    int groupX = dx, groupY = dy;
    g_snapMgr.GetGroupCorrection(this, groupX, groupY);
    // Per axis the stronger pull wins; a tie goes to the group.
    const int cx = std::abs(sx) > std::abs(groupX) ? sx : groupX;
    const int cy = std::abs(sy) > std::abs(groupY) ? sy : groupY;
    MoveDelta(dx + cx, dy + cy);
    g_windowMgr.UpdateSnapRect(this);
    g_snapMgr.MoveGroup(this, dx + cx, dy + cy);
}

void UIFrameWnd::OnMouseHover(int, int) {}

void UIFrameWnd::OnLBtnUp(int, int) {
    if (g_windowMgr.GetCapture() != this) return;
    g_windowMgr.m_pressedFrameId = -1;
    SetTargetAlpha(kOpaque);
    g_windowMgr.ReleaseCapture();
    g_snapMgr.EndMove(this);
}

int UIFrameWnd::SendMsg(UIWindow*, int msg, intptr_t, intptr_t, intptr_t, intptr_t) {
    // Unlike the base, Enter and Escape stop here: they become the frame's own commands.
    int command = 0;
    if (msg == UM_ENTER)
        command = m_defPushId;
    else if (msg == UM_ESCAPE)
        command = m_defCancelPushId;
    else
        return 0;
    if (command != 0) SendMsg(this, UM_COMMAND, command, 0, 0, 0);
    return 0;
}

// ---- Chrome ----

int UIFrameWnd::DrawTitleBar(bool showBaseIcon, const char* title, int w) {
    if (w == 0) w = m_w;
    CBitmapRes* mid = GetUIBitmap(kTitleMid);
    DrawBarRow(*this, 0, w, GetUIBitmap(kTitleLeft), mid, GetUIBitmap(kTitleRight));
    const int barHeight = Height(mid);
    // Black text with a white shadow one pixel to the lower right.
    TextOut(19, barHeight - 13, title, 0, 0, 12, 0xFFFFFF);
    TextOut(18, barHeight - 14, title, 0, 0, 12, 0x000000);
    if (showBaseIcon) DrawBitmap(3, 3, GetUIBitmap(kSysBaseOff), true);
    return barHeight;
}

void UIFrameWnd::DrawBackground(int y, int w, const char* bitmapName) {
    if (w == 0) w = m_w;
    if (bitmapName && *bitmapName) {
        DrawBitmap(0, y, GetUIBitmap(bitmapName), false);
        return;
    }
    const uint32_t outline = GetChipColor(14, 6);
    const uint32_t body = GetChipColor(2, 2);
    DrawRoundBoxOutline(0, y, w, m_h - y, outline);
    FillBox(0, y, w, 5, outline);
    FillBox(1, y, w - 2, m_h - y - 2, body);
    FillBox(2, m_h - 2, w - 4, 1, body);
}

int UIFrameWnd::DrawButtonBar(int style, int w, int rows) {
    if (w == 0) w = m_w;
    std::string left = BASIC_DIR "btnbar_left", mid = BASIC_DIR "btnbar_mid", right = BASIC_DIR "btnbar_right";
    if (style >= 1) {
        const std::string n = std::to_string(style);
        left += n;
        mid += n;
        right += n;
    }
    CBitmapRes* leftBmp = GetUIBitmap(left + ".bmp");
    CBitmapRes* midBmp = GetUIBitmap(mid + ".bmp");
    CBitmapRes* rightBmp = GetUIBitmap(right + ".bmp");
    // The rows stack upward from the bottom edge.
    for (int k = 1; k <= rows; ++k) DrawBarRow(*this, m_h - k * Height(leftBmp), w, leftBmp, midBmp, rightBmp);
    return Height(midBmp);
}

// ---- Panels and item icons of every window ----

void UIWindow::DrawSysBox(int x, int y, int w, int h) {
    if (w == 0) w = m_w;
    if (h == 0) h = m_h;
    const int across = PiecesFor(w - 2 * kSysBoxPiece, kSysBoxPiece);
    const int down = PiecesFor(h - 2 * kSysBoxPiece, kSysBoxPiece);

    CBitmapRes* mu = GetUIBitmap(kSysBoxMU);
    for (int k = 0; k < across; ++k) DrawBitmap(x + kSysBoxPiece + kSysBoxPiece * k, y, mu, false);
    DrawBitmap(x, y, GetUIBitmap(kSysBoxLU), false);
    CBitmapRes* ru = GetUIBitmap(kSysBoxRU);
    DrawBitmap(x + w - Width(ru), y, ru, false);

    CBitmapRes* lm = GetUIBitmap(kSysBoxLM);
    CBitmapRes* rm = GetUIBitmap(kSysBoxRM);
    for (int k = 0; k < down; ++k) {
        DrawBitmap(x, y + kSysBoxPiece + kSysBoxPiece * k, lm, false);
        DrawBitmap(x + w - Width(rm), y + kSysBoxPiece + kSysBoxPiece * k, rm, false);
    }

    CBitmapRes* md = GetUIBitmap(kSysBoxMD);
    for (int k = 0; k < across; ++k) DrawBitmap(x + kSysBoxPiece + kSysBoxPiece * k, y + h - Height(md), md, false);
    CBitmapRes* ld = GetUIBitmap(kSysBoxLD);
    DrawBitmap(x, y + h - Height(ld), ld, false);
    CBitmapRes* rd = GetUIBitmap(kSysBoxRD);
    DrawBitmap(x + w - Width(rd), y + h - Height(rd), rd, false);

    if (w > 2 * kSysBoxPiece && h > 2 * kSysBoxPiece)
        FillBox(x + kSysBoxPiece, y + kSysBoxPiece, w - 2 * kSysBoxPiece, h - 2 * kSysBoxPiece, GetChipColor(2, 2));
}

void UIWindow::DrawItemBitmap(int x, int y, const char* itemId, bool identified) {
    UISessionLink* session = GetUISessionLink();
    if (!session || !itemId) return;
    // The icon's path comes whole from the item table: no skin lookup.
    const std::string path = session->GetItemBmpName(itemId, identified);
    if (path.empty()) return;
    DrawBitmap(x, y, dynamic_cast<CBitmapRes*>(GetResMgr()->Get(path.c_str())), true);
}

void UIWindow::DrawItemWinMid(int x, int y) { DrawBitmap(x, y, GetUIBitmap(kItemWinMid), false); }

void SanitizeFileName(std::string& name) {
    for (char& c : name) {
        switch (c) {
            case '\\': case '/': case ':': case '*': case '?': case '"': case '<': case '>': case '|':
                c = '_';
                break;
            default:
                break;
        }
    }
}
