#include "net/linear_random.h"

#include <new>

#include "net/reassembly_packet_mgr.h"

CLinearRandom* g_packetKeyRandom = nullptr;

namespace {
CReassemblyPacketMgr* g_reassemblyPacketMgr = nullptr;
}

bool CreatePacketKeyRandom() {
    if (g_packetKeyRandom) return false;
    g_packetKeyRandom = new (std::nothrow) CLinearRandom();
    if (!g_packetKeyRandom) return false;
    if (!g_packetKeyRandom->IsValid()) {
        DestroyPacketKeyRandom();
        return false;
    }
    return true;
}

void DestroyPacketKeyRandom() {
    delete g_packetKeyRandom;
    g_packetKeyRandom = nullptr;
}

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
