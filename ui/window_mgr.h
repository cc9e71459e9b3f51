// The window manager (g_windowMgr): owns every top-level window in a z-order list,
// deletes closed windows through a delete queue, draws them from the bottom up each
// frame and calls their per-frame hook; makes, finds and closes windows by window id
// (window_factory.cpp); keeps the layout records and the interface options and saves
// them with the registry (layout_store.cpp); routes the mouse to the capture or the
// window under the pointer, moves the keyboard focus and handles the standard keys
// (input_routing.cpp); runs modal message boxes inside the current mode's frames and
// delivers the manager messages and whispers (modal.cpp).
//
// The modes call once per frame: ProcessInput, OnProcess, then the background steps,
// then Render.
//
// Takes: the renderer's screen size and filled rectangles, the mouse, the current
// mode, the snap manager, the edit controls, the registry, the Lua bridge
// ("GetWindowInfo") and, through the seams of ui_seams.h, the connection (disconnect,
// add-friend request), the session, the actors, the game mode and the window classes
// (made by window id, their operations, the boxes, the chat window's parts).
#pragma once

#include <array>
#include <cstdint>
#include <list>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/base/flat_map.h"
#include "ui/window.h"
#include "ui/window_info.h"

class CBitmapRes;
class CSurface;

inline constexpr int kWindowIdCount = 192;  // window ids 0 .. 191

// The snap rectangles are kept only while this is set.
extern uint8_t g_snapWindows;

// The caption of the game's message boxes ("메시지" in the game's code page).
inline constexpr const char kMessageCaption[] = "\xB8\xDE\xBD\xC3\xC1\xF6";
// Whether a box's caption is the client's own word held in Korean (a Hangul syllable
// of code page 949 in it): it reads right in the Korean page whatever the service's.
bool IsKoreanCaption(const std::string& caption);

struct LastRect {
    int32_t x = 0, y = 0, width = 0, height = 0;
};

// One active status effect of the player: filled by the status-change handler.
struct StatusEffectRecord {
    int32_t stateId = 0;
    int32_t endTime = 0;  // 999999: permanent
    int32_t value = 0;
};

struct PendingChatLine {
    std::string text;
    int colour = 0;
};

class UIWindowMgr {
public:
    UIWindowMgr();
    virtual ~UIWindowMgr();
    UIWindowMgr(const UIWindowMgr&) = delete;
    UIWindowMgr& operator=(const UIWindowMgr&) = delete;

    // ---- Lists, frame, drawing ----
    void SetUISize(int width, int height);
    void AddWindow(UIWindow* window);
    void AddWindowBottom(UIWindow* window);
    void MoveToTop(UIWindow* window);
    void RemoveWindow(UIWindow* window);
    void DeleteQueuedWindow(UIWindow* window);
    void RemoveAllWindows();
    // Every window's place into its saved record, as RemoveAllWindows does, keeping them.
    void StoreAllWindowInfo();
    void RemoveAllWindowsExceptChat();
    void ClearWindowPointers();
    // Flushes the delete queue (unless a modal box is open or the call is nested in a
    // handler or a modal box's frames) and routes the frame's mouse: 0 nothing under
    // the pointer, 1 a window took it, 2 it passes through.
    int ProcessInput();
    void OnProcess();
    void Render();
    void InvalidateAll();
    void InvalidatePlayerDataWnds();
    UIWindow* GetWindowAt(int x, int y);
    bool DragAndDrop(int x, int y, const DragInfo& info);
    void AddRedrawLater(UIWindow* window);
    void RemoveRedrawLater(UIWindow* window);
    void RedrawPendingWindows();
    void UpdateSnapRect(UIWindow* window);
    void RemoveSnapRect(UIWindow* window);
    // Drops the window's rectangle whatever the flag: a freed window must leave no key behind.
    void ForgetSnapRect(UIWindow* window);
    void GetSnapOffset(UIWindow* window, int& dx, int& dy, bool groupMove);

    // ---- Broadcasts ----
    void RefreshItemWnds();
    int UpdateGuildWnds();
    void HideChatWnd();
    bool IsFriend(const char* name);
    void ReqAddFriend(const char* name);
    // A show of the player's effects: 159 and 166, then 0 .. 159 but a few, each
    // followed by a pause that lengthens as it goes (about a minute in all).
    void TestLaunchEffects(int unused);

    // ---- Capture: plain stores ----
    void SetCapture(UIWindow* window) { m_captureWnd = window; }
    UIWindow* GetCapture() const { return m_captureWnd; }
    void ReleaseCapture() { m_captureWnd = nullptr; }
    bool IsModalBoxOpen() const { return m_modalBox != nullptr; }
    // A window handler or a modal box's frames are running: windows removed now are
    // only freed at the start of the next outermost frame.
    bool IsNested() const { return m_nestingDepth > 0; }
    void BeginNested() { ++m_nestingDepth; }
    void EndNested() { --m_nestingDepth; }

    // ---- Mouse routing, focus and standard keys (input_routing.cpp) ----
    // Steps of ProcessInput after the flush: the capture or the window under the
    // pointer gets the frame's mouse events; answers 0, 1 or 2 as ProcessInput does.
    int RouteMouse();
    void SetFocusEdit(UIWindow* control);
    UIWindow* GetFocusEdit() const { return m_focusEdit; }
    void EndFocusEdit();
    void FocusChatEdit();
    void FocusFirstEdit();
    void FocusNextEdit();
    void FocusPrevEdit();
    void FocusFirstInParent();
    void FocusLastInParent();
    bool IsFirstFocusable(UIWindow* control);
    bool IsLastFocusable(UIWindow* control);
    bool IsChatEditFocused();
    bool IsFocusInShownFrame();
    void ResetFocusedChatEdit();
    // The standard keys. Virtual so that a test's manager can see which keys reach it.
    virtual bool ProcessKeyDown(int vk, bool firstPress);
    bool SendEnter();
    bool EscapeFocusEdit();
    bool EscapeSpecialWindow(int id);
    void OnPageUp();
    void OnPageDown();
    void OnArrowLeft();
    void OnArrowRight();
    void OnArrowUp();
    void OnArrowDown();
    // UM_ESCAPE to the focus control, else to the modal box, else to every frame window.
    void SendEscape();
    // UM_BROADCAST with the value (or UM_BROADCAST33) to every frame window.
    void BroadcastMsg(int value);
    void BroadcastMsg33();
    // Every listed window and all its descendants back to state 0, each invalidated.
    void ResetAllStates();

    // ---- Modal boxes, manager messages and whispers (modal.cpp) ----
    // type 0 an OK box, 2 yes/no, 4 Cancel only, others no button; timeOut in ms
    // (0 none). Answers the control id of the answer.
    int ErrorMsg(const char* text, int type = 0, int flag = 0, bool appendToOpenBox = false, int timeOut = 0,
                 const char* caption = "");
    int RunModal(UIWindow* box);
    int ErrorMsgAutoReturn(const char* text, int timeOut);
    int AskEmailAddress();
    // Manager messages (type, text, colour, a, b). text and colour carry a number or
    // a pointer for some types.
    int SendMsg(int type, const char* text, intptr_t colour, intptr_t a = 0, intptr_t b = 0);
    bool AddWhisperChat(const char* sender, const char* text, int colour);
    void AddWhisperWnd(const std::string& name, UIWindow* window);
    void RemoveWhisperWnd(const std::string& name);
    void NotifyWhisperWnd(const std::string& name);
    void AddWhisperName(const std::string& name);
    void SetWhisperTarget(const std::string& name);

    // ---- Windows by id (window_factory.cpp) ----
    UIWindow* MakeWindow(int id);
    UIWindow* GetWindow(int id);
    bool DeleteWindow(int id);
    UIWindow* MakeLuaWindow(int id);
    void DeleteLuaWindow(int id);
    bool IsOrderExempt(int id);
    void TouchWindowOrder(int id);
    void RemoveWindowOrder(int id);
    int GetRecentWindowId() const;
    bool SetWindowShow(int id, bool show);
    UIWindow* MakeSubChatWnd(int index, int x, int y, int width, int height);
    void DeleteSubChatWnd(int index);
    void StoreLastRect(int id);
    const LastRect* GetLastRect(int id) const;

    // ---- Layout records and their persistence (layout_store.cpp) ----
    // Every record to its default; only the first call of a run does anything.
    void SetDefaultRectInfo();
    void LoadUIRectInfo();
    void SaveUIRectInfo();
    void LoadShortcutItem();
    void SaveShortcutItem();
    void LoadSkillUseLevelInfo();
    void SaveSkillUseLevelInfo();

    // ---- Behind the windows: wallpaper and login background (login_background.cpp) ----
    // A bitmap rewrites the wallpaper surface (made at the first bitmap's size); null
    // deletes it.
    void SetWallpaper(CBitmapRes* bitmap);
    // Clears the once-per-frame flag of InvalidatePlayerDataWnds, then draws the
    // wallpaper centred over the UI area, if there is one.
    void DrawWallpaper();
    void FreeWallpaper();
    // Drags the login background's pieces with the mouse and draws the background.
    void DrawLoginBackground();
    // The code text at the bottom right once the tape lies within 80 pixels of the
    // bottom edge; after the scene was drawn.
    void DrawLoginCodeText();

    // ---- Keyboard dispatch and hot keys (key_dispatch.cpp) ----
    // Every key of the game window. True when a hot key or Enter consumed it; leaves
    // the key-taken flag that tells the window procedure whether typing goes on.
    bool OnKeyDown(int vk, int keyData, bool firstPress);
    // 0 Escape, 1 a key while a modal box and the hot-key editor are open, 2 a
    // modifier alone, 3 a combination that is never a hot key, 4 a hot-key candidate.
    int ClassifyKey(int vk, int keyData);
    static bool IsSystemKey(int vk);
    // The action of the stored key and modifier, or -1.
    int GetHotKeyBehavior();
    bool ProcessHotKey(int keyClass);
    void UseChatMacro(int index);
    void UseChatMacroIfMode(int index);
    void SendEmotionKey(int action);
    // The letter-key short-cut mode: always false, so the key is handled normally too.
    bool UseShortCutByKey(int keyData);
    bool UseShortCutByChar(int ch);
    void ToggleHideWindows();

    // ---- Members ----
    std::map<int, UIWindow*> m_idMap;
    int m_lastKey = 0;
    int m_lastModifier = 0;
    std::list<int> m_recentIds;  // most recent first
    int m_pressedFrameId = -1;
    uint8_t m_chatMode = 0;
    uint8_t m_keyTaken = 0;
    uint8_t m_bCanSetChatMode = 1;
    std::map<int, UIWindow*> m_subChatMap;

    // Interface options.
    int m_chatWndX = 0;
    int m_chatWndY = 0;
    int m_chatWndHeight = 98;
    int m_chatWndShow = 1;
    int m_skillDescribeShow = 0;
    int m_chatWndStatus = 1;
    float m_minimapZoom = 4.0f;
    uint32_t m_minimapColor = 0xAAFFFFFF;
    int m_isDrawCompass = 1;
    int m_isDragAll = 0;
    int m_candidateLayout = 0;

    char m_loginText[260] = {};  // the login windows use its first byte as a flag

    std::list<UIWindow*> m_windows;  // z-order, bottom first
    // Counts the windows taken off m_windows (a raise takes one off and puts it back).
    uint64_t m_windowsTakenOff = 0;
    std::list<UIWindow*> m_deleteQueue;
    // Windows taken off the lists while a handler or a nested frame was running:
    // freed at the start of the next outermost frame, never under a running handler.
    std::list<UIWindow*> m_deferredDeletes;
    // Input routing and modal boxes in progress (each modal box runs nested frames).
    int m_nestingDepth = 0;
    std::list<UIWindow*> m_redrawLater;
    // Walked whole for every frame window placed or moved.
    tol::FlatMap<UIWindow*, LastRect> m_snapRects;

    UIWindow* m_captureWnd = nullptr;
    UIWindow* m_focusEdit = nullptr;
    UIWindow* m_modalBox = nullptr;
    UIWindow* m_lastHitWnd = nullptr;

    // The window of each id that keeps one (the storage sub-pages included).
    std::array<UIWindow*, kWindowIdCount> m_windowRefs{};
    UIWindow* m_hotKeyWnd = nullptr;
    uint8_t m_chatWndStickOn = 1;
    uint8_t m_onStSubChat = 0;
    uint8_t m_onBtSubChat = 0;

    int m_lastMouseX = -1;
    int m_lastMouseY = -1;
    int m_modalResult = 0;

    // Behind the windows.
    CSurface* m_wallpaper = nullptr;
    int m_uiWidth = 0;
    int m_uiHeight = 0;
    int16_t m_titleX = 0, m_titleY = -25;
    int16_t m_spareX = 0, m_spareY = 0;
    int16_t m_tapeOffset = 0, m_tapeTop = 0;
    int16_t m_markX = 0, m_markY = 0;
    uint8_t m_draggedPiece = 0;
    int m_ratingWidth = 203, m_ratingHeight = 115;
    int m_ratingX = 0, m_ratingY = 0;

    std::vector<StatusEffectRecord> m_statusEffectList;
    std::list<PendingChatLine> m_pendingChat;
    // The text of the chat line being sent: the chat windows, the macro keys and the
    // friends' greeting set it before a chat message to the game mode, whose senders
    // read and empty it.
    std::string m_chatText;
    const std::string& GetChatText() const { return m_chatText; }
    int m_reserved1 = 0;
    int m_reserved2 = 0;
    int m_playerDataInvalidated = 0;  // once per frame
    std::map<std::string, UIWindow*> m_whisperMap;

    int m_uiHideState = 0;
    std::map<int, uint8_t> m_uiHideKept;
    uint8_t m_uiHideSkipFirst = 0;
    // Set when service type 19 picks the "uae\" text folder at login; the tips read it.
    uint8_t m_languageFlag = 0;

    WindowInfoRecords m_rectInfo;
    int m_memorialDunX = 0;
    int m_memorialDunY = 0;
    std::map<int, std::unique_ptr<LastRect>> m_lastRects;

private:
    // Forgets every reference the manager keeps to a window that is going away.
    void ForgetWindow(UIWindow* window);
    void FlushDeleteQueue();
    // Deletes a window that is already off every list, or keeps it for the next
    // outermost frame while handlers may still run on it.
    void FreeWindow(UIWindow* window);
    void FreeDeferredWindows();
    UIWindow* MakeWindowById(int id);
    UIWindow* MakeFactoryWindow(int id);
    bool CloseWindowById(int id);
    bool CloseMember(int id);
    void ShowWindowOption(UIWindow* window, bool show);

    bool m_rectInfoDefaultsPending = true;
};

extern UIWindowMgr g_windowMgr;

// While it lives, windows the manager removes are kept until the next outermost frame:
// a handler or a modal box's frames run below it.
class UINestedScope {
public:
    explicit UINestedScope(UIWindowMgr& mgr) : m_mgr(mgr) { m_mgr.BeginNested(); }
    ~UINestedScope() { m_mgr.EndNested(); }
    UINestedScope(const UINestedScope&) = delete;
    UINestedScope& operator=(const UINestedScope&) = delete;

private:
    UIWindowMgr& m_mgr;
};

// The letter-key short-cut mode: set by the login mode; while it is set and the
// blocking flag is clear, the window procedure hands keys to UseShortCutByKey.
extern uint8_t g_shortCutByKeyOn;
extern uint8_t g_shortCutByKeyBlocked;

// The screen position of a window: the sums of x and of y over it and its ancestors.
void GetWindowScreenPos(const UIWindow* window, int& x, int& y);

// Texts of numbers. digits 0: plain; else "%.10d" cut to its last digits characters.
std::string IntToPaddedString(int value, unsigned digits);
// With separators: "," between groups of three digits, "-" for negatives, "+" for
// positives when plusSign is set.
std::string FormatNumberText(int value, bool separators, bool plusSign);
std::string FormatNumberText64(int64_t value, bool plusSign);
// Message box buttons write their control id here.
extern int& g_modalResult;
