// The item description windows: one item's collection picture, name, description (with
// its expiry line or a pet egg's state), card slots, the card illustration button for
// cards and the two reading buttons for books. Window 12 opens on a right click in any
// item window; a right click on a card in one of its slots opens window 82, the same
// window a second time, so an item and one of its cards can be seen side by side.
//
// Takes: the item texts (item_text.h), the item tables, the game mode (HasItem), the
// file layer (books), the window manager.
#pragma once

#include <cstdint>
#include <string>

#include "session/item_info.h"
#include "ui/frame_wnd.h"
#include "windows/common/item_text.h"

struct WndRect;
class UITextViewer;
class UIBitmapButton;
class UISpriteButton;

class UIItemCollectionWnd : public UIFrameWnd {
public:
    static constexpr int kWidth = 280;
    static constexpr int kHeight = 120;
    static constexpr int kHeightWithSlots = 149;
    static constexpr int kViewButton = 191;
    static constexpr int kReadButton = 228;
    static constexpr int kReadAloudButton = 229;

    UIItemCollectionWnd() = default;

    void StoreInfo() override;
    void OnCreate(int w, int h) override;
    void OnProcess() override;
    void OnDraw() override;
    void OnLBtnDown(int x, int y) override;
    void OnMouseHover(int x, int y) override;
    void OnRBtnDown(int x, int y) override;
    // UM_ADDTEXT: w, when not 0, is the pet egg's PetEggState (game/pet_egg_msg.h); else
    // m_pet holds it already.
    int SendMsg(UIWindow* sender, int msg, intptr_t wparam, intptr_t lparam, intptr_t extra1, intptr_t extra2) override;

    // The card slot under a window point, or -1.
    int CardSlotAt(int x, int y) const;
    // The boxes the slot row shows (0 when it shows none).
    int SlotBoxCount() const;

    ITEM_INFO m_item;
    int32_t m_expireTime = 0;
    UITextViewer* m_viewer = nullptr;
    UIBitmapButton* m_viewButton = nullptr;
    UISpriteButton* m_readButtons[2] = {};
    uint32_t m_readStartTime = 0;  // 0: the reading animation is off
    uint32_t m_readStepTime = 0;
    std::string m_pictureName;
    int32_t m_ownId = 12;
    WndRect* m_info = nullptr;
    PetEggState m_pet;

protected:
    int32_t m_defaultY = 126;

private:
    void ShowItem(const ITEM_INFO& item, bool beyondSlots);
    void ShowPetEgg();
    void PlaceReadButtons(bool startAnimation);
    void ShowLines(const std::vector<ItemDescLine>& lines);
    void OpenBook(int buttonId);
    // A card record as the slots show it.
    ITEM_INFO CardRecord(int slot) const;
};

class UICombinedCardItemCollectionWnd : public UIItemCollectionWnd {
public:
    UICombinedCardItemCollectionWnd() { m_defaultY = 278; }
    void OnCreate(int w, int h) override;
};
