/*
 * Edits a character record and a matching preview side by side, then hands the finished record to
 * the login mode. The constructor fills both from the mode's last values or from defaults; the
 * arrow buttons change stats and hair in the record, and hair changes are repeated in the preview.
 * OnProcess turns the preview, and OnDraw paints the background, the stat hexagon and the
 * character in that order. On OK the name check decides whether the record is stored and
 * requested, or the window stays open.
 */
#include "windows/login/make_char_wnd.h"

#include <algorithm>
#include <string>

#include "app/client_info.h"
#include "app/msg_str.h"
#include "session/session.h"
#include "ui/controls/button.h"
#include "ui/controls/control_links.h"
#include "ui/controls/edit_ctrl.h"
#include "ui/controls/static_text.h"
#include "windows/common/login_wnd_common.h"
#include "ui/window_mgr.h"

namespace {

using namespace charinfo;

// Styles run from 1 to 23 and wrap at both ends.
constexpr int kHairStyles = 23;
// Colours run from 0 to 8, where 0 means no palette, so there are nine choices.
constexpr int kHairColors = 8;
constexpr int kFramesPerDirection = 34;
// The partner of each stat: STR-INT, AGI-LUK, VIT-DEX.
constexpr int kPartner[6] = {UIMakeCharWnd::INT, UIMakeCharWnd::LUK, UIMakeCharWnd::DEX,
                             UIMakeCharWnd::STR, UIMakeCharWnd::VIT, UIMakeCharWnd::AGI};

// The mode answers by writing through the pointer's address; if it writes nothing the result stays
// null and the caller falls back to its defaults.
const int32_t* ModeMakeCharInfo() {
    int32_t* values = nullptr;
    SendModeMsg(MM_GETMAKECHARINFO, reinterpret_cast<intptr_t>(&values));
    return values;
}

}  // namespace

UIMakeCharWnd::UIMakeCharWnd() {
    static const int32_t kDefaults[8] = {5, 5, 5, 5, 5, 5, 0, 1};
    const int32_t* values = ModeMakeCharInfo();
    if (!values) values = kDefaults;
    // The array holds the six stats in the order of the STR to LUK enum, then hair colour at 6 and
    // head at 7, the same layout SendValuesToMode sends back.
    for (int i = 0; i < 6; ++i) m_char.bytes[kStats + static_cast<size_t>(i)] = static_cast<uint8_t>(values[i]);
    SetS16(m_char, kHead, values[7]);
    SetS16(m_char, kHairColor, 0);
    SetU32(m_char, kHp, 100);
    SetU32(m_char, 46, 100);  // maximum HP
    SetS16(m_char, kSp, 100);
    SetS16(m_char, 52, 100);  // maximum SP
    SetS16(m_char, kJob, 0);
    SetS16(m_char, kLevel, 1);
    SetS16(m_char, 64, 1);
    SetS16(m_char, kSlot, g_selectedSlot);

    const int sex = g_session.GetSex();
    int head = values[7];
    if (sex == 1 && head == 13) head = 14;
    // The head is passed by reference and may come back changed, so it is stored in the record
    // again afterwards to keep record and preview equal.
    m_preview.FillBodyAndHead(0, head, sex, 0, 0);
    SetS16(m_char, kHead, head);
    m_preview.x = 95;
    m_preview.y = 213;
    m_defPushId = ID_OK;
}

int UIMakeCharWnd::GetHairStyle() const { return S16(m_char, kHead); }
int UIMakeCharWnd::GetHairColor() const { return S16(m_char, kHairColor); }

void UIMakeCharWnd::OnCreate(int, int) {
    m_nameEdit = AddNameEdit(this, 62, 244);

    CreateButtons();
    for (int k = 0; k < 6; ++k) {
        auto* text = new UIStaticText;
        text->Create(60, 15);
        // Rows are 16 pixels apart: stat 0 sits at y 42 and stat 5 at y 122.
        text->Move(489, 42 + 16 * k);
        AddChild(text);
        m_statTexts[static_cast<size_t>(k)] = text;
    }
    UpdateStatTexts();
    g_windowMgr.SetFocusEdit(m_nameEdit);
    m_defPushId = ID_OK;
}

void UIMakeCharWnd::CreateButtons() {
    AddLoginButton(this, "", "btn_ok", ID_OK, 483, 318);
    AddLoginButton(this, "", "btn_cancel", ID_CANCEL, 530, 318);
    struct Arrow {
        int id;
        const char* name;
        int x, y, tip;
    };
    // Each arrow stands at its stat's corner of the hexagon. The tip numbers 248 to 253 follow the
    // stat order.
    const Arrow arrows[] = {{ID_STR, "str", 270, 50, 248},  {ID_AGI, "agi", 190, 104, 249},
                            {ID_VIT, "vit", 349, 104, 250}, {ID_INT, "int", 270, 244, 251},
                            {ID_DEX, "dex", 190, 190, 252}, {ID_LUK, "luk", 349, 190, 253}};
    for (const Arrow& a : arrows) {
        const std::string base = kUIFolder + "login_interface\\arw-" + a.name;
        MakeBitmapButton(this, base + "0.bmp", base + "1.bmp", base + "0.bmp", a.id, a.x, a.y, MsgStr(a.tip));
    }
    AddPictureButton(this, "scroll1left.bmp", ID_PREVHAIR, 48, 135, MsgStr(268));
    AddPictureButton(this, "scroll1right.bmp", ID_NEXTHAIR, 130, 135, MsgStr(268));
    AddPictureButton(this, "scroll0up.bmp", ID_HAIRCOLOR, 89, 101, MsgStr(404));
}

void UIMakeCharWnd::UpdateStatTexts() {
    for (int k = 0; k < 6; ++k)
        if (UIStaticText* text = m_statTexts[static_cast<size_t>(k)]) text->SetTextAndFit(std::to_string(GetStat(k)));
    Invalidate();
}

// Moves one point from the partner to this stat. From 5 and 5, one step gives 6 and 4; at 9 and 1
// the partner has nothing to give and the call does nothing, so a pair that sums to 10 stays
// within 1 to 9.
void UIMakeCharWnd::RaiseStat(int stat) {
    if (stat < 0 || stat >= 6) return;
    const int partner = kPartner[stat];
    uint8_t& mine = m_char.bytes[kStats + static_cast<size_t>(stat)];
    uint8_t& theirs = m_char.bytes[kStats + static_cast<size_t>(partner)];
    if (theirs < 2) return;
    ++mine;
    --theirs;
    // Repairs a pair that started with another sum: 3 and 3 become 4 and 2, which is 6, so both
    // are reset to 5.
    if (mine + theirs != 10) mine = theirs = 5;
    UpdateStatTexts();
}

void UIMakeCharWnd::SetHairStyle(int style) {
    const int sex = g_session.GetSex();
    int head = style;
    // SetHead may adjust the head, and the adjusted number is what gets stored and used for the
    // names below.
    m_preview.SetHead(0, head, sex);
    SetS16(m_char, kHead, head);
    char buf[256];
    m_preview.imfName = g_session.GetImfName(0, head, sex, buf);
    // The palette name depends on the head as well as the colour, so a chosen colour has to be
    // applied again after a style change.
    if (GetHairColor() != 0) m_preview.SetHeadColor(head, 0, sex, GetHairColor());
}

void UIMakeCharWnd::SendValuesToMode(const std::string& name) {
    SendModeMsg(MM_SETCHARNAME, reinterpret_cast<intptr_t>(name.c_str()));
    int32_t values[8];
    for (int i = 0; i < 6; ++i) values[i] = GetStat(i);
    values[6] = GetHairColor();
    values[7] = GetHairStyle();
    SendModeMsg(MM_SETMAKECHARINFO, reinterpret_cast<intptr_t>(values));
}

void UIMakeCharWnd::Make() {
    // Copied: the boxes run frames, and the edit may change under them.
    const std::string name = m_nameEdit ? m_nameEdit->GetText() : std::string();
    const NameCheck check = CheckCharName(name, g_serviceType == ServiceType::America);
    switch (ShowNameCheck(check, m_nameEdit)) {
    case NameVerdict::TooShort:
    // The values go to the mode, but no request is made and the window stays open.
    case NameVerdict::Refused: SendValuesToMode(name); return;
    case NameVerdict::TooLong: return;
    case NameVerdict::Silent:
    case NameVerdict::Ok: break;
    }
    // The field starts as zeros and all 24 bytes are copied, so nothing of a longer earlier name
    // remains in the record.
    char field[kNameSize] = {};
    CopyBoundedText(field, sizeof field, name);
    std::copy(std::begin(field), std::end(field), m_char.bytes.begin() + kName);
    g_newCharInfo = m_char;
    // This verdict stores the record in g_newCharInfo but sends no request and keeps the window.
    if (check.verdict == NameVerdict::Silent) return;
    SendModeMsg(MM_REQ_MAKECHAR);
    g_windowMgr.RemoveWindow(this);
}

int UIMakeCharWnd::SendMsg(UIWindow* sender, int msg, intptr_t wparam, intptr_t lparam, intptr_t extra1,
                           intptr_t extra2) {
    switch (msg) {
    case UM_ENTER: {
        if (m_nameEdit) {
            char field[kNameSize] = {};
            CopyBoundedText(field, sizeof field, m_nameEdit->GetText());
            std::copy(std::begin(field), std::end(field), m_char.bytes.begin() + kName);
        }
        // Enter takes the same path as a click on OK.
        return SendMsg(this, UM_COMMAND, ID_OK, 0, 0, 0);
    }
    case UM_ESCAPE: return UIFrameWnd::SendMsg(sender, msg, wparam, lparam, extra1, extra2);
    case UM_COMMAND: break;
    // These messages go to UIWindow directly, passing over UIFrameWnd's handling.
    default: return UIWindow::SendMsg(sender, msg, wparam, lparam, extra1, extra2);
    }
    const int sex = g_session.GetSex();
    switch (wparam) {
    case ID_OK: Make(); return 0;
    case ID_CANCEL:
        g_windowMgr.RemoveWindow(this);
        SendModeMsg(MM_COMMAND, MM_BACKTO_SELECTCHAR);
        return 0;
    case ID_STR:
    case ID_AGI:
    case ID_VIT:
    case ID_INT:
    case ID_DEX:
    // The six button ids are consecutive in stat order, so ID_DEX, 150, less ID_STR, 146, gives
    // stat 4.
    case ID_LUK: RaiseStat(static_cast<int>(wparam) - ID_STR); return 0;
    case ID_NEXTHAIR:
    case ID_PREVHAIR: {
        Invalidate();
        int style = GetHairStyle() + (wparam == ID_NEXTHAIR ? 1 : -1);
        // Stepping on from 23 gives 24 and wraps to 1; stepping back from 1 gives 0 and wraps to
        // 23.
        if (style > kHairStyles) style = 1;
        if (style < 1) style = kHairStyles;
        SetHairStyle(style);
        return 0;
    }
    case ID_HAIRCOLOR: {
        int color = GetHairColor() + 1;
        if (color > kHairColors) color = 0;
        m_preview.SetHeadColor(GetHairStyle(), 0, sex, color);
        SetS16(m_char, kHairColor, color);
        Invalidate();
        return 0;
    }
    default: return 0;
    }
}

// Turns the preview on calls 0, 34, 68 and so on; the calls between only count. The action runs
// from baseAction to baseAction + 7 and starts over, and the frame is held at 0, so the figure
// turns without being animated.
void UIMakeCharWnd::OnProcess() {
    if (m_frameCount % kFramesPerDirection != 0) {
        ++m_frameCount;
        m_preview.frame = 0;
        return;
    }
    Invalidate();
    ++m_preview.action;
    if (m_preview.action > m_preview.baseAction + 7) m_preview.action = m_preview.baseAction;
    m_preview.frame = 0;
    ++m_frameCount;
}

void UIMakeCharWnd::DrawStatHexagon() {
    constexpr int cx = 288, cy = 166;
    const int str = GetStat(STR), vit = GetStat(VIT), luk = GetStat(LUK), in = GetStat(INT), dex = GetStat(DEX),
              agi = GetStat(AGI);
    // Corners go clockwise from STR at the top, which puts partners opposite each other. A stat of
    // 9 reaches the full radius. The product comes before the division because 5 / 9 alone would
    // be 0: STR 5 gives 80 * 5 / 9 = 44, so y is 122.
    const int points[6][2] = {
        {cx, cy - 80 * str / 9}, {cx + 68 * vit / 9, cy - 40 * vit / 9}, {cx + 68 * luk / 9, cy + 40 * luk / 9},
        {cx, cy + 78 * in / 9},  {cx - 68 * dex / 9, cy + 40 * dex / 9}, {cx - 68 * agi / 9, cy - 40 * agi / 9},
    };
    const uint32_t colour = RgbColor(124, 151, 206);
    for (int k = 0; k < 6; ++k) {
        const int* a = points[k];
        // The remainder joins the last corner to the first and closes the shape.
        const int* b = points[(k + 1) % 6];
        DrawTriangle(cx, cy, a[0], a[1], b[0], b[1], colour);
    }
}

void UIMakeCharWnd::OnDraw() {
    DrawBitmap(0, 0, GetUIBitmap(kUIFolder + "login_interface\\win_make.bmp"), false);
    DrawStatHexagon();
    CharSlotView::DrawOptions options;
    options.imfOffsets = true;
    m_preview.Draw(*this, options);
}
