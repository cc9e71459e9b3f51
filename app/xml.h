// The client's own small XML reader: elements, their text and three entities.
// It parses in place: the text is copied once into a buffer owned by the document,
// element names are cut there with zero bytes, and the nodes point into it.
#pragma once

#include <memory>
#include <string>

class XMLNode {
public:
    explicit XMLNode(const char* name = "") : m_name(name) {}
    virtual ~XMLNode();
    XMLNode(const XMLNode&) = delete;
    XMLNode& operator=(const XMLNode&) = delete;

    const char* GetName() const { return m_name; }
    XMLNode* GetFirstChild() const { return m_firstChild; }
    XMLNode* GetNextSibling() const { return m_nextSibling; }
    // The '<' of the start tag (null for an empty element) and the position behind
    // the '>' of the end tag (null while the element was never closed).
    const char* GetStart() const { return m_start; }
    const char* GetEnd() const { return m_end; }

    XMLNode* FindChild(const char* name) const;
    XMLNode* FindNextSibling(const char* name) const;
    // The element's text, built on first request and then kept.
    const std::string& GetText();
    // Deletes the children and all later siblings (and, for the document, the buffer).
    virtual void Clear();

protected:
    friend class XMLDocument;
    static void DeleteChains(XMLNode* first, XMLNode* second);

    const char* m_name;
    const char* m_start = nullptr;
    const char* m_end = nullptr;
    std::string m_text;
    XMLNode* m_nextSibling = nullptr;
    XMLNode* m_firstChild = nullptr;
    // Where the element's content begins (behind the start tag) and where the
    // scan must stop when the element was never closed.
    const char* m_contentStart = nullptr;
    const char* m_bufferEnd = nullptr;
};

class XMLDocument : public XMLNode {
public:
    XMLDocument() : XMLNode("XMLDocument") {}
    ~XMLDocument() override;

    // Replaces the tree by the parse of [begin, end); true when at least one
    // top-level element was found.
    bool Parse(const char* begin, const char* end);
    void Clear() override;

private:
    std::unique_ptr<char[]> m_buffer;
};

// The configuration file's document.
extern XMLDocument g_xmlDocument;

// The "clientinfo" element of the configuration, or null.
XMLNode* GetClientInfoNode();
