// The operators' chat-ban list (UIProhibitListWnd, window 103): the bans this computer
// logged for one account on the current server, and the ban commands for the actor
// the operator chose. The commands are requests; the server decides.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "ui/frame_wnd.h"

class UIProhibitListWnd : public UIFrameWnd {
public:
    void OnCreate(int w, int h) override;
    void OnProcess() override;
    void OnDraw() override;
    int SendMsg(UIWindow* sender, int msg, intptr_t wparam, intptr_t lparam, intptr_t extra1, intptr_t extra2) override;

    // The header lines and one line per ban of the account on this server.
    std::vector<std::string> ListLines() const;

    int32_t m_seenCount = 0;
    uint32_t m_aid = 0;
};
