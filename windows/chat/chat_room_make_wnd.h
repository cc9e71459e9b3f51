// The chat room set-up windows: UIChatRoomMakeWnd (window 27) asks for a new room's
// title, member limit, kind and password, checks them and asks the game mode to make
// the room; UIChatRoomChangeWnd (window 30) is the same window filled with the room's
// settings, which asks for the change instead.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "ui/controls/small_controls.h"  // ChatRoomInfo
#include "ui/frame_wnd.h"

class UIBitmapButton;
class UIEditCtrl;
class UIRadioBtn;
class UIStaticText;

class UIChatRoomMakeWnd : public UIFrameWnd {
public:
    UIChatRoomMakeWnd();
    ~UIChatRoomMakeWnd() override = default;

    void OnCreate(int w, int h) override;
    void OnProcess() override;
    void OnDraw() override;
    int SendMsg(UIWindow* sender, int msg, intptr_t wparam, intptr_t lparam, intptr_t extra1, intptr_t extra2) override;

    // The record the window would post: title, password, type 1 public / 0 private.
    ChatRoomInfo BuildRoom();

    std::string m_title;
    UIEditCtrl* m_titleEdit = nullptr;
    UIEditCtrl* m_passwordEdit = nullptr;
    UIRadioBtn* m_publicButton = nullptr;
    UIRadioBtn* m_privateButton = nullptr;
    UIStaticText* m_limitLabel = nullptr;
    UIStaticText* m_kindLabel = nullptr;
    UIBitmapButton* m_closeButton = nullptr;
    int32_t m_roomKind = 0;  // 0 public, 1 private
    int32_t m_openList = 0;  // 0 limits, 1 kinds
    int32_t m_limit = 20;
    int32_t m_kindValue = 0;
    std::vector<std::string> m_limitTexts, m_kindTexts;
    std::vector<int32_t> m_limitValues, m_kindValues;
    bool m_closePending = false;

protected:
    // This window's id and the mode message it posts.
    virtual int WindowId() const;
    virtual int RequestMsg() const;
    void SetKind(int kind);

private:
    void Confirm();
    void OpenList(int list);
};

class UIChatRoomChangeWnd : public UIChatRoomMakeWnd {
public:
    UIChatRoomChangeWnd();

    int SendMsg(UIWindow* sender, int msg, intptr_t wparam, intptr_t lparam, intptr_t extra1, intptr_t extra2) override;

protected:
    int WindowId() const override;
    int RequestMsg() const override;
};
