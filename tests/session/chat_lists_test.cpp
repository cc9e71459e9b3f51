// The party, friend, whisper-refusal and chat-block lists.
#include "tests/session/session_fixture.h"

namespace {

using tol::test::SessionTest;

// Builds an entry for the party and the friend tests alike; fields not set here keep the defaults
// of PartyMemberInfo.
PartyMemberInfo Member(const char* name, int aid, int gid, const char* map = "") {
    PartyMemberInfo m;
    m.m_name = name;
    m.m_aid = aid;
    m.m_gid = gid;
    m.m_mapName = map;
    return m;
}

TEST_F(SessionTest, APartyMemberOfAKnownNameIsReplacedInItsPlace) {
    session->AddPartyMember(Member("A", 1, 11, "prontera.gat"));
    session->AddPartyMember(Member("B", 2, 12, "x.gat"));
    // Matched by name although both ids differ: the entry stays at position 0 and takes the new
    // values, so the count remains 2.
    session->AddPartyMember(Member("A", 3, 13, "abc"));
    ASSERT_EQ(session->GetPartyMemberCount(), 2);
    EXPECT_EQ(session->GetPartyMemberByPos(0).m_aid, 3);
    EXPECT_EQ(session->GetPartyMemberByPos(0).m_mapName, "abc");
    // The party list turns a ".gat" ending into ".rsw"; a name without that ending, such as "abc",
    // is stored as it is.
    EXPECT_EQ(session->GetPartyMemberByPos(1).m_mapName, "x.rsw");
    EXPECT_EQ(session->GetPartyMemberByPos(1).m_color, CSession::GetListColor(1));
    // A position past the end gives a placeholder entry, not a failure.
    EXPECT_EQ(session->GetPartyMemberByPos(5).m_first, 1);
    EXPECT_EQ(session->GetPartyMemberAid("B"), 2);
    EXPECT_EQ(session->GetPartyMemberAid("C"), 0);
    session->SetPartyMemberState(2, 0);
    EXPECT_EQ(session->GetPartyMember(2).m_role, 0);
    session->RemovePartyMember("A");
    EXPECT_EQ(session->GetPartyMemberByName("A").m_aid, 0);
    EXPECT_EQ(session->GetPartyMemberCount(), 1);
}

TEST_F(SessionTest, FriendsAreRemovedByCharacterIdAndGoOnline) {
    session->AddFriend(Member("Ann", 1, 11, "a.gat"));
    session->AddFriend(Member("Bob", 2, 12));
    // Unlike the party list, the friend list leaves the ".gat" ending alone.
    EXPECT_EQ(session->GetFriendByPos(0).m_mapName, "a.gat");
    session->m_showLoginNotices = 0;
    EXPECT_EQ(session->SetFriendOnline(2, 12, 1), 1);
    EXPECT_EQ(session->GetFriendByPos(1).m_state, 1);
    // Bob's m_aid with Ann's m_gid: both ids must belong to the same friend, so nothing matches
    // and the answer is 0.
    EXPECT_EQ(session->SetFriendOnline(2, 11, 0), 0);
    EXPECT_TRUE(session->RemoveFriend(11));
    EXPECT_FALSE(session->RemoveFriend(11));
    EXPECT_EQ(session->GetFriendCount(), 1);
    EXPECT_TRUE(session->IsFriend("Bob"));
}

TEST_F(SessionTest, WhisperBlocksAndChatBlocksAreKeptByValue) {
    session->AddWhisperBlock("X");
    // A repeated name is stored twice and one removal takes out one entry, so X stays blocked
    // until the list is cleared.
    session->AddWhisperBlock("X");
    session->RemoveWhisperBlock("X");
    EXPECT_TRUE(session->IsWhisperBlocked("X"));
    session->ClearWhisperBlocks();
    EXPECT_FALSE(session->IsWhisperBlocked("X"));
    session->AddChatBlockedActor(5);
    EXPECT_TRUE(session->IsChatBlockedActor(5));
    session->RemoveChatBlockedActor(5);
    EXPECT_FALSE(session->IsChatBlockedActor(5));
}

TEST_F(SessionTest, GreetingsCountTheirPendingWhispersUpTo40) {
    for (int i = 0; i < 45; ++i) session->AddFriend(Member(("F" + std::to_string(i)).c_str(), i, i));
    session->GreetFriends(nullptr);
    // 45 friends are greeted, but the counter stops at 40.
    EXPECT_EQ(session->m_whisperEchoSkip, 40);
    EXPECT_EQ(g_windowMgr.m_chatText, "(Hi) *^_^*");
}

}  // namespace
