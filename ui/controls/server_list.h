// The server list of the server-selection window (UIServerListBox, a list box) shows a
// balloon with the description of the server under the pointer.
//
// Takes: the window manager (the balloon is a top-level window) and the mouse.
#pragma once

#include <string>
#include <vector>

#include "ui/controls/list_box.h"

class UIColorTransBalloonText;

enum class ServerBalloonStep {
    Keep,   // no descriptions at all: nothing changes
    Close,  // off the lines or a line without a description
    Open,   // a new balloon with the line's description
};

ServerBalloonStep ServerBalloonFor(int line, const std::vector<std::string>& descriptions);

// Where the description balloon goes on the screen.
inline int ServerBalloonX(int listScreenX) { return listScreenX + 80; }
inline int ServerBalloonY(int pointerY) { return pointerY - 6; }
inline constexpr int kServerBalloonWrapBytes = 50;

class UIServerListBox : public UIListBox {
public:
    UIServerListBox() = default;

    void OnMouseHover(int x, int y) override;

    std::vector<std::string> m_descriptions;       // one per server line, the owner's
    UIColorTransBalloonText* m_balloon = nullptr;  // the one shown, null when none
};
