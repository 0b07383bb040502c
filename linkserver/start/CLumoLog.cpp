#include "CLumoLog.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <mutex>

#include <unistd.h>

namespace {

struct LogState {
    std::mutex mutex;
    QString path;
    qint64 maxBytes = CLumoLog::kMaxBytes;
    QtMessageHandler previous = nullptr;
    bool installed = false;
};

LogState &state()
{
    static LogState s;
    return s;
}

const char *levelName(QtMsgType type)
{
    switch (type) {
    case QtDebugMsg: return "debug";
    case QtInfoMsg: return "info";
    case QtWarningMsg: return "warning";
    case QtCriticalMsg: return "critical";
    case QtFatalMsg: return "fatal";
    }
    return "?";
}

// LumoServerN.log -> .log.1 -> .log.2 ...; the oldest kept one is dropped.
void rotate(const QString &path)
{
    QFile::remove(path + QStringLiteral(".%1").arg(CLumoLog::kKeep));
    for (int n = CLumoLog::kKeep - 1; n >= 1; --n)
        QFile::rename(path + QStringLiteral(".%1").arg(n), path + QStringLiteral(".%1").arg(n + 1));
    QFile::rename(path, path + QStringLiteral(".1"));
}

void append(const QString &path, qint64 maxBytes, const QByteArray &line)
{
    const QFileInfo info(path);
    if (info.exists() && info.size() + line.size() > maxBytes)
        rotate(path);
    QFile file(path);
    // Only the user may read what the program logs: paths and names of his work.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append))
        return;
    file.setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    file.write(line);
}

void handler(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    // A message raised while writing the file must not come back in here.
    thread_local bool inside = false;
    LogState &s = state();
    QtMessageHandler previous = nullptr;
    if (!inside) {
        inside = true;
        std::lock_guard<std::mutex> lock(s.mutex);
        previous = s.previous;
        // Debug messages stay out of the file: it is for the user.
        if (s.installed && type != QtDebugMsg)
            append(s.path, s.maxBytes, CLumoLog::Line(type, context.category, message).toUtf8() + '\n');
        inside = false;
    } else {
        previous = s.previous;
    }
    if (previous)
        previous(type, context, message);
}

} // namespace

QString CLumoLog::DefaultPath()
{
    QString folder = qEnvironmentVariable("XDG_STATE_HOME");
    if (folder.isEmpty() || QDir::isRelativePath(folder))
        folder = QDir::homePath() + QStringLiteral("/.local/state");
    return folder + QStringLiteral("/LumoServerN/LumoServerN.log");
}

void CLumoLog::Install(const QString &path, qint64 maxBytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    LogState &s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.path = path;
    s.maxBytes = qMax<qint64>(maxBytes, 1024);
    if (!s.installed) {
        s.previous = qInstallMessageHandler(handler);
        s.installed = true;
    }
}

void CLumoLog::Uninstall()
{
    LogState &s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    if (!s.installed)
        return;
    qInstallMessageHandler(s.previous);
    s.previous = nullptr;
    s.installed = false;
    s.path.clear();
}

QString CLumoLog::Path()
{
    LogState &s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    return s.path;
}

QString CLumoLog::Line(QtMsgType type, const char *category, const QString &message)
{
    QString text = message;
    text.replace(QLatin1String("\r\n"), QLatin1String(" | "));
    text.replace(QLatin1Char('\n'), QLatin1String(" | "));
    text.replace(QLatin1Char('\r'), QLatin1Char(' '));
    return QStringLiteral("%1 [%2] %3 %4: %5")
        .arg(QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz")))
        .arg(::getpid())
        .arg(QLatin1String(levelName(type)), QLatin1String(category && *category ? category : "default"), text);
}

QString CLumoLog::Quoted(const QString &text)
{
    if (text.size() <= kMaxQuoted)
        return text;
    // The end names the file, the start where it lies.
    constexpr qsizetype kEnd = 80;
    constexpr qsizetype kNote = 40; // room for the note of what is left out
    constexpr qsizetype kStart = kMaxQuoted - kEnd - kNote;
    return text.left(kStart) + QStringLiteral(" [... %1 characters ...] ").arg(text.size() - kStart - kEnd)
        + text.right(kEnd);
}
