// The menus of bitmap buttons that leave the game, go back to the character
// selection, restart or revive: the game options menu (window 155, opened by Escape,
// the basic window's strip and the player's death) and the older quit (48), restart
// (19) and rebirth (129) menus, which the factory still makes for their ids.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "ui/frame_wnd.h"

class UIBitmapButton;

// A button of the menus: "유저인터페이스\" + base + "a.bmp" (normal), "b.bmp" (hover),
// "c.bmp" (pressed), sized to its pictures.
UIBitmapButton* MakeMenuButton(UIWindow* parent, const char* base, int id, int x, int y);

// The three older menus differ only in their buttons, their default Enter, their
// picture and what each command posts: a table each.
struct MenuButtonRow {
    const char* base;
    int id, x, y;
};
struct MenuCommandRow {
    int id;
    int modeMsg;  // 0: only close
    int arg;
    bool closeFirst;
};
struct ButtonMenuSpec {
    int windowId;
    const char* picture;  // below "유저인터페이스"
    const MenuButtonRow* buttons;
    size_t buttonCount;
    int enterId;
    const MenuCommandRow* commands;
    size_t commandCount;
};

class UIButtonMenuWnd : public UIFrameWnd {
public:
    explicit UIButtonMenuWnd(const ButtonMenuSpec& spec) : m_spec(spec) {}

    void OnCreate(int w, int h) override;
    void OnDraw() override;
    int SendMsg(UIWindow* sender, int msg, intptr_t wparam, intptr_t lparam, intptr_t extra1, intptr_t extra2) override;

private:
    const ButtonMenuSpec& m_spec;
};

class UIQuitWnd : public UIButtonMenuWnd {
public:
    UIQuitWnd();
};

class UIRestartWnd : public UIButtonMenuWnd {
public:
    UIRestartWnd();
};

class UIRebirthWnd : public UIButtonMenuWnd {
public:
    UIRebirthWnd();
};

class UIEscOptionWnd : public UIFrameWnd {
public:
    enum : int { MODE_ALIVE = 0, MODE_DEAD = 1, MODE_REVIVABLE = 2 };
    // In member order.
    enum : int {
        BTN_CHARSELECT,
        BTN_GRAPHICS,
        BTN_OPTIONS,
        BTN_HOTKEYS,
        BTN_QUIT,
        BTN_CANCEL,
        BTN_REVIVE,
        BTN_RESTART,
        kButtonCount
    };

    // The mode is fixed here, from the game mode's state at the time.
    UIEscOptionWnd();

    void OnCreate(int w, int h) override;
    void OnDraw() override;
    int SendMsg(UIWindow* sender, int msg, intptr_t wparam, intptr_t lparam, intptr_t extra1, intptr_t extra2) override;

    void LayoutButtons();

    std::array<UIBitmapButton*, kButtonCount> m_buttons{};
    int32_t m_mode = MODE_ALIVE;
    int32_t m_titleHeight = 17;
};

// The escape menu's mode from the player's state.
int EscMenuMode(bool playerDead, bool canReviveWithItem, bool hasRevivalStatus);
