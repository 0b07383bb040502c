#include "vtest.h"
#include "VSaveFile.h"
#include "VTestFileSizeLimit.h"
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

    // A disk that fills while the bytes are handed over: the failure is
    // met and told at the latest by Commit, the old file stays as it was
    // and nothing is left beside it.
    void fullDiskWhileWrittenBack()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("elementi.txt"));
        const QByteArray old("the user's old file\r\n");
        {
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly) && f.write(old) == old.size());
        }
        const VTestChildResult child = VTestWithFileSizeLimit(3 << 19, [&path] {
            VSaveFile file(path);
            if (!file.Open())
                return QByteArray("not opened");
            bool written = true;
            for (int i = 0; i < 40 && written; ++i) {
                written = file.Device()->write(QByteArray(100 * 1024, 'x')) == 100 * 1024;
                file.WriteBack();
            }
            if (!written) {
                file.Cancel();
                return QByteArray("write refused");
            }
            return file.Commit() ? QByteArray("committed") : QByteArray("commit refused: ") + file.Error().toUtf8();
        });
        QCOMPARE(child.exitCode, 0);
        QVERIFY2(child.said != "committed" && child.said != "not opened", child.said.constData());
        QFile kept(path);
        QVERIFY(kept.open(QIODevice::ReadOnly));
        QCOMPARE(kept.readAll(), old);
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("elementi.txt")});
    }
};
VTEST_CLASS(tst_VSaveFile)
#include "tst_VSaveFile.moc"
