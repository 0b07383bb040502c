#include "vtest.h"

#include "CApplication.h"
#include "CLumoLog.h"
#include "CLumoServerApp.h"

#include "VTestAddressLimit.h"
#include "VTestChild.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QLoggingCategory>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <QtTest>

#include <csignal>
#include <cstdlib>
#include <new>
#include <stdexcept>

namespace {

Q_LOGGING_CATEGORY(lcLogTest, "lumo.test")

QStringList LogLines(const QString &strPath)
{
    QFile file(strPath);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

QStringList Matching(const QStringList &lines, const QString &strPart)
{
    QStringList found;
    for (const QString &line : lines)
        if (line.contains(strPart))
            found << line;
    return found;
}

// Throws what its name says, where nothing catches it.
[[noreturn]] void Throw(const QString &what)
{
    if (what == QLatin1String("bad_alloc"))
        throw std::bad_alloc();
    throw std::runtime_error("disco pieno");
}

// An exception that reaches a place it may not leave, as one that leaves a
// message handler or an event handler of Qt's does.
void Uncaught(void (*thrower)(const QString &), const QString &what) noexcept
{
    thrower(what);
}

// The log installed on a file of the test's own while it lives.
struct LogScope {
    QTemporaryDir dir;
    QString path = dir.filePath(QStringLiteral("state/LumoServerN/LumoServerN.log"));
    explicit LogScope(qint64 nMax = CLumoLog::kMaxBytes) { CLumoLog::Install(path, nMax); }
    ~LogScope() { CLumoLog::Uninstall(); }
};

} // namespace

// The log a user reads when something went wrong: where it is, one line
// per event, bounded and rotated, and the lines of the automation methods.
class tst_CLumoLog : public QObject {
    Q_OBJECT
private slots:
    void pathInTheStateFolder()
    {
        const QByteArray saved = qgetenv("XDG_STATE_HOME");
        qputenv("XDG_STATE_HOME", "/srv/stato");
        QCOMPARE(CLumoLog::DefaultPath(), QStringLiteral("/srv/stato/LumoServerN/LumoServerN.log"));
        // A relative folder is not a state folder: the default takes over.
        qputenv("XDG_STATE_HOME", "stato");
        QCOMPARE(CLumoLog::DefaultPath(), QDir::homePath() + QStringLiteral("/.local/state/LumoServerN/LumoServerN.log"));
        qputenv("XDG_STATE_HOME", saved);
    }

    // A message of several lines is one line of the log; debug stays out.
    void oneLinePerMessage()
    {
        LogScope log;
        qCInfo(lcLogTest) << "prima riga\nseconda riga";
        qCDebug(lcLogTest) << "solo per chi sviluppa";
        qCWarning(lcLogTest) << "attenzione";
        const QStringList lines = LogLines(log.path);
        QCOMPARE(lines.size(), 2);
        QVERIFY2(lines[0].contains(QStringLiteral("info lumo.test: prima riga | seconda riga")), qPrintable(lines[0]));
        QVERIFY2(lines[1].contains(QStringLiteral("warning lumo.test: attenzione")), qPrintable(lines[1]));
        QCOMPARE(QFile::permissions(log.path) & (QFile::ReadOther | QFile::ReadGroup), QFile::Permissions());
    }

    // Past the limit the file moves aside; only the newest few are kept,
    // none of them above the limit.
    void boundedAndRotated()
    {
        const qint64 nMax = 4096;
        LogScope log(nMax);
        const QString text(200, QLatin1Char('x'));
        for (int i = 0; i < 200; ++i)
            qCInfo(lcLogTest).noquote() << i << text;
        QVERIFY(QFile::exists(log.path));
        for (int n = 1; n <= CLumoLog::kKeep; ++n) {
            const QString strOld = log.path + QStringLiteral(".%1").arg(n);
            QVERIFY2(QFile::exists(strOld), qPrintable(strOld));
            QVERIFY(QFileInfo(strOld).size() <= nMax);
        }
        QVERIFY(!QFile::exists(log.path + QStringLiteral(".%1").arg(CLumoLog::kKeep + 1)));
        QVERIFY(QFileInfo(log.path).size() <= nMax);
        // The newest line is in the current file.
        QVERIFY(LogLines(log.path).last().contains(QStringLiteral("199 xxx")));
    }

    // A method call leaves one line with its answer; a refusal one more
    // with its reason; a dialog opened one more.
    void methodCallsAndRefusals()
    {
        LogScope log;
        QTemporaryFile exchange;
        QVERIFY(exchange.open());
        CLumoServerApp app(QStringLiteral("/opt/Lumo/LumoServerN"));
        CServerOperations ops;
        ops.recalculate = [](CLumoServerApp &, const QString &) { return 1; };
        QObject dialog;
        ops.openAssignData = [&dialog](CLumoServerApp &, const QString &) -> QObject * { return &dialog; };
        CApplication application(app, ops);
        QCOMPARE(application.Call(CServerOperations::RicalcolaElementi, exchange.fileName(), {}).value_or(-1), 1);
        QCOMPARE(application.Call(CServerOperations::RicalcolaElementi, QStringLiteral("relativo.txt"), {}).value_or(-1), 0);
        QCOMPARE(application.Call(CServerOperations::AssignDataToElems, exchange.fileName(), {}).value_or(-1), 1);
        const QStringList lines = LogLines(log.path);
        const QString strCall = QStringLiteral("RicalcolaElementi(\"%1\") answered 1").arg(exchange.fileName());
        QCOMPARE(Matching(lines, strCall).size(), 1);
        QCOMPARE(Matching(lines, QStringLiteral("RicalcolaElementi(\"relativo.txt\") answered 0")).size(), 1);
        const QStringList refused = Matching(lines, QStringLiteral("refused the exchange file"));
        QCOMPARE(refused.size(), 1);
        QVERIFY2(refused[0].contains(QStringLiteral("relativo.txt")) && refused[0].contains(QStringLiteral("absolute")),
                 qPrintable(refused[0]));
        QCOMPARE(Matching(lines, QStringLiteral("assign-data dialog opened")).size(), 1);
        QCOMPARE(lines.size(), 5);
    }

    // A caller's path of a megabyte, refused, leaves its start and its end
    // in the log, not the whole: calls with it rotate no earlier line out.
    void hugePathsAreCut()
    {
        LogScope log;
        qCInfo(lcLogTest) << "an earlier line";
        CLumoServerApp app(QStringLiteral("/opt/Lumo/LumoServerN"));
        CApplication application(app, CServerOperations());
        const QString strPath = QStringLiteral("/inizio/") + QString(1024 * 1024, QLatin1Char('a')) + QStringLiteral("/fine.txt");
        for (int i = 0; i < 2; ++i)
            QCOMPARE(application.Call(CServerOperations::RicalcolaElementi, strPath, {}).value_or(-1), 0);
        QVERIFY(!QFile::exists(log.path + QStringLiteral(".1")));
        const QStringList lines = LogLines(log.path);
        QCOMPARE(lines.size(), 5);
        QCOMPARE(Matching(lines, QStringLiteral("an earlier line")).size(), 1);
        for (const QString &line : lines.mid(1)) {
            QVERIFY2(line.size() < 600, qPrintable(line.left(600)));
            QVERIFY2(line.contains(QStringLiteral("/inizio/aaa")) && line.contains(QStringLiteral("aaa/fine.txt")),
                     qPrintable(line));
        }
    }

    // What would end the program without a word leaves a line in the log:
    // an exception that nothing caught ends it with the line and exit code
    // 1 (it aborted, the log silent); a crash writes the line and then
    // ends it as it would have.
    void lastWords_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<QString>("said");
        QTest::addColumn<int>("signal"); // 0: it exits with code 1
        QTest::newRow("memory ran short") << QStringLiteral("bad_alloc")
                                          << QStringLiteral("critical lumo.server: ending: memory ran short (std::bad_alloc) where nothing caught it")
                                          << 0;
        QTest::newRow("another exception") << QStringLiteral("runtime_error")
                                           << QStringLiteral("critical lumo.server: ending: an exception that nothing caught: disco pieno")
                                           << 0;
        QTest::newRow("a bad address") << QStringLiteral("SIGSEGV")
                                       << QStringLiteral("critical lumo.server: ending: signal 11 (a bad address: segmentation fault)")
                                       << int(SIGSEGV);
        QTest::newRow("an abort") << QStringLiteral("abort") << QStringLiteral("critical lumo.server: ending: signal 6 (aborted)")
                                  << int(SIGABRT);
    }
    void lastWords()
    {
        QFETCH(QString, how);
        QFETCH(QString, said);
        QFETCH(int, signal);
#ifdef VTEST_SANITIZED
        if (signal)
            QSKIP("under the address sanitizer a crash is the sanitizer's to report");
#endif
        QTemporaryDir dir;
        const QString strPath = dir.filePath(QStringLiteral("state/LumoServerN/LumoServerN.log"));
        const QDateTime before = QDateTime::currentDateTime();
        const VTestChild child = VTestChild::Run([&](int) {
            CLumoLog::Install(strPath);
            CLumoLog::InstallLastWords();
            if (how == QLatin1String("SIGSEGV"))
                ::raise(SIGSEGV);
            else if (how == QLatin1String("abort"))
                std::abort();
            else
                Uncaught(&Throw, how);
            return 0;
        });
        const QDateTime after = QDateTime::currentDateTime();
        QVERIFY(child.ended);
        if (signal) {
            QVERIFY2(WIFSIGNALED(child.status) && WTERMSIG(child.status) == signal, qPrintable(QString::number(child.status)));
        } else {
            QVERIFY2(WIFEXITED(child.status), qPrintable(QString::number(child.status)));
            QCOMPARE(WEXITSTATUS(child.status), 1);
        }
        const QStringList lines = LogLines(strPath);
        QCOMPARE(lines.size(), 1);
        QVERIFY2(lines[0].endsWith(said), qPrintable(lines[0]));
        // As every line of the log begins: the local time, to the millisecond.
        const QDateTime stamp = QDateTime::fromString(lines[0].left(23), QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz"));
        QVERIFY2(stamp.isValid() && stamp >= before.addMSecs(-1) && stamp <= after, qPrintable(lines[0]));
    }

    // Short of memory a message still reaches the log, cut short, and
    // nothing leaves the handler: Qt calls it where an exception ends the
    // program, and the server ended unlogged when its log found no memory
    // for a line.
    void messageShortOfMemory()
    {
        VTEST_SKIP_UNDER_ADDRESS_SANITIZER();
        LogScope log;
        // Larger than any room the process left free, so that no copy of
        // it can be had under the limit.
        QString text(32 << 20, QLatin1Char('x'));
        text.replace(0, 7, QStringLiteral("inizio "));
        const VTestChildResult child = VTestWithAddressLimit(qint64(4) << 20, [&text] {
            QMessageLogContext context(nullptr, 0, nullptr, "lumo.test");
            try {
                qt_message_output(QtWarningMsg, context, text);
            } catch (...) {
                return QByteArray("threw");
            }
            return QByteArray("returned");
        });
        QCOMPARE(child.exitCode, 0);
        QCOMPARE(child.said, QByteArray("returned"));
        const QStringList lines = LogLines(log.path);
        QCOMPARE(lines.size(), 1);
        QVERIFY2(lines[0].contains(QStringLiteral("warning lumo.test: inizio xxxx")) && lines[0].size() < 1000,
                 qPrintable(lines[0].left(200)));
    }
};

VTEST_CLASS(tst_CLumoLog)
#include "tst_CLumoLog.moc"
