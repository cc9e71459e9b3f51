// The banned-word filter (g_mannerFilter): the words of "manner.txt", lower-cased, and
// the test of a typed text against them. A word matches anywhere in the text, without
// regard to ASCII case, but only where a character of the service's code page starts.
#pragma once

#include <string>
#include <vector>

#include "session/table_reader.h"

class CMannerFilter {
public:
    // Appends the words of the file (every line and '#' field); false when it can't be
    // read.
    bool Load(const std::string& fileName);
    // Blanks and tabs before the word and blanks after it are dropped; nothing is
    // added when nothing is left.
    void AddWord(const std::string& word);
    bool IsCleanText(const char* text) const;
    bool HasBannedWord(const char* text) const { return !IsCleanText(text); }
    const std::vector<std::string>& GetWords() const { return m_words; }
    void Clear() { m_words.clear(); }

private:
    std::vector<std::string> m_words;
};

extern CMannerFilter g_mannerFilter;

// Upper-case ASCII letters to lower case, stepping whole characters of the service's
// code page so that no trail byte is changed.
std::string ToLowerText(const std::string& text);
