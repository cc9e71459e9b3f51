/*
 * Parses a text of "#" keys line by line into a table of actions and answers lookups by action
 * number. The order of lines matters, because an action is tied to the last model name read before
 * it. The action table and the model index list grow together, so a number that Find accepts is
 * valid in both. A lookup that finds nothing gives a default value, not an error.
 */
#include "resource/rma_res.h"

#include "app/file/file.h"
#include "app/globals.h"
#include "resource/tokenizer.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <sstream>

namespace {

// "중복되는 액션이 있음" (a duplicate action) in code page 949.
constexpr const char kDuplicateAction[] = "\xC1\xDF\xBA\xB9\xB5\xC7\xB4\xC2 \xBE\xD7\xBC\xC7\xC0\xCC \xC0\xD6\xC0\xBD";

// atoi, with values beyond the int32 range held at its ends.
int32_t ToInt(const std::string& text) {
    // Text with no leading number gives 0; 99999999999 ends as 2147483647.
    const long long v = std::strtoll(text.c_str(), nullptr, 10);
    return static_cast<int32_t>(
        std::clamp<long long>(v, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

float ToFloat(const std::string& text) { return std::strtof(text.c_str(), nullptr); }

}  // namespace

bool CRmaRes::Load(const char* path) {
    CFile file;
    // An empty definition cached for a missing file would hide it from the alias table.
    if (!file.Open(path, 0)) return false;
    // Read gives no result, so a file with bad lines still counts as loaded, with whatever could
    // be parsed.
    Read(file.GetBuf(), file.GetLength());
    return true;
}

void CRmaRes::Read(const uint8_t* data, size_t size) {
    const char* text = reinterpret_cast<const char*>(data);
    // Null data reads as an empty text, and strnlen stops at size when the buffer has no zero
    // byte.
    std::istringstream in(std::string(text ? text : "", text ? strnlen(text, size) : 0));
    CTokenizer tok;
    while (tok.ReadLine(in)) {
        if (tok.GetNumToken() == 0 || tok[0].empty()) continue;
        const std::string& key = tok[0];
        if (key == "#rsxname") {
            m_rsxNames.push_back(tok[1]);
        } else if (key == "#action") {
            const int32_t n = ToInt(tok[1]);
            // This bound also caps the resize below at 1024 entries, whatever number the line
            // names.
            if (n < 0 || n >= kMaxAction) {
                ErrorMessageBox("Syntax Error in Rma");
                continue;
            }
            // Growth fills the gap with undefined actions: a first line for action 5 makes entries
            // 0 to 5, and 0 to 4 keep first and index at -1.
            if (static_cast<size_t>(n) >= m_actions.size()) {
                m_actions.resize(n + 1);
                m_rsxIndex.resize(n + 1, -1);
            }
            RmaAction& action = m_actions[n];
            // The report does not stop the line: its values replace the earlier ones, which is why
            // further is cleared first.
            if (action.first != -1) ErrorMessageBox(kDuplicateAction);
            // The line holds the third value ahead of the other two; tokens from 5 on go to
            // further.
            action.third = ToInt(tok[2]);
            action.first = ToInt(tok[3]);
            action.second = ToInt(tok[4]);
            action.further.clear();
            for (int i = 5; i < tok.GetNumToken(); ++i) action.further.push_back(ToInt(tok[i]));
            // With no model name read yet this is 0 - 1 = -1, which GetRsxName turns into an empty
            // string.
            m_rsxIndex[n] = static_cast<int32_t>(m_rsxNames.size()) - 1;
        } else if (key == "#interiorzoom") {
            m_interiorZoom = ToFloat(tok[1]);
        } else if (key == "#interioroffsetx") {
            m_interiorOffsetX = ToInt(tok[1]);
        } else if (key == "#interioroffsety") {
            m_interiorOffsetY = ToInt(tok[1]);
        } else if (key == "#interiorframes") {
            m_interiorFrames[0] = ToInt(tok[1]);
            m_interiorFrames[1] = ToInt(tok[2]);
        } else if (key == "#shadowzoom") {
            m_shadowZoom = ToFloat(tok[1]);
        } else {
            ErrorMessageBox("Syntax Error in Rma");
        }
    }
}

void CRmaRes::Reset() {
    m_actions.clear();
    m_rsxNames.clear();
    m_rsxIndex.clear();
}

const RmaAction* CRmaRes::Find(int action) const {
    // The result points into m_actions, so it is good only until the table grows or is cleared.
    if (action < 0 || static_cast<size_t>(action) >= m_actions.size()) return nullptr;
    return &m_actions[action];
}

const char* CRmaRes::GetRsxName(int action) const {
    if (!Find(action)) return "";
    const int32_t index = m_rsxIndex[action];
    if (index < 0 || static_cast<size_t>(index) >= m_rsxNames.size()) return "";
    return m_rsxNames[index].c_str();
}

int CRmaRes::GetFirstValue(int action) const {
    const RmaAction* a = Find(action);
    // An entry that growth created but no line filled gives -1 as well.
    return a ? a->first : -1;
}

int CRmaRes::GetSecondValue(int action) const {
    const RmaAction* a = Find(action);
    return a ? a->second : -1;
}

int CRmaRes::GetThirdValue(int action) const {
    const RmaAction* a = Find(action);
    // Taken from a default RmaAction, so the fallback follows the struct's initialiser.
    return a ? a->third : RmaAction{}.third;
}

int CRmaRes::GetFurtherValue(int action) const {
    const RmaAction* a = Find(action);
    return a && !a->further.empty() ? a->further.front() : -1;
}

bool CRmaRes::HasFurtherValue(int action, int value) const {
    const RmaAction* a = Find(action);
    return a && std::find(a->further.begin(), a->further.end(), value) != a->further.end();
}

bool CRmaRes::IsActionDefined(int action) const {
    const RmaAction* a = Find(action);
    return a && a->first != -1;
}
