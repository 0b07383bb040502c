#pragma once
#include "lumolink_gui_export.h"

#include <QString>

// The last stop of a failure that a window's handler let through (the
// program's application object hands it here): a failure of the system is
// logged and told through the user-prompt service, and the program goes
// on serving. The same text is told once in a while, not at every event
// that meets the same lost server.
class LUMOLINK_GUI_EXPORT CServerFailures {
public:
    // Hands the program's application object to OnFailure.
    static void Install();
    // Inside a handler of the current exception: true when it was the
    // system's and has been told.
    static bool OnFailure();
    // Whether text, told at `now` (ms), is to be shown: not when the same
    // was shown less than kQuietMs before, nor while one is up.
    static bool ShowNow(const QString &text, qint64 now);

    static constexpr qint64 kQuietMs = 10000;
};
