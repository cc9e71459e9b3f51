// The session's clock, start position, text and name checks, colours, screen scaling,
// the always-loaded sprites and the small lookups; and the few item-list operations
// the session's own code uses.
#include "session/session.h"

#include "app/file/file.h"
#include "app/file/res_mgr.h"
#include "app/globals.h"
#include "platform/os/clock.h"
#include "render/renderer.h"
#include "session/session_internal.h"
#include "session/session_seams.h"
#include "session/text_utils.h"
#include "ui/window_mgr.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstring>

namespace {

// Both times are in milliseconds, the unit of timeGetTime. The last constant counts late samples
// in a row.
constexpr uint32_t kServerTimeLead = 72;
constexpr uint32_t kLateSample = 144;
constexpr int kLateSamplesToMove = 4;

// A name of at most 23 bytes, as the look-alike test reads it.
std::string Name23(const char* s) {
    std::string n = s ? s : "";
    if (n.size() > 23) n.resize(23);
    return n;
}

bool Matches(char a, char b) {
    if (a == b) return true;
    const bool aIl = a == 'I' || a == 'l';
    const bool bIl = b == 'I' || b == 'l';
    return aIl && bIl;
}

// Compares a from position shift on with the first k bytes of b: "xxBob" with shift 2 matches
// "Bob". Only a is checked for its end, so k must not exceed the size of b.
bool ShiftedMatch(const std::string& a, const std::string& b, size_t shift, size_t k) {
    for (size_t i = 0; i < k; ++i)
        if (i + shift >= a.size() || !Matches(a[i + shift], b[i])) return false;
    return true;
}

// The sprites the client keeps loaded for its whole run.
constexpr const char* kCommonSprites[] = {"shadow.act", "shadow.spr"};
constexpr const char* kCursorSprites[] = {"cursors.act", "cursors.spr"};
constexpr const char* kNumberSprites[] = {"\300\314\306\321\306\256\\\274\375\300\332.act",   // 이팩트\숫자.act
                                          "\300\314\306\321\306\256\\\274\375\300\332.spr"};  // 이팩트\숫자.spr

// The added reference is what keeps the sprite loaded; a resource that cannot be had is passed
// over.
void Lock(const char* name) {
    if (CCachedRes* res = GetResMgr()->Get(name)) res->AddRef();
}

}  // namespace

// Stores the difference between the two clocks rather than the tick. At local time 5000 a tick of
// 2000 gives a base of 3000, and GetServerTime then returns 5000 - 3000 - 72 = 1928. The unsigned
// subtraction stays right when the local clock wraps.
void CSession::SetServerTime(uint32_t tick) {
    m_serverTimeBase = tol::os::timeGetTime() - tick;
    m_serverTimeDrift = 0;
}

uint32_t CSession::GetServerTime() const { return tol::os::timeGetTime() - m_serverTimeBase - kServerTimeLead; }

// Corrects a clock that is behind the server at once, but one that is ahead only by steps, so a
// few delayed packets do not move it. With base 3000 at local time 6000 the elapsed time is 3000:
// a tick of 3100 sets the base to 2900, while a tick of 2800 counts as one late sample.
void CSession::SyncServerTime(uint32_t tick) {
    const uint32_t start = tol::os::timeGetTime();
    const uint32_t elapsed = start - m_serverTimeBase;
    if (elapsed < tick) {
        m_serverTimeBase = start - tick;
        m_serverTimeDrift = 0;
    } else if (elapsed > tick + kLateSample) {
        if (++m_serverTimeDrift >= kLateSamplesToMove) {
            // Takes only about 144 ms off the lead, not all of it, so a larger lead needs further
            // runs of four late samples.
            m_serverTimeBase += kLateSample + (tol::os::timeGetTime() - start);
            m_serverTimeDrift = 0;
        }
    } else {
        // A sample within the allowance ends the run, so only consecutive late samples add up.
        m_serverTimeDrift = 0;
    }
}

// Averages the last three samples: 10, 20 and 40 give 23, and a following 60 drops the 10 and
// gives 40. The division cannot be by zero, as a sample was just added.
void CSession::AddTimingSample(int ms) {
    m_timingSamples.push_back(ms);
    while (m_timingSamples.size() > 3) m_timingSamples.pop_front();
    long long sum = 0;
    for (int32_t v : m_timingSamples) sum += v;
    m_timingAverage = static_cast<int32_t>(sum / static_cast<long long>(m_timingSamples.size()));
}

void CSession::SetPlayerStartPos(int x, int y, int dir) {
    m_startX = x;
    m_startY = y;
    m_startDir = dir;
}

// Changes the caller's buffer: commas are taken out and as many blanks put at the end, so "1,234"
// becomes "1234 " and the length stays the same. Blanks are accepted anywhere, and an empty text
// counts as numeric.
bool CSession::IsNumericText(char* text) {
    if (!text) return false;
    const size_t length = std::strlen(text);
    for (size_t i = 0; i < length;) {
        if (text[i] != ',') {
            ++i;
            continue;
        }
        // The index stays where it is, because the next character has just moved into this place
        // and may be a comma too.
        std::memmove(text + i, text + i + 1, length - i - 1);
        text[length - 1] = ' ';
    }
    for (const char* p = text; *p; ++p)
        if (!std::isdigit(static_cast<unsigned char>(*p)) && *p != ' ') return false;
    return true;
}

bool CSession::IsAsciiText(const char* text) {
    for (const char* p = text; p && *p; ++p)
        if (static_cast<unsigned char>(*p) & 0x80) return false;
    return true;
}

// A null or empty text also counts as having an edge blank, which keeps the last-character read
// below from running before the start.
bool CSession::HasEdgeBlank(const char* text) {
    if (!text || !*text) return true;
    return text[0] == ' ' || text[std::strlen(text) - 1] == ' ';
}

// Returns 0 when the names look alike and 1 when they do not, so a caller must compare with 0. The
// order of the names matters: the shifted tests run only when the first is the longer one, so
// "xxBob" is like "Bob" but "Bob" is not like "xxBob".
int CSession::IsLookalikeName(const char* first, const char* second) {
    const std::string a = Name23(first), b = Name23(second);
    const size_t n = a.size(), m = b.size();
    const size_t d = n > m ? n - m : m - n;
    const size_t k = std::min(n, m);
    if (n >= m + 2 && n <= m + 4 && ShiftedMatch(a, b, 2, k)) return 0;
    if (n >= m + 1 && n <= m + 4 && ShiftedMatch(a, b, 1, k)) return 0;
    if (d > 2) return 1;
    size_t same = 0;
    for (size_t i = 0; i < k; ++i)
        if (Matches(a[i], b[i])) ++same;
    // Up to two differing places are let through: "Alice" and "Alxxe" agree in 3 of 5. The 2 is
    // added on the left because k - 2 would wrap for a shorter k.
    if (same + 2 >= k) return 0;
    // One skip: after the first mismatch only A moves on for that step.
    size_t count = 0, j = 0;
    bool skipped = false;
    for (size_t i = 0; i < k && j < m; ++i) {
        if (Matches(a[i], b[j])) {
            ++count;
            ++j;
        } else if (skipped) {
            ++j;
        } else {
            skipped = true;
        }
    }
    // "xabcdef" against "abcdefg" agrees in no place, but once the x is skipped six letters match,
    // and 6 + 1 equals k, so the names are alike.
    return count + 1 == k ? 0 : 1;
}

// The first rule that applies wins. An unidentified item is grey before its own colour is asked
// for, so the colour gives nothing away; a colour of 0 from the item means it has none.
uint32_t CSession::GetItemNameColor(const ITEM_INFO& item) const {
    if (!item.m_isIdentified) return 0xFFAAAAAAu;
    if (const uint32_t c = item.GetNameColor()) return c;
    if (item.m_bindState == 2) return 0xFFFFFF00u;
    return 0xFFFFFFFFu;
}

uint32_t CSession::GetListColor(int position) {
    static constexpr uint32_t kColours[16] = {0xFF0A3278, 0xFF007878, 0xFF000000, 0xFF780000, 0xFF007800, 0xFF787800,
                                              0xFF780078, 0xFF783200, 0xFF787878, 0xFF000078, 0xFF003232, 0xFF320000,
                                              0xFF003200, 0xFF323200, 0xFF320032, 0xFF780000};
    if (position < 0 || position >= 16) return 0xFF323232;
    return kColours[position];
}

// Scales a rectangle laid out for 1280 by 1024 to the screen area below the top 17 rows. On a 640
// by 529 screen both factors are 0.5, so x 100 becomes 50 and y 100 becomes 67.
void CSession::ScaleRectToScreen(int32_t* rect) {
    if (!rect || !g_renderer) return;
    const float fx = static_cast<float>(g_renderer->m_width) / 1280.0f;
    const float fy = static_cast<float>(g_renderer->m_height - 17) / 1024.0f;
    auto scale = [](int32_t v, float f) { return static_cast<int32_t>(static_cast<float>(v) * f + 0.5f); };
    rect[0] = scale(rect[0], fx);
    rect[2] = scale(rect[2], fx);
    rect[1] = scale(rect[1], fy) + 17;
    rect[3] = scale(rect[3], fy) + 17;
}

// Returns -1 for an actor without an entry, so a stored -1 cannot be told from none.
int CSession::GetActorTimeValue(int actorId) const {
    for (const auto& [id, value] : m_actorTimeValues)
        if (id == actorId) return value;
    return -1;
}

void CSession::SetActorTimeValue(int actorId, int value) {
    for (auto& [id, stored] : m_actorTimeValues)
        if (id == actorId) {
            stored = value;
            return;
        }
    m_actorTimeValues.emplace_back(actorId, value);
}

bool CSession::IsPartyMember(int aid, bool onlineOnly) const {
    for (const PartyMemberInfo& p : m_partyMemberList)
        if (p.m_aid == aid) return !onlineOnly || p.m_state == 0;
    return false;
}

bool CSession::HasState(int id) const {
    for (const StatusEffectRecord& r : g_windowMgr.m_statusEffectList)
        if (r.stateId == id) return true;
    return false;
}

void CSession::SelectActiveOption(bool flag) {
    m_activeOption = (flag ? m_activeOptionFirst : m_activeOptionSecond) != 0;
}

void CSession::WriteLogNumber(CFile& file, int n) {
    const std::string text = std::to_string(n) + " - ";
    file.Write(text.data(), static_cast<uint32_t>(text.size()));
}

// Returns -1 when the actor is not found and 0 when it has no record. It also leaves the account
// id in m_chatBanAid. A record counts only if its server matches too.
int CSession::CountChatBanRecords(int actorId) {
    CGameActor* actor = GetActorByAid(actorId);
    if (!actor) return -1;
    m_chatBanAid = CallSeamOr(GetSessionActorSeam().getAccountId, 0, actor);
    int count = 0;
    for (const ChatBanRecord& r : m_chatBanRecords)
        if (TextInBuffer(r.server, sizeof r.server) == m_serverName && r.aid == m_chatBanAid) ++count;
    return count;
}

int CSession::CountChatBanRecordsByName(const char* name) const {
    if (!name) return 0;
    int count = 0;
    for (const ChatBanRecord& r : m_chatBanRecords)
        if (TextInBuffer(r.server, sizeof r.server) == m_serverName && TextInBuffer(r.name, sizeof r.name) == name)
            ++count;
    return count;
}

// Writes the capitals into the caller's buffer before printing. The cast to unsigned char is
// needed because toupper is undefined for negative values other than EOF.
void CSession::PrintUpper(char* text) {
    if (!text) return;
    for (char* p = text; *p; ++p) *p = static_cast<char>(std::toupper(static_cast<unsigned char>(*p)));
    std::fputs(text, stdout);
}

void CSession::UpdateMonsterSnap(int aiming) {
    m_monsterSnapOn = aiming ? m_monsterSnapOn_Skill : m_monsterSnapOn_NoSkill;
}

// Returns a copy, so changes to it do not reach the list; an unknown index gives a default item.
ITEM_INFO CSession::GetInventoryItem(int index) const {
    for (const ITEM_INFO& i : m_inventoryList)
        if (i.m_itemIndex == index) return i;
    return ITEM_INFO{};
}

// For an index already held only the count grows, and the entry keeps its other fields. Returns
// true when the item was new; the item windows are refreshed either way.
bool CSession::StackInventoryItem(const ITEM_INFO& item) {
    bool appended = true;
    for (ITEM_INFO& i : m_inventoryList)
        if (i.m_itemIndex == item.m_itemIndex) {
            i.m_num += item.m_num;
            appended = false;
            break;
        }
    if (appended) m_inventoryList.push_back(item);
    g_windowMgr.RefreshItemWnds();
    return appended;
}

void CSession::ClearInventory() {
    m_inventoryList.clear();
    m_timingSamples.clear();
    for (ITEM_INFO& s : m_equipSlots) CopyWhole(s, ITEM_INFO{});
}

void CSession::ClearShopLists() {
    m_purchaseList.clear();
    m_sellList.clear();
    m_shopItemList.clear();
}

void CSession::ClearParty() {
    m_partyMemberList.clear();
    m_isPartyLeader = 0;
    m_partyName.clear();
}

namespace {

// The sum is clamped after every item, not just at the end, so a long list cannot overflow the
// 64-bit total. Two items at 2000000000 each give 2147483647.
int SaturatedTotal(const std::list<ITEM_INFO>& list) {
    int64_t total = 0;
    for (const ITEM_INFO& i : list) {
        total += static_cast<int64_t>(i.m_realPrice) * i.m_num;
        total = std::clamp<int64_t>(total, INT32_MIN, INT32_MAX);
    }
    return static_cast<int>(total);
}

}  // namespace

int CSession::GetPurchaseTotal() const { return SaturatedTotal(m_purchaseList); }
int CSession::GetVendorPurchaseTotal() const { return SaturatedTotal(m_vendorPurchaseList); }

bool CSession::IsFriend(const char* name) const {
    if (!name) return false;
    for (const PartyMemberInfo& f : m_friendList)
        if (f.m_name == name) return true;
    return false;
}

// The typed name goes first because IsLookalikeName tests for extra leading letters only in its
// first argument.
bool CSession::IsFriendName(const char* name) const {
    if (!name) return false;
    for (const PartyMemberInfo& f : m_friendList)
        if (IsLookalikeName(name, f.m_name.c_str()) == 0) return true;
    return false;
}

void PreloadCommonSprites() {
    for (const char* name : kCommonSprites) Lock(name);
    const uint8_t halveX = g_spriteHalveX, halveY = g_spriteHalveY;
    // The two switches are global, so they are turned off just for the cursors and put back before
    // the number sprites load. Anything that leaves in between would keep them off for later
    // sprites.
    g_spriteHalveX = g_spriteHalveY = 0;
    for (const char* name : kCursorSprites) Lock(name);
    g_spriteHalveX = halveX;
    g_spriteHalveY = halveY;
    for (const char* name : kNumberSprites) Lock(name);
}

void ReloadCommonSprites() {
    // The three groups can share this loop only while their arrays have the same length; a third
    // name in one of them stops it compiling.
    for (const auto* group : {&kCommonSprites, &kCursorSprites, &kNumberSprites})
        for (const char* name : *group)
            if (CCachedRes* res = GetResMgr()->Get(name)) GetResMgr()->Unload(res);
    PreloadCommonSprites();
}
