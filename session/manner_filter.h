// The banned-word filter (g_mannerFilter) over "manner.txt", and the small text
// helpers the table loaders share. Words are matched without regard to ASCII case and
// only where a character of the service's code page starts.
#pragma once

#include <string>
#include <string_view>
#include <vector>

class CMannerFilter {
public:
    // Appends the words of the file (one a line or a '#' field); false when the file
    // could not be read. A second load appends the words again.
    bool Load(const std::string& fileName);
    // Blanks around the word are dropped; an empty word adds nothing.
    void AddWord(std::string word);
    // Texts of any length: the scan works on a lowered copy of the whole text.
    bool IsCleanText(std::string_view text) const;
    bool HasBannedWord(std::string_view text) const { return !IsCleanText(text); }
    void Clear() { m_words.clear(); }
    const std::vector<std::string>& GetWords() const { return m_words; }

private:
    std::vector<std::string> m_words;
};

extern CMannerFilter g_mannerFilter;

// ASCII capitals lowered, stepping by characters so a trail byte is never changed.
std::string& ToLowerText(std::string& text);
// Every byte is a digit 0-9 (the empty text counts).
bool IsAllDigits(std::string_view text);
bool IsNullOrEmpty(const char* text);

// Whether a text begins with the word it holds.
class TextPrefixMatcher {
public:
    explicit TextPrefixMatcher(std::string word) : m_word(std::move(word)) {}
    bool operator()(std::string_view text) const { return text.substr(0, m_word.size()) == m_word; }

private:
    std::string m_word;
};

// Lowers a text in place and keeps it.
class LowerTextHolder {
public:
    explicit LowerTextHolder(std::string& text) : m_text(&ToLowerText(text)) {}
    const std::string& operator*() const { return *m_text; }

private:
    std::string* m_text;
};

inline const char* TextIfPositive(int count, const char* text) { return count > 0 ? text : ""; }
