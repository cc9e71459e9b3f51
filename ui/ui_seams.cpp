/*
 * Defines the accessors for the five UI seams; each hands out a reference to the SeamInstance of
 * its type.
 */
#include "ui/ui_seams.h"

UINetSeam& GetUINetSeam() { return tol::SeamInstance<UINetSeam>(); }
UISessionSeam& GetUISessionSeam() { return tol::SeamInstance<UISessionSeam>(); }
UIActorSeam& GetUIActorSeam() { return tol::SeamInstance<UIActorSeam>(); }
UIGameSeam& GetUIGameSeam() { return tol::SeamInstance<UIGameSeam>(); }
UIWindowSeam& GetUIWindowSeam() { return tol::SeamInstance<UIWindowSeam>(); }
