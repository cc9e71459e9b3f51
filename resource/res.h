// The base of every file-backed resource: the resource manager's cached object
// (CCachedRes: name, time stamp, lock count) made and loaded through the operations
// below for a type it knows only by extension.
#pragma once

#include "app/file/res_mgr.h"

#include <cstdint>
#include <memory>

class CRes : public CCachedRes {
public:
    CRes() = default;
    ~CRes() override;

    // Nothing overrides or calls it.
    virtual bool LoadFromBuffer(const char* name, const unsigned char* buffer, int size);
    // A new, empty object of the same class.
    virtual std::unique_ptr<CRes> Clone() const = 0;
    std::unique_ptr<CCachedRes> NewEntry() const final { return Clone(); }
    // Frees the loaded data before the manager deletes the object.
    void Reset() override;
    // Reports a name that loaded neither as given nor through its alias.
    void OnLoadError(const char* name) override;
};
