// The main chat window (UINewChatWnd, window id 1): a tab per "On" record with its own
// history box, the input row (whisper-name edit, message edit, three buttons) and the
// title buttons that add, close or detach a tab. Every chat line arrives as UM_ADDCHAT
// with its message kind and goes to the tabs and detached windows whose flag for the
// kind is set. The tab set is written to the layout file when the window goes.
//
// Takes: the frame window, the chat history box, the edit controls, the tab control
// and the bitmap buttons of the controls; the session's tab records and its chat-input
// recogniser (through the interface's session seam and the game mode's messages).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "ui/frame_wnd.h"

class UIBitmapButton;
class UIChatEditCtrl;
class UIChatHisBox;
class UITabControl;
class UIWhisperEditCtrl;

// 0 all, 1 party, 2 guild: where a typed line goes.
extern int32_t g_chatRange;

class UINewChatWnd : public UIFrameWnd {
public:
    static constexpr int kTabBarHeight = 16;
    static constexpr int kInputRowHeight = 24;
    static constexpr int kLineHeight = 14;
    static constexpr int kMaxLines = 15;
    static constexpr int kPieceBytes = 94;

    UINewChatWnd();
    ~UINewChatWnd() override;

    void Resize(int w, int h) override;
    void StoreInfo() override;
    void OnCreate(int w, int h) override;
    void OnDraw() override;
    int SendMsg(UIWindow* sender, int msg, intptr_t wparam, intptr_t lparam, intptr_t extra1,
                intptr_t extra2) override;
    bool GetTransBoxInfo2(TransBoxInfo* box) override;

    void SetLineCount(int n);
    void SelectTab(bool show);
    void SetExpanded(bool on);
    void ApplyChatMode();
    void LayoutTitleButtons();
    void ToggleChatMode();
    void SaveChatLog();
    void WriteLayoutFile();

    // A chat line to every tab and detached window whose flag for the kind is set.
    void RouteChatLine(const char* text, uint32_t colour, int kind, const char* sender);
    // The typed line of the message edit: a whisper, an emotion phrase or a line for
    // the recogniser and the game mode.
    void SendTypedLine();
    void AddTab();
    void CloseCurrentTab();

    UIChatEditCtrl* m_messageEdit = nullptr;
    UIWhisperEditCtrl* m_whisperEdit = nullptr;
    UIWindow* m_focusEdit = nullptr;
    TransBoxInfo m_box;
    std::vector<UIChatHisBox*> m_boxes;
    UITabControl* m_tabs = nullptr;
    UIBitmapButton* m_addTab = nullptr;    // 315
    UIBitmapButton* m_closeTab = nullptr;  // 143
    UIBitmapButton* m_detachTab = nullptr;  // 299
    UIBitmapButton* m_kindOptions = nullptr;  // 134
    int32_t m_lockX = 0;
    int32_t m_curTab = 0;
    int32_t m_rememberedLines = 0;
    int32_t m_avgTabWidth = 71;
    bool m_expanded = true;
    // Which drop-down the combo-box window was opened for: 0 whisper names, 1 range.
    int32_t m_whisperListMode = 0;
};
