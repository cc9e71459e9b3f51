/*
 * Loads the configured font files through the one global g_embedFont and turns the font layer's
 * statuses into the small result codes callers test. StartEmbeddedFonts creates the object, sets
 * its root address and then loads file by file. LoadFontFile first checks that the file opens, so
 * a missing file, which stops start-up, is told apart from a failed load, which does not.
 */
#include "app/embed_font.h"

#include <cstdio>
#include <cstring>

#include "app/globals.h"
#include "platform/font/font.h"
#include "platform/os/game_path.h"
#include "platform/text/code_page.h"

CEmbedFont* g_embedFont = nullptr;

namespace {

// "%s 파일 없음!" (the file is missing) in code page 949.
constexpr const char kFileMissingFormat[] = "%s \xC6\xC4\xC0\xCF \xBE\xF8\xC0\xBD!";

}  // namespace

// The names start empty and must be filled before StartEmbeddedFonts; with none filled it loads
// nothing and returns true.
std::array<std::string, kEmbeddedFontCount>& EmbeddedFontFiles() {
    static std::array<std::string, kEmbeddedFontCount> files;
    return files;
}

CEmbedFont::~CEmbedFont() = default;

// Replaces an existing object, so pointers to the old one become invalid and its root address is
// lost.
void CEmbedFont::Create() {
    delete g_embedFont;
    g_embedFont = new CEmbedFont;
    // The font layer is linked in, so the embedding library is always there.
    g_embedFont->m_library = true;
}

void CEmbedFont::Destroy() {
    delete g_embedFont;
    g_embedFont = nullptr;
}

void CEmbedFont::SetRootUrl(const char* text) { std::snprintf(m_rootUrl, sizeof m_rootUrl, "%s", text ? text : ""); }

int CEmbedFont::LoadFontFile(EmbedFontRef* out, const char* fileName) {
    const std::string name = fileName ? fileName : "";
    const auto host = tol::os::ResolveGamePath("data\\" + name);
    std::FILE* probe = host ? std::fopen(host->c_str(), "rb") : nullptr;
    if (!probe) {
        const std::string shown = tol::text::FromUtf8(tol::os::GameFolder(), tol::os::PathCodePage()) + "/data/" + name;
        // The format's size covers its "%s" and the NUL, so the text always fits; the resize below
        // drops the spare bytes.
        std::string text(shown.size() + sizeof kFileMissingFormat, '\0');
        const int n = std::snprintf(text.data(), text.size(), kFileMissingFormat, shown.c_str());
        text.resize(n > 0 ? static_cast<size_t>(n) : 0);
        ErrorMessageBox(text);
        return kFontFileMissing;
    }
    std::fclose(probe);
    // Loads through the global object, not this one; 0 means there is none.
    if (!g_embedFont) return 0;
    return g_embedFont->LoadEmbeddedFont(out, fileName, host->c_str());
}

int MapEmbedStatus(int status) {
    if (status < 0) return -2;
    switch (status) {
    case 0: return 1;
    case 256: return -5;
    case 258: return -4;
    case 270:
    case 271: return 2;
    case 282:
    case 284: return -3;
    default: return -1;
    }
}

int CEmbedFont::LoadEmbeddedFont(EmbedFontRef* out, const char* name, const char* path) {
    EmbedFontRef ref = 0;
    // Cleared first, so a load that fails early leaves no old reference behind.
    if (out) *out = 0;
    if (!m_library || !path) return -2;
    std::FILE* stream = std::fopen(path, "rb");
    if (!stream) return -2;
    // The family name is the file name, in the system's code page.
    const std::string family = tol::text::ToUtf8(name ? name : "", 0);
    const int status = tol::font::LoadEmbeddedFont(
        ref, [stream](void* buffer, size_t length) { return std::fread(buffer, 1, length, stream); }, family,
        tol::text::ToUtf8(m_rootUrl, 0));
    std::fclose(stream);
    if (out) *out = ref;
    return MapEmbedStatus(status);
}

// A reference of 0 is ignored, so the result of an early failed load may be passed.
void CEmbedFont::DeleteEmbeddedFont(EmbedFontRef ref) {
    if (m_library && ref) tol::font::DeleteEmbeddedFont(ref);
}

bool StartEmbeddedFonts(EmbedFontRef* reference, const std::string& rootUrl) {
    CEmbedFont::Create();
    g_embedFont->SetRootUrl(rootUrl.c_str());
    for (const std::string& file : EmbeddedFontFiles()) {
        if (file.empty()) continue;
        // Each load overwrites *reference, so a later failure also replaces an earlier good value.
        // A missing file ends the loop, but fonts already loaded stay installed.
        if (g_embedFont->LoadFontFile(reference, file.c_str()) == kFontFileMissing) return false;
    }
    return true;
}
