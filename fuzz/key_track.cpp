// Key tracks as the model reader loads them: position, rotation and scale keys
// one after the other from the same bytes, then sampled.
#include <cstddef>
#include <cstdint>

#include "platform/base/byte_io.h"
#include "render/math/key_track.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    tol::ByteReader in(data, size);
    CPositionTrack pos;
    CRotationTrack rot;
    CScaleTrack scale;
    pos.Load(in);
    rot.Load(in);
    scale.Load(in);
    matrix m;
    for (int frame : {-1000, 0, 1, 50, 1 << 30}) {
        pos.GetMatrix(frame, &m);
        rot.GetMatrix(frame, &m);
        scale.GetMatrix(frame, &m);
    }
    return 0;
}
