/*
 * A state machine walks a line one character at a time and collects words and quoted text into a
 * list that lives until the next parse. ReadLine takes a line from a stream, cuts it to the length
 * limit and hands it to Parse; callers then ask for the count and index the tokens. The index
 * operator returns references into that list, so they hold only until the object parses again.
 */
#include "resource/tokenizer.h"

#include "app/globals.h"

namespace {

// The C library's wide white-space test, taken only below 0x80: lead and trail bytes
// of a double-byte text never split a token.
bool IsSpace(unsigned char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

}  // namespace

void CTokenizer::Parse(std::string_view line) {
    enum class State { Token, Quote, Between };
    m_tokens.clear();
    std::string token;
    const auto add = [&token](char c) {
        if (token.size() < kLineMax) token.push_back(c);
    };
    // Starting in Token, not Between, is why an empty line yields one empty token at the end.
    State state = State::Token;
    for (size_t i = 0; i < line.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(line[i]);
        switch (state) {
        case State::Between:
            if (IsSpace(c)) break;
            state = State::Token;
            [[fallthrough]];
        case State::Token:
            if (c == '/' && i + 1 < line.size() && line[i + 1] == '/') return;
            if (IsSpace(c)) {
                // Leading blanks make no empty first token.
                if (i != 0) m_tokens.push_back(token);
                token.clear();
                state = State::Between;
            } else if (c == '"') {
                token.clear();
                state = State::Quote;
            } else {
                add(static_cast<char>(c));
            }
            break;
        case State::Quote:
            if (c == '"') {
                m_tokens.push_back(token);
                token.clear();
                state = State::Between;
            } else {
                add(static_cast<char>(c));
            }
            break;
        }
    }
    // An unfinished word or unclosed quote still counts. After trailing blanks the state is
    // Between, so no empty token is added.
    if (state != State::Between) m_tokens.push_back(token);
}

bool CTokenizer::ReadLine(std::istream& in) {
    std::string line;
    if (!std::getline(in, line)) return false;
    if (line.size() > kLineMax) line.resize(kLineMax);
    Parse(line);
    return true;
}

const std::string& CTokenizer::operator[](int index) const {
    static const std::string s_none;
    if (index >= 0 && static_cast<size_t>(index) < m_tokens.size()) return m_tokens[index];
    ErrorMessageBox("Error in CTokenizer :: operator []");
    for (const std::string& token : m_tokens) ErrorMessageBox(token);
    return s_none;
}
