#include "vtest.h"

#include "BusSession.h"

#include "CApplication.h"
#include "CLumoServerApp.h"
#include "CServerFront.h"
#include "CServerLifetime.h"
#include "CServerRegistration.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QPointer>
#include <QSignalSpy>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <QtTest>

#include <cstdio>
#include <memory>

#include <sys/resource.h>
#include <sys/stat.h>

// Collects the requests that the messaging library forwards on the bus.
class MessagingListener : public QObject {
    Q_OBJECT
public:
    QStringList paths;
public slots:
    void OnServerPath(const QString &strPath) { paths.append(strPath); }
};

// The program on a private session bus: registration, activation by a call
// of the standard client, the answers of the methods and the end of the
// program with the bus. Every wait is bounded.
namespace {

using namespace busfixture;

// The libraries the serving program has mapped, as /proc lists them; empty
// when the program is not found.
QString ServerMaps(const BusSession &bus)
{
    const qint64 nPid = ServerPid(bus);
    QFile maps(QStringLiteral("/proc/%1/maps").arg(nPid));
    if (nPid <= 0 || !maps.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(maps.readAll());
}

// Running, and not merely waiting for its parent to collect it.
bool IsAlive(qint64 nPid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(nPid));
    if (!stat.open(QIODevice::ReadOnly))
        return false;
    const QByteArray text = stat.readAll();
    const int nClose = text.lastIndexOf(')');
    return nClose > 0 && nClose + 2 < text.size() && text.at(nClose + 2) != 'Z';
}

} // namespace

class tst_ServerBus : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> m_pHome;
    QProcessEnvironment m_env;

    QString ServiceFile() const
    {
        return m_pHome->filePath(QStringLiteral("data/dbus-1/services/LumoServerN.Application.service"));
    }

    // An exchange file without records in the private home.
    QString EmptyExchangeFile() const
    {
        const QString strPath = m_pHome->filePath(QStringLiteral("elements.txt"));
        QFile file(strPath);
        if (file.open(QIODevice::WriteOnly))
            file.write("0\r\n");
        return strPath;
    }

    // A copy of the program in a folder of the private home; it finds its
    // libraries in the build, not beside itself.
    QString ProgramIn(const QString &strFolder)
    {
        const QString strDir = m_pHome->filePath(strFolder);
        const QString strProgram = QDir(strDir).filePath(QStringLiteral("LumoServerN"));
        if (!QDir().mkpath(strDir) || !QFile::copy(Program(QStringLiteral("LumoServerN")), strProgram))
            return QString();
        m_env.insert(QStringLiteral("LD_LIBRARY_PATH"), qEnvironmentVariable("LUMO_BINARY_DIR") + QStringLiteral("/bin"));
        return strProgram;
    }

private slots:
    void initTestCase()
    {
        if (QStandardPaths::findExecutable(QStringLiteral("dbus-run-session")).isEmpty()
            || QStandardPaths::findExecutable(QStringLiteral("gdbus")).isEmpty())
            QSKIP("dbus-run-session or gdbus is not installed");
    }

    // A private data and configuration folder for every case.
    void init()
    {
        m_pHome = std::make_unique<QTemporaryDir>();
        m_env = QProcessEnvironment::systemEnvironment();
        m_env.insert(QStringLiteral("XDG_DATA_HOME"), m_pHome->filePath(QStringLiteral("data")));
        m_env.insert(QStringLiteral("XDG_CONFIG_HOME"), m_pHome->filePath(QStringLiteral("config")));
        m_env.insert(QStringLiteral("XDG_STATE_HOME"), m_pHome->filePath(QStringLiteral("state")));
        m_env.remove(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"));
    }

    void registerAndUnregister()
    {
        const QString strProgram = Program(QStringLiteral("LumoServerN"));
        QCOMPARE(Run(strProgram, {QStringLiteral("/RegServer")}, m_env), 0);
        QFile file(ServiceFile());
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(QString::fromUtf8(file.readAll()),
                 QStringLiteral("[D-BUS Service]\nName=LumoServerN.Application\nExec=%1 -Automation\n")
                     .arg(QFileInfo(strProgram).absoluteFilePath()));
        file.close();
        QCOMPARE(Run(strProgram, {QStringLiteral("-unregserver")}, m_env), 0);
        QVERIFY(!QFile::exists(ServiceFile()));
        QCOMPARE(Run(strProgram, {QStringLiteral("-Unregister")}, m_env), 0);
        // A start without switches registers, as the register switch does.
        QCOMPARE(Run(strProgram, {}, m_env), 0);
        QVERIFY(QFile::exists(ServiceFile()));
    }

    // The activation file carries any folder name to the bus: quotes,
    // backslashes and blanks are common in folder names.
    void activationFromAnyFolder_data()
    {
        QTest::addColumn<QString>("folder");
        QTest::newRow("apostrophe") << QStringLiteral("l'archivio");
        QTest::newRow("backslash") << QStringLiteral("back\\slash");
        QTest::newRow("key-file escape") << QStringLiteral("due\\s parole");
        QTest::newRow("shell characters") << QStringLiteral("\"doppie\" $HOME `x` ;&|*");
        QTest::newRow("leading blank") << QStringLiteral(" Lavori 2024");
    }
    void activationFromAnyFolder()
    {
        QFETCH(QString, folder);
        const QString strProgram = ProgramIn(folder);
        QVERIFY(!strProgram.isEmpty());
        QCOMPARE(Run(strProgram, {QStringLiteral("-RegServer")}, m_env), 0);
        BusSession bus(m_env);
        QVERIFY(bus.IsUp());
        QCOMPARE(Call(bus, QStringLiteral("RicalcolaElementi"), EmptyExchangeFile()), QStringLiteral("(1,)"));
        const qint64 nPid = ServerPid(bus);
        QVERIFY(bus.End());
        QTRY_VERIFY_WITH_TIMEOUT(nPid <= 0 || !IsAlive(nPid), kWaitMs);
    }

    // The program takes its bus name before it loads its application's
    // library: beside a start library with no LumoLink next to it, the name
    // is still served, and only then does the program find the library
    // missing, say so and end, so that the waiting call fails at once.
    void nameServedBeforeTheLibraryLoads()
    {
        const QString strProgram = ProgramIn(QStringLiteral("solo"));
        QVERIFY(!strProgram.isEmpty());
        const QString strDir = QFileInfo(strProgram).absolutePath();
        QVERIFY(QFile::copy(Program(QStringLiteral("libLumoLink_start.so")), strDir + QStringLiteral("/libLumoLink_start.so")));
        m_env.insert(QStringLiteral("LD_LIBRARY_PATH"), strDir + QLatin1Char(':') + m_env.value(QStringLiteral("LD_LIBRARY_PATH")));
        // Registering runs in the application's library, which is missing.
        QCOMPARE(Run(strProgram, {QStringLiteral("-RegServer")}, m_env), 1);
        QVERIFY(QDir().mkpath(QFileInfo(ServiceFile()).absolutePath()));
        QFile service(ServiceFile());
        QVERIFY(service.open(QIODevice::WriteOnly));
        service.write(CServerRegistration::ServiceText(strProgram).toUtf8());
        service.close();
        BusSession bus(m_env);
        QVERIFY(bus.IsUp());
        QVERIFY(Call(bus, QStringLiteral("RicalcolaElementi"), EmptyExchangeFile()).startsWith(QStringLiteral("error:")));
        QVERIFY(bus.End());
        QFile log(m_pHome->filePath(QStringLiteral("state/LumoServerN/LumoServerN.log")));
        QVERIFY(log.open(QIODevice::ReadOnly));
        const QString strLog = QString::fromUtf8(log.readAll());
        const qsizetype nServed = strLog.indexOf(QStringLiteral("LumoServerN.Application served"));
        const qsizetype nMissing = strLog.indexOf(QStringLiteral("cannot load the program's library"));
        QVERIFY2(nServed >= 0 && nMissing > nServed, qPrintable(strLog));
        QVERIFY2(strLog.indexOf(QStringLiteral("libLumoLink.so does not exist"), nMissing) > nMissing, qPrintable(strLog));
        QVERIFY2(!strLog.contains(QStringLiteral("answered")), qPrintable(strLog));
    }

    // A folder whose name holds a line break cannot be written into an
    // activation file: registering fails and says so.
    void registrationRefusesLineBreaks()
    {
        const QString strProgram = ProgramIn(QStringLiteral("due\nrighe"));
        QVERIFY(!strProgram.isEmpty());
        QProcess process;
        process.setProcessEnvironment(m_env);
        process.start(strProgram, {QStringLiteral("-RegServer")});
        QVERIFY(process.waitForFinished(kWaitMs));
        QCOMPARE(process.exitCode(), 1);
        QVERIFY2(process.readAllStandardError().contains("line break"), "the error names the cause");
        QVERIFY(!QFile::exists(ServiceFile()));
    }

    // The main job on a bus of its own, from a shell whose HOME is not the
    // account's home: the bus finds the activation file the program wrote.
    // Building is stubbed out; the programs are those of this build.
    void mainScriptStartsItsOwnBus()
    {
        const QString strRoot = m_pHome->filePath(QStringLiteral("tree"));
        const QString strBin = strRoot + QStringLiteral("/build/release/bin");
        QVERIFY(QDir().mkpath(strRoot + QStringLiteral("/tools")) && QDir().mkpath(strBin));
        QVERIFY(QFile::copy(qEnvironmentVariable("LUMO_SOURCE_DIR") + QStringLiteral("/tools/main.sh"),
                            strRoot + QStringLiteral("/tools/main.sh")));
        for (const char *pszStub : {"deps.sh", "build.sh"}) {
            QFile stub(strRoot + QStringLiteral("/tools/") + QLatin1String(pszStub));
            QVERIFY(stub.open(QIODevice::WriteOnly));
            stub.write("#!/bin/sh\nexit 0\n");
            stub.close();
            QVERIFY(stub.setPermissions(stub.permissions() | QFile::ExeOwner));
        }
        for (const char *pszProgram : {"LumoServerN", "lumo_demodata"})
            QVERIFY(QFile::link(Program(QLatin1String(pszProgram)), strBin + QLatin1Char('/') + QLatin1String(pszProgram)));
        QProcessEnvironment env = m_env;
        env.remove(QStringLiteral("XDG_DATA_HOME"));
        env.insert(QStringLiteral("HOME"), m_pHome->filePath(QStringLiteral("home")));
        QVERIFY(QDir().mkpath(env.value(QStringLiteral("HOME"))));
        QProcess script;
        script.setProcessEnvironment(env);
        script.start(QStringLiteral("bash"), {strRoot + QStringLiteral("/tools/main.sh")});
        QVERIFY(script.waitForFinished(4 * kWaitMs));
        const QString strOut = QString::fromUtf8(script.readAllStandardOutput() + script.readAllStandardError());
        QVERIFY2(script.exitCode() == 0 && strOut.contains(QStringLiteral("result: 1")), qPrintable(strOut));
    }

    // Activation by the first call; the recalculation answers, the methods
    // whose dialogs have not joined answer 0; the program ends with its bus.
    // (The generation dialogs are driven through the bus by their own tests.)
    void callsOnTheBus()
    {
        QCOMPARE(Run(Program(QStringLiteral("LumoServerN")), {QStringLiteral("-RegServer")}, m_env), 0);
        BusSession bus(m_env);
        QVERIFY(bus.IsUp());

        const QString strExchange = EmptyExchangeFile();
        // The program hands its path to the messaging library at start, which
        // forwards it on the bus.
        MessagingListener listener;
        QDBusConnection watcher = QDBusConnection::connectToBus(
            bus.Environment().value(QStringLiteral("DBUS_SESSION_BUS_ADDRESS")), QStringLiteral("messaging-watch"));
        QVERIFY(watcher.connect(QString(), QStringLiteral("/LumoServerN/Messaging"),
                                QStringLiteral("LumoServerN.IMessaging"), QStringLiteral("SetLumoServerNPath"),
                                &listener, SLOT(OnServerPath(QString))));
        QElapsedTimer firstCall;
        firstCall.start();
        // A file without records is rewritten as it was.
        QCOMPARE(Call(bus, QStringLiteral("RicalcolaElementi"), strExchange), QStringLiteral("(1,)"));
        const qint64 nFirstCallMs = firstCall.elapsed();
        QTRY_COMPARE_WITH_TIMEOUT(listener.paths,
                                  QStringList{QFileInfo(Program(QStringLiteral("LumoServerN"))).absoluteFilePath()},
                                  kWaitMs);
        QCOMPARE(Call(bus, QStringLiteral("RicalcolaElementi"), QString()), QStringLiteral("(0,)"));
        // A named pipe would hold the server, and every caller after, until
        // someone wrote into it: it is refused unopened.
        const QString strPipe = m_pHome->filePath(QStringLiteral("pipe"));
        QCOMPARE(::mkfifo(QFile::encodeName(strPipe).constData(), 0600), 0);
        QCOMPARE(Call(bus, QStringLiteral("RicalcolaElementi"), strPipe), QStringLiteral("(0,)"));
        QFile file(strExchange);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), QByteArray("0\r\n"));
        // The assign-data dialog opens (offscreen here), one at a time.
        QCOMPARE(Call(bus, QStringLiteral("AssignDataToElems"), strExchange), QStringLiteral("(1,)"));
        QCOMPARE(Call(bus, QStringLiteral("AssignDataToElems"), strExchange), QStringLiteral("(3,)"));

        const qint64 nPid = ServerPid(bus);
        QVERIFY(nPid > 0);
        watcher = QDBusConnection(QString());
        QDBusConnection::disconnectFromBus(QStringLiteral("messaging-watch"));
        QVERIFY(bus.End());
        QTRY_VERIFY_WITH_TIMEOUT(!IsAlive(nPid), kWaitMs);
        const QString strLog = bus.Log();
        const QRegularExpressionMatch served =
            QRegularExpression(QStringLiteral("served (\\d+) ms after start")).match(strLog);
        QVERIFY2(served.hasMatch(), qPrintable(strLog));
        std::printf("start-up to served bus name: %s ms; first call with activation: %lld ms\n",
                    qPrintable(served.captured(1)), nFirstCallMs);
    }

    // Without a display the program has no windows: no dialog can be made,
    // the methods answer 0, the log says why and the next call may try again.
    // (A program the bus starts has the bus's environment, not the caller's.)
    void assignDataWithoutDisplay()
    {
        for (const char *pszName : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"})
            m_env.remove(QString::fromLatin1(pszName));
        QCOMPARE(Run(Program(QStringLiteral("LumoServerN")), {QStringLiteral("-RegServer")}, m_env), 0);
        BusSession bus(m_env);
        QVERIFY(bus.IsUp());
        const QString strExchange = EmptyExchangeFile();
        QCOMPARE(Call(bus, QStringLiteral("AssignDataToElems"), strExchange), QStringLiteral("(0,)"));
        QCOMPARE(Call(bus, QStringLiteral("AssignDataToElems"), strExchange), QStringLiteral("(0,)"));
        for (const char *pszMethod : {"GeneraCmpCnt", "GeneraSic", "GeneraCap", "GeneraMan", "ExportQS", "ImportQS"}) {
            QCOMPARE(Call(bus, QString::fromLatin1(pszMethod), strExchange), QStringLiteral("(0,)"));
            QCOMPARE(Call(bus, QString::fromLatin1(pszMethod), strExchange), QStringLiteral("(0,)"));
        }
        QVERIFY(QFile::exists(strExchange));
        // A program that can show no window maps no window library.
        const QString strMaps = ServerMaps(bus);
        QVERIFY(strMaps.contains(QStringLiteral("libLumoLink.so")));
        // Nor the web access, which no method without a window uses, with
        // Qt Network and the dozen libraries it brings; nor the keyring,
        // which only a stored login needs.
        for (const char *pszLibrary : {"libQt6Widgets", "libQt6Gui", "libLumoLink_gui", "libLumoLink_windowsapp",
                                       "libDedezov_gui", "libDedezov_web", "libQt6Network", "libvfc_keyring",
                                       "libqt6keychain"})
            QVERIFY2(!strMaps.contains(QLatin1String(pszLibrary)), pszLibrary);
        QVERIFY(bus.End());
        QFile log(m_pHome->filePath(QStringLiteral("state/LumoServerN/LumoServerN.log")));
        QVERIFY(log.open(QIODevice::ReadOnly));
        const QString strLog = QString::fromUtf8(log.readAll());
        QVERIFY2(strLog.contains(QStringLiteral("started without a display")), qPrintable(strLog));
        QVERIFY2(strLog.contains(QStringLiteral("ImportQS: no display to show the dialog on")), qPrintable(strLog));
        QVERIFY2(strLog.contains(QStringLiteral("AssignDataToElems: no display to show the dialog on")), qPrintable(strLog));
    }

    // Without a visible display (offscreen here) no box waits for a person
    // who cannot see it: the message goes to the log with its default
    // answer, and the method answers.
    void messagesWithoutVisibleDisplay()
    {
        m_env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        QCOMPARE(Run(Program(QStringLiteral("LumoServerN")), {QStringLiteral("-RegServer")}, m_env), 0);
        BusSession bus(m_env);
        QVERIFY(bus.IsUp());
        // A first line far longer than any line of an exchange file.
        const QString strExchange = m_pHome->filePath(QStringLiteral("long-line.txt"));
        QFile file(strExchange);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QVERIFY(file.write(QByteArray(10 * 1024 * 1024, 'x') + "\r\n0\r\n") > 0);
        file.close();
        QCOMPARE(Call(bus, QStringLiteral("RicalcolaElementi"), strExchange), QStringLiteral("(0,)"));
        QVERIFY(bus.End());
        QFile log(m_pHome->filePath(QStringLiteral("state/LumoServerN/LumoServerN.log")));
        QVERIFY(log.open(QIODevice::ReadOnly));
        const QString strLog = QString::fromUtf8(log.readAll());
        QVERIFY2(strLog.contains(QStringLiteral("no visible display")), qPrintable(strLog));
        // The windows' library, which says so as it joins, loads only once
        // the bus name is served: the start waits for none of it.
        const qsizetype nServed = strLog.indexOf(QStringLiteral("LumoServerN.Application served"));
        QVERIFY2(nServed >= 0 && nServed < strLog.indexOf(QStringLiteral("no visible display")), qPrintable(strLog));
        QVERIFY2(strLog.contains(QStringLiteral("prompt:")) && strLog.contains(QStringLiteral("too long")), qPrintable(strLog));
        QVERIFY2(strLog.contains(QStringLiteral("RicalcolaElementi(\"%1\") answered 0").arg(strExchange)), qPrintable(strLog));
    }

    // The whole road on the demo data banks: the activated server finds the
    // banks through the settings, prices every element and rewrites the file.
    void recalculationOfTheDemoOnTheBus()
    {
        // With a screen to show windows on, so that the program could.
        m_env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        const QString strDemo = m_pHome->filePath(QStringLiteral("demo"));
        QCOMPARE(Run(Program(QStringLiteral("lumo_demodata")), {strDemo, QStringLiteral("--settings")}, m_env), 0);
        QCOMPARE(Run(Program(QStringLiteral("LumoServerN")), {QStringLiteral("-RegServer")}, m_env), 0);
        BusSession bus(m_env);
        QVERIFY(bus.IsUp());

        const QString strExchange = QDir(strDemo).filePath(QStringLiteral("ricalcola.txt"));
        QCOMPARE(Call(bus, QStringLiteral("RicalcolaElementi"), strExchange), QStringLiteral("(1,)"));
        // A recalculation shows no window: the web engine and the Qt Quick
        // libraries it stands on stay out of the process. The demo's job
        // is on a file: nor does the server's client library come in, with
        // the score of libraries it brings.
        const QString strMaps = ServerMaps(bus);
        QVERIFY(strMaps.contains(QStringLiteral("libDedezov.so")));
        QVERIFY(strMaps.contains(QStringLiteral("libvdb.so")));
        for (const char *pszLibrary : {"libQt6WebEngine", "libQt6Quick", "libQt6Qml", "libDedezov_html_gui", "libpq.so", "libvdb_pq",
                                       "libqsqlpsql"})
            QVERIFY2(!strMaps.contains(QLatin1String(pszLibrary)), pszLibrary);

        QFile file(strExchange);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QList<QByteArray> lines = file.readAll().split('\n');
        // Records of five lines ("1", type key, amount, element key, amount),
        // then "0" and the empty rest after the last line ending.
        QVERIFY(lines.size() > 7);
        QCOMPARE((lines.size() - 2) % 5, 0);
        QCOMPARE(lines.at(lines.size() - 2), QByteArray("0\r"));
        const QRegularExpression amount(QStringLiteral("^\\d+\\.\\d{6}\r$"));
        bool bPriced = false;
        for (qsizetype i = 0; i + 2 < lines.size(); i += 5) {
            QCOMPARE(lines.at(i), QByteArray("1\r"));
            for (qsizetype j : {i + 2, i + 4}) {
                const QString strAmount = QString::fromLatin1(lines.at(j));
                QVERIFY2(amount.match(strAmount).hasMatch(), qPrintable(strAmount));
                bPriced = bPriced || strAmount.toDouble() > 0;
            }
        }
        QVERIFY(bPriced);
        QVERIFY(bus.End());
    }

    // Under a file-size limit below the rewritten file the recalculation
    // answers 0, keeps the old file and logs the system's reason; the
    // signal that comes with such a write ended the server unanswered and
    // unlogged.
    void recalculationUnderAFileSizeLimit()
    {
        const QString strDemo = m_pHome->filePath(QStringLiteral("demo"));
        // 20,000 elements take a while, the longer the slower the build.
        QCOMPARE(Run(Program(QStringLiteral("lumo_demodata")),
                     {strDemo, QStringLiteral("100"), QStringLiteral("20000"), QStringLiteral("--settings")}, m_env,
                     WorkWaitMs()),
                 0);
        QCOMPARE(Run(Program(QStringLiteral("LumoServerN")), {QStringLiteral("-RegServer")}, m_env), 0);
        const QString strExchange = QDir(strDemo).filePath(QStringLiteral("ricalcola.txt"));
        QFile old(strExchange);
        QVERIFY(old.open(QIODevice::ReadOnly));
        const QByteArray oldBytes = old.readAll();
        old.close();
        // Well below the 20,000 records rewritten, well above the log's lines.
        constexpr rlim_t kLimit = 256 * 1024;
        QVERIFY(oldBytes.size() > qsizetype(2 * kLimit));
        BusSession bus(m_env, [] {
            rlimit limit {};
            ::getrlimit(RLIMIT_FSIZE, &limit);
            limit.rlim_cur = kLimit;
            ::setrlimit(RLIMIT_FSIZE, &limit);
        });
        QVERIFY(bus.IsUp());
        QCOMPARE(Call(bus, QStringLiteral("RicalcolaElementi"), strExchange), QStringLiteral("(0,)"));
        QVERIFY(old.open(QIODevice::ReadOnly));
        QVERIFY(old.readAll() == oldBytes);
        QVERIFY(bus.End());
        QFile log(m_pHome->filePath(QStringLiteral("state/LumoServerN/LumoServerN.log")));
        QVERIFY(log.open(QIODevice::ReadOnly));
        const QString strLog = QString::fromUtf8(log.readAll());
        QVERIFY2(strLog.contains(QStringLiteral("not rewritten")) && strLog.contains(QStringLiteral("File too large")),
                 qPrintable(strLog));
    }

    // With stand-in dialogs: a modal method answers when its dialog closes
    // and every call meanwhile answers 3; one assign-data dialog at a time,
    // and no generation under it.
    void dialogsOnTheBus()
    {
        QCOMPARE(Run(Program(QStringLiteral("LumoServerN_standin")), {QStringLiteral("-RegServer")}, m_env), 0);
        BusSession bus(m_env);
        QVERIFY(bus.IsUp());
        auto makeFile = [this](const char *pszName) {
            const QString strPath = m_pHome->filePath(QString::fromLatin1(pszName));
            QFile file(strPath);
            file.open(QIODevice::WriteOnly);
            return strPath;
        };
        const QString strModal = makeFile("modal.txt");
        const QString strOther = makeFile("other.txt");
        const QString strAssign = makeFile("assign.txt");

        QProcess modal;
        modal.setProcessEnvironment(bus.Environment());
        modal.start(QStringLiteral("gdbus"), CallArguments(QStringLiteral("GeneraMan"), strModal));
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(strModal + QStringLiteral(".started")), kWaitMs);
        QCOMPARE(Call(bus, QStringLiteral("ExportQS"), strOther), QStringLiteral("(3,)"));
        QCOMPARE(Call(bus, QStringLiteral("RicalcolaElementi"), strOther), QStringLiteral("(3,)"));
        QCOMPARE(Call(bus, QStringLiteral("AssignDataToElems"), strOther), QStringLiteral("(3,)"));
        QVERIFY(QFile::remove(strModal));
        QCOMPARE(Finish(modal), QStringLiteral("(1,)"));

        QCOMPARE(Call(bus, QStringLiteral("AssignDataToElems"), strAssign), QStringLiteral("(1,)"));
        QCOMPARE(Call(bus, QStringLiteral("AssignDataToElems"), strAssign), QStringLiteral("(3,)"));
        QCOMPARE(Call(bus, QStringLiteral("GeneraCap"), strOther), QStringLiteral("(3,)"));
        QVERIFY(!QFile::exists(strOther + QStringLiteral(".started")));

        // The open dialog keeps the program, but not past its bus.
        const qint64 nPid = ServerPid(bus);
        QVERIFY(nPid > 0);
        QVERIFY(bus.End());
        QTRY_VERIFY_WITH_TIMEOUT(!IsAlive(nPid), kWaitMs);
    }

    // The bus ending under any window the methods open ends the program at
    // once, and nothing the user did not ask for happens on the way out:
    // no Cancel runs (the assign-data dialog's deletes the add-in's file),
    // no dialog refuses to go, the exchange file stays byte for byte and the
    // databases close.
    void endsWithItsBusUnderEveryWindow_data()
    {
        QTest::addColumn<QString>("method");
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("shown");
        const QString strRuns = QStringLiteral("%1: its dialog runs");
        QTest::newRow("assign-data") << QStringLiteral("AssignDataToElems") << QStringLiteral("elementi.txt")
                                     << QStringLiteral("the assign-data dialog opened");
        QTest::newRow("measurements") << QStringLiteral("GeneraCmpCnt") << QStringLiteral("genera.txt") << strRuns.arg(QStringLiteral("GeneraCmpCnt"));
        QTest::newRow("specifications") << QStringLiteral("GeneraCap") << QStringLiteral("genera.txt") << strRuns.arg(QStringLiteral("GeneraCap"));
        QTest::newRow("maintenance") << QStringLiteral("GeneraMan") << QStringLiteral("genera.txt") << strRuns.arg(QStringLiteral("GeneraMan"));
        QTest::newRow("safety") << QStringLiteral("GeneraSic") << QStringLiteral("sicurezza.txt") << strRuns.arg(QStringLiteral("GeneraSic"));
        QTest::newRow("quick-set dialog") << QStringLiteral("ExportQS") << QStringLiteral("quickset-esporta.txt")
                                          << QStringLiteral("ExportQS: the quick-set dialog opened");
        QTest::newRow("quick-set file dialog") << QStringLiteral("ImportQS") << QStringLiteral("elementi.txt")
                                               << QStringLiteral("ImportQS: the file dialog opened");
    }
    void endsWithItsBusUnderEveryWindow()
    {
        QFETCH(QString, method);
        QFETCH(QString, file);
        QFETCH(QString, shown);
        m_env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        const QString strDemo = m_pHome->filePath(QStringLiteral("demo"));
        QCOMPARE(Run(Program(QStringLiteral("lumo_demodata")), {strDemo, QStringLiteral("--settings")}, m_env), 0);
        QCOMPARE(Run(Program(QStringLiteral("LumoServerN")), {QStringLiteral("-RegServer")}, m_env), 0);
        const QString strExchange = QDir(strDemo).filePath(file);
        QFile exchange(strExchange);
        QVERIFY(exchange.open(QIODevice::ReadOnly));
        const QByteArray before = exchange.readAll();
        exchange.close();
        QVERIFY(!before.isEmpty());
        const QString strLogPath = m_pHome->filePath(QStringLiteral("state/LumoServerN/LumoServerN.log"));
        auto log = [&strLogPath] {
            QFile f(strLogPath);
            return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
        };

        BusSession bus(m_env);
        QVERIFY(bus.IsUp());
        QProcess client;
        client.setProcessEnvironment(bus.Environment());
        QStringList arguments = CallArguments(method, strExchange);
        arguments[3] = QStringLiteral("120"); // a modal method answers when its window closes
        client.start(QStringLiteral("gdbus"), arguments);
        QTRY_VERIFY2_WITH_TIMEOUT(log().contains(shown), qPrintable(log()), kWaitMs);
        // The window has read its file and waits for the user.
        QTest::qWait(500);
        const qint64 nPid = ServerPid(bus);
        QVERIFY(nPid > 0);
        QElapsedTimer ended;
        ended.start();
        QVERIFY(bus.End());
        while (IsAlive(nPid) && ended.elapsed() < kWaitMs)
            QTest::qWait(20);
        const qint64 nEndMs = ended.elapsed();
        QVERIFY2(!IsAlive(nPid), qPrintable(log()));
        std::printf("%s: the program ended %lld ms after its bus\n", qPrintable(method), nEndMs);
        client.waitForFinished(kWaitMs);

        QVERIFY(exchange.open(QIODevice::ReadOnly));
        QVERIFY(exchange.readAll() == before);
        const QString strLog = log();
        QVERIFY2(strLog.contains(QStringLiteral("ending: its session bus has ended (the normal end of a server the bus started)")), qPrintable(strLog));
        QVERIFY2(!strLog.contains(QStringLiteral("cancel")) && !strLog.contains(QStringLiteral("deleted")), qPrintable(strLog));
        QVERIFY2(strLog.trimmed().endsWith(QStringLiteral("shut down: the open archives and the own database are closed")),
                 qPrintable(strLog));
        const QString strBusLog = bus.Log();
        QVERIFY2(!strBusLog.contains(QStringLiteral("still used by open archives")), qPrintable(strBusLog));
    }

    // A caller that has left is told apart from a caller of another user.
    void callerThatLeft()
    {
        BusSession bus(m_env);
        QVERIFY(bus.IsUp());
        const QString strAddress = bus.Environment().value(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"));
        QDBusConnection server = QDBusConnection::connectToBus(strAddress, QStringLiteral("left-server"));
        QString strLeft;
        {
            QDBusConnection client = QDBusConnection::connectToBus(strAddress, QStringLiteral("left-client"));
            QVERIFY(client.isConnected());
            strLeft = client.baseService();
            QCOMPARE(CApplication::CheckCaller(server, strLeft), CApplication::ECaller::SameUser);
        }
        QDBusConnection::disconnectFromBus(QStringLiteral("left-client"));
        QTRY_VERIFY_WITH_TIMEOUT(!server.interface()->isServiceRegistered(strLeft).value(), kWaitMs);
        QCOMPARE(CApplication::CheckCaller(server, strLeft), CApplication::ECaller::Gone);
        server = QDBusConnection(QString());
        QDBusConnection::disconnectFromBus(QStringLiteral("left-server"));
        QVERIFY(bus.End());
    }

    // The program stays while a caller is connected or a dialog is open,
    // ends after the idle time once neither holds it, and at once when the
    // bus goes.
    void lifetime()
    {
        BusSession bus(m_env);
        QVERIFY(bus.IsUp());
        const QString strAddress = bus.Environment().value(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"));
        QDBusConnection server = QDBusConnection::connectToBus(strAddress, QStringLiteral("lifetime-server"));
        QVERIFY(server.isConnected());
        QPointer<QObject> pDialog;
        CServerOperations ops;
        ops.openAssignData = [&](CLumoServerApp &, const QString &) { return pDialog = new QObject; };
        CLumoServerApp app(QStringLiteral("/opt/Lumo/LumoServerN"));
        CApplication application(app, ops);
        {
            const int nIdleMs = 300;
            CServerLifetime lifetime(server, application, nIdleMs);
            QSignalSpy ended(&lifetime, &CServerLifetime::Ended);

            {
                QDBusConnection client = QDBusConnection::connectToBus(strAddress, QStringLiteral("lifetime-client"));
                QVERIFY(client.isConnected());
                emit application.CallerSeen(client.baseService());
            }
            QCOMPARE(lifetime.CallerCount(), 1);
            QTemporaryFile exchange;
            QVERIFY(exchange.open());
            QCOMPARE(application.Call(CServerOperations::AssignDataToElems, exchange.fileName(), {}), 1);
            QDBusConnection::disconnectFromBus(QStringLiteral("lifetime-client"));
            QTRY_COMPARE_WITH_TIMEOUT(lifetime.CallerCount(), 0, kWaitMs);
            // The open dialog holds the program past the idle time.
            QVERIFY(!lifetime.IsIdleTimerRunning());
            QVERIFY(!ended.wait(2 * nIdleMs));
            delete pDialog.data();
            QVERIFY(lifetime.IsIdleTimerRunning());
            QVERIFY(ended.wait(kWaitMs));
            QCOMPARE(ended.first().first().toString(), QStringLiteral("no caller and no open dialog for a while (the normal end)"));
        }
        {
            CServerLifetime lifetime(server, application);
            QSignalSpy ended(&lifetime, &CServerLifetime::Ended);
            QVERIFY(bus.End());
            QVERIFY(ended.wait(kWaitMs));
            QCOMPARE(ended.first().first().toString(), QStringLiteral("its session bus has ended (the normal end of a server the bus started)"));
        }
        QDBusConnection::disconnectFromBus(QStringLiteral("lifetime-server"));
    }

    // A call whose message waits for the user holds the program after its
    // caller gave up, and so does a second call that waits behind it: the
    // idle end came while the second caller waited, which got no answer.
    void aCallServedOrWaitingHoldsTheProgram()
    {
        BusSession bus(m_env);
        QVERIFY(bus.IsUp());
        const QString strAddress = bus.Environment().value(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"));
        QDBusConnection server = QDBusConnection::connectToBus(strAddress, QStringLiteral("waiting-server"));
        QVERIFY(server.isConnected());
        const auto makeFile = [this](const char *pszName) {
            const QString strPath = m_pHome->filePath(QString::fromLatin1(pszName));
            QFile file(strPath);
            file.open(QIODevice::WriteOnly);
            return strPath;
        };
        const QString strFirst = makeFile("first.txt");
        const QString strSecond = makeFile("second.txt");
        const int nIdleMs = 300;
        QProcess first;
        QProcess second;
        std::unique_ptr<QSignalSpy> pEnded;
        int nEndedWhileWaiting = -1;
        bool bSecondWaited = false;
        CServerOperations ops;
        ops.recalculate = [&](CLumoServerApp &, const QString &strPath) {
            if (strPath != strFirst)
                return 1;
            // As a message box does: an event loop of its own, until the
            // caller has given up and the idle time has passed a few times
            // over while a second call waits behind this one.
            second.setProcessEnvironment(bus.Environment());
            second.start(QStringLiteral("gdbus"), CallArguments(QStringLiteral("RicalcolaElementi"), strSecond));
            QElapsedTimer waited;
            waited.start();
            while (first.state() != QProcess::NotRunning && waited.elapsed() < WorkWaitMs())
                QTest::qWait(20);
            pEnded->wait(4 * nIdleMs);
            nEndedWhileWaiting = int(pEnded->count());
            bSecondWaited = second.state() != QProcess::NotRunning;
            return 1;
        };
        CLumoServerApp app(QStringLiteral("/opt/Lumo/LumoServerN"));
        CApplication application(app, ops);
        QString strError;
        QVERIFY2(application.Publish(server, &strError), qPrintable(strError));
        {
            CServerLifetime lifetime(server, application, nIdleMs);
            pEnded = std::make_unique<QSignalSpy>(&lifetime, &CServerLifetime::Ended);
            QStringList arguments = CallArguments(QStringLiteral("RicalcolaElementi"), strFirst);
            arguments[3] = QStringLiteral("1"); // the caller gives up while the call is still served
            first.setProcessEnvironment(bus.Environment());
            first.start(QStringLiteral("gdbus"), arguments);
            QTRY_VERIFY_WITH_TIMEOUT(nEndedWhileWaiting >= 0, WorkWaitMs());
            QCOMPARE(nEndedWhileWaiting, 0);
            QVERIFY(bSecondWaited);
            QTRY_VERIFY_WITH_TIMEOUT(second.state() == QProcess::NotRunning, kWaitMs);
            QCOMPARE(Finish(second), QStringLiteral("(1,)"));
            QCOMPARE(pEnded->count(), 0);
            // With both answered and their callers gone, the idle end comes.
            QVERIFY(pEnded->wait(kWaitMs));
            pEnded.reset();
        }
        CServerFront::Withdraw(server);
        server = QDBusConnection(QString());
        QDBusConnection::disconnectFromBus(QStringLiteral("waiting-server"));
        QVERIFY(bus.End());
    }
};
VTEST_CLASS(tst_ServerBus)
#include "tst_ServerBus.moc"
