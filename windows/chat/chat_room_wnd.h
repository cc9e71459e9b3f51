// The chat room the player is in (UIChatRoomWnd, window 28): the room's title with
// its kind and member count, the room's lines, the member list with the owner in its
// own colour, an input line, the owner's and the members' pop-up menu, and the saved
// history. The zone handlers open and fill it; it asks the game mode for the rest.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "ui/controls/image_menu.h"      // MenuItemInfo
#include "ui/controls/small_controls.h"  // ChatRoomInfo
#include "ui/frame_wnd.h"

class UIChatEditCtrl;
class UIChatHisBox2;
class UIMemberListBox;
class UIResizer;
class UIStaticText;
struct WndRect;

class UIChatRoomWnd : public UIFrameWnd {
public:
    static constexpr int kMinWidth = 280, kMinHeight = 120;
    static constexpr int kMaxWidth = 512, kMaxHeight = 384;
    static constexpr int kResizeHandle = 7;

    void StoreInfo() override;
    void OnCreate(int w, int h) override;
    void OnDraw() override;
    int SendMsg(UIWindow* sender, int msg, intptr_t wparam, intptr_t lparam, intptr_t extra1, intptr_t extra2) override;

    // The room's lines to "Chat\<title>.txt" (numbered when taken).
    void SaveLog();
    // The member list's width for a window width.
    static int MemberWidth(int w) { return w * 56 / 280; }
    // The member chosen in the list; empty when none.
    std::string SelectedMember() const;

    ChatRoomInfo m_info;
    UIResizer* m_resizer = nullptr;
    UIChatEditCtrl* m_edit = nullptr;
    UIChatHisBox2* m_history = nullptr;
    UIMemberListBox* m_members = nullptr;
    UIWindow* m_closeButton = nullptr;
    UIStaticText* m_titleText = nullptr;
    std::map<std::string, int> m_roles;  // 0 the owner, 1 a member
    std::vector<MenuItemInfo> m_menu;
    WndRect* m_rect = nullptr;

private:
    void Send();
    void AddLine(const char* text, uint32_t colour);
    void RebuildMembers();
    void BuildMenu();
    void MenuCommand(int entry);
    void ResizeTo(int w, int h);
    void ShowTitle();
};
