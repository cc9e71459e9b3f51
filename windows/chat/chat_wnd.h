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

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "ui/frame_wnd.h"

class UIBitmapButton;
class UIChatEditCtrl;
class UIChatHisBox;
class UIResizer;
class UISubChatHisWnd;
class UITabControl;
class UIWhisperEditCtrl;

// 0 all, 1 party, 2 guild: where a typed line goes.
extern int32_t g_chatRange;

// What a line typed into a chat or whisper window becomes. A whisper or a command has
// put its text into the manager's chat line; nothing is left to do for the others (an
// empty line, a refused one, an emotion phrase).
struct TypedLine {
    enum Kind { Nothing, Whisper, Command } kind = Nothing;
    int code = 0;
    std::array<std::string, 3> words;
};
TypedLine ReadTypedLine(const std::string& text, const std::string& whisperTarget);

// The first free "<folder>\<stem>.txt", else "<folder>\<stem><numbered>" with the
// counter 1, 2, ... (numbered a printf form of one int), the folder made when missing;
// empty when it can be neither found nor made. The stem is a safe file-name part.
std::string FreeLogPath(const char* folder, const std::string& stem, const char* numbered);

// The input line along the bottom of a chat room or whisper window, (w - 30) x 16 at
// (3, h - 18), 70 bytes, and the resize handle in its corner.
UIChatEditCtrl* AddBottomChatEdit(UIWindow* parent, int w, int h);
UIResizer* AddCornerResizer(UIWindow* parent, int w, int h);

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
    void Move(int x, int y) override;
    void StoreInfo() override;
    void OnCreate(int w, int h) override;
    void OnDraw() override;
    void OnLBtnDown(int x, int y) override;
    int SendMsg(UIWindow* sender, int msg, intptr_t wparam, intptr_t lparam, intptr_t extra1, intptr_t extra2) override;
    bool GetTransBoxInfo2(TransBoxInfo* box) override;
    void DrawBoxScreen() override;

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
    // The drop-downs of the input row: the whisper names, the chat range.
    void OpenWhisperList();
    void OpenRangeList();
    // The tab control renamed the current tab.
    void RenameCurrentTab(const char* name);
    // The tab becomes a window of its own; dragged: pulled out of the tab strip.
    void DetachTab(int index, bool dragged);
    // The window becomes the last tab again.
    void AttachSubChat(UISubChatHisWnd* sub);

    UIChatEditCtrl* m_messageEdit = nullptr;
    UIWhisperEditCtrl* m_whisperEdit = nullptr;
    UIWindow* m_focusEdit = nullptr;
    TransBoxInfo m_box;
    std::vector<UIChatHisBox*> m_boxes;
    UITabControl* m_tabs = nullptr;
    UIResizer* m_inputPiece = nullptr;
    // The input row's buttons: whisper list (166), line count (153), range list (179).
    std::array<UIWindow*, 3> m_modeButtons{};
    UIBitmapButton* m_addTab = nullptr;       // 315
    UIBitmapButton* m_closeTab = nullptr;     // 143
    UIBitmapButton* m_detachTab = nullptr;    // 299
    UIBitmapButton* m_kindOptions = nullptr;  // 134
    int32_t m_lockX = 0;
    int32_t m_chatModeIconX = 0;  // where the chat-mode icon was drawn last
    int32_t m_curTab = 0;
    int32_t m_rememberedLines = 0;
    int32_t m_avgTabWidth = 71;
    bool m_expanded = true;
    // Which drop-down the combo-box window was opened for: 0 whisper names, 1 range.
    int32_t m_whisperListMode = 0;

private:
    // The combo-box window for mode (0 whisper names, 1 range), opened anew.
    UIWindow* OpenDropDown(int mode);
};
