// The window classes of the login flow and their dialogs, made by window id for the
// window factory (UIWindowSeam::newWindow), and the login mode's ways into them
// (NetUIWindowSeam).
#pragma once

#include <string>

class UIWindow;

// Constructed only (the factory creates and places it); null for an id of no class here.
UIWindow* NewLoginWindow(int id);

// NetUIWindowSeam entries.
void SetWaitWndText(UIWindow* wait, const char* text);
void AddServerListLine(UIWindow* list, const std::string& text, const std::string& balloon);
