/*
 * Runs the sound and the graphics option windows. Sound changes take effect as the controls move,
 * while the graphics sliders and the trilinear check only change window members until Apply writes
 * them to the globals on closing. The snap checks in the graphics window write to the session at
 * once. Both windows take a pointer to their saved placement through UM_SETINFO, which StoreInfo
 * later uses, and both reread shared settings on UM_UPDATE so that changes made elsewhere show up.
 */
#include "windows/player/option_wnds.h"

#include <algorithm>
#include <string>

#include "app/globals.h"
#include "app/msg_str.h"
#include "app/mode_msg.h"
#include "render/3d_device.h"
#include "render/sound_mgr.h"
#include "render/tex_mgr.h"
#include "resource/wave.h"
#include "session/session.h"
#include "ui/controls/button.h"
#include "ui/controls/control_links.h"
#include "ui/controls/scroll_bar.h"
#include "ui/skin_mgr.h"
#include "windows/common/player_windows.h"
#include "ui/window_factory.h"
#include "ui/window_info.h"
#include "ui/window_mgr.h"

namespace {

constexpr int kMsgSoundTitle = 1485;
constexpr int kMsgMusic = 1495;
constexpr int kMsgEffects = 1496;
constexpr int kMsgGraphicsTitle = 1484;
constexpr int kMsgSprite = 324;
constexpr int kMsgTexture = 325;
constexpr int kMsgSkin = 1497;
constexpr int kMsgSnap = 278;

// Callers keep the returned pointer because the boxes all report ID_CHECKBOX and are told apart by
// the sender. Any nonzero state is stored as 1.
UICheckBox* AddCheck(UIWindow* parent, int w, int h, int x, int y, const char* caption, int state) {
    auto* box = new UICheckBox;
    box->SetBitmapAndText(kUIFolder + "checkbox_1.bmp", kUIFolder + "checkbox_0.bmp", caption);
    box->Create(w, h);
    box->Move(x, y);
    box->m_state = state ? 1 : 0;
    parent->AddChild(box);
    return box;
}

// Callers pass total as maximum + 1 because zero is a position too: the detail sliders use 2, 1, 3
// for levels 0, 1 and 2.
UIScrollBar* AddSlider(UIWindow* parent, int x, int y, int length, int maximum, int visible, int total, int pos) {
    auto* bar = new UIScrollBar;
    bar->Create(x, y, 0, length);
    bar->SetRange(maximum, visible, total);
    bar->SetPos(pos);
    parent->AddChild(bar);
    return bar;
}

// Called after a check box changes; does nothing when the command list is not open.
void RedrawCommandList() {
    if (UIWindow* list = g_windowMgr.GetWindow(WID_COMMANDLISTWND)) list->Invalidate();
}

void DrawCaption(UIWindow& wnd, const char* title) {
    // The white copy, one pixel right and down, must come first so that the black text lies over
    // it.
    wnd.TextOut(17, 4, title, 0, 0, 12, 0xFFFFFF);
    wnd.TextOut(16, 3, title, 0, 0, 12, 0x000000);
}

}  // namespace

// ---- Sound options

void UIOptionWnd::OnCreate(int w, int h) {
    AddBaseButton();
    AddCloseButton("Alt+O", 0);
    // The music volume comes from the session, the effect volume from the sound manager; both are
    // clamped to the slider's range.
    m_bgmVolume = std::clamp(g_session.Bgm_Volume, 0, kMaxVolume);
    m_effectVolume = std::clamp(g_soundMgr.GetEffectVolume(), 0, kMaxVolume);
    // The length ends the slider at 58 + (w - 101) = w - 43, where its check box starts.
    m_bgmSlider = AddSlider(this, 58, 21, w - 101, kMaxVolume, 1, kMaxVolume + 1, m_bgmVolume);
    m_effectSlider = AddSlider(this, 58, 40, w - 101, kMaxVolume, 1, kMaxVolume + 1, m_effectVolume);
    m_bgmCheck = AddCheck(this, 26, 12, w - 43, 22, "on", g_session.m_isBgmOn);
    m_soundCheck = AddCheck(this, 26, 12, w - 43, 41, "on", g_isSoundOn);
    m_orgHeight = h;
}

void UIOptionWnd::StoreInfo() {
    StoreWindowRect(m_info, *this);
    // m_info is null when UM_SETINFO brought no record, and then there is nowhere to keep the
    // height.
    if (m_info) m_info->orgHeight = m_orgHeight;
}

// For UM_HSCROLL, wparam is a signed change and not a position; the other two messages step by 10.
// The sum is made in 64 bits so that a large change is clamped instead of overflowing an int. From
// 5, UM_SCROLLLEFT reaches -5 and gives 0.
int UIOptionWnd::SteppedVolume(int old, int msg, intptr_t wparam) {
    int64_t next = old;
    if (msg == UM_HSCROLL) next += wparam;
    if (msg == UM_SCROLLLEFT) next -= 10;
    if (msg == UM_SCROLLRIGHT) next += 10;
    return static_cast<int>(std::clamp<int64_t>(next, 0, kMaxVolume));
}

// Returns the change really made after clamping, so a left step from 5 returns -5 and one from 0
// returns 0. A sender that is neither slider changes nothing.
int UIOptionWnd::OnSlider(UIWindow* sender, int msg, intptr_t wparam) {
    const bool music = sender == m_bgmSlider;
    if (!music && sender != m_effectSlider) return 0;
    int32_t& volume = music ? m_bgmVolume : m_effectVolume;
    const int old = volume;
    volume = SteppedVolume(old, msg, wparam);
    UIScrollBar* slider = music ? m_bgmSlider : m_effectSlider;
    slider->SetPos(volume);
    slider->Invalidate();
    Invalidate();
    if (music) {
        g_soundMgr.SetStreamVolume(volume);
        g_session.Bgm_Volume = volume;
    } else {
        // Effects and 3D sounds share one slider, so both volumes are set. The level is not
        // written to the session here; OnCreate and UM_UPDATE read it back from the sound manager.
        g_soundMgr.SetEffectVolume(volume);
        g_soundMgr.Set3dVolume(volume);
    }
    return volume - old;
}

int UIOptionWnd::SendMsg(UIWindow* sender, int msg, intptr_t wparam, intptr_t lparam, intptr_t extra1,
                         intptr_t extra2) {
    switch (msg) {
    case UM_COMMAND:
        if (wparam == ID_SYS_CLOSE) {
            g_windowMgr.DeleteWindow(WID_OPTIONWND);
        } else if (wparam == ID_CHECKBOX) {
            if (sender == m_soundCheck) {
                g_isSoundOn = lparam ? 1 : 0;
            } else if (sender == m_bgmCheck) {
                // The flag is set before the message goes out, so a handler that reads it finds
                // the new state.
                g_session.m_isBgmOn = lparam ? 1 : 0;
                SendModeMsg(MM_BGM_APPLY);
            }
            RedrawCommandList();
        }
        return 0;
    case UM_HSCROLL:
    case UM_SCROLLLEFT:
    case UM_SCROLLRIGHT: return OnSlider(sender, msg, wparam);
    case UM_SETINFO:
        // The pointer is kept, not the contents, and StoreInfo writes through it, so the record
        // must outlive its use by this window.
        m_info = reinterpret_cast<OPTIONWNDINFO*>(wparam);
        if (!m_info) return 0;
        // No saved place counts: the window opens at its default.
        if (!m_info->IsValid()) m_info->SetDefault();
        Move(m_info->x, m_info->y);
        return 0;
    case UM_UPDATE:
        m_bgmVolume = std::clamp(g_session.Bgm_Volume, 0, kMaxVolume);
        m_effectVolume = std::clamp(g_soundMgr.GetEffectVolume(), 0, kMaxVolume);
        // The controls exist only after OnCreate, hence the tests. Only the display is refreshed;
        // no volume is sent to the sound manager.
        if (m_bgmSlider) m_bgmSlider->SetPos(m_bgmVolume);
        if (m_effectSlider) m_effectSlider->SetPos(m_effectVolume);
        if (m_bgmCheck) m_bgmCheck->m_state = g_session.m_isBgmOn ? 1 : 0;
        if (m_soundCheck) m_soundCheck->m_state = g_isSoundOn ? 1 : 0;
        InvalidateAll();
        return 0;
    default: return UIFrameWnd::SendMsg(sender, msg, wparam, lparam, extra1, extra2);
    }
}

void UIOptionWnd::OnLBtnDown(int x, int y) {
    // Presses from row 17 down, below the title bar, do not reach the frame's own handling.
    if (y < 17) UIFrameWnd::OnLBtnDown(x, y);
}

void UIOptionWnd::OnDraw() {
    DrawTitleBar(false, "", 0);
    DrawBackground(17, 0, nullptr);
    DrawCaption(*this, MsgStr(kMsgSoundTitle));
    TextOut(18, 20, MsgStr(kMsgMusic), 0, 0, 12, 0);
    TextOut(18, 40, MsgStr(kMsgEffects), 0, 0, 12, 0);
}

// ---- Graphics options

UIDetailLevelWnd::UIDetailLevelWnd()
    : m_spriteLevel(CurrentSpriteLevel()),
      m_textureLevel(CurrentTextureLevel()),
      m_trilinear(g_trilinearFilter ? 1 : 0) {}

int UIDetailLevelWnd::CurrentSpriteLevel() { return std::clamp(g_spriteMode, 0, 2); }

int UIDetailLevelWnd::CurrentTextureLevel() { return std::clamp(g_textureMode, 0, 2); }

// Level 0 gives 4, level 1 gives 2 and level 2 gives 1, so a higher level means a smaller divisor.
int UIDetailLevelWnd::TextureDivisorOf(int level) { return level <= 0 ? 4 : level == 1 ? 2 : 1; }

void UIDetailLevelWnd::OnCreate(int w, int h) {
    AddBaseButton();
    AddCloseButton("Alt+D", 0);
    m_spriteSlider = AddSlider(this, 58, 38, 181, 2, 1, 3, m_spriteLevel);
    m_textureSlider = AddSlider(this, 58, 70, 181, 2, 1, 3, m_textureLevel);
    m_trilinearCheck = AddCheck(this, w / 2, 12, 6, h - 20, "Trilinear", m_trilinear);
    // This button draws nothing itself: OnDraw paints the skin box at its position, and a click
    // there arrives as kSkinButton.
    m_skinButton = new UINoneVisibleButton;
    m_skinButton->Create(181, 16);
    m_skinButton->Move(58, 97);
    m_skinButton->SetId(kSkinButton);
    m_skinButton->SetToolTip("Select Skin");
    AddChild(m_skinButton);
    m_attackCheck = AddCheck(this, 48, 12, 60, 125, "attack", g_session.m_monsterSnapOn_NoSkill);
    m_skillCheck = AddCheck(this, 48, 12, 110, 125, "skill", g_session.m_monsterSnapOn_Skill);
    m_itemCheck = AddCheck(this, 48, 12, 152, 125, "item", g_session.m_isItemSnap);
    m_noCtrlCheck = AddCheck(this, 52, 12, w - 55, h - 20, "NoCtrl", g_session.m_isNoCtrl);
}

void UIDetailLevelWnd::StoreInfo() { StoreWindowRect(m_info, *this); }

// The one place where the sprite, texture and trilinear choices reach the globals.
void UIDetailLevelWnd::Apply() {
    // Closing queues this window: the choices are taken first.
    const int sprite = m_spriteLevel, texture = m_textureLevel, trilinear = m_trilinear;
    g_windowMgr.DeleteWindow(WID_DETAILLEVELWND);
    g_spriteMode = sprite;
    // Level 0 sets both halving flags, level 1 only the vertical one, level 2 neither.
    g_spriteHalveX = sprite == 0 ? 1 : 0;
    g_spriteHalveY = sprite <= 1 ? 1 : 0;
    g_textureMode = texture;
    const int divisor = TextureDivisorOf(texture);
    // Changes are detected against the globals so that closing the window without a new choice
    // skips the texture reload.
    const bool divisorChanged = divisor != g_textureDivisor;
    if (divisorChanged) g_textureDivisor = divisor;
    const bool trilinearChanged = static_cast<uint32_t>(trilinear) != (g_trilinearFilter ? 1u : 0u);
    if (trilinearChanged) {
        g_trilinearFilter = static_cast<uint32_t>(trilinear);
        g_3dDevice.UpdateTrilinearFilter();
    }
    // Done last and once, after the divisor and the filter are both in place, so changing both
    // costs a single reload.
    if (trilinearChanged || divisorChanged) g_texMgr.ReloadTextures();
}

// Leaves the sliders and the trilinear check alone, so choices not yet applied survive an
// UM_UPDATE.
void UIDetailLevelWnd::LoadSnapChecks() {
    if (m_attackCheck) m_attackCheck->m_state = g_session.m_monsterSnapOn_NoSkill ? 1 : 0;
    if (m_skillCheck) m_skillCheck->m_state = g_session.m_monsterSnapOn_Skill ? 1 : 0;
    if (m_itemCheck) m_itemCheck->m_state = g_session.m_isItemSnap ? 1 : 0;
    if (m_noCtrlCheck) m_noCtrlCheck->m_state = g_session.m_isNoCtrl ? 1 : 0;
}

void UIDetailLevelWnd::OpenSkinList() {
    // An open list is removed first, so the entries go into a new one.
    g_windowMgr.DeleteWindow(WID_COMBOBOXWND);
    UIWindow* list = g_windowMgr.MakeWindow(WID_COMBOBOXWND);
    if (!list) return;
    // The basic skin takes row 0, which puts skin i of the manager in row i + 1. The selection
    // below and UM_COMBOBOX_SELECTED both depend on this shift.
    list->SendMsg(this, UM_ADDENTRY, reinterpret_cast<intptr_t>(g_basicSkinName.c_str()), 0, 0, 0);
    const int count = g_skinMgr.GetSkinCount();
    for (int i = 0; i < count; ++i)
        list->SendMsg(this, UM_ADDENTRY, reinterpret_cast<intptr_t>(g_skinMgr.GetSkinName(i).c_str()), 0, 0, 0);
    list->SendMsg(this, UM_SETSELECT, g_skinMgr.GetCurSkinIndex() + 1, 0, 0, 0);
    // Rows are 16 high and the basic skin adds one: 3 skins give 64, and from 4 skins on the
    // height stays at 80.
    list->Resize(181, count < 4 ? 16 * (count + 1) : 80);
    list->SendMsg(this, UM_SETMENUOWNER, WID_DETAILLEVELWND, 0, 0, 0);
    int x = m_skinButton ? m_skinButton->m_x + 1 : 0, y = m_skinButton ? m_skinButton->m_y + 18 : 0;
    // The button's position is relative to this window, while the list is placed in global
    // coordinates.
    GetGlobalCoor(x, y);
    list->Move(x, y);
}

int UIDetailLevelWnd::SendMsg(UIWindow* sender, int msg, intptr_t wparam, intptr_t lparam, intptr_t extra1,
                              intptr_t extra2) {
    switch (msg) {
    case UM_COMMAND:
        switch (wparam) {
        case ID_CANCEL:
        // Both commands apply the pending choices; neither discards them.
        case ID_SYS_CLOSE: Apply(); return 0;
        case ID_CHECKBOX:
            // Held in the window until Apply, unlike the four session flags below, which change at
            // once.
            if (sender == m_trilinearCheck) m_trilinear = lparam ? 1 : 0;
            if (sender == m_attackCheck) g_session.m_monsterSnapOn_NoSkill = lparam ? 1 : 0;
            if (sender == m_skillCheck) g_session.m_monsterSnapOn_Skill = lparam ? 1 : 0;
            if (sender == m_itemCheck) g_session.m_isItemSnap = lparam ? 1 : 0;
            if (sender == m_noCtrlCheck) g_session.m_isNoCtrl = lparam ? 1 : 0;
            RedrawCommandList();
            return 0;
        case kSkinButton: OpenSkinList(); return 0;
        default: return 0;
        }
    case UM_HSCROLL:
    case UM_SCROLLLEFT:
    case UM_SCROLLRIGHT: {
        const bool sprite = sender == m_spriteSlider;
        if (!sprite && sender != m_textureSlider) return 0;
        int32_t& level = sprite ? m_spriteLevel : m_textureLevel;
        const int old = level;
        int64_t next = old;
        if (msg == UM_HSCROLL) next += wparam;
        if (msg == UM_SCROLLLEFT) --next;
        if (msg == UM_SCROLLRIGHT) ++next;
        // Steps here are single levels, and the returned difference is what remains after
        // clamping: a right step at level 2 returns 0.
        level = static_cast<int32_t>(std::clamp<int64_t>(next, 0, 2));
        UIScrollBar* slider = sprite ? m_spriteSlider : m_textureSlider;
        slider->SetPos(level);
        slider->Invalidate();
        Invalidate();
        return level - old;
    }
    case UM_COMBOBOX_SELECTED:
        // Choosing the current skin again does nothing. Otherwise the row is turned back into an
        // index: row 3 selects skin 2, and row 0 passes -1 for the basic skin.
        if (wparam != g_skinMgr.GetCurSkinIndex() + 1) {
            g_windowMgr.InvalidateAll();
            g_skinMgr.SetSkin(static_cast<int>(wparam) - 1);
        }
        return 0;
    case UM_SETINFO:
        m_info = reinterpret_cast<WndRect*>(wparam);
        if (!m_info) return 0;
        // A record that fails the check against the fixed window size is overwritten with the
        // default place, so the saved data is corrected too.
        if (!IsRectExact(*m_info, kWidth, kHeight)) *m_info = WndRect{200, 200, kWidth, kHeight};
        Move(m_info->x, m_info->y);
        return 0;
    case UM_UPDATE:
        LoadSnapChecks();
        InvalidateAll();
        return 0;
    default: return UIFrameWnd::SendMsg(sender, msg, wparam, lparam, extra1, extra2);
    }
}

void UIDetailLevelWnd::OnDraw() {
    DrawTitleBar(false, "", 0);
    DrawBackground(17, 0, nullptr);
    DrawButtonBar(2, 0, 1);
    DrawCaption(*this, MsgStr(kMsgGraphicsTitle));
    TextOut(18, 22, MsgStr(kMsgSprite), 0, 0, 12, 0);
    TextOut(18, 54, MsgStr(kMsgTexture), 0, 0, 12, 0);
    TextOut(18, 100, MsgStr(kMsgSkin), 0, 0, 12, 0);
    TextOut(18, 125, MsgStr(kMsgSnap), 0, 0, 12, 0);
    // The fallback values match the place OnCreate gives the button.
    const int sx = m_skinButton ? m_skinButton->m_x : 58, sy = m_skinButton ? m_skinButton->m_y : 97;
    DrawBoxOutline(sx, sy, 181, 18, 0xC0C0C0);
    DrawBitmap(221, sy, GetUIBitmap(kUIBasicFolder + "txtbox_btn_a.bmp"), true);
    TextOut(61, 101, g_skinMgr.GetCurSkinName().c_str(), 0, 0, 12, 0);
}
