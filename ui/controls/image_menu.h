// A menu drawn from bitmaps: one background showing every entry and one highlight
// bitmap per entry (base + "_%d.bmp"), drawn over the entry under the pointer. The
// image-menu window (122) holds it; a choice goes to the owner window as
// UM_MENUCOMMAND and closes window 122.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "ui/window.h"

// A pop-up menu entry: its text and the command it stands for.
struct MenuItemInfo {
    MenuItemInfo() = default;
    MenuItemInfo(std::string text, uint32_t value) : m_text(std::move(text)), m_value(value) {}
    std::string m_text;
    uint32_t m_value = 0;
};

inline constexpr int kNoOwnerWindow = 193;

struct ImgMenuInitInfo {
    int width = 0;
    int height = 0;
    int row = 0;
    int count = 0;
    std::string base;
};

class UIImgMenu : public UIWindow {
public:
    ~UIImgMenu() override;
    void Move(int x, int y) override;
    void OnDraw() override;
    void OnMouseMove(int x, int y) override;
    void OnMouseHover(int x, int y) override;
    void OnMouseShape(int x, int y) override;
    void OnLBtnUp(int x, int y) override;
    int SendMsg(UIWindow* sender, int msg, intptr_t wparam, intptr_t lparam, intptr_t extra1, intptr_t extra2) override;

    void Init(const ImgMenuInitInfo& info);
    // The entry under a point, -1 none.
    int HitTest(int x, int y);
    // Where the highlight of the hovered entry goes (marked entries 3 pixels along).
    void GetHighlightPos(int& x, int& y) const;

    int m_hover = -1;
    int m_count = 0;
    int m_entryWidth = 0;
    int m_entryHeight = 0;
    int m_row = 0;
    std::vector<uint8_t> m_marked;
    std::vector<uint8_t> m_disabled;
    std::string m_bgName;
    std::string m_baseName;
    int m_ownerId = kNoOwnerWindow;

private:
    void SetEntries(int row, int count, const std::string& base);
    bool IsDisabled(int entry) const;
};
