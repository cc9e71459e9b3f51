// The equipment window: the ten worn slots of a character, a still picture of the
// character wearing its headgear, the worn ammunition and, for the player's own
// equipment (window 10), the buttons that take off cart, falcon and mounts, open the
// cart, open the status window below it and let others view the equipment. Window 139
// shows another character's equipment received by a packet.
//
// Takes: the session's worn slots, looks and resource names, the item texts, the game
// mode (drags and requests), the resource manager (the picture's sprites), the snap
// manager.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "session/item_info.h"
#include "ui/frame_wnd.h"

struct EQUIPWNDINFO;
class UIBitmapButton;
class UICheckBox;
class UITabControl;
class UITextButton;

// One sprite pass of the character picture.
struct EquipPreviewPass {
    int layer = 0;  // 0 body, 1 head, 2 lower, 3 middle, 4 top headgear
    std::string act, spr;
    bool extra = false;  // a headgear variant drawn again over its layer
};

// The look the picture is drawn from.
struct EquipLook {
    int job = 0, sex = 0, head = 0, bodyPalette = 0, headPalette = 0;
    int top = 0, middle = 0, lower = 0;  // headgear view ids
};

// The passes in drawing order: layers 0..4 (a layer without names is left out, with its
// variant), the helm variant after the middle layer, the ear and blindfold variants
// after the top layer.
std::vector<EquipPreviewPass> PlanEquipPreview(const EquipLook& look);

class UIEquipWnd : public UIFrameWnd {
public:
    static constexpr int kWidth = 280;
    static constexpr int kHeight = 167;
    static constexpr int kFoldedHeight = 17;
    static constexpr int kAmmunitionSlot = 15;
    enum : int { ID_REMOVE_OPTION = 189, ID_CART = 190, ID_STATUS = 307 };

    explicit UIEquipWnd(int mode);

    bool IsPlayerDataWnd() override { return true; }
    void Move(int x, int y) override;
    void DragAndDrop(int x, int y, const DragInfo* info) override;
    void StoreInfo() override;
    void OnCreate(int w, int h) override;
    void OnDraw() override;
    void OnLBtnDown(int x, int y) override;
    void OnLBtnDblClk(int x, int y) override;
    void OnMouseMove(int x, int y) override;
    void OnMouseHover(int x, int y) override;
    void OnLBtnUp(int x, int y) override;
    void OnRBtnDown(int x, int y) override;
    int SendMsg(UIWindow* sender, int msg, intptr_t wparam, intptr_t lparam, intptr_t extra1, intptr_t extra2) override;

    bool IsOwn() const { return m_mode == 0; }
    // The slot under a window point (0..9, 15 the ammunition) or -1.
    int GetSlotAtPoint(int x, int y) const;
    ITEM_INFO GetSlotItem(int slot) const;
    // The first slot of an item's worn location.
    static int FirstWornSlot(int location);
    static bool HasNoRemovableOption();
    static std::string GetRemoveOptionTip();
    static std::string GetCartButtonTip();
    // Posts the request that takes off the cart, falcon or mount; false with none.
    static bool RemoveOption();
    void PlaceOptionButtons();
    void UpdateLook();

    int32_t m_mode = 0;
    EQUIPWNDINFO* m_info = nullptr;
    int32_t m_orgHeight = kHeight;
    int32_t m_extraHeight = 0;
    uint8_t m_statusFlag = 1;
    int32_t m_tab = 0;
    int32_t m_slotTop = 20;
    std::array<int32_t, 3> m_highlight{-1, -1, -1};
    uint32_t m_createTime = 0;
    EquipLook m_look;
    UICheckBox* m_checkBox = nullptr;
    UIBitmapButton* m_optionButton = nullptr;
    UIBitmapButton* m_cartButton = nullptr;
    UITextButton* m_statusButton = nullptr;
    UITabControl* m_tabCtrl = nullptr;

private:
    void Fold();
    void PlaceStatusWnd();
    void ToggleStatus();
    void DrawCharacter();
    // headX, headY: the head's offset, set by layer 1; layerX, layerY: the offset of the
    // last headgear layer drawn, which its extra pass takes over. False when nothing
    // was drawn.
    bool DrawPass(const EquipPreviewPass& pass, int& headX, int& headY, int& layerX, int& layerY);
};
