/*
 * Carries out the dragging of frame windows, turns Enter and Escape into commands, and draws
 * skinned chrome, system boxes and item icons from bitmaps. A press stores the pointer and frame
 * positions and takes the capture; moves compute the total offset from that start and let the snap
 * code adjust it; the release gives the capture back. Drags of linked windows are bracketed by
 * BeginMove and EndMove on the snap manager. The chrome drawing relies on pieces painted later
 * covering the overshoot of tiles painted earlier.
 */
#include "ui/frame_wnd.h"

#include <cstdio>
#include <cstdlib>

#include "resource/bitmap_res.h"
#include "ui/controls/button.h"
#include "ui/controls/control_links.h"
#include "ui/snap_mgr.h"
#include "ui/ui_seams.h"
#include "ui/window_mgr.h"

namespace {

// The pictures under "유저인터페이스\basic_interface\" and "유저인터페이스\".
std::string Basic(const char* name) { return kUIBasicFolder + name; }
std::string Ui(const char* name) { return kUIFolder + name; }

// Both the border thickness left around the panel's fill and the step between edge tiles, in
// pixels.
constexpr int kSysBoxPiece = 14;

constexpr uint32_t kDragAlpha = 128;
constexpr uint32_t kOpaque = 255;

// A missing bitmap counts as size 0, which PiecesFor turns into no tiles instead of a division by
// zero.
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
    // With width 100, end pieces of 10 and a middle of 30, the span is 80 and needs 3 tiles; they
    // reach from 10 to 100 and so paint over the right piece at 90.
    const int tiles = PiecesFor(width - Width(right) - Width(left), Width(mid));
    for (int k = 0; k < tiles; ++k) w.DrawBitmap(Width(left) + k * Width(mid), y, mid, false);
}

}  // namespace

// ---- Moving ----

void UIFrameWnd::Move(int x, int y) {
    m_x = x;
    m_y = y;
    OnMoved();
}

// The offset is asked for at the new position and applied before the snap rectangle is refreshed,
// so the rectangle describes where the frame finally rests.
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

// Counts from the saved origin, not from the current place, so repeated calls replace each other.
// It neither snaps nor refreshes the snap rectangle; the caller does both.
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
    // Global coordinates are needed because the frame moves under the pointer, which would shift
    // its local ones. A press at global x 300 with the frame at 100, then a pointer at 310, gives
    // dx 10 and a frame at 110 before snapping.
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
    // Without linked windows Move does everything, snapping included; the rest of the method is
    // for group drags.
    if (!g_snapMgr.HasWindow(this)) {
        Move(m_orgX + dx, m_orgY + dy);
        return;
    }
    // The frame goes to the unsnapped place first, so that the snap offset is measured from there.
    MoveDelta(dx, dy);
    int sx = 0, sy = 0;
    g_windowMgr.GetSnapOffset(this, sx, sy, false);
    // Passed in as the drag distance and read back as the pull of the group.
    int groupX = dx, groupY = dy;
    g_snapMgr.GetGroupCorrection(this, groupX, groupY);
    // Per axis the stronger pull wins; a tie goes to the group.
    const int cx = std::abs(sx) > std::abs(groupX) ? sx : groupX;
    // With sx 3 against groupX -5 the frame takes -5; with sy 4 against groupY 2 it takes 4.
    const int cy = std::abs(sy) > std::abs(groupY) ? sy : groupY;
    // Replaces the trial move above, since both count from m_orgX and m_orgY. The linked windows
    // then get the same total offset.
    MoveDelta(dx + cx, dy + cy);
    g_windowMgr.UpdateSnapRect(this);
    g_snapMgr.MoveGroup(this, dx + cx, dy + cy);
}

void UIFrameWnd::OnMouseHover(int, int) {}

void UIFrameWnd::OnLBtnUp(int, int) {
    if (g_windowMgr.GetCapture() != this) return;
    // Lets the next press on this same frame count as a new one and touch the window order again.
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
    // Goes through the virtual SendMsg, so a derived window receives the command in its own
    // override. Here UM_COMMAND falls into the last branch and ends, so the call does not recurse
    // further.
    if (command != 0) SendMsg(this, UM_COMMAND, command, 0, 0, 0);
    return 0;
}

// ---- Chrome ----

int UIFrameWnd::DrawTitleBar(bool showBaseIcon, const char* title, int w) {
    if (w == 0) w = m_w;
    CBitmapRes* mid = GetUIBitmap(Basic("titlebar_mid.bmp"));
    DrawBarRow(*this, 0, w, GetUIBitmap(Basic("titlebar_left.bmp")), mid, GetUIBitmap(Basic("titlebar_right.bmp")));
    // The title hangs from the bottom of the bar: a height of 17 puts the black text at y 3 and
    // its shadow at 4. The shadow is drawn first so that the black text stays on top.
    const int barHeight = Height(mid);
    // Black text with a white shadow one pixel to the lower right.
    TextOut(19, barHeight - 13, title, 0, 0, 12, 0xFFFFFF);
    TextOut(18, barHeight - 14, title, 0, 0, 12, 0x000000);
    if (showBaseIcon) DrawBitmap(3, 3, GetUIBitmap(Basic("sys_base_off.bmp")), true);
    return barHeight;
}

void UIFrameWnd::DrawBackground(int y, int w, const char* bitmapName) {
    if (w == 0) w = m_w;
    if (bitmapName && *bitmapName) {
        // In this branch w has no effect: the picture keeps its own size, and its name is used
        // without the basic folder prefix.
        DrawBitmap(0, y, GetUIBitmap(bitmapName), false);
        return;
    }
    const uint32_t outline = SkinChipColor(14, 6);
    const uint32_t body = SkinChipColor(2, 2);
    DrawRoundBoxOutline(0, y, w, m_h - y, outline);
    // The body fill that follows covers this band except for its first and last columns, which
    // leaves the sides straight at the top. At the bottom the last body row is inset by two pixels
    // instead, keeping the rounded corners.
    FillBox(0, y, w, 5, outline);
    FillBox(1, y, w - 2, m_h - y - 2, body);
    FillBox(2, m_h - 2, w - 4, 1, body);
}

int UIFrameWnd::DrawButtonBar(int style, int w, int rows) {
    if (w == 0) w = m_w;
    std::string left = Basic("btnbar_left"), mid = Basic("btnbar_mid"), right = Basic("btnbar_right");
    // Style 2 selects btnbar_left2.bmp and its companions; style 0 or less uses the names without
    // a number.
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

UIBitmapButton* UIFrameWnd::AddBaseButton() {
    return MakeBitmapButton(this, Basic("sys_base_off.bmp"), Basic("sys_base_on.bmp"), Basic("sys_base_on.bmp"),
                            ID_NONE, 3, 3, nullptr);
}

UIBitmapButton* UIFrameWnd::AddCloseButton(const char* toolTip, int w) {
    if (w == 0) w = m_w;
    return MakeBitmapButton(this, Basic("sys_close_off.bmp"), Basic("sys_close_on.bmp"), Basic("sys_close_on.bmp"),
                            ID_SYS_CLOSE, w - 14, 3, toolTip);
}

UIBitmapButton* UIFrameWnd::AddMiniButton(const char* toolTip, int w) {
    if (w == 0) w = m_w;
    return MakeBitmapButton(this, Basic("sys_mini_off.bmp"), Basic("sys_mini_on.bmp"), Basic("sys_mini_on.bmp"),
                            ID_SYS_MINI, w - 28, 3, toolTip);
}

UIBitmapButton* MakeBitmapButton(UIWindow* parent, const std::string& normal, const std::string& hover,
                                 const std::string& pressed, int id, int x, int y, const char* toolTip) {
    auto* button = new UIBitmapButton;
    button->SetBitmapName(normal, UIBitmapButton::BMP_NORMAL);
    button->SetBitmapName(hover, UIBitmapButton::BMP_HOVER);
    button->SetBitmapName(pressed, UIBitmapButton::BMP_PRESSED);
    // The pictures must be set before this, because the button takes its size from them.
    button->Create(button->m_bitmapWidth, button->m_bitmapHeight);
    button->Move(x, y);
    button->SetId(id);
    button->SetToolTip(toolTip);
    parent->AddChild(button);
    return button;
}

// ---- Panels and item icons of every window ----

void UIWindow::DrawSysBox(int x, int y, int w, int h) {
    if (w == 0) w = m_w;
    if (h == 0) h = m_h;
    // A width of 100 leaves 72 between the corners, which takes 6 tiles and ends at 98. The
    // corners are drawn after the top tiles to cover that overshoot.
    const int across = PiecesFor(w - 2 * kSysBoxPiece, kSysBoxPiece);
    const int down = PiecesFor(h - 2 * kSysBoxPiece, kSysBoxPiece);

    CBitmapRes* mu = GetUIBitmap(Ui("sysbox_mu.bmp"));
    for (int k = 0; k < across; ++k) DrawBitmap(x + kSysBoxPiece + kSysBoxPiece * k, y, mu, false);
    DrawBitmap(x, y, GetUIBitmap(Ui("sysbox_lu.bmp")), false);
    CBitmapRes* ru = GetUIBitmap(Ui("sysbox_ru.bmp"));
    DrawBitmap(x + w - Width(ru), y, ru, false);

    CBitmapRes* lm = GetUIBitmap(Ui("sysbox_lm.bmp"));
    CBitmapRes* rm = GetUIBitmap(Ui("sysbox_rm.bmp"));
    for (int k = 0; k < down; ++k) {
        DrawBitmap(x, y + kSysBoxPiece + kSysBoxPiece * k, lm, false);
        DrawBitmap(x + w - Width(rm), y + kSysBoxPiece + kSysBoxPiece * k, rm, false);
    }

    // The bottom edge follows the sides, since the last side tiles may run into it, and its
    // corners come last of all.
    CBitmapRes* md = GetUIBitmap(Ui("sysbox_md.bmp"));
    for (int k = 0; k < across; ++k) DrawBitmap(x + kSysBoxPiece + kSysBoxPiece * k, y + h - Height(md), md, false);
    CBitmapRes* ld = GetUIBitmap(Ui("sysbox_ld.bmp"));
    DrawBitmap(x, y + h - Height(ld), ld, false);
    CBitmapRes* rd = GetUIBitmap(Ui("sysbox_rd.bmp"));
    DrawBitmap(x + w - Width(rd), y + h - Height(rd), rd, false);

    // A box of 28 pixels or less in either direction has no interior to fill.
    if (w > 2 * kSysBoxPiece && h > 2 * kSysBoxPiece)
        FillBox(x + kSysBoxPiece, y + kSysBoxPiece, w - 2 * kSysBoxPiece, h - 2 * kSysBoxPiece, SkinChipColor(2, 2));
}

void UIWindow::DrawItemBitmap(int x, int y, const char* itemId, bool identified) {
    if (!itemId) return;
    // The icon's path comes whole from the item table: no skin lookup.
    const std::string path = CallSeamOr(GetUISessionSeam().itemBmpName, std::string(), itemId, identified);
    if (path.empty()) return;
    DrawBitmap(x, y, GetBitmapRes(path), true);
}

void UIWindow::DrawItemWinMid(int x, int y) { DrawBitmap(x, y, GetUIBitmap(Basic("itemwin_mid.bmp")), false); }

// Works in place and swaps one byte for one, so the length stays the same: "a/b:c" becomes
// "a_b_c".
void SanitizeFileName(std::string& name) {
    for (char& c : name) {
        switch (c) {
        case '\\':
        case '/':
        case ':':
        case '*':
        case '?':
        case '"':
        case '<':
        case '>':
        case '|': c = '_'; break;
        default: break;
        }
    }
}
