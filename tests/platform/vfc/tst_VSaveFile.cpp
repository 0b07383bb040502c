#include "vtest.h"
#include "VSaveFile.h"
#include <QDir>
#include <QFile>
#include <QIODevice>
#include <QTemporaryDir>
#include <QtTest>

// Handing a file's bytes to the disk while it is written changes nothing of
// what a writer sees: the committed file holds every byte in order, and a
// file cancelled half way leaves the old one as it was and nothing beside it.
class tst_VSaveFile : public QObject {
    Q_OBJECT
private slots:
    void writtenBackWhileWritten_data()
    {
        QTest::addColumn<bool>("commit");
        QTest::newRow("committed") << true;
        QTest::newRow("cancelled half way") << false;
    }
    void writtenBackWhileWritten()
    {
        QFETCH(bool, commit);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("elementi.txt"));
        const QByteArray old("the user's old file\r\n");
        {
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly) && f.write(old) == old.size());
        }
        QByteArray expected;
        VSaveFile file(path);
        QVERIFY(file.Open());
        // Several steps of the hand-over, in pieces that do not fall on them.
        for (int i = 0; i < 40; ++i) {
            const QByteArray piece(100 * 1024 + 7 * i, char('a' + i % 26));
            QCOMPARE(file.Device()->write(piece), qint64(piece.size()));
            expected += piece;
            file.WriteBack();
            if (!commit && i == 25)
                break;
        }
        if (commit) {
            QVERIFY2(file.Commit(), qPrintable(file.Error()));
        } else {
            file.Cancel();
            expected = old;
        }
        QFile written(path);
        QVERIFY(written.open(QIODevice::ReadOnly));
        QVERIFY(written.readAll() == expected);
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("elementi.txt")});
    }
};
VTEST_CLASS(tst_VSaveFile)
#include "tst_VSaveFile.moc"
