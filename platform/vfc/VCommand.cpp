#include "VCommand.h"
#include "VException.h"
#include "VPrompt.h"

#include <QDateTime>
#include <QDebug>
#include <QScopeGuard>
#include <QSet>

#include <utility>

namespace {
// The texts shown by the command that runs (commands nest: a command's
// dialog runs commands of its own); a thread's own, as its commands are.
thread_local int g_depth = 0;
thread_local QSet<QString> g_shown;

// The last stop's: the text it showed last and when, whether one of its
// messages is up, and whether the failure being shown is its own (windows
// live on one thread).
struct LastStopState {
    QString text;
    qint64 at = 0;
    bool showing = false;
    bool active = false;
};
LastStopState g_last;
} // namespace

class VCommand::Scope {
public:
    Scope() { ++g_depth; }
    ~Scope()
    {
        if (--g_depth == 0)
            g_shown.clear();
    }
    Scope(const Scope &) = delete;
    Scope &operator=(const Scope &) = delete;
};

bool VCommand::Run(const std::function<void()> &command)
{
    Scope scope;
    try {
        command();
        return true;
    } catch (const VException &e) {
        e.ReportError();
    }
    return false;
}

int VCommand::Report(const VException &failure, const QString &text, unsigned type, int helpId)
{
    // The place is for whoever reads the log; the user reads the message.
    // The place and what the user does not read (a statement) are for
    // whoever reads the log; so is what he read, when it is not the whole.
    if (failure.file()) {
        if (text == failure.message())
            qWarning().noquote() << "error shown to the user:" << failure.fullMessage();
        else
            qWarning().noquote() << "error shown to the user:" << text << "| the whole failure:" << failure.fullMessage();
    }
    if (g_last.active) {
        // Once in a while, whatever command the failure came out of.
        const QString first = text.section(QLatin1Char('\n'), 0, 0);
        if (!LastStopShows(first, QDateTime::currentMSecsSinceEpoch())) {
            qInfo("the same failure again out of a window's handler: shown once in a while");
            return VPrompt::DefaultAnswer(type);
        }
        g_last.showing = true;
        const auto shown = qScopeGuard([] {
            g_last.showing = false;
            g_last.at = QDateTime::currentMSecsSinceEpoch();
        });
        return VPrompt::Current().MessageBox(text, type, helpId);
    }
    if (g_depth > 0) {
        // By its first line: the program's words (a lost server's,
        // whatever the reason of each statement that met it).
        const QString first = text.section(QLatin1Char('\n'), 0, 0);
        if (g_shown.contains(first)) {
            qInfo("the same failure again in one command: shown once");
            return VPrompt::DefaultAnswer(type);
        }
        g_shown.insert(first);
    }
    return VPrompt::Current().MessageBox(text, type, helpId);
}

bool VCommand::LastStopShows(const QString &text, qint64 now)
{
    if (g_last.showing)
        return false;
    if (text == g_last.text && now - g_last.at < kQuietMs)
        return false;
    g_last.text = text;
    g_last.at = now;
    return true;
}

bool VCommand::LastStop()
{
    try {
        throw;
    } catch (const VException &e) {
        qWarning().noquote() << "a window's handler failed, the program goes on:" << e.fullMessage();
        // Shown by its own kind (a database failure in the program's
        // words), through Report's rule for the last stop.
        const bool nested = std::exchange(g_last.active, true);
        const auto restore = qScopeGuard([nested] { g_last.active = nested; });
        e.ReportError();
        return true;
    } catch (...) {
        return false;
    }
}
