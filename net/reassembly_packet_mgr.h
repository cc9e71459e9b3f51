// Owner of the packet-id key generator's lifetime: created right after the main
// window, destroyed as the last step of shutdown.
#pragma once

class CReassemblyPacketMgr {
public:
    ~CReassemblyPacketMgr();

    // False when an instance exists already or its generator cannot be made.
    static bool CreateInstance();
    static void DestroyInstance();
    static CReassemblyPacketMgr* GetInstance();

    // True when the instance could create the generator.
    bool IsValid() const { return m_valid; }

private:
    CReassemblyPacketMgr() = default;

    bool m_valid = false;
};
