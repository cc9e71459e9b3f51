// Model definition text: whatever the lines say, the action table stays within its
// limit, beside its model indexes, and every index names a model line or none.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "fuzz_support.h"
#include "resource/rma_res.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    SilenceMessageBoxes();
    CRmaRes rma;
    rma.Read(data, size);
    if (rma.m_actions.size() != rma.m_rsxIndex.size()) std::abort();
    if (rma.m_actions.size() > static_cast<size_t>(CRmaRes::kMaxAction)) std::abort();
    for (int32_t index : rma.m_rsxIndex)
        if (index < -1 || index >= static_cast<int32_t>(rma.m_rsxNames.size())) std::abort();
    for (int a = -1; a <= static_cast<int>(rma.m_actions.size()); ++a) {
        rma.GetRsxName(a);
        rma.GetFurtherValue(a);
        if (rma.IsActionDefined(a) != (rma.GetFirstValue(a) != -1)) std::abort();
    }
    return 0;
}
