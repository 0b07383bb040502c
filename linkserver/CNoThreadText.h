#pragma once
#include "lumolink_export.h"

#include <QString>

// What a user is told when a thread the program needs could not start:
// the limit that was met (`ulimit -u`, the system's, the address space),
// never a plain "not enough memory", which sends the user after the wrong
// cause.
class LUMOLINK_EXPORT CNoThreadText {
public:
    // The user's text for a thread that failed to start with nError.
    static QString UserText(int nError);
    // The same for the log, in its words.
    static QString LogText(int nError);
};
