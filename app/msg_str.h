// Message texts by message id: the built-in texts of the home service or the
// language's "msgStringTable.txt", with the charset tag in front when tags are on.
// Also the lookup of UI bitmap names in the skin, language and "UI\" folders, and the
// letter substitution of the home service's stored texts.
#pragma once

#include <array>
#include <cstdarg>
#include <string>
#include <vector>

enum MsgStrId : int {
    MSI_FIRST = 0,
    MSI_LAST = 1862,
    MSI_COUNT = 1863,
};

class CMsgStrTable {
public:
    CMsgStrTable();

    // Fills the table for the current service type.
    void Load();
    const char* Get(int id) const { return m_entries[static_cast<size_t>(id)]; }
    const std::vector<std::string>& GetLoaded() const { return m_loaded; }
    std::string& TaggedCopy(int id) { return m_tagged[static_cast<size_t>(id)]; }

private:
    std::array<const char*, MSI_COUNT> m_entries;
    std::vector<std::string> m_loaded;
    std::array<std::string, MSI_COUNT> m_tagged;
};

extern CMsgStrTable g_msgStrTable;

void LoadMsgStrings();
// The text of an id; ids outside 0 .. 1862 give "NO MSG : <id>" in a shared buffer
// that the next such call overwrites.
const char* MsgStr(int id);
// The table entry without check and without tag.
const char* GetMsgStrRaw(int id);
// The index-th text of "msgStringTable.txt", or "NO MSG".
const char* GetLoadedMsgStr(int index);
// The built-in text of an id (null when the client carries none for it).
const char* GetBuiltInMsgStr(int id);

// Whether a translated text takes the same printf arguments as the built-in text:
// the same conversions in the same order, each reading its argument the same way
// (its kind and the width its length modifier gives), and no %n.
bool SameFormatArguments(const char* builtIn, const char* loaded);

// The one way a message text is used as a printf format. kinds names the arguments
// passed, one conversion letter each ('d' an int, 's' a text, 'u' an unsigned, 'c' a
// character); a text whose conversions would read other arguments (another kind or
// width, %n, %*d) is returned as it stands, so a data file never steers what printf
// reads. A null format gives an empty text.
std::string FormatMsgText(const char* format, const char* kinds, ...);
std::string FormatMsgTextV(const char* format, const char* kinds, va_list args);

// The file that the current skin (the skin manager, through AppUISeam), language or
// the "UI\" folder gives for a UI bitmap name written under "유저인터페이스\".
std::string ResolveUIResName(const std::string& name);

// The home service's self-inverse letter substitution, in place (other services:
// untouched).
char* MirrorLetters(char* text);
std::string& MirrorLetters(std::string& text);
