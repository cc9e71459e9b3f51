// The composition root of the client: fills every seam and start-up step, and tells
// which entries are still empty.
#pragma once

#include <string>
#include <vector>

struct StartupServices;

// Fills every seam of the program and the start-up steps.
void WireClient(StartupServices& startup);

// WireClient's part for the window manager and its controls: the seams through which
// they call the layers above them, and what the layers below them ask of the manager
// (the modal-box query, the window procedure's window-manager hooks, the modes'
// balloon). Tests that run the manager as the program does wire it with this.
void WireUISeams();

// "Seam.entry" for every entry that is empty after wiring.
std::vector<std::string> EmptySeamEntries(const StartupServices& startup);

// The entries that stay empty because the subsystem that will fill them is not built
// yet, each with that subsystem. The list only shrinks.
struct PendingSeamEntry {
    const char* entry;
    const char* owner;
};
const std::vector<PendingSeamEntry>& PendingSeamEntries();

// The empty entries that are not pending: wiring that was forgotten.
std::vector<std::string> UnexpectedEmptySeamEntries(const StartupServices& startup);
