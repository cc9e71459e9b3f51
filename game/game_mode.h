// The game mode (mode type 1). The map, world and frame come with the game layer;
// until then the mode keeps the loop contract, runs the scheduler each frame and
// draws the overlays of every frame (fade, cursor, balloon, screenshot).
//
// The class is large and several people work on it at once: each group of members
// has its own section below; add members to the section they belong to.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <list>
#include <map>
#include <string>
#include <vector>

#include "app/mode.h"
#include "game/mode_msg.h"
#include "ui/controls/small_controls.h"

class UITransBalloonText;
struct SkillInfo;

class CGameMode : public CMode {
public:
    CGameMode();
    ~CGameMode() override;

    // ---- The frame, map entry and exit, input, names and overlays ----

    // Loops while the mode runs: the pending sub-state, one frame, 1 ms of sleep.
    int OnRun() override;
    void OnUpdate() override;

    // ---- end of the frame section ----

    // ---- Mode messages and the packets they send ----

    // The mode message handler; ids it does not take go to CMode::SendMsg.
    int SendMsg(int msg, intptr_t a = 0, intptr_t b = 0, intptr_t c = 0) override;

    // The drag in progress (type 0 none, 1 inventory item, 2 equipped item, 7 short-cut
    // bar slot, 14 item by name, 16 quick-slot window slot).
    struct DragRecord {
        int32_t type = 0;
        int32_t index = 0;
        int32_t count = 0;
        std::string resName;
        std::string itemName;
        uint8_t shortcutTakesDrop = 0;
    };
    struct MapMark {
        int32_t x = 0, y = 0;
        uint32_t colour = 0;
    };

    int32_t m_isPlayerDead = 0;
    int32_t m_leavingMap = 0;
    uint32_t m_leavingMapTime = 0;
    // Equip, drop and inventory drops wait 2000 ms after an equip request.
    uint32_t m_lastItemActionTime = 0;
    uint32_t m_lastTakeOffTime = 0;
    int32_t m_waitUseItem = 0;
    int32_t m_waitThrowItem = 0;
    int32_t m_waitStatusAnswer = 0;
    int32_t m_isDealAddPending = 0;
    int32_t m_pendingDealAmount = 0;
    int32_t m_waitEmotion = 0;
    uint32_t m_lastEmotionTime = 0;
    int32_t m_isChatRoomRequestPending = 0;
    uint32_t m_lastChatRoomJoinTime = 0;
    uint32_t m_lastShopOpenTime = 0;
    int32_t m_skillUpSent = 0;
    int32_t m_npcDialogBusy = 0;
    std::vector<int32_t> m_menuCommands;
    uint32_t m_menuTargetAid = 0;
    std::string m_menuTargetName;
    std::map<uint32_t, std::pair<int32_t, int32_t>> m_actorCellMap;
    std::map<uint32_t, MapMark> m_partyMarkMap;
    std::map<uint32_t, MapMark> m_guildMarkMap;
    std::list<int32_t> m_emblemRequests;
    DragRecord m_drag;
    // The last chat-room request; its password is cleared when the room is left.
    ChatRoomInfo m_chatRoomInfo;
    int32_t m_pendingSkill = 0;
    int32_t m_pendingSkillId = 0;
    int32_t m_pendingSkillAux = 0;
    int32_t m_pendingSkillLevel = 0;
    std::string m_illustName;
    int32_t m_illustPlace = 0;
    char m_skillShoutName[24] = {};
    uint32_t m_familyRequestIds[2] = {};
    int32_t m_lButtonHeld = 0;
    int32_t m_keptCardIndex = -1;
    int32_t m_mailAttachCount = 0;
    std::string m_shopTitle;
    // The pet's first status value (from the pet-status packet); pet emotions of the
    // high range wait until it reaches 900.
    int32_t m_petFirstStatus = 0;

private:
    void DropDrag(int x, int y);
    void ReqWearEquip(int index, int location);
    bool ReqTakeOffEquip(int slot, bool extraSlot);
    void SetSkillTarget(int kind, const SkillInfo* skill, int level);

public:


    // ---- end of the mode message section ----

    // ---- The zone dispatcher ----

    // Once at the start of each frame: the play-time notice, the connection's poll,
    // then every whole packet received, each to its handler.
    void PollNetworkStatus();
    // One framed packet of `length` bytes to its handler, ignored or inline case (the
    // fuzz target's entry). False for an id the dispatcher does not know.
    bool DispatchZonePacket(const uint8_t* packet, size_t length);

    // Set while the client waits for a server (a lost connection, a map-server change,
    // a warp NPC); the frame clears it after 5000 ms and at map set-up, 0x93 at once.
    int32_t m_waitingForServer = 0;
    uint32_t m_waitStartTime = 0;
    // The play-time and server notices' balloon; the frame removes it 20000 ms after
    // m_noticeTime.
    UITransBalloonText* m_noticeBalloon = nullptr;
    uint32_t m_noticeTime = 0;
    // The guild's rights mask as 0x14e sends it (one bit per guild page); -1 until it
    // came, which makes the guild window ask for it.
    int32_t m_guildRightsMask = -1;

    // ---- end of the dispatcher section ----

    // ---- Zone handlers: map entry, map change, session and server notices ----

    void OnEnterAccept(const uint8_t* packet, size_t length);
    void OnEnterAccept2(const uint8_t* packet, size_t length);
    void Zc_MapChange(const uint8_t* packet, size_t length);
    void Zc_MapServerChange(const uint8_t* packet, size_t length);
    void Zc_SessionEnded(const uint8_t* packet, size_t length);
    void Zc_RestartAnswer(const uint8_t* packet, size_t length);
    void Zc_QuitAnswer(const uint8_t* packet, size_t length);

    // The connect result of the last map-server change.
    int32_t m_connectResult = 0;

private:
    // The same map again: the world's objects made anew, the map set up, a fade.
    void ResetMapInPlace();
    // What a stay on one zone server caches: the actor and character names.
    void ForgetServerState();
    // The local player takes the standing state.
    void StandPlayer();

public:

    // ---- end of the map handler section ----

    // ---- Zone handlers: actors (entry, movement, looks, states) ----

    // ---- end of the actor handler section ----

    // ---- Zone handlers: items, status and skills ----

    // ---- end of the item handler section ----

    // ---- Zone handlers: chat, whispers, broadcasts and chat rooms ----

    // The chat messages of the mode message handler (MM_CHAT, MM_BROADCAST, MM_WHISPER,
    // MM_PARTY_CHAT, MM_GUILD_CHAT, MM_BATTLE_CHAT, MM_CHATCOMMAND); false for the others.
    bool HandleChatMsg(int msg, intptr_t a, intptr_t b, intptr_t c);
    // Each reads the window manager's chat line and empties it when it sends or refuses.
    void SendChat();
    void SendBroadcast(int kind);
    void SendWhisper(const char* target);
    void SendPartyChat();
    void SendGuildChat();
    void SendBattleChat();
    // A self-imposed chat ban of 10 minutes: a request the server decides on.
    void RequestChatBan();
    // One typed line after the recogniser: codes 0 .. 200 (others do nothing).
    void ExecuteChatCommand(int code, const std::array<std::string, 3>* args);

    // Six times of "/doridori" while sitting; the head direction it alternates.
    std::array<uint32_t, 6> m_doriTimes{};
    int32_t m_doriHead = 1;
    // The administrators' name-copy switch.
    uint8_t m_copyNameMode = 0;

    // The repeat guard shared by every chat kind.
    std::string m_lastChatText;
    int32_t m_chatRepeatCount = 0;
    // The last ten public lines (index 0 the oldest); the eleventh slot stays empty.
    int32_t m_chatHistoryCount = 0;
    std::array<std::string, 11> m_chatHistoryText;
    std::array<uint32_t, 11> m_chatHistoryTime{};
    int32_t m_floodPenaltyCount = 0;
    std::array<uint32_t, 3> m_floodPenaltyTime{};
    std::string m_lastWhisperName;
    std::string m_lastWhisperText;
    // Set by the whisper-block commands until the server answers.
    int32_t m_blockListRequested = 0;
    std::string m_blockName;
    // When each whisperer was last answered automatically.
    std::map<std::string, uint32_t> m_autoReplyTimes;

    // Chat, whisper and broadcast packets.
    void Zc_ActorChat(const uint8_t* packet, size_t length);
    void Zc_OwnChatEcho(const uint8_t* packet, size_t length);
    void Zc_PartyChatLine(const uint8_t* packet, size_t length);
    void Zc_GuildChatLine(const uint8_t* packet, size_t length);
    void Zc_TeamChatLine(const uint8_t* packet, size_t length);
    void Zc_WhisperIn(const uint8_t* packet, size_t length);
    void Zc_WhisperOutResult(const uint8_t* packet, size_t length);
    void Zc_WhisperBlockDone(const uint8_t* packet, size_t length);
    void Zc_WhisperBlockAllDone(const uint8_t* packet, size_t length);
    void Zc_WhisperBlockedNames(const uint8_t* packet, size_t length);
    void Zc_Announcement(const uint8_t* packet, size_t length);
    void Zc_AnnouncementColoured(const uint8_t* packet, size_t length);

    // Chat room answers.
    void Zc_ChatRoomMade(const uint8_t* packet, size_t length);
    void Zc_ChatRoomJoinRefused(const uint8_t* packet, size_t length);
    void Zc_ChatRoomMemberOut(const uint8_t* packet, size_t length);
    void Zc_ChatRoomMemberRole(const uint8_t* packet, size_t length);
    // Set while the player is in a chat room.
    int32_t m_isInChatRoom = 0;

    // The administrators' chat log: a new file "Chat\Chat.txt" (or the first free
    // "Chat\ChatNNN.txt") in the client folder, one line appended per chat line.
    void OpenChatLog();
    void WriteChatLog(const char* line);
    void CloseChatLog();
    int32_t m_chatLogLines = 0;

private:
    // The filter and the repeat guard; false when the line was refused (the chat
    // line says why and the input line is emptied).
    bool PassesChatGates(const std::string& line, bool countRepeat, bool applyRepeatGuard);
    // The near-repeat scan over the history of public lines; true when it asks for the
    // self chat-ban.
    void ScanChatHistory(const std::string& line);
    // The announcement balloon at the top of the screen, made on first use.
    void ShowAnnouncement(const std::string& text, uint32_t colour, int fontHeight);
    // The whisper answer's chat line when no whisper window took it.
    void AddWhisperResultLine(const std::string& target, const std::string& text);

public:

    // ---- end of the chat handler section ----
};
