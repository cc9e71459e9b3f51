// The base of every file-backed resource: what the resource manager needs to cache,
// lock and purge it, and the operations through which it makes and loads objects of
// a type it knows only by extension.
#pragma once

#include "app/file/q_pak.h"

#include <cstdint>
#include <memory>

class CRes {
public:
    CRes() = default;
    virtual ~CRes();
    CRes(const CRes&) = delete;
    CRes& operator=(const CRes&) = delete;

    // Nothing overrides or calls it.
    virtual bool LoadFromBuffer(const char* name, const unsigned char* buffer, int size);
    // A new, empty object of the same class.
    virtual std::unique_ptr<CRes> Clone() const = 0;
    // Reads the file at path (under "data\") and builds the data; true on success.
    virtual bool Load(const char* path) = 0;
    // Frees the loaded data before the manager deletes the object.
    virtual void Reset();
    // Reports a name that loaded neither as given nor through its alias.
    virtual void OnLoadError(const char* name);

    int AddRef();
    // Stamps the last-use time; never deletes (the purges do).
    int Release();

    const char* GetName() const { return m_name.name.c_str(); }
    const PakName& GetPakName() const { return m_name; }
    void SetName(const char* path, int typeIndex);
    void UpdateTimeStamp();
    uint32_t GetTimeStamp() const { return m_timeStamp; }
    int GetLockCnt() const { return m_lockCnt; }
    int GetTypeIndex() const { return m_typeIndex; }

protected:
    // For a type's static prototype: registers it with the resource manager.
    CRes(const char* extension, const char* folderPrefix);

private:
    int32_t m_lockCnt = 0;
    uint32_t m_timeStamp = 0;
    int32_t m_typeIndex = 0;
    PakName m_name;
};
