#include "vtest.h"
#include "VTestWorkWait.h"

#include <QCoreApplication>
#include <QProcess>
#include <QtTest>

// A program with windows on the shared application object: failures of the
// system that its handlers let through are told, each once, and it goes on
// to end of itself.
class tst_VGuiApplication : public QObject {
    Q_OBJECT
private slots:
    void failuresOutOfHandlersAreToldAndTheProgramGoesOn()
    {
        QProcess program;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        program.setProcessEnvironment(env);
        program.start(QCoreApplication::applicationDirPath() + QStringLiteral("/vfc_laststop"));
        QVERIFY2(program.waitForFinished(VTestWorkWaitMs(60000)), qPrintable(program.errorString()));
        const QString out = QString::fromUtf8(program.readAllStandardOutput());
        const QByteArray err = program.readAllStandardError();
        QVERIFY2(program.exitStatus() == QProcess::NormalExit && program.exitCode() == 0, err.constData());
        QCOMPARE(out.count(QStringLiteral("shown: il server non risponde")), 1);
        QCOMPARE(out.count(QStringLiteral("shown: il file non si legge")), 1);
        QVERIFY2(out.contains(QStringLiteral("clicked 1")), qPrintable(out));
        // The timer went on after each failure.
        const qsizetype at = out.indexOf(QStringLiteral("went on: "));
        QVERIFY2(at >= 0 && out.mid(at + 9).section(u' ', 0, 0).toInt() > 3, qPrintable(out));
    }
};
VTEST_CLASS(tst_VGuiApplication)
#include "tst_VGuiApplication.moc"
