#include "app/msg_str.h"

#include "app/app_seams.h"
#include "app/client_info.h"
#include "app/file/res_mgr.h"
#include "app/language.h"
#include "app/mode_mgr.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstring>

CMsgStrTable g_msgStrTable;

namespace {

constexpr const char kNoMsg[] = "NO MSG";
constexpr size_t kUiFolderLength = 15;  // "유저인터페이스\" in code page 949

struct BuiltInText {
    int id;
    const char* text;
};

constexpr BuiltInText kBuiltIn[] = {
#include "app/msg_str.inc"
};

const std::array<const char*, MSI_COUNT>& BuiltInTable() {
    static const std::array<const char*, MSI_COUNT> table = [] {
        std::array<const char*, MSI_COUNT> t{};
        for (const BuiltInText& b : kBuiltIn)
            if (b.id >= 0 && b.id < MSI_COUNT) t[static_cast<size_t>(b.id)] = b.text;
        return t;
    }();
    return table;
}

// The arguments a printf format reads, two letters a conversion: the width its
// length modifier gives ('-' none, 'H' hh, 'h' h, 'l' l, 'q' ll, q or L on an integer,
// 'j', 'z', 't', 'L' L on a floating point number, '?' any other run of modifiers)
// and the kind read ('i' an integer, 'f' a floating point number, 's' a text, 'S' a
// wide text, 'C' a wide character, 'p' a pointer, 'n' a write through a pointer,
// '?' a conversion cut off by the end); any other conversion letter stands for itself.
// A '*' width or precision reads an int ("-i"). Conversions that read the same
// argument the same way give the same letters: %d %i %u %x %c, %S %ls, %C %lc, %f %lf.
std::string ArgumentKinds(const char* f) {
    std::string kinds;
    const auto add = [&kinds](char width, char kind) {
        kinds += width;
        kinds += kind;
    };
    for (const char* p = f; p && *p; ++p) {
        if (*p != '%') continue;
        ++p;
        if (*p == '%') continue;
        while (*p && std::strchr("-+ #0'", *p)) ++p;
        if (*p == '*') {
            add('-', 'i');
            ++p;
        }
        while (*p >= '0' && *p <= '9') ++p;
        if (*p == '.') {
            ++p;
            if (*p == '*') {
                add('-', 'i');
                ++p;
            }
            while (*p >= '0' && *p <= '9') ++p;
        }
        const char* modifier = p;
        while (*p && std::strchr("hlLqjzt", *p)) ++p;
        const std::string m(modifier, p);
        if (!*p) {
            add('-', '?');
            break;
        }
        const char c = *p;
        const bool integer = std::strchr("diouxX", c) != nullptr;
        const bool real = std::strchr("eEfFgGaA", c) != nullptr;
        char width = '?';
        if (m.empty())
            width = '-';
        else if (m == "hh")
            width = 'H';
        else if (m == "h")
            width = 'h';
        else if (m == "l")
            width = real ? '-' : 'l';  // %lf is %f
        else if (m == "ll" || m == "q" || (m == "L" && !real))
            width = 'q';
        else if (m == "L")
            width = 'L';
        else if (m == "j" || m == "z" || m == "t")
            width = m[0];
        // A wide text or character (%S, %ls, %C, %lc) takes another argument type than
        // its narrow letter: the C library would read a char* as a wchar_t*.
        if (c == 'S' || (c == 's' && m == "l"))
            add(c == 'S' ? width : '-', 'S');
        else if (c == 'C' || (c == 'c' && m == "l"))
            add(c == 'C' ? width : '-', 'C');
        else if (integer || c == 'c')
            add(width, 'i');
        else if (real)
            add(width, 'f');
        else if (c == 's' || c == 'p' || c == 'n')
            add(width, c);
        else
            add(m.empty() ? '-' : '?', c);
    }
    return kinds;
}

bool IsPrintfKind(char k) { return std::strchr("ifsSCpn?", k) != nullptr; }

std::vector<std::string> Conversions(const std::string& kinds) {
    std::vector<std::string> out;
    for (size_t i = 0; i + 1 < kinds.size(); i += 2) out.push_back(kinds.substr(i, 2));
    return out;
}

}  // namespace

bool SameFormatArguments(const char* builtIn, const char* loaded) {
    const std::string a = ArgumentKinds(builtIn);
    const std::string b = ArgumentKinds(loaded);
    for (const std::string& c : Conversions(b))
        if (c[1] == 'n') return false;
    if (a == b) return true;
    // A date format (it has strftime letters) may reorder its fields: they take no
    // arguments.
    std::vector<std::string> ca = Conversions(a), cb = Conversions(b);
    const bool dateFormat = std::any_of(ca.begin(), ca.end(), [](const std::string& k) { return !IsPrintfKind(k[1]); });
    if (!dateFormat) return false;
    std::sort(ca.begin(), ca.end());
    std::sort(cb.begin(), cb.end());
    return ca == cb;
}

std::string FormatMsgTextV(const char* format, const char* kinds, va_list args) {
    if (!format) return {};
    std::string asked;
    for (const char* k = kinds ? kinds : ""; *k; ++k) {
        asked += '%';
        asked += *k;
    }
    const std::string wanted = ArgumentKinds(asked.c_str());
    if (ArgumentKinds(format) != wanted || wanted.find('?') != std::string::npos) return format;
    va_list measure;
    va_copy(measure, args);
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
    const int n = std::vsnprintf(nullptr, 0, format, measure);
    va_end(measure);
    if (n <= 0) return {};
    std::string text(static_cast<size_t>(n) + 1, '\0');
    std::vsnprintf(text.data(), text.size(), format, args);
#pragma GCC diagnostic pop
    text.resize(static_cast<size_t>(n));
    return text;
}

std::string FormatMsgText(const char* format, const char* kinds, ...) {
    va_list args;
    va_start(args, kinds);
    std::string text = FormatMsgTextV(format, kinds, args);
    va_end(args);
    return text;
}

CMsgStrTable::CMsgStrTable() { m_entries.fill(kNoMsg); }

void CMsgStrTable::Load() {
    // Tagged copies hold the old texts; a language change alone keeps them.
    for (std::string& t : m_tagged) t.clear();
    const auto& builtIn = BuiltInTable();
    if (g_serviceType == ServiceType::Korea) {
        for (size_t i = 0; i < m_entries.size(); ++i) m_entries[i] = builtIn[i] ? builtIn[i] : kNoMsg;
        return;
    }
    std::vector<std::string> loaded;
    CallSeam(GetAppSessionSeam().readTable, loaded, "msgStringTable.txt");
    m_loaded = std::move(loaded);
    for (size_t i = 0; i < m_entries.size(); ++i) {
        if (i >= m_loaded.size()) {
            m_entries[i] = kNoMsg;
            continue;
        }
        const char* text = m_loaded[i].c_str();
        // A translation whose conversions differ from the built-in text's would make
        // the callers' printf read the wrong arguments.
        if (builtIn[i] && !SameFormatArguments(builtIn[i], text)) text = builtIn[i];
        m_entries[i] = text;
    }
}

void LoadMsgStrings() { g_msgStrTable.Load(); }

const char* MsgStr(int id) {
    if (id < 0 || id >= MSI_COUNT) {
        static char buffer[32];
        std::snprintf(buffer, sizeof buffer, "NO MSG : %d", id);
        return buffer;
    }
    const char* text = g_msgStrTable.Get(id);
    if (!g_useCharsetTag) return text;
    if (text[0] == '/' || std::strcmp(text, kNoMsg) == 0) return text;
    std::string& tagged = g_msgStrTable.TaggedCopy(id);
    if (tagged.empty() || g_serviceType == ServiceType::Uae)
        tagged = (g_language ? g_language->GetCharsetTag(true) : std::string()) + text;
    return tagged.c_str();
}

const char* GetMsgStrRaw(int id) {
    if (id < 0 || id >= MSI_COUNT) return kNoMsg;
    return g_msgStrTable.Get(id);
}

const char* GetLoadedMsgStr(int index) {
    const auto& loaded = g_msgStrTable.GetLoaded();
    if (index < 0 || static_cast<size_t>(index) >= loaded.size()) return kNoMsg;
    return loaded[static_cast<size_t>(index)].c_str();
}

const char* GetBuiltInMsgStr(int id) {
    if (id < 0 || id >= MSI_COUNT) return nullptr;
    return BuiltInTable()[static_cast<size_t>(id)];
}

std::string ResolveUIResName(const std::string& name) {
    if (name.empty()) return name;
    const std::string tail = name.substr(std::min(kUiFolderLength, name.size()));

    const AppUISeam& skins = GetAppUISeam();
    if (skins.skinCount && skins.isSkinSelected && skins.curSkinPath && skins.skinCount() > 0 &&
        skins.isSkinSelected() && g_modeMgr.GetModeType() == MODE_GAME && g_modeMgr.GetCurMode()) {
        if (skins.extractZipSkin) skins.extractZipSkin();
        const std::string candidate = skins.curSkinPath() + tail;
        if (GetResMgr()->IsExist(candidate.c_str())) return candidate;
    }
    if (g_serviceType == ServiceType::Korea) return name;
    if (g_language) {
        const std::string localized = g_language->GetLocalizedPath(name);
        if (GetResMgr()->IsExist(localized.c_str())) return localized;
    }
    const std::string ui = "UI\\" + tail;
    if (GetResMgr()->IsExist(ui.c_str())) return ui;
    return name;
}

namespace {

// The home service's data files store their letters mirrored in the alphabet (a with
// z, B with Y) and the bytes 0xB0..0xBF mirrored in their range: its own inverse.
char Mirror(char c) {
    const auto u = static_cast<unsigned char>(c);
    if (u >= 'a' && u <= 'z') return static_cast<char>('z' - (u - 'a'));
    if (u >= 'A' && u <= 'Z') return static_cast<char>('Z' - (u - 'A'));
    if (u >= 0xB0 && u <= 0xBF) return static_cast<char>(0xB0 + (0xBF - u));
    return c;
}

}  // namespace

char* MirrorLetters(char* text) {
    if (!text || g_serviceType != ServiceType::Korea) return text;
    for (char* p = text; *p; ++p) *p = Mirror(*p);
    return text;
}

std::string& MirrorLetters(std::string& text) {
    if (g_serviceType != ServiceType::Korea) return text;
    for (char& c : text) c = Mirror(c);
    return text;
}
