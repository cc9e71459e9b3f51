/*
 * Supplies what a resource type inherits when it overrides nothing, and an error text that cuts an
 * overlong name.
 */
#include "resource/res.h"

#include "app/file/res_mgr.h"
#include "app/globals.h"

#include <cstdio>

CRes::~CRes() = default;

bool CRes::LoadFromBuffer(const char*, const unsigned char*, int) { return false; }

void CRes::Reset() {}

void CRes::OnLoadError(const char* name) {
    char text[256];
    std::snprintf(text, sizeof text, "ResourceError : Can't find file %s\n", name ? name : "");
    FileErrorMessageBox(text);
}
