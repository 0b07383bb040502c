#pragma once
#include "lumolink_export.h"
#include "CServerOperations.h"

// The whole run of the program LumoServerN with the given operations: names
// the profile, starts the instance and then, by the command line, registers
// or unregisters the server with the session bus, or serves the automation
// object on it until the last client lets go. Returns the exit code.
LUMOLINK_EXPORT int LumoServerMain(int argc, char **argv, const CServerOperations &operations);
