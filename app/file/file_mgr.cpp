#include "app/file/file_mgr.h"

#include "app/file/mem_map_file.h"
#include "app/file/q_pak.h"

bool g_readFolderFirst = false;
CFileMgr g_fileMgr;

struct CFileMgr::PakRecord {
    std::unique_ptr<CMemMapFile> file;
    std::unique_ptr<CQPak> pak;
};

CFileMgr::CFileMgr() = default;
CFileMgr::~CFileMgr() = default;

void CFileMgr::RemoveAllPaks() { m_paks.clear(); }

bool CFileMgr::AddPak(const char* archiveName) {
    auto record = std::make_unique<PakRecord>();
    record->pak = std::make_unique<CQPak>();
    record->file = std::make_unique<CMemMapFile>(archiveName);
    PakRecord& added = *record;
    m_paks.insert(m_paks.begin(), std::move(record));
    return added.pak->Open(added.file.get());
}

FileImage CFileMgr::GetData(const char* name, uint32_t* size) {
    if (!name) return nullptr;
    const PakLookupKey key(name);
    for (auto& record : m_paks) {
        const PakEntry* entry = record->pak->FindEntry(key);
        if (!entry) continue;
        if (FileImage image = record->pak->ReadEntryImage(*entry, size)) return image;
    }
    return nullptr;
}

bool CFileMgr::IsExist(const char* name) {
    if (!name) return false;
    const PakLookupKey key(name);
    for (auto& record : m_paks)
        if (record->pak->FindEntry(key)) return true;
    return IsLooseFileExist(name);
}

FileImage CFileMgr::GetFile(const char* name, uint32_t* size) {
    if (!name) return nullptr;
    FileImage image;
    if (g_readFolderFirst) {
        image = LoadLooseFile(name, size);
        if (!image) image = GetData(name, size);
    } else {
        image = GetData(name, size);
        if (!image) image = LoadLooseFile(name, size);
    }
    return image;
}
