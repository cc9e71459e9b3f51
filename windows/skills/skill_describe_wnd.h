// Two description windows other windows open with one message: the skill description
// (window 46), a frameless window that grows to the text the skill script gives, and
// the card illustration (window 47), a card's picture under its name.
#pragma once

#include <cstdint>
#include <string>

#include "ui/frame_wnd.h"
#include "windows/common/item_text.h"

class UIBitmapButton;
class UITextViewer;

class UISkillDescribeWnd : public UIFrameWnd {
public:
    static constexpr int kLineHeight = 18;

    UISkillDescribeWnd() = default;

    void OnCreate(int w, int h) override;
    void OnDraw() override;
    int SendMsg(UIWindow* sender, int msg, intptr_t wparam, intptr_t lparam, intptr_t extra1, intptr_t extra2) override;
    bool GetTransBoxInfo2(TransBoxInfo*) override { return true; }
    void DrawBoxScreen() override {}

    UIBitmapButton* m_closeButton = nullptr;
    UITextViewer* m_textViewer = nullptr;
    std::string m_iconName;
    std::string m_skillName;
    std::string m_skillNameWithSp;
    int32_t m_skillId = -1;

private:
    int ShowSkill(int skillId, intptr_t l, intptr_t e1, intptr_t e2);
};

class UICardItemIllustWnd : public UIFrameWnd {
public:
    UICardItemIllustWnd() = default;

    void OnCreate(int w, int h) override;
    void OnDraw() override;
    int SendMsg(UIWindow* sender, int msg, intptr_t wparam, intptr_t lparam, intptr_t extra1, intptr_t extra2) override;

    std::string m_bitmapName;
    std::string m_itemId;
    uint8_t m_isIdentified = 0;
};
