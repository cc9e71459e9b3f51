/*
 * Finds, in C++ source text, the message ids that can reach the MsgStr and GetMsgStrRaw lookups,
 * and the format calls that fill such messages with arguments. The sources are read, cut into
 * tokens and given bracket partners; from then on names are matched by their text, without type
 * information. The scanner first indexes constants, tables, structs and functions, then follows a
 * lookup's argument back through tables, callers, loops, assignments and return statements until
 * it meets plain numbers. These steps call one another recursively and share the ids found, the
 * set of walks done and a depth count, so an outer walk has to set that state up before it starts.
 */
#include "tests/tools/shown_msg_ids.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace tol::test {

namespace {

namespace fs = std::filesystem;

// Text covers string, character and raw literals. Punct is what is left over: one character, or
// one of the longer operators that Tokenize knows.
enum class Kind { Ident, Number, Punct, Text };

// A literal's text keeps its quotes, so a quoted "(" can't be taken for a bracket. A raw literal
// keeps no text at all.
struct Token {
    Kind kind;
    std::string text;
    int line;
};

// The two vectors have the same length, and an index into one is valid in the other. Ranges point
// at a Source by address, so it must stay in place once the Scanner has indexed it.
struct Source {
    std::string file;
    std::vector<Token> tokens;
    std::vector<size_t> match;  // the partner of each bracket, else npos
};

// Stands for no partner, no initializer or no enclosing function, depending on the caller. Adding
// 1 to it wraps to 0, which the checks of the form match + 1 == end rely on to fail for an
// unmatched bracket.
constexpr size_t npos = static_cast<size_t>(-1);

// Comments and preprocessor lines leave no tokens, so the scanner can look at neighbouring tokens
// directly. Each branch moves i past what it consumed and keeps the line count in step.
std::vector<Token> Tokenize(const std::string& s) {
    // The three-character operators stand first because the first hit wins: with "<<" ahead of
    // "<<=", the latter would split into "<<" and "=", and that "=" would look like an assignment.
    // The ellipsis is not listed, so it comes out as three "." tokens, which ParamCount counts on.
    static const char* const kLong[] = {"<<=", ">>=", "->", "::", "==", "!=", "<=", ">=", "&&", "||",
                                        "++",  "--",  "<<", ">>", "+=", "-=", "*=", "/=", "|=", "&="};
    std::vector<Token> out;
    int line = 1;
    // Stays true over leading blanks, so an indented '#' still opens a preprocessor line, while a
    // '#' after other tokens does not.
    bool lineStart = true;
    for (size_t i = 0; i < s.size();) {
        const char c = s[i];
        if (c == '\n') {
            ++line;
            lineStart = true;
            ++i;
            continue;
        }
        if (std::isspace(static_cast<unsigned char>(c))) {
            ++i;
            continue;
        }
        if (c == '#' && lineStart) {  // a preprocessor line, with its continuations
            // Stops on the closing newline without consuming it, so that the branch above counts
            // the line and sets lineStart again. The character at i is '#' on entry, so s[i - 1]
            // is first read when i is already past it.
            while (i < s.size() && !(s[i] == '\n' && s[i - 1] != '\\')) {
                if (s[i] == '\n') ++line;
                ++i;
            }
            continue;
        }
        lineStart = false;
        if (s.compare(i, 2, "//") == 0) {
            while (i < s.size() && s[i] != '\n') ++i;
            continue;
        }
        if (s.compare(i, 2, "/*") == 0) {
            const size_t end = s.find("*/", i + 2);
            // A comment that is never closed runs to the end of the text.
            const size_t stop = end == std::string::npos ? s.size() : end + 2;
            line += static_cast<int>(
                std::count(s.begin() + static_cast<long>(i), s.begin() + static_cast<long>(stop), '\n'));
            i = stop;
            continue;
        }
        if (c == 'R' && i + 1 < s.size() && s[i + 1] == '"') {  // a raw text
            const size_t open = s.find('(', i);
            // The delimiter between the quote and the parenthesis is part of the closing mark:
            // R"x(a)x" is closed by )x", so a plain )" inside the literal does not end it.
            const std::string close = ")" + s.substr(i + 2, open - i - 2) + "\"";
            const size_t end = s.find(close, open);
            const size_t stop = end == std::string::npos ? s.size() : end + close.size();
            line += static_cast<int>(
                std::count(s.begin() + static_cast<long>(i), s.begin() + static_cast<long>(stop), '\n'));
            // The literal's newlines were added above, so the token carries the line on which the
            // literal ends.
            out.push_back({Kind::Text, "", line});
            i = stop;
            continue;
        }
        if (c == '"' || c == '\'') {
            // A backslash takes the next character with it, so \" does not close the literal. If
            // the text ends first, substr cuts the token at the end.
            size_t j = i + 1;
            while (j < s.size() && s[j] != c) j += s[j] == '\\' ? 2 : 1;
            out.push_back({Kind::Text, s.substr(i, j + 1 - i), line});
            i = j + 1;
            continue;
        }
        if (std::isdigit(static_cast<unsigned char>(c))) {
            // Letters, digit separators and dots are taken too, so 0x1F, 12u and 2.5f are one
            // token each. DecimalValue later decides which of them can be an id.
            size_t j = i;
            while (j < s.size() && (std::isalnum(static_cast<unsigned char>(s[j])) || s[j] == '\'' || s[j] == '.')) ++j;
            out.push_back({Kind::Number, s.substr(i, j - i), line});
            i = j;
            continue;
        }
        if (std::isalpha(static_cast<unsigned char>(c)) || c == '_') {
            size_t j = i;
            while (j < s.size() && (std::isalnum(static_cast<unsigned char>(s[j])) || s[j] == '_')) ++j;
            out.push_back({Kind::Ident, s.substr(i, j - i), line});
            i = j;
            continue;
        }
        // The default is the single character; the table replaces it when a longer operator starts
        // here. Since p holds the text that was matched, its size is also the step forward.
        std::string p(1, c);
        for (const char* l : kLong)
            if (s.compare(i, std::char_traits<char>::length(l), l) == 0) {
                p = l;
                break;
            }
        out.push_back({Kind::Punct, p, line});
        i += p.size();
    }
    return out;
}

// Uses a stack of open brackets: a closing one is paired with the latest still open, and both
// sides get each other's index. Angle brackets are not paired, because "<" may as well be a
// comparison. A bracket without a partner keeps npos, which callers test before they jump.
std::vector<size_t> MatchBrackets(const std::vector<Token>& t) {
    std::vector<size_t> match(t.size(), npos);
    std::vector<size_t> open;
    for (size_t i = 0; i < t.size(); ++i) {
        if (t[i].kind != Kind::Punct) continue;
        const std::string& p = t[i].text;
        if (p == "(" || p == "[" || p == "{") {
            open.push_back(i);
        } else if ((p == ")" || p == "]" || p == "}") && !open.empty()) {
            match[i] = open.back();
            match[open.back()] = i;
            open.pop_back();
        }
    }
    return match;
}

// A decimal number as an id (hex numbers are colours and masks, never ids).
bool DecimalValue(const std::string& text, int* value) {
    // A leading zero means hex, octal or a fraction and is refused, except for the plain "0".
    if (text.size() > 1 && text[0] == '0') return text == "0" ? (*value = 0, true) : false;
    if (text.find('.') != std::string::npos) return false;
    char* end = nullptr;
    // strtol stops at the first character that is not a digit, so a suffix is ignored and "12u"
    // gives 12.
    const long v = std::strtol(text.c_str(), &end, 10);
    if (end == text.c_str()) return false;
    *value = static_cast<int>(v);
    return true;
}

// The kind is tested first, so names, numbers and literals are never taken for an operator.
bool IsOneOf(const Token& t, std::initializer_list<const char*> list) {
    if (t.kind != Kind::Punct) return false;
    return std::any_of(list.begin(), list.end(), [&](const char* p) { return t.text == p; });
}

// A number next to one of these is an operand, not an id.
bool IsOperatorBefore(const Token& t) {
    // Both signs are in this list, so in "x + 3" the 3 is an operand, and a number after a minus
    // is not an id either.
    return IsOneOf(t,
                   {"==", "!=", "<", ">", "<=", ">=", "&", "|", "^", "%", "/", "*", "-", "+", "<<", ">>", "&&", "||"});
}
bool IsOperatorAfter(const Token& t) {
    // Unlike the list above, this one leaves out "+" and "-": in "1200 + i" the 1200 has to stay
    // an id, because it is the base that BaseRange counts from.
    return IsOneOf(t, {"==", "!=", "<", ">", "<=", ">=", "&", "|", "^", "%", "/", "*", "<<", ">>", "&&", "||"});
}

// Holds a plain pointer into the Scanner's own sources, so it is valid only as long as that vector
// is neither changed nor destroyed.
struct Range {
    const Source* src;
    size_t begin, end;  // tokens [begin, end)
};

class Scanner {
public:
    // The sources are moved in before Index runs, since the index stores the addresses of the
    // vector's elements. Copying a Scanner would leave the copy's index pointing at the sources of
    // the first one.
    explicit Scanner(std::vector<Source> sources) : m_sources(std::move(sources)) { Index(); }

    // Looks for calls of the two lookups and walks what stands between their parentheses. Ids
    // collect in m_found over all calls, and an id keeps the first site that gave it, so the order
    // of the sources decides which site is reported.
    std::map<int, MsgIdSite> Run() {
        for (const Source& s : m_sources) {
            const auto& t = s.tokens;
            for (size_t i = 0; i + 1 < t.size(); ++i) {
                if (t[i].kind != Kind::Ident || (t[i].text != "MsgStr" && t[i].text != "GetMsgStrRaw")) continue;
                if (t[i + 1].text != "(" || s.match[i + 1] == npos) continue;
                const size_t close = s.match[i + 1];
                // A declaration or definition of the lookup itself.
                if (close > i + 2 && t[i + 2].kind == Kind::Ident && t[i + 3].kind == Kind::Ident) continue;
                // The depth starts anew for each call, but m_walked is kept: a table or function
                // already walked for an earlier call has its ids in m_found, and walking it again
                // would add nothing.
                m_depth = 0;
                Ids({&s, i + 2, close}, "");
            }
        }
        return m_found;
    }

    // The calls that fill a message's text with arguments: the kinds a checked format
    // call names ("sd"), or the count of arguments a printf-like call passes.
    std::multimap<int, MsgFormatUse> FormatUses() {
        // One call gives one entry per id its argument can take. Format(1203, "sd", a, b) yields
        // 1203 with the kinds sd and a count of -1; snprintf(buf, n, MsgStr(1203), a, b) yields
        // 1203 with no kinds and a count of 2.
        std::multimap<int, MsgFormatUse> uses;
        for (const Source& s : m_sources) {
            const auto& t = s.tokens;
            for (size_t i = 0; i + 1 < t.size(); ++i) {
                if (t[i].kind != Kind::Ident || t[i + 1].text != "(" || s.match[i + 1] == npos) continue;
                const auto args = Elements(s, i + 1);
                if (args.empty()) continue;
                // Format(id, "kinds", ...): the id's text is checked against the kinds.
                if (t[i].text == "Format" && args.size() >= 2 && t[args[1].begin].kind == Kind::Text &&
                    args[1].end == args[1].begin + 1) {
                    // The token still has its quotes, so the first and last characters are cut
                    // off: "sd" with quotes is four characters long, and two of them are kept.
                    const std::string& q = t[args[1].begin].text;
                    for (const int id : IdsOf(args[0]))
                        uses.emplace(id, MsgFormatUse{s.file, t[i].line, q.substr(1, q.size() - 2), -1});
                    // A call with literal kinds is done here and must not be counted again by the
                    // rule below.
                    continue;
                }
                // snprintf(buffer, size, MsgStr(id), ...), Format(MsgStr(id), ...) and the
                // client's checked FormatMsgText(MsgStr(id), "kinds", ...). One variable can
                // carry ids to calls that pass different kinds (a hit line for one name or for
                // two), so these bound the conversions by the most arguments passed.
                size_t formatArg = npos, firstArgument = npos;
                if (t[i].text == "snprintf" && args.size() >= 3) formatArg = 2;
                if (t[i].text == "Format" && t[args[0].begin].kind == Kind::Ident) formatArg = 0;
                if (t[i].text == "FormatMsgText" && args.size() >= 2) formatArg = 0, firstArgument = 2;
                if (formatArg == npos) continue;
                // Without a list of kinds, the arguments start right after the format.
                // FormatMsgText sets its own start, because its kinds sit in between.
                if (firstArgument == npos) firstArgument = formatArg + 1;
                const Range& f = args[formatArg];
                // The format has to be exactly one MsgStr(...) call: at least three tokens, with
                // the parenthesis closing at the argument's end. Anything longer, such as a
                // conditional around the call, is passed over.
                if (f.end < f.begin + 3 || t[f.begin].text != "MsgStr" || t[f.begin + 1].text != "(" ||
                    s.match[f.begin + 1] + 1 != f.end)
                    continue;
                // With snprintf the format is argument 2 and the values start at 3, so a call with
                // five arguments passes 2.
                const int passed = static_cast<int>(args.size() - firstArgument);
                for (const int id : IdsOf({&s, f.begin + 2, f.end - 1}))
                    uses.emplace(id, MsgFormatUse{s.file, t[i].line, "", passed});
            }
        }
        return uses;
    }

private:
    // The ids an expression gives, apart from those found so far.
    std::set<int> IdsOf(const Range& r) {
        // Sets the ids found so far aside and gives them back at the end, so the result holds what
        // this expression alone can give.
        std::map<int, MsgIdSite> kept;
        kept.swap(m_found);
        // The marks of earlier walks have to go: a table already walked for another call would
        // otherwise be skipped here, and its ids would be absent from this result.
        m_walked.clear();
        m_depth = 0;
        Ids(r, "");
        std::set<int> ids;
        for (const auto& [id, site] : m_found) ids.insert(id);
        m_found.swap(kept);
        return ids;
    }

    // Must not grow or be reordered after Index, because the ranges and scopes refer to its
    // elements by address.
    std::vector<Source> m_sources;
    // Each id with the place where it was first met.
    std::map<int, MsgIdSite> m_found;
    // How many Ids calls are nested at the moment. Every way out of Ids takes its own step back.
    int m_depth = 0;
    // name -> the initializers of its definitions (a constant or a table)
    std::map<std::string, std::vector<Range>> m_defs;
    // table name -> its element type
    std::map<std::string, std::string> m_tableType;
    // struct name -> members in order
    std::map<std::string, std::vector<std::string>> m_members;
    // function name -> (parameter list, body)
    std::map<std::string, std::vector<std::pair<Range, Range>>> m_functions;
    // What was already walked: each walk adds the same ids again.
    std::set<std::string> m_walked;
    // The functions each header declares (by the header's path without ".h"): a
    // function of a .cpp file is called from other files when its own header declares it.
    std::map<std::string, std::set<std::string>> m_declared;

    // Makes a source and its header comparable: "ui/chat.cpp" and "ui/chat.h" both give "ui/chat".
    static std::string Stem(const std::string& file) { return file.substr(0, file.rfind('.')); }
    // Tells whether a function can be used outside the file that defines it. A function defined in
    // a header counts as well, since a header's stem is its own.
    bool Shared(const Source& definer, const std::string& function) {
        const auto it = m_declared.find(Stem(definer.file));
        return it != m_declared.end() && it->second.count(function);
    }

    // Marks the key before the walk starts, so it also ends cycles: with a = b and b = a, the
    // second visit to a stops here.
    bool FirstWalk(const std::string& key) { return m_walked.insert(key).second; }
    // The first part keeps the kinds of walk apart, so that a span walked as an expression is not
    // confused with calls searched in the same span. Any value that changes the result of a walk
    // has to go into its key.
    static std::string Key(const char* what, const Source* s, size_t a, size_t b, const std::string& name) {
        return std::string(what) + "|" + (s ? s->file : "") + "|" + std::to_string(a) + "|" + std::to_string(b) + "|" +
               name;
    }

    // An id, named at the given place of a source.
    void Add(int id, const Source& s, int line) {
        // emplace leaves an existing entry alone, so a later place does not replace the first.
        // Negative values are no ids and are dropped.
        if (id >= 0) m_found.emplace(id, MsgIdSite{s.file, line});
    }

    // Goes over the tokens of a source up to three times: for structs and constants, for the names
    // a header declares, and for function definitions. All sources have to be indexed before the
    // first walk, because a name may be defined in a file that comes later.
    void Index() {
        for (const Source& s : m_sources) {
            const auto& t = s.tokens;
            for (size_t i = 0; i < t.size(); ++i) {
                if (t[i].kind != Kind::Ident) continue;
                // struct Name { members }  or  struct { members } name[] = ...
                if ((t[i].text == "struct" || t[i].text == "class") && i + 1 < t.size()) {
                    size_t brace = i + 1;
                    std::string name;
                    if (t[brace].kind == Kind::Ident) name = t[brace++].text;
                    // Base classes are stepped over on the way to the brace. Meeting one of the
                    // other marks first means there is no body: a forward declaration, a
                    // parameter, or a template's "class T>".
                    while (brace < t.size() && t[brace].text != "{" && t[brace].text != ";" && t[brace].text != "(" &&
                           t[brace].text != ")" && t[brace].text != ">")
                        ++brace;
                    if (brace >= t.size() || t[brace].text != "{" || s.match[brace] == npos) continue;
                    std::vector<std::string> members = Members(s, brace);
                    const size_t after = s.match[brace] + 1;
                    // A struct without a name is filed under the table it declares: in "struct {
                    // int id; } kRows[] = ..." the members go under "@kRows", and the table's type
                    // below is set to the same key.
                    if (name.empty() && after < t.size() && t[after].kind == Kind::Ident) name = "@" + t[after].text;
                    if (!name.empty()) m_members[name] = members;
                    // Goes on with the next token, not behind the closing brace, so that structs
                    // and constants inside the body are indexed too.
                    continue;
                }
                if (i + 1 >= t.size()) continue;
                // Name [..] = init  |  Name [..] {init}  |  Name = init
                size_t j = i + 1;
                while (j < t.size() && t[j].text == "[" && s.match[j] != npos) j = s.match[j] + 1;
                // True when at least one pair of brackets followed the name. That is what lets a
                // brace right after it count as an initializer; without brackets an "=" is needed.
                const bool table = j > i + 1;
                if (j >= t.size()) continue;
                size_t init = npos;
                if (t[j].text == "=") init = j + 1;
                if (table && t[j].text == "{") init = j;
                if (init == npos || init >= t.size()) continue;
                if (!IsDeclaration(t, i) || !IsConstantName(t[i].text)) continue;
                size_t end = init;
                if (t[init].text == "{" && s.match[init] != npos) {
                    end = s.match[init] + 1;
                } else {
                    while (end < t.size() && t[end].text != ";" && t[end].text != "," && t[end].text != ")" &&
                           t[end].text != "}") {
                        // Jumps over nested brackets, so that a comma between a call's arguments
                        // does not end the initializer.
                        if (s.match[end] != npos && IsOneOf(t[end], {"(", "[", "{"})) end = s.match[end];
                        ++end;
                    }
                }
                // The same name can be defined in several functions or files. All of them are
                // kept, and DefsOf picks by the place of use.
                m_defs[t[i].text].push_back({&s, init, end});
                // The word directly before the name is taken as the row type, as in "Row kRows[]".
                // After a closing angle bracket there is no such word and no type is stored.
                if (i > 0 && t[i - 1].kind == Kind::Ident) m_tableType[t[i].text] = t[i - 1].text;
                if (i > 0 && t[i - 1].text == "}" && s.match[i - 1] != npos) m_tableType[t[i].text] = "@" + t[i].text;
            }
            // Every name followed by "(" in a header counts as declared there. Parameters are not
            // compared, so one overload in the header stands for all of that name.
            const bool header = s.file.size() > 2 && s.file.compare(s.file.size() - 2, 2, ".h") == 0;
            for (size_t i = 0; header && i + 1 < t.size(); ++i)
                if (t[i].kind == Kind::Ident && t[i + 1].text == "(") m_declared[Stem(s.file)].insert(t[i].text);
            // Function definitions: name ( params ) [const|override|noexcept] {
            for (size_t i = 0; i + 1 < t.size(); ++i) {
                if (t[i].kind != Kind::Ident || t[i + 1].text != "(" || s.match[i + 1] == npos) continue;
                size_t k = s.match[i + 1] + 1;
                while (k < t.size() && t[k].kind == Kind::Ident &&
                       (t[k].text == "const" || t[k].text == "override" || t[k].text == "noexcept"))
                    ++k;
                // A trailing return type lies between the parameters and the body and is skipped;
                // a ";" on the way means a mere declaration, which the next test drops.
                if (k < t.size() && t[k].text == "->") {
                    while (k < t.size() && t[k].text != "{" && t[k].text != ";") ++k;
                }
                if (k >= t.size() || t[k].text != "{" || s.match[k] == npos) continue;
                // These have the same shape as a definition, a word with parentheses and a braced
                // block, and are told apart by the word alone.
                if (t[i].text == "if" || t[i].text == "for" || t[i].text == "while" || t[i].text == "switch") continue;
                // Both ranges leave out their brackets.
                m_functions[t[i].text].push_back({{&s, i + 2, s.match[i + 1]}, {&s, k + 1, s.match[k]}});
            }
        }
    }

    // The sources name their constants and tables kName.
    static bool IsConstantName(const std::string& name) {
        // The capital after the k keeps ordinary words apart: kRows passes, key does not. The
        // length test comes first, so name[1] exists.
        return name.size() > 1 && name[0] == 'k' && std::isupper(static_cast<unsigned char>(name[1]));
    }

    // Judges by the token before the name. A type name, "*", "&", ">", the brace of an unnamed
    // struct or the comma of "int kA = 1, kB = 2" speaks for a declaration; after return, case or
    // else the name is merely used.
    static bool IsDeclaration(const std::vector<Token>& t, size_t i) {
        if (i == 0) return false;
        const Token& prev = t[i - 1];
        if (prev.kind == Kind::Ident) return prev.text != "return" && prev.text != "case" && prev.text != "else";
        return prev.text == "*" || prev.text == "&" || prev.text == ">" || prev.text == "}" || prev.text == ",";
    }

    // The order of the result matters, because a member's position is used as the column in a
    // table's rows. For "int id = 0, line[2];" it gives id and line.
    static std::vector<std::string> Members(const Source& s, size_t brace) {
        std::vector<std::string> members;
        const auto& t = s.tokens;
        const size_t close = s.match[brace];
        size_t start = brace + 1;
        for (size_t k = brace + 1; k < close; ++k) {
            if (IsOneOf(t[k], {"(", "{", "["}) && s.match[k] != npos) {
                if (t[k].text == "(" || (t[k].text == "{" && k > start && t[k - 1].text == ")")) {
                    // a member function: skip its declaration or body
                    size_t e = s.match[k];
                    // Behind the parameters there may be words such as const, so the search goes
                    // on to the ";" of a declaration or the "{" of a body, and a body is jumped
                    // over whole.
                    if (t[k].text == "(") {
                        e = s.match[k] + 1;
                        while (e < close && t[e].text != ";" && t[e].text != "{") ++e;
                        if (e < close && t[e].text == "{") e = s.match[e];
                    }
                    k = e;
                    // The next statement begins behind the function; otherwise the words of its
                    // declaration would be searched for the next member's name.
                    start = k + 1;
                    continue;
                }
                k = s.match[k];
                continue;
            }
            if (t[k].text == ";" || t[k].text == ",") {
                // the member's name: the last identifier before '=' or '[' or '{' in the statement
                size_t e = k;
                // Cuts off the initializer or array size first, so that a name used in there is
                // not taken for the member's own.
                for (size_t m = start; m < k; ++m)
                    if (IsOneOf(t[m], {"=", "[", "{"})) {
                        e = m;
                        break;
                    }
                for (size_t m = e; m > start; --m)
                    if (t[m - 1].kind == Kind::Ident) {
                        members.push_back(t[m - 1].text);
                        break;
                    }
                // "int a, b;": the next name shares the type
                start = k + 1;
            }
        }
        return members;
    }

    // The top-level comma-separated parts between the bracket at `open` and its partner:
    // a braced list's elements or a call's arguments.
    static std::vector<Range> Elements(const Source& s, size_t open) {
        // The bracket must have a partner. The loop includes the closing bracket so that the last
        // part is stored as well. Empty parts are dropped: "()" gives none, and {1, {2, 3}, 4,}
        // gives three elements, the middle one whole.
        std::vector<Range> out;
        const size_t close = s.match[open];
        size_t start = open + 1;
        for (size_t k = open + 1; k <= close; ++k) {
            if (k < close && IsOneOf(s.tokens[k], {"(", "[", "{"}) && s.match[k] != npos) {
                k = s.match[k];
                continue;
            }
            if (k == close || s.tokens[k].text == ",") {
                if (k > start) out.push_back({&s, start, k});
                start = k + 1;
            }
        }
        return out;
    }

    // The ids a table's initializer holds: every element, or the column of each row.
    void TableIds(const Range& init, int column) {
        // A negative column takes all elements, at any depth of braces. With column 1, the rows
        // {{1, 1203}, {2, 1204}} give 1203 and 1204, and the first cells are left out.
        const Source& s = *init.src;
        if (init.begin >= init.end) return;
        if (s.tokens[init.begin].text != "{") {
            // A single value such as kFirst = 1203 has no columns, so it gives ids only when none
            // was asked for.
            if (column < 0) Ids(init, "");
            return;
        }
        for (const Range& e : Elements(s, init.begin)) {
            if (s.tokens[e.begin].text == "{" && s.match[e.begin] + 1 == e.end) {
                if (column < 0) {
                    TableIds(e, -1);
                } else {
                    // A row; a row of rows (std::array's double braces) is walked into.
                    const auto cells = Elements(s, e.begin);
                    if (!cells.empty() && s.tokens[cells[0].begin].text == "{" && cells.size() == 1)
                        TableIds(cells[0], column);
                    else if (static_cast<size_t>(column) < cells.size())
                        Ids(cells[static_cast<size_t>(column)], "");
                    else if (!cells.empty() && s.tokens[cells[0].begin].text == "{")
                        TableIds(e, column);
                }
            } else if (column < 0) {
                Ids(e, "");
            }
        }
    }

    // Returns -1 when no field is asked for, -2 when the row type or the field is not known, and
    // otherwise the position. "#2" stands for column 2 directly; it comes from a structured
    // binding, where the place in the brackets is known but not the member's name.
    int ColumnOf(const std::string& table, const std::string& field) {
        if (field.empty()) return -1;
        if (field[0] == '#') return std::atoi(field.c_str() + 1);
        const auto type = m_tableType.find(table);
        if (type == m_tableType.end()) return -2;
        const auto members = m_members.find(type->second);
        if (members == m_members.end()) return -2;
        const auto it = std::find(members->second.begin(), members->second.end(), field);
        return it == members->second.end() ? -2 : static_cast<int>(it - members->second.begin());
    }

    // The function body holding token `at` (its open brace), npos at file scope.
    static size_t FunctionOf(const Source& s, size_t at) {
        // The scopes come innermost first and fn is overwritten on the way, so it ends as the
        // outermost one with a parameter list. Blocks of an if or a for inside the function
        // therefore give the same result as the function itself.
        size_t fn = npos;
        for (const Scope& sc : Scopes(s, at))
            if (sc.paramOpen != npos) fn = sc.open;
        return fn;
    }

    // The definitions of a name seen from token `at`: those of its function, else those
    // of its file's scope, else those of a header.
    std::vector<Range> DefsOf(const std::string& name, const Source& from, size_t at) {
        // A nearer definition hides the wider ones. A name defined only in some other .cpp file
        // gives an empty list, and the caller then treats it as a local name.
        const auto it = m_defs.find(name);
        if (it == m_defs.end()) return {};
        const size_t fn = FunctionOf(from, at);
        std::vector<Range> local, file, shared;
        for (const Range& r : it->second) {
            if (r.src == &from) {
                const size_t defFn = FunctionOf(from, r.begin);
                if (defFn == npos) file.push_back(r);
                // The same open brace means the same function, so a constant inside another
                // function of this file is left out.
                if (defFn != npos && defFn == fn) local.push_back(r);
            }
            if (r.src->file.size() > 2 && r.src->file.compare(r.src->file.size() - 2, 2, ".h") == 0)
                shared.push_back(r);
        }
        if (!local.empty()) return local;
        return file.empty() ? shared : file;
    }

    // The named constant or table `name`, its `field` (or "#n", a column) when given.
    bool ConstantIds(const std::string& name, const std::string& field, const Source& from, size_t at) {
        // The result says whether the name is a known constant, not whether it gave ids. On false
        // the caller looks for a local variable of that name instead.
        const auto defs = DefsOf(name, from, at);
        if (defs.empty()) return false;
        for (const Range& r : defs) {
            const int column = ColumnOf(name, field);
            if (column == -2) {
                // The field of a table of another kind of rows: every table whose rows
                // have that field.
                FieldIds(field);
                continue;
            }
            TableIds(r, column);
        }
        return true;
    }

    // Every table whose row type has the member `field`: that column.
    void FieldIds(const std::string& field) {
        // The field name alone is the key, since the result does not depend on where the field was
        // read.
        if (!FirstWalk(Key("field", nullptr, 0, 0, field))) return;
        for (const auto& [table, type] : m_tableType) {
            const auto members = m_members.find(type);
            if (members == m_members.end()) continue;
            const auto it = std::find(members->second.begin(), members->second.end(), field);
            if (it == members->second.end()) continue;
            for (const Range& r : m_defs[table]) TableIds(r, static_cast<int>(it - members->second.begin()));
        }
    }

    // The innermost function or lambda body holding token `at`: (open brace, parameters).
    struct Scope {
        size_t open, close;
        size_t paramOpen;  // '(' of its parameter list, npos when none
    };
    static std::vector<Scope> Scopes(const Source& s, size_t at) {
        std::vector<Scope> scopes;  // innermost first
        const auto& t = s.tokens;
        // Walk back to each enclosing '{'.
        size_t k = at;
        // Moves outwards from the token. A closing brace met on the way belongs to a block that
        // has already ended, so the walk jumps to its opening brace and goes on before it.
        while (k > 0) {
            --k;
            if (t[k].text == "}" && s.match[k] != npos) {
                k = s.match[k];
                continue;
            }
            if (t[k].text != "{" || s.match[k] == npos || s.match[k] < at) continue;
            size_t p = k;
            while (p > 0 && t[p - 1].kind == Kind::Ident &&
                   (t[p - 1].text == "const" || t[p - 1].text == "override" || t[p - 1].text == "noexcept" ||
                    t[p - 1].text == "mutable"))
                --p;
            size_t param = npos;
            // A ")" before the brace marks a parameter list, but the header of an if or a for
            // looks the same. LocalIds tells them apart by the word before the parenthesis.
            if (p > 0 && t[p - 1].text == ")" && s.match[p - 1] != npos) param = s.match[p - 1];
            scopes.push_back({k, s.match[k], param});
        }
        return scopes;
    }

    // The parameter's index in a parameter list, or -1.
    static int ParamIndex(const Source& s, size_t open, const std::string& name) {
        // A name counts as the parameter when a comma, a default value or the end of the list
        // follows it, so a type's name is not mistaken for one. In "int color, int id = 0" the
        // name id gives 1.
        int index = 0;
        int found = -1;
        const size_t close = s.match[open];
        for (size_t k = open + 1; k < close; ++k) {
            if (IsOneOf(s.tokens[k], {"(", "[", "{", "<"}) && s.match[k] != npos) {
                k = s.match[k];
                continue;
            }
            if (s.tokens[k].text == ",") ++index;
            if (s.tokens[k].kind == Kind::Ident && s.tokens[k].text == name &&
                (k + 1 == close || s.tokens[k + 1].text == "," || s.tokens[k + 1].text == "="))
                found = index;
        }
        return found;
    }

    // The calls of `function` (in the given token span, or everywhere): argument `index`.
    void CallerIds(const std::string& function, int index, size_t paramCount, const Source* only, size_t from,
                   size_t to) {
        // The parameter count is part of the key, so two overloads of one name are searched
        // separately.
        if (!FirstWalk(Key("calls", only, from, to,
                           function + "/" + std::to_string(index) + "/" + std::to_string(paramCount))))
            return;
        for (const Source& s : m_sources) {
            // The span applies when the search is bound to one source; without one, all sources
            // are searched in full.
            if (only && &s != only) continue;
            const auto& t = s.tokens;
            const size_t end = only ? std::min(to, t.size()) : t.size();
            for (size_t k = only ? from : 0; k + 1 < end; ++k) {
                if (t[k].kind != Kind::Ident || t[k].text != function || t[k + 1].text != "(") continue;
                // A word directly before the name is a return type, as in "int Show(", so this is
                // no call. After return it is one.
                if (k > 0 && t[k - 1].kind == Kind::Ident && t[k - 1].text != "return") continue;  // a definition
                if (s.match[k + 1] == npos) continue;
                const auto args = Elements(s, k + 1);
                const bool variadic = paramCount & kVariadic;
                const size_t count = paramCount & ~kVariadic;
                // The number of arguments has to fit, which keeps calls of other overloads out.
                // For "(int id, ...)" the count is 2 with the ellipsis included, so one argument
                // is enough.
                if (variadic ? args.size() + 1 < count : args.size() != count) continue;
                if (static_cast<size_t>(index) >= args.size()) continue;
                Ids(args[static_cast<size_t>(index)], "");
            }
        }
    }

    // A parameter count with this bit: the last parameter is "...".
    static constexpr size_t kVariadic = size_t{1} << 30;

    // Counts the commas at the top level of the list and adds one, so an empty list and "(void)"
    // need their own answer.
    static size_t ParamCount(const Source& s, size_t open) {
        const size_t close = s.match[open];
        if (close == open + 1) return 0;
        if (close == open + 2 && s.tokens[open + 1].text == "void") return 0;
        size_t count = 1;
        for (size_t k = open + 1; k < close; ++k) {
            if (IsOneOf(s.tokens[k], {"(", "[", "{", "<"}) && s.match[k] != npos) {
                k = s.match[k];
                continue;
            }
            if (s.tokens[k].text == ",") ++count;
        }
        // The tokenizer leaves "..." as three single dots; looking at the first and the last of
        // them is enough.
        if (close >= 3 && s.tokens[close - 1].text == "." && s.tokens[close - 3].text == ".") count |= kVariadic;
        return count;
    }

    // A local name at token `at`: its parameter's callers, its loop's list or range, or
    // the numbers it is set from in its function.
    void LocalIds(const Source& s, size_t at, const std::string& name, const std::string& field) {
        // Tries the parameters of the enclosing scopes first, from the inside out, and then the
        // loops and assignments. A field is handed along, so for row.id the ids come from that
        // column of whatever row was set from.
        const auto& t = s.tokens;
        const auto scopes = Scopes(s, at);
        // The key uses the innermost open brace, so further uses of the name in the same block are
        // not walked again.
        if (!FirstWalk(Key("local", &s, scopes.empty() ? 0 : scopes.front().open, 0, name + "." + field))) return;
        for (const Scope& sc : scopes) {
            if (sc.paramOpen == npos) continue;
            const int index = ParamIndex(s, sc.paramOpen, name);
            if (index < 0) continue;
            const size_t count = ParamCount(s, sc.paramOpen);
            if (sc.paramOpen > 0 && t[sc.paramOpen - 1].text == "]") {
                // A lambda: its calls by the name it is kept in, in its function.
                const size_t capture = s.match[sc.paramOpen - 1];
                // In "auto pick = [&](int id) {" the two tokens before the capture are the "=" and
                // the name pick, whose calls are searched. A lambda passed directly as an argument
                // has no such name.
                if (capture != npos && capture >= 2 && t[capture - 1].text == "=" &&
                    t[capture - 2].kind == Kind::Ident) {
                    const Scope* outer = nullptr;
                    // The scopes come innermost first, so the first one that opens before the
                    // capture is the block holding the lambda, and the calls are searched within
                    // it.
                    for (const Scope& o : scopes)
                        if (o.open < capture) {
                            outer = &o;
                            break;
                        }
                    CallerIds(t[capture - 2].text, index, count, &s, outer ? outer->open : 0,
                              outer ? outer->close : t.size());
                }
            } else if (sc.paramOpen > 0 && t[sc.paramOpen - 1].kind == Kind::Ident) {
                const std::string& function = t[sc.paramOpen - 1].text;
                if (function == "for" || function == "if" || function == "while" || function == "switch") {
                    // the scope's header, not a function: handled below
                } else {
                    // A function of this file alone is called from this file.
                    if (Shared(s, function))
                        CallerIds(function, index, count, nullptr, 0, 0);
                    else
                        CallerIds(function, index, count, &s, 0, t.size());
                    // For a named function's parameter the callers are the answer, so the loops
                    // and assignments below are not searched.
                    return;
                }
            }
        }
        // Loops and assignments in the outermost function.
        const Scope* fn = nullptr;
        // Keeps the last match, which is the outermost, so that an assignment before the current
        // block is found as well.
        for (const Scope& sc : scopes)
            if (sc.paramOpen != npos) fn = &sc;
        // At file scope there is no function to search, and the whole file is taken.
        const size_t from = fn ? fn->open : 0;
        const size_t to = fn ? fn->close : t.size();
        for (size_t k = from; k < to; ++k) {
            if (t[k].kind != Kind::Ident || t[k].text != "for" || t[k + 1].text != "(" || s.match[k + 1] == npos)
                continue;
            const size_t open = k + 1, close = s.match[k + 1];
            // for (T name : list)  |  for (auto& [a, name, ...] : list)  |  for (int name = A; name <= B; ...)
            for (size_t m = open + 1; m < close; ++m) {
                if (t[m].text == ":" && m > open + 1) {
                    const Range list{&s, m + 1, close};
                    if (t[m - 1].text == "]" && s.match[m - 1] != npos) {
                        int column = 0;
                        bool hit = false;
                        // Counts the commas inside the binding to get the column: for [kind, id]
                        // and the name id it is 1, passed on as "#1". Setting b to m ends the
                        // loop.
                        for (size_t b = s.match[m - 1] + 1; b < m - 1; ++b) {
                            if (t[b].text == ",") ++column;
                            if (t[b].text == name) hit = true, b = m;
                        }
                        if (hit) ListIds(list, "#" + std::to_string(column));
                    } else if (t[m - 1].text == name) {
                        ListIds(list, field);
                    }
                    break;
                }
                // A counting loop gives its whole range: from id = 1201 to id <= 1204 there are
                // four ids, with "<" three. At most 64 are taken, so that a loop with a huge bound
                // does not flood the result.
                if (t[m].text == name && t[m + 1].text == "=" && t[m + 2].kind == Kind::Number) {
                    int first = 0, last = 0;
                    if (!DecimalValue(t[m + 2].text, &first)) break;
                    for (size_t n = m + 3; n + 2 < close; ++n)
                        if (t[n].text == name && IsOneOf(t[n + 1], {"<=", "<"}) && t[n + 2].kind == Kind::Number &&
                            DecimalValue(t[n + 2].text, &last)) {
                            if (t[n + 1].text == "<") --last;
                            for (int id = first; id <= last && id - first < 64; ++id) Add(id, s, t[k].line);
                        }
                    break;
                }
            }
        }
        // name = expr  |  Type name = expr  |  Type name(expr)  |  Type name{expr}
        for (size_t k = from; k + 1 < to; ++k) {
            if (t[k].kind != Kind::Ident || t[k].text != name) continue;
            // A name behind a dot, an arrow or "::" belongs to something else and is not this
            // local.
            if (k > 0 && (t[k - 1].text == "." || t[k - 1].text == "->" || t[k - 1].text == "::")) continue;
            if (t[k + 1].text == "=") {
                size_t e = k + 2;
                // The expression ends at the first top-level ";" or ",", and commas inside
                // brackets do not count.
                while (e < to && t[e].text != ";" && t[e].text != ",") {
                    if (IsOneOf(t[e], {"(", "[", "{"}) && s.match[e] != npos) e = s.match[e];
                    ++e;
                }
                // With the field passed on, "row = kRows[i]" followed by row.id leads to the id
                // column of kRows.
                Ids({&s, k + 2, e}, field);
            } else if (IsOneOf(t[k + 1], {"(", "{"}) && s.match[k + 1] != npos && k > 0 &&
                       t[k - 1].kind == Kind::Ident) {
                Ids({&s, k + 2, s.match[k + 1]}, field);
            }
        }
    }

    // A list walked by a loop: a braced list of ids, a table, or an expression.
    void ListIds(const Range& list, const std::string& field) {
        const Source& s = *list.src;
        const auto& t = s.tokens;
        // A list written in the loop header: without a field all its elements are taken, and for
        // "#1" the number behind the mark gives column 1.
        if (t[list.begin].text == "{") {
            TableIds({&s, list.begin, s.match[list.begin] + 1}, field.empty() ? -1 : std::atoi(field.c_str() + 1));
            return;
        }
        // A single name is tried as a constant first and then as a local variable.
        if (list.end == list.begin + 1 && t[list.begin].kind == Kind::Ident) {
            if (!ConstantIds(t[list.begin].text, field, s, list.begin))
                LocalIds(s, list.begin, t[list.begin].text, field);
            return;
        }
        Ids(list, field);
    }

    // The ids an expression can give.
    void Ids(const Range& r, const std::string& field) {
        // Besides saving work, this stops expressions that lead back to themselves, such as a
        // variable set from its own value.
        if (!FirstWalk(Key("ids", r.src, r.begin, r.end, field))) return;
        // A limit for very long chains of callers and assignments; beyond 24 nested walks the
        // branch gives nothing more. The step is taken back first, so the count stays right for
        // the walks around it.
        if (++m_depth > 24) {
            --m_depth;
            return;
        }
        const Source& s = *r.src;
        const auto& t = s.tokens;
        // cond ? a : b gives a's and b's ids; the condition gives none.
        for (size_t k = r.begin; k < r.end; ++k) {
            if (IsOneOf(t[k], {"(", "[", "{"}) && s.match[k] != npos) {
                k = s.match[k];
                continue;
            }
            if (t[k].text != "?") continue;
            size_t colon = k + 1;
            // Finds the colon that belongs to this question mark. In "a ? b ? 1 : 2 : 3" the inner
            // "?" raises the count to 1, the first colon uses it up, and the second one is the
            // match.
            int nested = 0;
            for (; colon < r.end; ++colon) {
                if (IsOneOf(t[colon], {"(", "[", "{"}) && s.match[colon] != npos) {
                    colon = s.match[colon];
                    continue;
                }
                if (t[colon].text == "?") ++nested;
                if (t[colon].text == ":" && nested-- == 0) break;
            }
            Ids({&s, k + 1, colon}, field);
            // The rest may be a conditional again, as in "a ? 1 : b ? 2 : 3"; the walk of that
            // part splits it further.
            if (colon < r.end) Ids({&s, colon + 1, r.end}, field);
            --m_depth;
            return;
        }
        for (size_t k = r.begin; k < r.end; ++k) {
            const Token& tok = t[k];
            if (tok.text == "[" && s.match[k] != npos) {  // an index: not an id
                k = s.match[k];
                continue;
            }
            // After an identifier the parenthesis opens a call and is handled with the name.
            // Anywhere else it just groups a part of the expression.
            if (tok.text == "(" && s.match[k] != npos && (k == r.begin || t[k - 1].kind != Kind::Ident)) {
                Ids({&s, k + 1, s.match[k]}, field);  // a group
                k = s.match[k];
                continue;
            }
            if (tok.text == "!") {  // a negated condition
                if (k + 1 < r.end && t[k + 1].kind == Kind::Ident) ++k;
                continue;
            }
            if (tok.kind == Kind::Number) {
                int value = 0;
                if (!DecimalValue(tok.text, &value)) continue;
                if (k > r.begin && IsOperatorBefore(t[k - 1])) continue;
                if (k + 1 < r.end && IsOperatorAfter(t[k + 1])) continue;
                // In "1200 + i" the base is added on its own below, and the values the counter
                // adds to it come from here.
                if (k + 1 < r.end && t[k + 1].text == "+") BaseRange(s, k, value, r.end);
                Add(value, s, tok.line);
                continue;
            }
            if (tok.kind != Kind::Ident) continue;
            if (k > r.begin && (t[k - 1].text == "." || t[k - 1].text == "->")) continue;  // a member read below
            // A name that is compared, masked or added to a base is not an id.
            if (k > r.begin && IsOperatorBefore(t[k - 1])) continue;
            size_t next = k + 1;
            // In "ui::kTitle" the scope name is skipped, and the name at the end is read on its
            // own.
            if (next < r.end && t[next].text == "::") continue;  // a scope name
            if (next < r.end && t[next].text == "(" && s.match[next] != npos) {
                // A lookup's result is a text and not an id, so nothing is followed here; Run
                // visits every such call in its own right. For other functions the returned values
                // count.
                if (tok.text != "MsgStr" && tok.text != "GetMsgStrRaw" && tok.text != "static_cast")
                    ReturnIds(tok.text, s);
                if (tok.text == "static_cast") {
                    Ids({&s, next + 1, s.match[next]}, field);
                }
                // Jumps over the arguments: in PickId(3) the 3 is an input of the function and not
                // an id.
                k = s.match[next];
                continue;
            }
            // name[..].field  |  name.field  |  name->field
            std::string member = field;
            // Steps over the indexes, so that in kRows[i].id the field behind the brackets is
            // found.
            size_t after = next;
            while (after < r.end && t[after].text == "[" && s.match[after] != npos) after = s.match[after] + 1;
            if (after + 1 < r.end && IsOneOf(t[after], {".", "->"}) && t[after + 1].kind == Kind::Ident) {
                member = t[after + 1].text;
                if (after + 2 < r.end && t[after + 2].text == "(") {
                    k = after + 1;
                    continue;  // a member function's result: not a table read
                }
            }
            if (tok.text == "true" || tok.text == "false" || tok.text == "nullptr" || tok.text == "this") continue;
            {
                size_t end = member != field ? after + 2 : after;
                // A compared or masked name is skipped with its operator, and the operand after it
                // is dropped by the test of the token before it. static_cast<int>(id) works
                // through this too: the "<" reads as an operator, int is its operand, and (id) is
                // then walked as a group.
                if (end < r.end && IsOperatorAfter(t[end])) {
                    k = end;
                    continue;
                }
            }
            if (ConstantIds(tok.text, member, s, k)) {
                // Moves on to the field's name, which has been dealt with along with the table.
                if (!member.empty() && member != field) k = after + 1;
                continue;
            }
            if (!member.empty() && member != field) {
                // a local row of some table: every table with that field
                if (!LocalRow(s, k, tok.text, member)) FieldIds(member);
                k = after + 1;
                continue;
            }
            LocalIds(s, k, tok.text, field);
        }
        --m_depth;
    }

    // A local that holds a row: resolve it like a local with the field.
    bool LocalRow(const Source& s, size_t at, const std::string& name, const std::string& member) {
        // Judges by the growth of m_found. False also comes back when the walk met only ids
        // already known, and the caller then turns to the tables that have this member.
        const size_t before = m_found.size();
        LocalIds(s, at, name, member);
        return m_found.size() > before;
    }

    // base + counter, the counter a loop's: the counter's range from the base.
    void BaseRange(const Source& s, size_t at, int base, size_t end) {
        const auto& t = s.tokens;
        // The tokens are the base, the "+" and the counter, so the counter stands two places on.
        // Any other expression behind the sign is left alone.
        if (at + 2 >= end || t[at + 2].kind != Kind::Ident) return;
        const std::string& counter = t[at + 2].text;
        // The nearest enclosing for-loop header that counts `counter` from A below B.
        for (size_t k = at; k > 0; --k) {
            if (t[k].text != "for" || t[k + 1].text != "(" || s.match[k + 1] == npos) continue;
            const size_t close = s.match[k + 1];
            // The header has to end before the token; one that contains it is not the loop around
            // it.
            if (close > at) continue;
            // last starts below first, so a header that sets no bound for the counter adds
            // nothing.
            int first = 0, last = -1;
            for (size_t m = k + 2; m + 2 < close; ++m) {
                if (t[m].text == counter && t[m + 1].text == "=" && t[m + 2].kind == Kind::Number)
                    DecimalValue(t[m + 2].text, &first);
                if (t[m].text == counter && IsOneOf(t[m + 1], {"<", "<="})) {
                    int bound = 0;
                    if (t[m + 2].kind == Kind::Number && DecimalValue(t[m + 2].text, &bound)) {
                    } else if (t[m + 2].kind == Kind::Ident) {
                        const auto defs = DefsOf(t[m + 2].text, s, m);
                        // A named bound counts when it has exactly one definition and that is a
                        // single decimal number. In any other case the range is unknown and
                        // nothing is added.
                        if (defs.size() != 1 || defs[0].end != defs[0].begin + 1 ||
                            !DecimalValue(defs[0].src->tokens[defs[0].begin].text, &bound))
                            return;
                    } else {
                        return;
                    }
                    last = t[m + 1].text == "<" ? bound - 1 : bound;
                }
            }
            // For 1200 + i with i from 0 to below 3, first is 0 and last is 2, which gives 1200,
            // 1201 and 1202. The limit of 64 applies here as well.
            for (int n = first; n <= last && n - first < 64; ++n) Add(base + n, s, t[at].line);
            // The search ends at the nearest completed loop header, whatever that header counts.
            return;
        }
    }

    // The ids a function returns (its return statements).
    void ReturnIds(const std::string& function, const Source& from) {
        // The asking source is part of the key, because the same name may stand for a different
        // function in another file.
        if (!FirstWalk(Key("returns", &from, 0, 0, function))) return;
        const auto it = m_functions.find(function);
        if (it == m_functions.end()) return;
        // The definition of this file, else one that its header offers to all.
        bool here = false;
        for (const auto& def : it->second) here = here || def.second.src == &from;
        for (const auto& [params, body] : it->second) {
            // If this file has a definition of the name, the others are ignored. Otherwise those
            // count whose own header declares the function, since a function private to another
            // file can't be the one called.
            if (here ? body.src != &from : !Shared(*body.src, function)) continue;
            const auto& t = body.src->tokens;
            for (size_t k = body.begin; k < body.end; ++k) {
                if (t[k].kind != Kind::Ident || t[k].text != "return") continue;
                size_t e = k + 1;
                while (e < body.end && t[e].text != ";") {
                    if (IsOneOf(t[e], {"(", "[", "{"}) && body.src->match[e] != npos) e = body.src->match[e];
                    ++e;
                }
                Ids({body.src, k + 1, e}, "");
                // Goes on behind the statement, as its tokens have just been walked.
                k = e;
            }
        }
    }
};

std::string ReadFile(const fs::path& path) {
    // Binary mode keeps the bytes as they are. A file that can't be opened gives an empty text and
    // no error.
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The text with each line `#include "x.inc"` replaced by that table's own text (the
// tables of rows that the sources build their arrays from).
std::string WithIncludedTables(const fs::path& root, const std::string& text) {
    std::string out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        // The 10 used below is the length of the searched text including its quote, so open + 10
        // is where the file name begins.
        const size_t open = line.find("#include \"");
        const size_t close = open == std::string::npos ? open : line.find('"', open + 10);
        if (close != std::string::npos && line.compare(close - 4, 4, ".inc") == 0) {
            // This has to happen before tokenizing, which drops preprocessor lines. The name is
            // taken relative to the root folder, not to the including file, and includes within
            // the table's text are not expanded.
            out += ReadFile(root / line.substr(open + 10, close - open - 10)) + "\n";
            continue;
        }
        // getline removes the line end, so it is put back to keep lines apart.
        out += line + "\n";
    }
    return out;
}

std::vector<Source> ReadSources(const fs::path& root) {
    static const char* const kFolders[] = {"platform", "app",   "render", "resource", "ui",      "net",
                                           "session",  "world", "actor",  "game",     "windows", "effect"};
    std::vector<fs::path> files = {root / "wiring.cpp", root / "main.cpp"};
    // The iterator throws when a folder does not exist, so a renamed folder shows up as an error
    // and not as missing ids.
    for (const char* folder : kFolders)
        for (const auto& e : fs::recursive_directory_iterator(root / folder)) {
            const std::string ext = e.path().extension().string();
            if (e.is_regular_file() && (ext == ".cpp" || ext == ".h")) files.push_back(e.path());
        }
    // Directory order is not specified. Sorting makes the runs repeatable, which matters because
    // the first place found for an id is the one reported.
    std::sort(files.begin(), files.end());
    std::vector<Source> sources;
    for (const fs::path& f : files) {
        Source s;
        // Paths are kept relative to the root; they appear in the results and also link a source
        // to its header.
        s.file = fs::relative(f, root).string();
        s.tokens = Tokenize(WithIncludedTables(root, ReadFile(f)));
        s.match = MatchBrackets(s.tokens);
        sources.push_back(std::move(s));
    }
    return sources;
}

}  // namespace

// Reads and indexes the sources anew on each call. The Scanner is gone when the function returns,
// so the result has to be a copy and not a reference into it.
std::map<int, MsgIdSite> ShownMsgIds(const fs::path& root) { return Scanner(ReadSources(root)).Run(); }

// Uses a Scanner of its own, so the order in which this and the function above are called makes no
// difference.
std::multimap<int, MsgFormatUse> MsgFormatUses(const fs::path& root) { return Scanner(ReadSources(root)).FormatUses(); }

}  // namespace tol::test
