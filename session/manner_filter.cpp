/*
 * Searches texts for banned words held in lowered form. AddWord trims and lowers each word, and
 * IsCleanText lowers a copy of the text the same way, so a plain byte comparison ignores ASCII
 * case. Both lowering and searching step through NextChar under the current g_codePage.
 */
#include "session/manner_filter.h"

#include "app/client_info.h"
#include "platform/text/code_page.h"
#include "session/table_reader.h"

CMannerFilter g_mannerFilter;

namespace {

size_t NextChar(std::string_view text, size_t pos, int codePage) {
    const size_t n = tol::text::CharLength(text, pos, codePage);
    // A reported length of 0 still moves on one byte, so the loops over a text always end.
    return pos + (n ? n : 1);
}

}  // namespace

std::string& ToLowerText(std::string& text) {
    const int cp = tol::text::ResolveCodePage(g_codePage);
    for (size_t i = 0; i < text.size(); i = NextChar(text, i, cp)) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (c >= 'A' && c <= 'Z') text[i] = static_cast<char>(c + 32);
    }
    return text;
}

bool IsAllDigits(std::string_view text) {
    for (char c : text)
        if (c < '0' || c > '9') return false;
    return true;
}

bool IsNullOrEmpty(const char* text) { return !text || !*text; }

bool CMannerFilter::Load(const std::string& fileName) {
    // The words are copies, so the reader's buffers are not needed past the load.
    CTableReader reader;
    std::vector<const char*> tokens;
    const bool ok = reader.Read(tokens, fileName, CTableReader::FIELDS_AND_LINES);
    // Whatever tokens the reader gave are added even when it reports failure; ok only goes back to
    // the caller.
    for (const char* token : tokens)
        if (token) AddWord(token);
    return ok;
}

void CMannerFilter::AddWord(std::string word) {
    const size_t first = word.find_first_not_of(" \t");
    if (first == std::string::npos) return;
    word.erase(0, first);
    const size_t last = word.find_last_not_of(' ');
    word.erase(last + 1);
    if (word.empty()) return;
    m_words.push_back(std::move(ToLowerText(word)));
}

bool CMannerFilter::IsCleanText(std::string_view text) const {
    if (m_words.empty()) return true;
    // Nothing after the first NUL is searched; without one, find gives npos and the whole text is
    // kept.
    std::string lowered(text.substr(0, text.find('\0')));
    ToLowerText(lowered);
    const std::string_view view(lowered);
    const int cp = tol::text::ResolveCodePage(g_codePage);
    for (size_t i = 0; i < view.size(); i = NextChar(view, i, cp))
        for (const std::string& word : m_words)
            if (view.compare(i, word.size(), word) == 0) return false;
    return true;
}
