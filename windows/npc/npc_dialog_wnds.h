// The windows an NPC talks through: the say dialog with its next and close buttons,
// the menu of choices, and the destination list of a warp skill.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "ui/frame_wnd.h"
#include "ui/window_info.h"

class UIBitmapButton;
class UIListBox;
class UITextViewer;

// The time of the last accepted NPC answer (the say dialog's next and the menu's OK).
extern uint32_t g_npcAnswerTime;

class UISayDialogWnd : public UIFrameWnd {
public:
    enum : int { ID_NEXT = 159 };

    void OnCreate(int w, int h) override;
    void Resize(int w, int h) override;
    void OnDraw() override;
    void StoreInfo() override;
    int SendMsg(UIWindow* sender, int msg, intptr_t wparam, intptr_t lparam, intptr_t extra1, intptr_t extra2) override;

    int GetButtonX(int newWidth) const;

    UITextViewer* m_textViewer = nullptr;
    std::vector<UIBitmapButton*> m_buttons;
    int32_t m_answerMsg = 0;
    uint32_t m_npcId = 0;
    bool m_nextPressed = false;
    SAYDIALOGWNDINFO* m_info = nullptr;
};

class UIChooseWnd : public UIFrameWnd {
public:
    void OnCreate(int w, int h) override;
    void OnDraw() override;
    void StoreInfo() override;
    int SendMsg(UIWindow* sender, int msg, intptr_t wparam, intptr_t lparam, intptr_t extra1, intptr_t extra2) override;

    int32_t m_choiceCounter = -1;
    std::vector<int32_t> m_choiceNumbers;
    UIListBox* m_list = nullptr;
    uint32_t m_npcId = 0;
    CHOOSEWNDINFO* m_info = nullptr;
};

class UIChooseWarpWnd : public UIFrameWnd {
public:
    void OnCreate(int w, int h) override;
    void OnDraw() override;
    int SendMsg(UIWindow* sender, int msg, intptr_t wparam, intptr_t lparam, intptr_t extra1, intptr_t extra2) override;

    UIListBox* m_list = nullptr;
    int32_t m_skillId = 0;
    std::vector<std::string> m_destinations;
};

// What a menu line shows: an item link "^nItemID^" and its digits become the item's
// name (empty for id 0); other texts show as they stand.
std::string MenuChoiceText(const std::string& text);

UIWindow* NewNpcDialogWindow(int id);
