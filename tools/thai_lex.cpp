/*
 * Builds a lexicon image in memory from a word list. The words first go into a byte trie, which
 * then becomes one flat buffer by depth-first recursion: Table writes a node's successors and
 * Target writes what each entry points to, each calling the other. The header is written last
 * because it holds totals known only after packing. An empty list still yields a root table of one
 * byte, 0x40.
 */
#include "tools/thai_lex.h"

#include "platform/base/byte_io.h"

#include <map>
#include <memory>

namespace tol::tools {

namespace {

struct Node {
    bool word = false;
    // Ordered by byte value, so tables come out ascending and the result does not depend on the
    // order of the input words.
    std::map<uint8_t, std::unique_ptr<Node>> kids;
};

class Packer {
public:
    explicit Packer(bool runs) : m_runs(runs) {}
    std::vector<uint8_t> out;
    uint32_t nodes = 0;

    // A table: 3-byte entries pointing at the targets, then the terminator. Bit 7 of
    // every byte of the table marks the word that leads here.
    void Table(const Node& n) {
        ++nodes;
        const size_t at = out.size();
        const uint8_t end = n.word ? 0x80 : 0;
        // Entries are reserved first and filled by index, since writing the targets grows the
        // buffer and may move it. Offsets count from the root table and have 22 bits, so the
        // packed trie must stay below 4 MiB.
        out.resize(at + 3 * n.kids.size(), 0);
        out.push_back(static_cast<uint8_t>(0x40 | end));
        size_t i = 0;
        for (const auto& [c, kid] : n.kids) {
            const size_t target = out.size();
            Target(c, *kid);
            out[at + 3 * i] = static_cast<uint8_t>(end | ((target >> 16) & 0x3F));
            out[at + 3 * i + 1] = static_cast<uint8_t>(target >> 8);
            out[at + 3 * i + 2] = static_cast<uint8_t>(target);
            ++i;
        }
    }

private:
    void Target(uint8_t c, const Node& n) {
        if (!m_runs || !(n.kids.size() == 1 || n.kids.empty())) {
            out.push_back(c);
            Table(n);
            return;
        }
        // A run: follow the chain while each letter has exactly one successor.
        std::vector<std::pair<uint8_t, const Node*>> chain{{c, &n}};
        // A longer chain stops at 31 letters, and its last node gets a one-entry table that starts
        // the next run.
        while (chain.size() < 31 && chain.back().second->kids.size() == 1) {
            const auto& [next, kid] = *chain.back().second->kids.begin();
            chain.push_back({next, kid.get()});
        }
        out.push_back(static_cast<uint8_t>(chain.size()));
        for (size_t i = 0; i < chain.size(); ++i) {
            const Node* node = chain[i].second;
            out.push_back(chain[i].first);
            ++nodes;
            const bool last = i + 1 == chain.size();
            uint8_t flag = node->word ? 2 : 0;
            // With runs, the single word "ab" packs as 00 00 04 40, then 02 'a' 'b' 02: length,
            // letters, word flag. Flag 4 announces a table right behind it; a zero flag is left
            // out.
            if (last && !node->kids.empty()) flag |= 4;
            if (flag) out.push_back(flag);
            if (last && !node->kids.empty()) Table(*node);
        }
    }

    bool m_runs;
};

}  // namespace

std::vector<uint8_t> BuildThaiLexicon(const std::vector<std::string>& words, ThaiLexiconOptions options) {
    Node root;
    uint32_t count = 0;
    for (const std::string& w : words) {
        if (w.empty()) continue;
        Node* n = &root;
        for (char ch : w) {
            auto& kid = n->kids[static_cast<uint8_t>(ch)];
            if (!kid) kid = std::make_unique<Node>();
            n = kid.get();
        }
        // Tested before the mark is set, so a repeated word counts once.
        if (!n->word) ++count;
        n->word = true;
    }
    Packer packer(options.useRuns);
    packer.Table(root);

    ByteWriter w;
    w.zeros(256).u8(255).u8(2).u8(2).u8(0);
    w.u32(count).u32(packer.nodes);
    w.u32(packer.nodes + 2 * count + (options.breakCheckValue ? 1 : 0));
    w.u32(static_cast<uint32_t>(packer.out.size())).u32(1);
    w.bytes(packer.out.data(), packer.out.size());
    return w.data();
}

}  // namespace tol::tools
