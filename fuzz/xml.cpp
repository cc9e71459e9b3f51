// Parses arbitrary bytes as a configuration document and asks every element for
// its text, the way the configuration reader walks it.
#include "app/xml.h"

#include <cstddef>
#include <cstdint>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    XMLDocument doc;
    const char* text = reinterpret_cast<const char*>(data);
    doc.Parse(text, text + size);
    std::vector<XMLNode*> work{&doc};
    size_t visited = 0;
    while (!work.empty() && visited < 100000) {
        XMLNode* n = work.back();
        work.pop_back();
        ++visited;
        n->GetText();
        n->FindChild("clientinfo");
        if (n->GetFirstChild()) work.push_back(n->GetFirstChild());
        if (n->GetNextSibling()) work.push_back(n->GetNextSibling());
    }
    // A second parse into the same document replaces the first tree.
    doc.Parse(text, text + size / 2);
    return 0;
}
