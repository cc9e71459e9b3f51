// The hot-key editor (window 156, placed by the script's GetWindowInfo): the bindings
// of the three hot-key lists in two columns of 18 rows, paged by 36. The player picks
// a row and presses a key; edits stay pending until OK hands them to the hot-key
// script, which saves them in "data\UserKeys.lua". The window manager gives it every
// key while it is open.
#pragma once

#include <array>
#include <cstdint>
#include <map>

#include "app/options.h"
#include "ui/frame_wnd.h"

class UIBitmapButton;
class UICheckBox;
class UITabControl;
class UITransBalloonText;

class UIHotKeyWnd : public UIFrameWnd {
public:
    static constexpr int kRowsPerColumn = 18;
    static constexpr int kRowsPerPage = 36;
    // The chat-mode action: interface list, script index 31.
    static constexpr int kChatModeList = 1;
    static constexpr int kChatModeIndex = 31;
    static constexpr const char* kUserKeysFile = "data\\UserKeys.lua";
    enum : int { ID_RESET = 304, ID_PREVPAGE = 257, ID_NEXTPAGE = 258 };
    // Key verdicts.
    enum : int { KEY_IGNORE = 1, KEY_NOT_ALONE = 2, KEY_NOT_BINDABLE = 3, KEY_ASK = 4 };

    UIHotKeyWnd() = default;
    ~UIHotKeyWnd() override;

    void OnCreate(int w, int h) override;
    void OnDraw() override;
    void OnLBtnDown(int x, int y) override;
    void OnRBtnDown(int x, int y) override;
    int SendMsg(UIWindow* sender, int msg, intptr_t wparam, intptr_t lparam, intptr_t extra1, intptr_t extra2) override;

    // The manager's last key and modifier with the class ClassifyKey gave them.
    bool AssignPressedKey(int judgement);
    void ApplyAndSave();
    void LoadDefaults();
    // The binding at a displayed position: the pending edit or the session's.
    HotKeyInfo GetEntry(int list, int position) const;
    void SetPending(int list, int position, const HotKeyInfo& info);
    // 1: leave the key as it is; 0: go on binding it.
    int ResolveConflict();
    int JudgeKey(int verdict) const;
    int HitTestRow(int x, int y) const;
    void UpdatePageButtons();

    // The displayed position of the selected row, counting the pages before it.
    int SelectedPosition() const;
    int ListTop() const { return m_tabHeight + m_titleHeight + m_topMargin; }

    int32_t m_selectedRow = -1;
    int32_t m_titleHeight = 17;
    int32_t m_buttonBarHeight = 0;
    int32_t m_tabHeight = 20;
    int32_t m_leftMargin = 3;
    int32_t m_topMargin = 3;
    int32_t m_rowHeight = 20;
    int32_t m_keyBoxWidth = 80;
    int32_t m_nameWidth = 135;
    std::array<std::map<int, HotKeyInfo>, kHotKeyListCount> m_pending;
    UITransBalloonText* m_balloon = nullptr;
    UITabControl* m_tabCtrl = nullptr;
    int32_t m_curList = 0;
    UICheckBox* m_chatModeCheck = nullptr;
    int32_t m_page = 1;
    int32_t m_pageCount = 1;
    bool m_paged = false;
    UIBitmapButton* m_prevButton = nullptr;
    UIBitmapButton* m_nextButton = nullptr;

private:
    void ShowPrompt(const char* text, uint32_t colour);
    void SelectList(int list);
    // Shown buttons sit at their places, hidden ones off the window.
    void PlacePageButtons();
};
