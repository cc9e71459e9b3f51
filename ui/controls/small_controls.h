// Small controls: the drag handle frame windows put on an edge or corner to be
// resized, a vertical strip of picture tabs, and the signs that float over actors in
// the world: a chat room's title and a merchant's shop title. The signs turn clicks
// into game-mode messages.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "ui/window.h"

class CBitmapRes;
class CDC;
class UIStaticText;

class UIResizer : public UIWindow {
public:
    enum : int {
        LEFT = 0,
        RIGHT = 1,
        TOP = 2,
        BOTTOM = 3,
        TOP_LEFT = 4,
        TOP_RIGHT = 5,
        BOTTOM_LEFT = 6,
        BOTTOM_RIGHT = 7,
    };

    void OnDraw() override;
    void OnLBtnDown(int x, int y) override;
    void OnMouseMove(int x, int y) override;
    void OnMouseHover(int x, int y) override;
    void OnMouseShape(int x, int y) override;
    void OnLBtnUp(int x, int y) override;

    void SetType(int type) { m_type = type; }
    // Takes the handle's size from the picture.
    void SetBitmap(const std::string& name);
    void SetColor(uint32_t lineColour, uint32_t backColour);
    bool IsDragging() const;

    std::string m_bitmapName;
    int32_t m_startX = 0, m_startY = 0;  // screen
    int32_t m_type = 0;
    int32_t m_startW = 0, m_startH = 0;  // the parent's, at the start of the drag
    uint32_t m_lineColor = 0xFFFF00FF;
    uint32_t m_bgColor = 0xFFFF00FF;
};

// The selected tab is the window state.
class UITab : public UIWindow {
public:
    void OnDraw() override;
    void OnLBtnDown(int x, int y) override;
    int SendMsg(UIWindow* sender, int msg, intptr_t wparam, intptr_t lparam, intptr_t extra1, intptr_t extra2) override;

    int32_t m_numTabs = 3;
    int32_t m_style = 0;
};

struct ChatRoomInfo {
    std::string title;
    std::string second;
    int32_t roomType = 0;  // 0 asks for a password; 3 shows no counts and is not joined from its sign
    int32_t curMembers = 0;
    int32_t maxMembers = 0;
    int32_t roomId = 0;
};

class UIChatRoomTitle : public UIWindow {
public:
    void OnCreate(int w, int h) override;
    void OnDraw() override;
    void OnMouseShape(int x, int y) override;
    void OnLBtnDblClk(int x, int y) override;
    int SendMsg(UIWindow* sender, int msg, intptr_t wparam, intptr_t lparam, intptr_t extra1, intptr_t extra2) override;

    const ChatRoomInfo& GetInfo() const { return m_info; }
    UIStaticText* GetCaption() const { return m_caption; }

    UIStaticText* m_caption = nullptr;
    ChatRoomInfo m_info;
    int16_t m_textKind = 0;
};

class UIMerchantShopTitle : public UIWindow {
public:
    explicit UIMerchantShopTitle(int buyingStore);

    void OnCreate(int w, int h) override;
    void OnDraw() override;
    void OnMouseShape(int x, int y) override;
    void OnLBtnDown(int x, int y) override;
    void OnLBtnDblClk(int x, int y) override;
    void OnRBtnDown(int x, int y) override;
    int SendMsg(UIWindow* sender, int msg, intptr_t wparam, intptr_t lparam, intptr_t extra1, intptr_t extra2) override;

    UIStaticText* GetCaption() const { return m_caption; }
    // Whether drawing it again would give other pixels than its picture holds.
    bool WouldDrawOther() const;

    UIStaticText* m_caption = nullptr;
    uint32_t m_aid = 0;
    int16_t m_textKind = 0;
    int32_t m_isBuyingStore;

private:
    // What the last drawing was made of.
    struct Drawn {
        const CDC* dc = nullptr;
        int w = 0, h = 0;
        bool highlighted = false;
        CBitmapRes* bitmap = nullptr;
        bool operator==(const Drawn&) const = default;
    };
    Drawn Inputs() const;
    void RequestShop();
    std::optional<Drawn> m_drawn;
};
