#include "vtest.h"

#include "BusSession.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Every file below the folder with its bytes.
QMap<QString, QByteArray> FolderBytes(const QString &folder)
{
    QMap<QString, QByteArray> bytes;
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile file(it.next());
        bytes.insert(QDir(folder).relativeFilePath(file.fileName()), file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray());
    }
    return bytes;
}

// The text of every settings file below the folder.
QString SettingsText(const QString &folder)
{
    QString text;
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile file(it.next());
        if (file.open(QIODevice::ReadOnly))
            text += QString::fromUtf8(file.readAll());
    }
    return text;
}

// Copies the folder with everything below it.
bool CopyFolder(const QString &from, const QString &to)
{
    QDirIterator it(from, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString file = it.next();
        const QString target = QDir(to).filePath(QDir(from).relativeFilePath(file));
        if (!QDir().mkpath(QFileInfo(target).absolutePath()) || !QFile::copy(file, target))
            return false;
    }
    return true;
}

// The names in the folder itself, hidden ones too: what a run leaves there.
QStringList Entries(const QString &folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name);
}

// A connection text of a server where nothing answers: nothing listens on
// port 1 of this machine.
const QString kServerThatDoesNotAnswer =
    QStringLiteral("Provider=PostgreSQL;Data Source=127.0.0.1;Port=1;Initial Catalog=demo_nuova;User ID=demo;Password=demo");

} // namespace

// The demo-data program's command line: help is help, and an option it
// does not know is refused; neither becomes the name of a folder to fill.
// A folder that holds a demo's files keeps them unless asked to make it
// again.
class tst_DemoDataCommandLine : public QObject {
    Q_OBJECT

    static QProcessEnvironment Environment(const QTemporaryDir &dir)
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("HOME"), dir.path());
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), dir.filePath(QStringLiteral("config")));
        env.insert(QStringLiteral("XDG_DATA_HOME"), dir.filePath(QStringLiteral("data")));
        return env;
    }

    static QString Program() { return qEnvironmentVariable("LUMO_BINARY_DIR") + QStringLiteral("/bin/lumo_demodata"); }

    // A small demo made once; each case works on a copy of it.
    QTemporaryDir m_made;
    QString MadeDemo() const { return m_made.filePath(QStringLiteral("demo")); }

    // Runs the program on a copy of the made demo without the files named
    // removed, and with a file of the user in place of the folder blocker
    // names (when one is named): its exit code and what it said, with the
    // copy's files and names before and after.
    struct Outcome {
        int exitCode = -1;
        QString said;
        QMap<QString, QByteArray> before, after;
        QStringList entriesBefore, entriesAfter;
    };
    Outcome RunOnACopy(const QTemporaryDir &dir, const QStringList &removed, const QStringList &arguments, bool relative = false,
                       const QString &blocker = QString())
    {
        Outcome outcome;
        const QString folder = dir.filePath(QStringLiteral("demo"));
        if (!CopyFolder(MadeDemo(), folder))
            return outcome;
        for (const QString &file : removed)
            if (!QFile::remove(QDir(folder).filePath(file)))
                return outcome;
        if (!blocker.isEmpty()) {
            QFile mine(QDir(folder).filePath(blocker));
            if (!QDir(mine.fileName()).removeRecursively() || !mine.open(QIODevice::WriteOnly) || mine.write("mio") != 3)
                return outcome;
        }
        outcome.before = FolderBytes(folder);
        outcome.entriesBefore = Entries(folder);
        QProcess demodata;
        demodata.setProcessEnvironment(Environment(dir));
        demodata.setWorkingDirectory(dir.path());
        demodata.start(Program(), QStringList{relative ? QStringLiteral("demo") : folder} + arguments);
        if (!demodata.waitForFinished(busfixture::WorkWaitMs()) || demodata.exitStatus() != QProcess::NormalExit) {
            demodata.kill();
            demodata.waitForFinished();
            return outcome;
        }
        outcome.exitCode = demodata.exitCode();
        outcome.said = QString::fromUtf8(demodata.readAllStandardOutput() + demodata.readAllStandardError());
        outcome.after = FolderBytes(folder);
        outcome.entriesAfter = Entries(folder);
        return outcome;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_made.isValid());
        QCOMPARE(busfixture::Run(Program(), {MadeDemo(), QStringLiteral("3"), QStringLiteral("40")}, Environment(m_made),
                                 busfixture::WorkWaitMs()),
                 0);
        QVERIFY(FolderBytes(MadeDemo()).size() > 10);
    }

    void options_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("stdOut");
        QTest::addColumn<QString>("stdErr");
        QTest::newRow("--help") << QStringList{"--help"} << 0 << "usage: lumo_demodata" << "";
        QTest::newRow("-h") << QStringList{"-h"} << 0 << "usage: lumo_demodata" << "";
        QTest::newRow("help after a folder") << QStringList{"demo", "--help"} << 0 << "usage: lumo_demodata" << "";
        QTest::newRow("unknown option") << QStringList{"--aiuto"} << 2 << "" << "unknown option: --aiuto";
        QTest::newRow("misspelt --settings") << QStringList{"demo", "--setting"} << 2 << "" << "unknown option: --setting";
        QTest::newRow("negative size") << QStringList{"demo", "-5", "10"} << 2 << "" << "invalid sizes";
    }
    void options()
    {
        QFETCH(QStringList, arguments);
        QFETCH(int, exitCode);
        QFETCH(QString, stdOut);
        QFETCH(QString, stdErr);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        QProcess program;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("HOME"), dir.path());
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), dir.filePath(QStringLiteral("config")));
        env.insert(QStringLiteral("XDG_DATA_HOME"), dir.filePath(QStringLiteral("data")));
        program.setProcessEnvironment(env);
        program.setWorkingDirectory(dir.path());
        program.start(qEnvironmentVariable("LUMO_BINARY_DIR") + QStringLiteral("/bin/lumo_demodata"), arguments);
        QVERIFY(program.waitForFinished(busfixture::WorkWaitMs()));
        QCOMPARE(program.exitStatus(), QProcess::NormalExit);
        const QString out = QString::fromUtf8(program.readAllStandardOutput());
        const QString err = QString::fromUtf8(program.readAllStandardError());
        QCOMPARE(program.exitCode(), exitCode);
        QVERIFY2(stdOut.isEmpty() ? out.isEmpty() : out.contains(stdOut), qPrintable(out));
        QVERIFY2(stdErr.isEmpty() ? err.isEmpty() : err.contains(stdErr), qPrintable(err));
        // Nothing was made: no folder, no settings.
        QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), QStringList());
    }

    // A demo made small (its own sizes), then a file taken away to make the
    // case: a demo whose job was made on a server (--job) has no job file.
    void demoAlreadyThere_data()
    {
        QTest::addColumn<QString>("removed");
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("says");
        QTest::addColumn<bool>("remade");
        QTest::newRow("job on a server, --settings")
            << "lavoro.db" << QStringList{"--settings"} << 0 << "on a server" << false;
        QTest::newRow("part of a demo") << "banca2.db" << QStringList() << 1 << "--replace" << false;
        QTest::newRow("part of a demo, --settings") << "ricalcola.txt" << QStringList{"--settings"} << 1 << "--replace" << false;
        // The connection is never tried: the refusal comes first.
        QTest::newRow("--job on a folder with a demo")
            << "" << QStringList{"--job", "Provider=nessuno;Data Source=/nowhere"} << 1 << "--replace" << false;
        QTest::newRow("a whole demo, --settings") << "" << QStringList{"--settings"} << 0 << "already there" << false;
        QTest::newRow("--replace") << "banca2.db" << QStringList{"--replace"} << 0 << "articoli" << true;
    }
    void demoAlreadyThere()
    {
        QFETCH(QString, removed);
        QFETCH(QStringList, arguments);
        QFETCH(int, exitCode);
        QFETCH(QString, says);
        QFETCH(bool, remade);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString folder = dir.filePath(QStringLiteral("demo"));
        const QString program = qEnvironmentVariable("LUMO_BINARY_DIR") + QStringLiteral("/bin/lumo_demodata");
        QProcessEnvironment made = Environment(dir);
        made.insert(QStringLiteral("XDG_CONFIG_HOME"), dir.filePath(QStringLiteral("made")));
        QCOMPARE(busfixture::Run(program, {folder, QStringLiteral("3"), QStringLiteral("40")}, made, busfixture::WorkWaitMs()), 0);
        if (!removed.isEmpty())
            QVERIFY(QFile::remove(QDir(folder).filePath(removed)));
        const QMap<QString, QByteArray> before = FolderBytes(folder);

        QProcess demodata;
        demodata.setProcessEnvironment(Environment(dir));
        demodata.start(program, QStringList{folder} + arguments);
        QVERIFY(demodata.waitForFinished(busfixture::WorkWaitMs()));
        const QString said = QString::fromUtf8(demodata.readAllStandardOutput() + demodata.readAllStandardError());
        QCOMPARE(demodata.exitCode(), exitCode);
        QVERIFY2(said.contains(says), qPrintable(said));
        const QMap<QString, QByteArray> after = FolderBytes(folder);
        if (!remade) {
            QCOMPARE(after.keys(), before.keys());
            QVERIFY2(after == before, "the demo's files were overwritten");
        } else {
            QVERIFY(after.contains(removed));
            QVERIFY(after.value(QStringLiteral("genera.txt")) != before.value(QStringLiteral("genera.txt")));
        }
        // The settings of a demo kept name its banks, and a job file only
        // where there is one.
        if (arguments.contains(QStringLiteral("--settings"))) {
            const QString settings = SettingsText(dir.filePath(QStringLiteral("config")));
            QCOMPARE(settings.contains(QStringLiteral("banca1.db")), exitCode == 0);
            QCOMPARE(settings.contains(QStringLiteral("lavoro.db")), exitCode == 0 && removed != QLatin1String("lavoro.db"));
        }
    }

    // Any one file of a demo missing makes it part of a demo, which is
    // refused with nothing touched; the job's file alone may be missing
    // (the job is on a server), not with another beside it.
    void partOfADemoIsRefused_data()
    {
        QTest::addColumn<QStringList>("removed");
        QTest::addColumn<QStringList>("arguments");
        const QStringList files = FolderBytes(MadeDemo()).keys();
        for (const QString &file : files)
            if (file != QLatin1String("lavoro.db"))
                QTest::addRow("without %s", qPrintable(file)) << QStringList{file} << QStringList();
        QTest::newRow("without genera.txt, --settings") << QStringList{"genera.txt"} << QStringList{"--settings"};
        QTest::newRow("job on a server, without genera.txt")
            << QStringList{"lavoro.db", "genera.txt"} << QStringList{"--settings"};
    }
    void partOfADemoIsRefused()
    {
        QFETCH(QStringList, removed);
        QFETCH(QStringList, arguments);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const Outcome run = RunOnACopy(dir, removed, arguments);
        QCOMPARE(run.exitCode, 1);
        QVERIFY2(run.said.contains(QStringLiteral("--replace")), qPrintable(run.said));
        QCOMPARE(run.after.keys(), run.before.keys());
        QVERIFY2(run.after == run.before, "the demo's files were overwritten");
        QCOMPARE(run.entriesAfter, run.entriesBefore);
        QVERIFY(!SettingsText(dir.filePath(QStringLiteral("config"))).contains(QStringLiteral("banca1.db")));
    }

    // --replace makes the new demo whole before the old one goes: when it
    // cannot be made (a job on a server that fails) or cannot be put in
    // place, the old demo stays byte for byte, and nothing of the attempt
    // is left in the folder.
    void replaceKeepsTheOldDemoUntilTheNewIsMade_data()
    {
        QTest::addColumn<QStringList>("removed");
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<bool>("relative"); // the folder named from the working directory
        QTest::addColumn<QString>("blocker"); // a folder of the demo that a file of the user replaced
        const QString nobody = kServerThatDoesNotAnswer;
        QTest::newRow("server that does not answer")
            << QStringList() << QStringList{"--replace", "--job", nobody} << 1 << false << QString();
        QTest::newRow("server that does not answer, --settings")
            << QStringList() << QStringList{"--replace", "--settings", "--job", nobody} << 1 << false << QString();
        QTest::newRow("part of a demo, server that does not answer")
            << QStringList{"banca2.db"} << QStringList{"--replace", "--job", nobody} << 1 << false << QString();
        QTest::newRow("provider unknown") << QStringList() << QStringList{"--replace", "--job", "Provider=nessuno;Data Source=/nowhere"}
                                          << 1 << false << QString();
        QTest::newRow("made again") << QStringList() << QStringList{"--replace", "5", "60"} << 0 << false << QString();
        QTest::newRow("part of a demo, made again") << QStringList{"genera.txt"} << QStringList{"--replace"} << 0 << false << QString();
        QTest::newRow("made again, folder named relative")
            << QStringList() << QStringList{"--replace", "5", "60"} << 0 << true << QString();
        QTest::newRow("server that does not answer, folder named relative")
            << QStringList() << QStringList{"--replace", "--job", nobody} << 1 << true << QString();
        // The new demo is made, but one of its files has no place to go:
        // the old one comes back whole, the user's file stays.
        QTest::newRow("no place for a new file") << QStringList{"Modelli/Sicurezza/Piano di sicurezza tipo.sic"}
                                                 << QStringList{"--replace"} << 1 << false << QStringLiteral("Modelli/Sicurezza");
    }
    void replaceKeepsTheOldDemoUntilTheNewIsMade()
    {
        QFETCH(QStringList, removed);
        QFETCH(QStringList, arguments);
        QFETCH(int, exitCode);
        QFETCH(bool, relative);
        QFETCH(QString, blocker);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const Outcome run = RunOnACopy(dir, removed, arguments, relative, blocker);
        QVERIFY2(run.exitCode == exitCode, qPrintable(QStringLiteral("exit %1: %2").arg(run.exitCode).arg(run.said)));
        if (exitCode != 0) {
            QCOMPARE(run.after.keys(), run.before.keys());
            QVERIFY2(run.after == run.before, "the old demo's files were changed or lost");
            QCOMPARE(run.entriesAfter, run.entriesBefore);
            QVERIFY(!SettingsText(dir.filePath(QStringLiteral("config"))).contains(QStringLiteral("banca1.db")));
            return;
        }
        // Made again whole: every file of a demo, and nothing else.
        QCOMPARE(run.after.keys(), FolderBytes(MadeDemo()).keys());
        QCOMPARE(run.entriesAfter, Entries(MadeDemo()));
        if (arguments.contains(QStringLiteral("60")))
            QVERIFY(run.after.value(QStringLiteral("genera.txt")) != run.before.value(QStringLiteral("genera.txt")));
    }
};

VTEST_CLASS(tst_DemoDataCommandLine)
#include "tst_DemoDataCommandLine.moc"
