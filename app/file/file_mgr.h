// The file manager: the open data archives in lookup order (the most recently added
// first), answering the contents of a name and whether a name exists.
#pragma once

#include "app/file/file.h"

#include <cstdint>
#include <memory>
#include <vector>

class CMemMapFile;
class CQPak;

// Set by the client configuration's "readfolder" switch: loose files under "data\"
// are then searched before the archives.
extern bool g_readFolderFirst;

class CFileMgr {
public:
    CFileMgr();
    ~CFileMgr();
    CFileMgr(const CFileMgr&) = delete;
    CFileMgr& operator=(const CFileMgr&) = delete;

    // The archive goes first in the list even when it fails to open (it then finds nothing).
    bool AddPak(const char* archiveName);
    // The first archive that delivers the name; null when none does.
    FileImage GetData(const char* name, uint32_t* size);
    // Archive tables first, then the game folder.
    bool IsExist(const char* name);
    // The lookup of a file opened for reading, without normalising the name.
    FileImage GetFile(const char* name, uint32_t* size);
    // Closes every archive (the program keeps them to the end; a test that ran the
    // start-up must not leave its folder's archive to the next).
    void RemoveAllPaks();

private:
    struct PakRecord;
    std::vector<std::unique_ptr<PakRecord>> m_paks;
};

extern CFileMgr g_fileMgr;
