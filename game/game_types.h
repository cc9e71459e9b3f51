// The small records the game mode keeps per stay, the program-wide values of its
// frame and the packing helpers its requests share with the zone handlers.
#pragma once

#include <cstdint>
#include <deque>
#include <string>

class CGameObject;
class UIWindow;

// The logic ticks due in the current frame (0 in a frame in which none was due);
// effects advance only in frames with a due tick.
extern int32_t g_dueTickCount;
// The actor being followed, with the time of its last step and of the first frame it
// was missing (0: not missing).
extern uint32_t g_followAid;
extern uint32_t g_followLastStepTime;
extern uint32_t g_followMissTime;
// Set while the aimed skill is of the shift-target list.
extern int32_t g_shiftTargetAimed;
// The camera values the options load and save (the current ones of the map).
extern float g_viewLatitude;
extern float g_viewDistance;
// The sprite purge is due at this time (program-wide: first due at once).
extern uint32_t g_nextSpritePurgeTime;
// The store-search result mark of the mini-map; negative when unset.
extern int32_t g_searchStoreMarkX;
extern int32_t g_searchStoreMarkY;
// The status ids in the order the status-icon strip draws them, -1 for an empty place;
// the strip builder of the effect layer fills it.
inline constexpr int kStatusIconOrderSize = 100;
extern int32_t g_statusIconOrder[kStatusIconOrderSize];
// Rank display and time attack (set by their packet handlers).
extern int32_t g_rankDisplayOn;
extern uint32_t g_rankStartTime;
extern int32_t g_rankLeft;
extern int32_t g_rankRight;
// The companions' command state: present flag and id, a remembered first-press target,
// its flag, a remembered ground cell and the flag that swallows the next ground press.
struct CompanionCommandState {
    int32_t present = 0;
    uint32_t id = 0;
    uint32_t firstTarget = 0;
    int32_t firstPressed = 0;
    int32_t groundX = 0, groundY = 0;
    int32_t swallowGround = 0;
};
extern CompanionCommandState g_homunCommand;
extern CompanionCommandState g_mercCommand;
// Set on the first map entry after the login mode ran; map set-up clears it.
extern int32_t g_firstMapAfterLogin;
// Set while the instance window is to be reopened at map start.
extern int32_t g_reopenInstanceWnd;
// Whether any map was entered in this run (the map-position table resets once).
extern int32_t g_mapEnteredOnce;
extern int32_t g_tipsShownOnce;
// The ping log's pending send times of the time request and its oldest one; written
// only while the ping log is on.
extern std::deque<uint32_t> g_pingSendTimes;
extern uint32_t g_pingFirstTime;
// Set when a skill was started from the short-cut bar; a primary press clears it.
extern int32_t g_shortcutSkillStarted;
// The cell-attribute display option: the ground click shows the cell's type.
extern int32_t g_showCellAttribute;

// The steps of one frame, in the order OnUpdate runs them; a test probe sees each.
enum class FrameStep {
    PumpMessages,
    Network,
    InputFirst,
    Follow,
    LoopSounds,
    Bgm,
    Periodic,
    InputSecond,
    WorldTick,
    WaterTick,
    CameraTick,
    DeviceRestore,
    Weather,
    Draw,
    ScreenShot,
};
// Null in the program.
extern void (*g_frameProbe)(FrameStep step);

struct NameInfo {
    std::string name;
    std::string partyName;
    std::string guildName;
    std::string positionTitle;
};

struct CellPos {
    int32_t x = 0, y = 0;
};

struct MapMarkPos {
    int32_t x = 0, y = 0;
    uint32_t colour = 0;
};

struct MapMark {
    int32_t x = 0, y = 0;
    int32_t kind = 0;  // 0 expires, 1 stays
    uint32_t colour = 0;
    uint32_t setTime = 0;
};

struct QuestIconInfo {
    uint16_t x = 0, y = 0;
    int32_t iconWord = 0;
    int32_t iconKind = 0;
    int32_t iconNumber = 0;
};

struct LoopSound {
    std::string waveName;
    uint32_t aid = 0;  // 0: not bound to an actor
    uint32_t interval = 0;
    uint32_t nextTime = 0;
};

// The game mode's drag record (the window layer's drag and drop takes a smaller one).
struct GameDragInfo {
    int32_t source = 0;  // 0 nothing, 1 inventory index, 2 worn item by slot, others windows' entries
    int32_t index = 0;
    int32_t count = 0;
    std::string spriteName;  // "아이템\" + resource name, no extension
    std::string displayName;
    std::string resName;
    int32_t owner = -1;
    uint8_t identified = 0;
    int32_t refine = 0;
    int32_t word1 = 0, word2 = 0;
    int32_t firstWord = 0;
    int32_t cards[4] = {};
    int32_t nameOnly = 0;
    uint8_t shortcutTakesDrop = 0;  // the short-cut bar or quick slot takes the drop
};

// One mark the mini-map draws.
struct MiniMapMark {
    float visible[4] = {};  // the visible texture rectangle l, t, r, b
    int32_t cellX = 0, cellY = 0;
    int32_t halfSize = 0;
    std::string texture;  // empty: the default texture
    int32_t kind = 0;
    uint32_t colour = 0;
    bool clamp = false;
};

// Direction 0..7 of a facing angle in degrees.
int AngleToDirection(float angle);
void Vec2Normalize(float v[2]);

// The modifier keys as the game mode reads them, and the mouse buttons with the
// system's swap applied (0 up, 1 pressed, 2 held, 3 released, 4 double click).
bool IsShiftHeld();
bool IsCtrlHeld();
bool IsAltHeld();
int GetPrimaryButtonState();
int GetSecondaryButtonState();
bool HasStateIcon(int id);
// An actor left: the companions' remembered targets naming it are forgotten, and a
// companion of the player's that left is no longer present.
void ForgetCompanionTarget(uint32_t aid);
