// The user's options and hot keys. Option values live in the Lua table OptionInfoList
// that the option scripts keep; at start they are read through "l_GetOptionValue"
// with a default, at exit "data\OptionInfo.lua" is written: the option file as it was
// read, then one assignment per option, which wins because the file runs top to
// bottom. Hot-key bindings are held by the hot-key script and read through it.
//
// The record below holds the session's option fields and its option and hot-key
// operations; the session (session/session.h) is this record. The Lua calls go to the
// session's bridge g_luaBridge; without one every option is its default and every
// hot-key list is empty. The skin, the window manager's chat-mode switch, the sound
// volumes and the game mode's command list are reached through the app seams; without
// them a value stays in the record only.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

class CFile;

// The camera's view angles and distances (degrees, world units) and the distance
// limits its zoom shares with the option clamps.
extern float g_outdoorViewLatitude;     // -45.0, kept in -65.0 .. -25.0
extern float g_outdoorViewDistance;     // 300.0, kept in g_minViewDistance .. g_maxOutdoorViewDistance
extern float g_indoorViewLatitude;      // -45.0, kept in -55.0 .. -35.0
extern float g_indoorViewDistance;      // 300.0, kept in g_minViewDistance .. g_maxIndoorViewDistance
extern float g_minViewDistance;         // 230.0
extern float g_maxOutdoorViewDistance;  // 400.0
extern float g_maxIndoorViewDistance;   // 300.0

inline constexpr float kMinOutdoorViewLatitude = -65.0f;
inline constexpr float kMaxOutdoorViewLatitude = -25.0f;
inline constexpr float kMinIndoorViewLatitude = -55.0f;
inline constexpr float kMaxIndoorViewLatitude = -35.0f;
inline constexpr float kDefaultViewLatitude = -45.0f;
inline constexpr float kDefaultViewDistance = 300.0f;

// "OptionInfo.lua" is read through the file layer (the loose file under "data\" or
// an archive entry); the result goes to the loose file.
inline constexpr const char* kOptionFileName = "OptionInfo.lua";
inline constexpr const char* kOptionFilePath = "data\\OptionInfo.lua";
inline constexpr const char* kOptionFileTemp = "data\\OptionInfo.lua.tmp";
inline constexpr const char* kDefaultSkinName = "<Basic Skin>";
// The command of the on/off list that the options window shows as "attack".
inline constexpr const char* kAttackSnapCommand = "/snap";

// One binding of a hot-key list.
struct HotKeyInfo {
    int keyCode = 0;    // virtual-key code; 0 none
    int modifiers = 0;  // 0 none, 16 Shift, 17 Ctrl, 18 Alt
    std::string keyText;
    std::string description;
};

// Lists are numbered from 0 here and from 1 in the script. List 1 hides two of the
// script's entries.
inline constexpr int kHotKeyListCount = 3;
inline constexpr int kHiddenHotKeyList = 1;
inline constexpr int kHiddenHotKeyFirst = 30;
inline constexpr int kHiddenHotKeySecond = 36;

class SessionOptions {
public:
    // "l_GetOptionValue" of the name; the default when the call fails or answers -1.
    int GetOptionInt(const char* name, int defaultValue);
    std::string GetOptionString(const char* name, const std::string& defaultValue);
    float GetOptionFloat(const char* name, float defaultValue);

    // One assignment line to an open file; false when the write failed.
    static bool WriteOptionInt(CFile& file, const char* name, int value);
    static bool WriteOptionFloat(CFile& file, const char* name, float value);
    static bool WriteOptionString(CFile& file, const char* name, std::string_view text);

    void LoadOptions();
    void SaveOptions();

    // The hot keys live in the script, so these need no record.
    // Empties the record, then fills it from the script; empty when the call fails.
    static void GetHotKey(HotKeyInfo& out, int list, int index);
    // The script's entries less the hidden ones; 0 when the call fails.
    static int GetHotKeyCount(int list);
    // The script's index of a displayed position, or -1.
    static int GetHotKeyIndex(int list, int position);
    // The bindings the client always restores after the hot-key scripts are loaded.
    static void ResetHotKeys();
    // Hidden entries of a script list of that size.
    static int CountHiddenHotKeys(int list, int size);

    // Option fields.
    int Bgm_Volume = 100;                       // also the target of the music fade-in
    int m_isShowWhisperWnd = 1;                 // "AutoOpen1to1Window"
    int m_isShowWhisperWnd_Friend = 1;          // "AutoOpen1to1Window_Friend"
    int m_isPlayWhisperOpenSound = 1;           // "PlaySound_Open1to1Window"
    int m_isSimpleSkillWnd = 0;                 // "Simplicity_SkillList"
    int m_bShowSkillDescript = 0;               // "Show_SkillDescript"
    int m_bCanSetChatMode = 1;                  // "ChangeChatMode": the session's copy, 0 or 1
    uint8_t m_bLockMouse = 0;                   // "LockMouse", 0 or 1
    int m_channelCopId = 0;                     // "ChannelCopID"
    std::string m_skinName = kDefaultSkinName;  // "SkinName" when no skin manager is there
    // The "attack" snap switch of the command on/off list, read by the game mode's picking.
    int m_monsterSnapOn_NoSkill = 0;
    // Set by LoadOptions: options never read this run are not written over the file.
    bool m_optionsLoaded = false;
};

// A Lua string literal (with its quotes) that reads back as exactly these bytes:
// quotes, backslashes, line breaks and control bytes are escaped.
std::string QuoteLuaString(std::string_view bytes);
// The lines of the option file, as WriteOption* write them.
std::string OptionLineInt(const char* name, int value);
std::string OptionLineFloat(const char* name, float value);
std::string OptionLineString(const char* name, std::string_view text);
