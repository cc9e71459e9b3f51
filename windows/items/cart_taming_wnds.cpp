/*
 * Runs two small windows: a row of cart looks, whose choice is sent on to the game mode, and a
 * slot machine that plays a taming attempt. The machine is driven by its own drawing: OnProcess
 * asks for a redraw, OnDraw paints the current picture and then calls Advance to move
 * m_stepCounter. A click sends the taming request, and a UM_INIT with a nonzero wparam sets the
 * picture to stop at. Two seconds after OnProcess first sees the machine stopped, it closes the
 * window.
 */
#include "windows/items/cart_taming_wnds.h"

#include <string>

#include "app/file/res_mgr.h"
#include "app/mode_msg.h"
#include "app/msg_str.h"
#include "platform/os/clock.h"
#include "render/dc.h"
#include "resource/act_res.h"
#include "resource/bitmap_res.h"
#include "resource/spr_res.h"
#include "session/session.h"
#include "ui/controls/button.h"
#include "ui/controls/control_links.h"
#include "ui/window_factory.h"
#include "ui/window_mgr.h"
#include "ui/window_msg.h"

namespace {

constexpr int kCartTitleMsg = 659;
constexpr int kDragBand = 17;
constexpr int kLookSize = 70;
// "이팩트\손수레": the first cart look; the others add their number.
const std::string kCartSprite = "\xC0\xCC\xC6\xD1\xC6\xAE\\\xBC\xD5\xBC\xF6\xB7\xB9";
constexpr const char* kSlotMachineAct = "SlotMachine.act";
constexpr const char* kSlotMachineSpr = "SlotMachine.spr";

template <typename Res>
Res* Load(const char* name) {
    return dynamic_cast<Res*>(GetResMgr()->Get(name));
}

// A layer's colour as the sprite draw takes it (0xAARRGGBB).
uint32_t LayerColour(const CSprClip& clip) {
    return static_cast<uint32_t>(clip.a) << 24 | static_cast<uint32_t>(clip.r) << 16 |
           static_cast<uint32_t>(clip.g) << 8 | clip.b;
}

}  // namespace

// The limits are exclusive: level 40 has one look, 41 has two, and 91 or more has five. The result
// must not exceed the size of m_looks, which OnCreate fills by this count.
int CartLookCount(int baseLevel) {
    if (baseLevel < 41) return 1;
    if (baseLevel < 66) return 2;
    if (baseLevel < 81) return 3;
    if (baseLevel < 91) return 4;
    return 5;
}

// ---- The cart looks ----

void UISelectCartWnd::OnCreate(int, int) {
    AddCloseButton("", 0);
    const int count = CartLookCount(g_session.m_baseLevel);
    for (int k = 0; k < count; ++k) {
        auto* look = new UISpriteButton;
        look->SetSpriteName(kCartSprite + (k == 0 ? std::string() : std::to_string(k)) + ".");
        look->Create(kLookSize, kLookSize);
        look->Move(11 + kLookSize * k, 28);
        look->SetId(kFirstLookId + k);
        AddChild(look);
        m_looks[static_cast<size_t>(k)] = look;
    }
}

void UISelectCartWnd::OnDraw() {
    const int bar = DrawTitleBar(true, MsgStr(kCartTitleMsg), 0);
    DrawBackground(bar, 0, nullptr);
    if (CBitmapRes* ld = GetUIBitmap(kUIFolder + "sysboxs_ld.bmp")) DrawBitmap(0, m_h - ld->GetHeight(), ld, true);
    if (CBitmapRes* rd = GetUIBitmap(kUIFolder + "sysboxs_rd.bmp"))
        DrawBitmap(m_w - rd->GetWidth(), m_h - rd->GetHeight(), rd, true);
}

void UISelectCartWnd::OnLBtnDown(int x, int y) {
    if (y < kDragBand) UIFrameWnd::OnLBtnDown(x, y);
}

int UISelectCartWnd::SendMsg(UIWindow*, int msg, intptr_t wparam, intptr_t, intptr_t, intptr_t) {
    if (msg != UM_COMMAND) return 0;
    if (wparam == ID_SYS_CLOSE) {
        g_windowMgr.DeleteWindow(WID_SELECTCARTWND);
        return 0;
    }
    // Button 9002 is look 2 and is sent as 3, since the message counts from 1. Commands outside
    // the range are dropped.
    const intptr_t look = wparam - kFirstLookId;
    if (look < 0 || look >= static_cast<intptr_t>(m_looks.size())) return 0;
    SendModeMsg(MM_SELECT_CART, look + 1);
    g_windowMgr.DeleteWindow(WID_SELECTCARTWND);
    return 0;
}

// ---- The taming slot machine ----

void UIPetTamingDeceiveWnd::Advance(int pictureCount) {
    // m_speedDivisor is the number of counts a picture lasts: with 7, counts 21 to 27 show picture
    // 3. A stopped machine keeps its count, which holds the picture.
    const int picture = Picture();
    if (!IsStopped()) ++m_stepCounter;
    if (picture >= pictureCount) {
        m_stepCounter = 0;
        // Each turn after the click runs slower than the one before.
        if (m_stopPicture != -1) ++m_speedDivisor;
    }
}

void UIPetTamingDeceiveWnd::OnProcess() {
    Invalidate();
    if (!IsStopped()) return;
    const uint32_t now = tol::os::timeGetTime();
    // The time is 64 bits wide so that -1 can mean "not yet stopped" beside every 32-bit clock
    // value. The cast back below lets the difference survive a clock wrap.
    if (m_stopTime == -1) {
        m_stopTime = now;
        return;
    }
    if (now - static_cast<uint32_t>(m_stopTime) >= kCloseDelayMs) g_windowMgr.DeleteWindow(WID_PETTAMINGDECEIVEWND);
}

void UIPetTamingDeceiveWnd::OnDraw() {
    // Only the machine's pictures show; the rest of the window is keyed out.
    ClearDC(kColorKey);
    CActRes* act = Load<CActRes>(kSlotMachineAct);
    CSprRes* spr = Load<CSprRes>(kSlotMachineSpr);
    const int picture = Picture();
    if (act && spr) {
        if (const CMotion* motion = act->GetMotion(m_action, picture)) {
            for (const CSprClip& clip : motion->sprClips) {
                if (clip.sprIndex == -1) continue;
                const SprImage* image = spr->GetSprite(clip.clipType, clip.sprIndex);
                if (!image) continue;
                SpriteDrawOptions options;
                options.tint = LayerColour(clip);
                // Offsets run from the window's middle to the image's middle: a window 200 wide,
                // an offset of 10 and an image 60 wide give 100 + 10 - 30 = 80.
                DrawSpriteImage(*this, m_w / 2 + clip.x - image->width / 2, m_h / 2 + clip.y - image->height / 2,
                                *image, clip.clipType, spr->m_pal, (clip.flags & 1) != 0, options);
            }
        }
    }
    Advance(act ? act->GetMotionCount(m_action) : 0);
}

void UIPetTamingDeceiveWnd::OnLBtnDown(int, int) {
    // A window sends one request, and later clicks are ignored. Until the first, m_stopPicture is
    // -1, which no picture equals, so the machine keeps turning.
    if (m_clicked) return;
    m_action = 1;
    m_stopPicture = kFirstStopPicture;
    m_clicked = true;
    SendModeMsg(MM_REQ_TAMING, static_cast<intptr_t>(m_targetId));
}

int UIPetTamingDeceiveWnd::SendMsg(UIWindow*, int msg, intptr_t wparam, intptr_t lparam, intptr_t, intptr_t) {
    if (msg != UM_INIT) return 0;
    // wparam 0 names the target and has to come before the click, which sends m_targetId.
    // Otherwise lparam is the stop picture, and IsStopped accepts it because the divisor does not
    // exceed the limit of 7.
    if (wparam == 0) {
        m_targetId = static_cast<uint32_t>(lparam);
        return 0;
    }
    m_stopPicture = static_cast<int32_t>(lparam);
    m_speedDivisor = 7;
    m_slowDownLimit = 7;
    return 0;
}

UIWindow* NewCartTamingWindow(int id) {
    if (id == WID_SELECTCARTWND) return new UISelectCartWnd;
    if (id == WID_PETTAMINGDECEIVEWND) return new UIPetTamingDeceiveWnd;
    return nullptr;
}
