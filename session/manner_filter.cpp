#include "session/manner_filter.h"

#include <cstring>

#include "app/client_info.h"
#include "platform/text/code_page.h"

CMannerFilter g_mannerFilter;

namespace {

// Bytes of the character that starts at text[at].
size_t CharLength(const std::string& text, size_t at) {
    const auto lead = static_cast<uint8_t>(text[at]);
    if (at + 1 < text.size() && tol::text::IsLeadByte(g_codePage, lead)) return 2;
    return 1;
}

}  // namespace

std::string ToLowerText(const std::string& text) {
    std::string out = text;
    for (size_t at = 0; at < out.size();) {
        const size_t n = CharLength(out, at);
        if (n == 1 && out[at] >= 'A' && out[at] <= 'Z') out[at] = static_cast<char>(out[at] + 32);
        at += n;
    }
    return out;
}

bool CMannerFilter::Load(const std::string& fileName) {
    CTableReader reader;
    std::vector<const char*> tokens;
    const bool ok = reader.Read(tokens, fileName, CTableReader::FIELDS_AND_LINES);
    for (const char* token : tokens)
        if (token) AddWord(token);
    return ok;
}

void CMannerFilter::AddWord(const std::string& word) {
    const size_t first = word.find_first_not_of(" \t");
    if (first == std::string::npos) return;
    const size_t last = word.find_last_not_of(' ');
    std::string trimmed = word.substr(first, last - first + 1);
    if (trimmed.empty()) return;
    m_words.push_back(ToLowerText(trimmed));
}

bool CMannerFilter::IsCleanText(const char* text) const {
    if (!text || m_words.empty()) return true;
    const std::string lower = ToLowerText(text);
    for (size_t at = 0; at < lower.size(); at += CharLength(lower, at))
        for (const std::string& word : m_words)
            if (lower.compare(at, word.size(), word) == 0) return false;
    return true;
}
