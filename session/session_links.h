// What the layers below the session take from it, as plain functions for the
// composition root to put into their service tables and start-up steps.
#pragma once

#include "app/lua_bridge.h"

#include <cstdint>
#include <string>

struct CHARACTER_INFO;

// Start-up steps.
void SessionInit();   // CSession::Init
bool SessionStart();  // CSession::Start; false ends start-up
// Shutdown: the options to "data\OptionInfo.lua".
void SessionSaveOptions();

// The Lua bridge: the chat layout maps and the skill-tree script's C functions.
SubChatWndList* SessionChatTabInfos();     // "On" entries
SubChatWndList* SessionSubChatWndInfos();  // the others
void SessionAddSkillTreeEntry(int kind, const SkillTreeEntry& entry);
bool SessionAddNeedSkill(int skillId, int neededSkillId, int neededLevel);

// The renderer: CSession::m_isEffectOn and CSession::IsBattleMap.
bool SessionIsEffectOn();
int SessionIsBattleMap();

// The crash report: the name of the job the player is drawn with.
const char* SessionDisplayJobName();
// The job name table's entry of a job id; empty outside the table.
std::string SessionJobName(int job);

// The mode overlays: the music volume, the character id and the screenshot name's
// underscore turn.
int SessionBgmVolume();
uint32_t SessionCharacterId();
std::string SessionUnderscoreToBlank(const std::string& text);

// The controls: emblem file names and the guild-war map flag.
std::string SessionMakeEmblemFileName(int guildId, int version);
bool SessionIsGuildWarMap();

// The main window: an option value of the option scripts.
int SessionGetOptionInt(const char* name, int defaultValue);

// The login flow: the chosen character's record becomes the player (its slot, job,
// status values, looks and state words), and a sex-dependent job name is written.
void SessionSetPlayer(int slot, const CHARACTER_INFO& record);
void SessionSetJobName(int job, const std::string& name);
