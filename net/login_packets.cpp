// The packets of the login flow: the account server's, the character server's and
// the zone hand-over's, as the login dispatcher hands them over.
#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <ctime>

#include "app/client_info.h"
#include "app/globals.h"
#include "app/main_window.h"
#include "app/mode_mgr.h"
#include "app/msg_str.h"
#include "net/define_check.h"
#include "net/crypto/md5.h"
#include "net/login_mode.h"
#include "net/outbox.h"
#include "net/net_seams.h"
#include "net/packet_key_seed.h"
#include "net/packet_len_map.h"
#include "net/tol_connection.h"
#include "platform/base/byte_io.h"
#include "platform/net/socket.h"
#include "platform/os/clock.h"
#include "platform/os/message_box.h"
#include "platform/os/registry.h"
#include "ui/window.h"
#include "ui/window_factory.h"
#include "ui/window_mgr.h"

namespace {

using tol::os::timeGetTime;

// Milliseconds, as timeGetTime counts them: OnPlayTime puts m_stateTime 90 seconds past the
// present.
constexpr uint32_t kPlayTimeDelay = 90000;
// Command codes for the character selection window, passed on by SelectCharWndCommand; the rename
// handlers use them to tell that window how the rename ended.
constexpr int kRenameCancel = 292, kRenameDone = 293;

// A text field of a packet, at most n bytes, cut at its first zero.
std::string FieldText(const uint8_t* p, size_t n) {
    // The field need not hold a zero: strnlen stops at n, so a name that fills its field is taken
    // whole and nothing behind it is read.
    const char* s = reinterpret_cast<const char*>(p);
    return std::string(s, strnlen(s, n));
}

// The attribute lets the compiler check the arguments against the format string, which the
// variadic call alone would not do.
std::string Format(const char* format, ...) __attribute__((format(printf, 1, 2)));
std::string Format(const char* format, ...) {
    // vsnprintf cuts longer text to 1023 characters and still terminates it, so a long message
    // loses its end but cannot overrun the array.
    char text[1024];
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    return text;
}

// What a packet's table entry asks of its length: variable packets carry it in 2-3.
size_t MinimumLength(uint16_t id) {
    // Kind 1 uses the table's length as it stands. Other kinds are raised to at least 4, so the id
    // and the length word are present and a handler computing n - 4 on such a packet cannot wrap
    // below zero.
    const auto [kind, length] = g_packetLenMap.Find(id);
    return kind == 1 ? static_cast<size_t>(length) : static_cast<size_t>(std::max(length, 4));
}

void SelectCharWndCommand(int command) {
    // Without an open selection window the command is simply dropped, so handlers may call this
    // whatever windows are up.
    if (UIWindow* w = g_windowMgr.GetWindow(WID_SELECTCHARWND)) w->SendMsg(nullptr, UM_COMMAND, command, 0, 0, 0);
}

}  // namespace

void CLoginMode::PollNetwork() {
    CTolConnection* conn = GetTolConnection();
    // One static buffer serves every call, and a modal box runs frames that may fill it again. A
    // handler that opens a box must first copy whatever it still needs from its packet.
    static uint8_t buffer[kPacketBufferSize];
    std::memset(buffer, 0, sizeof buffer);
    // The error goes to the current mode, which need not be this object; without one, this mode
    // takes it itself. The method does not return here but carries on with the steps below.
    if (!conn->Poll()) {
        if (CMode* mode = g_modeMgr.GetCurMode())
            mode->SendMsg(MM_SOCKETERROR);
        else
            SendMsg(MM_SOCKETERROR);
    }
    // These four bytes come without a packet id, so they must be taken before dispatching or they
    // would be read as a packet. The flag stays set until all four have arrived, and the return
    // leaves any packets for a later poll. The value itself is not used.
    if (g_waitCharServerAid) {
        uint8_t aid[4];
        if (conn->Recv(aid, 4, true) == 4) g_waitCharServerAid = false;
        return;
    }
    // Translates the dispatcher's result one to one; HandlePacket has its own result type so that
    // it can be called with a bare packet, without a connection.
    DispatchPackets(*conn, buffer, sizeof buffer, [this](uint16_t, const uint8_t* packet, size_t length) {
        switch (HandlePacket(packet, length)) {
        case Handled::Stop: return DispatchResult::Stop;
        case Handled::Unknown: return DispatchResult::Unknown;
        default: return DispatchResult::Handled;
        }
    });
}

// Routes one packet to its handler by id. The handlers read fixed offsets without checking them
// again, so they depend on the length test made here. A packet that is too short returns Yes and
// is thus skipped quietly instead of being reported as unknown.
CLoginMode::Handled CLoginMode::HandlePacket(const uint8_t* p, size_t n) {
    if (n < 2) return Handled::Unknown;
    // The id is little-endian: the bytes 69 00 give 0x0069.
    const uint16_t id = uint16_t(p[0] | p[1] << 8);
    // A packet shorter than its table entry asks never reaches a handler.
    if (n < MinimumLength(id)) return Handled::Yes;
    tol::ByteReader r(p, n);
    switch (id) {
    case 0x0069: OnAcceptLogin(p, n); break;
    case 0x006A: OnRefuseLogin(p[2], FieldText(p + 3, 19)); break;
    // The records start at 27 because the 4-byte header is followed by 3 slot bytes and 20 billing
    // bytes. Packet 0x0448 below has neither, so its records start at 4.
    case 0x006B: OnCharList(p, n, 27, LS_SELECTCHAR); break;
    case 0x006C: OnCharServerRefused(p[2]); break;
    case 0x006D: OnMakeChar(p); break;
    case 0x006E: OnMakeCharRefused(p[2]); break;
    case 0x006F: OnDeleteChar(); break;
    case 0x0070: OnDeleteRefused(p[2]); break;
    case 0x0071: OnZoneAddr(p); break;
    // Stop instead of Yes: the handler has already switched the mode manager to the game mode, so
    // the login dispatcher should not go on to further packets.
    case 0x0073: OnZoneAccepted(p, false); return Handled::Stop;
    case 0x0074: OnZoneRefused(); break;
    case 0x0081: OnDisconnectNotice(p[2]); break;
    // Known ids that need no action. Listing them keeps them from being returned as Unknown.
    case 0x0187:
    case 0x0283:
    case 0x0851: break;
    case 0x01B5: OnPlayTime(p); break;
    case 0x01BE: OnBillingQuestion(); break;
    case 0x01C7: ErrorMessageBox("No Packet Encryption !!!"); break;
    // Everything behind the 4-byte header is the key, whatever its length; it is hashed together
    // with the password.
    case 0x01DC: SendDigestLogin(p + 4, n - 4); break;
    case 0x01F1: OnServerText(p, n); break;
    case 0x020D: OnBlockedChars(p, n); break;
    case 0x023D: Box(MsgStr(1020)); break;
    case 0x028B: OnCharListHeader24(p, n); break;
    case 0x028E: OnRenameQuestion(p); break;
    case 0x0290: OnRenameResult(p); break;
    case 0x02CA: OnSlotRefused(p[2]); break;
    case 0x02EB: OnZoneAccepted(p, true); return Handled::Stop;
    case 0x0448: OnCharList(p, n, 4, LS_SELECTCHAR); break;
    case 0x07FF: OnDefineCheck(p, n); break;
    case 0x0828: OnDeleteReservation(p); break;
    case 0x082A: OnReservedDelete(p); break;
    case 0x082C: OnReservationCancel(p); break;
    // The same refusal as 0x006A with a 32-bit reason, which moves the text from offset 3 to 6.
    // Only this form can carry reasons above 255, such as 5011.
    case 0x083E: {
        r.seek(2);
        OnRefuseLogin(static_cast<int>(r.i32()), FieldText(p + 6, 19));
        break;
    }
    case 0x0840: OnMapState(p, n); break;
    default: return Handled::Unknown;
    }
    return Handled::Yes;
}

// ---- Account server ----

void CLoginMode::SendLoginPacket() {
    // These two services log in with a token, so the typed password is not sent on this path.
    if (g_serviceType == ServiceType::Korea || g_serviceType == ServiceType::France) {
        SendTokenLogin();
        return;
    }
    // The builder copies 24 bytes from each 64-byte array, so longer input is cut and a
    // 24-character name travels without a terminator.
    std::vector<uint8_t> packet = BuildLoginRequest(static_cast<uint32_t>(g_clientVersion), m_userId, m_password,
                                                    static_cast<uint8_t>(ClientTypeCode(g_serverType, g_serviceType)));
    // Must follow the building of the packet, which takes its own copy of the password; clearing
    // first would send a wiped one.
    ClearSecret(m_password, sizeof m_password);
    Send(std::move(packet));
}

void CLoginMode::SendTokenLogin() {
    std::string ip;
    if (!tol::net::LocalHostAddressText(ip)) ip = "111.111.111.111";
    std::string mac = LoginAdapterAddressText();
    // The token is passed as a view of g_loginToken, so the packet has to be complete before the
    // loop below zeroes that string.
    std::vector<uint8_t> packet = BuildTokenLogin(static_cast<uint32_t>(g_clientVersion),
                                                  static_cast<uint8_t>(ClientTypeCode(g_serverType, g_serviceType)),
                                                  g_tokenAccount, std::move(mac), std::move(ip), g_loginToken);
    // The token is spent once it is on its way.
    for (char& ch : g_loginToken) reinterpret_cast<volatile char&>(ch) = 0;
    // clear() only sets the length to zero and may leave the characters in memory, which is why
    // they are overwritten first, through volatile so that the writes are kept.
    g_loginToken.clear();
    Send(std::move(packet));
}

// Answers the key of packet 0x01DC with an MD5 digest of key and password, so the password itself
// does not go over the wire. m_password must still be filled when the key arrives.
void CLoginMode::SendDigestLogin(const uint8_t* key, size_t keyLength) {
    uint8_t digest[16];
    CMD5 md5;
    md5.Init();
    // The length stops at the first zero, so neither the terminator nor the rest of the array
    // enters the digest.
    const int32_t passwordLength = static_cast<int32_t>(strnlen(m_password, sizeof m_password));
    // The order changes the digest: password then key with the flag set, key then password without
    // it. It has to match what the server computes, or a correct password is refused.
    if (g_passwordEncrypt2) {
        md5.Update(m_password, passwordLength);
        md5.Update(key, static_cast<int32_t>(keyLength));
    } else {
        md5.Update(key, static_cast<int32_t>(keyLength));
        md5.Update(m_password, passwordLength);
    }
    md5.Final(digest);
    ClearSecret(m_password, sizeof m_password);
    // The id also decides what BuildDigestLogin appends: a server byte for 0x01FA, 13 zero bytes
    // for 0x027C, nothing for 0x01DD.
    uint16_t id = 0x01DD;
    if (g_serviceType == ServiceType::Thai) id = 0x01FA;
    if (g_serviceType == ServiceType::Japan) id = 0x027C;
    // The last argument is the login-server index, with -1 raised to 0, plus 10 when g_pcFlag is
    // set: index 2 gives 2 or 12. The builder writes it for 0x01FA only.
    std::vector<uint8_t> packet =
        BuildDigestLogin(id, static_cast<uint32_t>(g_clientVersion), m_userId, digest,
                         static_cast<uint8_t>(ClientTypeCode(g_serverType, g_serviceType)),
                         static_cast<uint8_t>(std::max(g_loginServerIndexCopy, 0) + (g_pcFlag ? 10 : 0)));
    std::memset(digest, 0, sizeof digest);
    Send(std::move(packet));
    OpenWaitWnd(122);
}

// Stores the session keys, account id and sex, then the character servers, and asks for the server
// list. The sex is byte 46 and the 32-byte server records start at 47.
void CLoginMode::OnAcceptLogin(const uint8_t* p, size_t n) {
    tol::ByteReader r(p, n);
    r.seek(4);
    // Declarators are initialised from left to right, so this order is the wire order: first key
    // at 4, account id at 8, second key at 12.
    const uint32_t key1 = r.u32(), aid = r.u32(), key2 = r.u32();
    NetSessionSeam& session = GetNetSessionSeam();
    CallSeam(session.setAccount, key1, aid, key2);
    g_playStartTime = timeGetTime();
    CallSeam(session.setAutoReplyText, MsgStr(940));
    int sex = p[46];
    // Values from 10 up stand for the same sexes shifted by 10: 11 becomes 1 and 10 becomes 0.
    if (sex >= 10) sex -= 10;
    CallSeam(session.setSex, sex);
    SetJobNamesBySex(sex);
    // Services 6, 10 and 12 show plain name plates once logged in: no party name, no
    // bold font (the configuration turned both on for service type 6).
    if (g_serviceType == ServiceType::Indonesia || g_serviceType == ServiceType::Germany ||
        g_serviceType == ServiceType::Brazil)
        SetNameDisplayFlags(0, 0);
    // Records beyond the array are not stored.
    const size_t count = std::min((n - 47) / 32, kMaxServers);
    // Division drops a partial last record: a 111-byte packet has 64 bytes of records, hence 2
    // servers.
    for (size_t i = 0; i < count; ++i) {
        r.seek(47 + i * 32);
        SERVER_ADDR& s = m_servers[i];
        r.bytes(s.ip, 4);
        s.port = r.u16();
        // The array has 21 bytes and only 20 are read, so the last stays zero and terminates a
        // name that fills its field.
        std::memset(s.name, 0, sizeof s.name);
        r.bytes(s.name, 20);
        s.userCount = r.u16();
        s.state = r.u16();
        s.isNew = r.u16();
    }
    // Entries past this count may still hold servers of an earlier login, so readers must go by
    // the count and not by the array's size.
    m_serverCount = static_cast<int>(count);
    // The account server has nothing more to deliver; the list is now held in m_servers, and the
    // character server needs a connection of its own.
    GetTolConnection()->Disconnect();
    m_refusedPasswords = 0;
    m_nextSubState = LS_CHARSERVERS;
}

// Fills in the job names that depend on the player's sex, where 1 is male and anything else
// female. The blocks run from general to service-specific, so a later block can replace a name set
// earlier, such as 4046.
void CLoginMode::SetJobNamesBySex(int sex) {
    auto& set = GetNetSessionSeam().setJobName;
    // The seam may be unset, in which case the job names stay as they are.
    if (!set) return;
    const bool male = sex == 1;
    set(4050, male ? "Bongun" : "Munak");
    if (g_serviceType == ServiceType::Korea) {
        set(4046, male ? "\xC5\xC2\xB1\xC7\xBC\xD2\xB3\xE2" : "\xC5\xC2\xB1\xC7\xBC\xD2\xB3\xE0");
        set(4047, "\xCF\xEB\xE1\xA1");
        set(4048, "\xCF\xEB\xE1\xA1");
        set(4049, "\xBC\xD2\xBF\xEF\xB8\xB5\xC4\xBF");
    } else {
        set(4046, male ? "TaeKwon Boy" : "TaeKwon Girl");
    }
    if (g_serviceType == ServiceType::Thai || g_serviceType == ServiceType::Indonesia ||
        g_serviceType == ServiceType::Brazil) {
        // A run of job numbers with the message id of its first job for each sex; the following
        // jobs normally use the following messages.
        struct Range {
            int first, last, male, female;
        };  // -1: not set for that sex
        static const Range ranges[] = {
            {0, 12, 861, 874},        {13, 13, 868, 881},      {14, 18, 958, 964},       {19, 19, 963, -1},
            {20, 20, -1, 969},        {21, 21, 958, 964},      {23, 23, 1115, 1116},     {4001, 4007, 970, 977},
            {4008, 4013, 984, 990},   {4014, 4014, 984, 990},  {4015, 4019, 996, 1002},  {4020, 4020, 1001, -1},
            {4021, 4021, -1, 1007},   {4022, 4022, 996, 1002}, {4046, 4046, 1117, 1118}, {4047, 4048, 1119, 1120},
            {4049, 4049, 1121, 1122},
        };
        for (const Range& range : ranges) {
            const int base = male ? range.male : range.female;
            // Jobs 19 and 4020 have a male name only, 20 and 4021 a female one only; for the other
            // sex the entry is skipped.
            if (base < 0) continue;
            // Messages advance with the job: job 5 of the first range is 861 + 5 = 866 for a male,
            // 874 + 5 = 879 for a female. The range from 4047 is the exception, both of its jobs
            // sharing one message.
            for (int job = range.first; job <= range.last; ++job)
                set(job, MsgStr(range.first == range.last || range.first == 4047 ? base : base + job - range.first));
        }
    }
    // These job numbers, 24 and 4023 to 4045, do not occur in the ranges above, so the two tables
    // add to each other and their order does not matter.
    if (g_serviceType == ServiceType::Brazil) {
        struct Name {
            int job;
            const char* male;
            const char* female;
        };
        static const Name names[] = {
            {4023, "Mini Aprendiz", "Mini Aprendiz"},
            {4045, "S.Aprendiz - Jr.", "S.Aprendiz - Jr."},
            {4024, "Mini Espadachim", "Mini Espadachim"},
            {4042, "Mini Bardo", "Mini Bardo"},
            {4043, "Mini Odalisca", "Mini Odalisca"},
            {4041, "Mini Alquimista", "Mini Alquimista"},
            {24, "Justiceiro", "Justiceira"},
            {4025, "Mini Mago", "Mini Maga"},
            {4026, "Mini Arqueiro", "Mini Arqueira"},
            {4027, "Mini Novi?", "Mini Novi?"},
            {4028, "Mini Mercador", "Mini Mercadora"},
            {4029, "Mini Gatuno", "Mini Gatuna"},
            {4030, "Mini Cavaleiro", "Mini Cavaleira"},
            {4036, "Mini Cavaleiro", "Mini Cavaleira"},
            {4031, "Mini Sacerdote", "Mini Sacerdotisa"},
            {4032, "Mini Bruxo", "Mini Bruxa"},
            {4033, "Mini Ferreiro", "Mini Ferreira"},
            {4034, "Mini Ca?dor", "Mini Ca?dora"},
            {4035, "Mini Mercen?io", "Mini Mercen?ia"},
            {4037, "Mini Templ?io", "Mini Templ?ia"},
            {4044, "Mini Templ?io", "Mini Templ?ia"},
            {4038, "Mini Monge", "Mini Monja"},
            {4039, "Mini S?io", "Mini S?ia "},
            {4040, "Mini Arruaceiro", "Mini Arruaceira"},
        };
        for (const Name& n : names) set(n.job, male ? n.male : n.female);
    }
    // Uses the same messages as the last entries of the range table, and replaces the English name
    // given to 4046 above.
    if (g_serviceType == ServiceType::Germany) {
        set(4046, MsgStr(male ? 1117 : 1118));
        set(4047, MsgStr(male ? 1119 : 1120));
        set(4048, MsgStr(male ? 1119 : 1120));
        set(4049, MsgStr(male ? 1121 : 1122));
    }
}

// Turns a refusal into a message and ends the program. A case that leaves the text empty has
// either shown its own box or shows none, and the common box below is then skipped.
void CLoginMode::OnRefuseLogin(int reason, const std::string& field) {
    CTolConnection* conn = GetTolConnection();
    if (reason != 18) conn->Disconnect();
    std::string text;
    bool quitAfter = false;
    switch (reason) {
    case 0: text = MsgStr(6); break;
    case 1:
        ++m_refusedPasswords;
        if (g_serviceType == ServiceType::Korea && m_refusedPasswords >= 3) {
            // The text stays empty on this path, so the player sees this box alone, without the
            // common one after it.
            if (Box("\xBA\xF1\xB9\xD0\xB9\xF8\xC8\xA3\xB8\xA6\x20\x33\xC8\xB8\x20\xC0\xDF\xB8\xF8\xC0\xD4\xB7\xC2\xC7\xCF"
                    "\xBF\xB4\xBD\xC0\xB4\xCF\xB4\xD9\x2E\x20\xBA\xF1\xB9\xD0\xB9\xF8\xC8\xA3\xB8\xA6\x20\xC8\xAE\xC0\xCE"
                    "\xC7\xD8\xC1\xD6\xBC\xBC\xBF\xE4\x2E              "
                    "\xC5\xAC\xB6\xF3\xC0\xCC\xBE\xF0\xC6\xAE\x20\xBD\xC7\xC7\xE0\xC0\xBB\x20\xC1\xBE\xB7\xE1\xC7\xD5\xB4"
                    "\xCF\xB4\xD9\x2E") == ID_OK)
                OpenWebPage(AccountWebPage());
        } else {
            text = MsgStr(267);
        }
        break;
    case 2: text = MsgStr(8); break;
    case 4: text = MsgStr(266); break;
    case 5:
        text = MsgStr(310);
        quitAfter = true;
        break;
    case 6: text = FormatMsgText(MsgStr(449), "s", field.c_str()); break;
    case 7:
    case 8:
    case 9:
    case 10:
    case 11:
    case 12:
    case 13:
    case 14:
    case 15: {
        // Indexed by reason - 7, one entry for each of the reasons 7 to 15: reason 8 shows message
        // 681. A new case label in this group needs a new entry in the right place.
        static const int ids[] = {439, 681, 703, 704, 705, 706, 707, 708, 709};
        text = MsgStr(ids[reason - 7]);
        break;
    }
    case 16:
        if (g_serviceType == ServiceType::Korea &&
            Box("\xBA\xF1\xB9\xD0\x20\xB9\xF8\xC8\xA3\x20\xBA\xAF\xB0\xE6\x20\xC8\xC4\x2C\x20\xB4\xD9\xBD\xC3\x20\xC1"
                "\xA2\xBC\xD3\x20\xC7\xD8\xC1\xD6\xBD\xC3\xB1\xE2\x20\xB9\xD9\xB6\xF8\xB4\xCF\xB4\xD9\x2E") == ID_OK) {
            const std::string page = PasswordChangeWebPage();
            if (!page.empty()) OpenWebPage(page);
        }
        break;
    // Shown directly with box type 2, so the text stays empty and no reason number is appended.
    case 17: Box(FormatMsgText(MsgStr(1380), "s", field.c_str()).c_str(), 2); break;
    case 18: text = MsgStr(1381); break;
    case 19: text = MsgStr(1751); break;
    case 20: text = MsgStr(1752); break;
    case 21: text = MsgStr(1786); break;
    case 99:
        text = MsgStr(368);
        quitAfter = true;
        break;
    case 100: text = FormatMsgText(MsgStr(809), "s", field.c_str()); break;
    case 101: text = FormatMsgText(MsgStr(810), "s", field.c_str()); break;
    case 102: text = MsgStr(811); break;
    case 103: text = MsgStr(859); break;
    case 104: text = MsgStr(860); break;
    case 105: text = MsgStr(1372); break;
    case 106: text = MsgStr(1293); break;
    case 108: text = MsgStr(1393); break;
    case 109: text = MsgStr(1394); break;
    case 5011: text = MsgStr(1839); break;
    case 5012: text = FormatMsgText(MsgStr(823), "s", field.c_str()); break;
    case 5013:
    case 5054: text = MsgStr(1789); break;
    case 5014:
    case 5016:
    case 5021:
    case 5052:
    case 5053:
    case 5055:
    case 5056:
    case 5057:
    case 5058:
    case 5059:
    case 5060:
    case 5061: text = MsgStr(1838); break;
    case 5015: text = MsgStr(1840); break;
    case 5017: text = MsgStr(1841); break;
    case 5050: text = MsgStr(1830); break;
    case 5051: text = MsgStr(5); break;
    default: text = MsgStr(9); break;
    }
    if (!text.empty()) {
        // The number lets a player report the exact cause even where several reasons share a
        // message: 5014 and 5016 both show message 1838 but end in different numbers.
        text += Format("(%d)", reason);
        Box(text.c_str());
    }
    // Calls the base class's SendMsg by name, so this class's own override is not run for the quit
    // message.
    if (quitAfter) CMode::SendMsg(MM_QUIT);
    // A refused login ends the program.
    g_modeMgr.Quit();
}

// Closes the connection, tells the player why, and quits whatever the reason was. Reasons missing
// from the list share message 3 with reason 0.
void CLoginMode::OnDisconnectNotice(int reason) {
    GetTolConnection()->Disconnect();
    int id = 3;
    switch (reason) {
    case 0: id = 3; break;
    case 1: id = 4; break;
    case 2: id = 5; break;
    case 3: id = 241; break;
    case 4: id = 264; break;
    case 5: id = 305; break;
    // Only a placeholder: reason 6 is handled by its own question below and does not look up this
    // id.
    case 6: id = 0; break;
    case 7: id = 439; break;
    case 8: id = 440; break;
    case 9: id = 529; break;
    case 10: id = 530; break;
    case 11: id = 575; break;
    case 12: id = 576; break;
    case 13: id = 577; break;
    case 14: id = 578; break;
    case 16: id = 606; break;
    case 17: id = 607; break;
    case 18: id = 678; break;
    case 100: id = 1123; break;
    case 101: id = 1178; break;
    case 102: id = 1179; break;
    case 103: id = 1309; break;
    case 104: id = 1310; break;
    case 105: id = 1311; break;
    case 107: id = g_serviceType == ServiceType::Korea ? 1429 : 1582; break;
    case 108: id = 1582; break;
    case 109: id = 1583; break;
    case 110: id = 1589; break;
    default: id = 3; break;
    }
    // Reason 6 asks a question instead of giving notice. The page is opened on Yes only, and only
    // where the service has one.
    if (reason == 6) {
        if (Box(MsgStr(438), 2) == ID_YES) {
            const std::string page = RegistrationWebPage(g_serviceType);
            if (!page.empty()) OpenWebPage(page);
        }
    } else {
        // Message 1429 has a number to fill in, so it needs formatting here; the other messages
        // are taken as they are.
        std::string text =
            reason == 107 && g_serviceType == ServiceType::Korea ? FormatMsgText(MsgStr(1429), "d", 9) : MsgStr(id);
        if (!text.empty()) Box(Format("%s(%d)", text.c_str(), reason).c_str(), 0, true);
    }
    CMode::SendMsg(MM_QUIT);
}

void CLoginMode::OnPlayTime(const uint8_t* p) {
    tol::ByteReader r(p, 18);
    r.seek(2);
    const uint32_t first = r.u32(), second = r.u32();
    std::string text;
    // The marker values count only when both fields carry them. They are tested first because as
    // unsigned numbers they would otherwise pass as enormous times.
    auto both = [&](uint32_t v) { return first == v && second == v; };
    if (both(uint32_t(-2))) {
        text = MsgStr(680);
    } else if (both(uint32_t(-3))) {
        text = MsgStr(1052);
    } else if (both(uint32_t(-1))) {
        text = MsgStr(725);
    } else if (first && second) {
        // The first value is in minutes: 1500 gives 1500 / 1440 = 1 day, 25 % 24 = 1 hour and 0
        // minutes. The second is split by 60 alone, so 135 gives 2 and 15.
        text = FormatMsgText(MsgStr(726), "uuuuu", first / 1440, first / 60 % 24, first % 60, second / 60, second % 60);
    } else if (first) {
        text = std::string(MsgStr(533)) + "\n" +
               FormatMsgText(MsgStr(677), "uuu", first / 1440, first / 60 % 24, first % 60);
    } else if (second) {
        text = std::string(MsgStr(541)) + "\n" + FormatMsgText(MsgStr(679), "uu", second / 60, second % 60);
    }
    // Set before the box opens, since the box runs frames of its own while it waits.
    m_stateTime = timeGetTime() + kPlayTimeDelay;
    Box(text.c_str(), 0, true);
}

void CLoginMode::OnBillingQuestion() {
    // On Yes the answer is sent and the sub-state stays, as the account server is still to reply.
    // Any other result gives up the connection and returns to the login window.
    if (Box(MsgStr(691), 2) == ID_YES) {
        Send(BuildBillingAnswer());
        return;
    }
    GetTolConnection()->Disconnect();
    // Left set, the flag would make PollNetwork swallow the first four bytes of the next
    // connection as an account id.
    g_waitCharServerAid = false;
    m_nextSubState = LS_LOGIN;
}

// The text starts behind the 4-byte header and is bounded by the packet's length, so it needs no
// terminating zero.
void CLoginMode::OnServerText(const uint8_t* p, size_t n) {
    // Copied before the box runs frames that reuse the receive buffer.
    const std::string text(reinterpret_cast<const char*>(p + 4), strnlen(reinterpret_cast<const char*>(p + 4), n - 4));
    Box(text.c_str(), 0, true);
    g_waitCharServerAid = false;
    m_nextSubState = LS_LOGIN;
}

void CLoginMode::OnDefineCheck(const uint8_t* p, size_t n) {
    tol::ByteReader r(p, n);
    r.seek(4);
    WarnDefineMismatch(CheckServerDefines(r.u32()));
}

// ---- Character server ----

void CLoginMode::AddCharRecord(const uint8_t* record) {
    // Records past the 42nd are dropped without notice, so m_charCount can be lower than the
    // number a packet carried. The caller must make sure that 132 bytes can be read at the record.
    if (m_charSlots.size() >= kMaxCharSlots) return;
    CHARACTER_INFO c;
    std::memcpy(c.bytes.data(), record, CHARACTER_INFO::kSize);
    // Changes the copy and not the packet, so the caller's bytes stay as received.
    c.ToRswMapName();
    m_charSlots.push_back(c);
    // m_charCount repeats the vector's size and must be renewed wherever the list changes.
    m_charCount = static_cast<int>(m_charSlots.size());
}

void CLoginMode::OnCharList(const uint8_t* p, size_t n, size_t at, int next) {
    // A list replaces the former one completely. The count is zeroed too, because AddCharRecord is
    // not called when the packet has no records.
    m_charSlots.clear();
    m_charCount = 0;
    UIWindow* select = g_windowMgr.GetWindow(WID_SELECTCHARWND);
    // The table lets the list be shorter than its billing block; such a list carries none.
    if (at == 27 && n >= at) {
        // Bytes 7 to 26 are the billing block; bytes 4 to 6 go to the selection window as its slot
        // figures.
        std::memcpy(m_billing.data(), p + 7, 20);
        CallSeam(GetNetUIWindowSeam().setSlotInfo, select, p[4], p[5], p[6]);
    }
    // The records sit from their offset on; a shorter packet carries none.
    const size_t body = n > at ? n - at : 0;
    // Whole records only: 291 bytes with records from 27 leave 264, which is 2 records of 132.
    const size_t count = body / CHARACTER_INFO::kSize;
    for (size_t i = 0; i < count; ++i) AddCharRecord(p + at + i * CHARACTER_INFO::kSize);
    // Leftover bytes suggest a different record size on the server. The whole records have already
    // been added, so the message warns but does not reject the list.
    if (at == 27 && body % CHARACTER_INFO::kSize != 0)
        Box(Format("CHARACTER_INFO size error!! character num : %d  CHARACTER_INFO size : %d", int(count),
                   int(CHARACTER_INFO::kSize))
                .c_str());
    CallSeam(GetNetUIWindowSeam().setCharCount, select, m_charCount);
    m_nextSubState = next;
}

void CLoginMode::OnCharListHeader24(const uint8_t* p, size_t n) {
    m_charSlots.clear();
    std::memcpy(m_billing.data(), p + 4, 20);
    const size_t body = n > 24 ? n - 24 : 0;
    const size_t count = body / CHARACTER_INFO::kSize;
    // Counted back from the end, so extra header bytes beyond 24 are skipped: with 300 bytes, 276
    // remain, 2 records fit, and the first starts at 300 - 264 = 36.
    const size_t first = n - count * CHARACTER_INFO::kSize;
    for (size_t i = 0; i < count; ++i) AddCharRecord(p + first + i * CHARACTER_INFO::kSize);
    // Needed for an empty list: AddCharRecord then does not run and the count of the former list
    // would remain.
    m_charCount = static_cast<int>(m_charSlots.size());
    CallSeam(GetNetUIWindowSeam().setCharCount, g_windowMgr.GetWindow(127), m_charCount);
    m_nextSubState = LS_USERVER_SELECTCHAR;
}

void CLoginMode::OnCharServerRefused(int code) {
    GetTolConnection()->Disconnect();
    if (code == 1)
        Box(MsgStr(208), 0, true);
    else
        Box(MsgStr(9));
    g_waitCharServerAid = false;
    m_nextSubState = LS_LOGIN;
}

void CLoginMode::OnMakeChar(const uint8_t* p) {
    // The record follows the id directly. This copy is separate from the list, so the new
    // character is kept here even when the list is full and AddCharRecord drops it.
    std::memcpy(g_newCharInfo.bytes.data(), p + 2, CHARACTER_INFO::kSize);
    g_newCharInfo.ToRswMapName();
    AddCharRecord(p + 2);
    m_nextSubState = LS_SELECTCHAR;
}

void CLoginMode::OnMakeCharRefused(int code) {
    // Codes without a case of their own show this message.
    int id = 11;
    switch (code) {
    case 0: id = 10; break;
    case 1: id = 298; break;
    case 2: id = 1272; break;
    case 3: id = 1355; break;
    case 11: id = 1363; break;
    default: break;
    }
    Box(MsgStr(id));
    m_nextSubState = LS_SELECTCHAR;
}

// Matches by slot number and not by character id, because the plain deletion answer carries no id.
// g_selectedSlot must therefore still be the slot for which the deletion was requested.
void CLoginMode::RemoveSelectedSlot() {
    m_charSlots.erase(std::remove_if(m_charSlots.begin(), m_charSlots.end(),
                                     [](const CHARACTER_INFO& c) { return c.Slot() == g_selectedSlot; }),
                      m_charSlots.end());
    m_charCount = static_cast<int>(m_charSlots.size());
}

void CLoginMode::OnDeleteChar() {
    RemoveSelectedSlot();
    m_nextSubState = LS_SELECTCHAR;
}

void CLoginMode::OnDeleteRefused(int code) {
    int id = 12;
    if (code == 0) id = g_serviceType == ServiceType::Korea ? 303 : 301;
    if (code == 1) id = 1356;
    Box(MsgStr(id));
    m_nextSubState = LS_SELECTCHAR;
}

void CLoginMode::OnBlockedChars(const uint8_t* p, size_t n) {
    g_blockedChars.clear();
    // Each record is a 4-byte character id and 20 bytes of text: a packet of 52 bytes holds (52 -
    // 4) / 24 = 2. Anything beyond the limit is left out.
    const size_t count = std::min((n - 4) / 24, kMaxBlockedChars);
    tol::ByteReader r(p, n);
    for (size_t i = 0; i < count; ++i) {
        r.seek(4 + i * 24);
        BlockedChar b;
        b.gid = r.u32();
        b.until = r.fixedString(20);
        g_blockedChars.push_back(b);
    }
}

// A nonzero flag means the new name can be had, and the player is asked to confirm it. Declining,
// or a zero flag once its notice is closed with OK, tells the selection window to drop the rename.
void CLoginMode::OnRenameQuestion(const uint8_t* p) {
    const uint16_t flag = uint16_t(p[2] | p[3] << 8);
    if (flag) {
        // The pending rename's own new name and character id, which the rename window
        // keeps; the bytes are copied before the box runs its frames.
        const std::string newName =
            FieldText(reinterpret_cast<const uint8_t*>(g_renameNewName), sizeof g_renameNewName);
        const uint32_t gid = g_renameCharId;
        if (Box(FormatMsgText(MsgStr(1213), "s", newName.c_str()).c_str(), 2) == ID_YES) {
            Send(BuildRenameConfirm(gid));
            return;
        }
        SelectCharWndCommand(kRenameCancel);
        return;
    }
    if (Box(MsgStr(10), 0, true) == ID_OK) SelectCharWndCommand(kRenameCancel);
}

// Ends a rename by its result code. Codes 1 and 2 send the selection window a plain cancel, 3 and
// 4 the rename's own cancel; other codes do nothing. The sub-state is left alone in all cases.
void CLoginMode::OnRenameResult(const uint8_t* p) {
    const uint16_t code = uint16_t(p[2] | p[3] << 8);
    switch (code) {
    case 0:
        Box(MsgStr(1214));
        SelectCharWndCommand(kRenameDone);
        break;
    case 1:
    case 2:
        if (Box(MsgStr(code == 1 ? 1218 : 1219)) == ID_OK) SelectCharWndCommand(ID_CANCEL);
        break;
    case 3:
    case 4:
        if (Box(MsgStr(code == 3 ? 1215 : 1220)) == ID_OK) SelectCharWndCommand(kRenameCancel);
        break;
    default: break;
    }
}

void CLoginMode::OnSlotRefused(int code) {
    // Codes 0 to 4 have consecutive messages, so code 3 shows 1353. Code 5 falls outside that run
    // and is mapped by itself.
    if (code >= 0 && code <= 4) Box(MsgStr(1350 + code));
    if (code == 5) Box(MsgStr(1364));
    // Selecting again needs the character server, so a connection that has closed in the meantime
    // leads back to the login.
    m_nextSubState = GetTolConnection()->IsOpen() ? LS_SELECTCHAR : LS_LOGIN;
}

// The answer holds the character id at 2, the result at 6 and the time at 10. Only result 1 stores
// the time and re-enters the selection; result 2 is silent, and the others show a message and keep
// the sub-state.
void CLoginMode::OnDeleteReservation(const uint8_t* p) {
    tol::ByteReader r(p, 14);
    r.seek(2);
    const uint32_t gid = r.u32(), result = r.u32(), time = r.u32();
    switch (result) {
    case 1:
        // Found by character id, so the right record is changed even if another slot has been
        // selected since the request.
        for (CHARACTER_INFO& c : m_charSlots)
            if (c.Gid() == gid) c.SetDeleteTime(time);
        m_nextSubState = LS_SELECTCHAR;
        break;
    case 2: break;
    case 3: Box(MsgStr(1817)); break;
    case 4: Box(MsgStr(1818)); break;
    case 5: Box(MsgStr(1819)); break;
    default: Box(MsgStr(1816)); break;
    }
}

void CLoginMode::OnReservedDelete(const uint8_t* p) {
    tol::ByteReader r(p, 10);
    // Skips the character id at 2: the record is removed by the selected slot instead. Unlike the
    // reservation's answer, each result here returns to the selection.
    r.seek(6);
    switch (r.u32()) {
    case 1: RemoveSelectedSlot(); break;
    case 2: Box(MsgStr(1820)); break;
    case 3: Box(MsgStr(1817)); break;
    case 4: Box(MsgStr(1821)); break;
    case 5: Box(MsgStr(1822)); break;
    default: Box(MsgStr(1816)); break;
    }
    m_nextSubState = LS_SELECTCHAR;
}

void CLoginMode::OnReservationCancel(const uint8_t* p) {
    tol::ByteReader r(p, 10);
    r.seek(2);
    const uint32_t gid = r.u32(), result = r.u32();
    if (result == 1) {
        // A delete time of 0 marks a character without a reserved deletion. Only success re-enters
        // the selection; a failure shows its message and stays.
        for (CHARACTER_INFO& c : m_charSlots)
            if (c.Gid() == gid) c.SetDeleteTime(0);
        m_nextSubState = LS_SELECTCHAR;
    } else {
        Box(MsgStr(result == 2 ? 1817 : 1816));
    }
}

void CLoginMode::OnMapState(const uint8_t* p, size_t n) {
    // A remainder means the entries are not the expected 4-byte flag and 16-byte name. The check
    // comes before the old list is cleared, so a mismatched packet leaves it untouched.
    if ((n - 4) % 20 != 0) {
        Box(Format("mismatch MapState size(size = %d)", 20).c_str());
        m_nextSubState = LS_SELECTCHAR;
        return;
    }
    m_zoneList.clear();
    tol::ByteReader r(p, n);
    for (size_t i = 0; i < (n - 4) / 20; ++i) {
        r.seek(4 + i * 20);
        const uint32_t flag = r.u32();
        std::string name = r.fixedString(16);
        // Only maps with flag 0 can be chosen, but each keeps its position in the server's list:
        // flags 0, 1, 0 give the indexes 0 and 2. The index is thus not the entry's place in
        // m_zoneList.
        if (flag == 0) m_zoneList.push_back({static_cast<uint32_t>(i), std::move(name)});
    }
    if (m_zoneList.empty()) {
        Box(MsgStr(1811));
        m_nextSubState = LS_SELECTCHAR;
    } else {
        m_nextSubState = LS_MAPCHOICE;
    }
}

// ---- Zone hand-over ----

void CLoginMode::OnZoneAddr(const uint8_t* p) {
    // 28 bytes in all: id 2, character id 4, map name 16, address 4, port 2.
    tol::ByteReader r(p, 28);
    r.seek(2);
    const uint32_t gid = r.u32();
    std::string map = r.fixedString(16);
    uint8_t ip[4];
    r.bytes(ip, 4);
    const uint16_t port = r.u16();
    NetSessionSeam& session = GetNetSessionSeam();
    CallSeam(session.setCharacterId, gid);
    SendMsg(MM_SETCHARINFO);
    if (UIWindow* select = g_windowMgr.GetWindow(WID_SELECTCHARWND)) g_windowMgr.RemoveWindow(select);
    // Only an extension long enough to be one is dropped.
    if (map.size() >= 4) map.resize(map.size() - 4);
    // Stored without its ending, since other code adds the one it needs: OnZoneAccepted appends
    // ".rsw" and the ping log ".gat".
    CallSeam(session.setCurMapName, map);
    char text[16];
    std::snprintf(text, sizeof text, "%d.%d.%d.%d", ip[0], ip[1], ip[2], ip[3]);
    g_zoneAddr = MakeServerAddr(text, port);
    // Ends the character server's connection; EnterZone connects to the address kept in
    // g_zoneAddr.
    GetTolConnection()->Disconnect();
    m_nextSubState = LS_ZONE;
}

void CLoginMode::EnterZone() {
    CallSeam(GetNetGameSeam().clearReopenInstanceWnd);
    m_wallpaperName = "\xC0\xAF\xC0\xFA\xC0\xCE\xC5\xCD\xC6\xE4\xC0\xCC\xBD\xBA\\bgi_temp.bmp";
    SetWallpaper();
    CTolConnection* conn = GetTolConnection();
    m_connected = conn->Connect(g_zoneAddr);
    if (!m_connected) {
        ConnectFailed();
        return;
    }
    // Belongs between the connection and the entry packet, so that the key is seeded before
    // anything is sent to the zone.
    SeedZonePacketKey();
    tol::os::RegKey key;
    // Creating a key under LocalMachine can fail for lack of rights; the value is then not written
    // and the zone entry goes on.
    if (key.Create(tol::os::Hive::LocalMachine, g_regPath + "\\Pellacoin")) key.SetDword("CASH_CATEGORY", 9);
    NetSessionSeam& session = GetNetSessionSeam();
    // A session value whose seam is not set is sent as 0.
    Send(BuildZoneEntry(CallSeamOr(session.accountId, 0u), CallSeamOr(session.characterId, 0u),
                        CallSeamOr(session.loginKey1, 0u), timeGetTime(),
                        static_cast<uint8_t>(CallSeamOr(session.getSex, 0))));
    // Set only after the entry packet has been handed to Send, and lifted again by OnZoneAccepted.
    conn->SetBlock(true);
    OpenWaitWnd(122);
}

void CLoginMode::OnZoneAccepted(const uint8_t* p, bool secondForm) {
    // The second form is 2 bytes longer, for the font field at 11; the tick and the position lie
    // at the same offsets in both.
    tol::ByteReader r(p, secondForm ? 13 : 11);
    r.seek(2);
    const uint32_t tick = r.u32();
    const uint8_t b6 = p[6], b7 = p[7], b8 = p[8];
    NetSessionSeam& session = GetNetSessionSeam();
    // Only the font field's low byte is kept.
    if (secondForm) CallSeam(session.setMyFont, p[11]);
    CallSeam(session.setServerTime, tick);
    // Three bytes pack x in 10 bits, y in 10 and the direction in 4. With 27 56 45 in hex, x is 39
    // * 4 + 1 = 157, y is 352 + 4 = 356 and the direction is 5.
    const int x = b6 * 4 + (b7 >> 6);
    // The shift is done in int and keeps the two top bits of b7, which belong to x; the mask
    // removes them.
    const int y = ((b7 << 4) & 0x3FF) | (b8 >> 4);
    CallSeam(session.setPlayerStartPos, x, y, b8 & 0x0F);
    const std::string map = CallSeamOr(session.curMapName, std::string());
    g_modeMgr.Switch(MODE_GAME, (map + ".rsw").c_str());
    OpenWaitWnd(121);
    GetTolConnection()->SetBlock(false);
    WritePingLogHeader();
}

// The tick list is emptied even if the file cannot be opened, but not when the switch is off. The
// map name must already be that of the new map.
void WritePingLogHeader() {
    if (!g_pingLog) return;
    if (FILE* f = std::fopen("PingLog.txt", "a")) {
        const std::time_t now = std::time(nullptr);
        const char* when = std::ctime(&now);
        // ctime ends its text with a newline of its own, so the fallback for a null result is a
        // bare newline and the record keeps its shape.
        std::fprintf(f, "\nserver:%s\nip:%s\nmap:%s.gat\ntime:%s\n\n",
                     CallSeamOr(GetNetSessionSeam().serverName, std::string()).c_str(), g_zoneAddr.ip,
                     CallSeamOr(GetNetSessionSeam().curMapName, std::string()).c_str(), when ? when : "\n");
        std::fclose(f);
    }
    CallSeam(GetNetGameSeam().clearPingTimes);
}

void CLoginMode::OnZoneRefused() {
    Box(MsgStr(9));
    GetTolConnection()->Disconnect();
    g_waitCharServerAid = false;
    m_nextSubState = LS_LOGIN;
}

// Always 55 bytes. Both text arguments must have 24 readable bytes, since they are copied in full
// and not up to a terminator.
std::vector<uint8_t> BuildLoginRequest(uint32_t version, const char* account24, const char* password24,
                                       uint8_t clientType) {
    tol::ByteWriter w;
    w.u16(0x0064).u32(version).bytes(account24, 24).bytes(password24, 24).u8(clientType);
    return std::move(w.data());
}

std::vector<uint8_t> BuildTokenLogin(uint32_t version, uint8_t clientType, std::string_view tokenAccount,
                                     std::string mac, std::string ip, std::string_view token) {
    tol::ByteWriter w;
    // 92 is the fixed part: 2 + 2 + 4 + 1 + 51 + 17 + 15. A token of 100 bytes gives a length word
    // of 192.
    w.u16(0x0825).u16(static_cast<uint16_t>(92 + token.size())).u32(version).u8(clientType);
    w.fixedString(tokenAccount, 51);
    // Resizing both pads and cuts: 12 characters gain 5 zeros, and anything over 17 is lost. The
    // fields behind it depend on this exact width.
    mac.resize(17, '\0');
    w.bytes(mac.data(), 17);
    ip.resize(15, '\0');
    w.bytes(ip.data(), 15);
    // Written last and without a terminator; the receiver gets its length from the length word
    // less 92.
    w.bytes(token);
    return std::move(w.data());
}

std::vector<uint8_t> BuildDigestLogin(uint16_t id, uint32_t version, const char* account24, const uint8_t* digest16,
                                      uint8_t clientType, uint8_t loginServer) {
    tol::ByteWriter w;
    w.u16(id).u32(version).bytes(account24, 24).bytes(digest16, 16).u8(clientType);
    // The common part is 47 bytes; the server byte makes 0x01FA 48 long and the zeros make 0x027C
    // 60.
    if (id == 0x01FA) w.u8(loginServer);
    if (id == 0x027C) w.zeros(13);
    return std::move(w.data());
}

std::vector<uint8_t> BuildDigestKeyRequest() { return {0xDB, 0x01}; }

std::vector<uint8_t> BuildBillingAnswer() { return {0xBF, 0x01, 0x01}; }

std::vector<uint8_t> BuildCharServerEntry(uint32_t aid, uint32_t loginKey1, uint32_t loginKey2, uint8_t sex) {
    // The writer is a temporary that dies with this statement, so its buffer is moved into the
    // result.
    return std::move(tol::ByteWriter().u16(0x0065).u32(aid).u32(loginKey1).u32(loginKey2).u16(0).u8(sex).data());
}

std::vector<uint8_t> BuildSelectChar(uint8_t slot) { return {0x66, 0x00, slot}; }

std::vector<uint8_t> BuildMakeChar(const CHARACTER_INFO& info, uint8_t slot) {
    const auto& c = info.bytes;
    tol::ByteWriter w;
    // Name and stats lie next to each other in the record, at 78 and 102. The slot is taken from
    // the argument and not from the record's own byte 108.
    w.u16(0x0067).bytes(c.data() + 78, 24).bytes(c.data() + 102, 6).u8(slot);
    w.u16(static_cast<uint16_t>(info.S16(74))).u16(static_cast<uint16_t>(info.S16(58)));
    return std::move(w.data());
}

std::vector<uint8_t> BuildDeleteCharWithMail(uint32_t charId, const char* mail49) {
    // The closing zero follows the 49 bytes of the address, so it ends in a terminator even when
    // the text fills them all.
    return std::move(tol::ByteWriter().u16(0x01FB).u32(charId).bytes(mail49, 49).u8(0).data());
}

std::vector<uint8_t> BuildDeleteCharWithCheck(uint32_t charId, const char* check6) {
    return std::move(tol::ByteWriter().u16(0x0829).u32(charId).bytes(check6, 6).data());
}

std::vector<uint8_t> BuildCharServerPing(uint32_t aid) {
    return std::move(tol::ByteWriter().u16(0x0187).u32(aid).data());
}

std::vector<uint8_t> BuildRenameConfirm(uint32_t charId) {
    return std::move(tol::ByteWriter().u16(0x028F).u32(charId).data());
}

std::vector<uint8_t> BuildSelectCharMap(uint8_t slot, uint8_t mapIndex) { return {0x41, 0x08, slot, mapIndex}; }

std::vector<uint8_t> BuildZoneEntry(uint32_t aid, uint32_t charId, uint32_t loginKey1, uint32_t time, uint8_t sex) {
    return FixedPacket(tol::ByteWriter().u16(0x0889).u32(aid).u32(charId).u32(loginKey1).u32(time).u8(sex));
}

std::vector<uint8_t> BuildCharDeleteReserve(uint32_t charId) {
    return FixedPacket(tol::ByteWriter().u16(0x0827).u32(charId));
}

std::vector<uint8_t> BuildCharDeleteCancel(uint32_t charId) {
    return FixedPacket(tol::ByteWriter().u16(0x082B).u32(charId));
}

std::vector<uint8_t> BuildKeepChars(uint32_t aid, const std::vector<uint32_t>& charIds) {
    // Too many ids give an empty packet instead of a cut list, which would silently leave out
    // characters the player wanted to keep.
    if (charIds.size() > kMaxKeptChars) return {};
    tol::ByteWriter w;
    w.u16(0x028C).u32(aid).u32(static_cast<uint32_t>(charIds.size()));
    // All nine places are written, so the packet has one size; the count before them tells how
    // many are real. Two ids are followed by seven zeros.
    for (size_t i = 0; i < kMaxKeptChars; ++i) w.u32(i < charIds.size() ? charIds[i] : 0);
    return FixedPacket(w);
}

std::vector<uint8_t> BuildRenameChar(uint32_t aid, uint32_t charId, const char* name24) {
    if (!name24) return {};
    return FixedPacket(tol::ByteWriter().u16(0x028D).u32(aid).u32(charId).bytes(name24, 24));
}

// True means that the message was one of these four, not that something was sent. The pointer
// arguments are read only while the packet is built, so they must be valid just for the call.
bool SendLoginWindowRequest(int msg, intptr_t a, intptr_t b, intptr_t c) {
    switch (msg) {
    case MM_REQ_CHAR_DELETE_RESERVE: GetOutbox().Send(BuildCharDeleteReserve(static_cast<uint32_t>(a))); return true;
    case MM_REQ_CHAR_DELETE_CANCEL: GetOutbox().Send(BuildCharDeleteCancel(static_cast<uint32_t>(a))); return true;
    case MM_REQ_KEEP_CHARS:
        // Here a is a pointer to the id list and b the account id; a null list sends nothing.
        if (a)
            GetOutbox().Send(
                BuildKeepChars(static_cast<uint32_t>(b), *reinterpret_cast<const std::vector<uint32_t>*>(a)));
        return true;
    case MM_REQ_RENAME_CHAR:
        // The arguments come in another order than the builder's: a is the character id, b the
        // name and c the account id.
        GetOutbox().Send(
            BuildRenameChar(static_cast<uint32_t>(c), static_cast<uint32_t>(a), reinterpret_cast<const char*>(b)));
        return true;
    default: return false;
    }
}
