// The product's Korean literals: a name or text the game data holds is written
// "..."_cp949 (compiled to the code-page-949 bytes the data uses), a string for an
// interface that takes UTF-8 is written "..."_utf8; a bare Korean literal is UTF-8
// that no archive entry and no Korean-service text ever matches. And a literal whose
// bytes are written escaped, with its text in a comment on the same line, holds the
// text of its comment.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "platform/text/code_page.h"

namespace {

namespace fs = std::filesystem;

// The product's folders and files: everything the client is built from, and the
// writers of the demo's game folder, whose names and texts are game data too.
const char* const kProductTrees[] = {"app",     "platform", "render",     "resource", "ui",
                                     "net",     "session",  "world",      "actor",    "game",
                                     "windows", "effect",   "wiring.cpp", "main.cpp", "tools"};

bool IsHangul(char32_t c) {
    return (c >= 0x1100 && c <= 0x11FF) || (c >= 0x3130 && c <= 0x318F) || (c >= 0xAC00 && c <= 0xD7A3);
}

// The code points of UTF-8 text; a byte that does not start a sequence stands for itself.
std::u32string Decode(std::string_view s) {
    std::u32string out;
    for (size_t i = 0; i < s.size();) {
        const auto b = static_cast<unsigned char>(s[i]);
        const size_t len = b < 0x80 ? 1 : (b >> 5) == 0x6 ? 2 : (b >> 4) == 0xE ? 3 : (b >> 3) == 0x1E ? 4 : 1;
        if (len == 1 || i + len > s.size()) {
            out += b;
            ++i;
            continue;
        }
        char32_t c = b & (0x7F >> len);
        for (size_t k = 1; k < len; ++k) c = (c << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
        out += c;
        i += len;
    }
    return out;
}

bool HasHangul(std::string_view s) {
    for (char32_t c : Decode(s))
        if (IsHangul(c)) return true;
    return false;
}

// The runs of Hangul in UTF-8 text.
std::vector<std::u32string> HangulRuns(std::string_view s) {
    std::vector<std::u32string> runs;
    std::u32string run;
    for (char32_t c : Decode(s)) {
        if (IsHangul(c)) {
            run += c;
        } else if (!run.empty()) {
            runs.push_back(run);
            run.clear();
        }
    }
    if (!run.empty()) runs.push_back(run);
    return runs;
}

// The bytes a narrow literal's body (between its quotes) stands for.
std::string Unescape(std::string_view body) {
    std::string out;
    for (size_t i = 0; i < body.size(); ++i) {
        if (body[i] != '\\' || i + 1 == body.size()) {
            out += body[i];
            continue;
        }
        const char e = body[++i];
        if (e == 'x') {
            unsigned v = 0;
            while (i + 1 < body.size() && std::isxdigit(static_cast<unsigned char>(body[i + 1]))) {
                const char d = static_cast<char>(std::tolower(static_cast<unsigned char>(body[++i])));
                v = v * 16 + static_cast<unsigned>(d <= '9' ? d - '0' : d - 'a' + 10);
            }
            out += static_cast<char>(v);
        } else if (e >= '0' && e <= '7') {
            unsigned v = static_cast<unsigned>(e - '0');
            for (int k = 0; k < 2 && i + 1 < body.size() && body[i + 1] >= '0' && body[i + 1] <= '7'; ++k)
                v = v * 8 + static_cast<unsigned>(body[++i] - '0');
            out += static_cast<char>(v);
        } else {
            switch (e) {
            case 'n': out += '\n'; break;
            case 't': out += '\t'; break;
            case 'r': out += '\r'; break;
            default: out += e; break;  // \\ \" \' \?
            }
        }
    }
    return out;
}

struct Literal {
    int line;
    std::string prefix;  // u8, u, U, L, or empty
    bool raw;
    std::string body;    // between the quotes, as written
    std::string suffix;  // a user-defined literal's suffix
};

struct Scanned {
    std::vector<Literal> literals;
    std::vector<std::pair<int, std::string>> comments;  // line comments, by line
};

bool IsIdentChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

// The string and character literals and the line comments of a C++ source.
Scanned Scan(std::string_view src) {
    Scanned out;
    int line = 1;
    size_t i = 0;
    const size_t n = src.size();
    auto identAt = [&](size_t from) {
        size_t j = from;
        while (j < n && IsIdentChar(src[j])) ++j;
        return std::string(src.substr(from, j - from));
    };
    while (i < n) {
        const char c = src[i];
        if (c == '\n') {
            ++line;
            ++i;
        } else if (src.substr(i, 2) == "//") {
            const size_t end = std::min(src.find('\n', i), n);
            out.comments.emplace_back(line, std::string(src.substr(i + 2, end - i - 2)));
            i = end;
        } else if (src.substr(i, 2) == "/*") {
            const size_t end = std::min(src.find("*/", i + 2), n);
            for (size_t k = i; k < end; ++k) line += src[k] == '\n';
            i = std::min(end + 2, n);
        } else if (IsIdentChar(c)) {
            // An identifier, a number (with digit separators) or a literal's prefix.
            size_t j = i;
            while (j < n &&
                   (IsIdentChar(src[j]) || (src[j] == '\'' && std::isdigit(static_cast<unsigned char>(src[i])))))
                ++j;
            const std::string word(src.substr(i, j - i));
            const bool prefix = word == "u8" || word == "u" || word == "U" || word == "L" || word == "R" ||
                                word == "u8R" || word == "uR" || word == "UR" || word == "LR";
            if (j < n && src[j] == '"' && prefix) {
                const bool raw = word.back() == 'R';
                Literal lit{line, raw ? word.substr(0, word.size() - 1) : word, raw, {}, {}};
                size_t end;
                if (raw) {
                    const size_t open = src.find('(', j);
                    const std::string close = ")" + std::string(src.substr(j + 1, open - j - 1)) + "\"";
                    const size_t stop = std::min(src.find(close, open), n);
                    lit.body = std::string(src.substr(open + 1, stop - open - 1));
                    end = std::min(stop + close.size(), n);
                } else {
                    size_t k = j + 1;
                    while (k < n && src[k] != '"' && src[k] != '\n') k += src[k] == '\\' ? 2 : 1;
                    lit.body = std::string(src.substr(j + 1, k - j - 1));
                    end = std::min(k + 1, n);
                }
                for (size_t k = i; k < end; ++k) line += src[k] == '\n';
                lit.suffix = identAt(end);
                out.literals.push_back(lit);
                i = end + lit.suffix.size();
            } else {
                i = j;
            }
        } else if (c == '"' || c == '\'') {
            size_t k = i + 1;
            while (k < n && src[k] != c && src[k] != '\n') k += src[k] == '\\' ? 2 : 1;
            Literal lit{line, {}, false, std::string(src.substr(i + 1, k - i - 1)), {}};
            const size_t end = std::min(k + 1, n);
            lit.suffix = identAt(end);
            out.literals.push_back(lit);
            i = end + lit.suffix.size();
        } else {
            ++i;
        }
    }
    return out;
}

// What is wrong with a source's Korean literals, one line a finding ("line: what").
std::vector<std::string> Findings(std::string_view src) {
    std::vector<std::string> found;
    const Scanned scanned = Scan(src);
    for (const Literal& lit : scanned.literals) {
        // A prefixed literal is UTF-8, UTF-16 or UTF-32 by its type.
        if (!lit.prefix.empty() || !HasHangul(lit.body)) continue;
        if (lit.suffix == "_cp949" || lit.suffix == "_utf8") continue;
        found.push_back(std::to_string(lit.line) + ": a Korean literal in UTF-8 (\"" + lit.body +
                        "\"): write \"...\"_cp949 for a name or text of the game data, \"...\"_utf8 for a "
                        "UTF-8 interface");
    }
    for (const Literal& lit : scanned.literals) {
        // A literal without escapes is checked above.
        if (!lit.prefix.empty() || lit.raw || !lit.suffix.empty() || lit.body.find('\\') == std::string::npos ||
            HasHangul(lit.body))
            continue;
        const std::string bytes = Unescape(lit.body);
        if (HasHangul(bytes) && tol::text::ToUtf8(bytes, 65001) == bytes) {
            found.push_back(std::to_string(lit.line) + ": escaped UTF-8 Korean (\"" + bytes +
                            "\"): the game data holds code page 949");
            continue;
        }
        const std::string text = tol::text::ToUtf8(bytes, 949);
        const auto runs = HangulRuns(text);
        if (runs.empty()) continue;
        for (const auto& [line, comment] : scanned.comments) {
            if (line != lit.line || !HasHangul(comment)) continue;
            const std::u32string said = Decode(comment);
            for (const std::u32string& run : runs) {
                if (said.find(run) != std::u32string::npos) continue;
                found.push_back(std::to_string(lit.line) + ": the escaped bytes say \"" + text +
                                "\", which the comment beside them does not (" + comment + ")");
                break;
            }
        }
    }
    return found;
}

TEST(KoreanLiterals, TheCheckFindsWhatItShould) {
    struct Case {
        const char* what;
        std::string source;
        size_t findings;
    } cases[] = {
        {"a bare sound name", "Sound(\"effect\\\\바실리카.wav\");\n", 1},
        {"a converted name", "Sound(\"effect\\\\바실리카.wav\"_cp949);\n", 0},
        {"a marked UTF-8 face name", "{\"굴림\"_utf8, \"Gulim\"}\n", 0},
        {"a Korean comment", "// \"바실리카\"\n/* 이팩트 */ int x = 1'000;\n", 0},
        {"a UTF-8 literal by its type", "auto s = u8\"굴림\"; auto w = U\"한\";\n", 0},
        {"a raw literal", "R\"x(이팩트)x\"\n", 1},
        {"a character literal", "char c = 'ㅇ';\n", 1},
        {"a literal after a digit separator", "int n = 1'000; f(\"메시지\");\n", 1},
        {"escaped bytes beside their text", "f(\"\\xB9\\xD9\\xBD\\xC7\\xB8\\xAE\\xC4\\xAB\");  // 바실리카\n", 0},
        {"octal bytes beside their text", "f(\"\\300\\314\\306\\321\\306\\256\");  // \"이팩트\"\n", 0},
        {"escaped bytes that say another text", "f(\"\\xB0\\xA1\\xBD\\xBA\\xC6\\xE7\");  // 바실리카\n", 1},
        {"escaped bytes with a comment elsewhere", "// 가스펠\nf(\"\\xB9\\xD9\\xBD\\xC7\");\n", 0},
        {"escaped UTF-8", "f(\"effect\\\\\\xEB\\xB0\\x94.wav\");\n", 1},
    };
    for (const Case& c : cases) {
        const auto found = Findings(c.source);
        std::string all;
        for (const auto& f : found) all += f + "\n";
        EXPECT_EQ(found.size(), c.findings) << c.what << "\n" << all;
    }
}

TEST(KoreanLiterals, TheProductHoldsNoUtf8KoreanData) {
    const fs::path root = TOL_SOURCE_DIR;
    std::string report;
    size_t files = 0;
    for (const char* tree : kProductTrees) {
        std::vector<fs::path> paths;
        if (fs::is_regular_file(root / tree)) {
            paths.push_back(root / tree);
        } else {
            for (const auto& e : fs::recursive_directory_iterator(root / tree)) paths.push_back(e.path());
        }
        for (const fs::path& p : paths) {
            const std::string ext = p.extension().string();
            if (ext != ".cpp" && ext != ".h" && ext != ".inc") continue;
            std::ifstream in(p, std::ios::binary);
            std::stringstream text;
            text << in.rdbuf();
            ++files;
            for (const std::string& f : Findings(text.str())) report += fs::relative(p, root).string() + ":" + f + "\n";
        }
    }
    EXPECT_GT(files, 100u);
    EXPECT_TRUE(report.empty()) << report;
}

}  // namespace
