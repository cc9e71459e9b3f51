// The two-sided trade window: the player's offer on the left, the partner's on the
// right, each locked by its own OK; Exchange when both are locked, Cancel at any time.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "session/item_info.h"
#include "ui/frame_wnd.h"

class UIBitmapButton;
class UICheckBox;
class UIEditCtrl;

class UIExchangeWnd : public UIFrameWnd {
public:
    enum : int { ID_EXCHANGE = 171, ID_SCREENSHOT = 154, kRowHeight = 30 };

    void OnCreate(int w, int h) override;
    void OnDraw() override;
    void OnRBtnDown(int x, int y) override;
    // The full name of the item under the pointer as a balloon beside its row.
    void OnMouseHover(int x, int y) override;
    void DragAndDrop(int x, int y, const DragInfo* info) override;
    int SendMsg(UIWindow* sender, int msg, intptr_t wparam, intptr_t lparam, intptr_t extra1, intptr_t extra2) override;

    void RefreshItems();
    void LayoutButtons();
    // The item under a window point, or null.
    const ITEM_INFO* ItemAt(int x, int y) const;
    // "%s", "%s  Lv%d" or "%s  Lv%d (%s)" by the partner's character id and the service.
    std::string PartnerLine() const;

    UIBitmapButton* m_okButton = nullptr;
    UIBitmapButton* m_exchangeButton = nullptr;
    UIBitmapButton* m_cancelButton = nullptr;
    UIEditCtrl* m_zenyEdit = nullptr;
    int32_t m_mineLocked = 0, m_otherLocked = 0, m_okSent = 0, m_exchangeSent = 0, m_cancelSent = 0;
    std::vector<ITEM_INFO> m_myItems, m_otherItems;
    std::string m_partnerName;
    int32_t m_partnerCharId = 0;
    int16_t m_partnerLevel = 0;
    UICheckBox* m_screenshotBox = nullptr;
    bool m_screenshot = false;
};
