// A private conversation with one character (UIWhisperWnd, no window id): the
// partner's name in the title band, the history, an input line; the manager opens one
// per partner and routes that partner's whispers to it.
#pragma once

#include <string>
#include <vector>

#include "ui/controls/image_menu.h"  // MenuItemInfo
#include "ui/frame_wnd.h"

class UIChatEditCtrl;
class UIChatHisBox2;
class UIResizer;
struct WndRect;

class UIWhisperWnd : public UIFrameWnd {
public:
    static constexpr int kMinWidth = 280, kMinHeight = 120;
    static constexpr int kMaxWidth = 512, kMaxHeight = 384;
    static constexpr int kStep = 32;

    UIWhisperWnd() = default;

    void StoreInfo() override;
    void OnCreate(int w, int h) override;
    void OnDraw() override;
    int SendMsg(UIWindow* sender, int msg, intptr_t wparam, intptr_t lparam, intptr_t extra1, intptr_t extra2) override;
    bool GetTransBoxInfo2(TransBoxInfo* box) override;
    // The dark body and the light title band, on the screen under the window.
    void DrawBoxScreen() override;
    // Over the window or its history: the save and add-friend menu.
    void OnRBtnUp(int x, int y) override;

    void SetPartner(const std::string& name, const std::string& title);
    void SendTypedLine();
    // "Whisper\<name>.txt" (or the first free numbered name) in the client folder.
    void SaveLog();
    void BuildMenu();
    // Width and height held to the window's steps.
    void ResizeTo(int w, int h);

    std::string m_partner;
    std::string m_title;
    UIResizer* m_resizer = nullptr;
    UIChatEditCtrl* m_edit = nullptr;
    UIChatHisBox2* m_history = nullptr;
    UIWindow* m_close = nullptr;
    WndRect* m_record = nullptr;
    std::vector<MenuItemInfo> m_menu;
};

// The file stem of a partner's name in the whisper folder: no separators, no device
// letters, no "." stems, at most 64 bytes.
std::string WhisperFileStem(const std::string& name);
