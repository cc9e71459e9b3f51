// The window classes of the game's menus, bars and notices, by window id: the escape
// and older quit menus, the basic window's button strip, the memorial dungeon window,
// the hot-key editor, the short-cut and quick-slot bars and the small notices.
#pragma once

class UIWindow;

// Constructed only (before Create); null for an id of another family.
UIWindow* NewGameMenuWindow(int id);
