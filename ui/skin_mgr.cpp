/*
 * Builds the skin list from the skin folder and keeps it in parallel vectors, where one index
 * addresses a skin's name, path, zip flag and unpacked flag. The wanted name has to be set before
 * ScanSkins, because the current index is picked while entries are appended. Changing the index
 * drops cached bitmaps, and ExtractZipSkin works on whatever index is current when it is called.
 * The destructor deletes the unpacked folder through a host path remembered earlier.
 */
#include "ui/skin_mgr.h"

#include "app/file/res_mgr.h"
#include "app/msg_str.h"
#include "app/util.h"
#include "platform/os/game_path.h"
#include "platform/os/process.h"
#include "platform/os/zip.h"
#include "platform/text/code_page.h"
#include "resource/bitmap_res.h"

#include <filesystem>
#include <system_error>

namespace {

// "유저인터페이스\colorchip.bmp" in code page 949.
constexpr const char kColorChip[] = "\xC0\xAF\xC0\xFA\xC0\xCE\xC5\xCD\xC6\xE4\xC0\xCC\xBD\xBA\\colorchip.bmp";
constexpr const char kTmpSkinFolder[] = "_tmpskin_";

bool IsAscii(const std::string& s) {
    for (char c : s)
        if (static_cast<unsigned char>(c) >= 0x80) return false;
    return true;
}

// A host file name as the game spells it: in the code page, so that it shows in the
// option window and matches the "SkinName" the options saved. A name the code page
// can't carry stays as the host has it; the resolver finds it either way.
std::string GameName(const std::string& host) {
    if (IsAscii(host)) return host;
    const int page = tol::text::ResolveCodePage(tol::os::PathCodePage());
    if (tol::text::ToUtf8(host, 65001) != host) return host;  // not UTF-8: already code-page bytes
    const std::string bytes = tol::text::FromUtf8(host, page);
    // Converting back exposes a character the code page could not carry: the result then differs
    // from host, and the host spelling is kept.
    return tol::text::ToUtf8(bytes, page) == host ? bytes : host;
}

}  // namespace

// Must stay defined above g_skinMgr: objects in one source file are constructed in order of
// definition, and the manager's constructor copies this string.
const std::string g_basicSkinName = "<Basic Skin>";

CSkinMgr::CSkinMgr() : m_skinName(g_basicSkinName) {}

CSkinMgr::~CSkinMgr() {
    if (!m_tmpSkinHost.empty()) {
        std::error_code ec;
        // symlink_status does not follow links, so a link at this path is not taken for a folder
        // and its target is left alone.
        if (std::filesystem::is_directory(std::filesystem::symlink_status(m_tmpSkinHost, ec)))
            std::filesystem::remove_all(m_tmpSkinHost, ec);
    }
}

void CSkinMgr::RememberTmpSkinFolder() {
    const auto host = tol::os::ResolveGamePath(kTmpSkinFolder);
    // The folder may not exist yet, so the path it would get is composed by hand.
    m_tmpSkinHost = host ? *host : tol::os::GameFolder() + "/" + kTmpSkinFolder;
}

void CSkinMgr::Append(const std::string& name, const std::string& path, int32_t isZip) {
    m_names.push_back(name);
    m_paths.push_back(path);
    m_unpacked.push_back(0);
    m_isZip.push_back(isZip);
    // A later match overwrites the index: with a folder "Blue" and a "Blue.zip", the wanted name
    // "Blue" selects whichever is listed last.
    if (name == m_skinName) m_curSkinIndex = GetSkinCount() - 1;
}

void CSkinMgr::ScanSkins() {
    m_names.clear();
    m_paths.clear();
    m_unpacked.clear();
    m_isZip.clear();
    m_curSkinIndex = -1;
    RememberTmpSkinFolder();

    std::vector<std::string> entries;
    ListFiles(entries, ".\\skin\\", "*.*");
    for (const std::string& entry : entries) {
        const auto host = tol::os::ResolveGamePath("skin\\" + entry);
        if (!host) continue;
        const std::string name = GameName(entry);
        if (tol::os::IsDirectory(*host)) {
            Append(name, "..\\..\\skin\\" + name + "\\", 0);
            continue;
        }
        // The last dot counts: "Red.v2.ZIP" gives the extension ".zip" after lowering and the base
        // name "Red.v2".
        const size_t dot = name.rfind('.');
        if (dot == std::string::npos) continue;
        std::string extension = name.substr(dot);
        MakeLowerString(extension);
        if (extension != ".zip") continue;
        const std::string base = name.substr(0, name.size() - 4);
        Append(base, "..\\..\\_tmpskin_\\" + base + "\\", 1);
    }
}

void CSkinMgr::SetSkin(int index) {
    if (!IsListed(index)) index = -1;
    const int previous = m_curSkinIndex;
    m_curSkinIndex = index;
    // The index is normalised before this comparison, so passing 99 while the basic look is
    // current compares -1 with -1 and purges nothing.
    if (index != previous) GetResMgr()->UnloadType("bmp");
}

// The reference points into the list, so hold it no longer than until the next ScanSkins.
const std::string& CSkinMgr::GetSkinName(int index) const {
    return IsListed(index) ? m_names[static_cast<size_t>(index)] : g_basicSkinName;
}

const std::string& CSkinMgr::GetSkinPath(int index) const {
    return IsListed(index) ? m_paths[static_cast<size_t>(index)] : g_basicSkinName;
}

void CSkinMgr::ExtractZipSkin() {
    const int i = m_curSkinIndex;
    if (!IsListed(i) || !m_isZip[static_cast<size_t>(i)] || m_unpacked[static_cast<size_t>(i)]) return;
    const std::string& name = m_names[static_cast<size_t>(i)];
    const std::string target = std::string(kTmpSkinFolder) + "\\" + name;
    // A folder that already exists is used as it is; the unpacked flag stays 0 and this check
    // simply runs again next time.
    if (tol::os::ResolveGamePath(target)) return;
    if (!MakeDirectoryPath(target)) return;
    RememberTmpSkinFolder();
    // The outcome is not checked: a skin that did not unpack has no files, and the
    // resolver falls back to the basic bitmaps.
    tol::os::ExtractZip("skin\\" + name + ".zip", target);
    // Set even after a failed unpack, so a bad archive is not tried again until ScanSkins rebuilds
    // the flags.
    m_unpacked[static_cast<size_t>(i)] = 1;
}

void CSkinMgr::GetColorChip(int column, int row, int& red, int& green, int& blue) {
    const std::string name = ResolveUIResName(kColorChip);
    // A missing resource and one of another type both end as null here, and so take the outside
    // colour.
    const auto* chart = dynamic_cast<const CBitmapRes*>(GetResMgr()->Get(name.c_str()));
    const uint32_t colour = chart ? chart->GetColor(column, row) : CBitmapRes::kOutsideColor;
    // The colour is packed as 0xRRGGBB: 0x3366cc gives red 51, green 102, blue 204.
    red = static_cast<int>((colour >> 16) & 0xff);
    green = static_cast<int>((colour >> 8) & 0xff);
    blue = static_cast<int>(colour & 0xff);
}

CSkinMgr g_skinMgr;
