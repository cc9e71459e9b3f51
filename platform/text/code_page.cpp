#include "platform/text/code_page.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <iconv.h>
#include <unordered_map>

namespace tol::text {

namespace {

constexpr int kUtf8 = 65001;
constexpr int kDefaultPage = 1252;

// The Windows page a POSIX locale name stands for ("ko_KR.UTF-8" -> 949).
int PageOfLocale(std::string_view loc) {
    if (loc.empty() || loc == "C" || loc == "POSIX" || loc.substr(0, 2) == "C.") return 0;
    const size_t cut = loc.find_first_of(".@");
    const std::string_view modifier = loc.find('@') == std::string_view::npos ? "" : loc.substr(loc.find('@') + 1);
    const std::string_view name = loc.substr(0, cut);
    const std::string_view lang = name.substr(0, name.find('_'));
    const std::string_view region = name.find('_') == std::string_view::npos ? "" : name.substr(name.find('_') + 1);

    if (lang == "ko") return 949;
    if (lang == "ja") return 932;
    if (lang == "zh") return (region == "TW" || region == "HK" || region == "MO") ? 950 : 936;
    if (lang == "th") return 874;
    if (lang == "vi") return 1258;
    if (lang == "sr") return modifier == "latin" ? 1250 : 1251;
    static const struct {
        const char* lang;
        int page;
    } kPages[] = {
        {"cs", 1250}, {"pl", 1250}, {"hu", 1250}, {"sk", 1250}, {"sl", 1250}, {"hr", 1250}, {"ro", 1250}, {"sq", 1250},
        {"bs", 1250}, {"ru", 1251}, {"uk", 1251}, {"be", 1251}, {"bg", 1251}, {"mk", 1251}, {"kk", 1251}, {"ky", 1251},
        {"mn", 1251}, {"tt", 1251}, {"tg", 1251}, {"el", 1253}, {"tr", 1254}, {"az", 1254}, {"uz", 1254}, {"he", 1255},
        {"iw", 1255}, {"yi", 1255}, {"ar", 1256}, {"fa", 1256}, {"ur", 1256}, {"et", 1257}, {"lv", 1257}, {"lt", 1257},
    };
    for (const auto& p : kPages)
        if (lang == p.lang) return p.page;
    return kDefaultPage;
}

// Pages whose bytes 0x00-0x7F are ASCII, so pure-ASCII text passes unchanged.
bool IsAsciiOnly(std::string_view s) {
    for (unsigned char c : s)
        if (c >= 0x80) return false;
    return true;
}

// Length of the UTF-8 sequence at s[pos], 0 when it is not a well-formed one.
size_t Utf8SequenceLength(std::string_view s, size_t pos, char32_t* out = nullptr) {
    const auto b = [&](size_t i) { return static_cast<unsigned char>(s[i]); };
    const unsigned char c = b(pos);
    size_t n;
    char32_t cp;
    if (c < 0x80) {
        if (out) *out = c;
        return 1;
    } else if (c >= 0xC2 && c <= 0xDF) {
        n = 2;
        cp = c & 0x1F;
    } else if (c >= 0xE0 && c <= 0xEF) {
        n = 3;
        cp = c & 0x0F;
    } else if (c >= 0xF0 && c <= 0xF4) {
        n = 4;
        cp = c & 0x07;
    } else {
        return 0;
    }
    if (pos + n > s.size()) return 0;
    for (size_t i = 1; i < n; ++i) {
        if ((b(pos + i) & 0xC0) != 0x80) return 0;
        cp = (cp << 6) | (b(pos + i) & 0x3F);
    }
    // Overlong forms, surrogates and values above U+10FFFF are not characters.
    if ((n == 3 && cp < 0x800) || (n == 4 && cp < 0x10000) || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
    if (out) *out = cp;
    return n;
}

// Well-formed UTF-8 with every bad byte replaced by '?'.
std::string CleanUtf8(std::string_view s) {
    std::string out;
    out.reserve(s.size());
    for (size_t i = 0; i < s.size();) {
        const size_t n = Utf8SequenceLength(s, i);
        if (n == 0) {
            out += '?';
            ++i;
        } else {
            out.append(s.substr(i, n));
            i += n;
        }
    }
    return out;
}

std::string IconvName(int page) { return "CP" + std::to_string(page); }

// iconv descriptors are not safe to share between threads, and opening one is
// slow, so every thread keeps its own, one per page and direction.
class ConverterCache {
public:
    ~ConverterCache() {
        for (auto& [key, cd] : m_cds)
            if (cd != reinterpret_cast<iconv_t>(-1)) iconv_close(cd);
    }
    // toUtf8: page -> UTF-8; else UTF-8 -> page. (iconv_t)-1 when the page is unknown.
    iconv_t Get(int page, bool toUtf8) {
        const long long key = static_cast<long long>(page) * 2 + (toUtf8 ? 1 : 0);
        auto it = m_cds.find(key);
        if (it == m_cds.end()) {
            const std::string name = IconvName(page);
            iconv_t cd = toUtf8 ? iconv_open("UTF-8", name.c_str()) : iconv_open(name.c_str(), "UTF-8");
            it = m_cds.emplace(key, cd).first;
        }
        iconv(it->second, nullptr, nullptr, nullptr, nullptr);  // back to the initial state
        return it->second;
    }

private:
    std::unordered_map<long long, iconv_t> m_cds;
};

thread_local ConverterCache t_converters;

// Page we can convert; unknown pages fall back to 1252.
iconv_t ConverterFor(int& page, bool toUtf8) {
    iconv_t cd = t_converters.Get(page, toUtf8);
    if (cd == reinterpret_cast<iconv_t>(-1) && page != kDefaultPage) {
        page = kDefaultPage;
        cd = t_converters.Get(page, toUtf8);
    }
    return cd;
}

// Runs iconv over in; on a bad input sequence writes '?' (as UTF-8 or in the
// page, both ASCII) and skips skip(pos) bytes.
template <class Skip>
std::string Convert(iconv_t cd, std::string_view in, Skip skip) {
    std::string out;
    out.resize(in.size() * 4 + 16);
    char* src = const_cast<char*>(in.data());
    size_t srcLeft = in.size();
    size_t used = 0;
    auto grow = [&] { out.resize(out.size() * 2); };
    while (true) {
        char* dst = out.data() + used;
        size_t dstLeft = out.size() - used;
        const size_t r =
            srcLeft ? iconv(cd, &src, &srcLeft, &dst, &dstLeft) : iconv(cd, nullptr, nullptr, &dst, &dstLeft);
        const int err = errno;
        used = out.size() - dstLeft;
        if (r != static_cast<size_t>(-1)) {
            if (srcLeft == 0) {
                // Flush a character that the converter still holds back (1258 combining marks).
                dst = out.data() + used;
                dstLeft = out.size() - used;
                if (iconv(cd, nullptr, nullptr, &dst, &dstLeft) == static_cast<size_t>(-1) && errno == E2BIG) {
                    grow();
                    continue;
                }
                used = out.size() - dstLeft;
                break;
            }
            continue;
        }
        if (err == E2BIG) {
            grow();
            continue;
        }
        // EILSEQ or EINVAL (cut off at the end): one '?' for the bad character.
        if (out.size() - used < 8) grow();
        out[used++] = '?';
        const size_t pos = in.size() - srcLeft;
        const size_t n = std::min(srcLeft, std::max<size_t>(1, skip(pos)));
        src += n;
        srcLeft -= n;
        if (srcLeft == 0) {
            dst = out.data() + used;
            dstLeft = out.size() - used;
            iconv(cd, nullptr, nullptr, &dst, &dstLeft);
            used = out.size() - dstLeft;
            break;
        }
    }
    out.resize(used);
    return out;
}

}  // namespace

int ResolveCodePage(int codePage) {
    if (codePage != 0) return codePage;
    for (const char* var : {"LC_ALL", "LC_CTYPE", "LANG"}) {
        const char* v = std::getenv(var);
        if (v && *v) {
            const int page = PageOfLocale(v);
            return page ? page : kDefaultPage;
        }
    }
    return kDefaultPage;
}

bool IsDbcsCodePage(int codePage) {
    switch (ResolveCodePage(codePage)) {
    case 932:
    case 936:
    case 949:
    case 950: return true;
    default: return false;
    }
}

bool IsLeadByte(int codePage, uint8_t b) {
    // No page leads with an ASCII byte; answering first spares the locale look-up.
    if (b < 0x80) return false;
    switch (ResolveCodePage(codePage)) {
    case 932: return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC);
    case 936:
    case 949:
    case 950: return b >= 0x81 && b <= 0xFE;
    default: return false;
    }
}

size_t CharLength(std::string_view text, size_t pos, int codePage) {
    if (pos >= text.size()) return 0;
    // A lead byte at the end, or before a NUL, stands alone.
    if (IsLeadByte(codePage, static_cast<uint8_t>(text[pos])) && pos + 1 < text.size() && text[pos + 1] != '\0')
        return 2;
    return 1;
}

size_t PrevCharStart(std::string_view text, size_t pos, int codePage) {
    if (pos > text.size()) pos = text.size();
    if (pos == 0) return 0;
    const int page = ResolveCodePage(codePage);
    if (!IsDbcsCodePage(page) || pos == 1 || text[pos - 1] == '\0') return pos - 1;
    // A non-lead byte always ends a character, so count the run of lead bytes
    // before the last byte: an odd run means its last byte pairs with pos - 1.
    size_t run = 0;
    for (size_t i = pos - 1; i > 0 && IsLeadByte(page, static_cast<uint8_t>(text[i - 1])); --i) ++run;
    return (run % 2 == 1) ? pos - 2 : pos - 1;
}

std::string ToUtf8(std::string_view bytes, int codePage) {
    int page = ResolveCodePage(codePage);
    if (page == kUtf8) return CleanUtf8(bytes);
    if (IsAsciiOnly(bytes)) return std::string(bytes);
    iconv_t cd = ConverterFor(page, true);
    if (cd == reinterpret_cast<iconv_t>(-1)) return CleanUtf8(bytes);
    // A lead byte before a byte that can't trail (digits, blanks, most punctuation)
    // is bad alone; the next byte stays a character of its own.
    return Convert(cd, bytes, [&](size_t pos) -> size_t {
        const size_t n = CharLength(bytes, pos, page);
        return (n == 2 && static_cast<uint8_t>(bytes[pos + 1]) < 0x40) ? 1 : n;
    });
}

std::string FromUtf8(std::string_view utf8, int codePage) {
    int page = ResolveCodePage(codePage);
    if (page == kUtf8) return CleanUtf8(utf8);
    if (IsAsciiOnly(utf8)) return std::string(utf8);
    iconv_t cd = ConverterFor(page, false);
    if (cd == reinterpret_cast<iconv_t>(-1)) return CleanUtf8(utf8);
    return Convert(cd, utf8, [&](size_t pos) { return Utf8SequenceLength(utf8, pos); });
}

std::u32string ToUtf32(std::string_view bytes, int codePage) {
    const std::string utf8 = ToUtf8(bytes, codePage);
    std::u32string out;
    out.reserve(utf8.size());
    for (size_t i = 0; i < utf8.size();) {
        char32_t cp = '?';
        const size_t n = Utf8SequenceLength(utf8, i, &cp);
        out += n ? cp : U'?';
        i += n ? n : 1;
    }
    return out;
}

}  // namespace tol::text
