/*
 * Each seam lives in a function-local static, built on first request.
 */
#include "resource/resource_seams.h"

ResourceSessionSeam& GetResourceSessionSeam() {
    static ResourceSessionSeam seam;
    return seam;
}

ResourceWorldSeam& GetResourceWorldSeam() {
    static ResourceWorldSeam seam;
    return seam;
}
