// The small notices of the play screen: the item-obtained notice (58), which shows the
// last picked-up item for five seconds and lets clicks through; the level-up (21),
// job level-up (49) and quest (143) buttons that open the window they announce; and
// the mini-map's zoom buttons (14).
#pragma once

#include <cstdint>
#include <string>

#include "session/item_info.h"
#include "ui/frame_wnd.h"

class UINotifyItemObtainWnd : public UIFrameWnd {
public:
    static constexpr uint32_t kShowMs = 5000;

    bool IsHitTestable() override { return false; }
    void OnProcess() override;
    void OnDraw() override;
    int SendMsg(UIWindow* sender, int msg, intptr_t wparam, intptr_t lparam, intptr_t extra1, intptr_t extra2) override;

    std::string m_itemIdText;
    std::string m_noticeText;
    ITEM_INFO m_item;
    uint8_t m_identified = 0;
    uint32_t m_startTime = 0;
};

// The notice's width for a text that measures textWidth pixels.
int ObtainNoticeWidth(int textWidth);

// A frameless window of picture buttons that draws nothing itself.
class UINoticeButtonWnd : public UIFrameWnd {
public:
    void OnDraw() override {}
    int SendMsg(UIWindow* sender, int msg, intptr_t wparam, intptr_t lparam, intptr_t extra1, intptr_t extra2) override;

protected:
    virtual void OnCommand(int id) = 0;
};

class UINotifyLevelUpWnd : public UINoticeButtonWnd {
public:
    void OnCreate(int w, int h) override;

protected:
    void OnCommand(int id) override;
};

class UINotifyJobLevelUpWnd : public UINotifyLevelUpWnd {
protected:
    void OnCommand(int id) override;
};

class UINotifyQuestWnd : public UINoticeButtonWnd {
public:
    void OnCreate(int w, int h) override;

protected:
    void OnCommand(int id) override;
};

class UIMinimapZoomWnd : public UINoticeButtonWnd {
public:
    enum : int { ID_ZOOMIN = 157, ID_ZOOMOUT = 158 };
    void OnCreate(int w, int h) override;

protected:
    void OnCommand(int id) override;
};

// One step of the mini-map zoom factor, kept within 1 .. 4.
float ZoomMinimapIn(float z);
float ZoomMinimapOut(float z);
