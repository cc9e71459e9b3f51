#include "ui/ui_seams.h"

namespace {

// One instance of each seam, filled by the program's wiring only.
template <class Seam>
Seam& TheSeam() {
    static Seam seam;
    return seam;
}

}  // namespace

UINetSeam& GetUINetSeam() { return TheSeam<UINetSeam>(); }
UISessionSeam& GetUISessionSeam() { return TheSeam<UISessionSeam>(); }
UIActorSeam& GetUIActorSeam() { return TheSeam<UIActorSeam>(); }
UIGameSeam& GetUIGameSeam() { return TheSeam<UIGameSeam>(); }
UIWindowSeam& GetUIWindowSeam() { return TheSeam<UIWindowSeam>(); }
