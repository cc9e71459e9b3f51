// The message ids the client's own sources can show: a scan of the product's sources
// for the calls of MsgStr and GetMsgStrRaw. An argument gives its ids by what it is:
// a number; a named constant or a table of ids (all its numbers, or one column of its
// rows where the call reads a field or a structured binding); a local set from numbers
// or walked over a list or a range; a parameter, through the calls of its function
// (or lambda); a call of a function, through its return statements. Numbers that are
// compared, masked or added to a base are not ids; a base added to a loop counter
// gives the counter's range.
#pragma once

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace tol::test {

struct MsgIdSite {
    std::string file;
    int line = 0;
};

// A call that fills a message's text with arguments.
struct MsgFormatUse {
    std::string file;
    int line = 0;
    std::string kinds;   // a checked format call's kinds ("sd"), else empty
    int arguments = -1;  // the arguments a printf-like call passes, else -1
};

// Every id the sources below root (the product's layer folders and its top files)
// pass to the message lookups, with the first call that names it.
std::map<int, MsgIdSite> ShownMsgIds(const std::filesystem::path& root);
// Every call of the sources below root that fills a message's text: by message id.
std::multimap<int, MsgFormatUse> MsgFormatUses(const std::filesystem::path& root);

}  // namespace tol::test
