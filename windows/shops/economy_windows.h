// The windows of NPC talk and of the player's goods: the NPC dialogs, the request
// windows, the shops, the trade and the storage, each made by its window id.
#pragma once

class UIWindow;

// The window of one of these ids, constructed only; null for other ids.
UIWindow* NewEconomyWindow(int id);
