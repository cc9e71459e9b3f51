// The seams through which the shell (app, app/file) calls up into the subsystems above
// it: one struct per upper subsystem, filled only by the program's wiring (wiring.cpp).
// Each caller treats an empty entry as a service that is not there and goes on with the
// default named beside the entry (in brackets), so a test fills only what it watches.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/crash_report.h"  // kLaunchHistorySize
#include "app/intro_movie.h"   // TipRecord
#include "app/lua_bridge.h"    // SubChatWndList, SkillTreeEntry
#include "platform/base/seam.h"
#include "platform/os/events.h"

class CActRes;
class CBitmapRes;
class CSprRes;
class CTexture;
class UITransBalloonText;

// What the 3D device is started with.
struct DeviceInitParams {
    uint8_t driverGuid[16] = {};
    uint8_t deviceGuid[16] = {};
    uint32_t width = 0;
    uint32_t height = 0;
    uint32_t bitsPerPixel = 0;
    uint32_t flags = 6;  // 7 full screen, 6 window
};

// The record of UM_SETCANDIDATE (65) that goes with the nine candidate texts.
struct CandidatePage {
    int selection = 0;  // selection - page start
    int page = 0;       // (selection + 8) / 9
    int lastPage = 0;   // (count + 8) / 9
    int count = 0;      // entries on this page
};

// A 32-bit picture lent across a seam: 0xAARRGGBB, top row first; no pixels, none.
struct SeamPicture {
    int width = 0;
    int height = 0;
    const uint32_t* pixels = nullptr;
};

// The mouse as the cursor drawing reads it.
struct SeamMouseState {
    int x = 0;
    int y = 0;
    bool primaryDown = false;  // the primary button (the right one when swapped)
};

// The devices: 3D device and renderer, textures, sound, frame timer, mouse, tables.
struct AppRenderSeam {
    // Start-up, in WinMain's order. false ends start-up with exit code 1.
    std::function<bool()> soundStartup;
    std::function<bool(const DeviceInitParams&)> init3dDevice;
    std::function<void()> createRenderer;
    // Also on every activation of the main window.
    std::function<void()> resetFrameTimer;
    std::function<void(int framesPerSecond)> setFrameTimerRate;
    std::function<void()> mouseInit;
    std::function<void()> initTrigTables;
    // Shutdown, in WinMain's order.
    std::function<void()> soundShutdown;
    std::function<void()> destroyAllTextures;
    std::function<void()> destroyRenderer;
    std::function<void()> releaseDevice;
    std::function<void()> mouseRelease;

    // The main window: C3dDevice::ShowFrame(1) while moved inactive; the mouse's
    // acquisition with the application's activation, and its position while inactive.
    std::function<void()> showFrame;
    std::function<void(bool acquire)> setMouseAcquire;
    std::function<void(int x, int y)> setMousePos;
    // A full-screen display goes to the desktop so that a system box can be seen.
    std::function<void()> flipToGdiSurface;

    // The overlays of every mode's frame. The renderer's screen size; nullopt without a
    // renderer, which draws nothing [no renderer].
    std::function<std::optional<std::pair<int, int>>()> screenSize;
    // CMode::DrawTexture: a quad over (left, top, right, bottom) turned by angle degrees
    // about its centre, texture coordinates s0, t0, s1, t1 of the used part; a null
    // texture is the default one.
    std::function<void(int left, int top, int right, int bottom, float angle, float rhw, uint32_t colour,
                       CTexture* texture, float s0, float t0, float s1, float t1)>
        drawTexture;
    std::function<void(int x, int y, int width, int height, uint32_t argb)> drawFilledRect;
    std::function<void(int x, int y, const char* text, uint32_t rgb)> drawScreenText;
    // The texture manager's texture of a name (CTexMgr::GetTexture). [null]
    std::function<CTexture*(const char* name, int flag)> getTexture;
    std::function<SeamMouseState()> mouseState;
    // The fade-out's frames: the frame so far is kept, drawn over and shown, and put
    // back for the next step.
    std::function<void()> saveBackBuffer;
    std::function<void()> presentScene;  // DrawScene, then Flip(1) when it drew
    std::function<void()> restoreBackBuffer;
    // Saves the screen as a BMP or JPEG with the logo in its bottom-right corner.
    std::function<bool(const std::string& path, bool asBmp, const SeamPicture& logo)> saveScreenShot;

    // The sound manager's music stream and effect volumes.
    std::function<void(bool paused)> pauseStream;
    std::function<void(int volume)> setStreamVolume;
    std::function<int()> getStreamVolume;
    std::function<void(int volume)> setEffectVolume;
    std::function<void(int volume)> set3dVolume;
    std::function<int()> getEffectVolume;

    TOL_SEAM(AppRenderSeam, soundStartup, init3dDevice, createRenderer, resetFrameTimer, setFrameTimerRate, mouseInit,
             initTrigTables, soundShutdown, destroyAllTextures, destroyRenderer, releaseDevice, mouseRelease, showFrame,
             setMouseAcquire, setMousePos, flipToGdiSurface, screenSize, drawTexture, drawFilledRect, drawScreenText,
             getTexture, mouseState, saveBackBuffer, presentScene, restoreBackBuffer, saveScreenShot, pauseStream,
             setStreamVolume, getStreamVolume, setEffectVolume, set3dVolume, getEffectVolume)
};

// The resource types above the resource manager.
struct AppResourceSeam {
    // Start-up: the guild flag's animation, which the flag actors play from the cache.
    std::function<void(const std::string& fileName)> loadGuildFlagModel;
    // The resource manager's object of a name when it is of that type. [null]
    std::function<CActRes*(const char* name)> actRes;
    std::function<CSprRes*(const char* name)> sprRes;
    std::function<CBitmapRes*(const char* name)> bitmapRes;
    // The motions of an action. [0]
    std::function<int(CActRes*, int action)> motionCount;
    // The pixels of a bitmap, none when it has none.
    std::function<SeamPicture(CBitmapRes*)> bitmapPicture;
    // CMode::DrawSprite: every clip of one motion at (x, y); the clips drawn. [0]
    std::function<int(float x, float y, CActRes*, CSprRes*, int action, int motion, float zoom, float angle,
                      uint32_t colour)>
        drawSprite;

    TOL_SEAM(AppResourceSeam, loadGuildFlagModel, actRes, sprRes, bitmapRes, motionCount, bitmapPicture, drawSprite)
};

// The interface: the window manager, its skins and windows.
struct AppUISeam {
    // Start-up and shutdown, in WinMain's order.
    std::function<void()> setUISize;  // to the renderer's screen
    std::function<void()> loadUIRectInfo;
    std::function<void()> scanSkins;
    std::function<void()> freeWallpaper;
    std::function<void()> removeAllWindows;
    std::function<void()> saveUIRectInfo;
    // Every open window's place into its saved record, as closing it does; nothing is
    // closed (the end of a run whose display was lost).
    std::function<void()> storeWindowInfo;

    // The main window's keys and input-method windows.
    std::function<bool(int key, tol::os::LPARAM data, bool firstPress)> onKeyDown;  // true: taken [false]
    std::function<bool()> typingFlag;  // the key-taken flag OnKeyDown leaves [set]
    std::function<void()> resetFocusedChatEdit;
    std::function<bool()> isChatEditFocused;
    // The letter-key short-cut flag is set and its blocking flag is clear. [false]
    std::function<bool()> shortCutModeOn;
    std::function<bool(int key, tol::os::LPARAM data)> useShortCutByKey;
    // SendMsg(UM_KEYDOWN, key, data) to the focused edit; nullopt without one.
    std::function<std::optional<int>(int key, tol::os::LPARAM data)> focusEditKeyDown;
    // MakeWindow(WID_CANDIDATEWND) and UM_SETCANDIDATE with the texts and the record.
    std::function<void(const std::array<std::string, 9>& texts, const CandidatePage& page)> showCandidates;
    // MakeWindow(WID_KEYSTROKEWND) and Invalidate.
    std::function<void()> showKeyStroke;
    std::function<void(int windowId)> deleteWindow;

    // The modes: a sub-state waits while a modal box is open [none open]; the cursor's
    // action and frame go to the window manager; a line in the chat window.
    std::function<bool()> isModalBoxOpen;
    std::function<void(int action)> setCursorAction;
    std::function<void(int frame)> setCursorFrame;
    std::function<void(const std::string& text, uint32_t colour)> addChatMessage;
    // The notice balloon. make: a new UITransBalloonText, Create(8, 8), added to the
    // window manager; null when it can't be made [no balloon]. raise: MoveToTop.
    // setText: SetText(text, wrapBytes), the text colour (GDI) and the box colour.
    // size: its width and height. move: Move(x, y) and its result. remove:
    // RemoveWindow, which deletes it.
    std::function<UITransBalloonText*()> makeBalloon;
    std::function<void(UITransBalloonText*)> raiseBalloon;
    std::function<void(UITransBalloonText*, const std::string& text, int wrapBytes, uint32_t textColour,
                       uint32_t boxColour)>
        setBalloonText;
    std::function<std::pair<int, int>(UITransBalloonText*)> balloonSize;
    std::function<int(UITransBalloonText*, int x, int y)> moveBalloon;
    std::function<void(UITransBalloonText*)> removeBalloon;
    // DrawBitmapToScreen (x, y, bitmap). [nothing drawn]
    std::function<void(int x, int y, CBitmapRes* bitmap)> drawBitmapToScreen;

    // The skin manager, as the resolver of interface bitmap names and the options use it.
    std::function<int()> skinCount;
    std::function<bool()> isSkinSelected;
    std::function<void()> extractZipSkin;
    std::function<std::string()> curSkinPath;
    std::function<void(const std::string& name)> setCurSkinName;
    std::function<std::string()> getCurSkinName;
    // The window manager's m_bCanSetChatMode.
    std::function<void(int on)> setCanSetChatMode;
    std::function<int()> getCanSetChatMode;

    TOL_SEAM(AppUISeam, setUISize, loadUIRectInfo, scanSkins, freeWallpaper, removeAllWindows, saveUIRectInfo,
             storeWindowInfo, onKeyDown, typingFlag, resetFocusedChatEdit, isChatEditFocused, shortCutModeOn,
             useShortCutByKey, focusEditKeyDown, showCandidates, showKeyStroke, deleteWindow, isModalBoxOpen,
             setCursorAction, setCursorFrame, addChatMessage, makeBalloon, raiseBalloon, setBalloonText, balloonSize,
             moveBalloon, removeBalloon, drawBitmapToScreen, skinCount, isSkinSelected, extractZipSkin, curSkinPath,
             setCurSkinName, getCurSkinName, setCanSetChatMode, getCanSetChatMode)
};

// The network: the packet manager, the sockets and the connection, the login flow.
struct AppNetSeam {
    // Start-up: false ends it with exit code 1 (startupWinsock has shown its box).
    std::function<bool()> createReassemblyPacketMgr;
    std::function<bool()> startupWinsock;
    // Shutdown, in WinMain's order.
    std::function<void()> disconnect;
    std::function<void()> cleanupWinsock;
    std::function<void()> destroyReassemblyPacketMgr;
    // The name of the character server the user chose. [empty]
    std::function<std::string()> charServerName;

    TOL_SEAM(AppNetSeam, createReassemblyPacketMgr, startupWinsock, disconnect, cleanupWinsock,
             destroyReassemblyPacketMgr, charServerName)
};

// The session: its start, options and tables, the player's character.
struct AppSessionSeam {
    // Start-up. sessionStart false ends it with exit code 1 (its own box was shown).
    std::function<void()> sessionInit;
    std::function<bool()> sessionStart;
    // Shutdown: CSession::SaveOptions writes "data\OptionInfo.lua". [nothing saved]
    std::function<void()> saveOptions;
    // CSession::GetOptionInt. [the default]
    std::function<int(const char* name, int defaultValue)> getOptionInt;
    // The background-music volume (Bgm_Volume). [kDefaultBgmVolume]
    std::function<int()> bgmVolume;
    // The player's character id. [0]
    std::function<uint32_t()> characterId;
    // CSession::GetJobName(CSession::GetDisplayJob()); the text stays the session's. [""]
    std::function<const char*()> displayJobName;
    // UnderscoreToBlank. [the text as given]
    std::function<std::string(const std::string&)> underscoreToBlank;
    // The table reader in its mode 0 ('#'-ended texts of a localized file); false
    // when the file can't be read. [nothing read]
    std::function<bool(std::vector<std::string>& texts, const std::string& fileName)> readTable;
    // CTipOfTheDay::Load, which picks the file by service type. [no tips]
    std::function<std::vector<TipRecord>()> loadTipsOfTheDay;
    // The chat sub-window lists: the one for "On" entries and the other. [null]
    std::function<SubChatWndList*()> subChatWndOn;
    std::function<SubChatWndList*()> subChatWndOther;
    // The texture name of a status icon in group 0 .. 3, or null.
    std::function<const char*(int statusId, int group)> getStateIconTexture;
    // Appends to the skill-tree list of a kind (0 .. 2).
    std::function<void(int kind, const SkillTreeEntry& entry)> addSkillTreeEntry;
    // Appends a prerequisite to a known skill; false when no such skill is known.
    std::function<bool(int skillId, int neededSkillId, int neededLevel)> addNeedSkill;

    TOL_SEAM(AppSessionSeam, sessionInit, sessionStart, saveOptions, getOptionInt, bgmVolume, characterId,
             displayJobName, underscoreToBlank, readTable, loadTipsOfTheDay, subChatWndOn, subChatWndOther,
             getStateIconTexture, addSkillTreeEntry, addNeedSkill)
};

// The world: the weather list.
struct AppWorldSeam {
    // CWeather::AddMapWeather of a lower-cased (map, weather) pair of "etcinfo.txt".
    std::function<void(const std::string& map, const std::string& weather)> addMapWeather;

    TOL_SEAM(AppWorldSeam, addMapWeather)
};

// The actors: what the crash report tells of them.
struct AppActorSeam {
    // CAbleToMakeEffect's history: the ids of the last 32 launched effects, newest
    // first. [none launched]
    std::function<std::array<int, kLaunchHistorySize>()> launchHistory;

    TOL_SEAM(AppActorSeam, launchHistory)
};

// The game mode: its command on/off list.
struct AppGameSeam {
    std::function<void(const std::string& name, int value)> setCmdOnOff;
    std::function<std::optional<int>(const std::string& name)> findCmdOnOff;

    TOL_SEAM(AppGameSeam, setCmdOnOff, findCmdOnOff)
};

AppRenderSeam& GetAppRenderSeam();
AppResourceSeam& GetAppResourceSeam();
AppUISeam& GetAppUISeam();
AppNetSeam& GetAppNetSeam();
AppSessionSeam& GetAppSessionSeam();
AppWorldSeam& GetAppWorldSeam();
AppActorSeam& GetAppActorSeam();
AppGameSeam& GetAppGameSeam();
