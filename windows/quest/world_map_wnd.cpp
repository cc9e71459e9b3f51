/*
 * Paints a full-screen map in two layers and finds the party mark and the region under the
 * pointer. OnDraw puts outlines and texts on the window's own picture, while DrawToScreen puts
 * textures and coloured fills straight on the screen. The layers meet in shared state: mouse moves
 * set m_hoverMark and m_hoverRegion, and OnDraw works out m_previewBox, m_previewTexture and
 * m_memberBox, which DrawToScreen then reads. A new box or text therefore needs its place worked
 * out in OnDraw before its fill can appear. UM_UPDATE drops all marks and boxes and builds the
 * marks again.
 */
#include "windows/quest/world_map_wnd.h"

#include <algorithm>
#include <array>
#include <string>

#include "app/file/file.h"
#include "app/lua_bridge.h"
#include "app/mode_mgr.h"
#include "app/mode_msg.h"
#include "render/renderer.h"
#include "render/tex_mgr.h"
#include "render/texture.h"
#include "session/session.h"
#include "ui/controls/button.h"
#include "ui/controls/control_links.h"
#include "ui/window_factory.h"
#include "ui/window_mgr.h"

namespace {

// Fills the window's own picture before each drawing, and wipes the preview's square.
constexpr uint32_t kKey = 0xFFFF00FF;
constexpr uint32_t kWhite = 0xFFFFFF;
constexpr uint32_t kBlack = 0x000000;
constexpr uint32_t kOwnColour = 0x8080F0;
constexpr uint32_t kRegionOutline = 0x8F8FBC;
constexpr uint32_t kFileNameOutline = 0x5C5C5C;
constexpr uint32_t kDisplayNameColour = 0x00D2FF;
constexpr int kTitleHeight = 17;
// "★" in code page 949.
constexpr const char kStar[] = "\xA1\xDA";
constexpr const char kMoveScript[] = "xofyldas.lub";

// Zero while there is no renderer.
int ScreenWidth() { return g_renderer ? g_renderer->m_width : 0; }
int ScreenHeight() { return g_renderer ? g_renderer->m_height : 0; }

CTexture* UITexture(const std::string& name) { return g_texMgr.GetTexture((kUIFolder + name).c_str(), 0); }

UIBitmapButton* WorldButton(UIWindow* parent, const char* name, int id, int x, int y, const char* tip) {
    const std::string stem = kUIBasicFolder + "world_" + name;
    // The "_on" picture serves for both of the button's other two states.
    return MakeBitmapButton(parent, stem + "_off.bmp", stem + "_on.bmp", stem + "_on.bmp", id, x, y, tip);
}

// Takes the rectangle as it stands, without scaling, so it suits the region tables, which are
// already in screen units; ResolveMarkRect is the one that scales.
TlMapMark MarkOf(const std::string& name, const MapPosRect& r) {
    TlMapMark m;
    m.mapName = name;
    m.x1 = r.left;
    m.y1 = r.top;
    m.x2 = r.right;
    m.y2 = r.bottom;
    m.extra = r.set;
    return m;
}

}  // namespace

UITlMapWnd::UITlMapWnd() = default;
UITlMapWnd::~UITlMapWnd() = default;

std::string UITlMapWnd::StemOf(const std::string& mapName) {
    // "field01.rsw" gives "field01"; a name of four characters or fewer comes back whole.
    return mapName.size() > 4 ? mapName.substr(0, mapName.size() - 4) : mapName;
}

std::string UITlMapWnd::CurrentWorld() const {
    const char* world = nullptr;
    // The mode answers by writing a pointer through the address it is given. It starts as null, so
    // no mode or no answer yields an empty name.
    if (CMode* mode = g_modeMgr.GetCurMode()) mode->SendMsg(MM_GETWORLDNAME, reinterpret_cast<intptr_t>(&world), 0, 0);
    return world ? world : "";
}

void UITlMapWnd::OnCreate(int w, int h) {
    m_titleTexture = UITexture("titlebarmap.bmp");
    m_worldTexture = UITexture("worldmap.bmp");
    m_mobTexture = UITexture("worldmap_mob.bmp");
    // Areas and regions are kept scaled to the screen once it is known.
    g_session.ResetMapPosEntries();
    WorldButton(this, "view", kViewButton, w - 30, 0, "Alt");
    WorldButton(this, "close", ID_SYS_CLOSE, w - 15, 0, "ctrl+`");
    WorldButton(this, "mob", kMobButton, w - 48, h - 50, "Tab");
    BuildPartyMarks();
}

bool UITlMapWnd::ResolveMarkRect(TlMapMark& mark) {
    const auto& byName = g_session.m_mapPosTable.byName;
    const auto it = byName.find(mark.mapName);
    if (it == byName.end()) return false;
    // Scales a copy: the table's entry stays unscaled, so looking up the same map again doesn't
    // scale it twice.
    int32_t r[4] = {it->second.left, it->second.top, it->second.right, it->second.bottom};
    CSession::ScaleRectToScreen(r);
    mark.x1 = r[0];
    mark.y1 = r[1];
    mark.x2 = r[2];
    mark.y2 = r[3];
    mark.extra = it->second.set;
    return true;
}

// Members on the same map share one mark and are listed in its names. A member whose map is not in
// the table gets no mark.
void UITlMapWnd::AddMemberToMark(const std::string& map, const std::string& name) {
    for (TlMapMark& m : m_marks) {
        if (m.mapName != map) continue;
        m.names.push_back(name);
        return;
    }
    TlMapMark mark;
    mark.mapName = map;
    mark.names.push_back(name);
    if (ResolveMarkRect(mark)) m_marks.push_back(std::move(mark));
}

void UITlMapWnd::BuildPartyMarks() {
    // m_hoverMark points into m_marks, and adding a mark can move the elements, so it is dropped
    // first. The marks themselves are not cleared here; UM_UPDATE does that before calling.
    m_hoverMark = nullptr;
    const int count = g_session.GetPartyMemberCount();
    if (count == 0) {
        TlMapMark mark;
        mark.mapName = CurrentWorld();
        mark.names.push_back(g_session.GetPlayerName());
        if (ResolveMarkRect(mark)) m_marks.push_back(std::move(mark));
        return;
    }
    for (int i = 0; i < count; ++i) {
        const PartyMemberInfo member = g_session.GetPartyMemberByPos(i);
        // A member counts only with a nonzero m_first and an m_state of 0.
        if (member.m_first == 0 || member.m_state != 0) continue;
        AddMemberToMark(member.m_mapName, member.m_name);
    }
}

// Where marks overlap, the first one in m_marks wins.
void UITlMapWnd::HoverPartyMark(int x, int y) {
    m_hoverMark = nullptr;
    for (const TlMapMark& m : m_marks) {
        if (!m.Holds(x, y)) continue;
        m_hoverMark = &m;
        break;
    }
    Invalidate();
}

void UITlMapWnd::HoverRegion(int x, int y) {
    m_hoverRegion.reset();
    const MapPosTable& table = g_session.m_mapPosTable;
    for (const auto& [index, box] : table.groupBoxes) {
        // Searches in two steps: the group's box first, then the regions of that group. The first
        // box that holds the pointer settles the search, even when none of its regions does.
        if (!MarkOf("", box).Holds(x, y)) continue;
        if (index < 0 || static_cast<size_t>(index) >= table.groups.size()) return;
        for (const auto& [name, rect] : table.groups[static_cast<size_t>(index)]) {
            TlMapMark region = MarkOf(name, rect);
            if (!region.Holds(x, y)) continue;
            // An owned copy, so the hovered region doesn't depend on the session's table staying
            // as it is.
            m_hoverRegion = std::make_unique<TlMapMark>(std::move(region));
            Invalidate();
            return;
        }
        return;
    }
}

void UITlMapWnd::OnMouseMove(int x, int y) {
    if (g_windowMgr.GetCapture() == this) return;
    // Runs first and always asks for a redraw; HoverRegion does so only on a hit, so this is also
    // what clears the outline once the pointer leaves a region.
    HoverPartyMark(x, y);
    HoverRegion(x, y);
}

void UITlMapWnd::OnLBtnDown(int, int) {
    if (!m_hoverRegion || !CFile::IsExist(kMoveScript)) return;
    // For a region named "field01.rsw" this is "/mm field01.gat".
    const std::string command = "/mm " + StemOf(m_hoverRegion->mapName) + ".gat";
    int code = 0;
    std::array<std::string, 3> words;
    const int at = g_session.ParseChatInput(command.c_str(), code, words);
    // The parser's result is used as an offset into the command, and the text from there on
    // becomes the window manager's chat text; -1 leaves that text alone.
    if (at != -1 && at >= 0 && static_cast<size_t>(at) <= command.size())
        g_windowMgr.m_chatText = command.substr(static_cast<size_t>(at));
    if (CMode* mode = g_modeMgr.GetCurMode())
        mode->SendMsg(MM_CHATCOMMAND, code, reinterpret_cast<intptr_t>(&words), 0);
    // The Lua global picks a shortcut slot that also receives the command; a negative or too large
    // number, or no Lua bridge, stores nothing.
    const int line = g_luaBridge ? g_luaBridge->GetGlobalNumber("SaveToMacroLine") : -1;
    if (line >= 0 && static_cast<size_t>(line) < g_session.m_emotionShortcuts.size())
        g_session.m_emotionShortcuts[static_cast<size_t>(line)] = command;
}

int UITlMapWnd::SendMsg(UIWindow* sender, int msg, intptr_t wparam, intptr_t lparam, intptr_t extra1, intptr_t extra2) {
    if (msg == UM_COMMAND) {
        switch (wparam) {
        case kMobButton:
            // Each of the two buttons switches the other's view off, so the mob map and the region
            // names are not on together.
            m_showNames = false;
            m_isMobMap = !m_isMobMap;
            Invalidate();
            return 0;
        case ID_SYS_CLOSE: g_windowMgr.DeleteWindow(WID_TLMAPWND); return 0;
        case kViewButton:
            m_isMobMap = false;
            m_showNames = !m_showNames;
            Invalidate();
            return 0;
        default: break;
        }
    }
    if (msg == UM_UPDATE) {
        m_marks.clear();
        // Would otherwise point into the marks just cleared.
        m_hoverMark = nullptr;
        m_hoverRegion.reset();
        m_memberBox.reset();
        m_previewBox.reset();
        m_showNames = false;
        BuildPartyMarks();
        Invalidate();
        return 0;
    }
    return UIFrameWnd::SendMsg(sender, msg, wparam, lparam, extra1, extra2);
}

// ---- The window's picture ----

void UITlMapWnd::OnDraw() {
    ClearDC(kKey);
    if (m_showNames) {
        DrawRegionNames();
    } else if (!m_isMobMap) {
        DrawPartyMarks();
    }
    // Comes last because it wipes the preview's square, removing names and outlines already drawn
    // there.
    if (m_hoverRegion) DrawRegionPreview();
}

void UITlMapWnd::DrawRegionNames() {
    for (const auto& group : g_session.m_mapPosTable.groups) {
        int k = 0;
        for (const auto& [name, rect] : group) {
            DrawRoundBoxOutline(rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top, kRegionOutline);
            const std::string stem = StemOf(name);
            const int tw = GetTextWidth(stem.c_str(), 0, 0, 10, 0);
            // Names alternate between the top and bottom edge within a group, which keeps
            // neighbours from running into each other: for a region from y 100 to 160 the name
            // goes to 102 or 148.
            const int y = k % 2 == 0 ? rect.top + 2 : rect.bottom - 12;
            TextOut((rect.left + rect.right - tw) / 2, y, stem.c_str(), 0, 0, 10, kWhite);
            ++k;
        }
    }
}

void UITlMapWnd::DrawPartyMarks() {
    const std::string world = CurrentWorld();
    for (const TlMapMark& m : m_marks) {
        DrawRoundBoxOutline(m.x1, m.y1, m.x2 - m.x1, m.y2 - m.y1, kWhite);
        const std::string stem = StemOf(m.mapName);
        const int tw = GetTextWidth(stem.c_str(), 0, 0, 12, 0);
        TextOutWithOutline((m.x1 + m.x2 - tw) / 2, m.y1 + 2, stem.c_str(), 0, kWhite, kBlack, 0, 12, 0);
        // Only the mark of the map the player is on gets the star, 14 pixels below its name.
        if (m.mapName != world) continue;
        const int sw = GetTextWidth(kStar, 0, 0, 12, 0);
        TextOutWithOutline((m.x1 + m.x2 - sw) / 2, m.y1 + 16, kStar, 0, kOwnColour, kWhite, 0, 12, 0);
    }
    DrawMemberBox();
}

MapBox UITlMapWnd::MemberBoxPlace(const TlMapMark& mark, const int previewBox[4], int width, int height, int screenW,
                                  int screenH) {
    MapBox box{0, 0, width, height};
    // A preview ending left of the mark's right edge lies on the left side, so the names go
    // further left; otherwise they go to its right, 17 pixels lower. With a preview from x 300 to
    // 430 and a width of 80, the box starts at 440.
    if (previewBox[2] < mark.x2) {
        box.x = previewBox[0] - 10 - width;
        box.y = previewBox[1];
    } else {
        box.x = previewBox[2] + 10;
        box.y = previewBox[1] + 17;
    }
    // No room on the right: the box moves to the left of the mark. On a screen 500 wide, 440 + 80
    // is too far, so a mark starting at 250 puts it at 160.
    if (box.x + width > screenW) box.x = mark.x1 - width - 10;
    if (box.y + height > screenH) box.y = screenH - height + 10;
    return box;
}

void UITlMapWnd::DrawMemberBox() {
    // The names are placed beside the preview, so nothing is drawn until DrawRegionPreview has
    // left a preview box.
    if (!m_hoverMark || !m_previewBox) return;
    const int lineHeight = GetTextHeight("A", 0, 0, 12, 0) + 3;
    int widest = 0;
    for (const std::string& name : m_hoverMark->names)
        widest = std::max(widest, GetTextWidth(name.c_str(), 0, 0, 12, 0));
    const int width = widest + 10;
    const int height = static_cast<int>(m_hoverMark->names.size()) * lineHeight + 7;
    const int preview[4] = {(*m_previewBox)[0], (*m_previewBox)[1], (*m_previewBox)[2], (*m_previewBox)[3]};
    const MapBox box = MemberBoxPlace(*m_hoverMark, preview, width, height, ScreenWidth(), ScreenHeight());
    const std::string self = g_session.GetPlayerName();
    int y = box.y + 5;
    for (const std::string& name : m_hoverMark->names) {
        TextOut(box.x + 5, y, name.c_str(), 0, 0, 12, name == self ? kOwnColour : kWhite);
        y += lineHeight;
    }
    DrawRoundBoxOutline(box.x, box.y, box.w, box.h, kWhite);
    // Kept for DrawToScreen, which lays the box's dark fill.
    m_memberBox = std::make_unique<MapBox>(box);
}

void UITlMapWnd::PreviewPlace(const TlMapMark& region, int screenW, int screenH, int& x, int& y) {
    // 140 is the preview's 130 pixels plus a gap of 10. On an 800 x 600 screen, a region from x
    // 640 to 700 with its top at 500 puts the preview at x 500, left of the region, and at y 470,
    // flush with the bottom.
    x = region.x2 + 140 > screenW ? region.x1 - 140 : region.x2 + 10;
    y = region.y1 + 140 > screenH ? screenH - kPreviewSize : region.y1 + 10;
}

void UITlMapWnd::DrawRegionPreview() {
    const TlMapMark& r = *m_hoverRegion;
    DrawRoundBoxOutline(r.x1, r.y1, r.x2 - r.x1, r.y2 - r.y1, kWhite);
    int x = 0, y = 0;
    PreviewPlace(r, ScreenWidth(), ScreenHeight(), x, y);
    // Stored for DrawToScreen and for placing the member names.
    m_previewBox =
        std::make_unique<std::array<int32_t, 4>>(std::array<int32_t, 4>{x, y, x + kPreviewSize, y + kPreviewSize});
    const int clear[4] = {x, y, x + kPreviewSize, y + kPreviewSize};
    ClearDCRect(kKey, clear);
    const std::string stem = StemOf(r.mapName);
    TextOutWithOutline(x + 3, y + 115, stem.c_str(), 0, kWhite, kFileNameOutline, 0, 12, 1);
    m_previewTexture = g_texMgr.GetTexture((kUIFolder + "map\\" + stem + ".bmp").c_str(), 0);
    TextOutWithOutline(x + 3, y + 3, g_session.GetMapDisplayName(r.mapName.c_str()), 0, kDisplayNameColour, kBlack, 0,
                       12, 1);
}

// ---- Straight to the screen ----

void UITlMapWnd::FillPartyMarks() {
    size_t i = 0;
    for (const TlMapMark& m : m_marks) {
        // Colours follow the order of m_marks and start over after twelve, so the 13th mark looks
        // like the first.
        DrawFilledRect(m.x1, m.y1, m.x2 - m.x1, m.y2 - m.y1, kMarkFills[i]);
        i = (i + 1) % std::size(kMarkFills);
    }
}

void UITlMapWnd::DrawPreviewBox() {
    // The caller must make sure that m_previewBox is set; it is not tested here.
    const int x = (*m_previewBox)[0], y = (*m_previewBox)[1];
    DrawFilledRect(x, y, kPreviewSize, kPreviewSize, 0x88000000);
    // A map without a preview picture shows just the dark box.
    if (m_previewTexture) m_previewTexture->DrawSurfaceStretch(x, y, kPreviewSize, kPreviewSize);
}

// Later fills cover earlier ones, so the order is title and map, party marks, preview, hovered
// region, member names.
void UITlMapWnd::DrawToScreen() {
    const int w = GetWidth(), h = GetHeight();
    if (m_titleTexture) m_titleTexture->DrawSurfaceStretch(0, 0, w, kTitleHeight);
    if (CTexture* map = m_isMobMap ? m_mobTexture : m_worldTexture)
        map->DrawSurfaceStretch(0, kTitleHeight, w, h - kTitleHeight);
    // The same condition under which OnDraw draws the marks' outlines, so fills and outlines come
    // and go together.
    if (!m_isMobMap && !m_showNames) FillPartyMarks();
    // A region can be hovered before OnDraw has placed its preview, so both are tested.
    if (m_hoverRegion && m_previewBox) {
        DrawPreviewBox();
        const TlMapMark& r = *m_hoverRegion;
        if (!m_isMobMap) DrawFilledRect(r.x1, r.y1, r.x2 - r.x1, r.y2 - r.y1, 0x66000000);
    }
    if (m_memberBox) DrawFilledRect(m_memberBox->x, m_memberBox->y, m_memberBox->w, m_memberBox->h, 0x66000000);
}
