/*
 * Lets the player tick the characters to keep and sends their ids once OK is confirmed. The
 * constructor takes the count and the grid from g_unifiedCharCount, so that global has to be set
 * before the window is made; OnCreate then builds one check box per character and fills the
 * previews. Pointer moves go through GetSlotAt to a balloon, which is a separate window in the
 * manager's list and so has to be closed by this one. Ticks arrive in SendMsg, and Submit reads
 * the boxes themselves rather than a stored choice.
 */
#include "windows/login/sel_char_userver_wnd.h"

#include <algorithm>

#include "app/msg_str.h"
#include "platform/os/clock.h"
#include "session/session.h"
#include "ui/controls/button.h"
#include "ui/controls/control_links.h"
#include "windows/common/login_wnd_common.h"
#include "windows/login/select_char_wnd.h"
#include "ui/window_mgr.h"

namespace {

using namespace charinfo;

constexpr int kManyChars = 12;
constexpr uint32_t kBalloonBox = 0x88000000;

// Compares addresses and doesn't follow the pointer, so it can be asked about a window that is
// already gone.
bool IsListed(const UIWindow* window) {
    const auto& windows = g_windowMgr.m_windows;
    return window && std::find(windows.begin(), windows.end(), window) != windows.end();
}

}  // namespace

void UICharInfoBalloonText::OnDraw() {
    ClearDC(0xFFFF00FF);
    int y = 6;
    // Strings come in pairs, label then value, and a last one without a partner isn't drawn.
    for (size_t i = 0; i + 1 < m_strings.size(); i += 2) {
        TextOutWithShadow(6, y, m_strings[i].c_str(), 0, m_fontColor, m_bgColor, 0, m_fontHeight);
        TextOutWithShadow(50, y, m_strings[i + 1].c_str(), 0, m_fontColor, m_bgColor, 0, m_fontHeight);
        y += GetTextHeight(m_strings[i + 1].c_str(), 0, 0, m_fontHeight, 0) + 4;
    }
}

UISelCharForUServerWnd::UISelCharForUServerWnd() {
    m_charCount = std::clamp(g_unifiedCharCount, 0, kSlots);
    m_columns = g_unifiedCharCount > kManyChars ? 9 : 6;
    // 1 marks a counted slot with no preview yet, and OnCreate clears it. Slots past the count
    // hold 0 from the start, which is why OnDraw also checks for an action name.
    for (int i = 0; i < kSlots; ++i) m_emptyFlags[static_cast<size_t>(i)] = i < m_charCount ? 1 : 0;
    m_startTime = tol::os::timeGetTime();
    m_defPushId = ID_OK;
}

UISelCharForUServerWnd::~UISelCharForUServerWnd() { CloseBalloon(); }

void UISelCharForUServerWnd::CloseBalloon() {
    // The balloon is a window of the manager's; it may have gone with the others.
    if (IsListed(m_balloon)) g_windowMgr.RemoveWindow(m_balloon);
    m_balloon = nullptr;
}

void UISelCharForUServerWnd::OnCreate(int w, int h) {
    m_okButton = AddLoginButton(this, "", "btn_ok", ID_OK, w - 46, h - 24);
    m_defPushId = ID_OK;
    // Only the first characters that fit the window get a box and a preview.
    for (int i = 0; i < m_charCount; ++i) {
        // The boxes are made first and parked outside the window, so that m_checkBoxes[i] exists
        // for each i even where no record comes back.
        auto* box = new UICheckBox;
        box->SetBitmap(kUIFolder + "checkbox_1.bmp", kUIFolder + "checkbox_0.bmp");
        box->Create(10, 10);
        box->Move(-100, -100);
        AddChild(box);
        m_checkBoxes.push_back(box);
    }
    for (int i = 0; i < m_charCount; ++i) {
        CHARACTER_INFO* record = GetCharSlotRecord(i);
        if (!record) continue;
        // With 6 columns, index 7 is column 1 of row 1, and its box goes to 144, 226.
        m_checkBoxes[static_cast<size_t>(i)]->Move(63 + 81 * (i % m_columns), 77 + 149 * (i / m_columns));
        const int p = record->Slot();
        if (p < 0 || p >= kSlots) continue;
        m_emptyFlags[static_cast<size_t>(p)] = 0;
        CharSlotView& preview = m_previews[static_cast<size_t>(p)];
        preview.Fill(*record);
        preview.x = 68 + 81 * (p % m_columns);
        preview.y = 191 + 149 * (p / m_columns);
        m_headTops[static_cast<size_t>(p)] = S16(*record, kHeadTop);
    }
}

CHARACTER_INFO* UISelCharForUServerWnd::GetSlotAt(int x, int y) const {
    if (!(x > 26 && x < m_w - 26)) return nullptr;
    if (!((y >= 95 && y <= 210) || (y >= 250 && y <= 364))) return nullptr;
    // With 6 columns, the point 200, 300 gives row 205 / 135 = 1 and column 173 / 81 = 2, so slot
    // 8. The x limit above keeps the column from going negative.
    return GetCharSlotRecord((y - 95) / 135 * m_columns + (x - 27) / 81);
}

void UISelCharForUServerWnd::ShowCharInfo(int x, int y) {
    CHARACTER_INFO* record = GetSlotAt(x, y);
    if (!record) {
        CloseBalloon();
        return;
    }
    // One balloon is kept and refilled while the pointer moves between characters.
    if (!m_balloon) {
        m_balloon = new UICharInfoBalloonText;
        m_balloon->Create(140, 200);
        m_balloon->SetBoxColor(kBalloonBox);
        g_windowMgr.AddWindow(m_balloon);
    }
    const std::string name = record->Name();
    const uint8_t* stats = record->bytes.data() + kStats;
    m_balloon->m_strings = {
        "Name", name,
        "Job",  g_session.GetJobName(S16(*record, kJob)),
        "Lv. ", std::to_string(S16(*record, kLevel)),
        "EXP",  std::to_string(record->U32(kExp)),
        "HP",   std::to_string(record->U32(kHp)),
        "SP",   std::to_string(S16(*record, kSp)),
        "STR",  std::to_string(stats[0]),
        "AGI",  std::to_string(stats[1]),
        "VIT",  std::to_string(stats[2]),
        "INT",  std::to_string(stats[3]),
        "DEX",  std::to_string(stats[4]),
        "LUK",  std::to_string(stats[5]),
    };
    m_balloon->m_fontColor = 0xFFFFFF;
    // Values are drawn from x 50, so a name 100 wide makes the balloon 160 wide and leaves 10
    // pixels at its right.
    const int width = std::max(140, GetTextWidth(name.c_str(), 0, 0, 12, 0) + 60);
    m_balloon->Resize(width, 200);
    int sx = 0, sy = 0;
    GetGlobalCoor(sx, sy);
    const int bx = std::clamp(sx + x + 20, -3, UIScreenWidth() - width + 3);
    const int by = std::clamp(sy + y, -3, UIScreenHeight() - 200 + 3);
    m_balloon->Move(bx, by);
    m_balloon->Invalidate();
}

void UISelCharForUServerWnd::OnMouseMove(int x, int y) {
    UIFrameWnd::OnMouseMove(x, y);
    ShowCharInfo(x, y);
}

void UISelCharForUServerWnd::Submit() {
    if (g_windowMgr.ErrorMsg(MsgStr(1211), 2, 0, false, 0, kMessageCaption) != ID_YES) return;
    std::vector<uint32_t> kept;
    // The size test stops at nine ids whatever the boxes say, and a ticked box without a record
    // adds nothing.
    for (int i = 0; i < static_cast<int>(m_checkBoxes.size()) && kept.size() < kMaxKept; ++i) {
        if (m_checkBoxes[static_cast<size_t>(i)]->m_state == 0) continue;
        if (CHARACTER_INFO* record = GetCharSlotRecord(i)) kept.push_back(record->Gid());
    }
    if (kept.empty()) {
        g_windowMgr.ErrorMsg(MsgStr(1217), 0, 1, true);
        return;
    }
    // The message carries the address of a local vector, so the receiver has to take the ids
    // before the call returns.
    SendModeMsg(MM_REQ_KEEP_CHARS, reinterpret_cast<intptr_t>(&kept), static_cast<uint32_t>(g_session.m_aid));
    g_windowMgr.RemoveWindow(this);
}

int UISelCharForUServerWnd::SendMsg(UIWindow* sender, int msg, intptr_t wparam, intptr_t lparam, intptr_t extra1,
                                    intptr_t extra2) {
    if (msg != UM_COMMAND) return UIFrameWnd::SendMsg(sender, msg, wparam, lparam, extra1, extra2);
    if (wparam == ID_OK) {
        Submit();
    } else if (wparam == ID_CHECKBOX) {
        m_tickedCount += lparam ? 1 : -1;
        // The tenth tick is refused by clearing the box that sent it.
        if (m_tickedCount > kMaxKept) {
            g_windowMgr.ErrorMsg(MsgStr(1212), 0, 1, true);
            if (auto* box = dynamic_cast<UICheckBox*>(sender)) box->SetCheck(0);
        }
    }
    return 0;
}

void UISelCharForUServerWnd::OnDraw() {
    const char* picture = m_charCount <= kManyChars ? "selCharForIntergration.bmp" : "selCharForIntergration2.bmp";
    DrawBitmap(0, 0, GetUIBitmap(kUIFolder + "login_interface\\" + picture), false);
    CharSlotView::DrawOptions options;
    options.startTime = m_startTime;
    for (int p = 0; p < kSlots; ++p)
        if (!m_emptyFlags[static_cast<size_t>(p)] && !m_previews[static_cast<size_t>(p)].actNames[0].empty())
            m_previews[static_cast<size_t>(p)].Draw(*this, options);
}
