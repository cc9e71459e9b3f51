// The member list of a chat room (UIMemberListBox, on the chat-history box
// UIChatHisBox2): selectable coloured names, a menu request to the parent on a right
// click and a balloon for names too long to show.
//
// Takes: the current mode's balloon.
#pragma once

#include <cstdint>

#include "ui/controls/chat_history.h"

inline constexpr uint32_t kMemberSelectionColour = 0xC8C832;

// The line under y, -1 off the lines.
int MemberLineAt(int first, int y, int lineHeight, int count);
// A name needs the balloon when wider than the box, less 15 pixels while it scrolls.
inline bool MemberNameNeedsBalloon(int textWidth, int width, bool scrollable) {
    return textWidth > width - 15 * (scrollable ? 1 : 0);
}
// The box point the balloon is placed at: (-4, the top of the row under y).
inline int MemberBalloonTop(int y, int lineHeight) { return lineHeight > 0 ? lineHeight * (y / lineHeight) : 0; }

class UIMemberListBox : public UIChatHisBox2 {
public:
    UIMemberListBox() = default;

    void OnDraw() override;
    void OnLBtnDown(int x, int y) override;
    void OnMouseHover(int x, int y) override;
    void OnRBtnDown(int x, int y) override;
    void OnRBtnUp(int x, int y) override;
};
