#include "vtest.h"

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

// The demo-data program's command line: help is help, and an option it
// does not know is refused; neither becomes the name of a folder to fill.
class tst_DemoDataCommandLine : public QObject {
    Q_OBJECT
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
};

VTEST_CLASS(tst_DemoDataCommandLine)
#include "tst_DemoDataCommandLine.moc"
