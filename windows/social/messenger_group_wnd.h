// The friend and party messenger (UIMessengerGroupWnd, window 34): the player's
// friends or party members with their online marks, maps and HP gauges, the buttons
// and pop-up menu that write mail, whisper, delete, invite, expel, hand over the lead
// or leave; and the friend options beside it (UIFriendOptionWnd, window 68). Both only
// show the session's lists: every change comes back as UM_REFRESHITEM.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "session/session.h"         // PartyMemberInfo
#include "ui/controls/image_menu.h"  // MenuItemInfo
#include "ui/frame_wnd.h"
#include "ui/window_info.h"

class UIBitmapButton;
class UICheckBox;
class UIPcGage;
class UIRadioBtn;
class UIResizer;
class UIScrollBar;
class UIStaticText;
struct MESSENGERGROUPWNDINFO;

class UIMessengerGroupWnd : public UIFrameWnd {
public:
    enum Tab : int32_t { kFriends = 0, kParty = 1 };
    static constexpr int kRowHeight = 23;
    static constexpr int kMinWidth = 166, kMinHeight = 180;
    static constexpr int kFriendCapacity = 40;
    static constexpr int kResizeHandle = 7;
    // The command that carries a member's HP (UM_COMMAND's first argument).
    static constexpr int kMemberHpCommand = 34;
    static constexpr int kTabCommand = 156;

    void StoreInfo() override;
    void OnCreate(int w, int h) override;
    void OnDraw() override;
    void OnLBtnDown(int x, int y) override;
    void OnLBtnDblClk(int x, int y) override;
    void OnMouseMove(int x, int y) override;
    void OnLBtnUp(int x, int y) override;
    void OnRBtnUp(int x, int y) override;
    void OnWheel(int delta) override;
    int SendMsg(UIWindow* sender, int msg, intptr_t wparam, intptr_t lparam, intptr_t extra1, intptr_t extra2) override;

    // The window's title for the current tab.
    std::string MakeTitle() const;
    // The size a resize request snaps to.
    static void SnapSize(int& w, int& h, int entries);
    // The entry under a point, or -1.
    int HitEntry(int x, int y);
    const PartyMemberInfo* Selected() const;
    // The open window that sticks to the right edge: the friend options on the friends
    // tab, the party settings on the party tab; null when it is not open.
    UIWindow* Companion() const;
    void PlaceCompanion();

    MESSENGERGROUPWNDINFO* m_info = nullptr;
    UIScrollBar* m_scroll = nullptr;
    UIRadioBtn* m_tabButtons[2] = {};
    UIWindow* m_closeButton = nullptr;
    std::array<UIBitmapButton*, 7> m_buttons{};
    UIResizer* m_resizer = nullptr;
    UIStaticText* m_title = nullptr;
    std::vector<PartyMemberInfo> m_entries;
    std::vector<MenuItemInfo> m_menu;
    bool m_scrollable = false;
    int32_t m_firstRow = 0;
    int32_t m_columns = 1;
    int32_t m_visibleRows = 5;
    int32_t m_selected = -1;
    std::array<UIPcGage*, 40> m_gauges{};
    std::array<bool, 40> m_gaugeShown{};
    int32_t m_tab = kParty;

private:
    void Rebuild();
    void SelectTab(int tab);
    void PlaceGauges();
    void ResizeTo(int w, int h);
    void BuildMenu();
    void MenuCommand(int entry);
    int Command(int id);
    void SetMemberHp(uint32_t aid, int hp, int maxHp);
};

// Opens or closes the companion window beside the messenger.
class UIFriendOptionWnd : public UIFrameWnd {
public:
    void StoreInfo() override;
    void OnCreate(int w, int h) override;
    void OnDraw() override;
    int SendMsg(UIWindow* sender, int msg, intptr_t wparam, intptr_t lparam, intptr_t extra1, intptr_t extra2) override;

    WndRect* m_rect = nullptr;
    std::array<UICheckBox*, 3> m_boxes{};
};

// Set while the messenger's entries take no double or right clicks.
extern bool g_messengerRestricted;
