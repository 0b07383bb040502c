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

private:
    class Scope;
};
