/*
 * Each accessor builds its seam on first call; wiring and callers share it.
 */
#include "net/net_seams.h"

NetSessionSeam& GetNetSessionSeam() {
    static NetSessionSeam seam;
    return seam;
}

NetUIWindowSeam& GetNetUIWindowSeam() {
    static NetUIWindowSeam seam;
    return seam;
}

NetGameSeam& GetNetGameSeam() {
    static NetGameSeam seam;
    return seam;
}
