// The chat senders: the typed line of the window manager becomes a public, party,
// guild, battle, broadcast or whisper packet, after the banned-word filter, the repeat
// guard and, for public chat, the near-repeat history that asks for a self chat-ban.
#include <algorithm>
#include <string>

#include "app/client_info.h"
#include "app/language.h"
#include "app/msg_str.h"
#include "game/game_mode.h"
#include "game/zone_packets.h"
#include "platform/os/clock.h"
#include "session/manner_filter.h"
#include "session/guild_info.h"
#include "session/session.h"
#include "session/session_seams.h"
#include "session/text_utils.h"
#include "ui/window_mgr.h"
#include "world/game_object.h"
#include "actor/player.h"

using tol::os::timeGetTime;

namespace {

constexpr uint32_t kRefusalColour = 0x0000FF;
constexpr uint32_t kFastChatColour = 0x6E96FF;
// Counts the bytes of the finished text, so the sender's name, the separator and the charset tag
// use up part of it in public chat.
constexpr size_t kChatTextMax = 246;
constexpr size_t kWhisperLineMax = 222;
constexpr size_t kWhisperTaggedLineMax = 219;
constexpr size_t kWhisperTextMax = 221;
constexpr size_t kNearRepeatMin = 6;  // lines of this length or less are never near repeats
// A variant may therefore have at most 246 bytes.
constexpr size_t kVariantBuffer = 247;
// Both spans run from the oldest to the newest of ten stored lines. The longer one applies only
// when all ten have at least kLongLine bytes.
constexpr uint32_t kHistoryFastMs = 10000;
constexpr uint32_t kHistoryLongMs = 30000;
constexpr size_t kLongLine = 20;
constexpr uint32_t kPenaltySpanMs = 90000;
constexpr int kBanKindSelf = 2;
constexpr int kBanMinutes = 10;
// The two jobs whose three-line chant, said in full as the last lines, is reported done.
constexpr int kChanterJob = 23;
constexpr int kChanterJob2 = 4045;
constexpr int kDeadState = 3;

// Hands out the window manager's own string, so clear() on the result empties what the user has
// typed.
std::string& ChatInput() { return g_windowMgr.m_chatText; }

void AddChatLine(const char* text, uint32_t colour, bool openFirst) {
    if (openFirst) g_windowMgr.SendMsg(UIWM_CHAT_OPEN, nullptr, 0);
    g_windowMgr.SendMsg(UIWM_CHAT_ADD, text, colour);
}

// Comes back empty when tags are off or no language is loaded, so it can be prefixed without a
// test.
std::string CharsetTag() { return g_useCharsetTag && g_language ? g_language->GetCharsetTag(false) : std::string(); }

// The longest start of a text that fits max bytes without splitting a character.
std::string Cut(const std::string& text, size_t max) { return text.substr(0, FitOnCharBoundary(text, max + 1)); }

// With the tag off, the player Anna typing "hello" gives "Anna : hello". The gates and the history
// get the bare line instead, without this prefix.
std::string OwnLine(const std::string& line) {
    return std::string(g_session.GetPlayerName()) + " : " + CharsetTag() + line;
}

}  // namespace

// A refused line is cleared from the input here, while after a pass the clearing is left to the
// sender. The banned-word test comes first, so a line it stops changes neither the repeat count
// nor the last text. Those two are shared by the senders that call this: the same line said in
// party and then in guild chat counts as a repeat.
bool CGameMode::PassesChatGates(const std::string& line, bool countRepeat, bool applyRepeatGuard) {
    if (g_mannerFilter.HasBannedWord(line)) {
        AddChatLine(MsgStr(50), kRefusalColour, true);
        ChatInput().clear();
        return false;
    }
    // Must run before m_lastChatText is overwritten below. Saying "hi" three times gives counts 0,
    // 1 and 2, and a different line sets it back to 0.
    if (countRepeat) m_chatRepeatCount = line == m_lastChatText ? m_chatRepeatCount + 1 : 0;
    // The guard says why it refused.
    if (applyRepeatGuard && IsChatRepeatBlocked(m_chatRepeatCount)) {
        ChatInput().clear();
        return false;
    }
    m_lastChatText = line;
    return true;
}

// Administrators and server type 3 send no request. The callers reset their penalty count either
// way.
void CGameMode::RequestChatBan() {
    if (IsAdminAid(static_cast<uint32_t>(g_session.m_aid)) || g_serverType == 3) return;
    GetOutbox().Send(BuildReqChatBan(static_cast<uint32_t>(g_session.m_aid), kBanKindSelf, kBanMinutes));
}

// Keeps the last ten public lines with their times and looks for two things: near repeats, in the
// loop's passes 0 to 9, and lines sent too fast, in pass 10, which is reached only with a full
// history. It never holds the line back, it only sends extra packets.
void CGameMode::ScanChatHistory(const std::string& line) {
    const uint32_t now = timeGetTime();
    // The length test also keeps the substr arithmetic below from running under zero.
    const bool nearRepeats = line.size() > kNearRepeatMin;
    std::array<std::string, 4> variants;
    if (nearRepeats) {
        // Built in buffers of 247 bytes: a variant that would not fit stays the line.
        auto fit = [&](std::string v) { return v.size() < kVariantBuffer ? v : line; };
        // For "abcdefg" these are "abcdefgfg", "abcdefgg", "abcdef" and "abcde", so adding or
        // dropping one or two bytes at the end does not hide a repeat.
        variants = {fit(line + line.substr(line.size() - 2)), fit(line + line.substr(line.size() - 1)),
                    line.substr(0, line.size() - 1), line.substr(0, line.size() - 2)};
    }

    // The rotation moves the oldest entry to index 9, where the new line then overwrites it. Text
    // and time must move together to stay paired.
    if (m_chatHistoryCount == 10) {
        std::rotate(m_chatHistoryText.begin(), m_chatHistoryText.begin() + 1, m_chatHistoryText.begin() + 10);
        std::rotate(m_chatHistoryTime.begin(), m_chatHistoryTime.begin() + 1, m_chatHistoryTime.begin() + 10);
    }
    const int slot = std::min(m_chatHistoryCount, 9);
    m_chatHistoryText[static_cast<size_t>(slot)] = line;
    m_chatHistoryTime[static_cast<size_t>(slot)] = now;
    m_chatHistoryCount = std::min(m_chatHistoryCount + 1, 10);

    int matches = 0;
    for (int i = 0; i <= m_chatHistoryCount; ++i) {
        const uint32_t first = m_chatHistoryTime[0];
        if (i == 10) {
            // Ten lines one second apart span 9000 ms and ask for the ban. At 1.2 seconds apart
            // they span 10800 ms, and only the long-line rule below can still apply. The unsigned
            // difference stays right when the clock wraps.
            if (now - first < kHistoryFastMs && now != first) {
                RequestChatBan();
                m_floodPenaltyCount = 0;
                return;
            }
            const bool allLong = std::all_of(m_chatHistoryText.begin(), m_chatHistoryText.begin() + m_chatHistoryCount,
                                             [](const std::string& t) { return t.size() >= kLongLine; });
            if (now - first < kHistoryLongMs && now != first && allLong) {
                AddChatLine("TOO FAST CHATTING!", kFastChatColour, false);
                RequestChatBan();
                m_floodPenaltyCount = 0;
            }
            if (IsChantDone()) GetOutbox().Send(BuildChatPhraseDone());
        }
        if (!nearRepeats || i >= 10) continue;
        const std::string& entry = m_chatHistoryText[static_cast<size_t>(i)];
        const bool same = entry == line || std::find(variants.begin(), variants.end(), entry) != variants.end();
        if (!same || now - m_chatHistoryTime[static_cast<size_t>(i)] >= kHistoryLongMs || now == first) continue;
        // The line just stored matches itself, so two earlier near repeats within 30 seconds are
        // enough.
        if (++matches < 3) continue;
        // With three times stored, the oldest is rotated out and the new one takes index 2.
        if (m_floodPenaltyCount == 3) {
            std::rotate(m_floodPenaltyTime.begin(), m_floodPenaltyTime.begin() + 1, m_floodPenaltyTime.end());
            m_floodPenaltyCount = 2;
        }
        m_floodPenaltyTime[static_cast<size_t>(m_floodPenaltyCount)] = now;
        // Penalties at 0, 40 and 80 seconds span 80000 ms and ask for the ban. At 0, 50 and 100
        // seconds they do not, but a fourth at 130 is measured from 50 and does.
        if (m_floodPenaltyCount >= 2 &&
            m_floodPenaltyTime[static_cast<size_t>(m_floodPenaltyCount)] - m_floodPenaltyTime[0] < kPenaltySpanMs) {
            RequestChatBan();
            m_floodPenaltyCount = 0;
        } else if (m_floodPenaltyCount < 3) {
            ++m_floodPenaltyCount;
        }
        // Leaves before pass 10, so a line that earned a penalty is not also judged for speed.
        return;
    }
}

// Reads slots 7 to 9, which are the last three lines only when the history is full, as it is in
// the pass that calls this. The comparison is exact, to the byte.
bool CGameMode::IsChantDone() const {
    const int job = g_session.GetDisplayJob();
    if (job != kChanterJob && job != kChanterJob2) return false;
    const CPlayer* me = Player();
    if (!me || me->m_stateId == kDeadState) return false;
    const auto text = [](int id) -> std::string {
        const char* t = g_serviceType == ServiceType::Korea ? MsgStr(id) : GetMsgStrRaw(id);
        return t ? t : "";
    };
    const std::string middle = text(791) + " " + g_session.GetPlayerName() + text(792);
    return m_chatHistoryText[7] == text(790) && m_chatHistoryText[8] == middle && m_chatHistoryText[9] == text(793);
}

// The scan runs before the send, so a ban request or chant report goes out ahead of the line
// itself.
void CGameMode::SendChat() {
    const std::string line = g_windowMgr.GetChatText();
    if (line.empty() || g_session.HasState107()) return;
    if (!PassesChatGates(line, true, true)) return;
    ScanChatHistory(line);
    const std::string text = Cut(OwnLine(line), kChatTextMax);
    ChatInput().clear();
    GetOutbox().Send(BuildChat(text));
}

// Goes through the same gates as public chat but stays out of the history scan.
void CGameMode::SendPartyChat() {
    const std::string line = g_windowMgr.GetChatText();
    if (line.empty() || g_session.HasState107() || !PassesChatGates(line, true, true)) return;
    ChatInput().clear();
    GetOutbox().Send(BuildChatText(0x0108, OwnLine(line)));
}

void CGameMode::SendBattleChat() {
    const std::string line = g_windowMgr.GetChatText();
    if (line.empty() || g_session.HasState107() || !PassesChatGates(line, true, true)) return;
    ChatInput().clear();
    GetOutbox().Send(BuildChatText(0x02db, OwnLine(line)));
}

void CGameMode::SendGuildChat() {
    const std::string line = g_windowMgr.GetChatText();
    if (line.empty() || g_session.HasState107() || g_guildInfo.m_guildId == 0) return;
    if (!PassesChatGates(line, true, true)) return;
    ChatInput().clear();
    GetOutbox().Send(BuildGuildChat(OwnLine(line)));
}

// An odd kind uses packet 0x019c, an even one 0x0099. Kinds 0 and 1 carry the player's name, 4 and
// 5 the "blue" prefix, and others the bare line. Kind 5 with "hi" thus sends "bluehi" in 0x019c.
// The gates are not run here.
void CGameMode::SendBroadcast(int kind) {
    const std::string line = g_windowMgr.GetChatText();
    if (line.empty() || g_session.HasState107()) return;
    std::string text = line;
    if (kind == 0 || kind == 1)
        text = std::string(g_session.GetPlayerName()) + ": " + line;
    else if (kind == 4 || kind == 5)
        text = "blue" + line;
    ChatInput().clear();
    GetOutbox().Send(BuildBroadcast(kind % 2 == 0 ? 0x0099 : 0x019c, Cut(text, kChatTextMax)));
}

void CGameMode::SendWhisper(const char* target) {
    const std::string line = Cut(g_windowMgr.GetChatText(), kWhisperLineMax);
    if (line.empty() || g_session.HasState107() || !target) return;
    // While auto-reply is on the repeat guard does not refuse, and a non-zero m_whisperEchoSkip
    // leaves the repeat count as it was.
    if (!PassesChatGates(line, g_session.m_whisperEchoSkip == 0, !g_session.m_isAutoReplyOn)) return;
    char name[25] = {};
    CopyBounded(target, name, sizeof name);
    m_lastWhisperName = name;
    // A whisper to oneself is dropped, though its name has by now replaced the last whisper
    // target.
    if (m_lastWhisperName == g_session.GetPlayerName()) {
        ChatInput().clear();
        return;
    }
    const std::string text = g_useCharsetTag ? CharsetTag() + Cut(line, kWhisperTaggedLineMax) : line;
    m_lastWhisperText = text;
    ChatInput().clear();
    if (text.empty() || text.size() > kWhisperTextMax) return;
    GetOutbox().Send(BuildWhisper(m_lastWhisperName, text));
}
