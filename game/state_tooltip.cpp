// The tooltip of the status-icon strip along the right edge of the screen.
#include <string>

#include "app/lua_bridge.h"
#include "app/msg_str.h"
#include "app/util.h"
#include "game/game_mode.h"
#include "platform/os/clock.h"
#include "render/renderer.h"
#include "ui/controls/balloon_text.h"
#include "ui/window_mgr.h"

namespace {

// Finds which status icon lies under the mouse and shows a balloon with the script's description
// of it. UpdateStateIconTooltip turns the mouse position into an index into g_statusIconOrder and
// asks the Lua bridge for the text line by line. GetStateRemainTimeText supplies the remaining
// time from the window manager's status list. m_hoverStateIcon remembers the described state, so
// the text is rebuilt only when the hovered state changes, while the time line is refreshed on
// later calls.
constexpr const char* kBlank = " ";
constexpr int kColumnWidth = 45;
constexpr int kRowHeight = 35;
constexpr int kStripTop = 168;

int ShownId(int id) { return id == 42 ? 12 : id; }

// The description script's time line names where the time goes with "%s"; the text
// is data, so it is never handed to printf.
std::string FillTimeLine(const std::string& format, const std::string& time) { return FillTextArg(format, time); }

std::string FirstLine(const UITransBalloonText* t) {
    return t->GetLines().empty() ? std::string() : t->GetLines().front();
}

}  // namespace

bool HasStateIcon(int id) {
    if (id == 40 || id == 42) return false;
    for (const StatusEffectRecord& r : g_windowMgr.m_statusEffectList)
        if (r.stateId == id) return true;
    return false;
}

// Takes the shown id, so 12 also matches a list entry 42, and entryId reports the entry's own id.
// The first match decides. The text is empty when nothing matches or the end time is 0 or 999999.
std::string CGameMode::GetStateRemainTimeText(int id, int* entryId) const {
    if (entryId) *entryId = id;
    for (const StatusEffectRecord& r : g_windowMgr.m_statusEffectList) {
        if (ShownId(r.stateId) != id) continue;
        if (entryId) *entryId = r.stateId;
        const uint32_t expiry = static_cast<uint32_t>(r.endTime);
        if (expiry == 999999 || expiry == 0) return {};
        // Both clocks are cut to whole seconds first: an end at 65900 ms seen at 5100 ms gives 65
        // - 5 = 60, which prints only the minutes part because zero parts are left out.
        const int s = static_cast<int>(expiry / 1000) - static_cast<int>(tol::os::timeGetTime() / 1000);
        std::string text;
        char part[128];
        if (s / 3600 != 0) {
            std::snprintf(part, sizeof part, "%d %s", s / 3600, MsgStr(1697));
            text += part;
        }
        if (s % 3600 / 60 != 0) {
            std::snprintf(part, sizeof part, "%d %s", s % 3600 / 60, MsgStr(1807));
            text += part;
        }
        if (s % 60 != 0) {
            std::snprintf(part, sizeof part, "%d %s", s % 60, MsgStr(1808));
            text += part;
        }
        return text;
    }
    return {};
}

void CGameMode::UpdateStateIconTooltip(int mouseX, int mouseY) {
    // Hidden first, so every early return below leaves no balloon on screen.
    if (m_stateTooltip) m_stateTooltip->SetShow(0);
    const auto& list = g_windowMgr.m_statusEffectList;
    const int n = static_cast<int>(list.size());
    if (n == 0) return;
    const int W = g_renderer ? g_renderer->m_width : 640;
    const int H = g_renderer ? g_renderer->m_height : 480;
    // Icons fill a column of R rows downwards, then the next column to the left. A height of 600
    // gives (600 - 169) / 35 = 12 rows, so 14 icons need (14 + 11) / 12 = 2 columns.
    const int R = (H - 169) / kRowHeight;
    if (R <= 0) return;
    const int E = W - 18;
    const int C = (n + R - 1) / R;
    if (mouseX < E - kColumnWidth * C + 15 || mouseX > E || mouseY < kStripTop || mouseY > kStripTop + kRowHeight * R) {
        m_hoverStateIcon = -1;
        return;
    }
    const int g = E - mouseX, h = mouseY - kStripTop;
    // The gaps between icons show nothing but keep m_hoverStateIcon, so returning to the same icon
    // reuses its text.
    if (g % kColumnWidth > 30 || h % kRowHeight > 30) return;
    // With 12 rows, g = 52 and h = 42 give 52 / 45 * 12 + 42 / 35 = 13.
    const int index = g / kColumnWidth * R + h / kRowHeight;
    if (index >= n || index >= kStatusIconOrderSize) return;
    int id = g_statusIconOrder[index];
    if (id == -1) {
        m_hoverStateIcon = -1;
        if (m_stateTooltip) m_stateTooltip->SetText(kBlank, 0);
        return;
    }
    int timeLine = -1, limited = 0;
    if (!g_luaBridge || !g_luaBridge->CallFunc("GetTimeLimitInfo", "d>dd", id, &timeLine, &limited)) {
        timeLine = -1;
        limited = 0;
    }
    std::string timeText;
    if (limited) {
        int entry = id;
        timeText = GetStateRemainTimeText(id, &entry);
        // From here id is the list entry's own id, which selects the description and is what
        // m_hoverStateIcon stores.
        id = entry;
    }
    if (id == m_hoverStateIcon && m_stateTooltip) {
        if (!FirstLine(m_stateTooltip).empty()) m_stateTooltip->SetShow(1);
    } else {
        if (!m_stateTooltip) {
            m_stateTooltip = new UITransBalloonText;
            m_stateTooltip->Create(50, 50);
            m_stateTooltip->SetFontHeight(11);
            m_stateTooltip->m_fontColor = 0xc0c0c0;
            g_windowMgr.AddWindow(m_stateTooltip);
        }
        m_stateTooltip->SetTextColored(kBlank, 0xc0c0c0);
        for (int line = 1; g_luaBridge; ++line) {
            std::string text;
            int c1 = 0, c2 = 0, c3 = 0;
            if (!g_luaBridge->CallFunc("GetStateIconDescript", "dd>sddd", id, line, &text, &c1, &c2, &c3) ||
                text.empty())
                break;
            if (line == timeLine) text = FillTimeLine(text, timeText);
            const uint32_t colour =
                static_cast<uint32_t>(c3) << 16 | static_cast<uint32_t>(c2) << 8 | static_cast<uint32_t>(c1);
            // The first real line replaces the placeholder; later ones are appended.
            if (line == 1 || FirstLine(m_stateTooltip) == kBlank)
                m_stateTooltip->SetTextColored(text, colour);
            else
                m_stateTooltip->AddTextColored(text, colour);
        }
        // If the script gave no text, the placeholder remains, the balloon stays hidden and the
        // hover id is not updated, so the next call tries again.
        if (FirstLine(m_stateTooltip) != kBlank) {
            int y = index % R * kRowHeight + 171;
            if (y + m_stateTooltip->GetHeight() > H) y = H - m_stateTooltip->GetHeight();
            m_stateTooltip->Move(E - index / R * kColumnWidth - m_stateTooltip->GetWidth() - 30, y);
            m_stateTooltip->SetShow(1);
            m_hoverStateIcon = id;
        }
    }
    if (limited && !timeText.empty() && timeLine != -1 && m_stateTooltip && g_luaBridge) {
        std::string text;
        // Script lines count from 1, balloon lines from 0.
        if (g_luaBridge->CallFunc("GetStateIconDescript", "dd>s", id, timeLine, &text))
            m_stateTooltip->SetLine(FillTimeLine(text, timeText), timeLine - 1);
    }
}
