// The guild window: one frame shown as one of seven pages (windows 60 .. 66), each its
// own class under UIGuildWnd, which draws the tab strip, switches pages by the rights
// the server granted and keeps the shared place record; and the two reason windows
// (75, 76) that ask why a member leaves or is expelled. The pages show g_guildInfo and
// turn the player's edits into the game's guild requests.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "session/guild_info.h"
#include "session/skill_info.h"
#include "ui/controls/image_menu.h"  // MenuItemInfo
#include "ui/frame_wnd.h"
#include "ui/window_info.h"

class UIBitmapButton;
class UICheckBox;
class UIEditCtrl;
class UIScrollBar;
class UIStaticText;

// The rows of a paged list and its scroll bar.
struct GuildRowList {
    UIScrollBar* bar = nullptr;
    int32_t first = 0;
    int32_t selected = -1;
    int32_t visible = 5;
    bool active = false;

    void Update(int entries);
    // Moves the first row by lines; the change.
    int Scroll(int lines, int entries);
};

class UIGuildWnd : public UIFrameWnd {
public:
    static constexpr int kPages = 7;
    static constexpr int kTabWidth = 66;

    void StoreInfo() override;
    void OnDraw() override;
    void OnLBtnDown(int x, int y) override;
    int SendMsg(UIWindow* sender, int msg, intptr_t wparam, intptr_t lparam, intptr_t extra1, intptr_t extra2) override;
    virtual int GetPageIndex() const = 0;

    // Whether the rights mask lets the tab strip open a page (-1: not received, all).
    static bool PageAllowed(int page, int32_t rights);
    // The page a click in the tab strip at x names.
    static int TabAt(int x);

    GUILDWNDINFO* m_info = nullptr;
    UIStaticText* m_tabs[6] = {};

protected:
    void CreateTabs();
    // The guild information when none came yet, then the page's own data.
    void RequestPage(int page);
    void DrawTabs(int current);
    // Fills a box in a colour chip.
    void Chip(int x, int y, int w, int h, int column, int row);
    int ListMessage(GuildRowList& list, int entries, int msg, intptr_t wparam);
    // The wheel scrolls a list by up to three rows, through the list's own scroll message.
    void WheelRows(GuildRowList& list, int delta);
};

class UIGuildInfoManageWnd : public UIGuildWnd {
public:
    static constexpr int kEditCommand = 219;
    static constexpr int kDeleteRelation = 27;

    ~UIGuildInfoManageWnd() override;
    void OnCreate(int w, int h) override;
    void OnDraw() override;
    void OnRBtnUp(int x, int y) override;
    int SendMsg(UIWindow* sender, int msg, intptr_t wparam, intptr_t lparam, intptr_t extra1, intptr_t extra2) override;
    int GetPageIndex() const override { return 0; }

    // The chart point of a tendency, as the page draws it.
    static std::pair<int, int> TendencyPoint(int x, int y);
    // The emblem files the "emblem" folder of the game folder holds.
    void ListEmblemFiles();
    // Reads, checks and compresses an emblem file of that folder; false when it is not
    // a 24 x 24 bitmap or does not compress.
    bool PrepareEmblemUpload(const std::string& name);

    UIBitmapButton* m_editButton = nullptr;
    std::vector<std::string> m_emblemFiles;
    std::vector<MenuItemInfo> m_menu;
    std::string m_emblemName;
    std::vector<uint8_t> m_upload;
    int32_t m_guildId = 0;
    int32_t m_emblemVersion = 0;
    int32_t m_allySelected = -1;
    int32_t m_enemySelected = -1;

private:
    void TakeGuild();
    void PlaceEditButton();
};

class UIGuildMemberManageWnd : public UIGuildWnd {
public:
    static constexpr int kPositionButton = 214;
    static constexpr int kRowPitch = 35;

    void OnCreate(int w, int h) override;
    void OnDraw() override;
    void OnLBtnDown(int x, int y) override;
    void OnRBtnDown(int x, int y) override;
    void OnRBtnUp(int x, int y) override;
    void OnWheel(int delta) override;
    int SendMsg(UIWindow* sender, int msg, intptr_t wparam, intptr_t lparam, intptr_t extra1, intptr_t extra2) override;
    int GetPageIndex() const override { return 1; }

    int HitEntry(int x, int y) const;
    // The job column's text: the job's name, for some services a message text instead.
    static std::string JobText(int job, int sex);
    // A position chosen for the selected member (the drop-down list's answer).
    void ChoosePosition(int positionId);

    static constexpr int kVisibleRows = 5;
    // The text labels of a visible row.
    struct RowLabels {
        UIStaticText* name = nullptr;      // 44 x 15
        UIStaticText* position = nullptr;  // 52 x 15
        UIStaticText* job = nullptr;       // 39 x 15
        UIStaticText* memo = nullptr;      // 39 x 15
    };

    std::vector<UIBitmapButton*> m_positionButtons;
    RowLabels m_labels[kVisibleRows];
    UIBitmapButton* m_okButton = nullptr;
    std::vector<MenuItemInfo> m_menu;
    GuildRowList m_rows;
    int32_t m_chosen = 0;
    std::vector<GuildMemberInfo> m_members;
    std::map<int32_t, GuildMemberPosition> m_edits;

private:
    // An online member's face: clip 1 of the head's first motion, in the head's palette.
    void DrawHead(const GuildMemberInfo& m, int x, int y);
    void BuildMenu();
    void MenuCommand(int entry);
    void PlaceOk();
};

class UIGuildPositionManageWnd : public UIGuildWnd {
public:
    static constexpr int kRows = 11, kTitleEdit = 216, kTributeEdit = 217;

    // A redraw also ends the editing of the page's own edits.
    void Invalidate() override;
    void OnCreate(int w, int h) override;
    void OnDraw() override;
    void OnLBtnDown(int x, int y) override;
    void OnRBtnDown(int x, int y) override;
    void OnWheel(int delta) override;
    int SendMsg(UIWindow* sender, int msg, intptr_t wparam, intptr_t lparam, intptr_t extra1, intptr_t extra2) override;
    int GetPageIndex() const override { return 2; }

    // The entry under the point (it may lie past the list), or -1.
    int HitEntry(int x, int y) const;

    // The master's controls of each visible row; the others get the two labels.
    UICheckBox* m_joinBoxes[kRows] = {};
    UICheckBox* m_punishBoxes[kRows] = {};
    UIEditCtrl* m_tributeEdits[kRows] = {};
    UIEditCtrl* m_titleEdits[kRows] = {};
    UIStaticText* m_tributeLabels[kRows] = {};
    UIStaticText* m_titleLabels[kRows] = {};
    UIBitmapButton* m_okButton = nullptr;
    GuildRowList m_rows;
    std::vector<GuildPositionInfo> m_positions;
    // The edited positions by position id, sent together by OK.
    std::map<int32_t, GuildPositionInfo> m_edits;

private:
    void PlaceOk();
    // The row of the control that sent a report (unknownRow when none of them did), or -1
    // on a page without these controls.
    template <class Control>
    int RowOf(Control* const (&controls)[kRows], const UIWindow* sender, int unknownRow) const;
    // The position shown in a row, or null.
    GuildPositionInfo* RowEntry(int row);
    // Keeps an edited position for OK.
    void Edited(const GuildPositionInfo& position);
    bool m_droppingFocus = false;
};

class UIGuildSkillWnd : public UIGuildWnd {
public:
    void OnCreate(int w, int h) override;
    void OnDraw() override;
    void OnLBtnDown(int x, int y) override;
    void OnRBtnDown(int x, int y) override;
    void OnRBtnUp(int x, int y) override;
    void OnWheel(int delta) override;
    int SendMsg(UIWindow* sender, int msg, intptr_t wparam, intptr_t lparam, intptr_t extra1, intptr_t extra2) override;
    int GetPageIndex() const override { return 3; }

    // The guild skills the page lists: learned or raisable ones.
    static std::vector<SkillInfo> ListedSkills();

    GuildRowList m_rows;
    std::vector<SkillInfo> m_skills;
    UIBitmapButton* m_upButtons[7] = {};
    // The use-level arrows of each row (down 194.., up 201..), never shown here.
    UIBitmapButton* m_downArrows[7] = {};
    UIBitmapButton* m_upArrows[7] = {};
    std::vector<MenuItemInfo> m_menu;

private:
    void UpdateButtons();
    // The entry under the point, or -1.
    int SkillAt(int x, int y) const;
    void Select(int entry);
    // The selected skill, or null.
    const SkillInfo* Selected() const;
};

class UIGuildBanishedMemberWnd : public UIGuildWnd {
public:
    void OnCreate(int w, int h) override;
    void OnDraw() override;
    void OnLBtnDown(int x, int y) override;
    void OnWheel(int delta) override;
    int SendMsg(UIWindow* sender, int msg, intptr_t wparam, intptr_t lparam, intptr_t extra1, intptr_t extra2) override;
    int GetPageIndex() const override { return 4; }

    static constexpr int kRows = 11;
    GuildRowList m_rows;
    // Each visible row's name (78 x 15) and reason (288 x 15).
    UIStaticText* m_nameLabels[kRows] = {};
    UIStaticText* m_reasonLabels[kRows] = {};
};

class UIGuildNoticeWnd : public UIGuildWnd {
public:
    static constexpr int kSendCommand = 218, kSubjectEdit = 222, kLineEdit = 223;

    void OnCreate(int w, int h) override;
    void OnDraw() override;
    int SendMsg(UIWindow* sender, int msg, intptr_t wparam, intptr_t lparam, intptr_t extra1, intptr_t extra2) override;
    int GetPageIndex() const override { return 5; }

    // The notice text the send button posts: each non-empty line and a blank.
    std::string JoinedText() const;

    UIEditCtrl* m_subject = nullptr;
    UIEditCtrl* m_lines[9] = {};
    UIBitmapButton* m_sendButton = nullptr;
    bool m_subjectEdited = false;
    bool m_textEdited = false;

private:
    void PlaceSend();
};

class UIGuildTotalInfoWnd : public UIGuildWnd {
public:
    void OnCreate(int w, int h) override;
    void OnDraw() override;
    void OnLBtnDown(int x, int y) override;
    void OnWheel(int delta) override;
    int SendMsg(UIWindow* sender, int msg, intptr_t wparam, intptr_t lparam, intptr_t extra1, intptr_t extra2) override;
    int GetPageIndex() const override { return 6; }

    static constexpr int kRows = 12;
    // Each visible row's guild name (78 x 15).
    UIStaticText* m_nameLabels[kRows] = {};
    GuildRowList m_rows;
};

class UIGuildLeaveReasonDescWnd : public UIFrameWnd {
public:
    void OnCreate(int w, int h) override;
    void OnDraw() override;
    int SendMsg(UIWindow* sender, int msg, intptr_t wparam, intptr_t lparam, intptr_t extra1, intptr_t extra2) override;

    UIEditCtrl* m_reason = nullptr;
    UIStaticText* m_prompt = nullptr;

protected:
    virtual int OwnId() const;
    virtual void Answer();
};

class UIGuildBanReasonDescWnd : public UIGuildLeaveReasonDescWnd {
public:
    void OnCreate(int w, int h) override;
    int SendMsg(UIWindow* sender, int msg, intptr_t wparam, intptr_t lparam, intptr_t extra1, intptr_t extra2) override;

    // The guild, account and character ids of the member.
    uint32_t m_target[3] = {};

protected:
    int OwnId() const override;
    void Answer() override;
};

// The guild window's page of a window id, or null for other ids.
UIWindow* NewGuildWindow(int id);
