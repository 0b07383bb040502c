#pragma once

// Text describing the library's build: its time stamp and name. The same
// pointer on every call.
const char *VArchiviVersion();
