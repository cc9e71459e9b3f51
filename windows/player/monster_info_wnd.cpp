/*
 * Shows the card of one monster from a raw 29-byte packet. UM_SETMONSTERINFO copies the packet
 * into the window and asks for a repaint, and OnDraw decodes the fields from those bytes each time
 * it paints, so no decoded copy has to be kept in step. The picture is looked up from the packet's
 * job number during the same paint. Enter and Escape are turned into commands and take the same
 * path as a button click.
 */
#include "windows/player/monster_info_wnd.h"

#include <cmath>
#include <cstring>

#include "app/file/res_mgr.h"
#include "app/msg_str.h"
#include "resource/act_res.h"
#include "resource/spr_res.h"
#include "session/session.h"
#include "ui/controls/button.h"
#include "ui/controls/control_links.h"
#include "ui/skin_mgr.h"
#include "ui/window_mgr.h"

namespace {

constexpr int kFontHeight = 12;
// Where the picture is centred, and the size past which it is shown at half size.
constexpr int kPictureX = 60;
constexpr int kPictureY = 102;
constexpr float kLargestWhole = 199.0f;
// "몬스터\"
const std::string kMonsterFolder = "\xB8\xF3\xBD\xBA\xC5\xCD\\";

uint32_t Chip(int column, int row) { return SkinChipColor(column, row); }

}  // namespace

// Gives both resources or neither, so a caller needs to test only one of the two pointers. The
// casts turn a resource of another type into null, which also ends in the empty result.
MonsterSprite LoadMonsterSprite(int job) {
    const char* name = g_session.GetJobName(job);
    if (!name || !*name) return {};
    const std::string base = kMonsterFolder + name;
    const std::string sprName = base + ".spr", actName = base + ".act";
    CResMgr* res = GetResMgr();
    if (!res->IsExist(sprName.c_str()) || !res->IsExist(actName.c_str())) return {};
    MonsterSprite out;
    out.spr = dynamic_cast<CSprRes*>(res->Get(sprName.c_str()));
    out.act = dynamic_cast<CActRes*>(res->Get(actName.c_str()));
    if (!out.spr || !out.act) return {};
    return out;
}

UIMonsterInfoWnd::UIMonsterInfoWnd() {
    m_defPushId = ID_OK;
    m_defCancelPushId = ID_NONE;
}

// Sizes 0 to 2 map to messages 443 to 445. The packet field is signed, so the lower bound is
// needed as well.
std::string UIMonsterInfoWnd::SizeText(int size) { return size >= 0 && size <= 2 ? MsgStr(443 + size) : ""; }

std::string UIMonsterInfoWnd::RaceText(int race) {
    static const char* const kRaces[] = {"Unknown", "Undead", "Animal", "Plant", "Insect",
                                         "Marine",  "Devil",  "Human",  "Angel", "Dragon"};
    return race >= 0 && race <= 9 ? kRaces[race] : "";
}

std::string UIMonsterInfoWnd::ElementText(int element) {
    // The code's remainder keeps its sign: a negative code names no element.
    const int kind = element % 20;
    // Code 43 leaves 3 and gives message 417; remainders 10 to 19 give an empty text.
    return kind >= 0 && kind <= 9 ? MsgStr(414 + kind) : "";
}

void UIMonsterInfoWnd::OnCreate(int w, int h) {
    const std::string ok = kUIFolder + "btn_ok";
    MakeBitmapButton(this, ok + ".bmp", ok + "_a.bmp", ok + "_b.bmp", ID_OK, w - 46, h - 24, nullptr);
    m_defPushId = ID_OK;
}

int UIMonsterInfoWnd::SendMsg(UIWindow* sender, int msg, intptr_t wparam, intptr_t lparam, intptr_t extra1,
                              intptr_t extra2) {
    switch (msg) {
    case UM_ENTER: return SendMsg(sender, UM_COMMAND, m_defPushId, 0, 0, 0);
    // Escape sends m_defCancelPushId, which the constructor sets to ID_NONE; the command branch
    // acts on ID_OK alone.
    case UM_ESCAPE: return SendMsg(sender, UM_COMMAND, m_defCancelPushId, 0, 0, 0);
    case UM_COMMAND:
        if (wparam == ID_OK) g_windowMgr.RemoveWindow(this);
        return 0;
    case UM_SETMONSTERINFO:
        // The sender must supply at least kPacketSize readable bytes, but may release them after
        // the call. A null pointer keeps the previous packet and only repaints.
        if (wparam) std::memcpy(m_packet.data(), reinterpret_cast<const uint8_t*>(wparam), kPacketSize);
        Invalidate();
        return 0;
    default: (void)lparam, (void)extra1, (void)extra2; return 0;
    }
}

void UIMonsterInfoWnd::DrawLabelBox(int x, int y, const std::string& label, int value, uint32_t border, uint32_t fill) {
    // The fill is one pixel smaller on each side, so what remains of the first box forms the
    // border.
    FillBox(x, y, 70, 16, border);
    FillBox(x + 1, y + 1, 68, 14, fill);
    const std::string text = label + ":" + std::to_string(value);
    const int width = GetTextWidth(text.c_str(), 0, 0, kFontHeight, 0);
    TextOut(x + (70 - width) / 2, y + 2, text.c_str(), 0, 0, kFontHeight, Chip(22, 2));
}

void UIMonsterInfoWnd::OnDraw() {
    ClearDC(Chip(2, 2));
    const int title = DrawTitleBar(false, "", 0);
    DrawBackground(title, 0, nullptr);
    DrawButtonBar(2, 0, 1);
    const auto text = [this](int x, int y, const std::string& t, uint32_t colour = 0) {
        TextOut(x, y, t.c_str(), 0, 0, kFontHeight, colour);
    };
    text(17, 3, MsgStr(406), 0xFFFFFF);
    text(16, 2, MsgStr(406));
    // The HP is little-endian in bytes 8 to 11: 10 27 00 00 in hex gives 10000. The top byte is
    // widened to unsigned before its shift, since a value of 128 or more would run into the sign
    // bit of an int.
    const uint32_t hp = static_cast<uint32_t>(m_packet[8] | m_packet[9] << 8 | m_packet[10] << 16) |
                        static_cast<uint32_t>(m_packet[11]) << 24;
    text(120, 30, MsgStr(407));
    text(160, 30, "Monster");
    text(120, 50, MsgStr(408));
    text(160, 50, std::to_string(Field16(4)));
    text(120, 70, MsgStr(409));
    text(160, 70, std::to_string(static_cast<int32_t>(hp)));
    text(120, 90, MsgStr(270));
    text(160, 90, std::to_string(Field16(12)));
    text(260, 30, MsgStr(410));
    text(300, 30, SizeText(Field16(6)));
    text(260, 50, MsgStr(411));
    text(300, 50, RaceText(Field16(14)));
    text(260, 70, MsgStr(412));
    text(300, 70, std::to_string(Field16(16)));
    text(260, 90, MsgStr(413));
    text(300, 90, ElementText(Field16(18)));
    // The boxes fill column by column: n = 5 lands in column 1, row 1, at (200, 128), with message
    // 419 and byte 24. The bytes are read as signed, so negative resistances show, and n = 9 reads
    // byte 28, the packet's last.
    for (int n = 1; n <= 9; ++n) {
        const int column = (n - 1) / 3, row = (n - 1) % 3;
        DrawLabelBox(120 + 80 * column, 110 + 18 * row, MsgStr(414 + n), static_cast<int8_t>(m_packet[19 + n]),
                     Chip(22, 2), Chip(2, 2));
    }
    DrawPicture();
}

void UIMonsterInfoWnd::DrawPicture() {
    // Field16 extends the sign, so the cast restores job numbers above 32767.
    const MonsterSprite sprite = LoadMonsterSprite(static_cast<uint16_t>(Field16(2)));
    if (!sprite.act) return;
    const CMotion* motion = sprite.act->GetMotion(0, 0);
    if (!motion || motion->sprClips.empty()) return;
    const CSprClip& clip = motion->sprClips.front();
    if (clip.sprIndex == -1) return;
    const SprImage* image = sprite.spr->GetSprite(clip.clipType, clip.sprIndex);
    if (!image) return;
    SpriteDrawOptions options;
    options.scaleX = image->isHalfW ? 2.0f : 1.0f;
    options.scaleY = image->isHalfH ? 2.0f : 1.0f;
    // The limit is tested after the doubling: a half-width image of 120 pixels counts as 240 and
    // returns to 120. Both axes are halved together, which keeps the proportions, so 150 by 220
    // becomes 75 by 110.
    if (image->width * options.scaleX > kLargestWhole || image->height * options.scaleY > kLargestWhole) {
        options.scaleX /= 2;
        options.scaleY /= 2;
    }
    const int width = static_cast<int>(std::lround(image->width * options.scaleX));
    const int height = static_cast<int>(std::lround(image->height * options.scaleY));
    DrawSpriteImage(*this, kPictureX - width / 2, kPictureY - height / 2, *image, clip.clipType, sprite.spr->m_pal,
                    (clip.flags & 1) != 0, options);
}
