/*
 * Reads the tip file into a list of tips and hands them out by index. GetTip calls Load on first
 * use, Load picks the file and ParseTipsOfTheDay splits its bytes into lines and tips. The loaded
 * flag and the list live together in the one shared object, and Reset clears both.
 */
#include "session/tip_of_the_day.h"

#include "app/client_info.h"
#include "app/file/file.h"
#include "app/language.h"
#include "ui/window_mgr.h"

CTipOfTheDay g_tipOfTheDay;

// The bytes "a", line feed, "b#", CR, LF, "c#" give two tips, {a, b} and {c}. Lines are copied
// into strings, so the data may be freed afterwards.
std::vector<TipLines> ParseTipsOfTheDay(const uint8_t* data, size_t size) {
    std::vector<TipLines> tips;
    if (!data) return tips;
    TipLines tip;
    size_t lineStart = 0;
    for (size_t i = 0; i < size; ++i) {
        const char c = static_cast<char>(data[i]);
        if (c != '\n' && c != '#') continue;
        tip.emplace_back(reinterpret_cast<const char*>(data) + lineStart, i - lineStart);
        lineStart = i + 1;
        if (c == '#') {
            tips.push_back(std::move(tip));
            tip.clear();
            // The line that holds the '#' ends with it: its line feed starts no line.
            if (i + 1 < size && data[i + 1] == '\r' && i + 2 < size && data[i + 2] == '\n') ++i;
            if (i + 1 < size && data[i + 1] == '\n') ++i;
            lineStart = i + 1;
        }
    }
    return tips;
}

int CTipOfTheDay::Load() {
    // Set before any reading, so after a failed load GetTip returns the empty tip instead of
    // trying the disk on each call.
    m_loaded = 1;
    m_tips.clear();
    // The home service and the Arabic edition keep the tips as plain files beside the
    // client; the others take them from the language folder, loose file or archive.
    if (g_serviceType == ServiceType::Korea || g_serviceType == ServiceType::Uae) {
        const char* name = g_serviceType == ServiceType::Korea ? "tipOfTheday.txt"
                           : g_windowMgr.m_languageFlag        ? "tipoftheday.txt"
                                                               : "tipOfTheday_Eng.txt";
        uint32_t size = 0;
        FileImage image = LoadLooseFile(name, &size);
        if (!image) return 0;
        m_tips = ParseTipsOfTheDay(image.get(), size);
        return 1;
    }
    const std::string name = g_language ? g_language->GetLocalizedPath("tipofday.txt") : "tipofday.txt";
    if (!CFile::IsExist(name.c_str())) return 0;
    CFile file;
    if (!file.Open(name.c_str(), 0)) return 0;
    m_tips = ParseTipsOfTheDay(file.GetBuf(), file.GetLength());
    return 1;
}

const TipLines& CTipOfTheDay::GetTip(int index) {
    // Static because a reference to it is returned. References into m_tips last only until the
    // next Load or Reset.
    static const TipLines kNone;
    if (!m_loaded) Load();
    if (m_tips.empty()) return kNone;
    // With three tips, index 3 or -1 gives tip 0; the empty list has already returned, so tip 0
    // exists.
    if (index < 0 || index >= GetCount()) index = 0;
    return m_tips[static_cast<size_t>(index)];
}

void CTipOfTheDay::Reset() {
    m_loaded = 0;
    m_tips.clear();
}
