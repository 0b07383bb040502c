#include "CLumoLog.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <atomic>
#include <csignal>
#include <cstring>
#include <ctime>
#include <exception>
#include <mutex>
#include <new>

#include <fcntl.h>
#include <unistd.h>

// Under the address sanitizer a crash is the sanitizer's to report, with
// where it happened.
#if defined(__SANITIZE_ADDRESS__)
#define LUMO_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define LUMO_ADDRESS_SANITIZER 1
#endif
#endif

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

// The last words (see InstallLastWords) may be said where nothing can be
// allocated or locked: the file's name and the time zone's offset wait
// for them as plain values, the line is put together in a buffer.
char s_lastPath[4096];
std::atomic<bool> s_bLastPath {false};
std::atomic<long> s_nUtcOffset {0};
[[maybe_unused]] char s_altStack[64 * 1024];

void keepForLastWords(const QString &path)
{
    s_bLastPath = false;
    const QByteArray bytes = QFile::encodeName(path);
    if (bytes.isEmpty() || size_t(bytes.size()) >= sizeof s_lastPath)
        return;
    std::memcpy(s_lastPath, bytes.constData(), size_t(bytes.size()) + 1);
    const std::time_t now = std::time(nullptr);
    std::tm local {};
    if (::localtime_r(&now, &local))
        s_nUtcOffset = local.tm_gmtoff;
    s_bLastPath = true;
}

// Appends to a line being put together, never past its end.
struct LastLine {
    char text[768] = {};
    size_t used = 0;

    void Add(const char *part)
    {
        while (*part && used + 1 < sizeof text)
            text[used++] = *part++;
        text[used] = 0;
    }
    void Add(long long value, int width = 0)
    {
        char digits[24];
        int n = 0;
        const bool negative = value < 0;
        unsigned long long rest = negative ? 0ULL - static_cast<unsigned long long>(value) : static_cast<unsigned long long>(value);
        do {
            digits[n++] = char('0' + rest % 10);
            rest /= 10;
        } while (rest && n < 23);
        while (n < width && n < 23)
            digits[n++] = '0';
        if (negative)
            digits[n++] = '-';
        char forward[25];
        for (int i = 0; i < n; ++i)
            forward[i] = digits[n - 1 - i];
        forward[n] = 0;
        Add(forward);
    }
    // The local time as the log writes it, from the clock alone.
    void AddTime()
    {
        timespec now {};
        ::clock_gettime(CLOCK_REALTIME, &now);
        const long long seconds = now.tv_sec + s_nUtcOffset;
        long long days = seconds / 86400;
        long long inDay = seconds % 86400;
        if (inDay < 0) {
            inDay += 86400;
            --days;
        }
        // The civil date of a count of days since 1970-01-01.
        const long long z = days + 719468;
        const long long era = (z >= 0 ? z : z - 146096) / 146097;
        const long long doe = z - era * 146097;
        const long long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
        const long long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
        const long long mp = (5 * doy + 2) / 153;
        const long long day = doy - (153 * mp + 2) / 5 + 1;
        const long long month = mp < 10 ? mp + 3 : mp - 9;
        const long long year = yoe + era * 400 + (month <= 2 ? 1 : 0);
        Add(year, 4);
        Add("-");
        Add(month, 2);
        Add("-");
        Add(day, 2);
        Add(" ");
        Add(inDay / 3600, 2);
        Add(":");
        Add(inDay / 60 % 60, 2);
        Add(":");
        Add(inDay % 60, 2);
        Add(".");
        Add(now.tv_nsec / 1000000, 3);
    }
};

void writeAll(int fd, const char *text, size_t size)
{
    while (size > 0) {
        const ssize_t n = ::write(fd, text, size);
        if (n <= 0)
            return;
        text += n;
        size -= size_t(n);
    }
}

// Appends a message as UTF-8, each line break as the log writes it.
void addMessage(LastLine &line, const QString &message)
{
    const QChar *p = message.constData();
    const QChar *const end = p + message.size();
    for (; p < end; ++p) {
        char32_t c = p->unicode();
        if (p->isHighSurrogate() && p + 1 < end && (p + 1)->isLowSurrogate()) {
            const QChar high = *p++;
            c = QChar::surrogateToUcs4(high, *p);
        }
        char bytes[5] = {};
        if (c == '\n') {
            line.Add(" | ");
            continue;
        }
        if (c == '\r')
            c = ' ';
        if (c < 0x80) {
            bytes[0] = char(c);
        } else if (c < 0x800) {
            bytes[0] = char(0xC0 | (c >> 6));
            bytes[1] = char(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            bytes[0] = char(0xE0 | (c >> 12));
            bytes[1] = char(0x80 | ((c >> 6) & 0x3F));
            bytes[2] = char(0x80 | (c & 0x3F));
        } else {
            bytes[0] = char(0xF0 | (c >> 18));
            bytes[1] = char(0x80 | ((c >> 12) & 0x3F));
            bytes[2] = char(0x80 | ((c >> 6) & 0x3F));
            bytes[3] = char(0x80 | (c & 0x3F));
        }
        line.Add(bytes);
    }
}

// One line as the log writes it, put together without allocating, into the
// file (when one is installed) and, when asked, on the standard error.
void sayWithoutMemory(QtMsgType type, const char *category, const char *what, const QString *message,
                      bool toStandardError)
{
    LastLine line;
    line.AddTime();
    line.Add(" [");
    line.Add(static_cast<long long>(::getpid()));
    line.Add("] ");
    line.Add(levelName(type));
    line.Add(" ");
    line.Add(category && *category ? category : "default");
    line.Add(": ");
    line.Add(what);
    if (message)
        addMessage(line, *message);
    line.text[line.used++] = '\n';
    if (s_bLastPath) {
        const int fd = ::open(s_lastPath, O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0600);
        if (fd >= 0) {
            writeAll(fd, line.text, line.used);
            ::close(fd);
        }
    }
    if (toStandardError)
        writeAll(STDERR_FILENO, line.text, line.used);
}

// The program's own last line.
void sayLastWords(const char *what, const char *detail = "")
{
    LastLine text;
    text.Add(what);
    text.Add(detail);
    sayWithoutMemory(QtCriticalMsg, "lumo.server", text.text, nullptr, true);
}

void handler(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    // A message raised while writing the file must not come back in here.
    thread_local bool inside = false;
    LogState &s = state();
    QtMessageHandler previous = nullptr;
    if (!inside) {
        inside = true;
        // Nothing may leave a message handler: Qt calls it where an
        // exception ends the program. Short of memory the line is written
        // as it stands, without the file's rotation.
        try {
            std::lock_guard<std::mutex> lock(s.mutex);
            previous = s.previous;
            // Debug messages stay out of the file: it is for the user.
            if (s.installed && type != QtDebugMsg)
                append(s.path, s.maxBytes, CLumoLog::Line(type, context.category, message).toUtf8() + '\n');
        } catch (...) {
            if (type != QtDebugMsg)
                sayWithoutMemory(type, context.category, "", &message, false);
        }
        inside = false;
    } else {
        previous = s.previous;
    }
    if (previous) {
        try {
            previous(type, context, message);
        } catch (...) {
        }
    }
}

[[noreturn]] void onTerminate()
{
    const char *what = "ending: the program was ended from within (std::terminate)";
    const char *detail = "";
    if (std::current_exception()) {
        try {
            throw;
        } catch (const std::bad_alloc &) {
            what = "ending: memory ran short (std::bad_alloc) where nothing caught it";
        } catch (const std::exception &e) {
            what = "ending: an exception that nothing caught: ";
            detail = e.what();
        } catch (...) {
            what = "ending: an exception that nothing caught";
        }
    }
    sayLastWords(what, detail);
    ::_exit(1);
}

[[maybe_unused]] void onFatalSignal(int nSignal)
{
    const char *name = "";
    switch (nSignal) {
    case SIGSEGV: name = " (a bad address: segmentation fault)"; break;
    case SIGBUS: name = " (a bad address: bus error)"; break;
    case SIGILL: name = " (an illegal instruction)"; break;
    case SIGFPE: name = " (an arithmetic fault)"; break;
    case SIGABRT: name = " (aborted)"; break;
    default: break;
    }
    LastLine what;
    what.Add("ending: signal ");
    what.Add(static_cast<long long>(nSignal));
    what.Add(name);
    sayLastWords(what.text);
    // The handler went back to the default on entry: the signal, delivered
    // again once this returns, ends the program as it would have.
    ::raise(nSignal);
}

} // namespace

void CLumoLog::InstallLastWords()
{
    std::set_terminate(&onTerminate);
#ifndef LUMO_ADDRESS_SANITIZER
    // A stack of its own, so that a thread whose stack has overflowed can
    // still say so (the main one: others have no room set aside).
    stack_t alternate {};
    alternate.ss_sp = s_altStack;
    alternate.ss_size = sizeof s_altStack;
    ::sigaltstack(&alternate, nullptr);
    struct sigaction action {};
    action.sa_handler = &onFatalSignal;
    action.sa_flags = SA_RESETHAND | SA_ONSTACK;
    ::sigemptyset(&action.sa_mask);
    for (const int nSignal : {SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGABRT})
        ::sigaction(nSignal, &action, nullptr);
#endif
}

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
    keepForLastWords(path);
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
    s_bLastPath = false;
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
