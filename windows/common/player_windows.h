// The windows of the player's own numbers and things: status, equipment, item
// descriptions and comparison, sound and graphics options.
#pragma once

#include <cstdint>

class UIResizer;
class UIScrollBar;
class UIWindow;
struct WndRect;

// A new window of the class of one of those window ids (constructed only), or null.
UIWindow* NewPlayerWindow(int id);

// The window's place and size into its saved record (nothing without one).
void StoreWindowRect(WndRect* record, const UIWindow& wnd);
// The resize grip of that UIResizer type in the bottom right corner of a w x h window.
UIResizer* AddResizeGrip(UIWindow& parent, int type, int w, int h);
// The scroll state of a list of rows: live when more rows exist than are visible, the
// first row kept in range (0 when nothing scrolls); the bar, when there is one, follows.
void SetRowScroll(UIScrollBar* bar, int total, int visible, int32_t& firstRow, bool& canScroll);
// Folds the window to its title bar, or back to the unfolded height it remembers,
// and moves the windows snapped below it by the change.
void FoldWindow(UIWindow& wnd, int32_t& orgHeight, int foldedHeight);
