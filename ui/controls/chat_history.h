// The scrolling line stores of the chat windows. Each is a list box whose display
// lines carry a colour and a speaker name, and which keeps beside them the unwrapped
// entries it was given, so it can wrap them again when its width changes. New lines
// keep the view at the bottom unless the user has scrolled up. Both stores hold at
// most 240 lines and drop their older half when a 241st arrives.
//
// UIChatHisBox: the main chat window and its sub-chat windows (transparent, shadowed
// text); UIChatHisBox2: whisper and chat-room windows (own background);
// UIChatHisBox3: the mail reader (prefixed lines, a font height of its own).
//
// The chat windows save a box to a log file whose path ChatLogPath builds.
//
// Takes: the window manager's right-to-left text flag (g_uiRightToLeftText) and the
// service type (right-aligned lines), the game folder (log files).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "ui/controls/list_box.h"

// The window manager's right-to-left text flag: with service type 19 the chat boxes
// then right-align their lines.
extern uint8_t g_uiRightToLeftText;

// UM_COMMAND wparam of a double click on a line with a speaker (lparam the name).
inline constexpr int kChatNameCommand = 288;

class UIChatHisBox : public UIListBox {
public:
    static constexpr int kLineLimit = 240;

    UIChatHisBox();
    ~UIChatHisBox() override = default;

    void Resize(int w, int h) override;
    bool IsPassThrough() override { return true; }
    void SetShow(int shown) override;
    void OnCreate(int w, int h) override;
    void OnDraw() override;
    void OnLBtnDown(int x, int y) override;
    void OnLBtnDblClk(int x, int y) override;
    void OnLBtnUp(int, int) override {}
    void CreateAt(int x, int y, int w, int h, int style) override;
    // The entry store is kept.
    void ClearItems() override;

    // One display line; a null name is stored as "".
    virtual void AddLine(const char* text, int colour, const char* name);

    // Wrapped to the box width less the scroll bar column.
    void AddWrappedText(const char* text, int colour, const char* name);
    // An unwrapped entry for later re-wrapping; adds no display line.
    void StoreRawLine(const char* text, int colour, const char* name);
    void SetSize(int w, int h, bool rewrap);
    // Takes the other box's entries and wraps them to this box.
    void CopyFrom(const UIChatHisBox& other);
    // Every display line and a "\n" into a game path; 0 when the file cannot be made.
    int SaveToFile(const char* path) const;
    const std::string& GetLineName(int index) const;
    // Wraps every stored entry again.
    void Rewrap();

    std::vector<int> m_lineColors;
    int32_t m_lineLimit = kLineLimit;
    std::vector<std::string> m_lineNames;
    std::vector<std::string> m_entryTexts;
    std::vector<int> m_entryColors;
    std::vector<std::string> m_entryNames;

protected:
    // Drops the older half when full, appends, and with follow moves the view to the
    // new last line.
    void AppendLine(const char* text, int colour, const char* name, bool follow);
    // Lines are right-aligned (service type 19 with the manager's flag set).
    static bool RightToLeft();
    // Calls draw (line index, top of its row) for every line the view shows.
    template <typename Draw>
    void ForEachShownLine(Draw draw);
    int LineColour(int index) const;
};

class UIChatHisBox2 : public UIChatHisBox {
public:
    UIChatHisBox2() = default;

    bool IsPassThrough() override { return false; }
    void OnCreate(int w, int h) override;
    void OnDraw() override;
    void OnRBtnUp(int x, int y) override;
    void CreateAt(int x, int y, int w, int h, int style) override;

    int32_t m_backR = 255, m_backG = 255, m_backB = 255;
};

class UIChatHisBox3 : public UIChatHisBox2 {
public:
    UIChatHisBox3() = default;

    void Resize(int w, int h) override;
    void OnCreate(int w, int h) override;
    void OnDraw() override;

    // A display line without a name; follows the bottom only while the flag is set.
    virtual void AddLine3(const char* text, int colour);
    // Wrapped to the width left beside the prefix; every line starts with it.
    void AddTextWithPrefix(const char* text, int colour, const char* prefix);

    int32_t m_followBottom = 1;
    int32_t m_fontHeight = 12;
};

// ---- Chat log files ----

enum class ChatLogKind {
    Room,     // "Chat\<name>.txt", then "Chat\<name>001.txt" ...
    Whisper,  // "Whisper\<name>.txt", then "Whisper\<name>001.txt" ...
    Tab,      // "Chat\Chat_<name>.txt", then "Chat\Chat_<name>_001.txt" ...
};

// A name that stays inside its folder: no path separator, no drive colon, no "..".
bool IsChatLogName(const std::string& name);
// The first free log path of a chat window (a game path), after making the folder
// when it is missing. Empty when the name is refused or the folder can be neither
// found nor made.
std::string ChatLogPath(ChatLogKind kind, const std::string& name);
