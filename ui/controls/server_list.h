// The server list of the server-selection window (UIServerListBox, a list box) shows a
// balloon with the description of the server under the pointer.
//
// The class stands on the list box and the colour balloon (UIListBox,
// UIColorTransBalloonText), which are not linked in here yet; what follows is its
// hover decision.
#pragma once

#include <string>
#include <vector>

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
