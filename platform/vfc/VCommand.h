#pragma once
#include "vfc_export.h"
#include <QString>

#include <functional>

class VException;

// The level at which a window's command meets a failure: the command runs,
// and a failure of the system's hierarchy (a database whose server went
// away, a file that cannot be read) is shown through the user-prompt
// service and goes no further, so that the window stays as it was and
// usable. No failure leaves a window's handler.
//
// While a command runs, a failure is shown once however often it comes (by
// the first line of its text, the program's words): a lost server fails
// every statement after the first alike.
class VFC_EXPORT VCommand {
public:
    // Runs command; false when it ended on a failure (already shown).
    static bool Run(const std::function<void()> &command);
    // Shows a failure's text for the user (VException::ReportError) as Run
    // does: once within the command that runs; the whole failure is logged.
    static int Report(const VException &failure, const QString &text, unsigned type, int helpId);

    // The last stop of a failure that a window's handler let through, for
    // a program's application object (its notify()): called inside the
    // handler of the current exception, which it rethrows to look at. A
    // failure of the system is logged and shown as Report shows it, but
    // the same text at most once in kQuietMs and none while one is up (a
    // lost server meets every later event alike); true then, and the
    // program goes on. False for any other exception, which goes on up.
    static bool LastStop();
    static constexpr qint64 kQuietMs = 10000;
    // Whether the last stop shows text now (ms since the epoch); taking it
    // as shown when so.
    static bool LastStopShows(const QString &text, qint64 now);

private:
    class Scope;
};
