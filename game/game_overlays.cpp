// What the game mode draws over the scene: the mini-map and its marks, the NPC
// illustration, the rank and time-attack digits and the aimed skill's level.
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "app/file/res_mgr.h"
#include "app/globals.h"
#include "actor/map_objects.h"
#include "game/game_mode.h"
#include "platform/os/clock.h"
#include "render/mouse.h"
#include "render/render_record.h"
#include "render/renderer.h"
#include "render/tex_mgr.h"
#include "render/texture.h"
#include "resource/act_res.h"
#include "resource/attr_res.h"
#include "resource/spr_res.h"
#include "session/session.h"
#include "ui/window.h"
#include "ui/window_factory.h"
#include "ui/window_mgr.h"
#include "world/world.h"
#include "platform/text/cp949_literal.h"

using namespace tol::text::literals;

namespace {

constexpr int kMapSize = 128;
// Slightly above the 0.0998 used for the map picture, which puts the marks nearer to the viewer
// than the map.
constexpr float kMarkRhw = 0.0999f;
// The interface folder ("유저인터페이스\") in code page 949, as the archive names it.
constexpr const char* kArrowTexture = "\xC0\xAF\xC0\xFA\xC0\xCE\xC5\xCD\xC6\xE4\xC0\xCC\xBD\xBA\\map\\map_arrow.bmp";
constexpr const char* kBossTexture = "\xC0\xAF\xC0\xFA\xC0\xCE\xC5\xCD\xC6\xE4\xC0\xCC\xBD\xBA\\map\\bossmonster.bmp";

// The last illustration laid out (program-wide).
int g_lastIllustPlace = -1;
std::string g_lastIllustName;
// The time-attack animation runs once per program run.
int g_timeAttackFrame = 0;

int ScreenW() { return g_renderer ? g_renderer->m_width : 640; }
int ScreenH() { return g_renderer ? g_renderer->m_height : 480; }

CTexture* TextureOf(const std::string& name) {
    if (name.empty()) return nullptr;
    // The divisor is a global shared with other texture loads, so it is set to 1 just for this
    // lookup and then put back.
    const int kept = g_textureDivisor;
    g_textureDivisor = 1;
    CTexture* texture = g_texMgr.GetTexture(name.c_str(), 0);
    g_textureDivisor = kept;
    return texture;
}

// The map's extents inside the 128-pixel window: kept to scale at zoom 1.
void MapExtents(const C3dAttr& attr, float zoom, float* e, float* f) {
    *e = *f = static_cast<float>(kMapSize);
    if (zoom != 1.0f || attr.m_width <= 0 || attr.m_height <= 0) return;
    // The longer side fills the window and the other shrinks in proportion: a 200 by 400 cell map
    // gives e = 64 and f = 128.
    const float longer = static_cast<float>(std::max(attr.m_width, attr.m_height));
    *e = kMapSize * static_cast<float>(attr.m_width) / longer;
    *f = kMapSize * static_cast<float>(attr.m_height) / longer;
}

// The width of the first clip's image of a motion of action 0.
int SpriteWidth(const CSprRes* spr, const CActRes* act, int motion) {
    // A missing motion, an empty clip list, an index out of range or an empty image slot gives 0,
    // so callers need no check of their own. Clip type 1 selects the second image list, any other
    // type the first.
    const CMotion* m = act->GetMotion(0, motion);
    if (!m || m->sprClips.empty()) return 0;
    const CSprClip& clip = m->sprClips.front();
    const int type = clip.clipType == 1 ? 1 : 0;
    const auto& images = spr->m_sprites[type];
    if (clip.sprIndex < 0 || static_cast<size_t>(clip.sprIndex) >= images.size() ||
        !images[static_cast<size_t>(clip.sprIndex)])
        return 0;
    return images[static_cast<size_t>(clip.sprIndex)]->width;
}

}  // namespace

void CGameMode::DrawNamedSprite(float x, float y, const std::string& act, const std::string& spr, int action,
                                int motion, float zoom, uint32_t colour) {
    // A resource that is absent or of another kind casts to null, and then nothing is drawn.
    auto* a = dynamic_cast<CActRes*>(GetResMgr()->Get(act.c_str()));
    auto* s = dynamic_cast<CSprRes*>(GetResMgr()->Get(spr.c_str()));
    if (a && s) DrawSprite(x, y, a, s, action, motion, zoom, 0.0f, colour);
}

void CGameMode::DrawMiniMap() {
    if (!g_windowMgr.GetWindow(WID_MINIMAPZOOMWND) || !m_world || !m_world->m_attr) return;
    const C3dAttr& attr = *m_world->m_attr;
    if (attr.m_width <= 0 || attr.m_height <= 0) return;
    int cx = 0, cy = 0;
    if (CPlayer* player = Player()) WorldToCell(player->m_pos.x, player->m_pos.z, &cx, &cy);
    const float z = g_windowMgr.m_minimapZoom > 0.0f ? g_windowMgr.m_minimapZoom : 1.0f;
    const float width = static_cast<float>(attr.m_width), height = static_cast<float>(attr.m_height);
    // Cell rows count upwards while texture rows count downwards, hence the flip: cell y 50 on a
    // map 200 high becomes 150, or 0.75 of the texture.
    const float v = height - static_cast<float>(cy);
    // Half of the visible share of the map: zoom 2 gives 0.25 on each side of the player, so half
    // the map shows.
    const float ext = 1.0f / (2.0f * z);
    float rect[4] = {cx / width - ext, v / height - ext, cx / width + ext, v / height + ext};
    for (int axis = 0; axis < 2; ++axis) {
        float& lo = rect[axis];
        float& hi = rect[axis + 2];
        // Near a border the view slides instead of shrinking. At zoom 2 with the player at 0.1,
        // the range -0.15 to 0.35 becomes 0 to 0.5. The min and max limit the view to the whole
        // map for zooms below 1.
        if (lo < 0.0f) {
            lo = 0.0f;
            hi = std::min(2.0f * ext, 1.0f);
        }
        if (hi > 1.0f) {
            hi = 1.0f;
            lo = std::max(1.0f - 2.0f * ext, 0.0f);
        }
    }
    float e, f;
    MapExtents(attr, z, &e, &f);
    const int W = ScreenW();
    // The map is centred on the point (W - 80, 80). DrawMapMark uses the same centre and the same
    // MapExtents, so a change here has to be made there too.
    const int left = W - 80 - static_cast<int>(e / 2.0f), top = 80 - static_cast<int>(f / 2.0f);
    DrawTexture(left, top, left + static_cast<int>(e), top + static_cast<int>(f), 0.0f, 0.0998f,
                g_windowMgr.m_minimapColor, TextureOf(m_minimapName), rect[0], rect[1], rect[2], rect[3]);

    MiniMapMark mark;
    std::copy(std::begin(rect), std::end(rect), mark.visible);
    mark.cellX = cx;
    mark.cellY = cy;
    mark.halfSize = 5;
    mark.texture = kArrowTexture;
    mark.kind = 4;
    mark.colour = 0xffffffff;
    DrawMapMark(mark);
    if (m_showBossMark) {
        mark.cellX = m_bossMarkX;
        mark.cellY = m_bossMarkY;
        mark.halfSize = 6;
        mark.texture = kBossTexture;
        mark.kind = 5;
        // The colour has no effect for kind 5, because the default branch of DrawMapMark draws the
        // texture in plain white.
        mark.colour = 0;
        mark.clamp = true;
        DrawMapMark(mark);
    }
    // The overlays and marks receive the same visible range as the map picture; with another range
    // they would drift off the places they stand for.
    DrawMiniMapOverlays(rect);
    DrawMapMarks(rect);
}

// Projects a cell through the visible range onto the screen, then either drops the mark at the
// map's edge or holds it there, and draws it by kind. A negative cell means there is nothing to
// draw.
void CGameMode::DrawMapMark(const MiniMapMark& mark) {
    if (mark.cellX < 0 || mark.cellY < 0 || !m_world || !m_world->m_attr) return;
    const C3dAttr& attr = *m_world->m_attr;
    if (attr.m_width <= 0 || attr.m_height <= 0) return;
    const float l = mark.visible[0], t = mark.visible[1], r = mark.visible[2], b = mark.visible[3];
    if (r - l <= 0.0f || b - t <= 0.0f) return;
    const float z = g_windowMgr.m_minimapZoom > 0.0f ? g_windowMgr.m_minimapZoom : 1.0f;
    float e, f;
    MapExtents(attr, z, &e, &f);
    const float W = static_cast<float>(ScreenW());
    const float width = static_cast<float>(attr.m_width), height = static_cast<float>(attr.m_height);
    // The cell is placed in the 128-pixel window, shifted by the hidden part and stretched by the
    // zoom. With W = 1024, a square map 200 cells wide, a range of 0.25 to 0.75 and cell x 100,
    // this is 880 - 64 + 128 = 944, the centre W - 80. The (128 - e) / 2 term allows for the
    // margin of a narrow map.
    float x = (W - 80.0f) - 64.0f - l * 128.0f / (r - l) + ((128.0f - e) / 2.0f + e * mark.cellX / width) / (r - l);
    // The same projection with the row flipped, since cell y grows upwards and screen y downwards.
    float y = 16.0f - t * 128.0f / (b - t) + (f - mark.cellY * f / height + (128.0f - f) / 2.0f) / (b - t);
    const float s = static_cast<float>(mark.halfSize);
    const float minX = (W - 80.0f) - e / 2.0f, maxX = (W - 80.0f) + e / 2.0f;
    const float minY = 80.0f - f / 2.0f, maxY = 80.0f + f / 2.0f;
    std::string texture = mark.texture;
    // The whole square of the mark has to fit, not just its centre, so an unclamped mark vanishes
    // as soon as its edge would cross the border.
    if (x - s < minX || x + s > maxX || y - s < minY || y + s > maxY) {
        if (!mark.clamp) return;
        // The horizontal sides are tested first, so a mark beyond a corner gets the left or right
        // number. The number picks the arrow picture: 1 left, 2 right, 3 top, 4 bottom.
        int side = 0;
        if (x - s < minX)
            side = 1;
        else if (x + s > maxX)
            side = 2;
        else if (y - s < minY)
            side = 3;
        else
            side = 4;
        x = std::clamp(x, minX + s, maxX - s);
        y = std::clamp(y, minY + s, maxY - s);
        // A held mark is replaced by an arrow towards its side, except kind 5, which keeps its own
        // picture at the edge. The swap shows only for kinds that draw a texture.
        if (mark.kind != 5) {
            char name[96];
            std::snprintf(
                name, sizeof name,
                "\xC0\xAF\xC0\xFA\xC0\xCE\xC5\xCD\xC6\xE4\xC0\xCC\xBD\xBA\\basic_interface\\quest_arrow%d.bmp", side);
            texture = name;
        }
    }
    const int l0 = static_cast<int>(x - s), t0 = static_cast<int>(y - s);
    const int r0 = static_cast<int>(x + s), b0 = static_cast<int>(y + s);
    CTexture* tex = TextureOf(texture);
    switch (mark.kind) {
    case 1:
        // The larger pale triangle goes first and the coloured one over it, leaving a thin
        // outline. Kind 2 gets its one-pixel border the same way.
        DrawTriangleMark(x, y, s + 1.0f, 0xaaffffff);
        DrawTriangleMark(x, y, s, mark.colour);
        break;
    case 2:
        DrawTexture(l0 - 1, t0 - 1, r0 + 1, b0 + 1, 0.0f, kMarkRhw, 0x99ffffff, nullptr, 0, 0, 1, 1);
        DrawTexture(l0, t0, r0, b0, 0.0f, kMarkRhw, mark.colour, nullptr, 0, 0, 1, 1);
        break;
    case 3: {
        // Two crossing bars form a plus sign, each 8n long and 2n thick: a half size of 1 gives
        // bars of 8 by 2 pixels.
        const int n = mark.halfSize;
        const int cxI = static_cast<int>(x), cyI = static_cast<int>(y);
        DrawTexture(cxI - 4 * n, cyI - n, cxI + 4 * n, cyI + n, 0.0f, kMarkRhw, mark.colour, nullptr, 0, 0, 1, 1);
        DrawTexture(cxI - n, cyI - 4 * n, cxI + n, cyI + 4 * n, 0.0f, kMarkRhw, mark.colour, nullptr, 0, 0, 1, 1);
        break;
    }
    case 4: {
        const float facing = Player() ? PlayerFacing() : 0.0f;
        const float angle = 180.0f - facing;
        // A dark copy under the arrow serves as its shadow. It turns by the same angle and reaches
        // 4 pixels further right and 6 further down.
        DrawTexture(l0 - 2 + 2, t0 - 2 + 2, r0 + 2 + 2, b0 + 4 + 2, angle, kMarkRhw, 0x77333333, tex, 0, 0, 1, 1);
        DrawTexture(l0, t0, r0, b0, angle, kMarkRhw, mark.colour, tex, 0, 0, 1, 1);
        break;
    }
    default: DrawTexture(l0, t0, r0, b0, 0.0f, kMarkRhw, 0xffffffff, tex, 0, 0, 1, 1); break;
    }
}

void CGameMode::DrawTriangleMark(float x, float y, float r, uint32_t colour) {
    CRenderer* renderer = g_renderer;
    if (!renderer) return;
    RPQuadFace* rp = renderer->BorrowQuadRP();
    rp->UseOwnVerts();
    const float k = std::sqrt(3.0f) * r;
    // An equilateral triangle centred on (x, y), with r the distance from the centre to the base:
    // r = 2 puts the tip 4 above, the base 2 below and the base corners about 3.46 to each side.
    // The fourth corner repeats the second, which folds the quad into a single triangle.
    const float corners[4][2] = {{x, y - 2.0f * r}, {x - k, y + r}, {x + k, y + r}, {x - k, y + r}};
    const float depth = GetDepthFromRhw(kMarkRhw);
    for (int i = 0; i < 4; ++i) {
        tlvertex3d& v = rp->quadVerts[i];
        v.x = corners[i][0];
        v.y = corners[i][1];
        v.z = depth;
        v.rhw = kMarkRhw;
        v.diffuse = colour;
        // All corners share one texture coordinate, so the fill is uniform and the diffuse colour
        // sets the shade.
        v.u = v.v = 0.0f;
    }
    rp->tex = &g_defaultTexture;
    renderer->AddRP(rp, 0x201);
}

void CGameMode::DrawMiniMapOverlays(const float visible[4]) {
    MiniMapMark mark;
    std::copy(visible, visible + 4, mark.visible);
    for (const auto& [id, pos] : m_partyMarkMap) {
        mark.cellX = pos.x;
        mark.cellY = pos.y;
        mark.halfSize = 2;
        mark.kind = 2;
        mark.colour = pos.colour;
        DrawMapMark(mark);
    }
    for (const auto& [id, pos] : m_guildMarkMap) {
        // An id in both books is drawn once, as a party mark.
        if (m_partyMarkMap.count(id)) continue;
        mark.cellX = pos.x;
        mark.cellY = pos.y;
        mark.halfSize = 2;
        mark.kind = 1;
        mark.colour = pos.colour;
        DrawMapMark(mark);
    }
    // These settings serve both the quest icons and the store mark below. Kind 0 takes the plain
    // texture branch, and clamp keeps a target outside the view at the edge as an arrow.
    mark.halfSize = 4;
    mark.kind = 0;
    mark.colour = 0;
    mark.clamp = true;
    for (const auto& [npc, icon] : m_questIcons) {
        char name[96];
        std::snprintf(name, sizeof name,
                      "\xC0\xAF\xC0\xFA\xC0\xCE\xC5\xCD\xC6\xE4\xC0\xCC\xBD\xBA\\basic_interface\\quest_%d.bmp",
                      icon.iconNumber);
        mark.cellX = icon.x;
        mark.cellY = icon.y;
        mark.texture = name;
        DrawMapMark(mark);
    }
    // A negative coordinate means that no store is marked.
    if (g_searchStoreMarkX >= 0 && g_searchStoreMarkY >= 0) {
        mark.cellX = g_searchStoreMarkX;
        mark.cellY = g_searchStoreMarkY;
        mark.texture = "\xC0\xAF\xC0\xFA\xC0\xCE\xC5\xCD\xC6\xE4\xC0\xCC\xBD\xBA\\basic_interface\\search_store.bmp";
        DrawMapMark(mark);
    }
}

void CGameMode::DrawMapMarks(const float visible[4]) {
    const uint32_t now = tol::os::timeGetTime();
    // Only entries of kind 0 expire here, after 15 seconds. This kind belongs to the stored entry
    // and is not the drawing kind set below. Taking the iterator that erase returns keeps the loop
    // valid after a removal.
    for (auto it = m_mapMarks.begin(); it != m_mapMarks.end();)
        if (it->second.kind == 0 && now - it->second.setTime > 15000)
            it = m_mapMarks.erase(it);
        else
            ++it;
    MiniMapMark mark;
    std::copy(visible, visible + 4, mark.visible);
    mark.halfSize = 1;
    mark.kind = 3;
    for (const auto& [id, m] : m_mapMarks) {
        // Blinks each mark, on for the first half of every second counted from its own set time:
        // at 1200 ms the remainder 200 is drawn, at 1700 ms the remainder 700 is skipped.
        if ((now - m.setTime) % 1000 >= 500) continue;
        mark.cellX = m.x;
        mark.cellY = m.y;
        mark.colour = m.colour;
        DrawMapMark(mark);
    }
}

// Brings the illustration window in line with m_illustPlace and m_illustName. Place -1 closes the
// window, while an empty name leaves whatever is open as it is.
void CGameMode::UpdateIllustWnd() {
    if (m_illustPlace == -1) {
        if (g_windowMgr.GetWindow(WID_ILLUSTWND)) g_windowMgr.DeleteWindow(WID_ILLUSTWND);
        return;
    }
    if (m_illustName.empty()) return;
    UIWindow* w = g_windowMgr.GetWindow(WID_ILLUSTWND);
    if (w) {
        // Without this test an unchanged illustration would be sent to the window and laid out
        // again on each call.
        if (m_illustPlace == g_lastIllustPlace && m_illustName == g_lastIllustName) return;
        g_lastIllustPlace = m_illustPlace;
        g_lastIllustName = m_illustName;
    } else {
        // A newly made window is laid out even when place and name equal the last ones, since the
        // comparison above applies only to an existing window.
        w = g_windowMgr.MakeWindow(WID_ILLUSTWND);
        if (!w) return;
    }
    // This is a bare pointer into m_illustName, so the string must not change while the messages
    // below are being handled.
    const intptr_t name = reinterpret_cast<intptr_t>(m_illustName.c_str());
    w->SendMsg(nullptr, UM_SETINFO, -1, 0, 0, 0);
    const int W = ScreenW(), H = ScreenH();
    // The starting position is what an unlisted place gets. The listed places compute theirs after
    // sending the picture, so that they use the window's size as it is then.
    int x = 160 - w->GetWidth() / 2, y = 0;
    switch (m_illustPlace) {
    case 0:
    case 1:
    case 2:
        w->SendMsg(nullptr, UM_SETILLUST, name, 0, 0, 0);
        // Places 0, 1 and 2 centre the window on 200, W / 2 and W - 200, standing on the bottom
        // edge. For a width of 300 on a 1024 screen, x is 50, 362 or 674.
        x = m_illustPlace == 0   ? 200 - w->GetWidth() / 2
            : m_illustPlace == 1 ? W / 2 - w->GetWidth() / 2
                                 : W - 200 - w->GetWidth() / 2;
        y = H - w->GetHeight();
        break;
    case 3:
        w->SendMsg(nullptr, UM_SETINFO, -2, 0, 0, 0);
        w->SendMsg(nullptr, UM_SETILLUST, name, 0, 0, 0);
        w->SendMsg(nullptr, UM_SETINFO, 3, 0, 0, 0);
        x = W / 2 - w->GetWidth() / 2;
        y = H / 2 - w->GetHeight() / 2;
        break;
    case 4:
        w->SendMsg(nullptr, UM_SETILLUST, name, 0, 0, 0);
        w->SendMsg(nullptr, UM_SETINFO, 4, 0, 0, 0);
        x = W / 2 - w->GetWidth() / 2;
        y = H / 2 - w->GetHeight() / 2;
        break;
    default: break;
    }
    w->Move(x, y);
}

void CGameMode::DrawRankDigits() {
    if (g_rankLeft <= 0 || g_rankRight <= 0) return;
    const int W = ScreenW(), H = ScreenH();
    const std::string act = "이팩트\\RankFont.act"_cp949, spr = "이팩트\\RankFont.spr"_cp949;
    // Capped at four digits. They are drawn from the last to the first, 25 pixels apart, with the
    // first digit fixed at W - 55: for 120 the 0 stands at W - 5, the 2 at W - 30 and the 1 at W -
    // 55.
    int right = std::min(g_rankRight, 9999);
    const int n = static_cast<int>(std::to_string(right).size());
    for (int i = 0; i < n; ++i, right /= 10)
        DrawNamedSprite(static_cast<float>(W - 80 + n * 25 - i * 25), static_cast<float>(H - 30), act, spr, right % 10,
                        0, 1.0f, 0xffffffff);
    DrawNamedSprite(static_cast<float>(W - 80), static_cast<float>(H - 40), act, spr, 10, 0, 1.0f, 0xffffffff);
    int left = g_rankLeft;
    // This number grows to the left from W - 105, so its last digit stays beside the glyph at W -
    // 80.
    for (int i = 0; left > 0 || i == 0; ++i, left /= 10)
        DrawNamedSprite(static_cast<float>(W - 105 - i * 25), static_cast<float>(H - 50), act, spr, left % 10, 0, 1.0f,
                        0xffffffff);
}

void CGameMode::DrawTimeAttack() {
    // Shown only while the left count is exactly 1 and the right one above 1. The clock stays as
    // long as that holds, the animation just for the first 3 seconds.
    if (!(g_rankRight > 1 && g_rankLeft == 1)) return;
    DrawElapsedTime(g_rankStartTime);
    if (tol::os::timeGetTime() - g_rankStartTime < 3000) DrawTimeAttackSprite();
}

void CGameMode::DrawElapsedTime(uint32_t start) {
    const uint32_t elapsed = tol::os::timeGetTime() - start;
    // Splits the time into units and then glyph numbers, where 10 is the separator: 3,725,000 ms
    // is 1 h 2 min 5 s and yields 0 1 10 0 2 10 0 5. Two digits are enough for the days, as a
    // 32-bit millisecond count ends before day 50.
    uint32_t seconds = elapsed / 1000;
    uint32_t minutes = seconds / 60;
    seconds %= 60;
    uint32_t hours = minutes / 60;
    minutes %= 60;
    const uint32_t days = hours / 24;
    hours %= 24;
    std::vector<int> glyphs;
    const auto two = [&](uint32_t v) {
        glyphs.push_back(static_cast<int>(v / 10 % 10));
        glyphs.push_back(static_cast<int>(v % 10));
    };
    if (days > 0) {
        two(days);
        glyphs.push_back(10);
    }
    if (hours > 0) {
        two(hours);
        glyphs.push_back(10);
    }
    if (minutes >= 1) {
        two(minutes);
        glyphs.push_back(10);
    }
    two(seconds);
    const int W = ScreenW();
    const int n = static_cast<int>(glyphs.size());
    // Glyphs stand 40 pixels apart and the row is centred: five glyphs on a 1024 screen start at
    // 412.
    for (int i = 0; i < n; ++i)
        DrawNamedSprite(static_cast<float>(W / 2 - n * 40 / 2 + i * 40), 40.0f, "이팩트\\TimeFont.act"_cp949,
                        "이팩트\\TimeFont.spr"_cp949, glyphs[static_cast<size_t>(i)], 0, 1.0f, 0xffffffff);
}

void CGameMode::DrawTimeAttackSprite() {
    auto* act = dynamic_cast<CActRes*>(GetResMgr()->Get("이팩트\\TimeAttack.act"_cp949));
    auto* spr = dynamic_cast<CSprRes*>(GetResMgr()->Get("이팩트\\TimeAttack.spr"_cp949));
    if (!act || !spr) return;
    // Each motion lasts three calls, so the pace follows the drawing rate, not the clock. After
    // the last motion the early return leaves the counter where it is, and nothing more is drawn.
    const int frame = g_timeAttackFrame / 3;
    if (frame >= act->GetMotionCount(0)) return;
    // The width is taken from the current motion, so each image is centred by its own size.
    const int width = SpriteWidth(spr, act, frame);
    DrawSprite(static_cast<float>(ScreenW() / 2 - width / 2), 120.0f, act, spr, 0, frame, 1.0f, 0.0f, 0xffffffff);
    ++g_timeAttackFrame;
}

void CGameMode::DrawSkillLevelDigits() {
    if (m_pendingSkill == 0 || m_pendingSkillLevel == 0) return;
    const int level = std::clamp(m_pendingSkillLevel, 0, 9999);
    // The digits are rebuilt only when the level changes. They are stored last digit first, and
    // the empty test makes a level clamped to 0 yield a single 0.
    if (level != m_levelDigitsOf) {
        m_levelDigitsOf = level;
        m_levelDigits.clear();
        for (int v = level; v > 0 || m_levelDigits.empty(); v /= 10) m_levelDigits.push_back(v % 10);
    }
    const int n = static_cast<int>(m_levelDigits.size());
    // This is the place of the last digit; the others step 16 pixels to the left. For level 12 the
    // 2 stands 40 pixels right of the offset cursor and the 1 stands 24 right. Here the digit
    // selects the motion of action 0, whereas the rank and time fonts select the action by digit.
    const float x0 = static_cast<float>(g_mouse.m_x) + m_cursorOffsetX + 24.0f + static_cast<float>((n - 1) * 16);
    const float y = static_cast<float>(g_mouse.m_y) + m_cursorOffsetY;
    for (int i = 0; i < n; ++i)
        DrawNamedSprite(x0 - static_cast<float>(i * 16), y, "이팩트\\숫자.act"_cp949, "이팩트\\숫자.spr"_cp949, 0,
                        m_levelDigits[static_cast<size_t>(i)], 2.0f, 0xfaffffff);
}
