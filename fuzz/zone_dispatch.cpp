// The game mode's zone dispatcher over arbitrary receive streams, with the handlers
// that are bound. Input: [flags][stream bytes]; the flags give the wait for the
// character server's account id (bit 0), the service type (bits 1-5, taken modulo 20)
// and the server type (bits 6-7). The file is built twice (fuzz/CMakeLists.txt):
// fuzz_zone_dispatch runs every input with the windows closed, and
// fuzz_zone_dispatch_windows (TOL_ZONE_FUZZ_WINDOWS) runs every input with the windows
// open that some handlers fill only when open and with the chat options on that some
// handlers test. The seeds are split by the flags' service type: one of 20 and more
// (the windows open) goes to the second, so each half mutates a corpus of its own and
// the inputs that draw the open windows do not slow the others.
//
// Each input starts in a world that holds the player, a player character, a monster,
// an NPC, the player's pet, homunculus and mercenary, a ground item and a skill unit,
// made by the entry packets the server sends for them, so the handlers that act on
// actors run their bodies, and a purchase sent to a vendor. The C library's random
// numbers start from the input's own hash, so an input that takes a random branch
// takes it again, and the clock is a fake one that each frame moves on. The program's
// wiring is used whole, so the windows the handlers open and fill are the real ones (a
// window that reads a packet through a pointer it is handed once crashed only in the
// program, not in a target without windows).
//
// The mode is the mode manager's current one, as in the program: the stream reaches
// its receive queue one packet at a time, and a frame is drawn on the headless device
// after each, so every window a packet opened draws with what the packets gave it. A
// message box a handler opens runs the mode's frames (each takes the next packet, as
// the program's frames do while a box waits) until the target answers it, after a
// few frames, with an answer drawn from the input's hash.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include "actor/actor_seams.h"
#include "actor/actor_world.h"
#include "actor/game_actor.h"
#include "app/app_seams.h"
#include "app/globals.h"
#include "fuzz/fuzz_support.h"
#include "app/mode_mgr.h"
#include "game/game_mode.h"
#include "net/login_mode.h"
#include "net/packet_len_map.h"
#include "net/tol_connection.h"
#include "platform/gfx/gfx_null.h"
#include "platform/os/clock.h"
#include "platform/os/game_path.h"
#include "render/3d_device.h"
#include "render/renderer.h"
#include "render/tex_mgr.h"
#include "render/math/trig_table.h"
#include "resource/attr_res.h"
#include "session/guild_info.h"
#include "session/session.h"
#include "tools/demo_folder.h"
#include "tools/fuzz_seeds.h"
#include "tools/map_writer.h"
#include "tools/zone_packet_writer.h"
#include "ui/window_factory.h"
#include "ui/window_mgr.h"
#include "wiring.h"
#include "world/path_finder.h"
#include "world/world.h"

namespace {

// The loopback port a map-server change may connect to: the target listens there and
// drops each connection after its input.
uint16_t g_listenPort = 9;
int g_listener = -1;

void Listen() {
    g_listener = socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    sockaddr_in at{};
    at.sin_family = AF_INET;
    at.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof at;
    if (g_listener < 0 || bind(g_listener, reinterpret_cast<sockaddr*>(&at), size) != 0 ||
        listen(g_listener, 64) != 0 || getsockname(g_listener, reinterpret_cast<sockaddr*>(&at), &size) != 0)
        return;
    g_listenPort = ntohs(at.sin_port);
}

void DropConnections() {
    if (g_listener < 0) return;
    for (int fd; (fd = accept(g_listener, nullptr, nullptr)) >= 0;) close(fd);
}

// The stream cut into its packets as the receive queue frames them (the rest, one
// that is cut off or whose length cannot be, is the last piece). A map-server change
// connects to the address it carries: the fuzzer's ones go to a closed loopback port
// instead, so no run reaches the network.
std::vector<std::pair<size_t, size_t>> CutPackets(std::vector<uint8_t>& stream) {
    std::vector<std::pair<size_t, size_t>> pieces;
    size_t at = 0;
    while (at + 4 <= stream.size()) {
        const uint16_t id = static_cast<uint16_t>(stream[at] | (stream[at + 1] << 8));
        const CPacketLenMap::Lengths l = g_packetLenMap.Lookup(id);
        size_t length = l.kind == 1 ? l.length : static_cast<size_t>(stream[at + 2] | (stream[at + 3] << 8));
        if (length < 2 || at + length > stream.size()) break;
        if (id == 0x0092 && at + 28 <= stream.size()) {
            // A port of 0 stays closed (the connect fails); any other goes to the
            // target's own listener, so the connected branch runs too.
            const uint16_t port = stream[at + 26] | stream[at + 27] ? g_listenPort : 9;
            const uint8_t loopback[6] = {127, 0, 0, 1, static_cast<uint8_t>(port), static_cast<uint8_t>(port >> 8)};
            std::memcpy(stream.data() + at + 22, loopback, sizeof loopback);
        }
        pieces.emplace_back(at, length);
        at += length;
    }
    if (at < stream.size()) pieces.emplace_back(at, stream.size() - at);
    return pieces;
}

// The ids of the world every input starts in; the seeds name them.
using W = tol::tools::ZoneFuzzWorld;
constexpr uint32_t kPlayer = W::kPlayer, kPc = W::kPc, kMonster = W::kMonster, kNpc = W::kNpc, kPet = W::kPet,
                   kHomun = W::kHomun, kMerc = W::kMerc, kGroundItem = W::kGroundItem, kSkillUnit = W::kSkillUnit;

// The options a player may have set, on in the inputs that open the windows: the chat
// log, an automatic whisper answer, a blocked whisperer ("Pest") and a muted actor (77).
struct ChatOptions {
    int32_t chatLog, autoReply;
    std::string autoReplyText;
};
ChatOptions g_defaultOptions;

CGameMode* g_mode = nullptr;
// The fake time one frame takes.
constexpr uint32_t kFrameMs = 40;
C3dAttr g_attr;

std::unique_ptr<CMode> NextMode();

bool SetUp() {
    SilenceMessageBoxes();
    // The frames draw on the headless device, in a fake time.
    setenv("TOLCLIENT_GFX", "null", 1);
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    static int window = 0;
    if (g_3dDevice.Init(&window, nullptr, &tol::gfx::kDeviceHal, nullptr, D3DDEV_BACKBUFFER) != D3D_OK) return false;
    g_renderer = g_3dDevice.CreateRenderer();
    tol::gfx::null::SetRecording(tol::gfx::null::Recording::Counts);
    tol::os::SetFakeClock(1);
    // Surfaces must go before the headless backend's own statics at exit, the tables
    // that count its calls among them: a first counted call makes those before the
    // clean-up is registered, so they outlive it.
    g_renderer->ClearBackground();
    std::atexit([] {
        g_modeMgr.UnregisterAll();
        tol::os::ClearFakeClock();
        g_windowMgr.RemoveAllWindows();
        g_texMgr.DestroyAllTextures();
        g_3dDevice.DestroyRenderer(g_renderer);
        g_renderer = nullptr;
        g_3dDevice.Release();
    });
    InitTrigTables();
    WireClient();
    // A frame the program presents outside the mode's own (a fade) waits for the clock:
    // each present moves the fake clock on by a frame.
    AppRenderSeam& render = GetAppRenderSeam();
    render.presentScene = [present = render.presentScene] {
        if (present) present();
        tol::os::AdvanceFakeClock(kFrameMs);
    };
    // The demo's game folder: the session's tables (item, skill, job and map names, the
    // message table) are read from it, so the handlers that look a name up find one.
    // Emblems, screenshots and chat logs are written under it.
    const std::string folder = ScratchFolder("zone");
    if (!tol::tools::WriteDemoFolder(folder, "")) return false;
    tol::os::SetGameFolder(folder);
    g_session.InitTables();
    g_defaultOptions = {g_session.m_isChatLogOn, g_session.m_isAutoReplyOn, g_session.m_autoReplyText};
    // The mode this input runs in is no mode of the mode manager: the actors find its
    // world and send it their messages through it.
    ActorGameSeam& game = GetActorGameSeam();
    game.world = []() -> CWorld* { return g_mode ? g_mode->m_world : nullptr; };
    game.view = []() -> CView* { return g_mode ? g_mode->m_view : nullptr; };
    game.sendMsg = [](int msg, intptr_t a, intptr_t b, intptr_t c) {
        return g_mode ? g_mode->SendMsg(msg, a, b, c) : 0;
    };
    Listen();
    const std::vector<uint8_t> bytes = tol::tools::WriteFlatGat(40);
    return g_attr.Read(bytes.data(), bytes.size());
}

void Populate(CGameMode& mode) {
    g_session.m_aid = static_cast<int32_t>(kPlayer);
    // The name the seeds' party, friend and whisper packets give the player.
    g_session.SetPlayerName("Me");
    g_session.m_petActorId = static_cast<int32_t>(kPet);
    g_session.m_homunId = static_cast<int32_t>(kHomun);
    g_session.m_mercId = static_cast<int32_t>(kMerc);
    mode.m_world = new CWorld();  // the mode's own
    mode.m_world->m_attr = &g_attr;
    g_pathFinder.m_grid = &g_attr;
    mode.m_world->MakePlayer();
    if (auto* player = mode.m_world->GetPlayer<CGameActor>()) {
        player->m_aid = kPlayer;
        player->m_job = 7;
        actor::CellToWorld(20, 20, player->m_pos.x, player->m_pos.z);
    }
    const tol::tools::ZonePacket entries[] = {
        tol::tools::StandingActor(kPc, 7, 21, 20),
        tol::tools::StandingActor(kMonster, 1002, 22, 21),
        tol::tools::StandingActor(kNpc, 46, 18, 19),
        tol::tools::StandingActor(kPet, 1002, 20, 22),
        tol::tools::StandingActor(kHomun, 6001, 19, 21),
        tol::tools::StandingActor(kMerc, 6017, 21, 19),
        tol::tools::ZonePacket(0x009e, 17).U32(2, kGroundItem).U16(6, 501).U16(9, 20).U16(11, 21).U16(15, 2),
        tol::tools::ZonePacket(0x011f, 16).U32(2, kSkillUnit).U32(6, kPc).U16(10, 23).U16(12, 23).U8(14, 126),
    };
    for (const tol::tools::ZonePacket& p : entries) mode.DispatchZonePacket(p.data(), p.size());
    // What the player asked a vendor for (item 2, the seeds' potion), as the buy sends it.
    ITEM_INFO bought;
    bought.m_itemIndex = 2;
    bought.m_itemType = 501;
    bought.m_itemName = "501";
    bought.m_num = 3;
    bought.m_isIdentified = 1;
    g_session.m_vendorPurchaseCopy = {bought};
}

// Whether this build opens the windows below before every input's stream.
#ifdef TOL_ZONE_FUZZ_WINDOWS
constexpr bool kWithWindows = true;
#else
constexpr bool kWithWindows = false;
#endif

// The windows some handlers fill only when they are open (a mail list, a party board,
// a chat room, ...), opened before the stream in inputs that ask for them.
constexpr int kOpenWindows[] = {WID_MAILLISTWND,        WID_MAILVIEWWND,      WID_MEMORIALDUNWND,
                                WID_SEEKPARTYLISTWND,   WID_PARTYSETTINGWND,  WID_AUCTIONWND,
                                WID_PCOINWND,           WID_CHATROOMWND,      WID_GUILDINFOMANAGEWND,
                                WID_SEARCHSTOREINFOWND, WID_MESSENGERGROUPWND};

void OpenWindows() {
    for (const int id : kOpenWindows) g_windowMgr.MakeWindow(id);
    // The guild window asked for its information and position pages.
    g_guildInfo.m_infoPageAsked = g_guildInfo.m_positionPageAsked = 1;
    g_session.m_isChatLogOn = g_session.m_isAutoReplyOn = 1;
    g_session.m_autoReplyText = "away";
    g_session.AddWhisperBlock("Pest");
    g_session.AddChatBlockedActor(77);
    // The player aims at the monster, so its leaving the sight forgets the aim.
    if (CGameActor* player = g_mode->m_world->GetPlayer<CGameActor>()) player->m_targetId = kMonster;
}

void ResetOptions() {
    g_session.m_isChatLogOn = g_defaultOptions.chatLog;
    g_session.m_isAutoReplyOn = g_defaultOptions.autoReply;
    g_session.m_autoReplyText = g_defaultOptions.autoReplyText;
    g_session.ClearWhisperBlocks();
    g_session.ClearChatBlockedActors();
}

// One input's run: its stream in packets, fed one at a time to the receive queue of
// whichever mode is running, and what the modes and boxes may still take.
struct Run {
    std::vector<uint8_t> stream;
    std::vector<std::pair<size_t, size_t>> pieces;
    size_t next = 0;
    bool windows = false;
    int modes = 0;
    int frames = 0;
    int boxFrames = 0;
    uint32_t hash = 0;

    bool Feed() {
        if (next >= pieces.size()) return false;
        const auto [at, length] = pieces[next++];
        GetTolConnection()->GetRecvQueue().Append(length, stream.data() + at);
        return true;
    }
};
Run g_run;

// A handler that ends the mode (a quit, a map change, a return to the login) leaves
// the rest of the stream to the next mode, as in the program: a new game mode in the
// same world takes it, a bounded number of times.
constexpr int kModes = 48;
// The frames a box waits before the target answers it, and the frames of one input.
constexpr int kBoxFrames = 1;
constexpr int kFrames = 4096;
constexpr int kWholeFrameEvery = 64;
constexpr int kAnswers[] = {ID_OK, ID_CANCEL, ID_YES, ID_NO};

class FuzzMode : public CGameMode {
public:
    void OnInit(const char*) override {
        g_mode = this;
        GetTolConnection()->SetBlock(false);
        Populate(*this);
        if (g_run.windows) OpenWindows();
    }
    // The map's own exit (saving the layout, the options) is not the handlers'.
    void OnExit() override {
        g_windowMgr.RemoveAllWindows();
        g_mode = nullptr;
    }
    int OnRun() override {
        while (IsLooping() && g_run.frames < kFrames && g_run.Feed()) {
            PollNetworkStatus();
            Frame();
        }
        return 1;
    }
    // The frames a message box runs until it is answered: each takes the next packet,
    // and the box is answered after a few.
    void OnUpdate() override {
        g_run.Feed();
        CGameMode::OnUpdate();
        tol::os::AdvanceFakeClock(kFrameMs);
        ++g_run.frames;
        if (!g_windowMgr.IsModalBoxOpen()) return;
        if (++g_run.boxFrames < kBoxFrames && g_run.frames < kFrames) return;
        g_run.boxFrames = 0;
        g_windowMgr.m_modalResult = kAnswers[(g_run.hash >> 8) % std::size(kAnswers)];
        g_run.hash = g_run.hash * 16777619u + 1;
    }

private:
    // After a packet: the windows draw what they were given (every OnDraw a packet
    // reaches); every few packets, and inside the boxes, the whole frame is drawn and
    // presented, which costs most of a frame on the headless device.
    void Frame() {
        PumpWindowMessages();
        if (++g_run.frames % kWholeFrameEvery == 0 || g_run.next == g_run.pieces.size()) {
            DrawFrame();
        } else {
            for (UIWindow* window : g_windowMgr.m_windows)
                if (window->m_show) window->DrawTree(false);
        }
        tol::os::AdvanceFakeClock(kFrameMs);
    }
};

std::unique_ptr<CMode> NextMode() {
    if (g_run.modes++ == kModes || g_run.next >= g_run.pieces.size() || g_run.frames >= kFrames) return nullptr;
    return std::make_unique<FuzzMode>();
}

}  // namespace

// The windows the handlers open read the font configuration, whose one-time set-up
// the font library never frees.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool ready = SetUp();
    if (!ready) std::abort();
    if (size < 1) return 0;
    uint32_t hash = 2166136261u;
    for (size_t i = 0; i < size; ++i) hash = (hash ^ data[i]) * 16777619u;
    std::srand(hash);
    g_waitCharServerAid = (data[0] & 1) != 0;
    // Bits 1-5: the service type, where 20 more names the same service (the seeds with
    // the windows open carry it, and are this build's when it opens them).
    g_serviceType = static_cast<ServiceType>(((data[0] >> 1) & 31) % 20);
    g_serverType = data[0] >> 6;
    g_run = Run{};
    g_run.windows = kWithWindows;
    g_run.hash = hash;
    g_run.stream.assign(data + 1, data + 1 + (size - 1 < 30000 ? size - 1 : 30000));
    g_run.pieces = CutPackets(g_run.stream);

    CTolConnection* conn = GetTolConnection();
    conn->ResetQueues();
    g_sysQuit = 0;
    g_modeMgr.SetRunning();
    // Every mode a handler switches to is the target's own (the wiring registers the
    // program's).
    g_modeMgr.RegisterMode(MODE_GAME, NextMode);
    g_modeMgr.RegisterMode(MODE_LOGIN, NextMode);
    g_modeMgr.Run(MODE_GAME, "fuzz.rsw");
    conn->Disconnect();
    conn->SetBlock(false);
    conn->ResetQueues();
    g_windowMgr.RemoveAllWindows();
    // What the handlers keep in the session would make the next input start elsewhere.
    g_session.ResetCharacterData();
    g_session.ClearInventory();
    g_session.ClearParty();
    g_session.m_vendorPurchaseCopy.clear();
    g_session.m_mailList.clear();
    g_session.m_auctionList.clear();
    g_guildInfo.Reset();
    ResetOptions();
    DropConnections();
    g_sysQuit = 0;
    g_modeMgr.SetRunning();
    g_waitCharServerAid = false;
    g_mode = nullptr;
    g_pathFinder.m_grid = nullptr;
    return 0;
}
