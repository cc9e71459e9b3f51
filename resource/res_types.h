// The resource types of the client: a prototype of each, registered with a resource
// manager in the order of the type table, which gives each its type index. The wiring
// calls it for the program's manager (WireResourceSeams); a program that fetches
// resources without the wiring calls it itself, or every fetch fails and the manager
// says so on stderr.
#pragma once

class CResMgr;

// A second call for the same manager registers nothing more.
void RegisterResourceTypes(CResMgr& mgr);
