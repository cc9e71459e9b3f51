// What the UI framework and its controls call in the subsystems above them: one seam
// per subsystem, filled only by the program's wiring (wiring.cpp). An empty entry is a
// service left out (a test fills only what it watches): the caller then goes on as the
// comment in brackets says (CallSeam and CallSeamOr of platform/base/seam.h).
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/base/seam.h"

class UIWindow;
struct ChatRoomInfo;

// The one connection (CConnection of the network layer).
struct UINetSeam {
    // CConnection::Disconnect: the quit question of the login mode [nothing].
    std::function<void()> disconnect;

    TOL_SEAM(UINetSeam, disconnect)
};

// The session's data (CSession). Without the session every question answers "none"
// and every change is dropped.
struct UISessionSeam {
    // ---- Short-cut slots: four pages of nine; "nothing" marks an empty slot, a
    // leading "#" a skill. Nothing is read or written without them.
    std::function<void()> resetShortcutNames;
    std::function<void()> clearShortcutSkillLevels;
    std::function<void(int page)> setShortcutPage;
    std::function<void(const std::string& name, int slot)> setShortcutName;
    std::function<void(const std::string& name, int level, int slot)> setShortcutSlot;
    std::function<void(int level, int slot)> setShortcutSkillLevel;
    std::function<std::string(int slot)> shortcutName;
    std::function<int(int slot)> shortcutSkillLevel;
    std::function<std::string()> serverName;
    std::function<int()> charSlot;

    // ---- Chosen skill use levels: player skills 1 .. 2538, homunculus from 8000,
    // mercenary from 8200. GetSkillIdName ("Zero Skill" when the script has none) and
    // IsLevelUseSkill.
    std::function<void(int skillId, int level)> setSkillUseLevel;
    std::function<void(int skillId, int level)> setHomunSkillUseLevel;
    std::function<void(int skillId, int level)> setMercSkillUseLevel;
    std::function<int(int skillId)> skillUseLevel;
    std::function<int(int skillId)> homunSkillUseLevel;
    std::function<int(int skillId)> mercSkillUseLevel;
    std::function<std::string(int skillId)> skillIdName;
    std::function<bool(int skillId)> isLevelUseSkill;

    // ---- What the window factory asks before it opens some windows [none].
    std::function<bool()> hasPet;
    std::function<bool()> hasHomun;
    std::function<bool()> hasMerc;
    std::function<std::string()> memorialDunName;
    std::function<int()> otherServerCharCount;
    std::function<int()> partyMemberCount;
    std::function<void()> clearStoreSearchResults;

    // ---- Friends, items and whispers [nobody is a friend or a guild member, no
    // item name (a single blank) or icon, no whisper option set].
    std::function<bool(const std::string& name)> isFriend;
    // ITEM_INFO::SetItemName, then ITEM_INFO::PrintIdentifiedName.
    std::function<std::string(int itemId)> identifiedItemName;
    // CSession::GetItemBmpName: "유저인터페이스\item\%s.bmp" with the identified or the
    // unidentified resource name.
    std::function<std::string(const char* itemId, bool identified)> itemBmpName;
    std::function<bool(const std::string& name)> isFriendName;
    std::function<bool(const std::string& name)> isGuildMember;
    std::function<bool(const std::string& name)> isLookalikeGuildMember;
    std::function<std::string()> playerName;
    // The whisper-window option, the friends' whisper-window option and the whisper
    // sound option.
    std::function<int()> whisperWndOption;
    std::function<int()> friendWhisperWndOption;
    std::function<int()> whisperSoundOption;

    // ---- What the hot keys read and clear.
    // The first byte of the hot-key flag row of an entry of user list 0 [clear].
    std::function<bool(int index)> hotKeyFlag;
    std::function<bool()> inGuild;                               // [no]
    std::function<int()> chatTarget;                             // 1 party, 2 guild [0]
    std::function<std::string(int index)> chatMacro;             // the ten macro texts [""]
    std::function<bool(const std::string& text)> isEmotionText;  // [no]
    // ParseChatInput: the command code, up to three words, and the position of the
    // message text after the command or -1 [-1, code 0].
    std::function<int(const std::string& text, int& code, std::array<std::string, 3>& words)> parseChatInput;
    std::function<void()> clearHomunStatus;
    std::function<void()> clearMercStatus;
    std::function<int()> homunAid;  // [0]
    std::function<int()> mercAid;   // [0]

    // ---- What the controls ask.
    std::function<std::string(int guildId, int version)> makeEmblemFileName;  // [empty: no emblem]
    std::function<bool()> isGuildWarMap;                                      // [false]
    std::function<void()> clearVendorLists;

    TOL_SEAM(UISessionSeam, resetShortcutNames, clearShortcutSkillLevels, setShortcutPage, setShortcutName,
             setShortcutSlot, setShortcutSkillLevel, shortcutName, shortcutSkillLevel, serverName, charSlot,
             setSkillUseLevel, setHomunSkillUseLevel, setMercSkillUseLevel, skillUseLevel, homunSkillUseLevel,
             mercSkillUseLevel, skillIdName, isLevelUseSkill, hasPet, hasHomun, hasMerc, memorialDunName,
             otherServerCharCount, partyMemberCount, clearStoreSearchResults, isFriend, identifiedItemName, itemBmpName,
             isFriendName, isGuildMember, isLookalikeGuildMember, playerName, whisperWndOption, friendWhisperWndOption,
             whisperSoundOption, hotKeyFlag, inGuild, chatTarget, chatMacro, isEmotionText, parseChatInput,
             clearHomunStatus, clearMercStatus, homunAid, mercAid, makeEmblemFileName, isGuildWarMap, clearVendorLists)
};

struct ActorScreenPoint {
    int x = 0, y = 0;  // CRenderObject::SetScreenPos
    float scale = 1.0f;
};

// The actors of the game mode's world and the player (CGameActor, CPlayer).
struct UIActorSeam {
    // The actor of an account or game id (CSession::GetActorByAid); withPlayer also
    // answers the game mode's own player object for the player's account id [false:
    // no actor].
    std::function<bool(uint32_t aid, bool withPlayer, ActorScreenPoint& out)> actorScreenPoint;
    // The world's actor of an account id exists and has the AI of that kind (0
    // homunculus: HasHomunAI, 1 mercenary: HasMerAI) [no]; and its CGameActor::SetAiMsg.
    std::function<bool(int aid, int kind)> actorHasAi;
    std::function<void(int aid, const std::array<int, 6>& msg, int kind)> setActorAiMsg;
    // The player: AM_LAUNCH_EFFECT (109) with an effect id, and
    // CPlayer::LaunchPermanentEffect.
    std::function<void(int effect)> playerLaunchEffect;
    std::function<void()> launchPermanentEffect;

    TOL_SEAM(UIActorSeam, actorScreenPoint, actorHasAi, setActorAiMsg, playerLaunchEffect, launchPermanentEffect)
};

// The game mode (CGameMode) and its globals.
struct UIGameSeam {
    // Its minimap flag [clear].
    std::function<bool()> minimapFlag;
    // Empties the player's timed status effects and item reuse delays.
    std::function<void()> clearPlayerTimedLists;
    // The frame's flag of hot-key action 71.
    std::function<void()> toggleFrameFlag;
    // g_shoppingOneClick [off].
    std::function<bool()> shoppingOneClick;

    TOL_SEAM(UIGameSeam, minimapFlag, clearPlayerTimedLists, toggleFrameFlag, shoppingOneClick)
};

// The window classes (the windows layer): made by window id, the operations of
// particular classes the framework calls, the boxes the manager builds and the parts of
// the chat window (UINewChatWnd, window id 1).
struct UIWindowSeam {
    // A window of the class of a window id, constructed only (before Create) [none:
    // the id makes nothing].
    std::function<UIWindow*(int id)> newWindow;

    // ---- Boxes and windows the manager builds without a window id [none: a box is
    // refused with ID_CANCEL, nothing else opens].
    // UIMessageBox, set up with UIMessageBox::Init (created and placed).
    std::function<UIWindow*(const char* text, int type, int flag, int timeOut, const char* caption)> newMessageBox;
    // UIMessageBoxAutoreturn, set up with UIMessageBoxAutoreturn::Init.
    std::function<UIWindow*(const char* text, int timeOut)> newAutoReturnBox;
    // UIEmailAddressWnd and UIWhisperWnd, constructed only.
    std::function<UIWindow*()> newEmailAddressWnd;
    std::function<UIWindow*()> newWhisperWnd;
    // The whisper window's partner name and title.
    std::function<void(UIWindow* whisper, const std::string& partner, const std::string& title)> setWhisperPartner;

    // ---- Operations of window classes the framework calls [nothing, clear].
    // UIHotKeyWnd::AssignPressedKey (key class).
    std::function<void(UIWindow* editor, int keyClass)> assignPressedKey;
    // The basic window's display flag of hot-key action 68.
    std::function<void(UIWindow* basic)> toggleBasicDisplayFlag;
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
    // The option window's two display option flags that open the detail level window
    // at start.
    std::function<bool()> detailLevelOptionFlags;
    // UIChatRoomWnd::SaveLog.
    std::function<void(UIWindow* room)> chatRoomSaveLog;
    // UIChatRoomWnd's room record (title, counts, type, id) [none].
    std::function<ChatRoomInfo*(UIWindow* room)> chatRoomInfo;
    // The auto-message window's global flag is cleared.
    std::function<void()> clearAutoMessage;
    // The skill tree's own pause flag.
    std::function<bool(UIWindow* skillTree)> skillTreePaused;
    // g_storeSearchMarkedAid of the store search window [-1: none marked].
    std::function<int()> storeSearchMarkedAid;
    // The merchant whose vending shop a vendor shop window shows [0: none].
    std::function<int(UIWindow* shop)> vendorShopAid;
    // UIMerchantShopMakeWnd::PrintBuyList, when the player's buying store has opened.
    std::function<void()> printBuyList;
    // UIAuctionWnd::ClearAddItem: the item the auction window offers is emptied [kept].
    std::function<void(UIWindow* auction)> clearAuctionAddItem;
    // UIComboBoxWnd::SetOwner: the control that receives the drop-down window's choice
    // [the choice goes to nobody].
    std::function<void(UIWindow* comboWnd, UIWindow* control)> setComboBoxOwner;

    // The administrators' amount box: made, placed, put on top and told the mode
    // message it posts with the typed number, its prompt and its first number [none].
    std::function<UIWindow*(int modeMsg, const char* prompt, int number)> openCountWnd;

    // ---- The chat window [none of its parts].
    // UINewChatWnd::ApplyChatMode and ToggleChatMode.
    std::function<void(UIWindow* chat)> applyChatMode;
    std::function<void(UIWindow* chat)> toggleChatMode;
    // Its message edit, its whisper-name edit and the input sub-window that holds them.
    std::function<UIWindow*(UIWindow* chat)> chatMessageEdit;
    std::function<UIWindow*(UIWindow* chat)> chatWhisperEdit;
    std::function<UIWindow*(UIWindow* chat)> chatInputWnd;
    std::function<void(UIWindow* chat)> saveChatLog;
    // The whisper-name list: its names, its selection index and the list control that
    // reports a choice.
    std::function<std::vector<std::string>*(UIWindow* chat)> whisperNames;
    std::function<int*(UIWindow* chat)> whisperSelection;
    std::function<UIWindow*(UIWindow* chat)> whisperList;

    TOL_SEAM(UIWindowSeam, newWindow, newMessageBox, newAutoReturnBox, newEmailAddressWnd, newWhisperWnd,
             setWhisperPartner, assignPressedKey, toggleBasicDisplayFlag, setSkillListKind, setSubChatIndex,
             setStorePage, setStoreTitle, setStoreSubWndButton, worldMapDrawToScreen, basicButtonsDrawToScreen,
             resetMemorialDunInfo, detailLevelOptionFlags, chatRoomSaveLog, chatRoomInfo, clearAutoMessage,
             skillTreePaused, storeSearchMarkedAid, vendorShopAid, setComboBoxOwner, applyChatMode, toggleChatMode,
             chatMessageEdit, chatWhisperEdit, chatInputWnd, saveChatLog, whisperNames, whisperSelection, whisperList,
             openCountWnd, printBuyList, clearAuctionAddItem)
};

UINetSeam& GetUINetSeam();
UISessionSeam& GetUISessionSeam();
UIActorSeam& GetUIActorSeam();
UIGameSeam& GetUIGameSeam();
UIWindowSeam& GetUIWindowSeam();
