#include "resource/res.h"

#include "app/file/res_mgr.h"
#include "app/globals.h"
#include "platform/os/clock.h"

#include <cstdio>

CRes::CRes(const char* extension, const char* folderPrefix) { GetResMgr()->RegisterType(extension, folderPrefix, this); }

CRes::~CRes() = default;

bool CRes::LoadFromBuffer(const char*, const unsigned char*, int) { return false; }

void CRes::Reset() {}

void CRes::OnLoadError(const char* name) {
    char text[256];
    std::snprintf(text, sizeof text, "ResourceError : Can't find file %s\n", name ? name : "");
    ErrorMessageBox(text);
}

int CRes::AddRef() { return ++m_lockCnt; }

int CRes::Release() {
    m_timeStamp = tol::os::timeGetTime();
    return --m_lockCnt;
}

void CRes::SetName(const char* path, int typeIndex) {
    m_name.Set(path ? path : "");
    m_typeIndex = typeIndex;
    m_timeStamp = tol::os::timeGetTime();
}

void CRes::UpdateTimeStamp() { m_timeStamp = tol::os::timeGetTime(); }
