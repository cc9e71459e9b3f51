/*
 * Turns the chat window's tabs and detached windows into Lua source and replaces the layout file
 * with it. FormatChatLayout hands each record to Block, which appends one table to a shared output
 * string, and WriteChatLayoutFile finishes that text before it resolves a path or touches the
 * file.
 */
#include "windows/chat/chat_layout.h"

#include <cstdio>
#include <vector>

#include "app/options.h"           // QuoteLuaString
#include "session/chat_ban_log.h"  // ReplaceFileBytes
#include "platform/os/game_path.h"

namespace {

void Block(std::string& out, int n, const SubChatWndEntry& entry, bool on) {
    char line[64];
    // The fixed buffer takes numbers and field names only; the record's name has no length limit
    // here and goes straight to out.
    std::snprintf(line, sizeof line, "ChatSubWnd_%d = {\r\n", n);
    out += line;
    static constexpr const char* kFields[] = {"XPos", "YPos", "Width", "Height"};
    for (int i = 0; i < 4; ++i) {
        // A tab's own rectangle is never written: whatever its entry holds, the four fields come
        // out as 0.
        std::snprintf(line, sizeof line, "\t%s = %d,\r\n", kFields[i], on ? 0 : entry.values[static_cast<size_t>(i)]);
        out += line;
    }
    out += on ? "\tTabState = \"On\",\r\n" : "\tTabState = \"Off\",\r\n";
    out += "\tTabName = " + (on ? ChatLayoutLongName(entry.name) : QuoteLuaString(entry.name)) + ",\r\n";
    for (int k = 0; k < kChatLayoutOptionCount; ++k) {
        std::snprintf(line, sizeof line, "\toption%d = %d,\r\n", k + 1, entry.options[static_cast<size_t>(k)] ? 1 : 0);
        out += line;
    }
    out += "}\r\n\r\n";
}

}  // namespace

std::string ChatLayoutLongName(const std::string& name) {
    // A long string ends at "]]", warns of a nested "[[", turns line breaks into LF
    // and would join a final ']' to its closing brackets: such names take the quoted form.
    const bool plain = name.find("]]") == std::string::npos && name.find("[[") == std::string::npos &&
                       name.find_first_of("\r\n") == std::string::npos && (name.empty() || name.back() != ']');
    return plain ? "[[" + name + "]]" : QuoteLuaString(name);
}

std::string FormatChatLayout(bool canDrag, const SubChatWndList& tabs, const SubChatWndList& windows) {
    std::string out = canDrag ? "CanDragWnd = 1\r\n\r\n" : "CanDragWnd = 0\r\n\r\n";
    // One counter runs through both lists, so two tabs and one detached window become
    // ChatSubWnd_1, ChatSubWnd_2 and ChatSubWnd_3. The map keys are not saved.
    int n = 1;
    for (const auto& [key, entry] : tabs) Block(out, n++, entry, true);
    for (const auto& [key, entry] : windows) Block(out, n++, entry, false);
    return out;
}

bool WriteChatLayoutFile(bool canDrag, const SubChatWndList& tabs, const SubChatWndList& windows) {
    const std::string text = FormatChatLayout(canDrag, tabs, windows);
    const auto path = tol::os::ResolveGamePathForWrite(kChatLayoutFile);
    // Without a path nothing is written and the result is false.
    return path && ReplaceFileBytes(*path, std::vector<uint8_t>(text.begin(), text.end()));
}
