// A chat tab outside the main chat window (UISubChatHisWnd): its own history box, a
// resize handle and the title buttons that re-attach it, open its message-kind
// options or close it. Its record is the "Off" record of its index.
#pragma once

#include <cstdint>
#include <string>

#include "ui/frame_wnd.h"

class UIChatHisBox;
class UIEditCtrl2;
class UIResizer;
struct SUBCHATWNDINFO;

class UISubChatHisWnd : public UIFrameWnd {
public:
    static constexpr int kTabHeight = 16;
    static constexpr int kBottomMargin = 15;
    static constexpr int kMinWidth = 280, kMinHeight = 74;
    static constexpr int kMaxWidth = 512, kMaxHeight = 384;

    void Resize(int w, int h) override;
    void Move(int x, int y) override;
    // The window's place and size go into its record, which the chat layout file keeps;
    // a window 130 or 131 writes its saved rectangle instead.
    void StoreInfo() override;
    void OnCreate(int w, int h) override;
    void OnDraw() override;
    void OnLBtnDown(int x, int y) override;
    void OnLBtnDblClk(int x, int y) override;
    void OnLBtnUp(int x, int y) override;
    int SendMsg(UIWindow* sender, int msg, intptr_t wparam, intptr_t lparam, intptr_t extra1, intptr_t extra2) override;
    bool GetTransBoxInfo2(TransBoxInfo* box) override;
    void DrawBoxScreen() override;

    void SetIndex(int index) { m_index = index; }
    // The window's record leaves the "Off" map, the others are re-keyed and the
    // manager's windows renumbered.
    void Close();
    void LayoutTitleButtons();
    // The rename edit's name, when it fits the window, becomes the window's and its record's.
    void Rename(const std::string& name);

    // Windows 130 and 131 only: the manager's saved rectangle.
    SUBCHATWNDINFO* m_info = nullptr;
    UIChatHisBox* m_history = nullptr;
    UIResizer* m_resizer = nullptr;
    UIWindow* m_attach = nullptr;   // 298
    UIWindow* m_options = nullptr;  // 134
    UIWindow* m_close = nullptr;    // 143
    UIEditCtrl2* m_renameEdit = nullptr;
    int32_t m_tabWidth = 71;
    // The key of its "Off" record; -1 for windows 130 and 131, which have none.
    int32_t m_index = -1;
    std::string m_name;
};

// After a sub-chat window closed: the manager's windows numbered 0 .. n-1 again.
void RenumberSubChatWindows();
