// The composition root: the one place where the seams through which a lower layer
// calls up into the layers above are filled, and the start-up steps wired.
#include "wiring.h"

#include "platform/base/seam.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "app/client_info.h"
#include "app/crash_report.h"
#include "app/file/file_mgr.h"
#include "app/file/res_mgr.h"
#include "app/intro_movie.h"
#include "app/main_window.h"
#include "app/mode_mgr.h"
#include "app/mode_overlay.h"
#include "app/options.h"
#include "app/startup.h"
#include "game/game_mode.h"
#include "net/connection.h"
#include "net/login_mode.h"
#include "net/reassembly_packet_mgr.h"
#include "net/tol_connection.h"
#include "platform/gfx/gfx.h"
#include "platform/os/keys.h"
#include "platform/os/window.h"
#include "render/3d_device.h"
#include "render/frame_timer.h"
#include "render/math/trig_table.h"
#include "render/mouse.h"
#include "render/renderer.h"
#include "render/tex_mgr.h"
#include "render/texture.h"
#include "render/sound_mgr.h"
#include "resource/ezeffect_res.h"
#include "resource/granny_res.h"
#include "resource/res_types.h"
#include "resource/world_res.h"
#include "world/quad_tree.h"
#include "session/config_tables.h"
#include "ui/skin_mgr.h"
#include "ui/controls/balloon_text.h"
#include "ui/login_background.h"
#include "ui/ui_seams.h"
#include "ui/window/message_box_wnd.h"
#include "ui/window_factory.h"
#include "ui/window_mgr.h"

void WireUISeams() {
    // The connection: the quit question's disconnect and the add-friend request.
    UINetSeam& net = GetUINetSeam();
    net.disconnect = [] { GetTolConnection()->Disconnect(); };
    net.packetSize = [](int id) { return CTolConnection::GetPacketSize(id); };
    net.sendPacket = [](int length, uint8_t* packet) { GetTolConnection()->SendPacket(length, packet); };

    // The boxes of the window classes. The classes made by window id, their
    // operations and the chat window's parts come with the other window classes.
    UIWindowSeam& windows = GetUIWindowSeam();
    windows.newMessageBox = NewMessageBox;
    windows.newAutoReturnBox = NewAutoReturnBox;

    // The modes ask whether a box is open; the window procedure hands the manager
    // its keys, the focused edit's keys and the candidate and keystroke windows.
    SetModalBoxQuery([] { return g_windowMgr.IsModalBoxOpen(); });
    MainWindowHooks::WindowMgr& hooks = GetMainWindowHooks().windowMgr;
    hooks.onKeyDown = [](int key, tol::os::LPARAM data, bool firstPress) {
        return g_windowMgr.OnKeyDown(key, static_cast<int>(data), firstPress);
    };
    hooks.typingFlag = [] { return g_windowMgr.m_keyTaken != 0; };
    hooks.resetFocusedChatEdit = [] { g_windowMgr.ResetFocusedChatEdit(); };
    hooks.isChatEditFocused = [] { return g_windowMgr.IsChatEditFocused(); };
    hooks.shortCutModeOn = [] { return g_shortCutByKeyOn != 0 && g_shortCutByKeyBlocked == 0; };
    hooks.useShortCutByKey = [](int, tol::os::LPARAM data) {
        return g_windowMgr.UseShortCutByKey(static_cast<int>(data));
    };
    hooks.focusEditKeyDown = [](int key, tol::os::LPARAM data) -> std::optional<int> {
        UIWindow* edit = g_windowMgr.GetFocusEdit();
        if (!edit) return std::nullopt;
        return edit->SendMsg(nullptr, UM_KEYDOWN, key, static_cast<intptr_t>(data), 0, 0);
    };
    hooks.showCandidates = [](const std::array<std::string, 9>& texts, const CandidatePage& page) {
        if (UIWindow* candidates = g_windowMgr.MakeWindow(WID_CANDIDATEWND))
            candidates->SendMsg(nullptr, UM_SETCANDIDATE, reinterpret_cast<intptr_t>(&texts),
                                reinterpret_cast<intptr_t>(&page), 0, 0);
    };
    hooks.showKeyStroke = [] {
        if (UIWindow* keyStroke = g_windowMgr.MakeWindow(WID_KEYSTROKEWND)) keyStroke->Invalidate();
    };
    hooks.deleteWindow = [](int id) { g_windowMgr.DeleteWindow(id); };

    // Every mode's notice balloon is a window of the manager's; the login screen's
    // pictures go straight to the screen.
    ModeOverlayServices& overlay = GetModeOverlayServices();
    overlay.makeBalloon = MakeModeBalloon;
    overlay.raiseBalloon = RaiseModeBalloon;
    overlay.setBalloonText = SetModeBalloonText;
    overlay.balloonSize = ModeBalloonSize;
    overlay.moveBalloon = MoveModeBalloon;
    overlay.removeBalloon = RemoveModeBalloon;
    overlay.drawBitmapToScreen = DrawBitmapToScreen;
}

void WireClient(StartupServices& s) {
    // The two program modes, made by type.
    g_modeMgr.RegisterMode(MODE_LOGIN, [] { return std::make_unique<CLoginMode>(); });
    g_modeMgr.RegisterMode(MODE_GAME, [] { return std::make_unique<CGameMode>(); });

    // Crash report. The launch history and the job name come with the actors and
    // the session (SetCrashReportServices).
    s.installCrashHandler = [] { InstallCrashHandler(); };

    // Files and resources.
    s.addPak = [](const std::string& archive) { g_fileMgr.AddPak(archive.c_str()); };
    s.loadResNameTable = [](const std::string&) { GetResMgr()->LoadResNameTable(); };
    s.clearResourceCaches = [] { GetResMgr()->UnloadAll(); };
    s.saveOptions = [] { SaveOptions(); };

    // Configuration. The launch-keyword test runs before it, so the please-run
    // message reads the server type out of the configuration file on its own.
    s.loadClientInfo = [](const std::string& file) { LoadClientInfo(file.c_str()); };
    s.pleaseRunMessage = [](const std::string& file) {
        return PleaseRunMessageFor(PeekConfiguredServerType(file.c_str()));
    };
    InstallConfigTableReading();

    // Main window.
    s.createMainWindow = [] { return CreateMainWindow(nullptr) != 0; };
    s.closeMainWindow = [] { CloseMainWindow(); };
    s.focusMainWindow = [](bool fullScreen) {
        tol::os::SetFocus(g_hMainWnd);
        if (fullScreen) tol::os::ShowCursor(false);
    };

    // 3D device and renderer.
    s.init3dDevice = [](const DeviceInitParams& p) {
        tol::gfx::Guid driver, device;
        std::copy(std::begin(p.driverGuid), std::end(p.driverGuid), driver.bytes);
        std::copy(std::begin(p.deviceGuid), std::end(p.deviceGuid), device.bytes);
        tol::gfx::SurfaceDesc mode;
        mode.flags = tol::gfx::SD_WIDTH | tol::gfx::SD_HEIGHT | tol::gfx::SD_PIXELFORMAT;
        mode.width = p.width;
        mode.height = p.height;
        mode.pixelFormat.bitCount = p.bitsPerPixel;
        return g_3dDevice.Init(tol::os::NativeHandle(g_hMainWnd), &driver, &device, &mode, p.flags) == 0;
    };
    s.createRenderer = [] { g_renderer = g_3dDevice.CreateRenderer(); };
    s.destroyRenderer = [] {
        g_3dDevice.DestroyRenderer(g_renderer);
        g_renderer = nullptr;
    };
    s.releaseDevice = [] { g_3dDevice.Release(); };
    s.destroyAllTextures = [] { g_texMgr.DestroyAllTextures(); };
    GetMainWindowHooks().showFrame = [] { g_3dDevice.ShowFrame(true); };
    GetMainWindowHooks().getOptionInt = [](const char* name, int def) { return g_sessionOptions.GetOptionInt(name, def); };

    // Network.
    s.createReassemblyPacketMgr = [] { return CReassemblyPacketMgr::CreateInstance(); };
    s.destroyReassemblyPacketMgr = [] { CReassemblyPacketMgr::DestroyInstance(); };
    s.startupWinsock = [] { return StartupWinsock(); };
    s.disconnect = [] { GetTolConnection()->Disconnect(); };
    s.cleanupWinsock = [] { CleanupWinsock(); };

    // Sound, frame timer, mouse, tables.
    s.soundStartup = [] { return g_soundMgr.Startup(); };
    s.soundShutdown = [] {
        StopBgmFades();  // no fade may step a closed driver
        g_soundMgr.Shutdown();
    };
    s.resetFrameTimer = [] { ResetFrameTimer(); };
    s.setFrameTimerRate = [](int fps) { SetFrameTimerRate(fps); };
    s.mouseInit = [] {
        MouseServices mouse;
        mouse.isAppActive = [] { return IsAppActive(); };
        mouse.screenWidth = [] { return g_renderer ? g_renderer->m_width : 640; };
        mouse.screenHeight = [] { return g_renderer ? g_renderer->m_height : 480; };
        SetMouseServices(mouse);
        g_mouse.Init();
    };
    s.mouseRelease = [] { g_mouse.Release(); };
    s.initTrigTables = [] { InitTrigTables(); };
    s.scanSkins = [] { g_skinMgr.ScanSkins(); };

    // Window manager.
    WireUISeams();
    s.setUISize = [] {
        if (g_renderer) g_windowMgr.SetUISize(g_renderer->m_width, g_renderer->m_height);
    };
    s.loadUIRectInfo = [] { g_windowMgr.LoadUIRectInfo(); };
    s.removeAllWindows = [] { g_windowMgr.RemoveAllWindows(); };
    s.saveUIRectInfo = [] { g_windowMgr.SaveUIRectInfo(); };

    // Intro movie, and the keys and focus the window procedure routes to it.
    s.playIntroMovie = [](int skipWhenSeen) { PlayIntroMovie(skipWhenSeen); };
    GetMainWindowHooks().intro.onKey = [](int key) { return g_introMovie.OnKey(key); };
    GetMainWindowHooks().intro.isPlaying = [] { return g_introMovie.IsPlaying(); };
    GetMainWindowHooks().intro.pause = [](bool on) { g_introMovie.Pause(on ? 1 : 0); };

    // World files hand their stored quadtree to the world's node type.
    GetWorldResServices().readQuadTree = [](tol::ByteReader& in) {
        QuadTreeRoot root(new CQuadTreeNode, [](CQuadTreeNode* n) { delete n; });
        root->Build(0);
        if (!root->Read(in, 0)) root.reset();
        return root;
    };

    // Effect animations fetch their layer textures by name, black as transparent.
    g_strTextureService.getLocked = [](const std::string& name) {
        CTexture* t = g_texMgr.GetTexture(name.c_str(), 1);
        if (t) t->Lock();
        return t;
    };
    g_strTextureService.defaultTexture = [] { return &g_defaultTexture; };
    g_strTextureService.unlock = [](CTexture* t) { t->Unlock(); };

    s.freeWallpaper = [] { g_windowMgr.FreeWallpaper(); };
    // The guild flag's animation, which the flag actors play from the animation cache.
    s.loadGuildFlagModel = [](const std::string& file) { g_grannyAnimCache.LoadFile(file.c_str(), 5, 0); };

    s.runModes = [](int type, const std::string& world) { g_modeMgr.Run(type, world.c_str()); };
}

std::vector<std::string> EmptySeamEntries(const StartupServices& startup) {
    std::vector<std::string> empty;
    tol::CollectEmptySeamEntries(startup, empty);
    tol::CollectEmptySeamEntries(GetUINetSeam(), empty);
    tol::CollectEmptySeamEntries(GetUISessionSeam(), empty);
    tol::CollectEmptySeamEntries(GetUIActorSeam(), empty);
    tol::CollectEmptySeamEntries(GetUIGameSeam(), empty);
    tol::CollectEmptySeamEntries(GetUIWindowSeam(), empty);
    return empty;
}

const std::vector<PendingSeamEntry>& PendingSeamEntries() {
    static const std::vector<PendingSeamEntry> pending = {
        {"StartupServices.sessionInit", "session"},
        {"StartupServices.sessionStart", "session"},
        // What the window manager and its controls ask of the layers above them.
        {"UISessionSeam.resetShortcutNames", "session"},
        {"UISessionSeam.clearShortcutSkillLevels", "session"},
        {"UISessionSeam.setShortcutPage", "session"},
        {"UISessionSeam.setShortcutName", "session"},
        {"UISessionSeam.setShortcutSlot", "session"},
        {"UISessionSeam.setShortcutSkillLevel", "session"},
        {"UISessionSeam.shortcutName", "session"},
        {"UISessionSeam.shortcutSkillLevel", "session"},
        {"UISessionSeam.serverName", "session"},
        {"UISessionSeam.charSlot", "session"},
        {"UISessionSeam.setSkillUseLevel", "session"},
        {"UISessionSeam.setHomunSkillUseLevel", "session"},
        {"UISessionSeam.setMercSkillUseLevel", "session"},
        {"UISessionSeam.skillUseLevel", "session"},
        {"UISessionSeam.homunSkillUseLevel", "session"},
        {"UISessionSeam.mercSkillUseLevel", "session"},
        {"UISessionSeam.skillIdName", "session"},
        {"UISessionSeam.isLevelUseSkill", "session"},
        {"UISessionSeam.hasPet", "session"},
        {"UISessionSeam.hasHomun", "session"},
        {"UISessionSeam.hasMerc", "session"},
        {"UISessionSeam.memorialDunName", "session"},
        {"UISessionSeam.otherServerCharCount", "session"},
        {"UISessionSeam.partyMemberCount", "session"},
        {"UISessionSeam.clearStoreSearchResults", "session"},
        {"UISessionSeam.isFriend", "session"},
        {"UISessionSeam.identifiedItemName", "session"},
        {"UISessionSeam.itemBmpName", "session"},
        {"UISessionSeam.isFriendName", "session"},
        {"UISessionSeam.isGuildMember", "session"},
        {"UISessionSeam.isLookalikeGuildMember", "session"},
        {"UISessionSeam.playerName", "session"},
        {"UISessionSeam.whisperWndOption", "session"},
        {"UISessionSeam.friendWhisperWndOption", "session"},
        {"UISessionSeam.whisperSoundOption", "session"},
        {"UISessionSeam.hotKeyFlag", "session"},
        {"UISessionSeam.inGuild", "session"},
        {"UISessionSeam.chatTarget", "session"},
        {"UISessionSeam.chatMacro", "session"},
        {"UISessionSeam.isEmotionText", "session"},
        {"UISessionSeam.parseChatInput", "session"},
        {"UISessionSeam.clearHomunStatus", "session"},
        {"UISessionSeam.clearMercStatus", "session"},
        {"UISessionSeam.homunAid", "session"},
        {"UISessionSeam.mercAid", "session"},
        {"UISessionSeam.makeEmblemFileName", "session"},
        {"UISessionSeam.isGuildWarMap", "session"},
        {"UISessionSeam.clearVendorLists", "session"},
        {"UIActorSeam.actorScreenPoint", "actor"},
        {"UIActorSeam.actorHasAi", "actor"},
        {"UIActorSeam.setActorAiMsg", "actor"},
        {"UIActorSeam.playerLaunchEffect", "actor"},
        {"UIActorSeam.launchPermanentEffect", "actor"},
        {"UIGameSeam.minimapFlag", "game"},
        {"UIGameSeam.clearPlayerTimedLists", "game"},
        {"UIGameSeam.toggleFrameFlag", "game"},
        {"UIGameSeam.shoppingOneClick", "game"},
        {"UIWindowSeam.newWindow", "ui/window"},
        {"UIWindowSeam.newEmailAddressWnd", "ui/window"},
        {"UIWindowSeam.newWhisperWnd", "ui/window"},
        {"UIWindowSeam.setWhisperPartner", "ui/window"},
        {"UIWindowSeam.assignPressedKey", "ui/window"},
        {"UIWindowSeam.toggleBasicDisplayFlag", "ui/window"},
        {"UIWindowSeam.setSkillListKind", "ui/window"},
        {"UIWindowSeam.setSubChatIndex", "ui/window"},
        {"UIWindowSeam.setStorePage", "ui/window"},
        {"UIWindowSeam.setStoreTitle", "ui/window"},
        {"UIWindowSeam.setStoreSubWndButton", "ui/window"},
        {"UIWindowSeam.worldMapDrawToScreen", "ui/window"},
        {"UIWindowSeam.basicButtonsDrawToScreen", "ui/window"},
        {"UIWindowSeam.resetMemorialDunInfo", "ui/window"},
        {"UIWindowSeam.detailLevelOptionFlags", "ui/window"},
        {"UIWindowSeam.chatRoomSaveLog", "ui/window"},
        {"UIWindowSeam.clearAutoMessage", "ui/window"},
        {"UIWindowSeam.skillTreePaused", "ui/window"},
        {"UIWindowSeam.storeSearchMarkedAid", "ui/window"},
        {"UIWindowSeam.setComboBoxOwner", "ui/window"},
        {"UIWindowSeam.applyChatMode", "ui/window"},
        {"UIWindowSeam.toggleChatMode", "ui/window"},
        {"UIWindowSeam.chatMessageEdit", "ui/window"},
        {"UIWindowSeam.chatWhisperEdit", "ui/window"},
        {"UIWindowSeam.chatInputWnd", "ui/window"},
        {"UIWindowSeam.saveChatLog", "ui/window"},
        {"UIWindowSeam.whisperNames", "ui/window"},
        {"UIWindowSeam.whisperSelection", "ui/window"},
        {"UIWindowSeam.whisperList", "ui/window"},
    };
    return pending;
}

std::vector<std::string> UnexpectedEmptySeamEntries(const StartupServices& startup) {
    std::vector<std::string> unexpected;
    for (const std::string& entry : EmptySeamEntries(startup)) {
        const auto& pending = PendingSeamEntries();
        const bool known = std::any_of(pending.begin(), pending.end(),
                                       [&](const PendingSeamEntry& p) { return entry == p.entry; });
        if (!known) unexpected.push_back(entry);
    }
    return unexpected;
}
