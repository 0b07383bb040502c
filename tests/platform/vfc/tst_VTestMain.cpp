#include "vtest.h"
#include "VTestWorkWait.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QtTest>

namespace {

struct Run {
    bool ended = false;
    QProcess::ExitStatus status = QProcess::NormalExit;
    int code = -1;
    QByteArray said;
};

// Runs one of the build's test programs, bounded in time and in output
// size: a run that repeats itself stops here.
Run runTestProgram(const QString &program, const QStringList &args)
{
    Run out;
    QProcess run;
    run.setProcessChannelMode(QProcess::MergedChannels);
    run.start(program, args);
    if (!run.waitForStarted()) {
        out.said = run.errorString().toUtf8();
        return out;
    }
    constexpr qsizetype kMaxOutput = 1 << 20;
    QElapsedTimer waited;
    waited.start();
    while (run.state() != QProcess::NotRunning && waited.elapsed() < VTestWorkWaitMs() && out.said.size() < kMaxOutput) {
        run.waitForReadyRead(200);
        out.said += run.readAll();
    }
    out.ended = run.state() == QProcess::NotRunning;
    if (!out.ended) {
        run.kill();
        run.waitForFinished();
    }
    out.said += run.readAll();
    out.status = run.exitStatus();
    out.code = run.exitCode();
    return out;
}

QString builtProgram(const char *name)
{
    return qEnvironmentVariable("LUMO_BINARY_DIR") + QStringLiteral("/bin/") + QLatin1String(name);
}

} // namespace

// The shared test main, run over programs whose classes fail or skip on
// purpose: an exception out of a test function fails its class once and the
// run goes on; an abort after that ends the process once instead of printing
// the same crash line until someone kills it. A class that did nothing but
// skip answers ctest's "skipped" code, not a pass.
class tst_VTestMain : public QObject {
    Q_OBJECT
private slots:
    void anEscapedExceptionFailsItsClassOnce()
    {
        const QString program = builtProgram("vtest_escapes");
        if (!QFileInfo::exists(program))
            QSKIP("the program with the failing classes is not built");
        const Run run = runTestProgram(program, {});
        const QByteArray &said = run.said;
        QVERIFY2(run.ended, said.right(600).constData());
        QCOMPARE(said.count("left the class"), 1);
        QVERIFY2(said.contains("thrown out of a test function"), said.constData());
        QVERIFY2(said.contains("PASS   : EscapeRunsAfter::runs()"), said.constData());
        QVERIFY2(said.count("Received signal") <= 1, said.right(600).constData());
        QCOMPARE(run.status, QProcess::CrashExit);
    }

    void aClassThatOnlySkippedCountsAsSkipped_data()
    {
        QTest::addColumn<QString>("only");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("summary");
        QTest::newRow("every function skips") << "SkipsEach" << 77 << "0 passed, 0 failed, 1 skipped";
        QTest::newRow("the class skips at its start") << "SkipsAtStart" << 77 << "0 passed, 0 failed, 1 skipped";
        QTest::newRow("one function of two skips") << "SkipsSome" << 0 << "1 passed, 0 failed, 0 skipped";
        QTest::newRow("one data row of two skips") << "SkipsOneRow" << 0 << "1 passed, 0 failed, 0 skipped";
        QTest::newRow("all classes") << "" << 0 << "2 passed, 0 failed, 2 skipped";
    }

    void aClassThatOnlySkippedCountsAsSkipped()
    {
        QFETCH(QString, only);
        QFETCH(int, code);
        QFETCH(QString, summary);
        const QString program = builtProgram("vtest_skips");
        if (!QFileInfo::exists(program))
            QSKIP("the program with the skipping classes is not built");
        const Run run = runTestProgram(program, only.isEmpty() ? QStringList() : QStringList{only});
        QVERIFY2(run.ended, run.said.right(600).constData());
        QCOMPARE(run.status, QProcess::NormalExit);
        QVERIFY2(run.said.contains(summary.toUtf8()), run.said.constData());
        QCOMPARE(run.code, code);
        // QTest's own lines still come, as without the count.
        QVERIFY2(run.said.contains("Totals: "), run.said.constData());
    }
};
VTEST_CLASS(tst_VTestMain)
#include "tst_VTestMain.moc"
