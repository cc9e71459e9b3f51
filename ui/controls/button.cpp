/*
 * Puts sprite images onto window pictures and runs the clickable controls that use them or plain
 * bitmaps. Both DrawSpriteImage forms clip first, then get a texture from ImageTexture and lend it
 * to the window's drawing context through BorrowedTexture. The buttons share one cycle: OnLBtnDown
 * takes the mouse capture, OnMouseMove follows the pointer and OnLBtnUp reports the click and
 * gives the capture back. The classes derived from UIButton mostly replace the drawing and read
 * m_state to choose a look. The check box and radio button act on the press itself and take no
 * capture.
 */
#include "ui/controls/button.h"

#include <algorithm>
#include <cmath>

#include "app/file/res_mgr.h"
#include "app/lua_bridge.h"
#include "platform/gfx/gfx.h"
#include "render/dc.h"
#include "render/renderer.h"
#include "render/texture.h"
#include "resource/act_res.h"
#include "resource/bitmap_res.h"
#include "resource/spr_res.h"
#include "ui/window_factory.h"
#include "ui/window_mgr.h"

namespace {

constexpr uint32_t kBlack = 0;
constexpr uint32_t kWhite = 0xFFFFFF;
constexpr uint32_t kGreyText = 0xB5B5B5;

// A sprite's texture as the drawing contexts read it, without taking it over.
class BorrowedTexture final : public DCSurfaceLink {
public:
    // Holds a plain reference, so the texture must outlive this object. Both users create it on
    // the stack just for one copy.
    explicit BorrowedTexture(CTexture& texture) : m_texture(texture) {}

    uint32_t GetWidth() const override { return m_texture.m_width; }
    uint32_t GetHeight() const override { return m_texture.m_height; }
    int GetTextureType() const override { return m_texture.m_formatType; }
    // The texture is a source here, so the calls that would create, fill or draw to it do nothing
    // or report failure.
    bool Create(uint32_t, uint32_t) override { return false; }
    bool Lock(DCLockedSurface& out) override {
        // Cleared first, so a failed lock hands back an empty description instead of stale
        // pointers.
        out = DCLockedSurface{};
        const tol::gfx::SurfacePtr& surface = m_texture.m_surface;
        tol::gfx::LockedRect lr;
        if (!surface || surface->Lock(nullptr, tol::gfx::LOCK_WAIT, lr) != tol::gfx::Result::Ok) return false;
        // The masks come from the surface's own format, which lets the reader decode the pixels
        // whatever their layout.
        const tol::gfx::PixelFormat& f = surface->Format();
        out = DCLockedSurface{lr.bits, lr.pitch, f.bitCount, f.redMask, f.greenMask, f.blueMask, f.alphaMask};
        return true;
    }
    void Unlock() override {
        if (m_texture.m_surface) m_texture.m_surface->Unlock();
    }
    void Update(int, int, int, int, const uint32_t*, int, int) override {}
    void Clear(const DCRect*, uint32_t) override {}
    void DrawSurface(int, int, int, int, uint32_t) override {}
    bool BltFastKeyed(int, int, DCSurfaceLink&, const DCRect&) override { return false; }

private:
    CTexture& m_texture;
};

CActRes* GetAct(const std::string& name) {
    // The cast gives null when the resource is of another kind, so callers need just one null
    // test.
    return name.empty() ? nullptr : dynamic_cast<CActRes*>(GetResMgr()->Get(name.c_str()));
}

CSprRes* GetSpr(const std::string& name) {
    return name.empty() ? nullptr : dynamic_cast<CSprRes*>(GetResMgr()->Get(name.c_str()));
}

// The texture and texel corner of a sprite image: the atlas cell of a palette image,
// the image's own texture for a 32-bit one.
CTexture* ImageTexture(const SprImage& image, int type, const uint32_t* palette, int& sx, int& sy) {
    sx = sy = 0;
    // A 32-bit image starts at the corner of its own texture, so the zero offsets stand, and no
    // renderer is needed on this path.
    if (type == SPR_32BIT) return image.tex;
    if (!g_renderer) return nullptr;
    float uv[4] = {};
    const SpriteImageRef ref = SpriteImageOf(image);
    // An image not yet in an atlas is added on its first draw, and later draws find it there.
    CTexture* texture = g_renderer->FindSpriteTexture(ref, palette, uv);
    if (!texture) texture = g_renderer->AddSpriteTexture(ref, palette, uv);
    if (!texture) return nullptr;
    // uv holds fractions of the texture: 0.125 of a 512 wide atlas is texel 64. Rounding guards
    // against a float product landing just under the whole number, which a plain cast would turn
    // into the neighbouring texel.
    sx = static_cast<int>(std::lround(uv[0] * static_cast<float>(texture->m_width)));
    sy = static_cast<int>(std::lround(uv[1] * static_cast<float>(texture->m_height)));
    return texture;
}

}  // namespace

void DrawSpriteImage(UIWindow& target, int left, int top, const SprImage& image, int type, const uint32_t* palette,
                     bool mirror, int repeatX, int repeatY) {
    // The repeat counts are divisors below, so values under 1 are turned away here.
    if (!target.GetDC() || repeatX < 1 || repeatY < 1) return;
    int sx, sy;
    CTexture* texture = ImageTexture(image, type, palette, sx, sy);
    if (!texture) return;
    // In source pixels; a source pixel partly left of the window is left out whole.
    int width = image.width, height = image.height;
    if (left < 0) {
        // Rounds up to whole source pixels. With left -5 and repeatX 2, 3 pixels are skipped and
        // left becomes 1, so the copy starts inside the window.
        const int skipped = (-left + repeatX - 1) / repeatX;
        sx += skipped;
        width -= skipped;
        left += skipped * repeatX;
    }
    if (top < 0) {
        const int skipped = (-top + repeatY - 1) / repeatY;
        sy += skipped;
        height -= skipped;
        top += skipped * repeatY;
    }
    // Also rounds up, but here a source pixel partly past the edge is kept: with m_w 24, left 1
    // and repeatX 2, 12 pixels remain and cover columns 1 to 24. A start beyond the edge gives 0
    // or less and ends below.
    width = std::min(width, (target.m_w - left + repeatX - 1) / repeatX);
    height = std::min(height, (target.m_h - top + repeatY - 1) / repeatY);
    if (width <= 0 || height <= 0) return;
    BorrowedTexture source(*texture);
    target.GetDC()->CopySurface(left, top, &source, sx, sy, width, height, mirror, repeatX, repeatY);
}

void DrawSpriteImage(UIWindow& target, int left, int top, const SprImage& image, int type, const uint32_t* palette,
                     bool mirror, const SpriteDrawOptions& options) {
    // Written as a negated comparison so that NaN is refused along with zero and negative scales.
    if (!target.GetDC() || !(options.scaleX > 0.0f) || !(options.scaleY > 0.0f)) return;
    DCSpriteCopy copy;
    copy.width = image.width;
    copy.height = image.height;
    // Rounds to the nearest pixel, halves upward: 15 at scale 0.5 becomes 8. An image shrunk to 0
    // pixels is dropped by the test below.
    copy.targetWidth = static_cast<int32_t>(std::lround(image.width * options.scaleX));
    copy.targetHeight = static_cast<int32_t>(std::lround(image.height * options.scaleY));
    if (copy.width <= 0 || copy.height <= 0 || copy.targetWidth <= 0 || copy.targetHeight <= 0) return;
    copy.mirror = mirror;
    copy.tint = options.tint;
    // Starts as the whole window, and the optional clip can only shrink it. The overlap test after
    // it adds in 64 bits, since left plus the drawn width could overflow an int.
    DCRect box{0, 0, target.m_w, target.m_h};
    if (options.clip) {
        box.left = std::max(box.left, options.clip->left);
        box.top = std::max(box.top, options.clip->top);
        box.right = std::min(box.right, options.clip->right);
        box.bottom = std::min(box.bottom, options.clip->bottom);
    }
    // Nothing to draw is decided before the image goes into an atlas.
    if (int64_t{left} >= box.right || int64_t{top} >= box.bottom || int64_t{left} + copy.targetWidth <= box.left ||
        int64_t{top} + copy.targetHeight <= box.top || (copy.tint >> 24) == 0)
        return;
    copy.clip = box;
    CTexture* texture = ImageTexture(image, type, palette, copy.sourceX, copy.sourceY);
    if (!texture) return;
    BorrowedTexture source(*texture);
    target.GetDC()->CopySprite(left, top, &source, copy);
}

// ---- UIButton

void UIButton::SetToolTip(const char* text) {
    // An empty text is not null: it replaces the tooltip and so turns the balloon off.
    if (text) m_toolTip = text;
}

// SetDisabled changes the same flag without a redraw, so a visible button keeps its old look until
// something else repaints it.
void UIButton::SetDisabledAndRedraw(int disabled) {
    m_isDisabled = disabled;
    Invalidate();
}

void UIButton::SetShow(int shown) {
    // A hidden button is also disabled.
    m_isDisabled = !shown;
    // Showing a button also enables it, so a button that should be visible but disabled needs its
    // disabled flag set after this call.
    Invalidate();
    UIWindow::SetShow(shown);
}

void UIButton::OnDraw() {
    static const char* const kPictures[3] = {"sml_button_up.bmp", "sml_button_act.bmp", "sml_button_down.bmp"};
    if (m_state >= 0 && m_state <= 2) DrawBitmap(0, 0, GetUIBitmap(kUIFolder + kPictures[m_state]), false);
    TextOut(0, 0, m_text.c_str(), 0, 0, 12, kBlack);
}

void UIButton::OnLBtnDown(int, int) {
    if (m_isDisabled) return;
    // The capture marks this button as the one pressed. OnMouseMove and OnLBtnUp both compare
    // against it.
    g_windowMgr.SetCapture(this);
    m_state = 2;
    Invalidate();
}

// The second press of a quick pair arrives as a double click, and treating it as a press keeps
// that click from being lost. The qualified name bypasses overrides in derived classes.
void UIButton::OnLBtnDblClk(int x, int y) { UIButton::OnLBtnDown(x, y); }

void UIButton::OnMouseMove(int x, int y) {
    if (m_isDisabled) return;
    // Dragging a pressed button's pointer outside gives 0 and coming back gives 2 again, because
    // the capture is still held. Without the capture, inside is just hover.
    const int state = !IsInside(x, y) ? 0 : g_windowMgr.GetCapture() == this ? 2 : 1;
    if (state != m_state) {
        m_state = state;
        Invalidate();
    }
    // Sent on moves that change nothing too, with 1 while the pointer is inside and 0 outside.
    // m_parent is tested first, as a null parent would otherwise equal a null window from the
    // lookup.
    if (m_parent && (m_parent == g_windowMgr.GetWindow(WID_BASICINFOWND) ||
                     m_parent == g_windowMgr.GetWindow(WID_BUTTONSOFBASICWND)))
        m_parent->SendMsg(this, UM_COMMAND, kButtonHoverReport, state == 1 || state == 2 ? 1 : 0, 0, 0);
}

void UIButton::OnLBtnUp(int x, int y) {
    // A release without the capture belongs to a press that started elsewhere, so it is no click.
    if (g_windowMgr.GetCapture() != this) return;
    if (m_isDisabled) {
        // Disabled (or hidden) while pressed: no click, but the capture goes back so
        // the pointer is not held by a control that ignores it.
        g_windowMgr.ReleaseCapture();
        return;
    }
    if (!IsInside(x, y)) {
        // Letting go outside cancels the press: the look returns to normal and no command is sent.
        m_state = 0;
    } else {
        // Set before the command goes out, so a handler sees the button in its hover state. The
        // redraw and the capture release follow the handler, so the button has to outlive that
        // call.
        m_state = 1;
        if (m_parent)
            m_parent->SendMsg(this, UM_COMMAND, m_id, m_cmdData, 0, 0);
        else
            SendModeMsg(MM_COMMAND, m_id, m_cmdData, 0);
    }
    Invalidate();
    g_windowMgr.ReleaseCapture();
}

void UIButton::OnMouseShape(int, int) { SetModeCursor(m_isDisabled ? 0 : 2); }

void UIButton::OnMouseHover(int x, int y) {
    if (m_parent && (m_id == ID_SYS_CLOSE || m_id == ID_SYS_MINI)) {
        // The minimise tooltip is kept just for the basic information window. Under other parents
        // it is emptied, which suppresses the balloon below.
        if (m_id == ID_SYS_MINI && m_parent->m_id != WID_BASICINFOWND) {
            m_toolTip.clear();
        } else {
            // Asked again on each hover, with the parent's id as the argument. A failed call
            // leaves the former tooltip in place.
            std::string behaviour;
            if (GetLuaBridge()->CallFunc("GetBeHaviorOfWindow", "d>s", m_parent->m_id, &behaviour))
                m_toolTip = behaviour;
        }
    }
    if (m_isDisabled) return;
    // A virtual call: in UISpriteButton it forwards the move to the top-level window instead of
    // updating the hover state.
    OnMouseMove(x, y);
    if (!m_toolTip.empty()) ShowBalloonAt(*this, m_toolTip, 0, -20);
}

// ---- UINoneVisibleButton

void UINoneVisibleButton::OnDraw() { ClearDC(kColorKey); }

// ---- UIColorButton

UIColorButton::UIColorButton() {
    // The colours are unpacked with red in the lowest byte: 0xC08040 gives red 64, green 128, blue
    // 192. The six fields have no initialisers, so all must be set here. They are read once, while
    // the border colour is fetched at every draw.
    const uint32_t active = SkinChipColor(6, 2);
    const uint32_t normal = SkinChipColor(18, 2);
    m_activeR = active & 0xFF;
    m_activeG = active >> 8 & 0xFF;
    m_activeB = active >> 16 & 0xFF;
    m_normalR = normal & 0xFF;
    m_normalG = normal >> 8 & 0xFF;
    m_normalB = normal >> 16 & 0xFF;
}

void UIColorButton::OnDraw() {
    ClearDC(SkinChipColor(22, 2));
    if (m_state < 0 || m_state > 2) return;
    FillBox(1, 1, m_w - 2, m_h - 2,
            m_state == 0 ? RgbColor(m_normalR, m_normalG, m_normalB) : RgbColor(m_activeR, m_activeG, m_activeB));
    const char* caption = m_text.c_str();
    // The pressed caption moves 1 pixel right and down. With m_h 20 it sits at y 4, or 5 when
    // pressed; the 12 is the font size passed to TextOut.
    const int pressed = m_state == 2 ? 1 : 0;
    const int x = (m_w - GetTextWidth(caption, 0, 0, 12, 0)) / 2 + pressed;
    const int y = (m_h - 12) / 2 + pressed;
    // The white copy goes first, offset by 1, so the black text lies over it as a highlight.
    TextOut(x + 1, y + 1, caption, 0, 0, 12, kWhite);
    TextOut(x, y, caption, 0, 0, 12, kBlack);
}

// ---- UIBitmapButton

void UIBitmapButton::SetBitmapName(const std::string& name, int index) {
    // The picture is looked up here for its size, while the plain name is stored and resolved
    // again in OnDraw. m_w and m_h are not touched; the caller sizes the button from the bitmap
    // fields.
    CBitmapRes* bitmap = GetBitmapRes(SizingName(name));
    if (!bitmap) return;
    m_bitmapWidth = std::max(m_bitmapWidth, bitmap->GetWidth());
    m_bitmapHeight = std::max(m_bitmapHeight, bitmap->GetHeight());
    switch (index) {
    case BMP_NORMAL: m_normalBitmapName = name; break;
    case BMP_HOVER: m_mouseonBitmapName = name; break;
    case BMP_PRESSED: m_pressedBitmapName = name; break;
    case BMP_DISABLED: m_disabledBitmapName = name; break;
    default: break;
    }
}

const std::string& UIBitmapButton::GetBitmapName(int index) const {
    // Static, so the reference returned for an unknown index stays valid after the call.
    static const std::string kNone;
    switch (index) {
    case BMP_NORMAL: return m_normalBitmapName;
    case BMP_HOVER: return m_mouseonBitmapName;
    case BMP_PRESSED: return m_pressedBitmapName;
    case BMP_DISABLED: return m_disabledBitmapName;
    default: return kNone;
    }
}

void UIBitmapButton::OnDraw() {
    const std::string* name = nullptr;
    // A disabled button without a picture of its own falls back to the one for its state. m_state
    // is used directly as the index, so BMP_NORMAL, BMP_HOVER and BMP_PRESSED must keep the values
    // 0, 1 and 2.
    if (m_isDisabled && !m_disabledBitmapName.empty())
        name = &m_disabledBitmapName;
    else if (m_state >= 0 && m_state <= 2)
        name = &GetBitmapName(m_state);
    // Resolved at draw time, so a skin change shows at the next redraw.
    if (name) DrawBitmap(0, 0, GetUIBitmap(*name), false);
}

// ---- UISpriteButton

void UISpriteButton::SetSpriteName(const std::string& base) {
    m_sprName = base + "spr";
    m_actName = base + "act";
}

// For an action file whose name differs from the sprite's. Call it after SetSpriteName, which
// overwrites m_actName.
void UISpriteButton::SetActName(const std::string& name) { m_actName = name; }

bool UISpriteButton::FirstImageSize(int action, int frame, int& width, int& height) {
    // Zeroed before any early return, which is why the two size getters can ignore the result.
    width = height = 0;
    CActRes* act = GetAct(m_actName);
    CSprRes* spr = GetSpr(m_sprName);
    if (!act || !spr) return false;
    const CSprClip& clip = act->GetMotion(action, frame)->GetClip(0);
    const SprImage* image = spr->GetSprite(clip.clipType, clip.sprIndex);
    if (!image) return false;
    width = image->width;
    height = image->height;
    return true;
}

int UISpriteButton::GetSpriteWidth(int action, int frame) {
    int width, height;
    FirstImageSize(action, frame, width, height);
    return width;
}

int UISpriteButton::GetSpriteHeight(int action, int frame) {
    int width, height;
    FirstImageSize(action, frame, width, height);
    return height;
}

int UISpriteButton::GetActionCount() {
    CActRes* act = GetAct(m_actName);
    return act ? act->GetActionCount() : 0;
}

void UISpriteButton::OnDraw() {
    CActRes* act = GetAct(m_actName);
    CSprRes* spr = GetSpr(m_sprName);
    if (!act || !spr) return;
    const CMotion* motion = act->GetMotion(m_curAction, m_curMotion);
    int firstLeft = 0, firstTop = 0;
    const CSprClip* first = nullptr;
    for (const CSprClip& clip : motion->sprClips) {
        // An index of -1 ends the list, so clips after it are not drawn.
        if (clip.sprIndex == -1) break;
        const SprImage* image = spr->GetSprite(clip.clipType, clip.sprIndex);
        if (!image) {
            // Leaves the loop, not the method, so the animation below still advances.
            if (!first) break;  // nothing to place the later clips by
            continue;
        }
        int left, top;
        if (!first) {
            first = &clip;
            // The first clip is centred in the button whatever its own offset is; it becomes the
            // anchor for the rest.
            firstLeft = left = m_w / 2 - image->width / 2;
            firstTop = top = m_h / 2 - image->height / 2;
        } else {
            // Later clips keep their distance from the first: with firstLeft 40, first->x 10 and
            // clip.x 25, left is 55.
            left = firstLeft + clip.x - first->x;
            top = firstTop + clip.y - first->y;
        }
        // The lowest flag bit asks for a mirrored image.
        DrawSpriteImage(*this, left, top, *image, clip.clipType, spr->m_pal, (clip.flags & 1) != 0);
    }
    if (!m_isAnimate) return;
    // One motion per draw, so the speed follows how often the button is redrawn, and nothing here
    // requests the next redraw. The action is checked before the motion, so GetMotionCount is not
    // asked about an action past the end. With 3 motions the sequence is 0, 1, 2, 0.
    ++m_curMotion;
    if (m_curAction >= act->GetActionCount()) m_curAction = m_curMotion = 0;
    if (m_curMotion >= act->GetMotionCount(m_curAction)) m_curMotion = 0;
}

UIWindow* UISpriteButton::TopLevel() {
    UIWindow* root = GetRootWindow();
    // Null when the button is its own root. Otherwise the handlers that forward events would call
    // themselves without end.
    return root != this ? root : nullptr;
}

void UISpriteButton::OnLBtnDown(int x, int y) {
    if (!m_isDisabled) {
        g_windowMgr.SetCapture(this);
        m_state = 2;
        Invalidate();
    }
    // Forwarded even when the button is disabled, so the window under it still gets the press. A
    // press at (3, 4) on a button at (100, 20) arrives as (103, 24).
    if (UIWindow* root = TopLevel()) root->OnLBtnDown(x + m_x, y + m_y);
}

void UISpriteButton::OnLBtnDblClk(int x, int y) {
    // This already forwards a press, so the top-level window receives a press and then the double
    // click.
    UISpriteButton::OnLBtnDown(x, y);
    if (UIWindow* root = TopLevel()) root->OnLBtnDblClk(x + m_x, y + m_y);
}

void UISpriteButton::OnMouseMove(int x, int y) {
    // Replaces the base handling entirely: moving the pointer neither changes m_state nor sends
    // the hover report.
    if (UIWindow* root = TopLevel()) root->OnMouseMove(x + m_x, y + m_y);
}

// ---- UICheckBox

void UICheckBox::SetBitmap(const std::string& checkedName, const std::string& uncheckedName) {
    m_checkedBitmapName = checkedName;
    m_uncheckedBitmapName = uncheckedName;
    CBitmapRes* checked = GetBitmapRes(SizingName(checkedName));
    GetBitmapRes(SizingName(uncheckedName));
    // Just the checked picture decides the size. If it does not load, the old size stays.
    if (checked) {
        m_w = checked->GetWidth();
        m_h = checked->GetHeight();
    }
}

void UICheckBox::SetBitmapAndText(const std::string& checkedName, const std::string& uncheckedName,
                                  const std::string& caption) {
    m_checkedBitmapName = checkedName;
    m_uncheckedBitmapName = uncheckedName;
    // Unlike SetBitmap, this leaves m_w and m_h alone, so the caller must size the control for
    // picture and caption.
    GetBitmapRes(SizingName(checkedName));
    GetBitmapRes(SizingName(uncheckedName));
    m_text = caption;
}

void UICheckBox::SetCheck(int state) {
    // Also blocks calls from code, so a state must be set before the box is disabled.
    if (m_isDisabled) return;
    m_state = state;
    Invalidate();
    GetRootWindow()->Invalidate();
    // Sent for calls from code as well as for clicks, and even when the state is unchanged. A
    // parent that calls SetCheck while handling this command is entered again.
    if (m_parent) m_parent->SendMsg(this, UM_COMMAND, m_id, state, 0, 0);
}

void UICheckBox::SetHide(int hidden) {
    m_isHidden = hidden;
    SetShow(!hidden);
    Invalidate();
}

void UICheckBox::OnDraw() {
    if (m_checkedBitmapName.empty() || m_uncheckedBitmapName.empty()) return;
    if (m_isDisabled) {
        // A disabled box is wiped to the colour key, so neither picture nor caption remains.
        ClearDC(kColorKey);
        return;
    }
    if (m_isHidden) return;
    // Just the value 1 counts as checked; other values show the unchecked picture.
    CBitmapRes* bitmap = GetUIBitmap(m_state == 1 ? m_checkedBitmapName : m_uncheckedBitmapName);
    const int width = bitmap ? bitmap->GetWidth() : 0;
    // Centred vertically: with m_h 15 and a picture 11 high, y is 2. Without a picture, width
    // stays 0 and the caption starts at x 3.
    if (bitmap) DrawBitmap(0, (m_h - bitmap->GetHeight()) / 2, bitmap, false);
    if (!m_text.empty()) TextOut(width + 3, 0, m_text.c_str(), 0, 0, 12, kBlack);
}

void UICheckBox::OnLBtnDown(int, int) {
    if (m_isDisabled) return;
    // Flips between 0 and 1, which relies on m_state holding one of the two: a 2 would become -1.
    SetCheck(1 - m_state);
}

void UICheckBox::OnMouseShape(int, int) {
    // A disabled box leaves the cursor as it is, whereas a disabled UIButton sets cursor 0.
    if (!m_isDisabled) SetModeCursor(2);
}

// ---- UIRadioBtn

void UIRadioBtn::SetText(const std::string& caption) {
    m_text = caption;
    Invalidate();
}

void UIRadioBtn::OnDraw() {
    ClearDC(kColorKey);
    // The off picture wins over m_isAlternate, which matters just while the button is on.
    const char* picture = !m_state ? "radiobtn_off.bmp" : m_isAlternate ? "radiobtn_on1.bmp" : "radiobtn_on.bmp";
    DrawBitmap(0, 0, GetUIBitmap(kUIFolder + picture), false);
    TextOut(13, 0, m_text.c_str(), 0, 0, 12, m_isEnabled ? kBlack : kGreyText);
}

void UIRadioBtn::OnLBtnDown(int, int) {
    // The press leaves m_state unchanged; the button switches when the parent sends UM_SETSTATE
    // back.
    if (m_isEnabled && m_parent) m_parent->SendMsg(this, UM_COMMAND, m_id, 0, 0, 0);
}

int UIRadioBtn::SendMsg(UIWindow*, int msg, intptr_t wparam, intptr_t, intptr_t, intptr_t) {
    // UM_SETSTATE works on a disabled button too. Other messages are dropped with 0 and are not
    // passed to the base class.
    if (msg == UM_SETSTATE) {
        m_state = static_cast<int32_t>(wparam);
        Invalidate();
    }
    return 0;
}
