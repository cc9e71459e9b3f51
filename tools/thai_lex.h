// Writes Thai word-break lexicons ("ftwrk.lex"): a 280-byte header and a packed trie of
// code-page-874 words. Chains of single-child letters can be packed as runs.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace tol::tools {

struct ThaiLexiconOptions {
    bool useRuns = false;          // pack single-child chains as runs (length byte, letters, flags)
    bool breakCheckValue = false;  // write a wrong check value (a damaged file)
};

std::vector<uint8_t> BuildThaiLexicon(const std::vector<std::string>& words, ThaiLexiconOptions options = {});

}  // namespace tol::tools
