// The base of every window and control: a rectangle with its own off-screen picture,
// a tree of owned children, an id, a small state word, a shown flag and an opacity
// that eases toward a target. Top-level windows belong to the window manager
// (g_windowMgr), which makes them by window id, drives them each frame and puts their
// pictures on the screen. The text operations are defined in window_text.cpp.
//
// Takes: C3dDevice::CreateDCBitmap (the picture), CBitmapRes (pictures drawn in),
// the current mode (MM_ENDDRAG and its pointer shape).
#pragma once

#include <cstdint>
#include <list>
#include <string>
#include <vector>

#include "ui/window_msg.h"

class CDC;
class CBitmapRes;

// Control ids.
enum : int {
    ID_NONE = 124,
    ID_OK = 125,
    ID_CANCEL = 126,
    ID_YES = 128,
    ID_NO = 129,
    ID_SYS_CLOSE = 142,
    ID_SYS_MINI = 143,
};

// What the game mode hands a drop target.
struct DragInfo {
    int32_t kind = 0;        // 0 an item, otherwise a skill
    int32_t slot = 0;        // the dragged inventory index or skill id
    int32_t group = 0;       // item drags
    int32_t skillLevel = 0;  // skill drags
};

// The translucent box of a window (28 bytes): the manager fills it on the screen
// under the window's picture.
struct TransBoxInfo {
    int32_t x = 0, y = 0, width = 0, height = 0;
    int32_t reserved1 = 0;
    uint32_t color = 0;  // ARGB
    int32_t reserved2 = 0;
};

class UIWindow {
public:
    UIWindow();
    UIWindow(const UIWindow&) = delete;
    UIWindow& operator=(const UIWindow&) = delete;

    // ---- Virtual operations, in the order of the class's table ----
    virtual ~UIWindow();
    virtual void Invalidate();
    virtual void OnInvalidateAll();
    virtual void Resize(int w, int h);
    virtual bool IsFrameWnd();
    virtual bool IsPlayerDataWnd();
    virtual void Move(int x, int y);
    virtual bool CanGetFocus();
    virtual bool GetTransBoxInfo(TransBoxInfo* box);
    virtual bool IsPassThrough();
    virtual bool IsHitTestable();
    virtual void DragAndDrop(int x, int y, const DragInfo* info);
    virtual void StoreInfo();
    virtual void SaveOriginalPos();
    virtual void MoveDelta(int dx, int dy);
    virtual uint32_t GetColor();
    virtual void SetShow(int shown);
    virtual void OnCreate(int w, int h);
    virtual void OnDestroy();
    virtual void OnProcess();
    virtual void OnDraw();
    virtual void Reserved21();
    virtual void OnPostCreate(int w, int h);
    virtual void OnBeginEdit();
    virtual void OnFinishEdit();
    virtual void OnLBtnDown(int x, int y);
    virtual void OnLBtnDblClk(int x, int y);
    virtual void OnMouseMove(int x, int y);
    virtual void OnMouseHover(int x, int y);
    virtual void OnMouseShape(int x, int y);
    virtual void OnLBtnUp(int x, int y);
    virtual void OnRBtnDown(int x, int y);
    virtual void OnRBtnUp(int x, int y);
    virtual void OnRBtnDblClk(int x, int y);
    virtual void OnWheel(int delta);
    virtual void OnMoved();
    // wparam, lparam, extra1 and extra2 may carry pointers.
    virtual int SendMsg(UIWindow* sender, int msg, intptr_t wparam, intptr_t lparam, intptr_t extra1, intptr_t extra2);
    virtual bool GetTransBoxInfo2(TransBoxInfo* box);
    virtual void DrawBoxScreen();

    // ---- The tree ----
    void Create(int w, int h);
    void Destroy();
    void AddChild(UIWindow* child);
    void RemoveChild(UIWindow* child);
    void DeleteAllChildren();
    void InvalidateAll();
    void ResetStateAll();
    void DrawTree(bool parentRedrawn);
    // x, y in the coordinates of this window's parent.
    UIWindow* HitTest(int x, int y);
    UIWindow* GetNextFocusable(UIWindow* child);
    UIWindow* GetPrevFocusable(UIWindow* child);
    bool IsDescendantOf(const UIWindow* wnd) const;
    bool IsSelfOrDescendant(const UIWindow* wnd) const;
    UIWindow* GetRootWindow();
    void GetGlobalCoor(int& x, int& y) const;
    void SetState(int state);

    // ---- Drawing into the picture (window-local; nothing without a picture) ----
    void ClearDC(uint32_t colour);
    // rect: left, top, right, bottom.
    void ClearDCRect(uint32_t colour, const int rect[4]);
    void FillBox(int x, int y, int w, int h, uint32_t colour);
    void DrawBoxOutline(int x, int y, int w, int h, uint32_t colour);
    void DrawRoundBoxOutline(int x, int y, int w, int h, uint32_t colour);
    void FillRoundBox(int x, int y, int w, int h, uint32_t colour);
    void DrawTriangle(int x1, int y1, int x2, int y2, int x3, int y3, uint32_t colour);
    void DrawBitmap(int x, int y, CBitmapRes* bitmap, bool skipKey);
    void DrawTintedBitmap(int type, int x, int y, CBitmapRes* bitmap, bool skipKey, bool rebuild);

    // ---- Panels and item icons (frame_wnd.cpp) ----
    // A framed panel of 14-pixel pieces; w or h 0 means the window's width or height.
    void DrawSysBox(int x, int y, int w, int h);
    // The icon of an item id (its text), identified or not, keyed.
    void DrawItemBitmap(int x, int y, const char* itemId, bool identified);
    // Any item record with m_itemName and m_isIdentified (ITEM_INFO).
    template <typename Item>
    void DrawItemIcon(int x, int y, const Item& item, bool forceIdentified) {
        const std::string name(item.m_itemName);
        DrawItemBitmap(x, y, name.c_str(), item.m_isIdentified || forceIdentified);
    }
    // The empty item slot picture, opaque.
    void DrawItemWinMid(int x, int y);

    // ---- Text (window_text.cpp); len 0 means up to the terminator ----
    void TextOut(int x, int y, const char* text, int len, int fontType, int height, uint32_t colour);
    void TextOutRight(int x, int y, const char* text, int len, int fontType, int height, uint32_t colour);
    void TextOutWithShadow(int x, int y, const char* text, int len, uint32_t colour, uint32_t shadowColour,
                           int fontType, int height);
    void TextOutWithOutline(int x, int y, const char* text, int len, uint32_t colour, uint32_t outlineColour,
                            int fontType, int height, int weight);
    void TextOutBold(int x, int y, const char* text, uint32_t colour1, uint32_t colour2, int len, int fontType,
                     int height);
    void TextOutWithColorCode(int x, int y, const char* text, int len, uint32_t& colour, int fontType, int height);
    void TextOutWithColorCodeOutline(int x, int y, const char* text, int len, uint32_t& colour, uint32_t outlineColour,
                                     int fontType, int height, int weight);
    void TextOutVertical(int x, int y, const char* text, int len, int fontType, int height, uint32_t colour);
    void TextOutVerticalWithOutline(int x, int y, const char* text, int len, uint32_t colour, uint32_t outlineColour,
                                    int fontType, int height, int weight);
    void DrawPriceText(int amount, const char* text, int x, int y);

    int GetTextWidth(const char* text, int len, int fontType, int height, int weight);
    int GetTextHeight(const char* text, int len, int fontType, int height, int weight);
    int GetStackedTextHeight(const char* text, int len, int fontType, int height, int weight);
    int GetColorTextWidth(const char* text, int len, int fontType, int height, int weight);
    // The result stays valid until the next call of the same operation.
    const char* ShortenText(const char* text, int width, int fontType, int height, int weight);
    const char* CutTextByLength(const char* text, int n);

    static const char* FindColorCode(const char* p, const char* end);
    static const char* ParseColorCode(const char* p, uint32_t& colour);

    void WrapTextByWidth(const char* text, std::vector<std::string>& lines, int width);
    void WrapTextWithBreaks(const char* text, std::vector<std::string>& lines, std::vector<bool>& hardBreaks,
                            int width);

    // ---- Accessors ----
    int GetId() const { return m_id; }
    void SetId(int id) { m_id = id; }
    UIWindow* GetParent() const { return m_parent; }
    int GetX() const { return m_x; }
    int GetY() const { return m_y; }
    int GetWidth() const { return m_w; }
    int GetHeight() const { return m_h; }
    int GetState() const { return m_state; }
    int GetShow() const { return m_show; }
    bool IsDirty() const { return m_isDirty != 0; }
    CDC* GetDC() const { return m_dc; }
    const std::list<UIWindow*>& GetChildren() const { return m_children; }
    // Opacity: whoever sets a new target also restarts the fade.
    void SetTargetAlpha(uint32_t target);
    uint32_t GetAlpha() const { return m_alpha; }
    uint32_t GetTargetAlpha() const { return m_targetAlpha; }
    // The offsets that centre the UI area on the screen.
    static int GetUIOffsetX();
    static int GetUIOffsetY();

    UIWindow* m_parent = nullptr;
    std::list<UIWindow*> m_children;
    int32_t m_x = 0, m_y = 0;
    int32_t m_w = 0, m_h = 0;
    int32_t m_isDirty = 1;
    CDC* m_dc = nullptr;
    int32_t m_id = ID_NONE;
    int32_t m_state = 0;
    int32_t m_reserved = 0;  // derived classes may use it (balloon texts count frames)
    int32_t m_show = 1;
    uint32_t m_alpha = 255;
    uint32_t m_targetAlpha = 255;
    uint32_t m_alphaStartTime = 0;

private:
    void DeleteSurface();
};

// Positions of the 640 x 480 design layout on the current screen (truncated toward 0).
int ScaleToScreenX(int x);
int ScaleToScreenY(int y);
// The renderer's screen size (640 x 480 while there is no renderer).
int UIScreenWidth();
int UIScreenHeight();
