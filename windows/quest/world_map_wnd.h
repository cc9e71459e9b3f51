// The world map (window 140): the whole screen under a title strip, with a mark per map
// where party members stand (the player alone without a party), the region names on
// demand, and under the pointer the region's outline with a 130 x 130 preview of that
// map. The pictures go straight to the screen (DrawToScreen, called by the manager's
// render pass); the window's own picture carries only outlines and texts. A click on a
// region asks the move command "/mm <map>.gat" when "xofyldas.lub" exists.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "ui/frame_wnd.h"

class CTexture;

// A mark of the world map (the game mode has a mini-map MapMark of its own).
struct TlMapMark {
    std::string mapName;
    int32_t x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    int32_t extra = 0;
    std::vector<std::string> names;

    // Strictly inside: a point on the border is outside.
    bool Holds(int x, int y) const { return x1 < x && x < x2 && y1 < y && y < y2; }
};

// A box of the screen: x, y, width, height.
struct MapBox {
    int32_t x = 0, y = 0, w = 0, h = 0;
};

class UITlMapWnd : public UIFrameWnd {
public:
    enum : int { kMobButton = 133, kViewButton = 160, kPreviewSize = 130 };
    static constexpr uint32_t kMarkFills[12] = {0x66DC143C, 0x66FFA500, 0x66FFFF00, 0x66ADFF2F, 0x6600BFFF, 0x66483D8B,
                                                0x669400D3, 0x66FF1493, 0x66FFF5EE, 0x66F5FFFA, 0x66F0F8FF, 0x66778899};

    UITlMapWnd();
    ~UITlMapWnd() override;

    void OnCreate(int w, int h) override;
    void OnDraw() override;
    void OnLBtnDown(int x, int y) override;
    void OnMouseMove(int x, int y) override;
    int SendMsg(UIWindow* sender, int msg, intptr_t wparam, intptr_t lparam, intptr_t extra1, intptr_t extra2) override;

    void BuildPartyMarks();
    // The map's rectangle from the by-name table, scaled to the screen; false when the
    // table has no such map.
    static bool ResolveMarkRect(TlMapMark& mark);
    void HoverPartyMark(int x, int y);
    void HoverRegion(int x, int y);
    void DrawToScreen();
    // Outlines the hovered region and readies its preview on the window's picture.
    void DrawRegionPreview();
    // The dark box and the preview picture on the screen.
    void DrawPreviewBox();

    // The preview's top-left beside a region on a screen of that size.
    static void PreviewPlace(const TlMapMark& region, int screenW, int screenH, int& x, int& y);
    // The member-name box of a mark beside a preview (x1, y1, x2, y2).
    static MapBox MemberBoxPlace(const TlMapMark& mark, const int previewBox[4], int width, int height, int screenW,
                                 int screenH);
    // A map name without its four-character extension.
    static std::string StemOf(const std::string& mapName);

    CTexture* m_titleTexture = nullptr;
    CTexture* m_worldTexture = nullptr;
    CTexture* m_previewTexture = nullptr;
    CTexture* m_mobTexture = nullptr;
    bool m_isMobMap = false;
    std::vector<TlMapMark> m_marks;
    const TlMapMark* m_hoverMark = nullptr;
    std::unique_ptr<TlMapMark> m_hoverRegion;
    std::unique_ptr<MapBox> m_memberBox;
    // x1, y1, x2, y2.
    std::unique_ptr<std::array<int32_t, 4>> m_previewBox;
    bool m_showNames = false;

private:
    void AddMemberToMark(const std::string& map, const std::string& name);
    void DrawRegionNames();
    void DrawPartyMarks();
    void DrawMemberBox();
    void FillPartyMarks();
    std::string CurrentWorld() const;
};
