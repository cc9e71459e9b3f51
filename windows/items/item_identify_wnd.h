// The short lists a skill or an item asks the player to pick from: the item to
// appraise, the equipment that takes a card, the pet egg to hatch, the item to make
// and the spell to cast. The choice goes back as a mode message.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "session/item_info.h"
#include "ui/frame_wnd.h"
#include "ui/window_info.h"

class UIScrollBar;

class UIItemIdentifyWnd : public UIFrameWnd {
public:
    void OnCreate(int w, int h) override;
    void OnDraw() override;
    void StoreInfo() override;
    void OnLBtnDown(int x, int y) override;
    void OnLBtnDblClk(int x, int y) override;
    void OnWheel(int delta) override;
    int SendMsg(UIWindow* sender, int msg, intptr_t wparam, intptr_t lparam, intptr_t extra1, intptr_t extra2) override;

    // The entry under a window point, or -1.
    int HitTestRow(int x, int y) const;
    void UpdateScroll();
    // The window's answer to OK (with a selected entry) and to Cancel.
    virtual void Answer(const ITEM_INFO* chosen, int row);

    UIScrollBar* m_scrollBar = nullptr;
    int32_t m_firstRow = 0;
    int32_t m_selected = -1;
    int32_t m_perRow = 1;
    int32_t m_visibleRows = 4;
    bool m_canScroll = false;
    std::vector<ITEM_INFO> m_entries;
    std::string m_title;
    ITEMIDENTIFYWNDINFO* m_info = nullptr;
};

class UIItemCompositionWnd : public UIItemIdentifyWnd {
public:
    void OnCreate(int w, int h) override;
    int SendMsg(UIWindow* sender, int msg, intptr_t wparam, intptr_t lparam, intptr_t extra1, intptr_t extra2) override;
    void Answer(const ITEM_INFO* chosen, int row) override;

    int32_t m_cardIndex = 0;
};

class UIPetEggListWnd : public UIItemIdentifyWnd {
public:
    void OnDraw() override;
    int SendMsg(UIWindow* sender, int msg, intptr_t wparam, intptr_t lparam, intptr_t extra1, intptr_t extra2) override;
    void Answer(const ITEM_INFO* chosen, int row) override;
};

class UIMakingArrowListWnd : public UIItemIdentifyWnd {
public:
    void OnDraw() override;
    int SendMsg(UIWindow* sender, int msg, intptr_t wparam, intptr_t lparam, intptr_t extra1, intptr_t extra2) override;
    void Answer(const ITEM_INFO* chosen, int row) override;

    int16_t m_kind = 0;
};

class UISpellListWnd : public UIItemIdentifyWnd {
public:
    void OnDraw() override;
    int SendMsg(UIWindow* sender, int msg, intptr_t wparam, intptr_t lparam, intptr_t extra1, intptr_t extra2) override;
    void Answer(const ITEM_INFO* chosen, int row) override;

    std::vector<int32_t> m_skillIds;
    int16_t m_kind = 0;
};

UIWindow* NewItemSelectionWindow(int id);
