#include "ui/ui_seams.h"

// Only the program's wiring fills these.

UINetSeam& GetUINetSeam() {
    static UINetSeam seam;
    return seam;
}

UISessionSeam& GetUISessionSeam() {
    static UISessionSeam seam;
    return seam;
}

UIActorSeam& GetUIActorSeam() {
    static UIActorSeam seam;
    return seam;
}

UIGameSeam& GetUIGameSeam() {
    static UIGameSeam seam;
    return seam;
}

UIWindowSeam& GetUIWindowSeam() {
    static UIWindowSeam seam;
    return seam;
}
