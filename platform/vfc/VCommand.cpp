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
    // By its first line: the program's words (a lost server's, whatever the
    // reason of each statement that met it). The last stop shows a text
    // once in a while, whatever command it came out of; a command, once.
    const QString first = text.section(QLatin1Char('\n'), 0, 0);
    bool shown = true;
    if (g_last.active) {
        shown = LastStopShows(first, QDateTime::currentMSecsSinceEpoch());
    } else if (g_depth > 0) {
        shown = !g_shown.contains(first);
        g_shown.insert(first);
    }
    // The place and what the user does not read (a statement) are for
    // whoever reads the log; so is what he read, when it is not the whole.
    // A repeat is logged as what it is: the user did not see it again.
    if (failure.file()) {
        const char *what = shown ? "error shown to the user:" : "the same failure again, not shown again:";
        if (text == failure.message())
            qWarning().noquote() << what << failure.fullMessage();
        else
            qWarning().noquote() << what << text << "| the whole failure:" << failure.fullMessage();
    } else if (!shown) {
        qInfo("the same failure again: not shown again");
    }
    if (!shown)
        return VPrompt::DefaultAnswer(type);
    if (g_last.active) {
        g_last.showing = true;
        const auto done = qScopeGuard([] {
            g_last.showing = false;
            g_last.at = QDateTime::currentMSecsSinceEpoch();
        });
        return VPrompt::Current().MessageBox(text, type, helpId);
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
