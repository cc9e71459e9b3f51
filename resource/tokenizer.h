// Splits one line of a text file into tokens: white space separates them, double
// quotes group text with spaces into one, and "//" ends the line. The .rma reader and
// the session's table loaders read their files through it.
#pragma once

#include <cstddef>
#include <istream>
#include <string>
#include <string_view>
#include <vector>

class CTokenizer {
public:
    // Longest line the line reader keeps, and longest token.
    static constexpr size_t kLineMax = 1023;

    // Empties the tokens and fills them from line.
    void Parse(std::string_view line);
    // Reads one line and parses it; the part of a line past kLineMax characters is
    // dropped. false when the stream had no line left.
    bool ReadLine(std::istream& in);
    // For an index outside the tokens: an error box, one box per token of the line,
    // and then an empty text.
    const std::string& operator[](int index) const;
    int GetNumToken() const { return static_cast<int>(m_tokens.size()); }

private:
    std::vector<std::string> m_tokens;
};
