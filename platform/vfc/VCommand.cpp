#include "VCommand.h"
#include "VException.h"
#include "VPrompt.h"

#include <QDebug>
#include <QSet>

namespace {
// The texts shown by the command that runs (commands nest: a command's
// dialog runs commands of its own); a thread's own, as its commands are.
thread_local int g_depth = 0;
thread_local QSet<QString> g_shown;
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
