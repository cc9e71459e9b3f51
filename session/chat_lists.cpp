// The session's party, friend, whisper-refusal and chat-block lists.
#include "session/session.h"

#include <algorithm>
#include <iterator>

#include "app/mode_mgr.h"
#include "app/msg_str.h"
#include "ui/window_mgr.h"

namespace {

// Ceiling up to which GreetFriends raises the echo skip counter; the friend list itself may be
// longer.
constexpr int kGreetingWhisperMax = 40;

// Returns the first match as a copy, so callers can't change the list through it and hold nothing
// that a later erase would leave dangling. No match gives a default-made record, not an error.
template <class Pred>
PartyMemberInfo FindCopy(const std::list<PartyMemberInfo>& list, Pred pred) {
    const auto it = std::find_if(list.begin(), list.end(), pred);
    return it != list.end() ? *it : PartyMemberInfo{};
}

// Positions count from 0 in list order. A negative position or one at or past the end gives a
// default-made record, so a caller may pass a row number that no longer exists.
PartyMemberInfo CopyAt(const std::list<PartyMemberInfo>& list, int position) {
    if (position < 0 || position >= static_cast<int>(list.size())) return {};
    // A list has no index access, so this walks node by node; the range check above keeps the walk
    // inside the list.
    return *std::next(list.begin(), position);
}

// The lists keep at most this many names, the oldest going first beyond it: a party
// holds twelve members and a friend list a few dozen, while a server naming new members
// without end would otherwise grow them for the whole stay.
constexpr size_t kNameListBound = 16384;

// The first entry of the same name takes the record and the colour of its place;
// a new name goes to the end with the colour of the end.
void AddByName(std::list<PartyMemberInfo>& list, PartyMemberInfo info) {
    int position = 0;
    for (PartyMemberInfo& entry : list) {
        if (entry.m_name == info.m_name) {
            entry = std::move(info);
            // The incoming record replaces the whole entry, colour included, so the colour has to
            // be set again after the move.
            entry.m_color = CSession::GetListColor(position);
            return;
        }
        ++position;
    }
    // Reached only for a name not in the list, so replacing an entry in a full list drops nobody.
    if (list.size() >= kNameListBound) {
        list.pop_front();
        // The walk ended with position equal to the list's size. After the front entry goes, the
        // new one lands a place earlier: 16384 becomes 16383.
        --position;
    }
    info.m_color = CSession::GetListColor(position);
    list.push_back(std::move(info));
}

}  // namespace

void CSession::AddPartyMember(PartyMemberInfo info) {
    // The last three characters become "rsw", so "prontera.gat" is stored as "prontera.rsw". Names
    // of four characters or fewer stay as they came, which also keeps the subtraction from
    // wrapping on short names.
    if (info.m_mapName.size() > 4) info.m_mapName.replace(info.m_mapName.size() - 3, 3, "rsw");
    AddByName(m_partyMemberList, std::move(info));
}

void CSession::AddFriend(PartyMemberInfo info) { AddByName(m_friendList, std::move(info)); }

// Compares the text exactly, case included, and erases the first match; a null or unknown name
// changes nothing.
void CSession::RemovePartyMember(const char* name) {
    if (!name) return;
    const auto it = std::find_if(m_partyMemberList.begin(), m_partyMemberList.end(),
                                 [&](const PartyMemberInfo& m) { return m.m_name == name; });
    if (it != m_partyMemberList.end()) m_partyMemberList.erase(it);
}

// Friends are removed by character id (m_gid), though AddFriend matches them by name. False tells
// the caller that no such friend was listed.
bool CSession::RemoveFriend(int charId) {
    const auto it = std::find_if(m_friendList.begin(), m_friendList.end(),
                                 [&](const PartyMemberInfo& f) { return f.m_gid == charId; });
    if (it == m_friendList.end()) return false;
    m_friendList.erase(it);
    return true;
}

// A null name gives 0; an unknown name gives the m_aid of a default-made record.
int CSession::GetPartyMemberAid(const char* name) const {
    if (!name) return 0;
    return FindCopy(m_partyMemberList, [&](const PartyMemberInfo& m) { return m.m_name == name; }).m_aid;
}

// The value is stored in m_role, not in m_state, which SetFriendOnline writes for friends.
void CSession::SetPartyMemberState(int aid, int value) {
    for (PartyMemberInfo& m : m_partyMemberList)
        if (m.m_aid == aid) {
            m.m_role = value;
            return;
        }
}

PartyMemberInfo CSession::GetPartyMemberByPos(int position) const { return CopyAt(m_partyMemberList, position); }
PartyMemberInfo CSession::GetFriendByPos(int position) const { return CopyAt(m_friendList, position); }

PartyMemberInfo CSession::GetPartyMemberByName(const char* name) const {
    if (!name) return {};
    return FindCopy(m_partyMemberList, [&](const PartyMemberInfo& m) { return m.m_name == name; });
}

PartyMemberInfo CSession::GetPartyMember(int aid) const {
    return FindCopy(m_partyMemberList, [&](const PartyMemberInfo& m) { return m.m_aid == aid; });
}

// Both the account and the character must match, so another character of the same account leaves
// the entry alone. Returns 1 when a friend was updated, else 0.
int CSession::SetFriendOnline(int aid, int charId, int state) {
    for (PartyMemberInfo& f : m_friendList) {
        if (f.m_aid != aid || f.m_gid != charId) continue;
        f.m_state = static_cast<uint8_t>(state);
        if (m_showLoginNotices == 1) {
            // State 0 takes message 1041 and any other state 1042; the friend's name fills the
            // text's one string argument.
            const std::string line = FormatMsgText(MsgStr(state == 0 ? 1041 : 1042), "s", f.m_name.c_str());
            g_windowMgr.SendMsg(UIWM_CHAT_ADD, line.c_str(), 0xFFFF00);
        }
        return 1;
    }
    return 0;
}

void CSession::GreetFriends(const char* text) {
    // A null text falls back to the "*^_^*" face; an empty text is kept and sends the bare "(Hi)
    // ".
    const std::string message = std::string("(Hi) ") + (text ? text : "*^_^*");
    for (const PartyMemberInfo& f : m_friendList) {
        // The whisper text travels through this shared field, while the message carries only the
        // friend's name. It is set again for each friend, so every send starts from the full
        // greeting.
        g_windowMgr.m_chatText = message;
        if (CMode* mode = g_modeMgr.GetCurMode())
            mode->SendMsg(MM_WHISPER, reinterpret_cast<intptr_t>(f.m_name.c_str()));
        // Goes up once per greeted friend until it reaches 40. With 50 friends and a start of 0 it
        // ends at 40, while the loop still goes through all 50.
        if (m_whisperEchoSkip < kGreetingWhisperMax) ++m_whisperEchoSkip;
    }
}

void CSession::RemoveWhisperBlock(const std::string& name) {
    const auto it = std::find(m_whisperBlockList.begin(), m_whisperBlockList.end(), name);
    if (it != m_whisperBlockList.end()) m_whisperBlockList.erase(it);
}

bool CSession::IsWhisperBlocked(const std::string& name) const {
    // An exact comparison: a name that differs only in case is not blocked.
    return std::find(m_whisperBlockList.begin(), m_whisperBlockList.end(), name) != m_whisperBlockList.end();
}

void CSession::RemoveChatBlockedActor(int aid) {
    const auto it = std::find(m_chatBlockedActorIds.begin(), m_chatBlockedActorIds.end(), aid);
    if (it != m_chatBlockedActorIds.end()) m_chatBlockedActorIds.erase(it);
}

bool CSession::IsChatBlockedActor(int aid) const {
    return std::find(m_chatBlockedActorIds.begin(), m_chatBlockedActorIds.end(), aid) != m_chatBlockedActorIds.end();
}
