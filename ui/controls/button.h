// The push buttons, the check box and the radio button. They are children of frame
// windows and report a click by sending their parent UM_COMMAND with their control
// id. Buttons pass through normal (0), hover (1) and pressed (2): a press takes the
// mouse capture, and only a release inside while holding it is a click.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "ui/controls/control_links.h"
#include "ui/window.h"

struct SprImage;

// Copies one sprite image onto a window's picture at (left, top), clipped to the
// window: a palette image through the renderer's sprite atlases with that palette, a
// 32-bit image from its own texture (type: SprImageType). Nothing without a renderer
// or a picture. Each pixel goes out repeatX x repeatY times (2 brings an image loaded at
// half size back to its own size).
void DrawSpriteImage(UIWindow& target, int left, int top, const SprImage& image, int type, const uint32_t* palette,
                     bool mirror, int repeatX = 1, int repeatY = 1);

// A box of window pixels: right and bottom are the first pixels outside.
struct SpriteClipBox {
    int left = 0, top = 0, right = 0, bottom = 0;
};

// What a sprite draw adds to the plain copy above.
struct SpriteDrawOptions {
    // The drawn size over the image's size (2 brings back an image loaded at half
    // size, 0.5 shrinks one); each drawn pixel is the image pixel nearest to it.
    float scaleX = 1.0f;
    float scaleY = 1.0f;
    // In window pixels: the draw is cut to this box besides the window.
    std::optional<SpriteClipBox> clip;
    // 0xAARRGGBB, multiplies every pixel; an alpha below 255 lets the window show through.
    uint32_t tint = 0xFFFFFFFF;
};

// The image at (left, top) with the options' size, box and colour; its texture as above.
void DrawSpriteImage(UIWindow& target, int left, int top, const SprImage& image, int type, const uint32_t* palette,
                     bool mirror, const SpriteDrawOptions& options);

// The command a button sends its basic-information parent on every pointer move.
inline constexpr int kButtonHoverReport = 212;

class UIButton : public UIWindow {
public:
    UIButton() = default;

    void SetShow(int shown) override;
    void OnDraw() override;
    void OnLBtnDown(int x, int y) override;
    void OnLBtnDblClk(int x, int y) override;
    void OnMouseMove(int x, int y) override;
    void OnMouseHover(int x, int y) override;
    void OnMouseShape(int x, int y) override;
    void OnLBtnUp(int x, int y) override;

    // A null text leaves the tooltip unchanged.
    void SetToolTip(const char* text);
    void SetDisabled(int disabled) { m_isDisabled = disabled; }
    void SetDisabledAndRedraw(int disabled);
    bool IsDisabled() const { return m_isDisabled != 0; }
    const std::string& GetToolTip() const { return m_toolTip; }

    std::string m_text;
    std::string m_toolTip;
    int32_t m_isDisabled = 0;
    int32_t m_cmdData = 0;

protected:
    bool IsInside(int x, int y) const { return x >= 0 && x < m_w && y >= 0 && y < m_h; }
};

// A clickable area over a picture its parent draws.
class UINoneVisibleButton : public UIButton {
public:
    void OnDraw() override;
};

class UIColorButton : public UIButton {
public:
    UIColorButton();
    void OnDraw() override;

    int32_t m_activeR, m_activeG, m_activeB;
    int32_t m_normalR, m_normalG, m_normalB;
};

class UIBitmapButton : public UIButton {
public:
    enum : int { BMP_NORMAL = 0, BMP_HOVER = 1, BMP_PRESSED = 2, BMP_DISABLED = 3 };

    void OnDraw() override;

    // A name that does not load changes nothing; the size fields grow to the largest
    // picture given so far.
    void SetBitmapName(const std::string& name, int index);
    const std::string& GetBitmapName(int index) const;

    int32_t m_bitmapWidth = 0;
    int32_t m_bitmapHeight = 0;
    std::string m_normalBitmapName;
    std::string m_mouseonBitmapName;
    std::string m_pressedBitmapName;
    std::string m_disabledBitmapName;
};

class UISpriteButton : public UIButton {
public:
    void OnDraw() override;
    void OnLBtnDown(int x, int y) override;
    void OnLBtnDblClk(int x, int y) override;
    void OnMouseMove(int x, int y) override;

    // base ends with the dot: base + "spr" and base + "act".
    void SetSpriteName(const std::string& base);
    void SetActName(const std::string& name);
    // The image the first clip of that motion shows; 0 without one.
    int GetSpriteWidth(int action, int frame);
    int GetSpriteHeight(int action, int frame);
    int GetActionCount();

    int32_t m_curAction = 0;
    int32_t m_curMotion = 0;
    int32_t m_isAnimate = 0;
    std::string m_sprName;
    std::string m_actName;

private:
    // The size of the first clip's image of a motion.
    bool FirstImageSize(int action, int frame, int& width, int& height);
    // Passes an event on to the top-level window at (x + button x, y + button y).
    UIWindow* TopLevel();
};

class UICheckBox : public UIWindow {
public:
    UICheckBox() { m_id = ID_CHECKBOX; }

    void OnDraw() override;
    void OnLBtnDown(int x, int y) override;
    void OnMouseShape(int x, int y) override;

    // Takes the size fields from the checked picture.
    void SetBitmap(const std::string& checkedName, const std::string& uncheckedName);
    void SetBitmapAndText(const std::string& checkedName, const std::string& uncheckedName, const std::string& caption);
    // Reports the new state to the parent; nothing while disabled.
    void SetCheck(int state);
    void SetHide(int hidden);

    int32_t m_isDisabled = 0;
    std::string m_checkedBitmapName;
    std::string m_uncheckedBitmapName;
    std::string m_text;
    int32_t m_isHidden = 0;
};

// The owner answers a press with UM_SETSTATE to each of its radio buttons.
class UIRadioBtn : public UIWindow {
public:
    UIRadioBtn() { m_id = ID_RADIOBTN; }

    void OnDraw() override;
    void OnLBtnDown(int x, int y) override;
    int SendMsg(UIWindow* sender, int msg, intptr_t wparam, intptr_t lparam, intptr_t extra1, intptr_t extra2) override;

    void SetText(const std::string& caption);

    std::string m_text;
    int32_t m_isEnabled = 1;
    int32_t m_isAlternate = 0;
};
