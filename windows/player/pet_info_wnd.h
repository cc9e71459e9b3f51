// The pet information window (window 88): the player's pet with its name (changed at
// most once), level, fullness and intimacy in words, its picture, the accessory it
// wears, and a command list (feed, performance, take off the accessory, back to the
// egg). The factory makes it only while a pet is out.
#pragma once

#include <cstdint>

#include "ui/frame_wnd.h"
#include "ui/window_info.h"

class UIEditCtrl2;
class UIBitmapButton;
class UINoneVisibleButton;

class UIPetInfoWnd : public UIFrameWnd {
public:
    static constexpr int kRenameId = 125;
    static constexpr int kCommandId = 209;

    UIPetInfoWnd();

    void OnCreate(int w, int h) override;
    void OnDraw() override;
    void StoreInfo() override;
    int SendMsg(UIWindow* sender, int msg, intptr_t wparam, intptr_t lparam, intptr_t extra1, intptr_t extra2) override;

    // The message texts of a fullness and of an intimacy (the intimacy's first step by
    // the player's display job).
    static int FullnessText(int fullness);
    static int IntimacyText(int intimacy, int displayJob);

    PETINFOWNDINFO* m_info = nullptr;
    UIEditCtrl2* m_nameEdit = nullptr;
    UIBitmapButton* m_renameButton = nullptr;
    UINoneVisibleButton* m_commandArea = nullptr;
    UIBitmapButton* m_commandButton = nullptr;

private:
    void Rename();
    void Command(int line);
    // The pet's own sprite where it has no picture.
    void DrawPetSprite();
};
