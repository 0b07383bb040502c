#include "vtest.h"

#include "DemoBanks.h"

#include "CRicalcolaElementi.h"

#include <QFile>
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
};
VTEST_SERVER_CLASS(tst_RicalcolaServer)
#include "tst_RicalcolaServer.moc"
