/*
 * Turns an exception that escaped a window's handler into a log entry and, unless it repeats too
 * soon, a message to the user. OnFailure rethrows the current exception to learn its type, and
 * ShowNow decides from the static last text, time and showing flag.
 */
#include "CServerFailures.h"

#include "CServerWindowsApp.h"

#include "VException.h"
#include "VdbException.h"
#include "VPrompt.h"

#include <QDateTime>
#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcFailures, "lumo.server")

namespace {
QString s_lastText;
qint64 s_lastAt = 0;
bool s_showing = false;
} // namespace

void CServerFailures::Install()
{
    LumoServerWindowsOnFailure(&CServerFailures::OnFailure);
}

bool CServerFailures::ShowNow(const QString &text, qint64 now)
{
    if (s_showing)
        return false;
    // With a text last told at 1000 ms, the same text is held back up to 10999 and told again from
    // 11000; a different text passes at once.
    if (text == s_lastText && now - s_lastAt < kQuietMs)
        return false;
    s_lastText = text;
    s_lastAt = now;
    return true;
}

bool CServerFailures::OnFailure()
{
    try {
        throw;
    } catch (const VException &e) {
        qCWarning(lcFailures).noquote() << "a window's handler failed, the program goes on:" << e.fullMessage();
        // A lost server by the program's words, whatever statement met it.
        const auto *database = dynamic_cast<const VdbException *>(&e);
        const QString shown = database ? database->userMessage() : e.message();
        if (!ShowNow(shown.section(QLatin1Char('\n'), 0, 0), QDateTime::currentMSecsSinceEpoch()))
            return true;
        s_showing = true;
        e.ReportError();
        s_showing = false;
        // The quiet time starts again when the message returns, so the time it stood open does not
        // count.
        s_lastAt = QDateTime::currentMSecsSinceEpoch();
        return true;
    } catch (...) {
        return false;
    }
}
