/*
 * Shows the cards of the player's two kinds of companion and carries out their buttons. A shared
 * base makes the buttons and bars, restores the window's position and draws the common part; two
 * derived classes add their own controls, texts and commands. Drawing reads g_session afresh, and
 * the bars are given the addresses of session fields, so the cards hold no second set of values. A
 * button press comes in as UM_COMMAND and goes through SendMsg to the derived OnCommand, which
 * sends mode messages and opens or closes windows.
 */
#include "windows/player/companion_info_wnd.h"

#include <ctime>

#include "app/file/res_mgr.h"
#include "app/mode_mgr.h"
#include "app/mode_msg.h"
#include "app/msg_str.h"
#include "resource/bitmap_res.h"
#include "session/item_info.h"
#include "session/session.h"
#include "ui/controls/bar_graph.h"
#include "ui/controls/button.h"
#include "ui/controls/control_links.h"
#include "ui/controls/edit_ctrl.h"
#include "ui/window_factory.h"
#include "ui/window_mgr.h"
#include "windows/common/login_wnd_common.h"
#include "windows/common/player_windows.h"
#include "platform/text/cp949_literal.h"

using namespace tol::text::literals;

namespace {

// Controls that must not be seen are moved here: the 80 by 16 name box at -100, -100 ends at -20,
// -84, wholly outside the window.
constexpr int kParked = -100;
constexpr int kFontHeight = 12;
constexpr int kNumberFont = 1, kNumberHeight = 14;
// Rename refuses this size and above, so 23 bytes is the longest name. A Hangul syllable takes two
// bytes in CP949: 11 fit, 12 do not.
constexpr size_t kNameLimit = 24;
// These ids share one switch with ID_SYS_CLOSE in each OnCommand, so they must stay distinct from
// it and from one another.
enum : int { kRename = 125, kHomunSkills = 230, kFeed = 231, kDelete = 232, kMercSkills = 290, kDismiss = 291 };

// The fullness gauge takes its maximum by address, so this has to be an object with static
// lifetime and not a bare number.
const int32_t kFullnessMax = 100;

// Asks a question and waits for the answer. Any result other than ID_YES counts as a refusal, so
// the callers act on an explicit yes alone.
bool Yes(int msgId) { return g_windowMgr.ErrorMsg(MsgStr(msgId), 2, 0, false, 0, "메시지"_cp949) == ID_YES; }

void ToggleWindow(int id) {
    if (g_windowMgr.GetWindow(id))
        g_windowMgr.DeleteWindow(id);
    else
        g_windowMgr.MakeWindow(id);
}

}  // namespace

UICompanionInfoWnd::UICompanionInfoWnd() { m_defPushId = ID_SYS_CLOSE; }

void UICompanionInfoWnd::StoreInfo() { StoreWindowRect(m_info, *this); }

// The three pictures follow from one base name: "btn_feed" gives btn_feed.bmp, btn_feed_a.bmp and
// btn_feed_b.bmp in the interface folder.
UIBitmapButton* UICompanionInfoWnd::Button(const char* base, int id, int x, int y) {
    const std::string name = kUIFolder + base;
    return MakeBitmapButton(this, name + ".bmp", name + "_a.bmp", name + "_b.bmp", id, x, y, nullptr);
}

// Takes addresses, not values, so the caller must pass variables that outlive the window; both
// cards pass fields of g_session. The bars sit three pixels below the numbers DrawCard writes at y
// 70 and 85.
void UICompanionInfoWnd::AddBars(const int32_t* hp, const int32_t* maxHp, const int32_t* sp, const int32_t* maxSp) {
    auto* hpBar = new UIBarGraphPlayerHp;
    hpBar->Create(85, 9);
    hpBar->Move(117, 73);
    hpBar->SetValue(hp, maxHp);
    AddChild(hpBar);
    auto* spBar = new UIBarGraphPlayerSp;
    spBar->Create(85, 9);
    spBar->Move(117, 88);
    spBar->SetValue(sp, maxSp);
    AddChild(spBar);
}

int UICompanionInfoWnd::SendMsg(UIWindow* sender, int msg, intptr_t wparam, intptr_t lparam, intptr_t extra1,
                                intptr_t extra2) {
    switch (msg) {
    // Answered here so that it does not reach the frame window's own handling.
    case UM_ENTER: return 0;
    case UM_SETINFO:
        // The pointer is kept, since StoreInfo writes the position back through it; the record
        // must therefore outlive the window.
        m_info = reinterpret_cast<WndRect*>(wparam);
        if (!m_info) return 0;
        // An unusable record is reset before its position is read, otherwise the window would move
        // to whatever the record held.
        if (!IsValidRecord()) SetDefaultRecord();
        Move(m_info->x, m_info->y);
        return 0;
    case UM_REFRESHITEM: Invalidate(); return 0;
    case UM_COMMAND: OnCommand(static_cast<int>(wparam)); return 0;
    default: return UIFrameWnd::SendMsg(sender, msg, wparam, lparam, extra1, extra2);
    }
}

bool UICompanionInfoWnd::DrawCard(const std::string& title, const int32_t (&stats)[8], int job, int level, int hp,
                                  int maxHp, int sp, int maxSp) {
    if (CBitmapRes* back = GetUIBitmap(kUIBasicFolder + "homuninfo_bg.bmp")) DrawBitmap(0, 0, back, false);
    const auto text = [this](int x, int y, const std::string& t) { TextOut(x, y, t.c_str(), 0, 0, kFontHeight, 0); };
    text(5, 2, title);
    text(100, 24, MsgStr(407));
    text(100, 47, MsgStr(408));
    // Seven values go down the column in steps of 18, from y 24 to y 132. The eighth needs a
    // conversion and takes the next step, 150, on its own.
    for (int n = 0; n < 7; ++n) {
        const std::string v = std::to_string(stats[n]);
        TextOutRight(79, 24 + 18 * n, v.c_str(), 0, kNumberFont, kNumberHeight, 0);
    }
    // The last value is a delay, shown the other way round so that a smaller delay gives a larger
    // number: 500 is written as (2000 - 500) / 10 = 150.
    const std::string delay = std::to_string((2000 - stats[7]) / 10);
    TextOutRight(79, 150, delay.c_str(), 0, kNumberFont, kNumberHeight, 0);
    text(135, 47, std::to_string(level));
    // Job -1 stands for a companion not known yet. The callers also stop on this result, before
    // their own values.
    if (job == -1) return false;
    const std::string hpText = std::to_string(hp) + " / " + std::to_string(maxHp);
    const std::string spText = std::to_string(sp) + " / " + std::to_string(maxSp);
    TextOut(218, 70, hpText.c_str(), 0, kNumberFont, kNumberHeight, 0);
    TextOut(218, 85, spText.c_str(), 0, kNumberFont, kNumberHeight, 0);
    return true;
}

// ---- The homunculus

bool UIHomunInfoWnd::IsValidRecord() const { return static_cast<HOMUNINFOWNDINFO*>(m_info)->IsValid() != 0; }
// The cast relies on UM_SETINFO having brought this window's own kind of record, and on SendMsg
// having ruled out null before it calls here.
void UIHomunInfoWnd::SetDefaultRecord() { static_cast<HOMUNINFOWNDINFO*>(m_info)->SetDefault(); }

// Turns the intimacy value into a message id. The ranges are closed and join without gaps from 0
// to 1000: 100 gives 672 and 101 gives 673. A negative value or one above 1000 falls through to
// 676.
int UIHomunInfoWnd::IntimacyText(int intimacy) {
    if (intimacy >= 0 && intimacy <= 3) return 1022;
    if (intimacy >= 4 && intimacy <= 10) return 1021;
    if (intimacy >= 11 && intimacy <= 100) return 672;
    if (intimacy >= 101 && intimacy <= 250) return 673;
    if (intimacy >= 251 && intimacy <= 750) return 669;
    if (intimacy >= 751 && intimacy <= 910) return 674;
    if (intimacy >= 911 && intimacy <= 1000) return 675;
    return 676;
}

void UIHomunInfoWnd::OnCreate(int, int) {
    CSession& s = g_session;
    AddCloseButton("", 0);
    m_nameEdit = new UIEditCtrl2;
    m_nameEdit->Create(80, 16);
    AddChild(m_nameEdit);
    // The job name is written into the session itself, so the edit box, the drawing and a
    // cancelled rename all show the same text.
    if (s.m_homunName.empty()) s.m_homunName = s.GetJobName(s.m_homunJob);
    // Once the name has been changed, the edit box and its button are both parked and OnDraw
    // writes the name as plain text instead.
    const bool changed = s.m_homunNameChanged != 0;
    if (s.m_homunJob == -1 || changed)
        m_nameEdit->Move(kParked, kParked);
    else
        m_nameEdit->Move(135, 22);
    m_nameEdit->SetText(s.m_homunName.c_str());
    // The box lets more be typed than a name may hold; the length check in Rename is what enforces
    // the limit.
    m_nameEdit->SetMaxLength(50);
    m_nameEdit->SetBackColor(232, 232, 232);
    Button("btn_del", kDelete, 187, 44);
    Button("btn_skill", kHomunSkills, 232, 44);
    Button("btn_feed", kFeed, 210, 155);
    m_renameButton = Button("btn_rewrite", kRename, changed ? kParked : 232, changed ? kParked : 21);
    AddBars(&s.m_homunHp, &s.m_homunMaxHp, &s.m_homunSp, &s.m_homunMaxSp);
    auto* exp = new UIBarGraph4;
    exp->Create(102, 6);
    exp->Move(101, 119);
    exp->SetValueSource(&s.m_homunExp, &s.m_homunNextExp);
    exp->m_noWarning = 1;
    AddChild(exp);
    auto* fullness = new UIBarGraph4;
    fullness->Create(102, 6);
    fullness->Move(101, 145);
    fullness->SetValueSource(&s.m_homunHunger, &kFullnessMax);
    AddChild(fullness);
    m_defPushId = ID_SYS_CLOSE;
}

// Checks the length, asks for confirmation, sends the new name and then switches the card to its
// renamed state. A name that is too long stays in the box for the player to shorten.
void UIHomunInfoWnd::Rename() {
    CSession& s = g_session;
    const std::string name = m_nameEdit ? m_nameEdit->GetText() : std::string();
    if (name.size() >= kNameLimit) {
        g_windowMgr.ErrorMsg(MsgStr(938), 0, 0, false, 0, "메시지"_cp949);
        return;
    }
    if (g_windowMgr.ErrorMsg(FormatTextArg(MsgStr(939), name).c_str(), 2, 0, false, 0, "메시지"_cp949) == ID_NO) {
        // A refusal puts the session's name back in the box and sends nothing.
        m_nameEdit->SetText(s.m_homunName.c_str());
        return;
    }
    // The message carries a pointer into a local string, which is valid only until this function
    // returns.
    SendModeMsg(MM_RENAME_HOMUN, reinterpret_cast<intptr_t>(name.c_str()));
    // The session is updated at once, without waiting for a reply. From here on OnDraw writes the
    // name itself, which is why the controls are parked below.
    s.m_homunNameChanged = 1;
    s.m_homunName = name;
    if (m_renameButton) m_renameButton->Move(kParked, kParked);
    m_nameEdit->Move(kParked, kParked);
    Invalidate();
}

void UIHomunInfoWnd::OnCommand(int id) {
    switch (id) {
    case kRename: Rename(); break;
    case ID_SYS_CLOSE: g_windowMgr.DeleteWindow(WID_HOMUNINFOWND); break;
    case kHomunSkills: ToggleWindow(WID_HOMUNSKILLLISTWND); break;
    case kFeed:
        if (Yes(601)) SendModeMsg(MM_HOMUN_COMMAND, 1);
        break;
    case kDelete:
        if (!Yes(955)) break;
        SendModeMsg(MM_HOMUN_COMMAND, 2);
        // Both windows showing the homunculus close before its data is cleared. After this call
        // the code uses globals only and must not touch members, as this window has just been
        // deleted.
        g_windowMgr.DeleteWindow(WID_HOMUNINFOWND);
        g_windowMgr.DeleteWindow(WID_HOMUNSKILLLISTWND);
        g_session.ClearHomunStatus();
        g_session.m_hasHomun = 0;
        break;
    default: break;
    }
}

void UIHomunInfoWnd::OnDraw() {
    const CSession& s = g_session;
    int32_t stats[8];
    // Copied into a plain array because DrawCard takes a reference to exactly eight values.
    for (int i = 0; i < 8; ++i) stats[i] = s.m_homunValues[static_cast<size_t>(i)];
    const auto text = [this](int x, int y, const std::string& t) { TextOut(x, y, t.c_str(), 0, 0, kFontHeight, 0); };
    const bool known = DrawCard(MsgStr(936), stats, s.m_homunJob, s.m_homunLevel, s.m_homunHp, s.m_homunMaxHp,
                                s.m_homunSp, s.m_homunMaxSp);
    text(100, 105, MsgStr(1019));
    text(216, 105, MsgStr(597));
    text(100, 131, MsgStr(585));
    text(100, 159, MsgStr(586));
    text(140, 159, ":");
    // Drawn only after a rename, since until then the edit box shows the name at this place. The
    // dark text goes over the green one a pixel to the right, leaving a green edge.
    if (s.m_homunNameChanged) {
        TextOut(135, 24, s.m_homunName.c_str(), 0, 0, kFontHeight, 0x00FF00);
        TextOut(136, 24, s.m_homunName.c_str(), 0, 0, kFontHeight, 0x1E1E1E);
    }
    if (!known) return;
    const std::string next = std::to_string(s.m_homunNextExp);
    TextOutRight(200, 104, next.c_str(), 0, kNumberFont, kNumberHeight, 0);
    const std::string fullness = std::to_string(s.m_homunHunger) + " / 100";
    TextOutRight(200, 130, fullness.c_str(), 0, kNumberFont, kNumberHeight, 0);
    if (s.m_homunAccessory != 0) {
        ITEM_INFO item;
        // The accessory's picture file is named after the item, so the item is looked up first to
        // get its full name.
        item.SetItemName(s.m_homunAccessory);
        const std::string path = kUIFolder + "item\\" + item.GetFullName() + ".bmp";
        // Tested first, so an accessory without a picture leaves the spot empty.
        if (GetResMgr()->IsExist(path.c_str()))
            if (CBitmapRes* picture = GetUIBitmap(path)) DrawBitmap(235, 122, picture, true);
    } else {
        text(220, 130, MsgStr(600));
    }
    text(150, 159, MsgStr(IntimacyText(s.m_homunIntimacy)));
}

// ---- The mercenary

bool UIMerInfoWnd::IsValidRecord() const { return static_cast<MERINFOWNDINFO*>(m_info)->IsValid() != 0; }
void UIMerInfoWnd::SetDefaultRecord() { static_cast<MERINFOWNDINFO*>(m_info)->SetDefault(); }

// Picks the title from three blocks of ten job ids, 6020 giving 1181 for example. The message ids
// do not follow the order of the blocks. Any other job, -1 included, gets 1367.
int UIMerInfoWnd::TitleText(int job) {
    if (job >= 6017 && job <= 6026) return 1181;
    if (job >= 6037 && job <= 6046) return 1182;
    if (job >= 6027 && job <= 6036) return 1183;
    return 1367;
}

void UIMerInfoWnd::OnCreate(int, int) {
    CSession& s = g_session;
    AddCloseButton("", 0);
    Button("btn_fired", kDismiss, 187, 44);
    Button("btn_skill", kMercSkills, 232, 44);
    AddBars(&s.m_mercHp, &s.m_mercMaxHp, &s.m_mercSp, &s.m_mercMaxSp);
    m_defPushId = ID_SYS_CLOSE;
}

void UIMerInfoWnd::OnCommand(int id) {
    switch (id) {
    case kRename: Invalidate(); break;
    case ID_SYS_CLOSE: g_windowMgr.DeleteWindow(WID_MERINFOWND); break;
    case kMercSkills: ToggleWindow(WID_MERSKILLLISTWND); break;
    case kDismiss:
        if (!Yes(1370)) break;
        SendModeMsg(MM_MERC_COMMAND, 2);
        // As on the other card, the windows close first, and what follows uses the session alone
        // because this object is gone.
        g_windowMgr.DeleteWindow(WID_MERINFOWND);
        g_windowMgr.DeleteWindow(WID_MERSKILLLISTWND);
        g_session.ClearMercStatus();
        g_session.m_hasMerc = 0;
        break;
    default: break;
    }
}

void UIMerInfoWnd::OnDraw() {
    const CSession& s = g_session;
    int32_t stats[8];
    for (int i = 0; i < 8; ++i) stats[i] = s.m_mercStats[static_cast<size_t>(i)];
    const auto text = [this](int x, int y, const std::string& t, uint32_t colour = 0) {
        TextOut(x, y, t.c_str(), 0, 0, kFontHeight, colour);
    };
    const bool known = DrawCard(MsgStr(TitleText(s.m_mercJob)), stats, s.m_mercJob, s.m_mercLevel, s.m_mercHp,
                                s.m_mercMaxHp, s.m_mercSp, s.m_mercMaxSp);
    text(100, 111, MsgStr(1184));
    text(100, 135, MsgStr(1185));
    text(100, 159, MsgStr(1186));
    text(230, 133, MsgStr(1187));
    // Grey first, then black one pixel to the left, so the grey shows as a shadow.
    text(136, 24, s.m_mercName, 0x646464);
    text(135, 24, s.m_mercName);
    if (!known) return;
    const std::time_t end = s.m_mercExpireTime;
    std::tm local{};
    // The expiry is an absolute time; it is shown in the time zone of the player's computer.
    localtime_r(&end, &local);
    char when[128] = {};
    // The format is a data file's text: strftime writes no more than the buffer.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
    std::strftime(when, sizeof when, MsgStr(1260), &local);
#pragma GCC diagnostic pop
    text(155, 111, when, 0x0000FF);
    const auto number = [this](int x, int y, int v) {
        const std::string t = std::to_string(v);
        TextOut(x, y, t.c_str(), 0, kNumberFont, kNumberHeight, 0);
    };
    number(170, 133, s.m_mercTrust);
    number(170, 157, s.m_mercSummonCount);
    number(245, 157, s.m_mercKills);
}
