// The windows of the player's own numbers and things: status, equipment, item
// descriptions and comparison, sound and graphics options.
#pragma once

#include <cstdint>

class UIWindow;
struct WndRect;

// A new window of the class of one of those window ids (constructed only), or null.
UIWindow* NewPlayerWindow(int id);

// The window's place and size into its saved record (nothing without one).
void StoreWindowRect(WndRect* record, const UIWindow& wnd);
// Folds the window to its title bar, or back to the unfolded height it remembers,
// and moves the windows snapped below it by the change.
void FoldWindow(UIWindow& wnd, int32_t& orgHeight, int foldedHeight);
