/*
 * Chat bans are kept twice: as records in the session's memory and as a binary log on disk.
 * Loading fills the list from the log, adding a ban extends both, deleting changes only the list,
 * and saving rewrites the log from the list together with a readable text export. One reader and
 * one writer define the record layout for all of these. Every write goes through ReplaceFileBytes,
 * which swaps in a complete new file.
 */
#include "session/chat_ban_log.h"

#include <cstdio>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <fstream>
#include <iterator>
#include <unistd.h>

#include "app/globals.h"
#include "app/util.h"
#include "platform/base/byte_io.h"
#include "platform/os/game_path.h"
#include "platform/os/process.h"
#include "session/session_seams.h"
#include "session/text_utils.h"
#include "ui/window_mgr.h"

namespace {

using tol::ByteReader;
using tol::ByteWriter;

constexpr size_t kTextField = 32;

// "메시지", "채팅 로그 삭제 실패 : 채팅 금지를 준 기록이 없습니다.", "채팅 로그 삭제 안함 : 마이너스
// 된 시간이 기존의 채팅 금지 시간보다 짧습니다." and "채팅 로그 삭제 성공" in code page 949.
constexpr const char kDeleteNoRecord[] =
    "\303\244\306\303 \267\316\261\327 \273\350\301\246 \275\307\306\320 : \303\244\306\303 \261\335\301\366\270\246 "
    "\301\330 \261\342\267\317\300\314 \276\370\275\300\264\317\264\331.";
constexpr const char kDeleteShorter[] =
    "\303\244\306\303 \267\316\261\327 \273\350\301\246 \276\310\307\324 : \270\266\300\314\263\312\275\272 \265\310 "
    "\275\303\260\243\300\314 \261\342\301\270\300\307 \303\244\306\303 \261\335\301\366 \275\303\260\243\272\270\264\331 "
    "\302\252\275\300\264\317\264\331.";
constexpr const char kDeleteDone[] = "\303\244\306\303 \267\316\261\327 \273\350\301\246 \274\272\260\370";
// "%d분채금\t%d년 %d월 %d일\t%d시 %d분 %d초"
constexpr const char kTextExportFormat[] =
    "%d\272\320\303\244\261\335\t%d\263\342 %d\277\371 %d\300\317\t%d\275\303 %d\272\320 %d\303\312";

// The stored length counts the terminating zero, so "abc" is a length of 4 and four bytes. The
// length is checked against the field before anything is copied.
bool ReadText(ByteReader& in, char (&field)[kTextField]) {
    int32_t length = 0;
    if (!in.i32(length) || length < 1 || length > static_cast<int32_t>(kTextField)) return false;
    const uint8_t* bytes = nullptr;
    if (!in.view(static_cast<size_t>(length), bytes) || bytes[length - 1] != 0) return false;
    std::memcpy(field, bytes, static_cast<size_t>(length));
    return true;
}

// The counterpart of ReadText: the length written is one more than the text, for the zero that
// cString adds.
void WriteText(ByteWriter& out, const char (&field)[kTextField]) {
    const std::string_view text = TextInBuffer(field, kTextField);
    out.i32(static_cast<int32_t>(text.size() + 1)).cString(text);
}

// exists tells a file that cannot be opened from one that is merely empty, as both give no bytes.
std::vector<uint8_t> ReadHostFile(const std::string& path, bool& exists) {
    std::ifstream in(path, std::ios::binary);
    exists = static_cast<bool>(in);
    if (!exists) return {};
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

}  // namespace

bool ReadChatBanLog(const uint8_t* data, size_t size, ChatBanLogImage& out) {
    out = {};
    ByteReader in(data, size);
    int32_t count = 0;
    if (!in.i32(count)) {
        // Replaces the default of 4, since not even the count field is there.
        out.validEnd = 0;
        return false;
    }
    for (int32_t i = 0; i < count; ++i) {
        // Filled apart from the list, so a record that breaks off halfway never gets into it.
        ChatBanRecord r;
        if (!ReadText(in, r.name) || !ReadText(in, r.server) || !in.i32(r.actorId) || !in.i32(r.aid) ||
            !in.i32(r.minutes) || !in.i32(r.date) || !in.i32(r.time)) {
            out.damaged = true;
            break;
        }
        out.records.push_back(r);
        // Moves on only after a whole record. One record with name "ab" and server "x" takes 7 + 6
        // + 20 = 33 bytes, so validEnd becomes 37.
        out.validEnd = in.pos();
    }
    return true;
}

// The field order must stay the same as in ReadChatBanLog, or old and new files can no longer be
// read.
void AppendChatBanRecord(std::vector<uint8_t>& out, const ChatBanRecord& record) {
    ByteWriter w;
    WriteText(w, record.name);
    WriteText(w, record.server);
    w.i32(record.actorId).i32(record.aid).i32(record.minutes).i32(record.date).i32(record.time);
    out.insert(out.end(), w.data().begin(), w.data().end());
}

std::string ChatBanLogPath(const char* name) { return tol::os::ResolveGamePathForWrite(name).value_or(std::string()); }

bool ReplaceFileBytes(const std::string& hostPath, const std::vector<uint8_t>& bytes) {
    if (hostPath.empty()) return false;
    const std::string temp = hostPath + ".new";
    const int fd = open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    size_t done = 0;
    // write may take fewer bytes than it was offered, so the loop goes on from where it stopped.
    while (done < bytes.size()) {
        const ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
        if (n <= 0) break;
        done += static_cast<size_t>(n);
    }
    // The data is forced to disk before the rename, so that after a crash the real name does not
    // point at a file whose contents never arrived.
    const bool written = done == bytes.size() && fsync(fd) == 0;
    // Closed on a line of its own, so the descriptor is released after a failed write too.
    const bool closed = close(fd) == 0;
    if (!written || !closed || !tol::os::RenameFile(temp, hostPath)) {
        tol::os::DeleteFile(temp);
        return false;
    }
    tol::os::InvalidateGamePathCache();
    return true;
}

// Adds to the list without emptying it, so a second call would enter the same records twice. Whole
// records ahead of a damaged one are still taken.
void CSession::LoadChatBanLog() {
    bool exists = false;
    const std::vector<uint8_t> bytes = ReadHostFile(ChatBanLogPath(kChatBanLogName), exists);
    if (!exists) return;
    ChatBanLogImage image;
    ReadChatBanLog(bytes.data(), bytes.size(), image);
    m_chatBanRecords.insert(m_chatBanRecords.end(), image.records.begin(), image.records.end());
}

void CSession::AddChatBanRecord(int actorId, int minutes) {
    CGameActor* actor = GetActorByAid(actorId);
    if (!actor) return;
    ChatBanRecord r;
    r.actorId = actorId;
    r.aid = CallSeamOr(GetSessionActorSeam().getAccountId, 0, actor);
    r.minutes = minutes;
    const time_t now = static_cast<time_t>(Time32());
    tm local{};
    localtime_r(&now, &local);
    // Packed as year, month and day, 8 bits each for the last two; tm counts years from 1900 and
    // months from 0. The time is packed alike: 14:05:09 becomes 0x0E0509. SaveChatBanLog undoes
    // both with the same shifts.
    r.date = (local.tm_year + 1900) << 16 | (local.tm_mon + 1) << 8 | local.tm_mday;
    r.time = local.tm_hour << 16 | local.tm_min << 8 | local.tm_sec;
    CopyBounded(CallSeamOr(GetSessionGameSeam().getActorName, std::string(), actorId), r.name, sizeof r.name);
    CopyBounded(m_serverName, r.server, sizeof r.server);
    m_chatBanRecords.push_back(r);

    const std::string path = ChatBanLogPath(kChatBanLogName);
    bool exists = false;
    const std::vector<uint8_t> old = ReadHostFile(path, exists);
    // The old records are kept byte for byte; a damaged tail is left out so that the
    // new record can be read back after them.
    ChatBanLogImage image;
    // Four bytes held free for the count, which is known only further down. With no usable old
    // file the log begins here and the count becomes 1.
    std::vector<uint8_t> bytes(4, 0);
    int32_t count = 0;
    if (exists && ReadChatBanLog(old.data(), old.size(), image)) {
        // Taken from the records that could be read, not from the stored count: a file claiming 5
        // with a damaged third record ends up with 2 + 1 = 3.
        count = static_cast<int32_t>(image.records.size());
        bytes.insert(bytes.end(), old.begin() + 4, old.begin() + static_cast<std::ptrdiff_t>(image.validEnd));
    }
    ++count;
    // Lowest byte first: 258 is stored as 02 01 00 00.
    for (int i = 0; i < 4; ++i) bytes[static_cast<size_t>(i)] = static_cast<uint8_t>(count >> (8 * i));
    AppendChatBanRecord(bytes, r);
    if (!ReplaceFileBytes(path, bytes)) ErrorMessageBox(path.empty() ? kChatBanLogName : path);
}

void CSession::DeleteChatBanRecord(int actorId, int minutes) {
    // The loop runs to the end on purpose of finding the latest ban of this actor. A ban of 30
    // minutes is removed by 30 or more and kept, with a message, by 20.
    auto last = m_chatBanRecords.end();
    for (auto it = m_chatBanRecords.begin(); it != m_chatBanRecords.end(); ++it)
        if (it->actorId == actorId) last = it;
    const char* text = kDeleteDone;
    if (last == m_chatBanRecords.end())
        text = kDeleteNoRecord;
    else if (last->minutes > minutes)
        text = kDeleteShorter;
    else
        m_chatBanRecords.erase(last);
    g_windowMgr.ErrorMsg(text, 0, 0, false, 0, kMessageCaption);
}

void CSession::SaveChatBanLog() {
    if (m_chatBanRecords.empty()) return;
    std::vector<uint8_t> bytes;
    ByteWriter head;
    head.i32(static_cast<int32_t>(m_chatBanRecords.size()));
    bytes = head.data();
    std::string text;
    for (const ChatBanRecord& r : m_chatBanRecords) {
        AppendChatBanRecord(bytes, r);
        // Seven numbers of at most 11 characters each and the short fixed text of the format fit
        // well within this.
        char line[256];
        std::snprintf(line, sizeof line, kTextExportFormat, r.minutes, r.date >> 16, (r.date >> 8) & 0xFF,
                      r.date & 0xFF, r.time >> 16, (r.time >> 8) & 0xFF, r.time & 0xFF);
        text += std::string(TextInBuffer(r.name, sizeof r.name)) + " - " +
                std::string(TextInBuffer(r.server, sizeof r.server)) + " - " + std::to_string(r.actorId) + " - " +
                std::to_string(r.aid) + " - " + line + "\r\n";
    }
    // Each file is replaced on its own, so a failure of the first does not hold back the second.
    ReplaceFileBytes(ChatBanLogPath(kChatBanLogName), bytes);
    ReplaceFileBytes(ChatBanLogPath(kChatBanTextName), std::vector<uint8_t>(text.begin(), text.end()));
}
