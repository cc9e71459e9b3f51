// "ProhibitionLog.gd": the chat bans this client gave, kept in the client folder.
// A count, then per record a name and a server (each with its length, terminating
// zero included, at most 32 bytes) and five int32: actor id, account id, minutes,
// date, time.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "session/session.h"

inline constexpr const char* kChatBanLogName = "ProhibitionLog.gd";
inline constexpr const char* kChatBanTextName = "ProhibitionLog.txt";

struct ChatBanLogImage {
    std::vector<ChatBanRecord> records;
    // The bytes of the whole records after the count; a damaged record and what
    // follows it are not among them.
    size_t validEnd = 4;
    bool damaged = false;
};

// Reads up to the file's count of records and stops at the first one that is cut
// short, has a negative count, or holds a text that is empty, over 32 bytes or not
// ended by its zero. Nothing is reserved from the count. False when the file is
// shorter than its count field.
bool ReadChatBanLog(const uint8_t* data, size_t size, ChatBanLogImage& out);
// One record in the file's form.
void AppendChatBanRecord(std::vector<uint8_t>& out, const ChatBanRecord& record);
// The host path of a file of the client folder (the game folder); empty when refused.
std::string ChatBanLogPath(const char* name);
// Writes bytes beside the target and renames them over it, so a failed write leaves
// the old file whole.
bool ReplaceFileBytes(const std::string& hostPath, const std::vector<uint8_t>& bytes);
