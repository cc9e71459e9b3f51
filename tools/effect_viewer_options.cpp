/*
 * Turns the viewer's command line into an EffectViewerOptions and builds the file names of its
 * pictures. ParseEffectViewerArgs takes the words in order and passes list values to
 * ParseNumberList and ParsePrimLaunches, which cut them at commas and rely on the strict number
 * parsers below. Those helpers report failure by returning false, and ParseEffectViewerArgs turns
 * that into the text in error. Rules that join two options are checked after the last word, so the
 * order of options does not matter to them.
 */
#include "tools/effect_viewer_options.h"

#include <charconv>
#include <cmath>
#include <cstdio>

namespace tol::tools {
namespace {

// The whole text must be one number: "12a", " 12" and "+12" fail, as does a value too large for an
// int. On "12a" out has already become 12 when false is returned, so callers must not rely on it
// after a failure.
bool ParseInt(const std::string& text, int& out) {
    if (text.empty()) return false;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end;
}

bool ParseFloat(const std::string& text, float& out) {
    if (text.empty()) return false;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, out);
    // from_chars also reads "inf" and "nan"; isfinite refuses them.
    return ec == std::errc() && ptr == end && std::isfinite(out);
}

// "x/y/z", "x/y" or "x" into three values (the rest 0).
bool ParseTriple(const std::string& text, float (&out)[3]) {
    size_t start = 0;
    for (int i = 0; i < 3; ++i) {
        const size_t slash = text.find('/', start);
        const std::string item = text.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        if (!ParseFloat(item, out[i])) return false;
        // Values not given are left untouched, so they are 0 only if the caller's array started
        // that way.
        if (slash == std::string::npos) return true;
        start = slash + 1;
    }
    // Reached when a slash follows the third value, as in "1/2/3/4" or "1/2/3/".
    return false;
}

}  // namespace

// Reads single numbers and inclusive ranges: "3,7-9" gives 3, 7, 8, 9. Order and duplicates are
// kept, and out changes only if the whole text is good.
bool ParseNumberList(const std::string& text, std::vector<int>& out) {
    std::vector<int> numbers;
    size_t start = 0;
    // The <= lets a trailing comma yield one more, empty item, which ParseInt refuses; an empty
    // text fails the same way.
    while (start <= text.size()) {
        const size_t comma = text.find(',', start);
        const std::string item = text.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
        // The search starts at 1 so that a leading minus stays a sign: "-3--1" splits into -3 and
        // -1.
        const size_t dash = item.find('-', 1);
        int a = 0, b = 0;
        if (dash == std::string::npos) {
            if (!ParseInt(item, a)) return false;
            b = a;
        } else if (!ParseInt(item.substr(0, dash), a) || !ParseInt(item.substr(dash + 1), b) || b < a) {
            return false;
        }
        // A range is a person's few ids or frames; a huge one is a typing error.
        if (static_cast<long long>(b) - a > 100000) return false;
        // Counted wider than an int, so a range that ends at INT_MAX ends.
        for (long long n = a; n <= b; ++n) numbers.push_back(static_cast<int>(n));
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    out = std::move(numbers);
    return true;
}

// Each item is a kind, "=", a launcher, then optionally "@" with an offset and "#" with a colour.
// "4=12@1/0/2#255/0/0" launches kind 4 from id 12 with both. As in ParseNumberList, a bad item
// leaves out unchanged.
bool ParsePrimLaunches(const std::string& text, std::vector<PrimLaunch>& out) {
    std::vector<PrimLaunch> launches;
    size_t start = 0;
    while (start <= text.size()) {
        const size_t comma = text.find(',', start);
        const std::string item = text.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
        const size_t equals = item.find('=');
        if (equals == std::string::npos || equals + 1 >= item.size()) return false;
        PrimLaunch launch;
        if (!ParseInt(item.substr(0, equals), launch.kind) || launch.kind < 0) return false;
        std::string by = item.substr(equals + 1);
        // The colour is cut off before the offset is looked for, so "@" must come before "#"; the
        // other way round, the offset lands in the colour's text and fails to parse.
        const size_t hash = by.find('#');
        if (hash != std::string::npos) {
            if (!ParseTriple(by.substr(hash + 1), launch.color)) return false;
            launch.hasColor = true;
            by.resize(hash);
        }
        const size_t at = by.find('@');
        if (at != std::string::npos) {
            if (!ParseTriple(by.substr(at + 1), launch.offset)) return false;
            launch.hasOffset = true;
            by.resize(at);
        }
        if (by.empty()) return false;
        if (by == "direct") {
            launch.direct = true;
        } else if (!ParseInt(by, launch.id)) {
            // ParseInt may have stored the leading digits of a name such as "2x", so the id is set
            // back to -1, the mark of a launch by script.
            launch.id = -1;
            launch.script = by;
        } else if (launch.id < 0) {
            return false;
        }
        launches.push_back(launch);
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    out = std::move(launches);
    return true;
}

// Options go into out as they are read, so after a failure it may hold the earlier ones.
bool ParseEffectViewerArgs(const std::vector<std::string>& args, EffectViewerOptions& out, std::string& error) {
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& word = args[i];
        if (word == "--minimal") {
            out.minimal = true;
            continue;
        }
        if (i + 1 >= args.size()) {
            error = word + ": a word is missing after it";
            return false;
        }
        const std::string& value = args[++i];
        bool ok = true;
        if (word == "--folder") {
            out.folder = value;
        } else if (word == "--shots") {
            out.shotsDir = value;
        } else if (word == "--ids") {
            ok = ParseNumberList(value, out.ids);
        } else if (word == "--id") {
            int id = 0;
            ok = ParseInt(value, id);
            // Replaces the list, so the later of --id and --ids wins.
            if (ok) out.ids = {id};
        } else if (word == "--frames") {
            ok = ParseNumberList(value, out.frames);
            for (int f : out.frames) ok = ok && f >= 0;
        } else if (word == "--prim") {
            ok = ParseInt(value, out.primKind) && out.primKind >= 0;
        } else if (word == "--script") {
            out.primScript = value;
        } else if (word == "--prims") {
            ok = ParsePrimLaunches(value, out.prims);
        } else if (word == "--level") {
            ok = ParseInt(value, out.level) && out.level >= 0;
        } else {
            error = word + ": not an option of the viewer";
            return false;
        }
        if (!ok) {
            error = word + " " + value + ": not a number, a list, a range or kinds with their launchers";
            return false;
        }
    }
    if (!out.shotsDir.empty() && out.frames.empty()) {
        error = "--shots: needs --frames";
        return false;
    }
    if (out.primKind >= 0 && out.primScript.empty()) {
        error = "--prim: needs --script, whose launch of the kind gives its fields";
        return false;
    }
    // Put in front, so the --prim launch comes before those of --prims whatever their order on the
    // command line.
    if (out.primKind >= 0) out.prims.insert(out.prims.begin(), PrimLaunch{out.primKind, out.primScript, -1});
    return true;
}

// Three digits are a minimum width: effect 64 at frame 5 gives "effect_064_frame_005.png", while
// id 1234 keeps its four digits.
std::string EffectShotName(bool prim, int id, int frame) {
    char name[64];
    std::snprintf(name, sizeof name, "%s_%03d_frame_%03d.png", prim ? "prim" : "effect", id, frame);
    return name;
}

std::string EmptyShotName(bool prim, int id, int frame) { return "no_" + EffectShotName(prim, id, frame); }

}  // namespace tol::tools
