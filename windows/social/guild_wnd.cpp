/*
 * Shows a guild as a set of page windows, one class per page, plus two small windows that ask for
 * a reason before the player leaves or expels someone. NewGuildWindow makes a window from its id,
 * and a click on a tab sends UM_SELECTPAGE, which deletes the open page and makes the window of
 * the chosen one. Pages send their requests to the game mode from OnCreate, draw from g_guildInfo,
 * g_session or a copy of their list, and take UM_UPDATE as the sign that the data changed. Changes
 * to members and positions gather in m_edits and leave on OK through pending fields of
 * g_guildInfo, which must be filled before the request is sent. Scrolling lists share
 * GuildRowList, whose Update has to run after the scroll bar is made and again when the number of
 * entries changes.
 */
#include "windows/social/guild_wnd.h"

#include <zlib.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>

#include "app/client_info.h"
#include "app/file/res_mgr.h"
#include "app/mode.h"
#include "app/mode_mgr.h"
#include "app/mode_msg.h"
#include "app/msg_str.h"
#include "app/util.h"
#include "platform/os/game_path.h"
#include "render/mouse.h"
#include "resource/act_res.h"
#include "resource/bitmap_res.h"
#include "resource/emblem_res.h"
#include "resource/palette_res.h"
#include "resource/spr_res.h"
#include "session/session.h"
#include "ui/controls/button.h"
#include "ui/controls/control_links.h"
#include "ui/controls/edit_ctrl.h"
#include "ui/controls/scroll_bar.h"
#include "ui/controls/static_text.h"
#include "ui/window_factory.h"
#include "ui/window_mgr.h"
#include "ui/window_msg.h"

namespace {

// A coordinate outside the window. Controls are hidden by moving them here, and the drawing or
// placing code moves back those that are needed.
constexpr int kFarAway = -200;
// These values are stored in the menu entries of m_menu. UM_MENUCOMMAND brings the index of an
// entry, and the page looks up the value at that index to learn what was chosen.
constexpr int kMenuDelete = 27;
constexpr int kMenuParty = 5, kMenuExpel = 16, kMenuLeave = 17, kMenuInfo = 18;
// The skill page's menu: the description (window 46) and the name change (window 55).
constexpr uint32_t kMenuSkillInfo = 3, kMenuSkillRename = 14;
// The trailing backslash is needed because file names are appended directly.
constexpr const char* kEmblemFolder = "emblem\\";

// Builds the three picture names from one stem: "btn_ok" gives btn_ok.bmp, btn_ok_a.bmp and
// btn_ok_b.bmp. The id comes back to the parent as the wparam of UM_COMMAND.
UIBitmapButton* Button(UIWindow* parent, const std::string& stem, int id, int x, int y) {
    return MakeBitmapButton(parent, stem + ".bmp", stem + "_a.bmp", stem + "_b.bmp", id, x, y, nullptr);
}

// The pop-up menu with the entries, owned by the page of that id, at the pointer.
void OpenMenu(UIWindow* owner, int ownerId, const std::vector<MenuItemInfo>& entries) {
    // Without entries no menu window is made, so a page may pass a list that its rules left empty.
    if (entries.empty()) return;
    UIWindow* menu = g_windowMgr.MakeWindow(WID_MENUWND);
    if (!menu) return;
    // The order matters: the answer is an index into the same list, so the owner must keep its
    // m_menu unchanged while the menu is open.
    for (const MenuItemInfo& e : entries)
        menu->SendMsg(owner, UM_ADDENTRY, reinterpret_cast<intptr_t>(e.m_text.c_str()), 0, 0, 0);
    // The owner is given by window id, here and for the combo box lists further down.
    menu->SendMsg(owner, UM_SETMENUOWNER, ownerId, 0, 0, 0);
    menu->SendMsg(owner, UM_FITMENU, 0, 0, 0, 0);
    // The size is read after UM_FITMENU, so the menu is placed by its final size. The smaller
    // value keeps it within the right and lower edges: on a screen 800 wide, a menu 100 wide with
    // the pointer at 750 goes to min(700, 751) = 700.
    menu->Move(std::min(UIScreenWidth() - menu->GetWidth(), g_mouse.m_x + 1),
               std::min(UIScreenHeight() - menu->GetHeight(), g_mouse.m_y + 1));
}

// Does nothing when no menu is open, so pages call it before they build a new one.
void CloseMenu() {
    if (g_windowMgr.GetWindow(WID_MENUWND)) g_windowMgr.DeleteWindow(WID_MENUWND);
}

// Gives null for an empty name and also for a resource of another type, through the dynamic_cast.
// Callers have to test the result.
template <class T>
T* Res(const std::string& name) {
    return name.empty() ? nullptr : dynamic_cast<T*>(GetResMgr()->Get(name.c_str()));
}

// An empty label of a list row, 15 pixels high.
UIStaticText* NewLabel(UIWindow* parent, int width, int x, int y) {
    auto* label = new UIStaticText();
    label->Create(width, 15);
    label->Move(x, y);
    parent->AddChild(label);
    return label;
}

// An edit 16 pixels high on the pages' light grey that reports its id.
UIEditCtrlVarId* NewEdit(UIWindow* parent, int width, int maxLength, int id, int x, int y) {
    // Edits in a column share one id, so a page that needs the row has to compare the sender with
    // its array of edits.
    auto* e = new UIEditCtrlVarId();
    e->Create(width, 16);
    e->SetMaxLength(maxLength);
    e->SetBackColor(242, 242, 242);
    e->SetId(id);
    e->Move(x, y);
    parent->AddChild(e);
    return e;
}

// A row label given its text (only when it changed) and moved to its place.
void ShowLabel(UIStaticText* label, const std::string& text, int x, int y) {
    // A null label is skipped, so a caller need not check whether its row has one.
    if (!label) return;
    if (label->GetText() != text) label->SetText(text, 0);
    label->Move(x, y);
}

// The bar has no range yet. The page keeps the pointer in its GuildRowList and calls Update, which
// sets range and position.
UIScrollBar* MakeScrollBar(UIWindow* parent, int x, int y, int length) {
    auto* bar = new UIScrollBar();
    bar->Create(13, length);
    bar->Move(x, y);
    parent->AddChild(bar);
    return bar;
}

}  // namespace

// ---- The paged lists ----

void GuildRowList::Update(int entries) {
    // Here maximum is the highest value first may take. With 12 entries and 5 visible it is 7,
    // which shows entries 7 to 11. With fewer entries than rows the list becomes inactive and
    // starts at 0; with exactly as many it stays active with a range of 0.
    const int total = entries;
    const int maximum = total - visible;
    if (maximum < 0) {
        active = false;
        first = 0;
        if (bar) bar->SetRange(0, visible, total);
    } else {
        active = true;
        // Pulls the list back when entries went away: at first 7 with 8 entries left and 5
        // visible, the maximum is 3 and first becomes 3.
        first = std::clamp(first, 0, maximum);
        if (bar) {
            bar->SetRange(maximum, visible, total);
            bar->SetPos(first);
        }
    }
    if (bar) bar->Invalidate();
}

// Returns the number of lines really moved, which can be less than asked. At first 6 with 12
// entries and 5 visible, a scroll by 3 stops at 7 and returns 1. The inner std::max keeps the
// upper bound from falling below 0, since std::clamp needs its bounds in order.
int GuildRowList::Scroll(int lines, int entries) {
    const int before = first;
    first = std::clamp(first + lines, 0, std::max(entries - visible, 0));
    if (first != before) Update(entries);
    return first - before;
}

// ---- The frame ----

bool UIGuildWnd::PageAllowed(int page, int32_t rights) {
    // Page 6 is refused before the rights are looked at, so even rights of -1 do not open it.
    if (page == 6) return false;
    // Rights of -1 open the remaining pages, and pages 0 and 3 need no right. The range test still
    // applies here.
    if (rights == -1 || page == 0 || page == 3) return page >= 0 && page < kPages;
    // One right bit per page, indexed by page number. Rights of 0x11 open pages 1 and 4 besides 0
    // and 3. The zeros at 0, 3 and 6 are not reached, as those pages were decided above.
    static constexpr int32_t kBits[kPages] = {0, 0x01, 0x02, 0, 0x10, 0x80, 0};
    return page > 0 && page < kPages && (rights & kBits[page]) != 0;
}

// A click to the right of the six tabs gives 6, which PageAllowed turns down, so nothing happens
// there.
int UIGuildWnd::TabAt(int x) { return std::min(x / kTabWidth, 6); }

void UIGuildWnd::CreateTabs() {
    // The first tab serves as the mark that the tabs exist, so a second call adds nothing.
    if (m_tabs[0]) return;
    // Rights of -1 make PageAllowed open nearly everything, so while they stand at that value the
    // game mode is asked about the guild master.
    if (g_guildInfo.m_menuFlags == -1) SendModeMsg(MM_REQ_GUILD_MASTER_CHECK);
    for (int i = 0; i < 6; ++i) {
        m_tabs[i] = new UIStaticText();
        m_tabs[i]->Create(62, 15);
        m_tabs[i]->Move(3 + kTabWidth * i, 22);
        m_tabs[i]->SetTextWithEllipsis(MsgStr(340 + i));
        AddChild(m_tabs[i]);
    }
    AddCloseButton("Alt+G", 0);
}

// Asks the game mode for the data of one page. An empty master name means the basic information is
// still missing, so page 0 is requested before the page itself.
void UIGuildWnd::RequestPage(int page) {
    if (g_guildInfo.m_masterName.empty()) SendModeMsg(MM_REQ_GUILD_INFO, 0);
    // The flag is set when the request goes out, not when the answer arrives. The range test
    // protects the array, as the page number is used as its index.
    if (page >= 0 && page < kGuildPageCount) g_guildInfo.m_pageLoaded[static_cast<size_t>(page)] = 1;
    if (page == 0) g_guildInfo.m_infoPageAsked = 1;
    if (page == 2) g_guildInfo.m_positionPageAsked = 1;
    SendModeMsg(MM_REQ_GUILD_INFO, page);
}

// Takes the fill colour from the skin by column and row, so the boxes of the pages follow the skin
// in use.
void UIGuildWnd::Chip(int x, int y, int w, int h, int column, int row) {
    FillBox(x, y, w, h, SkinChipColor(column, row));
}

// The current tab gets chip colour (2, 2), the same as the page body in OnDraw, so tab and body
// look like one surface. The others get the frame colour (14, 6).
void UIGuildWnd::DrawTabs(int current) {
    Chip(0, 17, GetWidth(), 24, 10, 2);
    for (int i = 0; i < 6; ++i) {
        if (i == current)
            Chip(1 + kTabWidth * i, 18, 64, 23, 2, 2);
        else
            Chip(1 + kTabWidth * i, 18, 64, 23, 14, 6);
    }
}

void UIGuildWnd::OnDraw() {
    DrawTabs(GetPageIndex());
    DrawTitleBar(false, "", 0);
    // The inner box is one pixel narrower on both sides and is drawn over this one, which leaves a
    // line of the frame colour at the left and right edges.
    Chip(0, 41, GetWidth(), GetHeight() - 41, 14, 6);
    Chip(1, 41, GetWidth() - 2, GetHeight() - 41, 2, 2);
    DrawButtonBar(0, 0, 2);
}

// Splits the window by height: above 17 the frame handles the title bar, from 17 to 41 a click
// chooses a tab, and below that this base does nothing and leaves the rest to the page.
void UIGuildWnd::OnLBtnDown(int x, int y) {
    if (y < 17) {
        UIFrameWnd::OnLBtnDown(x, y);
        return;
    }
    if (y > 41) return;
    const int page = TabAt(x);
    // Clicking the tab already shown sends nothing, so the page is not deleted and built again for
    // no reason.
    if (page != GetPageIndex()) SendMsg(this, UM_SELECTPAGE, page, 0, 0, 0);
}

// Writes position, size and page into the structure received with UM_SETINFO. If none was received
// there is nowhere to store them and the call does nothing.
void UIGuildWnd::StoreInfo() {
    if (!m_info) return;
    m_info->x = GetX();
    m_info->y = GetY();
    m_info->w = GetWidth();
    m_info->h = GetHeight();
    m_info->tab = GetPageIndex();
}

// Turns a wheel step into UM_SCROLL for the page itself: a negative delta moves down, any other
// moves up. The step is three rows, or fewer in a short list, so that one old row stays in view:
// with 3 visible rows it is 2. A list that fits completely ignores the wheel.
void UIGuildWnd::WheelRows(GuildRowList& list, int delta) {
    if (!list.active) return;
    const int n = std::min(list.visible - 1, 3);
    SendMsg(list.bar, UM_SCROLL, delta < 0 ? n : -n, 0, 0, 0);
}

// Common handling of the three scroll messages. A page step is one row less than is visible, so
// the last row becomes the first: with 5 visible rows, page down from 0 goes to 4. The return
// value is the distance moved, and a redraw is asked for when it is not 0.
int UIGuildWnd::ListMessage(GuildRowList& list, int entries, int msg, intptr_t wparam) {
    int lines = 0;
    if (msg == UM_SCROLL) lines = static_cast<int>(wparam);
    if (msg == UM_PAGEUP) lines = -(list.visible - 1);
    if (msg == UM_PAGEDOWN) lines = list.visible - 1;
    const int changed = list.Scroll(lines, entries);
    if (changed) Invalidate();
    return changed;
}

int UIGuildWnd::SendMsg(UIWindow* sender, int msg, intptr_t wparam, intptr_t lparam, intptr_t extra1, intptr_t extra2) {
    switch (msg) {
    case UM_SETINFO:
        // The pointer is kept, not the contents, because StoreInfo writes back through it. The
        // structure must therefore outlive the window.
        m_info = reinterpret_cast<GUILDWNDINFO*>(wparam);
        if (!m_info) return 0;
        // Settings that fail their own check are replaced by defaults before the position is taken
        // from them.
        if (!m_info->IsValid()) m_info->SetDefault();
        Move(m_info->x, m_info->y);
        return 0;
    case UM_UPDATE: InvalidateAll(); return 0;
    case UM_SELECTPAGE: {
        const int page = static_cast<int>(wparam);
        // The right is checked before anything is deleted, so a refused page leaves the present
        // one open.
        if (!PageAllowed(page, g_guildInfo.m_menuFlags)) return 0;
        g_windowMgr.DeleteWindow(WID_GUILDWND);
        // The new id is the first page's id plus the page number, so the window ids of the pages
        // have to be consecutive and in tab order.
        g_windowMgr.MakeWindow(WID_GUILDINFOMANAGEWND + page);
        return 0;
    }
    case UM_COMMAND:
        if (wparam == ID_SYS_CLOSE) {
            g_windowMgr.DeleteWindow(WID_GUILDWND);
            return 0;
        }
        return UIFrameWnd::SendMsg(sender, msg, wparam, lparam, extra1, extra2);
    default: return UIFrameWnd::SendMsg(sender, msg, wparam, lparam, extra1, extra2);
    }
}

// ---- Page 0: information and the emblem ----

UIGuildInfoManageWnd::~UIGuildInfoManageWnd() = default;

std::pair<int, int> UIGuildInfoManageWnd::TendencyPoint(int x, int y) {
    // The factor is a single-precision 0.42 widened to double: slightly below 0.42.
    const double k = static_cast<double>(0.42f);
    // Maps the two tendency values to the chart, whose cross lies at (67, 232); a larger y moves
    // the point up. The casts cut towards zero, so (100, 50) gives 41 and 20 and lands on (108,
    // 212), while (0, 0) lies exactly on the crossing.
    return {67 - static_cast<int>(x * -k), 232 - static_cast<int>(y * k)};
}

// Remembers which guild and which emblem version the page shows and derives the emblem's file name
// from both. It runs again on UM_UPDATE, because a new version changes the name and OnDraw looks
// the emblem up by it.
void UIGuildInfoManageWnd::TakeGuild() {
    m_guildId = g_guildInfo.m_guildId;
    m_emblemVersion = g_guildInfo.m_emblemVersion;
    char name[256];
    m_emblemName = g_session.MakeEmblemFileName(name, m_guildId, m_emblemVersion);
}

// The button exists for everyone but comes into view for the guild master alone. It is called
// again on UM_UPDATE, since that status can change while the page is open.
void UIGuildInfoManageWnd::PlaceEditButton() {
    if (!m_editButton) return;
    if (g_guildInfo.m_isMaster)
        m_editButton->Move(GetWidth() - m_editButton->GetWidth() - 8, 69);
    else
        m_editButton->Move(kFarAway, kFarAway);
}

void UIGuildInfoManageWnd::OnCreate(int, int) {
    CreateTabs();
    // -1 means that no row is selected in that list. At most one of the two is set at a time.
    m_allySelected = m_enemySelected = -1;
    RequestPage(0);
    // The member list is requested together with this page and marked as loaded in the same way as
    // in RequestPage.
    g_guildInfo.m_pageLoaded[1] = 1;
    SendModeMsg(MM_REQ_GUILD_INFO, 1);
    TakeGuild();
    // Needs the name made by TakeGuild just before. The emblem is requested when no resource of
    // that name exists yet.
    if (!GetResMgr()->IsExist(m_emblemName.c_str())) SendModeMsg(MM_REQ_GUILD_EMBLEM, m_guildId);
    m_editButton = Button(this, kUIFolder + "btn_edit", kEditCommand, kFarAway, kFarAway);
    // Has to follow the creation of the button, as it does nothing while the pointer is null.
    PlaceEditButton();
}

void UIGuildInfoManageWnd::OnDraw() {
    UIGuildWnd::OnDraw();
    const CGuildInfo& g = g_guildInfo;
    auto text = [this](int x, int y, const std::string& s) { TextOut(x, y, s.c_str(), 0, 0, 12, 0); };
    char line[256];
    // The small helpers share the buffer line, so its contents are those of the last text
    // formatted.
    auto named = [&](int y, int msg, const std::string& value) {
        std::snprintf(line, sizeof line, "%s : %s", MsgStr(msg), value.c_str());
        text(8, y, line);
    };
    auto number = [&](int x, int y, int msg, int value) {
        std::snprintf(line, sizeof line, "%s : %d", MsgStr(msg), value);
        text(x, y, line);
    };
    named(49, 328, g.m_guildName);
    number(8, 65, 329, g.m_level);
    named(81, 330, g.m_masterName);
    std::snprintf(line, sizeof line, "%s : %d / %d", MsgStr(331), g.m_memberCount, g.m_maxMembers);
    text(8, 97, line);
    // The members on line, after the picture of the online state.
    CBitmapRes* online = GetUIBitmap(kUIBasicFolder + "grp_online.bmp");
    // The buffer still holds the member count drawn just above, so this is the width of that text.
    // It must be measured before line is written again.
    const int memberWidth = GetTextWidth(line, 0, 0, 12, 0);
    // Korea uses a fixed place; elsewhere the picture follows the text. The text starts at 8, so a
    // width of 100 ends at 108 and puts the picture at 116, eight pixels further on.
    const int onlineX = g_serviceType == ServiceType::Korea ? 128 : memberWidth + 16;
    DrawBitmap(onlineX, 95, online, true);
    if (g_serviceType == ServiceType::Korea) {
        std::snprintf(line, sizeof line, "   %d", g.m_onlineCount);
        text(138, 97, line);
    } else {
        std::snprintf(line, sizeof line, " %d", g.m_onlineCount);
        // If the picture could not be loaded its width counts as 0 and the number starts where the
        // picture would have been.
        text(onlineX + (online ? online->GetWidth() : 0), 97, line);
    }
    number(8, 113, 332, g.m_avgLevel);
    named(129, 333, g.m_manageLand);
    text(8, 161, MsgStr(334));
    number(200, 49, 335, g.m_exp);
    text(200, 73, MsgStr(336));
    number(200, 97, 337, g.m_tributePoints);
    text(200, 139, MsgStr(338));
    text(200, 213, MsgStr(339));
    // A box of 26 by 26 leaves a border of one pixel around the 24 by 24 emblem drawn at (300,
    // 65).
    Chip(299, 64, 26, 26, 6, 2);
    // Until a resource of that name exists the box stays empty. The type is checked as well, so a
    // resource of another kind is not drawn as an emblem.
    if (GetResMgr()->IsExist(m_emblemName.c_str()))
        if (auto* emblem = dynamic_cast<CEmblemRes*>(GetResMgr()->Get(m_emblemName.c_str())))
            DrawBitmap(300, 65, &emblem->GetBitmap(), true);
    // The tendency chart: a 90 pixel frame, a field of 88 inside it and a cross of two arms 2
    // pixels thick. TendencyPoint relies on the position of that cross.
    Chip(23, 188, 90, 90, 14, 6);
    Chip(24, 189, 88, 88, 6, 2);
    Chip(67, 189, 2, 88, 22, 2);
    Chip(24, 232, 88, 2, 22, 2);
    const auto [px, py] = TendencyPoint(g.m_tendencyX, g.m_tendencyY);
    Chip(px, py, 2, 2, 2, 2);
    text(63, 176, "R");
    text(11, 227, "V");
    text(64, 281, "W");
    text(116, 227, "F");
    // Both relation lists come from one list of relations, told apart by m_kind: kind 0 in the
    // upper box, kind 1 in the lower.
    for (int kind = 0; kind < 2; ++kind) {
        const int boxY = kind == 0 ? 155 : 229;
        const int selected = kind == 0 ? m_allySelected : m_enemySelected;
        Chip(200, boxY, 168, 48, 14, 6);
        int row = 0;
        for (const GuildRelationInfo& r : g.m_relationList) {
            if (r.m_kind != kind) continue;
            const int y = boxY + 2 + 16 * row;
            // Three rows fit: their tops are at boxY + 2, + 18 and + 34, and the fourth would
            // start at + 50. Rows count matching relations alone, which is also how the selected
            // row is counted.
            if (y >= boxY + 50) break;
            if (row == selected) Chip(204, y, 80, 16, 6, 2);
            text(204, y, r.m_guildName);
            ++row;
        }
    }
}

// Finds the list and row under the pointer, selects it and opens the menu. The height test limits
// the row to 0 to 2: in the upper list y = 158 gives 0, y = 173 gives 1 and y = 204 gives 47 / 16
// = 2.
void UIGuildInfoManageWnd::OnRBtnUp(int x, int y) {
    if (x < 201 || x > 287) return;
    int kind = -1, row = 0;
    if (y >= 158 && y <= 204) {
        kind = 0;
        row = (y - 157) / 16;
    } else if (y >= 232 && y <= 278) {
        kind = 1;
        row = (y - 231) / 16;
    } else {
        return;
    }
    // Both selections are cleared first, because the menu command tells the kind by which of the
    // two is not negative.
    m_allySelected = m_enemySelected = -1;
    const int count = g_guildInfo.CountRelations(kind);
    if (count != 0) {
        (kind == 0 ? m_allySelected : m_enemySelected) = row;
        // A click on an empty row below the entries sets the selection but opens no menu, as there
        // is no guild to act on.
        if (row < count) SendMsg(this, UM_BUILDMENU, 0, 0, 0, 0);
    }
    Invalidate();
}

// The order of this list is the order shown in the combo box, and the chosen index is looked up
// here again.
void UIGuildInfoManageWnd::ListEmblemFiles() {
    m_emblemFiles.clear();
    ListFiles(m_emblemFiles, kEmblemFolder, "*.bmp");
}

// Reads an emblem file, checks it and leaves it compressed in m_upload. True means that m_upload
// is ready to send; on every failure it is false and m_upload is empty, because it is cleared here
// and filled at the very end.
bool UIGuildInfoManageWnd::PrepareEmblemUpload(const std::string& name) {
    m_upload.clear();
    // Only a plain file name of the emblem folder: never a path that leads elsewhere.
    if (name.empty() || name.find_first_of("\\/:") != std::string::npos || name == "." || name == "..") return false;
    const std::optional<std::string> host = tol::os::ResolveGamePath(kEmblemFolder + name);
    if (!host) return false;
    std::ifstream in(*host, std::ios::binary);
    if (!in) return false;
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (bytes.empty()) return false;
    // The picture is decoded just to check that it is a bitmap of 24 by 24. What gets compressed
    // is the file as read, not the decoded pixels.
    CBitmapRes bitmap;
    if (!bitmap.LoadFromMemory(name.c_str(), bytes.data(), static_cast<uint32_t>(bytes.size()), true) ||
        bitmap.GetWidth() != 24 || bitmap.GetHeight() != 24)
        return false;
    // The output buffer is as large as the file. If the compressed data does not fit, compress
    // reports an error and nothing is uploaded.
    std::vector<uint8_t> packed(bytes.size());
    // Passes the capacity in and brings the written length back, which the resize below uses to
    // cut off the unused end.
    uLongf packedSize = static_cast<uLongf>(packed.size());
    if (compress(packed.data(), &packedSize, bytes.data(), static_cast<uLong>(bytes.size())) != Z_OK) return false;
    packed.resize(packedSize);
    m_upload = std::move(packed);
    return true;
}

int UIGuildInfoManageWnd::SendMsg(UIWindow* sender, int msg, intptr_t wparam, intptr_t lparam, intptr_t extra1,
                                  intptr_t extra2) {
    switch (msg) {
    case UM_COMMAND:
        if (wparam != kEditCommand) break;
        // An older list is closed first, as there is one combo box window id and it may belong to
        // an earlier click.
        if (g_windowMgr.GetWindow(WID_COMBOBOXWND)) g_windowMgr.DeleteWindow(WID_COMBOBOXWND);
        ListEmblemFiles();
        if (m_emblemFiles.empty()) return 0;
        if (UIWindow* list = g_windowMgr.MakeWindow(WID_COMBOBOXWND)) {
            for (const std::string& file : m_emblemFiles)
                list->SendMsg(this, UM_ADDENTRY, reinterpret_cast<intptr_t>(file.c_str()), 0, 0, 0);
            list->SendMsg(this, UM_SETSELECT, 0, 0, 0, 0);
            // 16 pixels per file up to a height of 160: 3 files give 48, and 10 or more give 160.
            list->Resize(160, std::min(16 * static_cast<int>(m_emblemFiles.size()), 160));
            list->SendMsg(this, UM_SETMENUOWNER, WID_GUILDINFOMANAGEWND, 0, 0, 0);
            // A place just below the edit button in this window's coordinates. GetGlobalCoor
            // changes both variables in place to screen coordinates, which Move needs for a
            // separate window.
            int x = GetWidth() - 163, y = 86;
            GetGlobalCoor(x, y);
            list->Move(x + 1, y + 1);
        }
        return 0;
    case UM_COMBOBOX_SELECTED: {
        const size_t index = static_cast<size_t>(wparam);
        // The negative test is needed besides the size test, because index was already converted
        // to an unsigned type. An empty name is also ignored.
        if (wparam < 0 || index >= m_emblemFiles.size() || m_emblemFiles[index].empty()) return 0;
        if (!PrepareEmblemUpload(m_emblemFiles[index])) return 0;
        // The message carries a pointer into m_upload, which is a member, so the bytes stay valid
        // until the next file is prepared.
        SendModeMsg(MM_REQ_UPLOAD_EMBLEM, reinterpret_cast<intptr_t>(m_upload.data()),
                    static_cast<intptr_t>(m_upload.size()), m_guildId);
        SendModeMsg(MM_REQ_GUILD_EMBLEM, m_guildId);
        return 0;
    }
    case UM_BUILDMENU:
        m_menu.clear();
        CloseMenu();
        // Deleting a relation is offered to the master alone. For others the list stays empty and
        // OpenMenu makes no window.
        if (g_guildInfo.m_isMaster) m_menu.emplace_back(MsgStr(351), kMenuDelete);
        OpenMenu(this, WID_GUILDINFOMANAGEWND, m_menu);
        return 0;
    case UM_MENUCOMMAND: {
        if (wparam < 0 || static_cast<size_t>(wparam) >= m_menu.size()) return 0;
        if (m_menu[static_cast<size_t>(wparam)].m_value != kMenuDelete) return 0;
        // The kind is the list that has a selection. Without one there is no relation to delete.
        const int kind = m_allySelected >= 0 ? 0 : m_enemySelected >= 0 ? 1 : -1;
        if (kind < 0) return 0;
        const int row = kind == 0 ? m_allySelected : m_enemySelected;
        int seen = 0;
        // Walks the relations of that kind until it has counted to the selected row, in the same
        // way as OnDraw. With row 1 the second relation of the kind is sent. Three are enough, as
        // no more rows are shown, and a guild id of 0 is skipped.
        for (const GuildRelationInfo& r : g_guildInfo.m_relationList) {
            if (r.m_kind != kind) continue;
            if (seen == row && r.m_guildId != 0) SendModeMsg(MM_REQ_DELETE_RELATION, r.m_guildId, kind);
            if (++seen >= 3) break;
        }
        return 0;
    }
    case UM_UPDATE:
        // Comes before the redraw, so the emblem name matches the new version when the page is
        // painted.
        TakeGuild();
        PlaceEditButton();
        InvalidateAll();
        return 0;
    default: break;
    }
    return UIGuildWnd::SendMsg(sender, msg, wparam, lparam, extra1, extra2);
}

// ---- Page 1: members ----

namespace {

// The jobs whose names the member page shows as message texts for some services, in the
// order they are compared: a job id, its message for men and for women (0: none).
struct JobMessage {
    int job, male, female;
};

// Job ids and messages run side by side: job 5 takes 861 + 5 = 866 for men and 874 + 5 = 879 for
// women. Jobs 19, 20, 4020 and 4021 have a text for one sex alone, and JobText passes over the 0
// of the other.
std::vector<JobMessage> JobMessages() {
    std::vector<JobMessage> table = {{0, 861, 874}};
    for (int i = 1; i <= 12; ++i) table.push_back({i, 861 + i, 874 + i});
    for (int i = 0; i < 5; ++i) table.push_back({14 + i, 958 + i, 964 + i});
    table.push_back({19, 963, 0});
    table.push_back({20, 0, 969});
    table.push_back({23, 1115, 1116});
    table.push_back({4001, 970, 977});
    for (int i = 0; i < 6; ++i) table.push_back({4002 + i, 971 + i, 978 + i});
    for (int i = 0; i < 6; ++i) table.push_back({4008 + i, 984 + i, 990 + i});
    for (int i = 0; i < 5; ++i) table.push_back({4015 + i, 996 + i, 1002 + i});
    table.push_back({4020, 1001, 0});
    table.push_back({4021, 0, 1007});
    table.push_back({4046, 1117, 1118});
    table.push_back({4047, 1119, 1120});
    table.push_back({4048, 1119, 1120});
    table.push_back({4049, 1121, 1122});
    return table;
}

}  // namespace

// Gives the job's name in the member list. Thai, Indonesian and Brazilian services replace it with
// a message chosen by sex; the others show the session's name unchanged.
std::string UIGuildMemberManageWnd::JobText(int job, int sex) {
    const std::string name = g_session.GetJobName(job);
    if (g_serviceType != ServiceType::Thai && g_serviceType != ServiceType::Indonesia &&
        g_serviceType != ServiceType::Brazil)
        return name;
    // Built once, at the first call that gets this far, since the function runs for the visible
    // rows at each redraw.
    static const std::vector<JobMessage> table = JobMessages();
    for (const JobMessage& row : table) {
        const int msg = sex != 0 ? row.male : row.female;
        // Compares names and not ids, so a job outside the table still gets a text when it shares
        // its name with a listed one. The first match wins, which makes the order of the table
        // matter.
        if (msg != 0 && name == g_session.GetJobName(row.job)) return MsgStr(msg);
    }
    return name;
}

void UIGuildMemberManageWnd::OnCreate(int w, int h) {
    CreateTabs();
    RequestPage(1);
    // The page works on a copy. A newly chosen position shows up here at once while g_guildInfo
    // keeps the old one until new data arrives.
    m_members.assign(g_guildInfo.m_memberList.begin(), g_guildInfo.m_memberList.end());
    m_rows = GuildRowList{};
    m_rows.selected = 10;
    m_rows.visible = 5;
    for (int row = 0; row < kVisibleRows; ++row) {
        const int y = 63 + kRowPitch * row;
        RowLabels& labels = m_labels[row];
        labels = {NewLabel(this, 44, 44, y), NewLabel(this, 52, 94, y), NewLabel(this, 39, 163, y),
                  NewLabel(this, 39, 238, y)};
    }
    // Position buttons are made for the master alone. For others the vector stays empty, and
    // OnDraw tests its size before it uses a row's button.
    if (g_guildInfo.m_isMaster)
        for (int row = 0; row < 5; ++row)
            m_positionButtons.push_back(MakeBitmapButton(
                this, kUIBasicFolder + "txtbox_btn_a.bmp", kUIBasicFolder + "txtbox_btn_b.bmp",
                kUIBasicFolder + "txtbox_btn_c.bmp", kPositionButton, 142, 81 + kRowPitch * row, nullptr));
    m_rows.bar = MakeScrollBar(this, w - 15, 63, h - 87);
    m_okButton = Button(this, kUIFolder + "btn_ok", ID_OK, kFarAway, kFarAway);
    m_defPushId = ID_OK;
    PlaceOk();
    // Comes last, because it sets the range of the scroll bar made above.
    m_rows.Update(static_cast<int>(m_members.size()));
}

// OK comes into view when the master has changes waiting. It has to be called after any step that
// fills or empties m_edits.
void UIGuildMemberManageWnd::PlaceOk() {
    if (!m_okButton) return;
    if (g_guildInfo.m_isMaster && !m_edits.empty())
        m_okButton->Move(GetWidth() - 61, GetHeight() - 23);
    else
        m_okButton->Move(kFarAway, kFarAway);
}

// Turns a point into an index of m_members, or -1 outside the rows or below the last member. The
// row under the pointer is added to first: with first at 2, the third row drawn is entry 4.
int UIGuildMemberManageWnd::HitEntry(int x, int y) const {
    if (x <= 3 || x > GetWidth() - 14 || y <= 80 || y >= 81 + kRowPitch * m_rows.visible) return -1;
    const int entry = m_rows.first + (y - 81) / kRowPitch;
    return entry < static_cast<int>(m_members.size()) ? entry : -1;
}

void UIGuildMemberManageWnd::OnDraw() {
    UIGuildWnd::OnDraw();
    // Buttons and labels are controls of their own and would stay where the last drawing put them.
    // Moving them all away first means rows without a member show none.
    for (UIBitmapButton* b : m_positionButtons) b->Move(kFarAway, kFarAway);
    for (RowLabels& labels : m_labels)
        for (UIStaticText* label : {labels.name, labels.position, labels.job, labels.memo})
            if (label) label->Move(kFarAway, kFarAway);
    Chip(4, 45, GetWidth() - 22, GetHeight() - 106, 14, 6);
    static constexpr int kColumns[7] = {85, 68, 43, 30, 40, 42, 62};
    // Row 0 holds the column titles and the five after it hold members.
    for (int row = 0; row < 6; ++row) {
        int x = 5;
        for (int width : kColumns) {
            Chip(x, 46 + kRowPitch * row, width, 34, 2, 2);
            x += width + 1;
        }
    }
    static constexpr int kHeaders[7][2] = {{8, 407},   {94, 503},  {163, 504}, {207, 408},
                                           {238, 505}, {279, 506}, {322, 507}};
    for (const auto& [x, msg] : kHeaders) TextOut(x, 49, MsgStr(msg), 0, 0, 12, 0);
    // The second limit guards m_labels, which has kVisibleRows elements.
    for (int r = 0; r < m_rows.visible && r < kVisibleRows; ++r) {
        const int entry = m_rows.first + r;
        if (entry >= static_cast<int>(m_members.size())) break;
        const GuildMemberInfo& m = m_members[static_cast<size_t>(entry)];
        const int boxY = 81 + kRowPitch * r, textY = 84 + kRowPitch * r;
        if (m.m_online) FillBox(5, boxY, GetWidth() - 24, 34, 0xE4FFE2);
        // Drawn after the online colour and over the same area, so a selected member who is online
        // shows the selection.
        if (entry == m_rows.selected) Chip(5, boxY, GetWidth() - 24, 34, 6, 2);
        if (static_cast<size_t>(r) < m_positionButtons.size()) m_positionButtons[r]->Move(142, boxY);
        char text[64];
        const RowLabels& labels = m_labels[r];
        ShowLabel(labels.name, m.m_name, 44, textY);
        ShowLabel(labels.position, m.m_positionTitle, 94, textY);
        if (m.m_online) DrawHead(m, 8, textY);
        ShowLabel(labels.job, JobText(m.m_job, m.m_sex), 163, textY);
        std::snprintf(text, sizeof text, "%d", m.m_level);
        TextOut(207, textY, text, 0, 0, 12, 0);
        ShowLabel(labels.memo, m.m_memo, 238, textY);
        // The percent sign is passed as text, as it would start a format in the string itself. A
        // share of 12.4 is shown as "12 %".
        std::snprintf(text, sizeof text, "%0.0f %s", m.m_expShare, "%");
        TextOut(279, textY, text, 0, 0, 12, 0);
        std::snprintf(text, sizeof text, "%d", m.m_exp);
        TextOut(322, textY, text, 0, 0, 12, 0);
    }
}

// Draws the head of a member from sprite resources. If a resource, motion, clip or image is
// missing, the place stays empty.
void UIGuildMemberManageWnd::DrawHead(const GuildMemberInfo& m, int x, int y) {
    char name[256];
    int head = m.m_head;
    // Both calls use the same buffer, so the first name is copied into a string before the second
    // call overwrites it.
    const std::string actName = g_session.GetHeadActName(m.m_job, head, m.m_sex, name);
    const std::string sprName = g_session.GetHeadSprName(m.m_job, head, m.m_sex, name);
    auto* act = Res<CActRes>(actName);
    auto* spr = Res<CSprRes>(sprName);
    if (!act || !spr) return;
    const CMotion* motion = act->GetMotion(0, 0);
    // The head is taken from clip 1 of the first motion, so the motion must have at least two
    // clips.
    if (!motion || motion->sprClips.size() < 2) return;
    const CSprClip& clip = motion->GetClip(1);
    const SprImage* image = clip.sprIndex < 0 ? nullptr : spr->GetSprite(clip.clipType, clip.sprIndex);
    if (!image) return;
    // The sprite's own palette is the default. A palette number other than 0 replaces it, provided
    // that resource can be loaded.
    const uint32_t* palette = spr->m_pal;
    if (m.m_headPalette != 0)
        if (auto* pal = Res<CPaletteRes>(g_session.GetHeadPaletteName(head, m.m_job, m.m_sex, m.m_headPalette, name)))
            palette = pal->m_pal;
    DrawSpriteImage(*this, x, y, *image, clip.clipType, palette, (clip.flags & 1) != 0, image->isHalfW + 1,
                    image->isHalfH + 1);
}

// The left button selects a row in the same way as the right one, after the frame has dealt with
// title bar and tabs.
void UIGuildMemberManageWnd::OnLBtnDown(int x, int y) {
    UIGuildWnd::OnLBtnDown(x, y);
    OnRBtnDown(x, y);
}

// A click outside the rows gives -1 and so clears the selection. An unchanged selection causes no
// redraw.
void UIGuildMemberManageWnd::OnRBtnDown(int x, int y) {
    const int entry = HitEntry(x, y);
    if (entry == m_rows.selected) return;
    m_rows.selected = entry;
    Invalidate();
}

// The row was selected when the button went down; the menu opens on release and refers to that
// row.
void UIGuildMemberManageWnd::OnRBtnUp(int, int) { SendMsg(this, UM_BUILDMENU, 0, 0, 0, 0); }

void UIGuildMemberManageWnd::OnWheel(int delta) { WheelRows(m_rows, delta); }

// Builds the menu for the selected member, and nothing if the selection is not a valid entry.
// Information is offered for everybody, expelling and party invitations for others, and leaving on
// the player's own row.
void UIGuildMemberManageWnd::BuildMenu() {
    m_menu.clear();
    CloseMenu();
    if (m_rows.selected < 0 || m_rows.selected >= static_cast<int>(m_members.size())) return;
    const GuildMemberInfo& m = m_members[static_cast<size_t>(m_rows.selected)];
    const std::string me = g_session.GetPlayerName();
    const std::string& master = g_guildInfo.m_masterName;
    m_menu.emplace_back(MsgStr(129), kMenuInfo);
    if (m.m_gid != g_session.m_gid) {
        // The master may expel anyone else. Another player needs the right to expel, and even then
        // the master is excluded.
        if (me == master || (g_guildInfo.m_mayExpel && m.m_name != master))
            m_menu.emplace_back(MsgStr(509), kMenuExpel);
        // An invitation needs a member who is online, a party of one's own and somebody not yet in
        // it: an empty name in the answer means the party has no such member.
        if (m.m_online && !g_session.m_partyName.empty() &&
            g_session.GetPartyMemberByName(m.m_name.c_str()).m_name.empty())
            m_menu.emplace_back(MsgStr(1330), kMenuParty);
    } else if (me != master) {
        // The master gets no entry for leaving.
        m_menu.emplace_back(MsgStr(508), kMenuLeave);
    }
    OpenMenu(this, WID_GUILDMEMBERMANAGEWND, m_menu);
}

// Both the menu index and the selection are checked again, because the list may have been replaced
// by UM_UPDATE while the menu was open.
void UIGuildMemberManageWnd::MenuCommand(int entry) {
    if (entry < 0 || static_cast<size_t>(entry) >= m_menu.size()) return;
    if (m_rows.selected < 0 || m_rows.selected >= static_cast<int>(m_members.size())) return;
    const GuildMemberInfo& m = m_members[static_cast<size_t>(m_rows.selected)];
    switch (m_menu[static_cast<size_t>(entry)].m_value) {
    case kMenuParty: SendModeMsg(MM_INVITE_PARTY_BY_NAME, reinterpret_cast<intptr_t>(m.m_name.c_str())); return;
    case kMenuExpel: {
        // Guild, account and character id in the order that the ban window later sends on. The
        // array is local; this works because that window copies the three values during
        // UM_SETINFO.
        const uint32_t target[3] = {static_cast<uint32_t>(g_guildInfo.m_guildId), static_cast<uint32_t>(m.m_aid),
                                    static_cast<uint32_t>(m.m_gid)};
        if (UIWindow* ban = g_windowMgr.MakeWindow(WID_GUILDBANREASONDESCWND))
            ban->SendMsg(this, UM_SETINFO, reinterpret_cast<intptr_t>(target), 0, 0, 0);
        return;
    }
    case kMenuLeave:
        if (m.m_aid == g_session.m_aid) g_windowMgr.MakeWindow(WID_GUILDLEAVEREASONDESCWND);
        return;
    case kMenuInfo: SendModeMsg(MM_SEND_0157, m.m_aid); return;
    default: return;
    }
}

// Takes the index chosen in the combo box as the position id, which holds because the list was
// filled in the order of the ids from 0.
void UIGuildMemberManageWnd::ChoosePosition(int positionId) {
    if (m_rows.selected < 0 || m_rows.selected >= static_cast<int>(m_members.size())) return;
    GuildMemberInfo& m = m_members[static_cast<size_t>(m_rows.selected)];
    // The master's own place (0) is not given away, and nobody is given it.
    if (positionId != 0 && m.m_positionId != 0 && positionId != m.m_positionId) {
        // Title and id change in the page's copy so that the row shows the choice at once.
        m.m_positionId = positionId;
        m.m_positionTitle = g_guildInfo.m_positionTitles[positionId];
        // Keyed by m_gid, so a second choice for the same member replaces the first: going from
        // position 3 to 4 and back leaves one entry with 3.
        m_edits[m.m_gid] = GuildMemberPosition{m.m_aid, m.m_gid, positionId};
    }
    PlaceOk();
    Invalidate();
}

int UIGuildMemberManageWnd::SendMsg(UIWindow* sender, int msg, intptr_t wparam, intptr_t lparam, intptr_t extra1,
                                    intptr_t extra2) {
    switch (msg) {
    case UM_SCROLL:
    case UM_PAGEUP:
    case UM_PAGEDOWN: return ListMessage(m_rows, static_cast<int>(m_members.size()), msg, wparam);
    case UM_BUILDMENU: BuildMenu(); return 0;
    case UM_MENUCOMMAND: MenuCommand(static_cast<int>(wparam)); return 0;
    case UM_COMBOBOX_SELECTED: ChoosePosition(static_cast<int>(wparam)); return 0;
    case UM_UPDATE:
        // New data replaces the copy, so changes not yet sent are dropped with it.
        m_edits.clear();
        m_members.assign(g_guildInfo.m_memberList.begin(), g_guildInfo.m_memberList.end());
        InvalidateAll();
        PlaceOk();
        m_rows.Update(static_cast<int>(m_members.size()));
        return 0;
    case UM_COMMAND:
        if (wparam == ID_OK) {
            if (m_edits.empty()) return 0;
            // The request carries no data itself. The changes are left in this field and must be
            // there before the message is sent.
            g_guildInfo.m_pendingMemberPositions = m_edits;
            SendModeMsg(MM_REQ_CHANGE_MEMBER_POSITIONS);
            m_edits.clear();
            PlaceOk();
            return 0;
        }
        if (wparam == kPositionButton) {
            // The buttons share one id, so the row is found by comparing the sender with them.
            int row = 0;
            for (size_t i = 0; i < m_positionButtons.size(); ++i)
                if (sender == m_positionButtons[i]) row = static_cast<int>(i);
            // Selects the member of that row, because ChoosePosition works on the selection when
            // the answer comes from the list.
            m_chosen = m_rows.selected = m_rows.first + row;
            Invalidate();
            if (g_windowMgr.GetWindow(WID_COMBOBOXWND)) g_windowMgr.DeleteWindow(WID_COMBOBOXWND);
            if (UIWindow* list = g_windowMgr.MakeWindow(WID_COMBOBOXWND)) {
                const int n = static_cast<int>(g_guildInfo.m_positionTitles.size());
                for (int p = 0; p < n; ++p)
                    list->SendMsg(this, UM_ADDENTRY,
                                  reinterpret_cast<intptr_t>(g_guildInfo.m_positionTitles[p].c_str()), 0, 0, 0);
                list->SendMsg(this, UM_SETSELECT, 0, 0, 0, 0);
                // 16 pixels per title up to 80: 3 titles give 48, and 5 or more give 80.
                list->Resize(150, std::min(16 * n, 80));
                list->SendMsg(this, UM_SETMENUOWNER, WID_GUILDMEMBERMANAGEWND, 0, 0, 0);
                // Puts the list under the row whose button was pressed. The coordinates are the
                // window's own until GetGlobalCoor turns them into screen coordinates.
                int x = 88, y = kRowPitch * row + 100;
                GetGlobalCoor(x, y);
                list->Move(x + 1, y + 1);
            }
            return 0;
        }
        break;
    default: break;
    }
    return UIGuildWnd::SendMsg(sender, msg, wparam, lparam, extra1, extra2);
}

// ---- Page 2: positions ----

void UIGuildPositionManageWnd::Invalidate() {
    UIGuildWnd::Invalidate();
    // Only the page's own edits lose the focus: a redraw must not end typing elsewhere
    // (the chat line). Ending an edit reports it, which may redraw the page again.
    UIWindow* focus = g_windowMgr.m_focusEdit;
    // The flag stops the nested call: ending an edit sends kTitleEdit or kTributeEdit, which leads
    // through Edited back to a redraw while SetFocusEdit is still running.
    if (!focus || m_droppingFocus) return;
    for (int i = 0; i < kRows; ++i) {
        if (focus != m_titleEdits[i] && focus != m_tributeEdits[i]) continue;
        m_droppingFocus = true;
        g_windowMgr.SetFocusEdit(nullptr);
        m_droppingFocus = false;
        return;
    }
}

void UIGuildPositionManageWnd::OnCreate(int w, int h) {
    // A copy to edit, as on the member page. It holds what is known so far, and the answer to the
    // request below replaces it through UM_UPDATE.
    m_positions.assign(g_guildInfo.m_positionList.begin(), g_guildInfo.m_positionList.end());
    CreateTabs();
    RequestPage(2);
    m_rows = GuildRowList{};
    m_rows.selected = 0;
    m_rows.visible = kRows;
    m_rows.bar = MakeScrollBar(this, w - 15, 41, h - 70);
    // The master gets check boxes and edits, everyone else plain labels. The arrays of the other
    // kind stay null, and that is how OnDraw and RowOf tell the two versions of the page apart.
    if (g_guildInfo.m_isMaster) {
        for (UICheckBox** boxes : {m_joinBoxes, m_punishBoxes})
            for (int i = 0; i < kRows; ++i) {
                auto* box = new UICheckBox();
                box->SetBitmapAndText(kUIFolder + "checkbox_1.bmp", kUIFolder + "checkbox_0.bmp", "");
                box->Create(12, 12);
                // Parked until OnDraw knows which rows have a position.
                box->Move(kFarAway, kFarAway);
                AddChild(box);
                boxes[i] = box;
            }
        for (int i = 0; i < kRows; ++i) m_titleEdits[i] = NewEdit(this, 138, 30, kTitleEdit, 59, 66 + 19 * i);
        // Two characters are accepted, so the highest number that can be typed is 99.
        for (int i = 0; i < kRows; ++i) m_tributeEdits[i] = NewEdit(this, 26, 2, kTributeEdit, 324, 66 + 19 * i);
    } else {
        for (int i = 0; i < kRows; ++i) m_titleLabels[i] = NewLabel(this, 138, 59, 66 + 19 * i);
        for (int i = 0; i < kRows; ++i) m_tributeLabels[i] = NewLabel(this, 26, 324, 66 + 19 * i);
    }
    m_okButton = Button(this, kUIFolder + "btn_ok", ID_OK, kFarAway, kFarAway);
    m_defPushId = ID_OK;
    PlaceOk();
    m_rows.Update(static_cast<int>(m_positions.size()));
}

void UIGuildPositionManageWnd::PlaceOk() {
    if (!m_okButton) return;
    // The same rule as on the member page: a master and at least one change waiting.
    if (g_guildInfo.m_isMaster && !m_edits.empty())
        m_okButton->Move(GetWidth() - 61, GetHeight() - 23);
    else
        m_okButton->Move(kFarAway, kFarAway);
}

void UIGuildPositionManageWnd::OnDraw() {
    UIGuildWnd::OnDraw();
    // Moves away all controls of all rows before the used ones are placed again. For either
    // version of the page some of these pointers are null.
    for (int i = 0; i < kRows; ++i)
        for (UIWindow* c : {static_cast<UIWindow*>(m_joinBoxes[i]), static_cast<UIWindow*>(m_punishBoxes[i]),
                            static_cast<UIWindow*>(m_tributeEdits[i]), static_cast<UIWindow*>(m_titleEdits[i]),
                            static_cast<UIWindow*>(m_tributeLabels[i]), static_cast<UIWindow*>(m_titleLabels[i])})
            if (c) c->Move(kFarAway, kFarAway);
    Chip(4, 45, GetWidth() - 22, GetHeight() - 19 - 69, 14, 6);
    static constexpr int kColumns[5] = {50, 142, 60, 60, 60};
    for (int j = 0; j < 12; ++j) {
        int x = 5;
        for (int width : kColumns) {
            Chip(x, 46 + 19 * j, width, 18, 2, 2);
            x += width + 1;
        }
    }
    int x = 5;
    for (int i = 0; i < 5; ++i) {
        TextOut(x + 3, 49, MsgStr(510 + i), 0, 0, 12, 0);
        x += kColumns[i] + 1;
    }
    for (int r = 0; r < m_rows.visible && r < kRows; ++r) {
        const int entry = m_rows.first + r;
        if (entry >= static_cast<int>(m_positions.size())) break;
        const GuildPositionInfo& p = m_positions[static_cast<size_t>(entry)];
        const int m = 19 * r;
        if (entry == m_rows.selected) Chip(5, m + 65, GetWidth() - 24, 18, 6, 2);
        char text[64];
        std::snprintf(text, sizeof text, "%d", p.m_ranking);
        TextOut(8, m + 68, text, 0, 0, 12, 0);
        if (m_titleEdits[r]) {
            // Text that already matches is not set again, so a redraw does not touch an edit whose
            // contents are up to date.
            if (m_titleEdits[r]->GetText() != p.m_title) m_titleEdits[r]->SetText(p.m_title.c_str());
            m_titleEdits[r]->Move(59, m + 66);
        } else if (m_titleLabels[r]) {
            m_titleLabels[r]->SetText(p.m_title, 0);
            m_titleLabels[r]->Move(59, m + 66);
        }
        // Pairs each right with its horizontal place, so that one loop serves both columns.
        const std::pair<int32_t, int> rights[2] = {{p.m_mayInvite, 202}, {p.m_mayExpel, 263}};
        UICheckBox* boxes[2] = {m_joinBoxes[r], m_punishBoxes[r]};
        for (int k = 0; k < 2; ++k) {
            const auto [right, at] = rights[k];
            if (boxes[k]) {
                // Shown as it stands, without reporting it as an edit.
                boxes[k]->m_state = right != 0 ? 1 : 0;
                boxes[k]->Move(at, m + 68);
            } else if (CBitmapRes* box = GetUIBitmap(kUIFolder + (right ? "checkbox_1.bmp" : "checkbox_0.bmp"))) {
                DrawBitmap(at, m + 68, box, true);
            }
        }
        if (m_tributeEdits[r]) {
            std::snprintf(text, sizeof text, "%d", p.m_expTax);
            if (m_tributeEdits[r]->GetText() != text) m_tributeEdits[r]->SetText(text);
            m_tributeEdits[r]->Move(324, m + 66);
            TextOut(354, m + 68, "%", 0, 0, 12, 0);
        } else if (m_tributeLabels[r]) {
            std::snprintf(text, sizeof text, "%d %s", p.m_expTax, "%");
            m_tributeLabels[r]->SetText(text, 0);
            m_tributeLabels[r]->Move(324, m + 66);
        }
    }
}

// Rows are 19 pixels high from y = 65, so with first at 3 a click at y = 103 gives 3 + 38 / 19 =
// 5. The result can lie beyond the last position, unlike on the member page; RowEntry tests the
// index before anything is changed.
int UIGuildPositionManageWnd::HitEntry(int x, int y) const {
    if (x <= 3 || x > GetWidth() - 14 || y < 65 || y >= 19 * (m_rows.visible + 1) + 46) return -1;
    return m_rows.first + (y - 65) / 19;
}

void UIGuildPositionManageWnd::OnLBtnDown(int x, int y) {
    UIGuildWnd::OnLBtnDown(x, y);
    OnRBtnDown(x, y);
}

void UIGuildPositionManageWnd::OnRBtnDown(int x, int y) {
    const int entry = HitEntry(x, y);
    // A click outside the rows keeps the selection here.
    if (entry < 0) return;
    m_rows.selected = entry;
    Invalidate();
}

void UIGuildPositionManageWnd::OnWheel(int delta) { WheelRows(m_rows, delta); }

// Finds the row of a control by comparing it with the sender. The caller chooses the answer for an
// unknown sender: -1 for check boxes, so that the other column can be tried, and 0 for edits.
template <class Control>
int UIGuildPositionManageWnd::RowOf(Control* const (&controls)[kRows], const UIWindow* sender, int unknownRow) const {
    if (!controls[0]) return -1;  // not the master's page: none of these controls
    int row = unknownRow;
    for (int i = 0; i < kRows; ++i)
        if (controls[i] == sender) row = i;
    return row;
}

// Turns a visible row into its record, or null for a negative row or one past the end. The pointer
// goes into m_positions and is valid until UM_UPDATE assigns the vector anew.
GuildPositionInfo* UIGuildPositionManageWnd::RowEntry(int row) {
    if (row < 0) return nullptr;
    const size_t entry = static_cast<size_t>(m_rows.first + row);
    return entry < m_positions.size() ? &m_positions[entry] : nullptr;
}

// Stores the whole record under its position id. Changing a title and then its tax leaves one
// entry that holds both, as the later record already contains the earlier change.
void UIGuildPositionManageWnd::Edited(const GuildPositionInfo& position) {
    m_edits[position.m_positionId] = position;
    PlaceOk();
    InvalidateAll();
}

int UIGuildPositionManageWnd::SendMsg(UIWindow* sender, int msg, intptr_t wparam, intptr_t lparam, intptr_t extra1,
                                      intptr_t extra2) {
    switch (msg) {
    case UM_SCROLL:
    case UM_PAGEUP:
    case UM_PAGEDOWN: return ListMessage(m_rows, static_cast<int>(m_positions.size()), msg, wparam);
    case UM_UPDATE:
        m_positions.assign(g_guildInfo.m_positionList.begin(), g_guildInfo.m_positionList.end());
        InvalidateAll();
        PlaceOk();
        m_rows.Update(static_cast<int>(m_positions.size()));
        return 0;
    case UM_COMMAND:
        switch (wparam) {
        case ID_CHECKBOX: {
            // The sender is in one column at most, so at least one of the rows is -1 and RowEntry
            // gives null for it.
            const int joinRow = RowOf(m_joinBoxes, sender, -1), punishRow = RowOf(m_punishBoxes, sender, -1);
            if (GuildPositionInfo* p = RowEntry(joinRow)) {
                // The message brings the new state of the box in lparam.
                p->m_mayInvite = static_cast<int32_t>(lparam);
                Edited(*p);
            } else if (GuildPositionInfo* q = RowEntry(punishRow)) {
                q->m_mayExpel = static_cast<int32_t>(lparam);
                Edited(*q);
            }
            return 0;
        }
        case kTitleEdit: {
            const int row = RowOf(m_titleEdits, sender, 0);
            if (GuildPositionInfo* p = RowEntry(row)) {
                // Reached only with a valid row: on a page without edits RowOf gives -1 and
                // RowEntry then gives null.
                p->m_title = m_titleEdits[row]->GetText();
                Edited(*p);
            }
            return 0;
        }
        case kTributeEdit: {
            const int row = RowOf(m_tributeEdits, sender, 0);
            if (GuildPositionInfo* p = RowEntry(row)) {
                // Empty or non-numeric text becomes 0.
                p->m_expTax = std::atoi(m_tributeEdits[row]->GetText().c_str());
                Edited(*p);
            }
            return 0;
        }
        case ID_OK:
            if (m_edits.empty()) return 0;
            // As with member positions, the changes are handed over here before the request goes
            // out.
            g_guildInfo.m_pendingPositionInfos = m_edits;
            SendModeMsg(MM_REQ_CHANGE_POSITION_INFO);
            m_edits.clear();
            PlaceOk();
            InvalidateAll();
            return 0;
        default: break;
        }
        break;
    default: break;
    }
    return UIGuildWnd::SendMsg(sender, msg, wparam, lparam, extra1, extra2);
}

// ---- Page 3: guild skills ----

std::vector<SkillInfo> UIGuildSkillWnd::ListedSkills() {
    // Copies the skills worth showing: valid ones that have a level or can be raised. Because the
    // result is a copy, it has to be built again when the session's list changes.
    std::vector<SkillInfo> out;
    for (const SkillInfo& s : g_session.m_guildSkillList)
        if (s.m_isValid && (s.m_level > 0 || s.m_upgradable)) out.push_back(s);
    return out;
}

void UIGuildSkillWnd::OnCreate(int w, int h) {
    CreateTabs();
    RequestPage(3);
    m_rows = GuildRowList{};
    m_rows.visible = (h - 62) / 32;
    m_rows.bar = MakeScrollBar(this, w - 15, 41, h - 70);
    // The ids carry the row: 180 to 186 raise a skill, 194 to 200 and 201 to 207 change the level
    // it is used at. SendMsg subtracts the first id of the group to get the row back.
    for (int i = 0; i < 7; ++i)
        m_upButtons[i] = MakeBitmapButton(this, kUIBasicFolder + "skill_up_a.bmp", kUIBasicFolder + "skill_up_b.bmp",
                                          kUIBasicFolder + "skill_up_c.bmp", 180 + i, 78, 45 + 34 * i, nullptr);
    for (int i = 0; i < 7; ++i) {
        const std::string left = kUIBasicFolder + "arw_left.bmp", right = kUIBasicFolder + "arw_right.bmp";
        m_downArrows[i] = MakeBitmapButton(this, left, left, left, 194 + i, 112, 58 + 34 * i, nullptr);
        m_upArrows[i] = MakeBitmapButton(this, right, right, right, 201 + i, 192, 58 + 34 * i, nullptr);
    }
    Button(this, kUIFolder + "btn_use", ID_OK, 46, h - 24);
    Button(this, kUIFolder + "btn_close", ID_SYS_CLOSE, 92, h - 24);
    // Fills the list, sets the bar and places the buttons, so it has to come after all of them are
    // made.
    SendMsg(this, UM_REFRESHITEM, 0, 0, 0, 0);
}

// Shows the raise button where it can have an effect: for the master, on a row with a skill that
// can be raised, while points are left. It has to run after each scroll or new list, since the
// buttons belong to rows and not to skills.
void UIGuildSkillWnd::UpdateButtons() {
    for (int i = 0; i < 7; ++i) {
        const int y = 34 + 34 * i;
        const size_t entry = static_cast<size_t>(m_rows.first + i);
        const bool shown = g_guildInfo.m_isMaster && i < m_rows.visible && entry < m_skills.size() &&
                           g_session.m_guildSkillPoint != 0 && m_skills[entry].m_upgradable;
        if (m_upButtons[i]) m_upButtons[i]->Move(shown ? 78 : kFarAway, shown ? y + 11 : y - 17);
        // The use-level arrows are never shown on this page.
        if (m_downArrows[i]) m_downArrows[i]->Move(kFarAway, y);
        if (m_upArrows[i]) m_upArrows[i]->Move(kFarAway, y);
    }
}

void UIGuildSkillWnd::OnDraw() {
    UIGuildWnd::OnDraw();
    char text[64];
    for (int r = 0; r < m_rows.visible; ++r) {
        const size_t entry = static_cast<size_t>(m_rows.first + r);
        if (entry >= m_skills.size()) break;
        const SkillInfo& s = m_skills[entry];
        const int y = 41 + 34 * r;
        const bool learned = s.m_level > 0;
        // The selection colour tells the kind of skill: column 10 for one not learned, 14 for a
        // learned one without cost and 6 for a learned one that costs points.
        if (static_cast<int>(entry) == m_rows.selected)
            Chip(104, y + 2, 164, 28, !learned ? 10 : s.m_spCost == 0 ? 14 : 6, 2);
        char path[512];
        g_session.MakeItemBmpPath(s.GetSkillIdName().c_str(), path);
        DrawBitmap(44, y + 4, GetBitmapRes(path), true);
        if (learned) {
            std::snprintf(text, sizeof text, g_serviceType == ServiceType::Brazil ? "Nv : %d" : "Lv : %d", s.m_level);
            TextOut(113, y + 17, text, 0, 0, 12, 0);
            // Skills of type 0 show message 286 in place of a cost.
            if (s.m_type == 0) {
                TextOut(212, y + 17, MsgStr(286), 0, 0, 12, 0);
            } else {
                std::snprintf(text, sizeof text, "Sp : %d", s.m_spCost);
                TextOut(212, y + 17, text, 0, 0, 12, 0);
            }
        }
        // A skill without a level is written in grey, the others in black.
        TextOut(112, y + 5, s.GetSkillName().c_str(), 0, 0, 12, learned ? 0 : 0x787878);
    }
    std::snprintf(text, sizeof text, "SkillPoint : %d", g_session.m_guildSkillPoint);
    TextOut(GetWidth() - 100, GetHeight() - 20, text, 0, 0, 12, 0);
}

// Gives the entry under a point or -1. Rows are 34 pixels high from y = 41: with first at 2, a
// click at y = 110 gives 2 + 69 / 34 = 4.
int UIGuildSkillWnd::SkillAt(int x, int y) const {
    if (x < 40 || y < 41 || y >= 41 + 34 * m_rows.visible) return -1;
    const int entry = m_rows.first + (y - 41) / 34;
    return entry < static_cast<int>(m_skills.size()) ? entry : -1;
}

// -1 is accepted and clears the selection.
void UIGuildSkillWnd::Select(int entry) {
    if (entry == m_rows.selected) return;
    m_rows.selected = entry;
    Invalidate();
}

// The pointer goes into m_skills and ends its life when UM_REFRESHITEM replaces the list, so it
// should not be kept.
const SkillInfo* UIGuildSkillWnd::Selected() const {
    if (m_rows.selected < 0 || m_rows.selected >= static_cast<int>(m_skills.size())) return nullptr;
    return &m_skills[static_cast<size_t>(m_rows.selected)];
}

void UIGuildSkillWnd::OnLBtnDown(int x, int y) {
    // Selecting goes first, because the base call may switch the page and so delete this window.
    Select(SkillAt(x, y));
    UIGuildWnd::OnLBtnDown(x, y);
}

void UIGuildSkillWnd::OnRBtnDown(int x, int y) { Select(SkillAt(x, y)); }

void UIGuildSkillWnd::OnRBtnUp(int, int) { SendMsg(this, UM_BUILDMENU, 0, 0, 0, 0); }

void UIGuildSkillWnd::OnWheel(int delta) { WheelRows(m_rows, delta); }

int UIGuildSkillWnd::SendMsg(UIWindow* sender, int msg, intptr_t wparam, intptr_t lparam, intptr_t extra1,
                             intptr_t extra2) {
    switch (msg) {
    case UM_REFRESHITEM:
        // The order counts: Update needs the new number of skills and may move first, and
        // UpdateButtons reads first afterwards.
        m_skills = ListedSkills();
        Invalidate();
        m_rows.Update(static_cast<int>(m_skills.size()));
        UpdateButtons();
        return 0;
    case UM_SCROLL:
    case UM_PAGEUP:
    case UM_PAGEDOWN: {
        const int changed = ListMessage(m_rows, static_cast<int>(m_skills.size()), msg, wparam);
        // The raise buttons stay at their rows while the skills move, so they must be checked
        // again for the skills now shown.
        UpdateButtons();
        return changed;
    }
    case UM_UPDATE: return SendMsg(this, UM_REFRESHITEM, 0, 0, 0, 0);
    case UM_COMMAND:
        if (wparam == ID_OK) {
            if (m_rows.selected < 0 || m_rows.selected >= static_cast<int>(m_skills.size())) return 0;
            const SkillInfo& s = m_skills[static_cast<size_t>(m_rows.selected)];
            // An unlearned skill can be selected but not used. The message gets a pointer into
            // m_skills and the level chosen for use.
            if (s.m_level > 0)
                SendModeMsg(MM_SKILLLIST_SELECT, reinterpret_cast<intptr_t>(&s),
                            g_session.GetGuildSkillUseLevel(s.m_skillId));
            return 0;
        }
        if (wparam >= 180 && wparam <= 186) {
            if (g_session.m_guildSkillPoint == 0) return 0;
            // The row in the id is added to first, so with first at 2 the id 181 means entry 3.
            const size_t entry = static_cast<size_t>(m_rows.first + (wparam - 180));
            if (entry < m_skills.size() && m_skills[entry].m_isValid)
                SendModeMsg(MM_REQ_SKILL_UP, m_skills[entry].m_skillId);
            return 0;
        }
        if (wparam >= 194 && wparam <= 207) {
            // The use level of the row's skill one down (194..200) or up (201..207),
            // from 1 to the skill's level.
            const bool up = wparam >= 201;
            const size_t entry = static_cast<size_t>(m_rows.first + (wparam - (up ? 201 : 194)));
            if (entry >= m_skills.size()) return 0;
            const SkillInfo& s = m_skills[entry];
            const int level = g_session.GetGuildSkillUseLevel(s.m_skillId) + (up ? 1 : -1);
            // At use level 1 a step down gives 0 and is put back to 1; at the skill's full level a
            // step up changes nothing. For a skill of level 0 the inner std::max keeps the bounds
            // in order.
            g_session.SetGuildSkillUseLevel(s.m_skillId, std::clamp(level, 1, std::max(s.m_level, 1)));
            Invalidate();
            return 0;
        }
        break;
    case UM_BUILDMENU: {
        m_menu.clear();
        CloseMenu();
        const SkillInfo* s = Selected();
        // An earlier menu is already closed here, so a right click on empty space just removes it.
        if (!s || !s->m_isValid) return 0;
        m_menu.emplace_back(MsgStr(322), kMenuSkillInfo);
        OpenMenu(this, WID_GUILDSKILLWND, m_menu);
        return 0;
    }
    case UM_MENUCOMMAND: {
        if (wparam < 0 || static_cast<size_t>(wparam) >= m_menu.size()) return 0;
        const SkillInfo* s = Selected();
        if (!s) return 0;
        const uint32_t command = m_menu[static_cast<size_t>(wparam)].m_value;
        if (command == kMenuSkillInfo) {
            if (UIWindow* describe = g_windowMgr.MakeWindow(WID_SKILLDESCRIBEWND))
                describe->SendMsg(this, UM_SHOWSKILLDESC, s->m_skillId, 0, 0, 0);
        } else if (command == kMenuSkillRename) {
            if (UIWindow* rename = g_windowMgr.MakeWindow(WID_SKILLNAMECHANGEWND))
                rename->SendMsg(this, UM_SETSKILLINFO, s->m_skillId, 0, 0, 0);
        }
        return 0;
    }
    default: break;
    }
    return UIGuildWnd::SendMsg(sender, msg, wparam, lparam, extra1, extra2);
}

// ---- Page 4: banished members ----

void UIGuildBanishedMemberWnd::OnCreate(int w, int h) {
    CreateTabs();
    RequestPage(4);
    // This page changes nothing, so it reads g_guildInfo.m_banishedList directly and keeps no
    // copy.
    m_rows = GuildRowList{};
    m_rows.selected = 0;
    m_rows.visible = kRows;
    m_rows.bar = MakeScrollBar(this, w - 15, 63, h - 87);
    for (int i = 0; i < kRows; ++i) {
        m_nameLabels[i] = NewLabel(this, 78, kFarAway, kFarAway);
        m_reasonLabels[i] = NewLabel(this, 288, kFarAway, kFarAway);
    }
    m_rows.Update(static_cast<int>(g_guildInfo.m_banishedList.size()));
}

void UIGuildBanishedMemberWnd::OnDraw() {
    UIGuildWnd::OnDraw();
    for (int i = 0; i < kRows; ++i)
        for (UIStaticText* label : {m_nameLabels[i], m_reasonLabels[i]})
            if (label) label->Move(kFarAway, kFarAway);
    Chip(4, 45, GetWidth() - 22, GetHeight() - 19 - 69, 14, 6);
    for (int j = 0; j < 12; ++j) {
        Chip(5, 46 + 19 * j, 82, 18, 2, 2);
        Chip(88, 46 + 19 * j, 292, 18, 2, 2);
    }
    TextOut(8, 49, MsgStr(407), 0, 0, 12, 0);
    TextOut(91, 49, MsgStr(462), 0, 0, 12, 0);
    int entry = 0;
    for (const GuildBanishedInfo& b : g_guildInfo.m_banishedList) {
        // The row on screen is the entry less first. Entries above the view give a negative row
        // and are counted but not drawn: with first at 4, entry 4 is row 0. The loop ends at the
        // first entry below the view.
        const int r = entry - m_rows.first;
        if (r >= m_rows.visible || r >= kRows) break;
        if (r >= 0) {
            const int m = 19 * r;
            if (entry == m_rows.selected) Chip(5, m + 65, GetWidth() - 24, 18, 6, 2);
            ShowLabel(m_nameLabels[r], b.m_name, 8, m + 68);
            ShowLabel(m_reasonLabels[r], b.m_reason, 91, m + 68);
        }
        ++entry;
    }
}

void UIGuildBanishedMemberWnd::OnLBtnDown(int x, int y) {
    UIGuildWnd::OnLBtnDown(x, y);
    // The rows run from y = 65 to 273, which gives the rows 0 to 10.
    if (x <= 3 || x > GetWidth() - 14 || y < 65 || y >= 19 * 12 + 46) return;
    m_rows.selected = m_rows.first + (y - 65) / 19;
    Invalidate();
}

void UIGuildBanishedMemberWnd::OnWheel(int delta) { WheelRows(m_rows, delta); }

int UIGuildBanishedMemberWnd::SendMsg(UIWindow* sender, int msg, intptr_t wparam, intptr_t lparam, intptr_t extra1,
                                      intptr_t extra2) {
    // Counted afresh for each message, because the list belongs to g_guildInfo and can change
    // between two of them.
    const int entries = static_cast<int>(g_guildInfo.m_banishedList.size());
    switch (msg) {
    case UM_SCROLL:
    case UM_PAGEUP:
    case UM_PAGEDOWN: return ListMessage(m_rows, entries, msg, wparam);
    case UM_UPDATE:
        InvalidateAll();
        m_rows.Update(entries);
        return 0;
    default: return UIGuildWnd::SendMsg(sender, msg, wparam, lparam, extra1, extra2);
    }
}

// ---- Page 5: the notice ----

void UIGuildNoticeWnd::OnCreate(int w, int h) {
    CreateTabs();
    // The notice has no request of its own here; the guild information is requested when it has
    // not arrived yet.
    if (g_guildInfo.m_masterName.empty()) SendModeMsg(MM_REQ_GUILD_INFO, 0);
    m_subjectEdited = m_textEdited = false;
    m_subject = NewEdit(this, w - 60, 60, kSubjectEdit, 50, 66);
    g_windowMgr.SetFocusEdit(m_subject);
    for (int i = 0; i < 9; ++i) m_lines[i] = NewEdit(this, w - 10, 120, kLineEdit, 5, 104 + 19 * i);
    m_subject->SetText(g_guildInfo.m_noticeSubject.c_str());
    // The stored notice goes into the first of the nine lines as one text, whatever its length.
    m_lines[0]->SetText(g_guildInfo.m_noticeText.c_str());
    m_sendButton = Button(this, kUIFolder + "btn_send", kSendCommand, kFarAway, kFarAway);
    (void)h;
    PlaceSend();
}

void UIGuildNoticeWnd::PlaceSend() {
    if (!m_sendButton) return;
    // The button appears once both the subject and the text were edited; a change to one of them
    // is not enough.
    if (g_guildInfo.m_isMaster && m_subjectEdited && m_textEdited)
        m_sendButton->Move(GetWidth() - 46, GetHeight() - 24);
    else
        m_sendButton->Move(kFarAway, kFarAway);
}

// Joins the lines that are not empty, with a space after each: "a", "" and "b" give "a b ",
// including the last space.
std::string UIGuildNoticeWnd::JoinedText() const {
    std::string text;
    for (UIEditCtrl* line : m_lines) {
        if (!line) continue;
        const std::string& t = line->GetText();
        if (!t.empty()) text += t + " ";
    }
    return text;
}

void UIGuildNoticeWnd::OnDraw() {
    UIGuildWnd::OnDraw();
    char subject[64];
    std::snprintf(subject, sizeof subject, "%s:", MsgStr(515));
    TextOut(5, 67, subject, 0, 0, 12, 0);
    TextOut(5, 86, MsgStr(516), 0, 0, 12, 0);
}

int UIGuildNoticeWnd::SendMsg(UIWindow* sender, int msg, intptr_t wparam, intptr_t lparam, intptr_t extra1,
                              intptr_t extra2) {
    if (msg == UM_COMMAND) {
        switch (wparam) {
        case kSubjectEdit:
            m_subjectEdited = true;
            PlaceSend();
            return 0;
        case kLineEdit:
            m_textEdited = true;
            PlaceSend();
            return 0;
        case kSendCommand: {
            // Both strings are kept in locals, because the message carries pointers to their
            // characters.
            const std::string text = JoinedText();
            const std::string subject = m_subject ? m_subject->GetText() : std::string();
            if (g_guildInfo.m_isMaster)
                SendModeMsg(MM_REQ_GUILD_NOTICE, g_guildInfo.m_guildId, reinterpret_cast<intptr_t>(subject.c_str()),
                            reinterpret_cast<intptr_t>(text.c_str()));
            // The button disappears after sending until both parts have been edited again.
            m_subjectEdited = m_textEdited = false;
            PlaceSend();
            InvalidateAll();
            return 0;
        }
        default: break;
        }
    }
    // New data does not reload the edits, so text being typed is kept. The button is placed again
    // in case the player's status changed.
    if (msg == UM_UPDATE) {
        PlaceSend();
        return 0;
    }
    return UIGuildWnd::SendMsg(sender, msg, wparam, lparam, extra1, extra2);
}

// ---- Page 6: the guild list ----

void UIGuildTotalInfoWnd::OnCreate(int w, int h) {
    CreateTabs();
    if (g_guildInfo.m_masterName.empty()) SendModeMsg(MM_REQ_GUILD_INFO, 0);
    // The request number here is 5, although the window is page 6. RequestPage, which sends the
    // page's own number, is therefore not used.
    SendModeMsg(MM_REQ_GUILD_INFO, 5);
    m_rows = GuildRowList{};
    m_rows.selected = 0;
    m_rows.visible = kRows;
    for (UIStaticText*& label : m_nameLabels) label = NewLabel(this, 78, kFarAway, kFarAway);
    m_rows.bar = MakeScrollBar(this, w - 15, 63, h - 87);
    m_rows.Update(static_cast<int>(g_guildInfo.m_infoList.size()));
}

void UIGuildTotalInfoWnd::OnDraw() {
    UIGuildWnd::OnDraw();
    for (UIStaticText* label : m_nameLabels)
        if (label) label->Move(kFarAway, kFarAway);
    Chip(4, 45, GetWidth() - 22, GetHeight() - 69, 14, 6);
    static constexpr int kColumns[4] = {151, 82, 70, 70};
    for (int j = 0; j < 12; ++j) {
        int x = 5;
        for (int width : kColumns) {
            Chip(x, 46 + 19 * j, width, 18, 2, 2);
            x += width + 1;
        }
    }
    int x = 5;
    for (int i = 0; i < 4; ++i) {
        TextOut(x + 3, 49, MsgStr(517 + i), 0, 0, 12, 0);
        x += kColumns[i] + 1;
    }
    int entry = 0;
    char text[64];
    // Walks the list from its start, as on the page of banished members, and draws the entries
    // whose row falls into the view.
    for (const GuildRankInfo& g : g_guildInfo.m_infoList) {
        const int r = entry - m_rows.first;
        if (r >= m_rows.visible || r >= kRows) break;
        if (r >= 0) {
            const int y = 19 * r + 68;
            if (entry == m_rows.selected) Chip(5, 19 * r + 65, GetWidth() - 24, 18, 6, 2);
            ShowLabel(m_nameLabels[r], g.m_guildName, 8, y);
            std::snprintf(text, sizeof text, "%d", g.m_level);
            TextOut(160, y, text, 0, 0, 12, 0);
            std::snprintf(text, sizeof text, "%d/%d", g.m_memberCount, g.m_maxMembers);
            TextOut(243, y, text, 0, 0, 12, 0);
            std::snprintf(text, sizeof text, "%d", g.m_ranking);
            TextOut(314, y, text, 0, 0, 12, 0);
        }
        ++entry;
    }
}

void UIGuildTotalInfoWnd::OnLBtnDown(int x, int y) {
    UIGuildWnd::OnLBtnDown(x, y);
    if (x <= 3 || x > GetWidth() - 14 || y < 65 || y >= 19 * 13 + 46) return;
    // The row may lie below the last guild; OnDraw then finds no entry to mark.
    m_rows.selected = m_rows.first + (y - 65) / 19;
    Invalidate();
}

void UIGuildTotalInfoWnd::OnWheel(int delta) { WheelRows(m_rows, delta); }

int UIGuildTotalInfoWnd::SendMsg(UIWindow* sender, int msg, intptr_t wparam, intptr_t lparam, intptr_t extra1,
                                 intptr_t extra2) {
    const int entries = static_cast<int>(g_guildInfo.m_infoList.size());
    switch (msg) {
    case UM_SCROLL:
    case UM_PAGEUP:
    case UM_PAGEDOWN: return ListMessage(m_rows, entries, msg, wparam);
    case UM_UPDATE:
        InvalidateAll();
        m_rows.Update(entries);
        return 0;
    default: return UIGuildWnd::SendMsg(sender, msg, wparam, lparam, extra1, extra2);
    }
}

// ---- The reason windows ----

int UIGuildLeaveReasonDescWnd::OwnId() const { return WID_GUILDLEAVEREASONDESCWND; }

void UIGuildLeaveReasonDescWnd::OnCreate(int w, int h) {
    m_reason = new UIEditCtrl();
    m_reason->Create(w - 32, 16);
    m_reason->SetMaxLength(39);
    m_reason->SetBackColor(232, 232, 232);
    m_reason->Move(15, 22);
    AddChild(m_reason);
    // The player can start typing at once, and with OK as the default button no click is needed to
    // finish.
    g_windowMgr.SetFocusEdit(m_reason);
    m_prompt = new UIStaticText();
    m_prompt->Create(w - 30, 15);
    m_prompt->Move(15, 6);
    m_prompt->SetText(MsgStr(523), 0);
    AddChild(m_prompt);
    Button(this, kUIFolder + "btn_ok", ID_OK, w - 101, h - 32);
    Button(this, kUIFolder + "btn_cancel", ID_CANCEL, w - 55, h - 32);
    m_defPushId = ID_OK;
}

void UIGuildLeaveReasonDescWnd::OnDraw() { DrawSysBox(0, 0, GetWidth(), GetHeight()); }

// Takes the reason out of the edit, sends it and closes the window. A missing edit gives an empty
// reason.
void UIGuildLeaveReasonDescWnd::Answer() {
    const std::string reason = m_reason ? m_reason->GetText() : std::string();
    SendModeMsg(MM_LEAVE_GUILD, reinterpret_cast<intptr_t>(reason.c_str()));
    g_windowMgr.DeleteWindow(OwnId());
}

int UIGuildLeaveReasonDescWnd::SendMsg(UIWindow* sender, int msg, intptr_t wparam, intptr_t lparam, intptr_t extra1,
                                       intptr_t extra2) {
    // The ban window redefines Answer and OwnId and leaves both buttons to this code.
    if (msg == UM_COMMAND && wparam == ID_OK) {
        Answer();
        return 0;
    }
    if (msg == UM_COMMAND && wparam == ID_CANCEL) {
        g_windowMgr.DeleteWindow(OwnId());
        return 0;
    }
    return UIFrameWnd::SendMsg(sender, msg, wparam, lparam, extra1, extra2);
}

int UIGuildBanReasonDescWnd::OwnId() const { return WID_GUILDBANREASONDESCWND; }

void UIGuildBanReasonDescWnd::OnCreate(int w, int h) {
    UIGuildLeaveReasonDescWnd::OnCreate(w, h);
    // The base has already set the question about leaving; this replaces it with the one about
    // expelling.
    if (m_prompt) m_prompt->SetText(MsgStr(524), 0);
}

void UIGuildBanReasonDescWnd::Answer() {
    const std::string reason = m_reason ? m_reason->GetText() : std::string();
    // Target and reason are copied before the window is deleted, because the request is sent
    // afterwards and m_target belongs to the window.
    const uint32_t target[3] = {m_target[0], m_target[1], m_target[2]};
    g_windowMgr.DeleteWindow(OwnId());
    SendModeMsg(MM_EXPEL_GUILD_MEMBER, reinterpret_cast<intptr_t>(target), reinterpret_cast<intptr_t>(reason.c_str()));
}

int UIGuildBanReasonDescWnd::SendMsg(UIWindow* sender, int msg, intptr_t wparam, intptr_t lparam, intptr_t extra1,
                                     intptr_t extra2) {
    if (msg == UM_SETINFO) {
        // Copies the three ids, as the sender's array is a local one that ends with its function.
        // This has to arrive before OK is pressed, since Answer sends these values.
        if (const auto* ids = reinterpret_cast<const uint32_t*>(wparam))
            for (int i = 0; i < 3; ++i) m_target[i] = ids[i];
        return 0;
    }
    return UIGuildLeaveReasonDescWnd::SendMsg(sender, msg, wparam, lparam, extra1, extra2);
}

// Makes the window for an id of this group and gives it to the caller, or null for any other id. A
// new page needs its case here as well as a right in PageAllowed.
UIWindow* NewGuildWindow(int id) {
    switch (id) {
    case WID_GUILDINFOMANAGEWND: return new UIGuildInfoManageWnd();
    case WID_GUILDMEMBERMANAGEWND: return new UIGuildMemberManageWnd();
    case WID_GUILDPOSITIONMANAGEWND: return new UIGuildPositionManageWnd();
    case WID_GUILDSKILLWND: return new UIGuildSkillWnd();
    case WID_GUILDBANISHEDMEMBERWND: return new UIGuildBanishedMemberWnd();
    case WID_GUILDNOTICEWND: return new UIGuildNoticeWnd();
    case WID_GUILDTOTALINFOWND: return new UIGuildTotalInfoWnd();
    case WID_GUILDLEAVEREASONDESCWND: return new UIGuildLeaveReasonDescWnd();
    case WID_GUILDBANREASONDESCWND: return new UIGuildBanReasonDescWnd();
    default: return nullptr;
    }
}
