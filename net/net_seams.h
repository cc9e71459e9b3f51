// The seams through which the network layer's login flow calls up into the session,
// the windows and the game mode: one struct per upper subsystem, filled only by the
// program's wiring (wiring.cpp). An empty entry is a service that is not there; the
// caller goes on with the default named beside the entry (in brackets).
#pragma once

#include <cstdint>
#include <string>

#include "platform/base/seam.h"

struct CHARACTER_INFO;
class UIWindow;

// The session: the account and the chosen character as the login flow stores them.
struct NetSessionSeam {
    // The account server's acceptance: login keys and account id, sex.
    std::function<void(uint32_t loginKey1, uint32_t accountId, uint32_t loginKey2)> setAccount;
    std::function<void(int sex)> setSex;
    std::function<int()> getSex;          // [0]
    std::function<uint32_t()> accountId;  // [0]
    std::function<uint32_t()> loginKey1;  // [0]
    std::function<uint32_t()> loginKey2;  // [0]
    std::function<void(uint32_t gid)> setCharacterId;
    std::function<uint32_t()> characterId;  // [0]
    // The session's job-name table entry (sex-dependent names of the login).
    std::function<void(int job, const std::string& name)> setJobName;
    // The chosen character server's name (CSession::m_serverName).
    std::function<void(const std::string& name)> setServerName;
    std::function<std::string()> serverName;  // [""]
    // MM_SETCHARINFO: the chosen slot (before its short-cuts are read), then the record
    // becomes the player (slot, job, stats, looks, states).
    std::function<void(int slot)> setCharSlot;
    std::function<void(int slot, const CHARACTER_INFO& record)> setPlayer;
    // The map entry: server tick, start cell and direction, map name without extension.
    std::function<void(uint32_t tick)> setServerTime;
    std::function<void(int x, int y, int dir)> setPlayerStartPos;
    // The second form of the zone acceptance: the player's own chat font (one byte).
    std::function<void(int font)> setMyFont;
    std::function<void(const std::string& mapName)> setCurMapName;
    std::function<std::string()> curMapName;  // [""]
    // The display name of a map's world file (the map-state choice lists them).
    std::function<std::string(const std::string& rswName)> mapDisplayName;  // [the name itself]
    // OnInit: the character data reset and the guild record cleared; the sprites
    // every mode draws fetched and locked.
    std::function<void()> resetCharacterData;
    std::function<void()> preloadCommonSprites;
    // The character select: the ammunition index and, except on the unified server's
    // select, the store-search results of the last play reset.
    std::function<void(bool storeSearchToo)> resetLastPlay;
    // After a language switch: the message texts, talk tables, map names and item
    // tables read again from the new folder.
    std::function<void()> reloadTalkTables;
    // Each connect to the character server: the party booking list forgets the last
    // login's advertisements and its recruitment-window flag.
    std::function<void()> resetPartyBooking;
    // The account's acceptance: the whisper auto-reply text starts again from its
    // default, which the auto-reply window may later replace.
    std::function<void(const char* text)> setAutoReplyText;

    TOL_SEAM(NetSessionSeam, setAccount, setSex, getSex, accountId, loginKey1, loginKey2, setCharacterId, characterId,
             setJobName, setServerName, serverName, setCharSlot, setPlayer, setServerTime, setPlayerStartPos, setMyFont,
             setCurMapName, curMapName, mapDisplayName, resetCharacterData, preloadCommonSprites, resetLastPlay,
             reloadTalkTables, resetPartyBooking, setAutoReplyText)
};

// The login windows.
struct NetUIWindowSeam {
    // UIWaitWnd::SetMsg on window 6.
    std::function<void(UIWindow* wait, const char* text)> setWaitText;
    // A line (and its balloon text, may be empty) added to the list chooser (window 2).
    std::function<void(UIWindow* list, const std::string& text, const std::string& balloon)> addListLine;
    // The character select window's slot numbers of the character list ("%d / %d",
    // first and last usable slot) and its character count.
    std::function<void(UIWindow* select, int shown, int first, int last)> setSlotInfo;
    std::function<void(UIWindow* select, int count)> setCharCount;

    TOL_SEAM(NetUIWindowSeam, setWaitText, addListLine, setSlotInfo, setCharCount)
};

// The game mode.
struct NetGameSeam {
    // The ping log's pending send times emptied and the oldest cleared.
    std::function<void()> clearPingTimes;
    // The first-map-after-login flag and the instance-window reopen flag.
    std::function<void()> setFirstMapAfterLogin;
    std::function<void()> clearReopenInstanceWnd;

    TOL_SEAM(NetGameSeam, clearPingTimes, setFirstMapAfterLogin, clearReopenInstanceWnd)
};

NetSessionSeam& GetNetSessionSeam();
NetUIWindowSeam& GetNetUIWindowSeam();
NetGameSeam& GetNetGameSeam();
