/*
 * Shows the session's pet and turns clicks into mode messages. OnCreate lays out the name field
 * and buttons from the session, and OnDraw reads the session again at each redraw, so the window
 * itself holds just its controls and its place record. The command area opens a combo box, and the
 * chosen row comes back as UM_COMBOBOX_SELECTED and goes to Command. Rename and the return to the
 * egg send their message first and then change the session at once, without waiting for a reply.
 */
#include "windows/player/pet_info_wnd.h"

#include <algorithm>
#include <string>

#include "app/mode_mgr.h"
#include "app/mode_msg.h"
#include "app/msg_str.h"
#include "app/file/res_mgr.h"
#include "resource/act_res.h"
#include "resource/bitmap_res.h"
#include "resource/spr_res.h"
#include "session/session.h"
#include "ui/controls/button.h"
#include "ui/controls/control_links.h"
#include "ui/controls/edit_ctrl.h"
#include "ui/skin_mgr.h"
#include "ui/window_factory.h"
#include "ui/window_mgr.h"
#include "windows/common/login_wnd_common.h"
#include "windows/player/monster_info_wnd.h"
#include "windows/common/player_windows.h"
#include "platform/text/cp949_literal.h"

using namespace tol::text::literals;

namespace {

// Controls are hidden by moving them to this offset, left of and above the window, so their
// pointers stay usable.
constexpr int kParked = -100;
constexpr int kFontHeight = 12;
// Compared with >= against the byte length, so the longest name that passes is 23 bytes.
constexpr size_t kNameLimit = 24;
// The picture's area, and where a sprite drawn into it is cut.
constexpr int kPictureLeft = 5;
constexpr int kPictureTop = 21;
constexpr int kPictureWidth = 90;
constexpr int kPictureHeight = 134;
constexpr int kPictureCutRight = 90;
// A window coordinate, not a height: the picture's top 21 plus its height 134.
constexpr int kPictureCutBottom = 155;

// Job ids 1000 to 3998 inclusive pass; -1 is the session's mark for no pet. OnDraw returns early
// when this fails, which leaves out the command line, the picture and the accessory line.
bool HasPetPicture(int job) { return job != -1 && job >= 1000 && job <= 3998; }

}  // namespace

UIPetInfoWnd::UIPetInfoWnd() { m_defPushId = ID_SYS_CLOSE; }

// The bands are inclusive and leave no gap between 0 and 100: 25 gives 668, 26 gives 669. Anything
// outside, negative or above 100, gives 676.
int UIPetInfoWnd::FullnessText(int fullness) {
    if (fullness >= 0 && fullness <= 10) return 667;
    if (fullness >= 11 && fullness <= 25) return 668;
    if (fullness >= 26 && fullness <= 75) return 669;
    if (fullness >= 76 && fullness <= 90) return 670;
    if (fullness >= 91 && fullness <= 100) return 671;
    return 676;
}

// Bands over 0 to 1000, with 676 for anything outside. For display jobs 4050 to 4052 the first
// band is split again: 0 to 20 gives 1022, 21 to 40 gives 1021, and 41 to 100 falls through to the
// common 672. An intimacy of 30 is thus 1021 for job 4051 but 672 for job 4049.
int UIPetInfoWnd::IntimacyText(int intimacy, int displayJob) {
    if (intimacy >= 0 && intimacy <= 100) {
        if (displayJob >= 4050 && displayJob <= 4052) {
            if (intimacy <= 20) return 1022;
            if (intimacy <= 40) return 1021;
        }
        return 672;
    }
    if (intimacy >= 101 && intimacy <= 250) return 673;
    if (intimacy >= 251 && intimacy <= 750) return 669;
    if (intimacy >= 751 && intimacy <= 900) return 674;
    if (intimacy >= 901 && intimacy <= 1000) return 675;
    return 676;
}

void UIPetInfoWnd::OnCreate(int, int) {
    CSession& s = g_session;
    AddCloseButton("", 0);
    m_nameEdit = new UIEditCtrl2;
    m_nameEdit->Create(80, 16);
    AddChild(m_nameEdit);
    if (s.m_petJob == -1) {
        m_nameEdit->Move(kParked, kParked);
    } else {
        // The fallback name is written into the session too, so a refused rename and
        // UM_REFRESHITEM put the same text back.
        if (s.m_petName.empty()) s.m_petName = s.GetJobName(s.m_petJob);
        // Once the name has been changed the field is parked, and OnDraw writes the name at the
        // same spot (135, 24) instead.
        if (s.m_petNameChanged)
            m_nameEdit->Move(kParked, kParked);
        else
            m_nameEdit->Move(135, 24);
        m_nameEdit->SetText(s.m_petName.c_str());
    }
    // Wider than kNameLimit, so Rename still has to check the length itself.
    m_nameEdit->SetMaxLength(50);
    m_nameEdit->SetBackColor(232, 232, 232);
    const std::string rewrite = kUIFolder + "btn_rewrite";
    m_renameButton = MakeBitmapButton(this, rewrite + ".bmp", rewrite + "_a.bmp", rewrite + "_b.bmp", kRenameId,
                                      s.m_petNameChanged ? kParked : 230, s.m_petNameChanged ? kParked : 21, nullptr);
    // An unseen click area over the drawn command text. It shares its id with the arrow button
    // beside it, so both open the same list.
    m_commandArea = new UINoneVisibleButton;
    m_commandArea->Create(120, 18);
    m_commandArea->Move(150, 44);
    m_commandArea->SetId(kCommandId);
    AddChild(m_commandArea);
    const std::string arrow = kUIBasicFolder + "txtbox_btn_";
    m_commandButton =
        MakeBitmapButton(this, arrow + "a.bmp", arrow + "b.bmp", arrow + "c.bmp", kCommandId, 0, 44, "Pet Command");
    // Moved after creation because x depends on the bitmap's width: a 14 pixel arrow lands at 256.
    // Its right edge is then 270, where the click area (150 + 120) ends as well.
    if (m_commandButton) m_commandButton->Move(270 - m_commandButton->GetWidth(), 44);
    m_defPushId = ID_SYS_CLOSE;
}

void UIPetInfoWnd::StoreInfo() { StoreWindowRect(m_info, *this); }

// Checks the length, asks for confirmation, then sends the request. A name that is too long leaves
// the typed text in the field; the answer ID_NO puts the session's name back.
void UIPetInfoWnd::Rename() {
    CSession& s = g_session;
    const std::string name = m_nameEdit ? m_nameEdit->GetText() : std::string();
    if (name.size() >= kNameLimit) {
        g_windowMgr.ErrorMsg(MsgStr(682), 0, 0, false, 0, "메시지"_cp949);
        return;
    }
    const std::string question = FormatTextArg(MsgStr(683), name);
    if (g_windowMgr.ErrorMsg(question.c_str(), 2, 0, false, 0, "메시지"_cp949) == ID_NO) {
        m_nameEdit->SetText(s.m_petName.c_str());
        m_nameEdit->Invalidate();
        return;
    }
    // The message carries a bare pointer to the local string, which lives until this method
    // returns.
    SendModeMsg(MM_RENAME_PET, reinterpret_cast<intptr_t>(name.c_str()));
    // From here on OnDraw writes the name itself, so the field and its button are parked below to
    // keep them from covering it.
    s.m_petNameChanged = 1;
    s.m_petName = name;
    if (m_renameButton) m_renameButton->Move(kParked, kParked);
    m_nameEdit->Move(kParked, kParked);
    Invalidate();
}

// Line is the row in the combo box, not the number sent: rows 0 to 3 send 1, 2, 4 and 3. Row 0
// asks first and sends nothing unless the answer is ID_YES. Other rows are ignored.
void UIPetInfoWnd::Command(int line) {
    CSession& s = g_session;
    switch (line) {
    case 0:
        if (g_windowMgr.ErrorMsg(MsgStr(601), 2, 0, false, 0, "메시지"_cp949) == ID_YES) SendModeMsg(MM_PET_COMMAND, 1);
        break;
    case 1: SendModeMsg(MM_PET_COMMAND, 2); break;
    case 2: SendModeMsg(MM_PET_COMMAND, 4); break;
    case 3: {
        SendModeMsg(MM_PET_COMMAND, 3);
        // A local copy, so clearing m_isDamaged takes effect only through AddInventoryItem. An
        // m_itemIndex of 0 is treated as no egg found, and nothing is added.
        ITEM_INFO egg = s.GetInventoryItem(s.m_petEggIndex);
        if (egg.m_itemIndex) {
            egg.m_isDamaged = 0;
            s.AddInventoryItem(egg);
        }
        s.m_petEggIndex = -1;
        s.m_petJob = -1;
        if (UIWindow* items = g_windowMgr.GetWindow(WID_ITEMWND)) items->Invalidate();
        // Comes last, after the session has been reset; no member is used once the window has
        // asked for its own removal.
        g_windowMgr.DeleteWindow(WID_PETINFOWND);
        break;
    }
    default: break;
    }
}

int UIPetInfoWnd::SendMsg(UIWindow* sender, int msg, intptr_t wparam, intptr_t lparam, intptr_t extra1,
                          intptr_t extra2) {
    switch (msg) {
    // Enter stops here and doesn't reach the base class.
    case UM_ENTER: return 0;
    case UM_ESCAPE: return SendMsg(this, UM_COMMAND, ID_NONE, 0, 0, 0);
    case UM_COMMAND:
        if (wparam == kRenameId) Rename();
        if (wparam == ID_SYS_CLOSE) g_windowMgr.DeleteWindow(WID_PETINFOWND);
        if (wparam == kCommandId) {
            if (UIWindow* list = g_windowMgr.MakeWindow(WID_COMBOBOXWND)) {
                // This order sets the row numbers Command switches on: 592 is row 0, 593 row 1,
                // 595 row 2 and 594 row 3. Change both together.
                for (int text : {592, 593, 595, 594})
                    list->SendMsg(this, UM_ADDENTRY, reinterpret_cast<intptr_t>(MsgStr(text)), 0, 0, 0);
                list->SendMsg(this, UM_SETSELECT, 0, 0, 0, 0);
                list->Resize(110, 64);
                list->SendMsg(this, UM_SETMENUOWNER, WID_PETINFOWND, 0, 0, 0);
                list->Move(m_x + 160, m_y + 44);
            }
        }
        return 0;
    case UM_COMBOBOX_SELECTED: Command(static_cast<int>(wparam)); return 0;
    case UM_REFRESHITEM:
        // Replaces whatever is being typed with the session's name. After a rename the field is
        // parked, and the redraw alone shows the new name.
        if (m_nameEdit && !g_session.m_petNameChanged) m_nameEdit->SetText(g_session.m_petName.c_str());
        Invalidate();
        return 0;
    case UM_SETINFO:
        // The record stays the caller's; the window keeps the pointer, and StoreInfo uses it later
        // to save the place.
        m_info = reinterpret_cast<PETINFOWNDINFO*>(wparam);
        if (!m_info) return 0;
        if (!m_info->IsValid()) m_info->SetDefault();
        Move(m_info->x, m_info->y);
        return 0;
    default: return UIFrameWnd::SendMsg(sender, msg, wparam, lparam, extra1, extra2);
    }
}

void UIPetInfoWnd::OnDraw() {
    const CSession& s = g_session;
    ClearDC(SkinChipColor(2, 2));
    const int title = DrawTitleBar(false, "", 0);
    DrawBackground(title, 0, nullptr);
    if (CBitmapRes* ld = GetUIBitmap(kUIFolder + "sysboxs_ld.bmp")) DrawBitmap(0, m_h - ld->GetHeight(), ld, true);
    if (CBitmapRes* rd = GetUIBitmap(kUIFolder + "sysboxs_rd.bmp"))
        DrawBitmap(m_w - rd->GetWidth(), m_h - rd->GetHeight(), rd, true);
    const auto text = [this](int x, int y, const std::string& t, uint32_t colour = 0) {
        TextOut(x, y, t.c_str(), 0, 0, kFontHeight, colour);
    };
    if (s.m_petNameChanged) {
        // Drawn twice, the dark copy one pixel to the right and on top, which leaves a green edge
        // on the left of the letters.
        text(135, 24, s.m_petName, 0x00FF00);
        text(136, 24, s.m_petName, 0x1E1E1E);
    }
    text(5, 2, MsgStr(584));
    text(100, 24, MsgStr(407));
    text(100, 44, MsgStr(408));
    text(100, 69, MsgStr(585));
    text(100, 89, MsgStr(586));
    text(135, 44, std::to_string(s.m_petLevel));
    text(145, 69, MsgStr(FullnessText(s.m_petFullness)));
    text(145, 89, MsgStr(IntimacyText(s.m_petIntimacy, s.GetDisplayJob())));
    if (!HasPetPicture(s.m_petJob)) return;
    FillBox(160, 44, 110, 18, 0xFAE6E6);
    const char* command = "< Command >";
    const int width = GetTextWidth(command, 0, 0, kFontHeight, 0);
    // Centred on x = 206: a text 60 pixels wide starts at 176.
    text(206 - width / 2, 48, command);
    char illust[256] = {};
    CSession::GetPetIllustName(s.m_petJob, illust);
    // The sprite stands in when the pet has no picture path or the resource doesn't exist.
    if (illust[0] && GetResMgr()->IsExist(illust)) {
        if (CBitmapRes* picture = GetUIBitmap(illust)) DrawBitmap(5, 21, picture, true);
    } else {
        DrawPetSprite();
    }
    text(100, 119, MsgStr(597));
    text(100, 139, MsgStr(s.m_petAccessory != 0 ? 598 : 600));
}

// Draws the first frame of the first action. A missing action file or motion draws nothing, and
// clips without an image are skipped.
void UIPetInfoWnd::DrawPetSprite() {
    const MonsterSprite sprite = LoadMonsterSprite(g_session.m_petJob);
    if (!sprite.act) return;
    const CMotion* motion = sprite.act->GetMotion(0, 0);
    if (!motion) return;
    const CSprClip* first = nullptr;
    int firstX = 0, firstY = 0;
    for (const CSprClip& clip : motion->sprClips) {
        if (clip.sprIndex == -1) continue;
        const SprImage* image = sprite.spr->GetSprite(clip.clipType, clip.sprIndex);
        if (!image) continue;
        int x, y;
        if (!first) {
            // The first clip with an image is centred in the picture area and becomes the anchor:
            // a 40 by 60 image goes to (30, 58). Later clips keep their offset from it, so one
            // whose x is 4 greater is drawn at 34.
            first = &clip;
            firstX = x = kPictureLeft + (kPictureWidth - image->width) / 2;
            firstY = y = kPictureTop + (kPictureHeight - image->height) / 2;
        } else {
            x = firstX + clip.x - first->x;
            y = firstY + clip.y - first->y;
        }
        // Moved in rather than cut at the top and left; cut at the picture's right and
        // bottom edges.
        SpriteDrawOptions options;
        options.clip = SpriteClipBox{0, 0, kPictureCutRight, kPictureCutBottom};
        DrawSpriteImage(*this, std::max(x, 0), std::max(y, 0), *image, clip.clipType, sprite.spr->m_pal,
                        (clip.flags & 1) != 0, options);
    }
}
