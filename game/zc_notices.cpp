// Rankings, point notices, server messages and the play-time plan: each becomes chat
// lines, and a few the announcement balloon or the boss mark of the mini map.
#include "game/game_mode.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <ctime>

#include "app/client_info.h"
#include "app/globals.h"
#include "game/packet_fields.h"
#include "game/zc_item_common.h"
#include "game/zc_small.h"
#include "net/login_mode.h"
#include "platform/base/byte_io.h"
#include "resource/wave.h"
#include "session/session.h"
#include "session/skill_info.h"
#include "world/world.h"
#include "platform/text/cp949_literal.h"

using namespace tol::text::literals;

using tol::ByteReader;

namespace {

// Colours keep red in the lowest byte and blue in the third, the reverse of the usual RGB hex
// notation: 0x0000FF is red and 0xFFFF00 is cyan.
constexpr uint32_t kWhite = 0xFFFFFF;
constexpr uint32_t kRed = 0x0000FF;
constexpr uint32_t kCyan = 0xFFFF00;
constexpr int kRankRows = 10;
constexpr int kRankNameField = 24;
constexpr char kFooter43[] = "===========================================";

struct RankLook {
    const char* header;
    uint32_t headerColour;
    uint32_t rowColour;
    const char* footer;
};

// The packet holds ten names first and then ten point values, not pairs: names from 2 to 241,
// points from 242 to 281, hence the minimum of 282 bytes. The reader starts at the points and
// moves by itself, while each name is addressed by its row number. Row 3 (i = 2) has its name at
// 50 and its points at 250.
void RankTable(const uint8_t* packet, size_t length, const RankLook& look) {
    if (length < 282) return;
    ByteReader in(packet, length);
    in.seek(2 + kRankRows * kRankNameField);
    zc::Chat(look.header, look.headerColour);
    for (int i = 0; i < kRankRows; ++i) {
        const std::string name = FieldText(packet + 2 + i * kRankNameField, kRankNameField);
        const int points = in.i32();
        // Row 10 has one blank less so that its two-digit rank lines up with the others.
        char row[128];
        // %16s pads short names on the left but does not cut longer ones; a full 24-byte name
        // still fits the 128-byte row.
        std::snprintf(row, sizeof row, i + 1 < kRankRows ? " [ %d ] %16s  :  %4d POINT" : "[ %d ] %16s  :  %4d POINT",
                      i + 1, name.c_str(), points);
        zc::Chat(row, look.rowColour);
    }
    zc::Chat(look.footer, look.headerColour);
}

// Points gained sit at 2 and the new total at 6. Zc_RankingPoints relies on this layout too and
// adds a job number behind it.
void PointLine(const uint8_t* packet, size_t length, int msgId, uint32_t colour) {
    if (length < 10) return;
    ByteReader in(packet, length);
    in.seek(2);
    const int points = in.i32();
    const int total = in.i32();
    zc::Chat(zc::Format(msgId, "dd", points, total), colour);
}

// Adds to red, green and blue separately. The mask makes a byte that passes 255 wrap within itself
// instead of carrying into its neighbour, so a caller picks an amount that fits its colour:
// 0x9B9BCD plus 50 gives 0xCDCDFF.
uint32_t AddToEachByte(uint32_t colour, int amount) {
    uint32_t out = 0;
    for (int shift = 0; shift < 24; shift += 8) out |= (((colour >> shift) + amount) & 0xFF) << shift;
    return out;
}

// Values 0 to 4 pick a name from the table; 5 and whatever lies outside the range come out as LUK.
const char* StatName(int value) {
    static const char* const kNames[] = {"STR", "AGI", "VIT", "INT", "DEX"};
    return value >= 0 && value < 5 ? kNames[value] : "LUK";
}

struct Span {
    int hours, minutes, seconds;
};
// Splits a duration, with hours not limited to 24: 3725 seconds become 1 hour, 2 minutes and 5
// seconds, and 90000 become 25 hours.
Span SpanOf(int32_t seconds) { return {seconds / 3600, seconds / 60 % 60, seconds % 60}; }

// Uses the time zone of the player's machine, so the end date shown depends on it. The tm fields
// count years from 1900 and months from 0, which is why the callers add 1900 and 1.
std::tm LocalDate(int32_t seconds) {
    const std::time_t t = seconds;
    std::tm out{};
    localtime_r(&t, &out);
    return out;
}

// The attribute lets the compiler check the arguments against a literal format. Text beyond 511
// bytes is cut, since vsnprintf keeps room for the closing zero.
std::string Printf(const char* format, ...) __attribute__((format(printf, 1, 2)));
std::string Printf(const char* format, ...) {
    char text[512];
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    return text;
}

}  // namespace

// The service type decides first how the flags are read: China knows two plain codes, the others a
// bit set from 0x8000 to 0x80FF or one of a few plain numbers. The current time comes in as an
// argument, so the plan texts follow from the arguments, the service type and the time zone. A
// negative secondsLeft adds no time text; in the plain case 100 it gives an empty line.
std::string BillingLine(uint32_t flags, int32_t endTime, int32_t secondsLeft, int64_t now) {
    const Span left = SpanOf(secondsLeft);
    if (g_serviceType == ServiceType::China) {
        // Here endTime is treated as an amount of seconds and turned into days, with the started
        // day counted: 90000 / 86400 + 1 gives 2.
        if (flags == 1) return zc::Format(1124, "d", endTime / 86400 + 1);
        if (flags == 2) return zc::Format(1125, "ddd", left.hours, left.minutes, left.seconds);
        return "";
    }
    const std::tm end = LocalDate(endTime);
    const bool before = now < endTime;
    // The low byte is a set of bits. Bits 0x20, 0x40 and 0x80 put the place in front, 0x01 names
    // the plan, and the rest add to the plan. 0x8023 therefore gives the 0x20 prefix, the plan
    // name and " + Exp UP", then any time text.
    if (flags >= 0x8000 && flags <= 0x80FF) {
        std::string line;
        if (flags & 0x20) line += "(PC방-실버) "_cp949;
        if (flags & 0x40) line += "(PC방-골드) "_cp949;
        if (flags & 0x80) line += "(PC방-스페셜) "_cp949;
        // Without the plan bit the line ends after the prefixes, and it is empty when none of
        // those is set.
        if (!(flags & 0x01)) return line;
        line += "프리미엄 정액 요금제"_cp949;
        // The package bit stands in for the three single extras, and it also leaves out the end
        // date and the time left.
        if (flags & 0x10) return line + " + Advanced Package";
        if (flags & 0x02) line += " + Exp UP";
        if (flags & 0x04) line += " + Item UP";
        if (flags & 0x08) line += " + Death Down";
        // An end date still ahead is shown, with the time left behind it if there is some. Once
        // the date has passed, the time left appears alone, and with none left nothing is added.
        if (before) {
            if (secondsLeft > 0)
                line += Printf(" (종료일시 : %04d/%02d/%02d , 남은시간 : %d 시간 %d 분 %d 초)"_cp949,
                               end.tm_year + 1900, end.tm_mon + 1, end.tm_mday, left.hours, left.minutes, left.seconds);
            else if (secondsLeft == 0)
                line += Printf(" (종료일시 : %04d/%02d/%02d )"_cp949, end.tm_year + 1900, end.tm_mon + 1, end.tm_mday);
        } else if (secondsLeft > 0) {
            line += Printf(" (남은시간 : %d 시간 %d 분 %d 초)"_cp949, left.hours, left.minutes, left.seconds);
        }
        return line;
    }
    switch (flags) {
    // One code covers four plans, told apart by two questions: is the end date ahead, and is time
    // left? Both give the mixed plan, the date alone the flat-rate plan, time alone the metered
    // plan, and neither the free plan.
    case 100:
        if (before) {
            if (secondsLeft > 0)
                return Printf(
                    "귀하는 혼합요금제 사용자 입니다. (종료일시 : %04d/%02d/%02d , 남은시간 : %d 시간 %d 분 %d 초)"_cp949,
                    end.tm_year + 1900, end.tm_mon + 1, end.tm_mday, left.hours, left.minutes, left.seconds);
            if (secondsLeft == 0)
                return Printf(
                    "귀하는 정액요금제 사용자 입니다. (종료일시 : %04d 년 %02d 월 %02d 일 %02d 시 %02d 분 %02d 초)"_cp949,
                    end.tm_year + 1900, end.tm_mon + 1, end.tm_mday, end.tm_hour, end.tm_min, end.tm_sec);
            return "";
        }
        if (secondsLeft > 0)
            return Printf("귀하는 정량요금제 사용자 입니다. (남은시간 : %d 시간 %d 분 %d 초)"_cp949, left.hours,
                          left.minutes, left.seconds);
        if (secondsLeft == 0) return "귀하는 무료요금제 사용자 입니다."_cp949;
        return "";
    case 1000: return "PC방의 요금제 정보는 요청할 수 없습니다."_cp949;
    case 10000: return "귀하는 퀜비 2시간 무료요금제 사용자 입니다."_cp949;
    default: return "과금정보 요청에 실패 했습니다."_cp949;
    }
}

void CGameMode::Zc_SmithRanking(const uint8_t* packet, size_t length) {
    RankTable(packet, length, {"========== BLACKSMITH RANK ============", 0x9B9B9B, 0xCDCDCD, kFooter43});
}
void CGameMode::Zc_AlchemistRanking(const uint8_t* packet, size_t length) {
    RankTable(packet, length, {"=========== ALCHEMIST RANK =============", 0x9BCD9B, 0xCDFFCD, kFooter43});
}
void CGameMode::Zc_TaekwonRanking(const uint8_t* packet, size_t length) {
    RankTable(packet, length, {"============ TAEKWON RANK =============", 0xCD9B9B, 0xFFCDCD, kFooter43});
}
void CGameMode::Zc_SlayerRanking(const uint8_t* packet, size_t length) {
    RankTable(
        packet, length,
        {"=========== 학살자 RANK =============="_cp949, 0x9B9B9B, 0xCDCDCD, "======================================"});
}

// The same table as the fixed rankings, with the job number behind it at 282; that is why two more
// bytes are required than RankTable itself needs.
void CGameMode::Zc_RankingText(const uint8_t* packet, size_t length) {
    if (length < 284) return;
    ByteReader in(packet, length);
    in.seek(282);
    const int job = in.u16();
    const char* header = nullptr;
    uint32_t colour = 0;
    int add = 50;
    switch (job) {
    case 4050:
        header = "============ TAIMING RANK ===============";
        colour = 0x9B9BCD;
        break;
    case 4051:
        header = "========== DEATHKNIGHT RANK ===========";
        colour = 0x050505;
        // The header is nearly black, so it takes a larger step to make the rows readable: 0x05
        // plus 150 gives 0x9B in each byte.
        add = 150;
        break;
    case 4052:
        header = "========== COLLECTOR RANK ===========";
        colour = 0x9BCDCD;
        break;
    default: return;  // the server sends no other job
    }
    RankTable(packet, length, {header, colour, AddToEachByte(colour, add), kFooter43});
}

void CGameMode::Zc_SmithRankPoints(const uint8_t* packet, size_t length) { PointLine(packet, length, 901, 0xCDCDCD); }
void CGameMode::Zc_AlchemistRankPoints(const uint8_t* packet, size_t length) {
    PointLine(packet, length, 902, 0xCDFFCD);
}
void CGameMode::Zc_TaekwonRankPoints(const uint8_t* packet, size_t length) { PointLine(packet, length, 926, 0xFFCDCD); }
void CGameMode::Zc_SlayerRankPoints(const uint8_t* packet, size_t length) { PointLine(packet, length, 953, 0xCDCDCD); }

// The job at 10 only chooses the message; PointLine then reads the two numbers from the same
// packet. An unknown job prints nothing.
void CGameMode::Zc_RankingPoints(const uint8_t* packet, size_t length) {
    if (length < 12) return;
    ByteReader in(packet, length);
    in.seek(10);
    switch (in.u16()) {
    case 4050: PointLine(packet, length, 1189, 0xFFCDCD); break;
    case 4051: PointLine(packet, length, 1209, 0xFFCDCD); break;
    case 4052: PointLine(packet, length, 1264, 0xFFCDCD); break;
    default: break;
    }
}

void CGameMode::Zc_HuntingText(const uint8_t* packet, size_t length) {
    if (length < 4) return;
    std::string text(reinterpret_cast<const char*>(packet + 4), length - 4);
    // The text may fill the packet without a closing zero. Copying it into a string first supplies
    // one, so strlen stops inside the copy; the result is then limited to 5000 bytes.
    text = text.substr(0, std::min<size_t>(std::strlen(text.c_str()), 5000));
    zc::Chat("=========== HUNTING LIST =============", 0x9BCD9B);
    zc::Chat(text, 0xCDFFCD);
    zc::Chat("========================================", 0x9BCD9B);
}

void CGameMode::Zc_MvpExperience(const uint8_t* packet, size_t length) {
    if (length < 6) return;
    ByteReader in(packet, length);
    in.seek(2);
    zc::ChatOpen();
    zc::Chat(zc::Text(145) + std::to_string(in.i32()) + zc::Text(146), kCyan);
}

void CGameMode::Zc_MvpMark(const uint8_t* packet, size_t length) {
    if (length < 6) return;
    ByteReader in(packet, length);
    in.seek(2);
    if (CGameActor* actor = zc::ActorOf(m_world, in.u32())) actor->SendMsg(nullptr, AM_SHOW_EFFECT68);
}

void CGameMode::Zc_MvpRewardLost(const uint8_t*, size_t) {
    zc::ChatOpen();
    zc::Chat(zc::Text(147), kRed);
}

void CGameMode::Zc_SkillTextById(const uint8_t* packet, size_t length) {
    if (length < 8) return;
    ByteReader in(packet, length);
    in.seek(2);
    const int skill = in.u16();
    const uint32_t msgId = in.u32();
    // The top bit is masked off, so the id handed to the text lookup is not negative: 0x80000005
    // looks up text 5.
    zc::Chat("[" + GetSkillName(skill) + "] " + zc::Text(static_cast<int>(msgId & 0x7FFFFFFF)), 0xFFCDCD, 10);
}

// Two code ranges map onto consecutive messages and 40 has one of its own: 23 gives 891 and 30
// gives 896. Codes between or beyond them leave msgId at 0 and print nothing.
void CGameMode::Zc_BlessingAreaText(const uint8_t* packet, size_t length) {
    if (length < 6) return;
    ByteReader in(packet, length);
    in.seek(2);
    const uint32_t code = in.u32();
    int msgId = 0;
    if (code >= 21 && code <= 25)
        msgId = 889 + static_cast<int>(code - 21);
    else if (code >= 28 && code <= 32)
        msgId = 894 + static_cast<int>(code - 28);
    else if (code == 40)
        msgId = 915;
    if (msgId) zc::Chat(zc::Text(msgId), 0x9B9BFF, 7);
}

void CGameMode::Zc_AdoptionRefused(const uint8_t* packet, size_t length) {
    if (length < 6) return;
    ByteReader in(packet, length);
    in.seek(2);
    static const int kTexts[] = {899, 900, 916};
    const uint32_t code = in.u32();
    // The code is unsigned, so this one comparison covers the whole range of the table.
    if (code < 3) zc::Chat(zc::Text(kTexts[code]), 0x9B9BFF);
}

void CGameMode::Zc_OnlineCount(const uint8_t* packet, size_t length) {
    if (length < 6) return;
    ByteReader in(packet, length);
    in.seek(2);
    const uint32_t count = in.u32();
    std::string text;
    // On this server type ordinary players get a load description made from the low 16 bits of the
    // count, while admins still see the number.
    if (g_serverType == 3 && !IsAdminAid(static_cast<uint32_t>(g_session.m_aid)))
        text = GetServerLoadText(static_cast<uint16_t>(count));
    else
        text = zc::Format(178, "d", static_cast<int>(count));
    zc::ChatOpen();
    zc::Chat(text, 0x00FFFF);
}

void CGameMode::Zc_ForcedLogoutResult(const uint8_t* packet, size_t length) {
    if (length < 3) return;
    zc::ChatOpen();
    zc::Chat(zc::Text(packet[2] == 0 ? 152 : 151), 0x0032FF);
}

void CGameMode::Zc_TextById(const uint8_t* packet, size_t length) {
    if (length < 4) return;
    ByteReader in(packet, length);
    in.seek(2);
    const int msgId = in.u16();
    zc::ChatOpen();
    zc::ChatBoth(zc::Text(msgId), msgId == 1221 || msgId == 1222 ? kRed : kWhite);
}

// The meaning of value depends on the kind: a skill id for 1, a stat number for 4, and an offset
// from message 1196 for 5, where value 3 gives message 1199. The remaining kinds ignore it.
std::string AngelNoticeText(int kind, int value) {
    switch (kind) {
    case 1: return zc::Format(1192, "s", GetSkillName(value).c_str());
    case 2: return zc::Text(1193);
    case 3: return zc::Text(1194);
    case 4: return zc::Format(1195, "s", StatName(value));
    case 5: return zc::Text(1196 + value);
    case 11: return zc::Text(1206);
    case 12: return zc::Text(1207);
    case 15: return zc::Text(1208);
    default: return "???";
    }
}

void CGameMode::Zc_AngelText(const uint8_t* packet, size_t length) {
    if (length < 6) return;
    ByteReader in(packet, length);
    in.seek(2);
    const int kind = in.u16();
    const int value = in.u16();
    // Kind 100 is data, not a notice: it is stored in the session and shows nothing.
    if (kind == 100) {
        g_session.m_notice100Value = static_cast<uint16_t>(value);
        return;
    }
    ShowAnnouncement(AngelNoticeText(kind, value), 0xC8C8FF, 14);
}

void CGameMode::Zc_PremiumNotice(const uint8_t* packet, size_t length) {
    if (length < 14) return;
    ByteReader in(packet, length);
    in.seek(2);
    const int a = in.i32(), b = in.i32(), c = in.i32();
    std::string text = zc::Format(1271, "ddd", a, b, c);
    // The general text is built first and then replaced where a country has its own. In Vietnam
    // -50 and -100 in the first number select a message instead of being printed; in Brazil the
    // numbers are not shown at all.
    if (g_serviceType == ServiceType::Vietnam && a == -50) text = zc::Text(1124);
    if (g_serviceType == ServiceType::Vietnam && a == -100) text = zc::Text(1125);
    if (g_serviceType == ServiceType::Brazil) text = zc::Text(1125);
    if (text.empty()) return;
    ShowAnnouncement(text, 0x62B0FF, 0);
    // The balloon appears for each service type, but the extra chat line is for Korea alone.
    if (g_serviceType == ServiceType::Korea) zc::Chat(text, 0x62B0FF);
}

// Kind 0 clears the mark and prints a message, 1 moves the mark silently, 2 moves it and names the
// boss, and 3 clears it and tells a time. The 70 bytes are the 19 before the name and its 51-byte
// field.
void CGameMode::Zc_BossMonsterNews(const uint8_t* packet, size_t length) {
    if (length < 70) return;
    ByteReader in(packet, length);
    in.seek(2);
    const int kind = in.u8();
    const int x = in.i32(), y = in.i32();
    const int hours = in.u16(), minutes = in.u16();
    // Tested before the mark is reset, so an unknown kind leaves the present mark in place.
    if (kind > 3) return;
    // The name runs to its zero inside the packet, at most the 51 bytes its field holds.
    const std::string name = FieldText(packet + 19, std::min<size_t>(51, length - 19));
    // Both coordinates at -1 stand for no mark; kinds 1 and 2 set them again below.
    m_bossMarkX = -1;
    m_bossMarkY = -1;
    std::string line;
    switch (kind) {
    case 0: line = zc::Text(1223); break;
    case 1: m_bossMarkX = x, m_bossMarkY = y; break;
    case 2:
        m_bossMarkX = x, m_bossMarkY = y;
        line = zc::Format(1225, "s", name.c_str());
        break;
    default:
        if (hours != 0)
            line = zc::Format(1224, "sdd", name.c_str(), hours, minutes);
        else if (minutes == 1)
            line = zc::Format(1261, "s", name.c_str());
        else
            line = zc::Format(1224, "sdd", name.c_str(), hours, minutes);
        break;
    }
    if (line.empty()) return;
    zc::ChatOpen();
    zc::ChatBoth(line, kWhite);
}

void CGameMode::Zc_BillingState(const uint8_t* packet, size_t length) {
    if (length < 14) return;
    ByteReader in(packet, length);
    in.seek(2);
    const uint32_t flags = in.u32();
    const int32_t endTime = in.i32();
    const int32_t left = in.i32();
    zc::Chat(BillingLine(flags, endTime, left, static_cast<int64_t>(std::time(nullptr))), kWhite);
}

// Minutes are not split into hours here: 3725 seconds read as 62 minutes and 5 seconds. Indonesia
// shows the minutes alone and ignores the kind, and other service types print nothing.
void CGameMode::Zc_PlayTimeRemaining(const uint8_t* packet, size_t length) {
    if (length < 10) return;
    ByteReader in(packet, length);
    in.seek(2);
    const uint32_t kind = in.u32();
    const int32_t seconds = in.i32();
    std::string line;
    if (g_serviceType == ServiceType::Korea) {
        if (kind == 100)
            line = Printf("개인 정액제 시간이 %d분 %d초 남았습니다."_cp949, seconds / 60, seconds % 60);
        else if (kind == 200)
            line = Printf("개인 정량제 시간이 %d분 %d초 남았습니다."_cp949, seconds / 60, seconds % 60);
        else if (kind == 300)
            line = Printf("PC방 정량제 시간이 %d분 %d초 남았습니다."_cp949, seconds / 60, seconds % 60);
        else
            return;
    } else if (g_serviceType == ServiceType::Indonesia) {
        line = Printf("Sisa waktu voucher kamu adalah %d menit.", seconds / 60);
    } else {
        return;
    }
    zc::Chat(line, kWhite);
}

namespace {

// The texts of the skill failure causes that take no value.
int SkillFailureText(int cause) {
    // Pairs of cause and message id. A cause that is not listed yields 0, which SkillFailureLines
    // takes as no line; causes with a condition or a value to print are handled in its switch.
    static const std::pair<int, int> kTexts[] = {
        {1, 202},   {2, 203},   {3, 808},   {5, 233},   {6, 239},   {7, 246},   {8, 247},   {9, 580},   {11, 1396},
        {12, 1397}, {13, 1398}, {14, 1399}, {15, 1400}, {16, 1401}, {17, 1411}, {18, 1412}, {19, 1413}, {20, 1414},
        {21, 1415}, {22, 1416}, {23, 1417}, {24, 1425}, {26, 1427}, {27, 1428}, {31, 1433}, {32, 1434}, {33, 1435},
        {37, 1439}, {40, 1450}, {43, 1453}, {50, 1462}, {51, 1474}, {52, 1475}, {53, 1476}, {54, 1477}, {57, 1519},
        {60, 1522}, {79, 1748}, {80, 1823}, {81, 1824}, {82, 1825},
    };
    for (const auto& [c, text] : kTexts)
        if (c == cause) return text;
    return 0;
}

}  // namespace

// Turns one failure into zero or more chat lines. What value holds depends on the cause: a reason
// number, an item id, a skill id or two packed numbers. The session's m_isSkillFailMsg switch
// silences the general line of cause 0 and causes 4 and 10; the others ignore it.
std::vector<std::string> SkillFailureLines(int skillId, int32_t value, int cause) {
    const bool details = g_session.m_isSkillFailMsg != 0;
    std::vector<std::string> out;
    auto add = [&](int msgId) { out.push_back(zc::Text(msgId)); };
    switch (cause) {
    case 0:
        if (skillId == 1) {
            static const int kBasic[] = {159, 160, 161, 162, 163, 164, 165, 383, 1304};
            // The value is the index into the table. Value 7 gives two lines, 383 from the table
            // and 1304 from the next statement, while 8 gives 1304 alone.
            if (value >= 0 && value <= 8) add(kBasic[value]);
            if (value == 7) add(1304);
        } else if (skillId == 27) {
            add(214);
        } else if (skillId == 50) {
            add(205);
        } else if (skillId == 52) {
            add(207);
        } else if (details) {
            add(204);
        }
        break;
    case 4:
        if (details) out.push_back(zc::Format(1460, "s", GetSkillName(skillId).c_str()));
        break;
    case 10:
        if (details) add(285);
        break;
    case 71: {
        // The item the skill needs, named as a record of that id names it: not identified.
        ITEM_INFO needed;
        // The value packs the item id in its upper half and the amount in its lower half:
        // 0x02CD0003 means item 717, three pieces. The mask also removes the sign bits that the
        // shift of a negative value brings in.
        needed.SetItemName((value >> 16) & 0xFFFF);
        out.push_back(zc::Format(1536, "sd", needed.GetFullName().c_str(), value & 0xFFFF));
        break;
    }
    case 72: out.push_back(zc::Format(1538, "s", zc::ItemNameOfId(value).c_str())); break;
    // For causes 73 and 74 a value of 0 means there is no particular skill or number to tell, so a
    // message without a placeholder is used.
    case 73: out.push_back(value != 0 ? zc::Format(1559, "s", GetSkillName(value).c_str()) : zc::Text(1560)); break;
    case 74: out.push_back(value != 0 ? zc::Format(1561, "d", value) : zc::Text(1562)); break;
    case 78:
        if (value == 11) add(1691);
        if (value == 13 || value == 14) add(1692);
        break;
    default:
        if (const int text = SkillFailureText(cause)) add(text);
        break;
    }
    return out;
}

void CGameMode::OnSkillFailed(const uint8_t* packet, size_t length) {
    if (length < 10) return;
    ByteReader in(packet, length);
    in.seek(2);
    const int skillId = in.u16();
    const int32_t value = in.i32();
    const int success = in.u8();
    const int cause = in.u8();
    // The packet reports success as well; any nonzero flag ends here, and the lines below are for
    // failures.
    if (success != 0) return;
    if (cause == 0) zc::ChatOpen();
    for (const std::string& line : SkillFailureLines(skillId, value, cause)) zc::Chat(line, kRed, 10);
}

void CGameMode::OnSpecialNotice(const uint8_t* packet, size_t length) {
    if (length < 32) return;
    ByteReader in(packet, length);
    std::string name = FieldText(packet + 2, 24);
    in.seek(26);
    const int32_t value = in.i32();
    const int sub = in.u8();
    const int kind = in.u8();
    const char* own = g_session.GetPlayerName();
    // Kinds 10 and 11 may come without a name. The job name must be filled in before the switch,
    // because bySub reads name when it is called.
    if ((kind == 10 || kind == 11) && name.empty()) name = g_session.GetJobName(value);
    // Each of these kinds has three consecutive messages chosen by sub: kind 0 with sub 2 gives
    // 837 + 2 = 839. A sub above 2 gives an empty text.
    auto bySub = [&](int first) {
        return sub >= 0 && sub <= 2 ? zc::Format(first + sub, "ss", own, name.c_str()) : std::string();
    };
    std::string text;
    int effect = 0;
    bool sound = false;
    switch (kind) {
    case 0: text = bySub(837); break;
    case 1: text = bySub(840), effect = 543, sound = true; break;
    case 10: text = bySub(843); break;
    case 11: text = bySub(846), effect = 543, sound = true; break;
    case 20: text = zc::Format(927, "sd", name.c_str(), sub), effect = 543; break;
    case 21: text = zc::Format(1190, "s", name.c_str()), effect = 543; break;
    case 22: text = zc::Format(1265, "s", zc::ItemNameOfId(value).c_str()), effect = 543; break;
    case 30: text = zc::Text(1033), effect = 432; break;
    case 40: text = "Target HP : " + std::to_string(value); break;
    default: break;
    }
    ShowAnnouncement(text, 0xFFC8C8, 14);
    CGameActor* player = zc::PlayerOf(m_world);
    if (effect) zc::Launch(player, effect);
    // The sound needs the player's actor to exist, whereas the announcement above is shown without
    // one.
    if (sound && player) PlayWave("effect\\T_피링.wav"_cp949, 0.0f, 0.0f, 0.0f, 250, 40, 1.0f);
}
