// Layer priority files: a file that loads fits the count tables and its records hold
// what the tables say; a refused one leaves nothing. Every lookup stays in range.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "resource/imf_res.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    CImfRes imf;
    if (!imf.Read(data, size)) {
        if (imf.GetNumLayer() != 0) std::abort();
        return 0;
    }
    if (imf.GetNumLayer() > CImfRes::kMaxLayer) std::abort();
    for (int l = 0; l < imf.GetNumLayer(); ++l) {
        if (imf.GetNumAction(l) != imf.m_maxAction[l] || imf.GetNumAction(l) > CImfRes::kMaxAction) std::abort();
        for (int a = 0; a < imf.GetNumAction(l); ++a) {
            const ImfAction& record = imf.m_layers[l][a];
            if (record.priority.size() != record.cx.size() || record.cx.size() != record.cy.size()) std::abort();
            if (static_cast<int>(record.priority.size()) != imf.m_maxMotion[l][a]) std::abort();
        }
    }
    for (int p = -1; p <= CImfRes::kMaxLayer; ++p)
        for (int a = -1; a < 4; ++a)
            for (int m = -1; m < 4; ++m) {
                const int layer = imf.GetLayerByPriority(p, a, m);
                if (layer != -1 && imf.GetPriority(layer, a, m) != p) std::abort();
                imf.GetOffset(p, a, m);
            }
    imf.Checksum();
    return 0;
}
