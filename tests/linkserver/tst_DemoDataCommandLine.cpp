#include "vtest.h"

#include "BusSession.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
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

private slots:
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
        QVERIFY(program.waitForFinished(20000));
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
};

VTEST_CLASS(tst_DemoDataCommandLine)
#include "tst_DemoDataCommandLine.moc"
