#include "vtest.h"
#include "VTestWorkWait.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QtTest>

// The shared test main, run over a program whose classes fail on purpose: an
// exception out of a test function fails its class once and the run goes
// on; an abort after that ends the process once instead of printing the
// same crash line until someone kills it.
class tst_VTestMain : public QObject {
    Q_OBJECT
private slots:
    void anEscapedExceptionFailsItsClassOnce()
    {
        const QString program = qEnvironmentVariable("LUMO_BINARY_DIR") + QStringLiteral("/bin/vtest_escapes");
        if (!QFileInfo::exists(program))
            QSKIP("the program with the failing classes is not built");
        QProcess run;
        run.setProcessChannelMode(QProcess::MergedChannels);
        run.start(program, {});
        QVERIFY2(run.waitForStarted(), qPrintable(run.errorString()));
        // Bounded in time and in size: a run that repeats itself stops here.
        constexpr qsizetype kMaxOutput = 1 << 20;
        QByteArray said;
        QElapsedTimer waited;
        waited.start();
        while (run.state() != QProcess::NotRunning && waited.elapsed() < VTestWorkWaitMs() && said.size() < kMaxOutput) {
            run.waitForReadyRead(200);
            said += run.readAll();
        }
        const bool ended = run.state() == QProcess::NotRunning;
        if (!ended) {
            run.kill();
            run.waitForFinished();
        }
        said += run.readAll();
        QVERIFY2(ended, said.right(600).constData());
        QCOMPARE(said.count("left the class"), 1);
        QVERIFY2(said.contains("thrown out of a test function"), said.constData());
        QVERIFY2(said.contains("PASS   : EscapeRunsAfter::runs()"), said.constData());
        QVERIFY2(said.count("Received signal") <= 1, said.right(600).constData());
        QCOMPARE(run.exitStatus(), QProcess::CrashExit);
    }
};
VTEST_CLASS(tst_VTestMain)
#include "tst_VTestMain.moc"
