// The administrators' automatic chat saving.
#pragma once

#include <cstdint>
#include <string>

// Set by "/autosavechat" while chat lines are saved.
extern int32_t g_autoSaveChat;
// The host path the chat log is written to (empty before the first OpenChatLog).
extern std::string g_chatLogPath;
