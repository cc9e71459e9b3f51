/*
 * Reads simple XML into a tree of nodes that point into the document's private copy of the text.
 * Parse makes one forward pass, keeping the open elements on a stack and noting where each begins
 * and ends; attributes are passed over. Text is decoded only later, when GetText walks the noted
 * range and skips nested elements. Names, positions and nodes are therefore valid only until the
 * document is parsed again, cleared or destroyed.
 */
#include "app/xml.h"

#include <cstring>
#include <vector>

XMLDocument g_xmlDocument;

namespace {

bool IsNameEnd(char c) { return c == '\t' || c == ' ' || c == '/' || c == '>'; }

char* FindChar(char* p, char* end, char c) {
    void* hit = std::memchr(p, c, static_cast<size_t>(end - p));
    return hit ? static_cast<char*>(hit) : end;
}

const char* FindChar(const char* p, const char* end, char c) {
    const void* hit = std::memchr(p, c, static_cast<size_t>(end - p));
    return hit ? static_cast<const char*>(hit) : end;
}

}  // namespace

XMLNode::~XMLNode() { XMLNode::Clear(); }

void XMLNode::Clear() {
    XMLNode* child = m_firstChild;
    XMLNode* sibling = m_nextSibling;
    m_firstChild = nullptr;
    m_nextSibling = nullptr;
    DeleteChains(child, sibling);
}

// Without recursion: a hostile file may hold a million siblings or nest a million
// levels deep.
void XMLNode::DeleteChains(XMLNode* first, XMLNode* second) {
    std::vector<XMLNode*> work;
    if (first) work.push_back(first);
    if (second) work.push_back(second);
    while (!work.empty()) {
        XMLNode* n = work.back();
        work.pop_back();
        if (n->m_firstChild) work.push_back(n->m_firstChild);
        if (n->m_nextSibling) work.push_back(n->m_nextSibling);
        // The destructor calls Clear, so the links must be gone before the delete, or each node
        // would start a nested deletion of its own.
        n->m_firstChild = nullptr;
        n->m_nextSibling = nullptr;
        delete n;
    }
}

XMLNode* XMLNode::FindChild(const char* name) const {
    for (XMLNode* n = m_firstChild; n; n = n->m_nextSibling)
        if (std::strcmp(n->m_name, name) == 0) return n;
    return nullptr;
}

// Starts behind this node, so FindChild followed by repeated calls visits each child of that name
// once.
XMLNode* XMLNode::FindNextSibling(const char* name) const {
    for (XMLNode* n = m_nextSibling; n; n = n->m_nextSibling)
        if (std::strcmp(n->m_name, name) == 0) return n;
    return nullptr;
}

const std::string& XMLNode::GetText() {
    if (!m_text.empty() || !m_start || !m_contentStart) return m_text;

    const char* p = m_contentStart;
    // m_end lies behind the end tag, so the '<' of that tag is what stops the loop. An element
    // that was never closed is bounded by the end of the buffer.
    const char* limit = m_end ? m_end : m_bufferEnd;
    const bool verbatim = std::strcmp(m_name, "registrationweb") == 0;
    // Children lie in document order, so one cursor finds the child that starts at p.
    const XMLNode* child = m_firstChild;
    std::string out;
    while (p < limit) {
        while (child && (!child->m_start || child->m_start < p)) child = child->m_nextSibling;
        if (child && child->m_start == p) {
            // Without an end position there is nowhere to resume, so the text stops before an
            // unclosed child.
            if (!child->m_end) break;
            p = child->m_end;
            child = child->m_nextSibling;
            continue;
        }
        const char c = *p;
        if (c == '\n' || c == '\r') {
            ++p;
        } else if (c == '&' && !verbatim) {
            // An entity other than these three adds nothing to the text, and without a ';'
            // everything up to the limit is dropped.
            const char* semi = FindChar(p + 1, limit, ';');
            const std::string_view entity(p + 1, static_cast<size_t>(semi - p - 1));
            if (entity == "lt")
                out += '<';
            else if (entity == "gt")
                out += '>';
            else if (entity == "amp")
                out += '&';
            p = semi < limit ? semi + 1 : limit;
        } else if (c == '<') {
            break;
        } else {
            out += c;
            ++p;
        }
    }
    m_text = std::move(out);
    return m_text;
}

XMLDocument::~XMLDocument() { XMLDocument::Clear(); }

void XMLDocument::Clear() {
    XMLNode::Clear();
    m_buffer.reset();
    m_start = m_end = m_contentStart = m_bufferEnd = nullptr;
    m_text.clear();
}

bool XMLDocument::Parse(const char* begin, const char* end) {
    // This frees the old buffer, so the range passed in must not lie in this document's own text.
    Clear();
    const size_t len = (begin && end > begin) ? static_cast<size_t>(end - begin) : 0;
    m_buffer.reset(new char[len + 1]);
    if (len) std::memcpy(m_buffer.get(), begin, len);
    // The extra byte gives a name that runs to the end of the input a place for its zero byte.
    m_buffer[len] = 0;
    char* const buf = m_buffer.get();
    char* const bend = buf + len;
    m_start = m_contentStart = buf;
    m_end = m_bufferEnd = bend;

    // The open elements, innermost last; each remembers its last child so that
    // appending stays cheap for long sibling lists.
    struct Open {
        XMLNode* node;
        XMLNode* lastChild;
    };
    std::vector<Open> open{{this, nullptr}};

    char* p = buf;
    while (p != bend) {
        // The reference is valid only until the stack grows, so the parent's links are updated
        // before push_back.
        Open& top = open.back();
        if (*p != '<') {
            if (*p == '&' && std::strcmp(top.node->m_name, "registrationweb") != 0) {
                // An '&' with no later ';' takes the scan to the end of the input, leaving the
                // open elements unclosed.
                p = FindChar(p, bend, ';');
                if (p != bend) ++p;
            } else {
                ++p;
            }
            continue;
        }

        if (p + 1 < bend && p[1] == '/') {
            char* gt = FindChar(p + 1, bend, '>');
            char* name = p + 2;
            char* cut = name;
            while (cut < gt && !IsNameEnd(*cut)) ++cut;
            *cut = 0;
            char* after = gt < bend ? gt + 1 : bend;
            p = after;
            // Only the innermost open element can be closed: with b open inside a, an end tag for
            // a is ignored.
            if (std::strcmp(name, top.node->m_name) == 0) {
                top.node->m_end = after;
                if (open.size() == 1) break;  // the document itself was closed
                open.pop_back();
            }
            continue;
        }

        if (p + 1 < bend && (p[1] == '?' || p[1] == '!')) {
            char* gt = FindChar(p + 1, bend, '>');
            p = gt < bend ? gt + 1 : bend;
            continue;
        }

        char* gt = FindChar(p + 1, bend, '>');
        // Tested before the name is cut, because the zero byte replaces this '/' when it directly
        // follows the name.
        const bool empty = gt - 1 > p && gt[-1] == '/';
        char* name = p + 1;
        char* cut = name;
        while (cut < gt && !IsNameEnd(*cut)) ++cut;
        *cut = 0;
        char* after = gt < bend ? gt + 1 : bend;

        auto* node = new XMLNode(name);
        node->m_bufferEnd = bend;
        if (top.lastChild)
            top.lastChild->m_nextSibling = node;
        else
            top.node->m_firstChild = node;
        top.lastChild = node;

        p = after;
        if (empty) continue;
        node->m_start = name - 1;
        node->m_contentStart = after;
        open.push_back({node, nullptr});
    }
    return m_firstChild != nullptr;
}

XMLNode* GetClientInfoNode() { return g_xmlDocument.FindChild("clientinfo"); }
