/*
 * Ties one heap instance to the packet key generator: CreateInstance leaves both in place or
 * neither, and DestroyInstance removes both.
 */
#include "net/reassembly_packet_mgr.h"

#include <new>

#include "net/linear_random.h"

namespace {
CReassemblyPacketMgr* g_reassemblyPacketMgr = nullptr;
}

// Both paths that delete the instance destroy the generator first, so DestroyPacketKeyRandom runs
// twice in a row and has to tolerate that.
CReassemblyPacketMgr::~CReassemblyPacketMgr() { DestroyPacketKeyRandom(); }

bool CReassemblyPacketMgr::CreateInstance() {
    if (g_reassemblyPacketMgr) return false;
    g_reassemblyPacketMgr = new (std::nothrow) CReassemblyPacketMgr();
    if (!g_reassemblyPacketMgr) return false;
    g_reassemblyPacketMgr->m_valid = CreatePacketKeyRandom();
    if (g_reassemblyPacketMgr->m_valid) return true;
    DestroyPacketKeyRandom();
    delete g_reassemblyPacketMgr;
    g_reassemblyPacketMgr = nullptr;
    return false;
}

void CReassemblyPacketMgr::DestroyInstance() {
    if (!g_reassemblyPacketMgr) return;
    DestroyPacketKeyRandom();
    delete g_reassemblyPacketMgr;
    g_reassemblyPacketMgr = nullptr;
}

CReassemblyPacketMgr* CReassemblyPacketMgr::GetInstance() { return g_reassemblyPacketMgr; }
