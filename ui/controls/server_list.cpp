/*
 * Decides on every hover whether the description balloon stays, goes or is replaced. At most one
 * is tracked, in m_balloon, and the old one leaves the window manager before a new one is made.
 */
#include "ui/controls/server_list.h"

#include "render/mouse.h"
#include "ui/controls/balloon_text.h"
#include "ui/window_mgr.h"

ServerBalloonStep ServerBalloonFor(int line, const std::vector<std::string>& descriptions) {
    if (descriptions.empty()) return ServerBalloonStep::Keep;
    // This bound check is what makes the index in the Open step valid when there are fewer
    // descriptions than lines.
    if (line < 0 || static_cast<size_t>(line) >= descriptions.size() || descriptions[static_cast<size_t>(line)].empty())
        return ServerBalloonStep::Close;
    return ServerBalloonStep::Open;
}

void UIServerListBox::OnMouseHover(int x, int y) {
    const int line = GetIndexAt(x, y);
    const ServerBalloonStep step = ServerBalloonFor(line, m_descriptions);
    if (step == ServerBalloonStep::Keep) return;
    if (m_balloon) g_windowMgr.RemoveWindow(m_balloon);
    m_balloon = nullptr;
    if (step == ServerBalloonStep::Close) return;
    int sx = 0, sy = 0;
    GetGlobalCoor(sx, sy);
    auto* balloon = new UIColorTransBalloonText;
    balloon->Create(8, 8);
    // Sideways the balloon follows the list, upright the pointer: a list at 200 and a pointer at
    // 300 give (280, 294).
    balloon->Move(ServerBalloonX(sx), ServerBalloonY(g_mouse.m_y));
    g_windowMgr.AddWindow(balloon);
    balloon->SetText(m_descriptions[static_cast<size_t>(line)], kServerBalloonWrapBytes);
    m_balloon = balloon;
}
