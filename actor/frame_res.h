// A resource of a fixed name fetched at most once a frame. Every actor draws the same
// shadow, and a fetch by name lowers the name, builds its path and searches the
// cache; the first fetch of each frame still goes to the manager, which stamps the
// resource's last use as before, and the rest of the frame reuses its answer while the
// manager has unloaded nothing.
#pragma once

#include <cstdint>

#include "app/file/res_mgr.h"

template <class T>
class CFrameRes {
public:
    explicit CFrameRes(const char* name) : m_name(name) {}

    T* Get(uint32_t frame) {
        CResMgr* mgr = GetResMgr();
        const uint32_t generation = mgr->Generation();
        if (!m_fetched || frame != m_frame || generation != m_generation) {
            m_res = dynamic_cast<T*>(mgr->Get(m_name));
            m_fetched = true;
            m_frame = frame;
            m_generation = generation;
        }
        return m_res;
    }

private:
    const char* m_name;
    T* m_res = nullptr;
    bool m_fetched = false;
    uint32_t m_frame = 0;
    uint32_t m_generation = 0;
};
