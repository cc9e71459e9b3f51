// Installed faces: the faces the client names, sent to fonts a Linux system has, and
// fontconfig's lists for everything else.
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <mutex>
#include <tuple>

#include "platform/font/font.h"
#include "platform/font/font_internal.h"
#include "platform/text/cp949_literal.h"

using namespace tol::text::literals;

namespace tol::font::detail {

namespace {

// Each face the client asks for, by its native and its Latin name, with the installed
// families that stand in for it, best first. The face itself comes first in case it
// is installed; then the packaged faces scripts/setup installs (Nanum for Korean,
// Noto CJK for Japanese and Chinese, TLWG for Thai), so a set-up machine always
// draws with the same face. A family counts only where it covers the charset's
// language, which is how the Latin stand-ins of "Tahoma" give way to Thai faces.
struct FaceMapEntry {
    const char* names[2];
    const char* families[8];
};

const FaceMapEntry kFaceMap[] = {
    {{"굴림"_utf8, "Gulim"},
     {"Gulim", "NanumGothic", "Noto Sans CJK KR", "Noto Sans KR", "UnDotum", "Baekmuk Gulim", nullptr}},
    {{"ＭＳ Ｐゴシック", "MS Gothic"},
     {"MS PGothic", "MS Gothic", "Noto Sans CJK JP", "IPAPGothic", "IPAGothic", "VL PGothic", "Takao PGothic",
      nullptr}},
    {{"宋体", "SimSun"},
     {"SimSun", "Noto Sans CJK SC", "Noto Serif CJK SC", "AR PL UMing CN", "WenQuanYi Zen Hei", "Droid Sans Fallback",
      nullptr}},
    {{"細明體", "MingLiU"},
     {"MingLiU", "Noto Sans CJK TC", "AR PL UMing TW", "AR PL UMing HK", "WenQuanYi Zen Hei", "Droid Sans Fallback",
      nullptr}},
    // Arial's stand-ins, nearest in width first: a text of the client's fits the room
    // a window gives it in Arial.
    {{"Arial", nullptr}, {"Arial", "Liberation Sans", "Arimo", "DejaVu Sans Condensed", "DejaVu Sans", nullptr}},
    {{"Tahoma", nullptr}, {"Tahoma", "DejaVu Sans", "Liberation Sans", "Loma", "Garuda", "Noto Sans Thai", nullptr}},
    {{"Verdana", nullptr}, {"Verdana", "DejaVu Sans", "Liberation Sans", nullptr}},
};

// The language a charset's texts are in, for fontconfig's coverage lists; null for
// the charsets that do not restrict the face.
const char* CharsetLang(int charset) {
    switch (charset) {
    case CHARSET_ANSI: return "en";
    case CHARSET_SHIFTJIS: return "ja";
    case CHARSET_HANGUL:
    case CHARSET_JOHAB: return "ko";
    case CHARSET_GB2312: return "zh-cn";
    case CHARSET_CHINESEBIG5: return "zh-tw";
    case CHARSET_GREEK: return "el";
    case CHARSET_TURKISH: return "tr";
    case CHARSET_VIETNAMESE: return "vi";
    case CHARSET_HEBREW: return "he";
    case CHARSET_ARABIC: return "ar";
    case CHARSET_BALTIC: return "lt";
    case CHARSET_RUSSIAN: return "ru";
    case CHARSET_THAI: return "th";
    case CHARSET_EASTEUROPE: return "pl";
    default: return nullptr;
    }
}

const FaceMapEntry* FindFaceMapEntry(std::string_view name) {
    for (const auto& e : kFaceMap)
        for (const char* n : e.names)
            if (n && SameFamilyName(n, name)) return &e;
    return nullptr;
}

std::once_flag g_fcInit;
std::mutex g_cacheMutex;

void InitFontconfig() {
    std::call_once(g_fcInit, [] {
        FcInit();
        // The library keeps its configuration until told to let it go.
        std::atexit([] { FcFini(); });
    });
}

struct Installed {
    std::string path;
    int index = 0;
    int weight = FC_WEIGHT_REGULAR;
    int slant = FC_SLANT_ROMAN;
    int width = FC_WIDTH_NORMAL;
};

// Every installed font of the family (fontconfig compares the names without regard
// to case) that covers the language; lang null: any.
std::vector<Installed> ListFamily(const std::string& family, const char* lang) {
    static std::map<std::pair<std::string, std::string>, std::vector<Installed>> cache;
    const auto key = std::make_pair(AsciiLower(family), std::string(lang ? lang : ""));
    {
        std::lock_guard lock(g_cacheMutex);
        auto it = cache.find(key);
        if (it != cache.end()) return it->second;
    }
    InitFontconfig();
    std::vector<Installed> out;
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    FcLangSet* langs = nullptr;
    if (lang) {
        langs = FcLangSetCreate();
        FcLangSetAdd(langs, reinterpret_cast<const FcChar8*>(lang));
        FcPatternAddLangSet(pattern, FC_LANG, langs);
    }
    FcObjectSet* objects = FcObjectSetBuild(FC_FILE, FC_INDEX, FC_WEIGHT, FC_SLANT, FC_WIDTH, FC_FAMILY, nullptr);
    if (FcFontSet* set = FcFontList(nullptr, pattern, objects)) {
        for (int i = 0; i < set->nfont; ++i) {
            FcChar8* file = nullptr;
            if (FcPatternGetString(set->fonts[i], FC_FILE, 0, &file) != FcResultMatch) continue;
            Installed f;
            f.path = reinterpret_cast<const char*>(file);
            FcPatternGetInteger(set->fonts[i], FC_INDEX, 0, &f.index);
            FcPatternGetInteger(set->fonts[i], FC_WEIGHT, 0, &f.weight);
            FcPatternGetInteger(set->fonts[i], FC_SLANT, 0, &f.slant);
            FcPatternGetInteger(set->fonts[i], FC_WIDTH, 0, &f.width);
            out.push_back(std::move(f));
        }
        FcFontSetDestroy(set);
    }
    FcObjectSetDestroy(objects);
    if (langs) FcLangSetDestroy(langs);
    FcPatternDestroy(pattern);
    // fontconfig's order depends on its cache; the path makes the pick repeatable.
    std::sort(out.begin(), out.end(), [](const Installed& a, const Installed& b) {
        return std::tie(a.path, a.index) < std::tie(b.path, b.index);
    });
    std::lock_guard lock(g_cacheMutex);
    cache[key] = out;
    return out;
}

std::optional<FaceSource> PickStyle(const std::vector<Installed>& fonts, const std::string& family, bool bold) {
    if (fonts.empty()) return std::nullopt;
    const int want = bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR;
    const Installed* best = nullptr;
    auto score = [&](const Installed& f) {
        return std::make_tuple(f.slant != FC_SLANT_ROMAN, std::abs(f.width - FC_WIDTH_NORMAL),
                               std::abs(f.weight - want));
    };
    for (const auto& f : fonts)
        if (!best || score(f) < score(*best)) best = &f;
    FaceSource s;
    s.path = best->path;
    s.index = best->index;
    s.family = family;
    s.boldFace = best->weight >= FC_WEIGHT_DEMIBOLD;
    return s;
}

std::optional<FaceSource> FromMatch(FcPattern* match, const char* family) {
    FcChar8* file = nullptr;
    if (FcPatternGetString(match, FC_FILE, 0, &file) != FcResultMatch) return std::nullopt;
    FaceSource s;
    s.path = reinterpret_cast<const char*>(file);
    FcPatternGetInteger(match, FC_INDEX, 0, &s.index);
    int weight = FC_WEIGHT_REGULAR;
    FcPatternGetInteger(match, FC_WEIGHT, 0, &weight);
    s.boldFace = weight >= FC_WEIGHT_DEMIBOLD;
    FcChar8* name = nullptr;
    if (FcPatternGetString(match, FC_FAMILY, 0, &name) == FcResultMatch)
        s.family = reinterpret_cast<const char*>(name);
    else if (family)
        s.family = family;
    return s;
}

// fontconfig's best font for a pattern, kept only when accept says it fits.
template <typename Accept>
std::optional<FaceSource> Match(FcPattern* pattern, Accept accept) {
    InitFontconfig();
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    std::optional<FaceSource> out;
    if (FcPattern* match = FcFontMatch(nullptr, pattern, &result)) {
        if (accept(match)) out = FromMatch(match, nullptr);
        FcPatternDestroy(match);
    }
    FcPatternDestroy(pattern);
    return out;
}

}  // namespace

std::string AsciiLower(std::string_view s) {
    std::string out(s);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}

bool SameFamilyName(std::string_view a, std::string_view b) {
    return a.size() == b.size() && AsciiLower(a) == AsciiLower(b);
}

std::optional<FaceSource> FindInstalled(std::string_view name, int charset, bool bold) {
    const char* lang = CharsetLang(charset);
    if (const FaceMapEntry* e = FindFaceMapEntry(name)) {
        for (const char* family : e->families) {
            if (!family) break;
            if (auto s = PickStyle(ListFamily(family, lang), family, bold)) return s;
        }
        return std::nullopt;
    }
    const std::string family(name);
    return PickStyle(ListFamily(family, lang), family, bold);
}

std::optional<FaceSource> DefaultFace(int charset, bool bold) {
    static std::map<std::pair<int, bool>, std::optional<FaceSource>> cache;
    const auto key = std::make_pair(charset, bold);
    {
        std::lock_guard lock(g_cacheMutex);
        auto it = cache.find(key);
        if (it != cache.end()) return it->second;
    }
    const char* lang = CharsetLang(charset);
    auto pattern = [&](const char* withLang) {
        FcPattern* p = FcPatternCreate();
        FcPatternAddString(p, FC_FAMILY, reinterpret_cast<const FcChar8*>("sans-serif"));
        FcPatternAddInteger(p, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
        FcPatternAddInteger(p, FC_SLANT, FC_SLANT_ROMAN);
        if (withLang) FcPatternAddString(p, FC_LANG, reinterpret_cast<const FcChar8*>(withLang));
        return p;
    };
    std::optional<FaceSource> out;
    if (lang) {
        out = Match(pattern(lang), [&](FcPattern* m) {
            FcLangSet* ls = nullptr;
            return FcPatternGetLangSet(m, FC_LANG, 0, &ls) == FcResultMatch &&
                   FcLangSetHasLang(ls, reinterpret_cast<const FcChar8*>(lang)) != FcLangDifferentLang;
        });
    }
    // No installed font covers the charset: the system still draws, in whatever face.
    if (!out) out = Match(pattern(nullptr), [](FcPattern*) { return true; });
    std::lock_guard lock(g_cacheMutex);
    cache[key] = out;
    return out;
}

std::optional<FaceSource> FaceWithChar(char32_t c, bool bold) {
    FcPattern* p = FcPatternCreate();
    FcCharSet* chars = FcCharSetCreate();
    FcCharSetAddChar(chars, c);
    FcPatternAddCharSet(p, FC_CHARSET, chars);
    FcCharSetDestroy(chars);
    FcPatternAddInteger(p, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddInteger(p, FC_SLANT, FC_SLANT_ROMAN);
    return Match(p, [c](FcPattern* m) {
        FcCharSet* have = nullptr;
        return FcPatternGetCharSet(m, FC_CHARSET, 0, &have) == FcResultMatch && FcCharSetHasChar(have, c);
    });
}

}  // namespace tol::font::detail

namespace tol::font {

bool FamilyExists(std::string_view name, int charset) {
    if (name.empty()) return false;
    const char* lang = detail::CharsetLang(charset);
    if (const auto* e = detail::FindFaceMapEntry(name)) {
        for (const char* family : e->families) {
            if (!family) break;
            if (!detail::ListFamily(family, lang).empty()) return true;
        }
        return false;
    }
    return !detail::ListFamily(std::string(name), lang).empty();
}

}  // namespace tol::font
