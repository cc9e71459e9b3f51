// The chat, whisper and broadcast packets of the zone server: chat lines in the chat
// window's tabs by kind, balloons over the speakers, whisper answers, the refusal
// lists and the announcement balloon.
#include <cstdio>
#include <string>

#include <algorithm>

#include "app/client_info.h"

#include "actor/map_objects.h"
#include "app/globals.h"
#include "app/msg_str.h"
#include "game/chat_broadcast.h"
#include "game/game_mode.h"
#include "platform/base/byte_io.h"
#include "platform/os/clock.h"
#include "session/session.h"
#include "session/session_seams.h"
#include "session/text_utils.h"
#include "ui/controls/balloon_text.h"
#include "ui/window_factory.h"
#include "ui/window_mgr.h"
#include "world/game_object.h"

using tol::os::timeGetTime;

namespace {

constexpr int kKindChat = 1;
constexpr int kKindWhisper = 2;
constexpr int kKindParty = 3;
constexpr int kKindGuild = 4;
constexpr uint32_t kWhite = 0xFFFFFF;
constexpr uint32_t kYellow = 0x00FFFF;
constexpr uint32_t kCyan = 0xFFFF00;
constexpr uint32_t kRoomColour = 0x222222;
constexpr uint32_t kOwnRoomColour = 0x007800;
constexpr size_t kNameField = 24;
constexpr size_t kGuildChatBuffer = 2048;
// An automatic answer goes to one whisperer at most once a minute.
constexpr uint32_t kAutoReplyGapMs = 60000;

// The text of a variable packet from a byte on, up to its zero.
std::string TextFrom(const uint8_t* packet, size_t length, size_t from) {
    if (length <= from) return {};
    const char* p = reinterpret_cast<const char*>(packet + from);
    return std::string(TextInBuffer(p, length - from));
}

uint32_t U32At(const uint8_t* packet, size_t length, size_t at) {
    tol::ByteReader in(packet, length);
    in.seek(at);
    return in.u32();
}

void Line(const std::string& text, uint32_t colour, int kind = 0, intptr_t extra = 0) {
    g_windowMgr.SendMsg(UIWM_CHAT_ADD, text.c_str(), colour, kind, extra);
}

void OpenChat() { g_windowMgr.SendMsg(UIWM_CHAT_OPEN, nullptr, 0); }

bool ChatRoomOpen() { return g_windowMgr.GetWindow(WID_CHATROOMWND) != nullptr; }

CGameObject* PlayerObject() { return CallSeamOr(GetSessionWorldSeam().getPlayer, static_cast<CGameActor*>(nullptr)); }

void Balloon(CGameObject* actor, const std::string& text) {
    if (actor) actor->SendMsg(nullptr, AM_CHAT, reinterpret_cast<intptr_t>(text.c_str()));
}

bool HidesOthersChat() { return g_session.m_hideChatLines == 1 || g_session.m_hideAllChatLines == 1; }

// The colour of another character's line, or 0 when the line is not shown; kind out.
uint32_t OthersChatColour(uint32_t speaker, int& kind) {
    if (IsYellowAdmin(speaker)) {
        kind = kKindChat;
        return g_serverType == 5 ? 0xFFFF00 : g_serverType == 10 ? 0x1D8DFF : 0x00FFFF;
    }
    if (const uint32_t special = GetSpecialChatColor(speaker)) {
        kind = 0;
        return special;
    }
    kind = kKindChat;
    return HidesOthersChat() ? 0 : kWhite;
}

// The whisper line's frame: "[ Friend x ] : ", "( From x ) : " and their "To" forms.
enum class WhisperPeer { Friend, GuildMember, Other };

WhisperPeer PeerOf(const std::string& name) {
    if (g_windowMgr.IsFriend(name.c_str())) return WhisperPeer::Friend;
    if (g_session.IsGuildMember(name.c_str())) return WhisperPeer::GuildMember;
    return WhisperPeer::Other;
}

std::string WhisperLine(const std::string& name, const std::string& text, bool incoming) {
    switch (PeerOf(name)) {
    case WhisperPeer::Friend: return std::string(incoming ? "[ Friend " : "[ To ") + name + " ] : " + text;
    case WhisperPeer::GuildMember: return std::string(incoming ? "[ Member " : "[ To ") + name + " ] : " + text;
    case WhisperPeer::Other: break;
    }
    return std::string(incoming ? "( From " : "( To ") + name + " ) : " + text;
}

// A sender who is neither a friend nor a guild member but is named like one may be
// posing as them.
int PosingWarning(const std::string& sender) {
    if (PeerOf(sender) != WhisperPeer::Other) return 0;
    if (g_session.IsFriendName(sender.c_str())) return 917;
    if (g_session.IsLookalikeGuildMember(sender.c_str())) return 919;
    return 0;
}

}  // namespace

void CGameMode::Zc_ActorChat(const uint8_t* packet, size_t length) {
    if (length < 8) return;
    const uint32_t speaker = U32At(packet, length, 4);
    if (g_session.IsChatBlockedActor(static_cast<int>(speaker))) return;
    const std::string text = TextFrom(packet, length, 8);
    if (ChatRoomOpen()) {
        g_windowMgr.SendMsg(UIWM_CHATROOM_ADD, text.c_str(), kRoomColour);
    } else {
        int kind = kKindChat;
        if (const uint32_t colour = OthersChatColour(speaker, kind)) Line(text, colour, kind);
        Balloon(g_session.GetActorByAid(static_cast<int>(speaker)), text);
    }
    if (g_session.m_isChatLogOn) WriteChatLog(text.c_str());
}

void CGameMode::Zc_OwnChatEcho(const uint8_t* packet, size_t length) {
    if (length < 4) return;
    const std::string text = TextFrom(packet, length, 4);
    if (ChatRoomOpen()) {
        g_windowMgr.SendMsg(UIWM_CHATROOM_ADD, text.c_str(), kOwnRoomColour);
    } else {
        Line(text, 0x00FF00, kKindChat);
        Balloon(PlayerObject(), text);
    }
    if (g_session.m_isChatLogOn) WriteChatLog(text.c_str());
}

void CGameMode::Zc_PartyChatLine(const uint8_t* packet, size_t length) {
    if (length < 8) return;
    const uint32_t speaker = U32At(packet, length, 4);
    const std::string text = TextFrom(packet, length, 8);
    if (speaker == static_cast<uint32_t>(g_session.m_aid)) {
        Line(text, 0x00C8FF, kKindParty);
        Balloon(PlayerObject(), text);
    } else {
        OpenChat();
        Line(text, 0xC8C8FF, kKindParty);
        Balloon(g_session.GetActorByAid(static_cast<int>(speaker)), text);
    }
    if (g_session.m_isChatLogOn) WriteChatLog(text.c_str());
}

void CGameMode::Zc_GuildChatLine(const uint8_t* packet, size_t length) {
    if (length < 4 || g_session.m_hideAllChatLines == 1) return;
    std::string text = TextFrom(packet, length, 4);
    text = text.substr(0, FitOnCharBoundary(text, kGuildChatBuffer));
    Line(text, 0xB4FFB4, kKindGuild);
    if (g_session.m_isChatLogOn) WriteChatLog(text.c_str());
}

void CGameMode::Zc_TeamChatLine(const uint8_t* packet, size_t length) {
    if (length < 32) return;
    const uint32_t speaker = U32At(packet, length, 4);
    if (g_session.IsChatBlockedActor(static_cast<int>(speaker))) return;
    const std::string text = TextFrom(packet, length, 32);
    if (const uint32_t special = GetSpecialChatColor(speaker)) {
        Line(text, special, 0);
    } else if (!HidesOthersChat()) {
        Line(text, 0x9B00FF, kKindChat);
    }
    Balloon(g_session.GetActorByAid(static_cast<int>(speaker)), text);
    if (g_session.m_isChatLogOn) WriteChatLog(text.c_str());
}

void CGameMode::Zc_WhisperIn(const uint8_t* packet, size_t length) {
    if (length < 28) return;
    std::string sender(TextInBuffer(reinterpret_cast<const char*>(packet + 4), kNameField));
    sender.resize(FitOnCharBoundary(sender, kNameField + 1));
    if (g_session.IsWhisperBlocked(sender)) return;
    const std::string text = TextFrom(packet, length, 28);
    const std::string windowText = sender + " : " + text;
    if (!g_windowMgr.AddWhisperChat(sender.c_str(), windowText.c_str(), static_cast<int>(kRoomColour))) {
        if (const int warning = PosingWarning(sender)) {
            Line(MsgStr(warning), kYellow);
            g_windowMgr.SendMsg(UIWM_CHAT_ADD2, MsgStr(warning), kYellow);
        }
        const std::string line = WhisperLine(sender, text, true);
        if (sender != g_session.GetPlayerName()) {
            OpenChat();
            Line(line, kYellow, kKindWhisper, reinterpret_cast<intptr_t>(sender.c_str()));
            g_windowMgr.AddWhisperName(sender);
            if (g_session.m_isChatLogOn) WriteChatLog(line.c_str());
        }
    }

    // The prefix keeps two automatic answerers from answering each other, and the gap
    // keeps one from flooding a whisperer.
    if (!g_session.m_isAutoReplyOn) return;
    const std::string prefix = MsgStr(941);
    if (text.compare(0, prefix.size(), prefix) == 0) return;
    const uint32_t now = timeGetTime();
    const auto last = m_autoReplyTimes.find(sender);
    if (last != m_autoReplyTimes.end() && now - last->second < kAutoReplyGapMs) return;
    m_autoReplyTimes[sender] = now;
    g_windowMgr.m_chatText = prefix + g_session.m_autoReplyText;
    SendMsg(MM_WHISPER, reinterpret_cast<intptr_t>(sender.c_str()));
}

void CGameMode::AddWhisperResultLine(const std::string& target, const std::string& text) {
    if (g_windowMgr.AddWhisperChat(target.c_str(), text.c_str(), static_cast<int>(kOwnRoomColour))) return;
    Line(text, kYellow, kKindWhisper, reinterpret_cast<intptr_t>(target.c_str()));
}

void CGameMode::Zc_WhisperOutResult(const uint8_t* packet, size_t length) {
    if (length < 3) return;
    const int result = packet[2];
    const std::string target = m_lastWhisperName;
    if (result == 0) {
        const std::string own = std::string(g_session.GetPlayerName()) + " : " + m_lastWhisperText;
        if (g_windowMgr.AddWhisperChat(target.c_str(), own.c_str(), static_cast<int>(kOwnRoomColour))) return;
        const std::string line = WhisperLine(target, m_lastWhisperText, false);
        if (g_session.m_whisperEchoSkip < 1) {
            OpenChat();
            Line(line, kYellow, kKindWhisper, reinterpret_cast<intptr_t>(target.c_str()));
        } else {
            --g_session.m_whisperEchoSkip;
        }
        if (g_session.m_isChatLogOn) WriteChatLog(line.c_str());
        return;
    }
    const int msgId = result == 2 ? 149 : result == 3 ? 150 : 148;
    const std::string text = "(" + target + ")" + MsgStr(msgId);
    if (result == 1 && g_session.m_whisperEchoSkip >= 1) {
        --g_session.m_whisperEchoSkip;
        return;
    }
    if (result > 3 && g_session.m_isChatLogOn) WriteChatLog(text.c_str());
    AddWhisperResultLine(target, text);
}

void CGameMode::Zc_WhisperBlockDone(const uint8_t* packet, size_t length) {
    if (length < 4) return;
    OpenChat();
    m_blockListRequested = 0;
    const int kind = packet[2], result = packet[3];
    if ((kind != 0 && kind != 1) || result > 2) return;
    Line(m_blockName + MsgStr((kind == 0 ? 193 : 196) + result), kYellow);
}

void CGameMode::Zc_WhisperBlockAllDone(const uint8_t* packet, size_t length) {
    if (length < 4) return;
    OpenChat();
    m_blockListRequested = 0;
    const int kind = packet[2], result = packet[3];
    if ((kind != 0 && kind != 1) || result > 1) return;
    Line(MsgStr((kind == 0 ? 58 : 60) + result), kYellow);
}

void CGameMode::Zc_WhisperBlockedNames(const uint8_t* packet, size_t length) {
    if (length < 4) return;
    OpenChat();
    const size_t count = (length - 4) / kNameField;
    Line(MsgStr(count ? 63 : 62), kCyan);
    for (size_t i = 0; i < count; ++i)
        Line(std::string(TextInBuffer(reinterpret_cast<const char*>(packet + 4 + i * kNameField), kNameField)), kCyan);
}

constexpr int kMaxAnnouncementFontHeight = 96;

void CGameMode::ShowAnnouncement(const std::string& text, uint32_t colour, int fontHeight) {
    m_noticeTime = timeGetTime();
    if (!m_noticeBalloon) {
        m_noticeBalloon = new UITransBalloonText();
        m_noticeBalloon->Create(8, 8);
        g_windowMgr.AddWindowBottom(m_noticeBalloon);
    }
    // The height comes from the packet: one far past any screen would have the font
    // render glyphs of gigabytes.
    if (fontHeight > 0) m_noticeBalloon->SetFontHeight(std::min(fontHeight, kMaxAnnouncementFontHeight));
    m_noticeBalloon->SetText(text, 72);
    m_noticeBalloon->Move(static_cast<int>(g_screenWidth - 640) / 2 - m_noticeBalloon->GetWidth() / 2 + 320, 51);
    m_noticeBalloon->m_fontColor = colour;
    m_noticeBalloon->m_bgColor = 0;
}

void CGameMode::Zc_Announcement(const uint8_t* packet, size_t length) {
    if (length < 4) return;
    const BroadcastLine line = ParseBroadcast(std::string_view(reinterpret_cast<const char*>(packet + 4), length - 4));
    char sender[kNameField + 1] = {};
    CopyBounded(line.sender, sender, sizeof sender);
    OpenChat();
    Line(line.text, line.colour, line.kind, reinterpret_cast<intptr_t>(sender));
    if (!line.once)
        g_windowMgr.SendMsg(UIWM_CHAT_ADD2, line.text.c_str(), line.colour, line.kind,
                            reinterpret_cast<intptr_t>(sender));
    ShowAnnouncement(line.text, line.colour, 0);
}

void CGameMode::Zc_AnnouncementColoured(const uint8_t* packet, size_t length) {
    if (length < 16) return;
    tol::ByteReader in(packet, length);
    in.seek(4);
    const uint32_t colour = SwapRedBlue(in.u32() & 0xFFFFFF);
    in.skip(2);
    const int fontHeight = in.i16();
    const std::string text = DropBroadcastTag(TextFrom(packet, length, 16));
    ShowAnnouncement(text, colour, fontHeight);
    OpenChat();
    Line(text, colour, 20);
    g_windowMgr.SendMsg(UIWM_CHAT_ADD2, text.c_str(), colour, 20);
}
