/*
 * Shows a skill's description text or a card's picture, each on a message from another window. The
 * skill window asks the Lua script for the text, fills its viewer and then sizes itself to the
 * line count. The card window turns an item id text into a picture path and draws it under the
 * item's name. Both remember what they show, but a repeated request differs: the skill window
 * stays as it is, while the card window closes.
 */
#include "windows/skills/skill_describe_wnd.h"

#include <cstdio>

#include "app/client_info.h"
#include "app/globals.h"
#include "app/language.h"
#include "app/lua_bridge.h"
#include "app/msg_str.h"
#include "session/item_info.h"
#include "session/session.h"
#include "session/skill_info.h"
#include "session/tables/item_tables.h"
#include "ui/controls/button.h"
#include "ui/controls/control_links.h"
#include "ui/controls/text_viewer.h"
#include "windows/common/message_box_wnd.h"
#include "ui/window_factory.h"
#include "ui/window_mgr.h"

namespace {

constexpr uint32_t kColorKey = 0xFFFF00FF;
constexpr int kUnknownSkillLineLength = 33;

}  // namespace

// ---- UISkillDescribeWnd

void UISkillDescribeWnd::OnCreate(int w, int h) {
    m_skillName = MsgStr(526);
    // No skill is shown yet; -1 keeps the first request from being taken for a repeat.
    m_skillId = -1;
    m_textViewer = AddBoxTextViewer(this, 3, 3, w - 6, h - 6);
    m_closeButton = AddCloseButton("ESC", w);
}

void UISkillDescribeWnd::OnDraw() {
    ClearDC(kColorKey);
    DrawRoundBoxOutline(0, 0, m_w, m_h, RgbColor(195, 195, 195));
    DrawRoundBoxOutline(2, 2, m_w - 4, m_h - 4, 0xFFFFFF);
}

// Returns -1 when the skill is already shown and 0 otherwise. The close button is placed before
// that test, so a repeated request can still hide or show it; hiding means moving it outside the
// window.
int UISkillDescribeWnd::ShowSkill(int skillId, intptr_t l, intptr_t e1, intptr_t e2) {
    if (m_closeButton) {
        if (e2 != 0)
            m_closeButton->Move(-100, -100);
        else
            m_closeButton->Move(m_w - 14, 3);
    }
    if (skillId == m_skillId) return -1;
    m_skillName = GetSkillName(skillId);
    m_skillNameWithSp = m_skillName;
    m_skillId = skillId;
    const SkillInfo owned = g_session.GetSkill(skillId);
    // The cost is added just for a skill the player has at a level above none and that costs
    // something; a cost of 12 appends " (Sp : 12)".
    if (owned.m_isValid && owned.m_level != 0 && owned.m_spCost != 0) {
        char cost[32];
        std::snprintf(cost, sizeof cost, " (Sp : %d)", owned.m_spCost);
        m_skillNameWithSp += cost;
    }
    m_iconName = kUIFolder + "item\\" + GetSkillIdName(skillId) + ".bmp";
    if (!m_textViewer) return 0;
    // Old lines must go first, since the window's height is taken from the viewer's line count
    // below.
    m_textViewer->ClearItems();

    // The script's flag needs e2 to be exactly 1 and the other two to be 0, whereas any e2 other
    // than 0 hides the close button.
    const int flag = l == 0 && e1 == 0 && e2 == 1 ? 1 : 0;
    std::string text;
    // The format passes three integers and takes one string back into text. A call that works but
    // gives an empty text adds no line; a failed call shows "Unknown Skill".
    const bool ok = GetLuaBridge()->CallFunc("GetSkillDescript", "ddd>s", g_session.m_job, skillId, flag, &text);
    if (ok) {
        if (!text.empty()) {
            std::string tag = g_language ? g_language->GetCharsetTag(false) : std::string();
            // At most three characters of the charset tag are put in front of the text; without a
            // language object there is no tag.
            if (tag.size() > 3) tag.resize(3);
            const std::string shown = tag + text;
            m_textViewer->SendMsg(this, UM_ADDTEXT, reinterpret_cast<intptr_t>(shown.c_str()), 0, 0, 1);
        }
    } else {
        m_textViewer->SendMsg(this, UM_ADDTEXT, reinterpret_cast<intptr_t>("Unknown Skill"), kUnknownSkillLineLength, 0,
                              0);
    }
    const int lines = m_textViewer->GetLineCount();
    // Five lines give a viewer of 5 * 18 + 4 = 94 and a window of 5 * 18 + 10 = 100, which keeps
    // the margin of 3 above and below that OnCreate set.
    m_textViewer->Resize(m_textViewer->m_w, lines * kLineHeight + 4);
    Resize(m_w, lines * kLineHeight + 10);
    Invalidate();
    g_windowMgr.MoveToTop(this);
    return 0;
}

int UISkillDescribeWnd::SendMsg(UIWindow* sender, int msg, intptr_t wparam, intptr_t lparam, intptr_t extra1,
                                intptr_t extra2) {
    if (msg == UM_SHOWSKILLDESC) return ShowSkill(static_cast<int>(wparam), lparam, extra1, extra2);
    if (msg == UM_COMMAND && wparam == ID_SYS_CLOSE) {
        g_windowMgr.DeleteWindow(WID_SKILLDESCRIBEWND);
        return 0;
    }
    return UIFrameWnd::SendMsg(sender, msg, wparam, lparam, extra1, extra2);
}

// ---- UICardItemIllustWnd

void UICardItemIllustWnd::OnCreate(int w, int) {
    m_isIdentified = 0;
    // A message text stands in as the id until the first card is asked for.
    m_itemId = MsgStr(527);
    AddCloseButton(nullptr, w);
}

void UICardItemIllustWnd::OnDraw() {
    DrawTitleBar(false, "", 0);
    if (!m_bitmapName.empty()) DrawBitmap(0, 17, GetBitmapRes(m_bitmapName), false);
    // A temporary item carries the id text and the identified flag, so the name is drawn by the
    // shared item name code.
    ITEM_INFO card;
    card.m_itemName = m_itemId;
    card.m_isIdentified = m_isIdentified;
    DrawItemName(*this, 10, 3, card, 0, 0);
}

int UICardItemIllustWnd::SendMsg(UIWindow* sender, int msg, intptr_t wparam, intptr_t lparam, intptr_t extra1,
                                 intptr_t extra2) {
    if (msg == UM_SHOWCARDILLUST) {
        const char* text = reinterpret_cast<const char*>(wparam);
        // A null pointer counts as an empty id text.
        const std::string itemId = text ? text : "";
        m_isIdentified = lparam != 0;
        // The id arrives as text; a temporary item turns it into the number that the card tables
        // are asked with.
        ITEM_INFO probe;
        probe.m_itemName = itemId;
        const int id = probe.GetItemId();
        const char* illust = GetCardInfo(id).m_illustName;
        if (IsCardItem(id) && itemId != m_itemId) {
            m_itemId = itemId;
            // A card without an illustration name still gets a path, with nothing before ".bmp".
            m_bitmapName = kUIFolder + "cardBmp\\" + (illust ? illust : "") + ".bmp";
            Invalidate();
            g_windowMgr.MoveToTop(this);
            return 0;
        }
        // Asking again for the shown card, or for an item that is no card, closes it.
        g_windowMgr.DeleteWindow(WID_CARDITEMILLUSTWND);
        return 0;
    }
    if (msg == UM_COMMAND && wparam == ID_SYS_CLOSE) {
        g_windowMgr.DeleteWindow(WID_CARDITEMILLUSTWND);
        return 0;
    }
    return UIFrameWnd::SendMsg(sender, msg, wparam, lparam, extra1, extra2);
}
