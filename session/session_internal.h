// Helpers the session's sources share: whether the game mode runs, and the windows
// of the window manager by id.
#pragma once

class CMode;
class UIWindow;

namespace session_detail {

bool GameModeRuns();
// The current mode while it is the game mode, else null.
CMode* GameMode();
// The open window of an id: the pointer the manager keeps, or the one it finds.
UIWindow* OpenWindow(int id);
// A UI message (all other arguments 0) to the open window of an id.
void SendToWindow(int id, int msg);

}  // namespace session_detail
