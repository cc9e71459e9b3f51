#include "app/msg_str.h"

#include "app/app_seams.h"
#include "app/client_info.h"
#include "app/file/res_mgr.h"
#include "app/language.h"
#include "app/mode_mgr.h"

#include <algorithm>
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

// The kinds of arguments a printf format takes, in order: 'i' int, 'l' long,
// 'L' long long, 'f' double, 'F' long double, 's' text, 'p' pointer, 'n' a write
// through a pointer; any other conversion letter stands for itself.
std::string ArgumentKinds(const char* f) {
    std::string kinds;
    for (const char* p = f; *p; ++p) {
        if (*p != '%') continue;
        ++p;
        if (*p == '%') continue;
        while (*p && std::strchr("-+ #0'", *p)) ++p;
        if (*p == '*') {
            kinds += 'i';
            ++p;
        }
        while (*p >= '0' && *p <= '9') ++p;
        if (*p == '.') {
            ++p;
            if (*p == '*') {
                kinds += 'i';
                ++p;
            }
            while (*p >= '0' && *p <= '9') ++p;
        }
        int longs = 0;
        bool longDouble = false;
        while (*p && std::strchr("hlLqjzt", *p)) {
            if (*p == 'l') ++longs;
            if (*p == 'L' || *p == 'q') longDouble = true;
            ++p;
        }
        if (!*p) {
            kinds += '?';
            break;
        }
        // A wide text or character (%S, %ls, %C, %lc) takes another argument type than
        // its narrow letter: the C library would read a char* as a wchar_t*.
        if (*p == 'S' || (*p == 's' && longs > 0))
            kinds += 'S';
        else if (*p == 'C' || (*p == 'c' && longs > 0))
            kinds += 'C';
        else if (std::strchr("diouxXc", *p))
            kinds += longs >= 2 || longDouble ? 'L' : longs == 1 ? 'l' : 'i';
        else if (std::strchr("eEfFgGaA", *p))
            kinds += longDouble ? 'F' : 'f';
        else if (*p == 's')
            kinds += 's';
        else
            kinds += *p;
    }
    return kinds;
}

bool IsPrintfKind(char k) { return std::strchr("ilLfFsSCpn?", k) != nullptr; }

}  // namespace

bool SameFormatArguments(const char* builtIn, const char* loaded) {
    const std::string a = ArgumentKinds(builtIn);
    std::string b = ArgumentKinds(loaded);
    if (b.find('n') != std::string::npos) return false;
    if (a == b) return true;
    // A date format (it has strftime letters) may reorder its fields: they take no
    // arguments.
    const bool dateFormat = std::any_of(a.begin(), a.end(), [](char k) { return !IsPrintfKind(k); });
    if (!dateFormat) return false;
    std::string sa = a;
    std::sort(sa.begin(), sa.end());
    std::sort(b.begin(), b.end());
    return sa == b;
}

CMsgStrTable::CMsgStrTable() { m_entries.fill(kNoMsg); }

void CMsgStrTable::Load() {
    // Tagged copies hold the old texts; a language change alone keeps them.
    for (std::string& t : m_tagged) t.clear();
    const auto& builtIn = BuiltInTable();
    if (g_serviceType == 0) {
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
    if (tagged.empty() || g_serviceType == 19)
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
    if (g_serviceType == 0) return name;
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
    if (!text || g_serviceType != 0) return text;
    for (char* p = text; *p; ++p) *p = Mirror(*p);
    return text;
}

std::string& MirrorLetters(std::string& text) {
    if (g_serviceType != 0) return text;
    for (char& c : text) c = Mirror(c);
    return text;
}
