#include "vtest.h"
#include "VdbTestUtil.h"

#include "VdbDatabase.h"
#include "VdbException.h"
#include "VdbSideConnection.h"
#include "VdbSideReader.h"

#include <QSqlQuery>
#include <QtTest>

#include <chrono>
#include <mutex>
#include <thread>

// Reads shared in parts with a second connection opened ahead: every part
// is read once, by one connection or the other, and each finds what the
// file holds; where the second connection cannot read the same, or was
// closed, the caller reads every part.
class tst_VdbSideConnection : public QObject {
    Q_OBJECT

    static constexpr int kParts = 8;

    // The sum of N over the rows of part `part` (rows by Id modulo kParts).
    static qint64 sumOf(VdbDatabase &db, int part)
    {
        QSqlQuery q = db.Query(QStringLiteral("SELECT SUM([N]) FROM [T] WHERE [Id] % ? = ?"), {kParts, part});
        return q.next() ? q.value(0).toLongLong() : -1;
    }

    // Reads every part with `reader`'s caller and side, slowly on the
    // caller's side so that the side takes some: the sum of all parts and
    // how many the side read.
    static std::pair<qint64, int> readAll(VdbDatabase &db, VdbSideConnection &ahead, bool sideFails = false)
    {
        std::mutex mutex;
        qint64 total = 0;
        int sideParts = 0;
        VdbSideReader reader(db, kParts, ahead, [&](VdbDatabase &own, VdbSideReader &parts) {
            for (qsizetype p; (p = parts.NextFromBack()) >= 0;) {
                if (sideFails)
                    throw VdbException(QStringLiteral("side"));
                const qint64 sum = sumOf(own, int(p));
                const std::lock_guard lock(mutex);
                total += sum;
                ++sideParts;
            }
        });
        for (qsizetype p; (p = reader.Next()) >= 0;) {
            const qint64 sum = sumOf(db, int(p));
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            const std::lock_guard lock(mutex);
            total += sum;
        }
        reader.Wait();
        return {total, sideParts};
    }

private slots:
    void partsReadOnceByEitherConnection_data()
    {
        QTest::addColumn<QString>("road");
        QTest::newRow("opened ahead, used twice") << QStringLiteral("ahead");
        QTest::newRow("file gone") << QStringLiteral("gone");
        QTest::newRow("uncommitted change") << QStringLiteral("transaction");
        QTest::newRow("closed before") << QStringLiteral("closed");
    }
    void partsReadOnceByEitherConnection()
    {
        QFETCH(QString, road);
        QTemporaryDir dir;
        const QString file = vdbtest::dbPath(dir);
        VdbDatabase db;
        db.Create(file);
        vdbtest::makeTable(db);
        qint64 expected = 0;
        for (int i = 1; i <= 64; ++i) {
            db.Execute(QStringLiteral("INSERT INTO [T] ([Name],[N]) VALUES (?,?)"), {QStringLiteral("r"), i * 3});
            expected += i * 3;
        }
        if (road == QLatin1String("gone"))
            QVERIFY(QFile::remove(file));
        if (road == QLatin1String("transaction")) {
            // Seen by the caller's connection alone.
            db.BeginTrans();
            db.Execute(QStringLiteral("UPDATE [T] SET [N]=[N]+1 WHERE [Id]=1"));
            ++expected;
        }
        VdbSideConnection ahead(db);
        if (road == QLatin1String("closed"))
            ahead.Close();
        const auto [total, sideParts] = readAll(db, ahead);
        QCOMPARE(total, expected);
        if (road != QLatin1String("ahead")) {
            QCOMPARE(sideParts, 0);
            if (road == QLatin1String("transaction"))
                db.RollbackTrans();
            return;
        }
        QVERIFY(sideParts > 0);
        QVERIFY(sideParts < kParts);
        // The connection stays for the next read.
        const auto [again, sideAgain] = readAll(db, ahead);
        QCOMPARE(again, expected);
        QVERIFY(sideAgain > 0);
    }

    // What the side's read throws is thrown to the caller, and the
    // connection takes work again afterwards.
    void sideErrorReachesTheCaller()
    {
        QTemporaryDir dir;
        VdbDatabase db;
        db.Create(vdbtest::dbPath(dir));
        vdbtest::makeTable(db);
        db.Execute(QStringLiteral("INSERT INTO [T] ([Name],[N]) VALUES (?,?)"), {QStringLiteral("r"), 5});
        VdbSideConnection ahead(db);
        QVERIFY_THROWS_EXCEPTION(VdbException, readAll(db, ahead, true));
        QCOMPARE(readAll(db, ahead).first, 5);
    }
};
VTEST_CLASS(tst_VdbSideConnection)
#include "tst_VdbSideConnection.moc"
