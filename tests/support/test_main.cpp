// Test programs run headless unless they are the e2e ones: no display, no sound
// device, the recording graphics backend. A variable already set by the caller wins.
// The e2e programs have a display but nobody to click a box away: their boxes go to
// stderr (a test that looks at boxes hooks them).
#include <cstdlib>

#include <gtest/gtest.h>

#include "resource/res_types.h"

int main(int argc, char** argv) {
#ifndef TOL_E2E
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("TOLCLIENT_GFX", "null", 0);
#else
    setenv("TOLCLIENT_HEADLESS", "1", 0);
#endif
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    LinkResourceTypes();  // the program fetches resources by type, as the client does
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
