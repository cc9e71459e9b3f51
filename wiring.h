// The composition root of the client: fills every seam and start-up step, and tells
// which entries are still empty.
#pragma once

#include <string>
#include <vector>

// Fills every seam of the program and the start-up steps.
void WireClient();

// The shell's seams (app/app_seams.h) as the program fills them, start-up steps
// included; WireClient calls it, and tests of the shell run against the real wiring.
void WireAppSeams();
// The renderer's and the resource readers' seams (render/render_seams.h,
// resource/resource_seams.h) as the program fills them.
void WireRenderSeams();
// The login flow's seams (net/net_seams.h).
void WireNetSeams();
void WireResourceSeams();
// The table reader's access to localized names and data files.
void WireTableFileAccess();
// The seams through which the window manager and its controls call up into the
// layers above them (ui/ui_seams.h), as the program fills them; WireClient calls it.
void WireUISeams();
// The entries the game mode owns (the command switches, the session's and the login
// flow's questions to the game mode); WireClient calls it.
void WireGameSeams();
// The effect objects the actors make (actor/actor_seams.h ActorEffectSeam); WireClient
// calls it.
void WireEffectSeams();

// The world's access to the actor layer's objects (world/world_seams.h), and the
// actors' seams (actor/actor_seams.h) with what the lower layers ask of the actors.
void WireWorldSeams();
void WireActorSeams();

// "Seam.entry" for every entry that is empty after wiring.
std::vector<std::string> EmptySeamEntries();

// The entries that stay empty on purpose (nothing is known to fill them), each with
// the subsystem that would. The list only shrinks.
struct PendingSeamEntry {
    const char* entry;
    const char* owner;
};
const std::vector<PendingSeamEntry>& PendingSeamEntries();

// The empty entries that are not pending: wiring that was forgotten.
std::vector<std::string> UnexpectedEmptySeamEntries();
