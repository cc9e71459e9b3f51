// The sound options (window 13: music and effect volumes, music and effect switches)
// and the graphics options (window 57: sprite and texture resolution, trilinear
// filtering, the skin, the four snap switches). The volumes, switches and skin take
// effect at once; resolution and filtering when the graphics window is closed with its
// own buttons.
//
// Takes: the sound manager, the session's switches, the skin manager, the device and
// the texture manager, the window manager (the skin list window 26).
#pragma once

#include <cstdint>

#include "ui/frame_wnd.h"

struct OPTIONWNDINFO;
struct WndRect;
class UICheckBox;
class UINoneVisibleButton;
class UIScrollBar;

class UIOptionWnd : public UIFrameWnd {
public:
    static constexpr int kWidth = 250;
    static constexpr int kHeight = 60;
    static constexpr int kMaxVolume = 127;

    UIOptionWnd() = default;

    void StoreInfo() override;
    void OnCreate(int w, int h) override;
    void OnDraw() override;
    void OnLBtnDown(int x, int y) override;
    int SendMsg(UIWindow* sender, int msg, intptr_t wparam, intptr_t lparam, intptr_t extra1, intptr_t extra2) override;

    // The volume a slider message leads to, kept in 0 .. 127.
    static int SteppedVolume(int old, int msg, intptr_t wparam);

    OPTIONWNDINFO* m_info = nullptr;
    int32_t m_orgHeight = kHeight;
    int32_t m_bgmVolume = 0;
    int32_t m_effectVolume = 0;
    UIScrollBar* m_bgmSlider = nullptr;
    UIScrollBar* m_effectSlider = nullptr;
    UICheckBox* m_bgmCheck = nullptr;
    UICheckBox* m_soundCheck = nullptr;

private:
    int OnSlider(UIWindow* sender, int msg, intptr_t wparam);
};

class UIDetailLevelWnd : public UIFrameWnd {
public:
    static constexpr int kWidth = 260;
    static constexpr int kHeight = 175;
    static constexpr int kSkinButton = 209;

    UIDetailLevelWnd();

    void StoreInfo() override;
    void OnCreate(int w, int h) override;
    void OnDraw() override;
    int SendMsg(UIWindow* sender, int msg, intptr_t wparam, intptr_t lparam, intptr_t extra1, intptr_t extra2) override;

    // The levels the current settings stand for: 0 quarter, 1 half, 2 full.
    static int CurrentSpriteLevel();
    static int CurrentTextureLevel();
    static int TextureDivisorOf(int level);
    // Applies the pending levels and filtering (the window's own close commands).
    void Apply();

    WndRect* m_info = nullptr;
    int32_t m_spriteLevel = 2;
    int32_t m_textureLevel = 2;
    int32_t m_trilinear = 0;
    UIScrollBar* m_spriteSlider = nullptr;
    UIScrollBar* m_textureSlider = nullptr;
    UICheckBox* m_trilinearCheck = nullptr;
    UINoneVisibleButton* m_skinButton = nullptr;
    UICheckBox* m_attackCheck = nullptr;
    UICheckBox* m_skillCheck = nullptr;
    UICheckBox* m_itemCheck = nullptr;
    UICheckBox* m_noCtrlCheck = nullptr;

private:
    void OpenSkinList();
    void LoadSnapChecks();
};
