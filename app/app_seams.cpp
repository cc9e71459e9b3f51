#include "app/app_seams.h"

// Filled by the program's wiring only.
AppRenderSeam& GetAppRenderSeam() {
    static AppRenderSeam seam;
    return seam;
}

AppResourceSeam& GetAppResourceSeam() {
    static AppResourceSeam seam;
    return seam;
}

AppUISeam& GetAppUISeam() {
    static AppUISeam seam;
    return seam;
}

AppNetSeam& GetAppNetSeam() {
    static AppNetSeam seam;
    return seam;
}

AppSessionSeam& GetAppSessionSeam() {
    static AppSessionSeam seam;
    return seam;
}

AppWorldSeam& GetAppWorldSeam() {
    static AppWorldSeam seam;
    return seam;
}

AppActorSeam& GetAppActorSeam() {
    static AppActorSeam seam;
    return seam;
}

AppGameSeam& GetAppGameSeam() {
    static AppGameSeam seam;
    return seam;
}
