#include "app/app_seams.h"

AppRenderSeam& GetAppRenderSeam() { return tol::SeamInstance<AppRenderSeam>(); }
AppResourceSeam& GetAppResourceSeam() { return tol::SeamInstance<AppResourceSeam>(); }
AppUISeam& GetAppUISeam() { return tol::SeamInstance<AppUISeam>(); }
AppNetSeam& GetAppNetSeam() { return tol::SeamInstance<AppNetSeam>(); }
AppSessionSeam& GetAppSessionSeam() { return tol::SeamInstance<AppSessionSeam>(); }
AppWorldSeam& GetAppWorldSeam() { return tol::SeamInstance<AppWorldSeam>(); }
AppActorSeam& GetAppActorSeam() { return tol::SeamInstance<AppActorSeam>(); }
AppGameSeam& GetAppGameSeam() { return tol::SeamInstance<AppGameSeam>(); }
