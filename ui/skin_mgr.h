// Interface skins: replacement interface bitmaps in a folder under "skin\" of the game
// folder, or in a ".zip" there that is unpacked on first use into "_tmpskin_\". The
// manager lists them at start-up, keeps the current one, answers its folder to the UI
// bitmap name resolver (ResolveUIResName) and reads the interface colours from the
// skin's colour chart, "colorchip.bmp".
//
// Takes: the folder listing and folder helpers of app/util.h, the resource manager
// (CBitmapRes pictures, purged by type on a skin change) and the unpacker of
// platform/os/zip.h. The resolver reaches the manager through AppUISeam.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// "<Basic Skin>": the look without a skin, the answer for skin index -1.
extern const std::string g_basicSkinName;

class CSkinMgr {
public:
    CSkinMgr();
    virtual ~CSkinMgr();
    CSkinMgr(const CSkinMgr&) = delete;
    CSkinMgr& operator=(const CSkinMgr&) = delete;

    // Lists ".\skin\": every folder, and every file whose extension is ".zip" in any
    // case; the last one whose name is the wanted name becomes current.
    void ScanSkins();
    // index -1 is the basic look; an index the list does not hold is taken as -1. A
    // change purges the cached "bmp" resources so interface bitmaps load again.
    void SetSkin(int index);

    // The display name, or "<Basic Skin>" for -1 (and for an index the list lacks).
    const std::string& GetSkinName(int index) const;
    // The folder the resolver puts in front of a bitmap name ("..\..\skin\<name>\" or
    // "..\..\_tmpskin_\<name>\", from "data\texture\"), or "<Basic Skin>" for -1.
    const std::string& GetSkinPath(int index) const;
    const std::string& GetCurSkinName() const { return GetSkinName(m_curSkinIndex); }
    const std::string& GetCurSkinPath() const { return GetSkinPath(m_curSkinIndex); }

    // Unpacks the current skin into "_tmpskin_\<name>" once per run when it is a zip
    // skin and that folder does not exist yet.
    void ExtractZipSkin();

    // The colour at (column, row) of the current skin's colour chart (the basic one
    // when the skin has none, or outside the game mode). Outside the chart, or when
    // no chart loads at all, the answer is 0xff0000: red 255, green 0, blue 0.
    void GetColorChip(int column, int row, int& red, int& green, int& blue);

    // The skin chosen in the options ("SkinName"); ScanSkins makes it current.
    void SetWantedSkinName(const std::string& name) { m_skinName = name; }
    const std::string& GetWantedSkinName() const { return m_skinName; }
    int GetSkinCount() const { return static_cast<int>(m_names.size()); }
    int GetCurSkinIndex() const { return m_curSkinIndex; }

private:
    bool IsListed(int index) const { return index >= 0 && index < GetSkinCount(); }
    void Append(const std::string& name, const std::string& path, int32_t isZip);
    // Where "_tmpskin_" lies on the host, kept for the destructor: at program exit the
    // path resolver may already be gone.
    void RememberTmpSkinFolder();

    std::string m_skinName;
    int32_t m_curSkinIndex = -1;
    std::vector<std::string> m_names;
    std::vector<std::string> m_paths;
    std::vector<int32_t> m_unpacked;
    std::vector<int32_t> m_isZip;
    std::string m_tmpSkinHost;
};

extern CSkinMgr g_skinMgr;
