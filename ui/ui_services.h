// What the UI framework takes from parts of the client that are built elsewhere and
// reach it through a small table: the session's data (UISessionLink), the game mode,
// the frame drawing, the snap manager, the operations of particular window classes
// and of the chat window, and the boxes the manager builds. An empty entry is a
// service that is not there yet: the caller then goes on as the comment in brackets
// says.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class UIWindow;

// The session's data the framework reads and writes (CSession). Without a session
// link every question answers "none" and every change is dropped.
class UISessionLink {
public:
    virtual ~UISessionLink() = default;

    // Short-cut slots: four pages of nine; "nothing" marks an empty slot, a leading
    // "#" a skill.
    virtual void ResetShortcutNames() = 0;
    virtual void ClearShortcutSkillLevels() = 0;
    virtual void SetShortcutPage(int page) = 0;
    virtual void SetShortcutName(const std::string& name, int slot) = 0;
    virtual void SetShortcutSlot(const std::string& name, int level, int slot) = 0;
    virtual void SetShortcutSkillLevel(int level, int slot) = 0;
    virtual std::string GetShortcutName(int slot) = 0;
    virtual int GetShortcutSkillLevel(int slot) = 0;
    virtual std::string GetServerName() = 0;
    virtual int GetCharSlot() = 0;

    // Chosen skill use levels: player skills 1 .. 2538, homunculus from 8000,
    // mercenary from 8200.
    virtual void SetSkillUseLevel(int skillId, int level) = 0;
    virtual void SetHomunSkillUseLevel(int skillId, int level) = 0;
    virtual void SetMercSkillUseLevel(int skillId, int level) = 0;
    virtual int GetSkillUseLevel(int skillId) = 0;
    virtual int GetHomunSkillUseLevel(int skillId) = 0;
    virtual int GetMercSkillUseLevel(int skillId) = 0;
    // GetSkillIdName ("Zero Skill" when the script has none) and IsLevelUseSkill.
    virtual std::string GetSkillIdName(int skillId) = 0;
    virtual bool IsLevelUseSkill(int skillId) = 0;

    // What the window factory asks before it opens some windows.
    virtual bool HasPet() = 0;
    virtual bool HasHomun() = 0;
    virtual bool HasMerc() = 0;
    virtual std::string GetMemorialDunName() = 0;
    virtual int GetOtherServerCharCount() = 0;
    virtual int GetPartyMemberCount() = 0;
    virtual void ClearStoreSearchResults() = 0;

    virtual bool IsFriend(const std::string& name) = 0;
    // The identified display name of an item id (ITEM_INFO::SetItemName, then
    // ITEM_INFO::PrintIdentifiedName): a single blank for an unknown item.
    virtual std::string GetIdentifiedItemName(int itemId) = 0;

    // ---- Item icons and whispers: without an answer of the session, no icon
    // path, nobody is a guild member or looks like one, and no whisper option is set.
    // CSession::GetItemBmpName: the icon's path, "유저인터페이스\item\%s.bmp" with the
    // identified or the unidentified resource name.
    virtual std::string GetItemBmpName(const char* /*itemId*/, bool /*identified*/) { return {}; }
    virtual bool IsFriendName(const std::string& /*name*/) { return false; }
    virtual bool IsGuildMember(const std::string& /*name*/) { return false; }
    virtual bool IsLookalikeGuildMember(const std::string& /*name*/) { return false; }
    virtual std::string GetPlayerName() { return {}; }
    // The whisper-window option, the friends' whisper-window option and the whisper
    // sound option.
    virtual int GetWhisperWndOption() { return 0; }
    virtual int GetFriendWhisperWndOption() { return 0; }
    virtual int GetWhisperSoundOption() { return 0; }
};

void SetUISessionLink(UISessionLink* session);
UISessionLink* GetUISessionLink();

struct UIServices {
    // ---- The current mode and the frame drawing ----
    // CMode::SetCursor of the current mode [nothing].
    std::function<void(int cursor)> setModeCursor;
    // A filled screen rectangle in an ARGB colour, DrawFilledRect [nothing].
    std::function<void(int x, int y, int width, int height, uint32_t argb)> drawFilledRect;

    // ---- The game mode ----
    // The game mode's minimap flag [clear].
    std::function<bool()> gameMinimapFlag;
    // Empties the player's timed status effects and item reuse delays [nothing].
    std::function<void()> clearPlayerTimedLists;

    // ---- What the key dispatch and the hot keys reach outside the manager ----
    struct Keys {
        // The manager's standard key handling (ProcessKeyDown) and Enter (SendEnter)
        // [not taken].
        std::function<bool(int vk, bool firstPress)> processKeyDown;
        std::function<bool()> sendEnter;
        // The focus control sits in a shown window other than the chat window; the
        // chat window's edit has the focus [no].
        std::function<bool()> focusInOtherShownWnd;
        std::function<bool()> isChatEditFocused;
        // UIHotKeyWnd::AssignPressedKey (key class) [nothing].
        std::function<void(UIWindow* editor, int keyClass)> assignPressedKey;
        // UINewChatWnd::ApplyChatMode and ToggleChatMode [nothing].
        std::function<void(UIWindow* chat)> applyChatMode;
        std::function<void(UIWindow* chat)> toggleChatMode;
        // The basic window's display flag of action 68 [nothing].
        std::function<void(UIWindow* basic)> toggleBasicDisplayFlag;

        // The session (CSession). The first byte of the hot-key flag row of an entry
        // of user list 0 [clear].
        std::function<bool(int index)> hotKeyFlag;
        std::function<bool()> inGuild;                    // [no]
        std::function<int()> chatTarget;                  // 1 party, 2 guild [0]
        std::function<std::string(int index)> chatMacro;  // the ten macro texts [""]
        std::function<bool(const std::string& text)> isEmotionText;  // [no]
        // ParseChatInput: the command code, up to three words, and the position of
        // the message text after the command or -1 [-1, code 0].
        std::function<int(const std::string& text, int& code, std::array<std::string, 3>& words)> parseChatInput;
        std::function<void()> clearHomunStatus;
        std::function<void()> clearMercStatus;
        std::function<int()> homunAid;  // [0]
        std::function<int()> mercAid;   // [0]

        // The game mode's world: the actor of an account id exists and has the AI of
        // that kind (0 homunculus: HasHomunAI, 1 mercenary: HasMerAI) [no]; and its
        // CGameActor::SetAiMsg.
        std::function<bool(int aid, int kind)> actorHasAi;
        std::function<void(int aid, const std::array<int, 6>& msg, int kind)> setActorAiMsg;
        // The player: AM_LAUNCH_EFFECT (109) with an effect id, and
        // CPlayer::LaunchPermanentEffect [nothing].
        std::function<void(int effect)> playerLaunchEffect;
        std::function<void()> launchPermanentEffect;
        // The game mode frame's flag of action 71 [nothing].
        std::function<void()> toggleFrameFlag;
    } keys;

    // ---- The snap manager (CSnapMgr) and the edge test of SnapRect ----
    struct Snap {
        // The snap offset of moving (x, y, w, h) against fixed; mirrored: fixed is the
        // screen turned inside out [0, 0].
        std::function<void(const int fixed[4], bool mirrored, const int moving[4], int& dx, int& dy)> edgeOffset;
        std::function<void(UIWindow* wnd)> setRootWindow;
        std::function<void(UIWindow* wnd)> addWindow;
        std::function<void(UIWindow* wnd)> removeWindow;
        std::function<bool(UIWindow* wnd)> isRootWindow;  // [false]
        std::function<bool(UIWindow* a, UIWindow* b)> isLinked;  // [false]
        std::function<bool(UIWindow* wnd)> isLinkedToRoot;  // [false]
    } snap;

    // ---- Operations of window classes the framework calls by window id ----
    struct WindowClasses {
        // UISkillListWnd kind (1 homunculus, 2 mercenary).
        std::function<void(UIWindow* wnd, int kind)> setSkillListKind;
        // UISubChatHisWnd sub-chat index, written before Create.
        std::function<void(UIWindow* wnd, int index)> setSubChatIndex;
        // UIItemStoreSubWnd::SetPage and SetTitle, UIItemStoreFindWnd::SetTitle.
        std::function<void(UIWindow* wnd, int page)> setStorePage;
        std::function<void(UIWindow* wnd, const char* title)> setStoreTitle;
        // UIItemStoreWnd::SetSubWndButton (page, on).
        std::function<void(UIWindow* store, int page, int on)> setStoreSubWndButton;
        // UITlMapWnd::DrawToScreen and UIButtonsOfBasicWnd::DrawToScreen.
        std::function<void(UIWindow* wnd)> worldMapDrawToScreen;
        std::function<void(UIWindow* wnd)> basicButtonsDrawToScreen;
        // ResetMemorialDunInfo, on closing the memorial dungeon window.
        std::function<void()> resetMemorialDunInfo;
        // The option window's two display option flags that open the detail level
        // window at start [clear].
        std::function<bool()> detailLevelOptionFlags;

        // ---- Boxes and windows the manager builds without a window id [none: a
        // box is refused with ID_CANCEL, nothing else opens] ----
        // UIMessageBox, set up with UIMessageBox::Init (created and placed).
        std::function<UIWindow*(const char* text, int type, int flag, int timeOut, const char* caption)>
            newMessageBox;
        // UIMessageBoxAutoreturn, set up with UIMessageBoxAutoreturn::Init.
        std::function<UIWindow*(const char* text, int timeOut)> newAutoReturnBox;
        // UIEmailAddressWnd and UIWhisperWnd, constructed only.
        std::function<UIWindow*()> newEmailAddressWnd;
        std::function<UIWindow*()> newWhisperWnd;
        // The whisper window's partner name and title.
        std::function<void(UIWindow* whisper, const std::string& partner, const std::string& title)>
            setWhisperPartner;
        // UIChatRoomWnd::SaveLog.
        std::function<void(UIWindow* room)> chatRoomSaveLog;
        // The auto-message window's global flag is cleared [nothing].
        std::function<void()> clearAutoMessage;
        // The skill tree's own pause flag [clear].
        std::function<bool(UIWindow* skillTree)> skillTreePaused;
    } classes;

    // ---- The chat window (UINewChatWnd, window id 1) [none of its parts] ----
    struct ChatWindow {
        // Its message edit, its whisper-name edit and the input sub-window that
        // holds them.
        std::function<UIWindow*(UIWindow* chat)> messageEdit;
        std::function<UIWindow*(UIWindow* chat)> whisperEdit;
        std::function<UIWindow*(UIWindow* chat)> inputWnd;
        // (ApplyChatMode is keys.applyChatMode.)
        std::function<void(UIWindow* chat)> saveChatLog;
        // The whisper-name list: its names, its selection index and the list control
        // that reports a choice.
        std::function<std::vector<std::string>*(UIWindow* chat)> whisperNames;
        std::function<int*(UIWindow* chat)> whisperSelection;
        std::function<UIWindow*(UIWindow* chat)> whisperList;
    } chat;

    // ---- Edit controls (UIEditCtrl::SetText, UIEditCtrl::GetText) [nothing, empty] ----
    std::function<void(UIWindow* edit, const char* text)> setEditText;
    std::function<std::string(UIWindow* edit)> getEditText;

    // ---- The connection: CConnection::Disconnect on the one connection (the quit
    // question of the login mode) [nothing] ----
    std::function<void()> disconnect;
    // The length of a packet id in the packet table, and sending a finished packet on
    // the one connection [0: nothing is sent] ----
    std::function<int(int packetId)> packetSize;
    std::function<void(int length, uint8_t* packet)> sendPacket;

    // ---- A listener of the manager messages: UIWindowMgr::SendMsg tells it of every
    // message (type, text, colour, a, b) before delivering it; its answer is not used
    // [nobody listens] ----
    std::function<int(int type, const char* text, int colour, intptr_t a, intptr_t b)> sendMsg;

};

UIServices& GetUIServices();
