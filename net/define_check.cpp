/*
 * Tests the reported bits lowest first, so a report lacking both gives code 1, and turns a nonzero
 * code into a message box.
 */
#include "net/define_check.h"

#include <cstdio>

#include "platform/os/message_box.h"

DefineCheck CheckServerDefines(uint32_t bits) {
    if (!(bits & 0x1)) return {1, "__BROADCASTING_SPECIAL_ITEM_OBTAIN"};
    if (!(bits & 0x2)) return {2, "RENEWAL_ADD_2"};
    return {0, "ok"};
}

void WarnDefineMismatch(const DefineCheck& check) {
    if (check.code == 0) return;
    // An overlong text is cut to 259 characters and still terminated.
    char text[260];
    std::snprintf(text, sizeof text, "*** define mismatch found ... (%s)(0x%08X)", check.name,
                  static_cast<unsigned>(check.code));
    tol::os::MessageBox(false, text, "DEFINE MISMATCH FOUND", tol::os::MB_OK);
}
