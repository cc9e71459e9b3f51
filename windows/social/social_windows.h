// The social windows by window id: the messenger and friend options, and the other
// party, guild, mail and auction windows as they are built.
#pragma once

class UIWindow;

// A new window of a social window id, or null for any other id.
UIWindow* NewSocialWindow(int id);
