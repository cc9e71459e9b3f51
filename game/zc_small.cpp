// Short zone packets that each do one thing: a formatted message, a flag the windows
// read, one window updated, one value passed to an actor.
#include "game/game_mode.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "app/client_info.h"
#include "app/globals.h"
#include "app/mode_mgr.h"
#include "app/mode_msg.h"
#include "game/map_flags.h"
#include "game/packet_fields.h"
#include "game/zc_item_common.h"
#include "game/zc_small.h"
#include "game/zone_packets.h"
#include "net/outbox.h"
#include "net/tol_connection.h"
#include "platform/base/byte_io.h"
#include "platform/text/code_page.h"
#include "render/sound_mgr.h"
#include "resource/attr_res.h"
#include "session/session.h"
#include "ui/window_factory.h"
#include "world/world.h"
#include "platform/text/cp949_literal.h"

using namespace tol::text::literals;

using tol::ByteReader;

// OnElementalInfo fills the whole record, and OnElementalValue then changes one field at a time.
// While id is -1, OnElementalValue drops its packet.
ElementalRecord g_elemental;

namespace {

// Colours are written 0x00BBGGRR, with red in the lowest byte, so 0x0000FF is red and 0x00FFFF is
// yellow.
constexpr uint32_t kRed = 0x0000FF;
constexpr uint32_t kWhite = 0xFFFFFF;
constexpr uint32_t kNotice = 0x64FFFF;
// FormatServerMessage stops one short of this, so a finished line is at most 259 bytes.
constexpr int kFormatMax = 260;

// The message carries no values, so callers write the m_memorialDun fields of g_session before
// calling this.
void UpdateMemorialWindow() { zc::ToNewWindow(WID_MEMORIALDUNWND, UM_UPDATE); }

}  // namespace

// OnFormatMessage uses the count to know how many arguments to cut from the packet, so the scan
// must take the same steps as FormatServerMessage. In "%s has %%s" the count is 1: the "%%" is
// consumed as a pair and the 's' after it is plain text. A null text counts 0.
int CountStringConversions(const char* text) {
    const int cp = tol::text::ResolveCodePage(g_codePage);
    int count = 0;
    for (const char* p = text; p && *p;) {
        // The p[1] test keeps a lead byte that stands right before the final zero from moving p
        // past the end of the text.
        if (tol::text::IsLeadByte(cp, static_cast<uint8_t>(*p)) && p[1]) {
            p += 2;
            continue;
        }
        if (p[0] == '%' && p[1] == '%') {
            p += 2;
            continue;
        }
        if (p[0] == '%' && p[1] == 's') ++count;
        ++p;
    }
    return count;
}

// Walks the format once, appending one piece per step and taking the arguments in order. With "%s
// got %s%%" and the single argument "A", the first "%s" gives "A", the second finds no argument
// and adds nothing, and "%%" adds '%', so the result is "A got %".
std::string FormatServerMessage(const char* format, const std::vector<std::string>& args) {
    // Only "%s" and "%%" are conversions here: the arguments are texts of the packet, and
    // any other '%' stays as it is, so the table's text never steers what is read.
    const int cp = tol::text::ResolveCodePage(g_codePage);
    std::string out;
    size_t next = 0;
    for (const char* p = format; p && *p && out.size() < kFormatMax - 1;) {
        // A two-byte character is copied whole, so its second byte is never tested as the start of
        // a conversion.
        if (tol::text::IsLeadByte(cp, static_cast<uint8_t>(*p)) && p[1]) {
            out.append(p, 2);
            p += 2;
        } else if (p[0] == '%' && p[1] == '%') {
            out += '%';
            p += 2;
        } else if (p[0] == '%' && p[1] == 's') {
            if (next < args.size()) out += args[next++];
            p += 2;
        } else {
            out += *p++;
        }
    }
    // The loop checks the length only before each piece, so one long argument can overshoot. 250
    // bytes plus an argument of 100 make 350, which is cut to 259 here.
    if (out.size() > kFormatMax - 1) out.resize(kFormatMax - 1);
    return out;
}

// Bytes 4 and 5 hold the message id, and the zero-ended arguments follow from byte 6. The text in
// the message table, not the packet, decides how many arguments are read.
void CGameMode::OnFormatMessage(const uint8_t* packet, size_t length) {
    if (length < 6) return;
    ByteReader in(packet, length);
    in.seek(4);
    const char* format = MsgStr(in.u16());
    const int wanted = CountStringConversions(format);
    // A text that wants more than three arguments is dropped whole and no line is shown.
    if (wanted > 3) return;
    std::vector<std::string> args;
    // Each argument ends at its zero or at the packet's end, never past it.
    for (size_t at = 6; static_cast<int>(args.size()) < wanted && at < length;) {
        const char* start = reinterpret_cast<const char*>(packet + at);
        // With 13 bytes in all and "Ann", a zero and "Bob" from byte 6, the first pass takes 3
        // bytes and moves to byte 10. The second has 3 bytes left, takes "Bob" and moves to 14,
        // which ends the loop. A packet that ends early leaves fewer arguments than wanted, and
        // the formatter fills the rest with nothing.
        const size_t len = strnlen(start, length - at);
        args.emplace_back(start, len);
        at += len + 1;
    }
    zc::Chat(FormatServerMessage(format, args), kWhite);
}

void CGameMode::OnMsgValue(const uint8_t* packet, size_t length) {
    if (length < 8) return;
    ByteReader in(packet, length);
    in.seek(2);
    const int msgId = in.i16();
    const int32_t value = in.i32();
    // A text without exactly one integer conversion is shown as it stands.
    const std::string text = zc::Format(msgId, "d", value);
    if (!text.empty()) zc::Chat(text, 0x00FFFF);
}

// Stores the row of column bytes for one map type, then derives the map flags from that same
// packet. The acknowledgement goes out only when the packet was accepted, since both early returns
// come before it.
void CGameMode::OnMapProperty(const uint8_t* packet, size_t length) {
    if (length < 6) return;
    ByteReader in(packet, length);
    in.seek(4);
    const int type = in.i16();
    // A type outside the table's rows is refused whole: there is no row to write.
    if (type < 0 || type >= kMapPropertyTypes) return;
    CSession& s = g_session;
    auto& row = s.m_mapInfoTable[type];
    // A short packet writes just the columns it brought, and the rest of the row keeps its earlier
    // values. At length 6 there are none.
    const size_t columns = std::min<size_t>(length - 6, kMapPropertyColumns);
    for (size_t i = 0; i < columns; ++i) row[i] = static_cast<int8_t>(packet[6 + i]);
    s.m_mapPropertyType = type;
    // A column the packet did not bring reads as off, even if the stored row has an older value
    // for it. The bound also keeps the read inside the packet.
    auto column = [&](int c) { return static_cast<size_t>(c) < columns && packet[6 + c] != 0; };
    g_mapFlag15 = column(kMapColumnReducedEffects) ? 1 : 0;
    g_mapFlag16 = column(kMapColumnPvpTargeting) ? 1 : 0;
    g_mapFlag17 = column(kMapColumnPvpFrame) ? 1 : 0;
    g_mapFlag18 = column(kMapColumnModeSwitch) ? 1 : 0;
    // These two world marks are only ever set here: a zero column leaves them as they were, unlike
    // the four flags above, which are written both ways.
    if (m_world) {
        if (column(kMapColumnGuildWar)) m_world->m_isGuildWarMap = 1;
        if (column(kMapColumnBattle)) m_world->m_isBattleMap = 1;
    }
    if (column(0)) zc::Chat(zc::Text(1772), 0xFFFF64);
    GetOutbox().Send(BuildMapPropertyAck());
}

// The id tells whose equipment it is. For the player's own, the line names the item in the first
// slot of the location; for a party member it names the member and the part.
void CGameMode::OnEquipDamaged(const uint8_t* packet, size_t length) {
    if (length < 8) return;
    ByteReader in(packet, length);
    in.seek(2);
    const int location = in.u16();
    const uint32_t id = in.u32();
    std::string text;
    if (id == static_cast<uint32_t>(g_session.m_aid)) {
        if (location == 0) return;
        int slots[3] = {};
        CSession::GetEquipSlotsByLocation(location, slots);
        const ITEM_INFO item = g_session.GetEquipSlotItem(slots[0]);
        text = zc::Format(1300, "s", item.GetFullName().c_str());
    } else {
        const std::string part = location == 32 ? zc::Text(1302) : location == 16 ? zc::Text(1303) : "";
        // An id that is not in the party leaves the text empty, so the handler returns below
        // before the chat is opened.
        if (const PartyMemberInfo* member = zc::FindPartyMember(id))
            text = zc::Format(1301, "ss", member->m_name.c_str(), part.c_str());
    }
    if (text.empty()) return;
    zc::ChatOpen();
    zc::Chat(text, kRed, 12);
}

// Accepts two lengths of the same layout. Each slot takes 7 bytes (kind 1, id 4, count 2), so the
// short form needs 2 + 27 * 7 = 191 bytes. From 268 bytes on, kShortcutSlots slots are read and
// the trailer at byte 254 is kept as well.
void CGameMode::OnShortcutList(const uint8_t* packet, size_t length) {
    const bool full = length >= 268;
    if (length < 191) return;
    CSession& s = g_session;
    // Clearing comes first because the short form writes only 27 slots; the later ones would
    // otherwise keep what the previous list put there.
    s.ClearShortcutBar();
    ByteReader in(packet, length);
    in.seek(2);
    const int slots = full ? kShortcutSlots : 27;
    for (int i = 0; i < slots; ++i) {
        ShortcutSlot slot;
        slot.kind = in.u8();
        slot.id = static_cast<int32_t>(in.u32());
        slot.count = in.i16();
        s.m_shortcutBar[static_cast<size_t>(i)] = slot;
    }
    s.ClearExtraShortcutSlots();
    if (full) std::memcpy(s.m_shortcutTrailer.data(), packet + 254, s.m_shortcutTrailer.size());
}

void CGameMode::OnNpcChat(const uint8_t* packet, size_t length) {
    if (length < 12) return;
    ByteReader in(packet, length);
    in.seek(4);
    const uint32_t speaker = in.u32();
    const uint32_t colour = in.u32();
    // Checked before anything is shown, so a blocked speaker gets no chat line, no balloon and no
    // log entry.
    if (g_session.IsChatBlockedActor(static_cast<int>(speaker))) return;
    const char* start = reinterpret_cast<const char*>(packet + 12);
    // The text ends at its zero, at the packet's end or after 255 bytes, whichever comes first. A
    // packet of exactly 12 bytes gives an empty text.
    const std::string text(start, strnlen(start, std::min<size_t>(length - 12, 255)));
    zc::Chat(text, colour);
    // The chat line above does not depend on the actor, so speech from one that is not in the
    // world is still shown. The pointer passed here belongs to the local string and is valid only
    // until this handler returns.
    if (CGameActor* actor = zc::ActorOf(m_world, speaker))
        actor->SendMsg(nullptr, AM_CHAT, reinterpret_cast<intptr_t>(text.c_str()), colour);
    if (g_session.m_isChatLogOn) WriteChatLog(text.c_str());
}

void CGameMode::OnPartyConfig(const uint8_t* packet, size_t length) {
    if (length < 3) return;
    zc::Chat(zc::Text(packet[2] == 0 ? 1326 : 1325), kNotice);
}

// The name fills bytes 2 to 62 and the rank bytes 63 and 64, which makes the 65 bytes required.
// State 0 goes with a rank; TakeMemorialTimes moves it on to 1 or 2 once times arrive.
void CGameMode::OnMemorialOpen(const uint8_t* packet, size_t length) {
    if (length < 65) return;
    ByteReader in(packet, length);
    g_session.m_memorialDunName = FieldText(packet + 2, 61);
    in.seek(63);
    g_session.m_memorialDunRank = in.i16();
    g_session.m_memorialDunState = 0;
    UpdateMemorialWindow();
}

void CGameMode::OnMemorialPosition(const uint8_t* packet, size_t length) {
    if (length < 4) return;
    ByteReader in(packet, length);
    in.seek(2);
    const int position = in.i16();
    g_session.m_memorialDunRank = position;
    UIWindow* w = g_windowMgr.MakeWindow(WID_MEMORIALDUNWND);
    if (!w) return;
    // A negative position closes the window and says so. The state stays as it was, while the rank
    // field already holds the negative number.
    if (position < 0) {
        g_windowMgr.DeleteWindow(WID_MEMORIALDUNWND);
        zc::Chat(zc::Text(1345), kNotice);
        return;
    }
    g_session.m_memorialDunState = 0;
    w->SendMsg(nullptr, UM_UPDATE, 0, 0, 0, 0);
}

namespace {

// Shared by the info packet and by kind 0 of the notify packet. A positive enter limit gives state
// 1, anything else state 2.
void TakeMemorialTimes(uint32_t destroyTime, int32_t enterLimit) {
    const int before = g_session.m_memorialDunState;
    g_session.m_memorialDunEndTime = destroyTime;
    g_session.m_memorialDunDeadline = static_cast<uint32_t>(enterLimit);
    g_session.m_memorialDunState = enterLimit > 0 ? 1 : 2;
    // The manager keeps no remembered-open state of its own; the open window stands for it.
    if (g_session.m_memorialDunState != before || enterLimit > 0 || g_windowMgr.GetWindow(WID_MEMORIALDUNWND))
        UpdateMemorialWindow();
}

}  // namespace

void CGameMode::OnMemorialInfo(const uint8_t* packet, size_t length) {
    if (length < 71) return;
    ByteReader in(packet, length);
    g_session.m_memorialDunName = FieldText(packet + 2, 61);
    in.seek(63);
    const int32_t destroy = in.i32();
    const int32_t enter = in.i32();
    TakeMemorialTimes(static_cast<uint32_t>(destroy), enter);
}

void CGameMode::OnMemorialNotify(const uint8_t* packet, size_t length) {
    if (length < 10) return;
    ByteReader in(packet, length);
    in.seek(2);
    const int32_t kind = in.i32();
    const int32_t time = in.i32();
    // Kind 0 brings only a new enter limit, so the stored end time is passed back in unchanged.
    if (kind == 0) {
        TakeMemorialTimes(g_session.m_memorialDunEndTime, time);
        return;
    }
    g_session.m_memorialDunDeadline = static_cast<uint32_t>(time);
    g_session.m_memorialDunState = time == 0 ? 2 : 1;
    g_windowMgr.DeleteWindow(WID_MEMORIALDUNWND);
    // The kind is added to the base number: kind 1 shows text 1346 and kind 3 shows 1348. Other
    // kinds close the window without a line.
    if (kind >= 1 && kind <= 3) zc::Chat(zc::Text(1345 + kind), kNotice);
}

void CGameMode::OnMemorialDestroyed(const uint8_t*, size_t) {
    // The open window is the condition for everything below. Without it the connection stays up
    // and no box appears.
    if (!g_windowMgr.GetWindow(WID_MEMORIALDUNWND)) return;
    g_windowMgr.DeleteWindow(WID_MEMORIALDUNWND);
    GetTolConnection()->Disconnect();
    if (g_windowMgr.ErrorMsg(zc::Text(1349).c_str(), 0, 0, false, 0, "메시지"_cp949) != 210) SendMsg(MM_BACKTO_LOGIN);
}

// The server ends the session: a box says why for the codes that have a text, then
// the connection closes and the program ends.
void CGameMode::OnForcedExit(const uint8_t* packet, size_t length) {
    if (length < 4) return;
    ByteReader in(packet, length);
    in.seek(2);
    const int16_t code = in.i16();
    static constexpr int kReasons[] = {1472, 1473, 1408};
    // The range test keeps the index inside the table: code 1 takes entry 0, text 1472, and code 3
    // takes entry 2, text 1408. Other codes skip the box but still disconnect and quit.
    if (code >= 1 && code <= 3) ErrorMessageBox(zc::Text(kReasons[code - 1]));
    GetTolConnection()->Disconnect();
    g_modeMgr.Quit();
}

void CGameMode::OnEquipOpen(const uint8_t* packet, size_t length) {
    if (length < 10) return;
    ByteReader in(packet, length);
    in.seek(6);
    TakeEquipOpen(in.i32());
}

void CGameMode::OnEquipOpen2(const uint8_t* packet, size_t length) {
    if (length < 3) return;
    TakeEquipOpen(packet[2]);
}

// Both packet forms end here, one with a 32-bit flag and one with a single byte. The flag is
// stored before the equipment window is told to update, because that message carries no value.
void CGameMode::TakeEquipOpen(int32_t flag) {
    g_session.m_equipOpen = flag;
    zc::Chat(zc::Text(flag == 0 ? 1358 : 1359), kNotice);
    zc::ToWindow(WID_EQUIPWND, UM_UPDATE);
}

void CGameMode::OnSkillRemoved(const uint8_t* packet, size_t length) {
    if (length < 4) return;
    ByteReader in(packet, length);
    in.seek(2);
    g_session.RemoveSkillTreeEntry(in.u16());
}

void CGameMode::OnExpNotice(const uint8_t* packet, size_t length) {
    if (length < 14) return;
    ByteReader in(packet, length);
    in.seek(2);
    const uint32_t id = in.u32();
    const int32_t amount = in.i32();
    const int kind = in.i16();
    const int colourKind = in.i16();
    // Notices for another account id are ignored, and so is any kind other than 1 and 2.
    if (id != static_cast<uint32_t>(g_session.m_aid)) return;
    if (kind != 1 && kind != 2) return;
    // The kind picks the first text and the sign of the amount picks the ending. Kind 2 with -300
    // gives text 1614 followed by 1616; an amount of 0 takes the same ending as a gain.
    const std::string text = zc::Format(kind == 1 ? 1613 : 1614, "d", amount) + zc::Text(amount >= 0 ? 1615 : 1616);
    zc::Chat(text, colourKind == 1 ? 0xBE58BE : 0x00FFFF, 17);
}

void CGameMode::OnItemDeleted(const uint8_t* packet, size_t length) {
    if (length < 8) return;
    ByteReader in(packet, length);
    in.seek(4);
    const int index = in.i16();
    const int count = in.i16();
    // An open deal is ended before the count is taken off, so RestoreDealItems runs while the
    // inventory is still as it was before this packet.
    if (m_isDealing) {
        m_isDealing = 0;
        g_session.RestoreDealItems();
    }
    g_session.DecInventoryItem(index, count);
    m_waitUseItem = 0;
}

void CGameMode::OnPlayBgm(const uint8_t* packet, size_t length) {
    if (length < 26 || !g_session.m_isBgmOn) return;
    const std::string name = FieldText(packet + 2, 24);
    // A server-named file is a plain name inside the music folder, never a path.
    if (!IsPlainBaseName(name)) return;
    g_soundMgr.PlayStream("bgm\\" + name + ".mp3", 0);
    // Set only after a name has passed the check and the stream was started; a refused name leaves
    // the flag alone.
    m_bgmOverride = 1;
}

// An id and four 32-bit values from byte 2 make the 22 bytes. The record is filled before the
// actor is told to show its bar, and an elemental not yet in the world just gets no message.
void CGameMode::OnElementalInfo(const uint8_t* packet, size_t length) {
    if (length < 22) return;
    ByteReader in(packet, length);
    in.seek(2);
    g_elemental.id = static_cast<int32_t>(in.u32());
    g_session.m_elementalId = g_elemental.id;
    g_elemental.hp = in.i32();
    g_elemental.maxHp = in.i32();
    g_elemental.sp = in.i32();
    g_elemental.maxSp = in.i32();
    if (CGameActor* e = zc::WorldActor(m_world, static_cast<uint32_t>(g_elemental.id)))
        e->SendMsg(nullptr, AM_SHOW_HPBAR);
}

void CGameMode::OnElementalValue(const uint8_t* packet, size_t length) {
    if (length < 8 || g_elemental.id == -1) return;
    ByteReader in(packet, length);
    in.seek(2);
    const int kind = in.u16();
    const int32_t value = in.i32();
    // Kinds 5 to 8 are numbered like the player's own variables in Zc_PlayerValue: HP, maximum HP,
    // SP, maximum SP. Another kind changes nothing, though the bar message is still sent.
    switch (kind) {
    case 5: g_elemental.hp = value; break;
    case 6: g_elemental.maxHp = value; break;
    case 7: g_elemental.sp = value; break;
    case 8: g_elemental.maxSp = value; break;
    default: break;
    }
    if (CGameActor* e = zc::WorldActor(m_world, static_cast<uint32_t>(g_elemental.id)))
        e->SendMsg(nullptr, AM_SHOW_HPBAR);
}

void CGameMode::OnColorChat(const uint8_t* packet, size_t length) {
    if (length < 9) return;
    ByteReader in(packet, length);
    in.seek(4);
    const int kind = in.u8();
    const uint32_t colour = in.u32();
    const char* start = reinterpret_cast<const char*>(packet + 9);
    const std::string text(start, strnlen(start, length - 9));
    // A packet of exactly 9 bytes, or one whose text starts with a zero, adds no line.
    if (!text.empty()) zc::Chat(text, colour, kind);
}

void CGameMode::OnCellType(const uint8_t* packet, size_t length) {
    // Only bytes 2 to 7 are read, but a packet shorter than 24 bytes is refused whole.
    if (length < 24 || !m_world) return;
    ByteReader in(packet, length);
    in.seek(2);
    const int x = in.i16();
    const int y = in.i16();
    const int type = in.i16();
    // A cell outside the map is ignored.
    if (m_world->m_attr) m_world->m_attr->SetCellType(x, y, type);
}

void CGameMode::SendBarePacket(uint16_t id) { GetOutbox().Send(BuildIdOnly(id)); }

// Has the signature of a packet handler and does nothing, so a packet routed here has no effect.
void CGameMode::IgnorePacket(const uint8_t*, size_t) {}

// Builds the sell list from the player's own inventory, not from the packet, which brings only the
// kind. The list is complete before any window is opened to show it.
void CGameMode::OnStoneExchangeList(const uint8_t* packet, size_t length) {
    if (length < 6) return;
    ByteReader in(packet, length);
    in.seek(2);
    const int32_t kind = in.i32();
    CSession& s = g_session;
    s.ClearShopLists();
    // The loop walks a copy, so a change to the session's inventory during AddShopItemFromPacket
    // cannot disturb it.
    for (const ITEM_INFO& item : std::list<ITEM_INFO>(s.m_inventoryList)) {
        const int id = item.GetItemId();
        // Kind 1 keeps item ids 994 to 997 and kind 2 keeps 990 to 993. Any other kind passes both
        // tests and lists the whole inventory.
        if (kind == 1 && (id < 994 || id > 997)) continue;
        if (kind == 2 && (id < 990 || id > 993)) continue;
        ShopItemRecord record;
        record.index = item.m_itemIndex;
        record.type = item.m_itemType;
        record.identified = item.m_isIdentified;
        record.itemName = item.m_itemName;
        s.AddShopItemFromPacket(record, true);
    }
    zc::ToNewWindow(WID_ITEMSHOPWND2, UM_SETSHOPMODE, 1);
    zc::ToWindow(WID_ITEMSHOPWND2, UM_REFRESHITEM);
    zc::ToNewWindow(WID_ITEMSELLWND2, UM_REFRESHITEM, kind);
}
