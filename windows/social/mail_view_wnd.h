// One opened mail (UIMailViewWnd, window 118): its title, sender and text, and the box
// with its item or zeny that a click takes. Reply, return and delete go to the game.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "session/item_info.h"
#include "ui/frame_wnd.h"

class UIChatHisBox3;

class UIMailViewWnd : public UIFrameWnd {
public:
    static constexpr int kReplyButton = 246, kDeleteButton = 247, kReturnButton = 251;

    void OnCreate(int w, int h) override;
    void OnDraw() override;
    void OnLBtnDown(int x, int y) override;
    // Over the box: lit while something waits in it; over the item: its name and amount.
    void OnMouseHover(int x, int y) override;
    void OnMouseShape(int x, int y) override;
    void OnRBtnDown(int x, int y) override;
    int SendMsg(UIWindow* sender, int msg, intptr_t wparam, intptr_t lparam, intptr_t extra1, intptr_t extra2) override;

    bool HasAttachment() const { return m_item.m_itemIndex != 0 || m_zeny != 0; }
    static bool InBox(int x, int y) { return x >= 145 && x <= 278 && y >= 328 && y <= 362; }
    static bool InItemSquare(int x, int y) { return x >= 250 && x <= 272 && y >= 334 && y <= 356; }

    UIChatHisBox3* m_text = nullptr;
    ITEM_INFO m_item;
    int32_t m_zeny = 0;
    std::vector<std::string> m_lines;
    int32_t m_boxR = 255, m_boxG = 253, m_boxB = 246;  // the attachment box's frame
};
