#include "vtest.h"

#include "DemoBanks.h"

#include "CRicalcolaElementi.h"
#include "StoppableServer.h"

#include "VConfigRegistry.h"
#include "VPromptScript.h"

#include <QFile>
#include <QRegularExpression>
#include <QtTest>

namespace {

QByteArray readFile(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

// The recalculation of a copy of the demo exchange file with the job
// database on a file or on the server: its result and the file it wrote.
int recalculate(bool server, QByteArray &written)
{
    DemoBanks banks(DemoBanks::JobOn(server));
    const QString path = banks.path(QStringLiteral("ricalcolo.txt"));
    QFile::copy(DemoData::RicalcolaFile(banks.path(QString())), path);
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    const int result = CRicalcolaElementi(banks.app.get(), path).Run();
    written = readFile(path);
    return result;
}

} // namespace

// The recalculation with the job database on the server: the same file,
// byte for byte, as with the job database on a file. The demo prices
// articles of the job's own price list, so the job database is read.
class tst_RicalcolaServer : public QObject {
    Q_OBJECT
private slots:
    void sameFileAsOnAFile()
    {
        QByteArray onFile;
        QCOMPARE(recalculate(false, onFile), 1);
        QByteArray onServer;
        QCOMPARE(recalculate(true, onServer), 1);
        QVERIFY(onFile.startsWith("1\r\n"));
        QVERIFY(onFile.endsWith("\r\n0\r\n"));
        QCOMPARE(onServer, onFile);
    }

    // The maker's data bank on a server that does not let the program in:
    // the call answers 0, the file stays byte for byte as it was, and the
    // log and the message say once which bank, its server and why, rather
    // than every amount written as zero.
    void bankOnAServerOutOfReach()
    {
        DemoBanks banks;
        VTestServer &pg = VTestServer::Instance();
        const QString name = pg.CreateDatabase();
        fixture::StoppableServer server(name);
        QVERIFY(server.Stop());
        VConfigRegistry().WriteProfileString(QStringLiteral("Program"), QStringLiteral("BancaDati1"), pg.Connection(name));
        const QString path = banks.path(QStringLiteral("ricalcolo.txt"));
        QVERIFY(QFile::copy(DemoData::RicalcolaFile(banks.path(QString())), path));
        QVERIFY(QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner));
        const QByteArray before = readFile(path);
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^error \\(CRicalcolaElementi\\.cpp:\\d+.* Banca dati Varnel "
                                                                             "Corp \\(.*%1.*\\) non si può leggere: .*accepting connections")
                                                                  .arg(name)));
        VPromptScript script;
        QCOMPARE(CRicalcolaElementi(banks.app.get(), path).Run(), 0);
        QCOMPARE(readFile(path), before);
        QCOMPARE(script.Texts().size(), 1);
        const QString text = script.Texts().first();
        QVERIFY2(text.contains(QStringLiteral("Banca dati Varnel Corp (")) && text.contains(name)
                     && text.contains(QStringLiteral("non si può leggere: ")),
                 qPrintable(text));
    }
};
VTEST_SERVER_CLASS(tst_RicalcolaServer)
#include "tst_RicalcolaServer.moc"
