// The display going away under the running client (its X server ends with the desktop
// session, a display server restarts, the compositor's connection breaks). The client
// can no longer draw or take input, and the frame it was in can be neither finished nor
// unwound: the display's library ends the process from inside that frame. The client
// ends here instead: what it keeps is saved, one line on stderr says why, and the
// process leaves with kDisplayLostExitCode without running a destructor or an exit
// handler (those would free the objects the interrupted frame still uses).
#pragma once

namespace tol::os {

constexpr int kDisplayLostExitCode = 1;

// Saves what the client keeps. It runs inside whatever the client was doing (a frame,
// often): it may read the client's objects and write the settings store, but must free,
// close or draw nothing. Null (the default): nothing is saved.
using DisplayLostHook = void (*)();
void SetDisplayLostHook(DisplayLostHook hook);

// Ends the process for a lost display as above. The hook runs once: ended again while
// it runs, the process leaves at once.
[[noreturn]] void EndForLostDisplay();

}  // namespace tol::os
